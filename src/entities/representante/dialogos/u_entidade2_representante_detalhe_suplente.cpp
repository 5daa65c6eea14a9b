// TF_Entidade2_Representante_Detalhe_Suplente: one substitute of the agent screen's list: the
// substitute agent (of type 'P', not yet a substitute of this agent) and its period; the base
// save and delete commit.

#include "entities/kit/campo_codificado.h"
#include "entities/kit/dialogo_linha.h"
#include "entities/registro_telas.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dialogs.h"

#include <QFormLayout>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

namespace {

// Edits one substitute of an agent, with the period's start and end dates. The substitute's code
// is typed or picked, and leaving DBEdit1 checks it against the agents of type 'P' and copies the
// name, both phones and e-mail into the row. Those contact fields are shown for information and
// cannot be edited here. The row is stored through the list, as PelaLista tells the base, and not
// by the dialog itself.
class TF_Entidade2_Representante_Detalhe_Suplente : public TDialogoLinha<TF_DetailGrid2> {
public:
    explicit TF_Entidade2_Representante_Detalhe_Suplente(QWidget* owner) : TDialogoLinha(owner, TGravacaoLinha::PelaLista)
    {
        setObjectName(QStringLiteral("F_Entidade2_Representante_Detalhe_Suplente"));
        SetCaption(QStringLiteral("Detalhes Suplente"));
        // SpeedButton3 is set by this call and read by LigaPesquisa further down, so the order has
        // to stay.
        DBEdit1 = Edita("DBEdit1", "CODIGO_SUPLENTE", QStringLiteral("Suplente"), &SpeedButton3, "SpeedButton3");
        auto* nome = new TDBText(this);
        nome->setObjectName(QStringLiteral("DBText1"));
        nome->SetDataSource(Fonte);
        nome->SetDataField(QStringLiteral("RAZAO_SOCIAL"));
        Formulario()->addRow(QString(), nome);
        // One date edit per tuple of object name, row field and label; the first is labelled
        // "Período - Data Inicial".
        for (const auto& [n, campo, rotulo] :
             {std::tuple{"DBDateEdit1", "DATA_INICIAL", "Data Inicial"}, std::tuple{"DBDateEdit2", "DATA_FINAL", "Data Final"}}) {
            auto* d = new TDBDateEdit(this);
            d->setObjectName(QString::fromLatin1(n));
            d->SetDataSource(Fonte);
            d->SetDataField(QString::fromLatin1(campo));
            Formulario()->addRow(QStringLiteral("Período - ") + QString::fromLatin1(rotulo), d);
        }
        for (const auto& [n, campo, rotulo] :
             {std::tuple{"DBEdit2", "FONE", "Telefone"}, std::tuple{"DBEdit3", "FONE_CELULAR", "Celular"},
              std::tuple{"DBEdit4", "E_MAIL", "E-Mail"}}) {
            TDBEdit* e = Edita(n, campo, QString::fromUtf8(rotulo));
            // These values belong to the substitute's own agent record and are filled by
            // DBEdit1Exit. Disabling the edits also keeps them out of the tab order.
            e->SetReadOnly(true);
            e->setEnabled(false);
        }
        FormLayout->addStretch(1);
        LigaPesquisa(DBEdit1, SpeedButton3, QStringLiteral("CODIGO_SUPLENTE"), [this] { return PesquisaSuplente(); });
        DBEdit1->OnExit = [this](QObject*) { DBEdit1Exit(); };
        resize(480, 260);
    }

    void FormShow(QObject* sender) override
    {
        // Set ahead of the base FormShow, so that the base already finds the first field when it
        // runs.
        FirstTabField = DBEdit1;
        TDialogoLinha::FormShow(sender);
    }

private:
    // The agents of type 'P' not yet substitutes of this agent.
    QVariant PesquisaSuplente()
    {
        entities::TPesquisaCodigo p;
        p.variante = entities::TDialogoPesquisa::PesquisaGlobal;
        // The test for a non-null CODIGO_SUPLENTE is needed: with one null in the list, NOT IN is
        // true for no row and the picker would come up empty. The join takes no column from
        // ENTIDADE; it limits the list to agents that have an entity.
        p.sql = QStringLiteral(
            "SELECT /* PRG #4379 */ R.CODIGO_REPRESENTANTE \"Código\", R.RAZAO_SOCIAL \"Descrição\"\n"
            "  FROM TAVRO_FIN.REPRESENTANTE R\n"
            "  JOIN TAVRO_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
            " WHERE R.CODIGO_REPRESENTANTE NOT IN (SELECT S.CODIGO_SUPLENTE FROM TAVRO_FIN.SUPLENTE S\n"
            "                                       WHERE S.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE\n"
            "                                         AND S.CODIGO_SUPLENTE IS NOT NULL)\n"
            "   AND R.TIPO_AGENTE = 'P'\n"
            "   AND R.Razao_Social LIKE :WordSearch");
        p.resultado = 1;
        // Turns word search on, which goes with the marker :WordSearch in the select. That marker
        // is therefore not among the parameters below.
        p.palavra = true;
        p.parametros = {QStringLiteral("CODIGO_REPRESENTANTE")};
        return entities::AbrePesquisa(p, Item());
    }

    // Every exit of the code, also an empty one: the substitute must be an agent of type 'P'.
    void DBEdit1Exit()
    {
        // Only a missing row ends the method early; the edit state is not asked for, since
        // PoeEmEdicao takes care of it before the writes.
        TQuery* linha = Item();
        if (!linha)
            return;
        TQuery q;
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().SetText(
            QStringLiteral("SELECT /* PRG #4379 */ R.CODIGO_REPRESENTANTE, R.RAZAO_SOCIAL, R.FONE, R.FONE_CELULAR, R.E_MAIL\n"
                           "  FROM TAVRO_FIN.REPRESENTANTE R\n"
                           "  JOIN TAVRO_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
                           " WHERE R.CODIGO_REPRESENTANTE = :SUPLENTE\n"
                           "   AND R.TIPO_AGENTE = 'P'"));
        TParam& p = q.ParamByName(QStringLiteral("SUPLENTE"));
        // An empty code keeps the parameter null but typed as a number. It equals no agent code,
        // so the exit ends in the refusal below.
        p.SetDataType(ftFloat);
        TField* codigo = linha->FieldByName(QStringLiteral("CODIGO_SUPLENTE"));
        if (!codigo->IsNull())
            p.SetAsFloat(codigo->AsFloat());
        q.Open();
        if (q.IsEmpty()) {
            MessageDlg(QStringLiteral("Suplente Inválido !"), MsgKind::Error, kOK);
            // Abort leaves the method here, so a refused code does not touch the name and contact
            // fields.
            Abort();
        }
        // The row must be in edit state before its fields are written, and it is put there only
        // once the code has been accepted.
        PoeEmEdicao();
        // The four names are the same in the select and in the row, which lets one loop copy them;
        // renaming a column on one side breaks it.
        for (const char* c : {"RAZAO_SOCIAL", "FONE", "FONE_CELULAR", "E_MAIL"})
            linha->FieldByName(QString::fromLatin1(c))->SetValue(q.FieldByName(QString::fromLatin1(c))->Value());
    }

    TDBEdit* DBEdit1 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
};

// Made by the agent screen at its creation.
const entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_Representante_Detalhe_Suplente"),
                                        [](QWidget* owner) -> TForm* {
                                            return TForm::Create<TF_Entidade2_Representante_Detalhe_Suplente>(owner);
                                        });

}  // namespace
