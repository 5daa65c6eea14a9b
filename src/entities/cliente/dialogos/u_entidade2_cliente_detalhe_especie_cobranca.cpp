// TF_Entidade2_Cliente_Detalhe_Especie_Cobranca: one billing kind of the customer and whether it is
// the default.

#include "entities/kit/dialogo_linha.h"

#include "entities/registro_telas.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"

#include <QToolButton>

using namespace tavro::ui;

namespace {

// Edits one billing kind of the customer, with its code, description, type and default mark bound
// to the row through Fonte. The code is typed or picked by the search button; on leaving the
// field, DBEdit1Exit looks the code up and copies the description and type into the row, where the
// read-only texts show them. The lookup acts only while the row is being edited.
class TF_Entidade2_Cliente_Detalhe_Especie_Cobranca : public TDialogoLinha<TF_DetailGrid2> {
public:
    explicit TF_Entidade2_Cliente_Detalhe_Especie_Cobranca(QWidget* owner) : TDialogoLinha(owner, TGravacaoLinha::PeloDialogo)
    {
        setObjectName(QStringLiteral("F_Entidade2_Cliente_Detalhe_Especie_Cobranca"));
        SetCaption(QStringLiteral("Detalhes Espécie Cobrança "));
        DBEdit1 = Edita("DBEdit1", "ID_ESPECIE_COBRANCA", QStringLiteral("Espécie"), &SpeedButton1, "SpeedButton1");
        // These two texts show fields that DBEdit1Exit fills; the user has no control here to type
        // them.
        for (const auto& [nome, campo] :
             {std::pair{"DBText1", "DESCRICAO_ESPECIE_COBRANCA"}, std::pair{"DBText2", "TIPO_COBRANCA"}}) {
            auto* t = new TDBText(this);
            t->setObjectName(QString::fromLatin1(nome));
            t->SetDataSource(Fonte);
            t->SetDataField(QString::fromLatin1(campo));
            FormLayout->addWidget(t);
        }
        Padrao = new TDBCheckBox(this);
        Padrao->setObjectName(QStringLiteral("DBCheckBox1"));
        Padrao->setText(QStringLiteral("Padrão"));
        Padrao->SetDataSource(Fonte);
        Padrao->SetDataField(QStringLiteral("PADRAO"));
        FormLayout->addWidget(Padrao);
        FormLayout->addStretch(1);
        FirstTabField = DBEdit1;
        DBEdit1->OnExit = [this](QObject*) { DBEdit1Exit(); };
        // The 2 goes with the column order of the query, description first and code second, so
        // reordering the SELECT means changing the number too.
        LigaPesquisa(DBEdit1, SpeedButton1, QStringLiteral("ID_ESPECIE_COBRANCA"), [this] {
            return Pesquisa(QStringLiteral("SELECT descricao \"Descrição\", id_especie_cobranca \"Código\" \n"
                                           "FROM TAVRO_FIN.ESPECIE_COBRANCA"),
                            2, false);
        });
        resize(460, 220);
    }

    TDBEdit* DBEdit1 = nullptr;
    TDBCheckBox* Padrao = nullptr;
    QToolButton* SpeedButton1 = nullptr;

    void DBEdit1Exit()
    {
        // Passing through the field of a row that is only being viewed must neither query nor
        // write to it.
        if (!EmEdicaoLinha())
            return;
        TQuery q;
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        // The type is turned into its caption by the query itself: 'CH' gives 'Cheque-Pré', and a
        // null or unlisted type falls to 'À Vista'.
        q.SQL().SetText(QStringLiteral(
            "SELECT descricao, CASE tipo WHEN 'CO' THEN 'Cobrança' WHEN 'CA' THEN 'Carteira' WHEN 'CH' THEN 'Cheque-Pré' "
            "ELSE 'À Vista' END TIPO_COBRANCA FROM TAVRO_FIN.ESPECIE_COBRANCA \n"
            " WHERE id_especie_cobranca = :id_especie_cobranca"));
        q.ParamByName(QStringLiteral("id_especie_cobranca"))
            .SetAsFloat(Item()->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->AsFloat());
        q.Open();
        // An unknown code clears both the description and the type, so the texts of the previous
        // code do not stay beside the new one.
        Item()
            ->FieldByName(QStringLiteral("DESCRICAO_ESPECIE_COBRANCA"))
            ->SetValue(q.IsEmpty() ? QVariant() : q.Fields(0)->Value());
        Item()->FieldByName(QStringLiteral("TIPO_COBRANCA"))->SetValue(q.IsEmpty() ? QVariant() : q.Fields(1)->Value());
    }
};

const tavro::entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_Cliente_Detalhe_Especie_Cobranca"),
                                               [](QWidget* owner) -> TForm* {
                                                   return TForm::Create<TF_Entidade2_Cliente_Detalhe_Especie_Cobranca>(owner);
                                               });

}  // namespace
