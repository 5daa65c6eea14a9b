// TF_Entidade2_Cliente_Itens_Instrucao_Cobranca: one billing instruction of the customer; an
// instruction whose complement type is "V" takes no complement.

#include "entities/kit/dialogo_linha.h"

#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"

#include <QFormLayout>
#include <QToolButton>

using namespace tavro::ui;

namespace {

// The instruction code governs the rest of the dialog: leaving it fills the description and
// decides whether the complement can be typed. Both happen in DBEdit1Exit.
class TF_Entidade2_Cliente_Itens_Instrucao_Cobranca : public TDialogoLinha<TF_DetailGrid2> {
public:
    explicit TF_Entidade2_Cliente_Itens_Instrucao_Cobranca(QWidget* owner) : TDialogoLinha(owner, TGravacaoLinha::PeloDialogo)
    {
        setObjectName(QStringLiteral("F_Entidade2_Cliente_Itens_Instrucao_Cobranca"));
        SetCaption(QStringLiteral("Itens das Instruções de Cobrança"));
        DBEdit1 = Edita("DBEdit1", "CODIGO_INSTRUCAO_COBRANCA", QStringLiteral("Instrução"), &SpeedButton1, "SpeedButton1");
        auto* descricao = new TDBText(this);
        descricao->setObjectName(QStringLiteral("DBText1"));
        descricao->SetDataSource(Fonte);
        descricao->SetDataField(QStringLiteral("DESCRICAO"));
        Formulario()->addRow(QString(), descricao);
        DBEdit2 = Edita("DBEdit2", "COMPLEMENTO", QStringLiteral("Complemento"));
        FormLayout->addStretch(1);
        FirstTabField = DBEdit1;
        // The handler goes through a method because it changes the complement's control as well as
        // the row.
        DBEdit1->OnExit = [this](QObject*) { DBEdit1Exit(); };
        LigaPesquisa(DBEdit1, SpeedButton1, QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"), [this] {
            // The code is the second column of this select, hence the 2. The text has no
            // :WordSearch parameter, hence the false; adding one to the SQL means changing both
            // together.
            return Pesquisa(QStringLiteral("SELECT descricao \"Descrição\", codigo_instrucao_cobranca \"Código\" \n"
                                           "FROM TAVRO_FIN.INSTRUCAO_COBRANCA"),
                            2, false);
        });
        resize(460, 200);
    }

    TDBEdit* DBEdit1 = nullptr;
    TDBEdit* DBEdit2 = nullptr;
    QToolButton* SpeedButton1 = nullptr;

    // Does nothing unless the row is in edit, so walking through a viewed row neither writes the
    // description nor touches the complement's state.
    void DBEdit1Exit()
    {
        if (!EmEdicaoLinha())
            return;
        TField* codigo = Item()->FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"));
        Item()
            ->FieldByName(QStringLiteral("DESCRICAO"))
            ->SetValue(BuscaCampo(QStringLiteral("TAVRO_FIN.INSTRUCAO_COBRANCA"), QStringLiteral("DESCRICAO"),
                                  QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"), QString(), codigo->Value()));
        TQuery q;
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().SetText(
            QStringLiteral(" select TIPO_COMPLEMENTO from TAVRO_FIN.INSTRUCAO_COBRANCA where CODIGO_INSTRUCAO_COBRANCA = "
                           ":CODIGO_INSTRUCAO_COBRANCA"));
        q.ParamByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).SetAsFloat(codigo->AsFloat());
        q.Open();
        // The IsEmpty test comes first because an unknown code gives no row to read. Such a code
        // leaves the complement open: "V" gives true and locks it, while another type or no row
        // gives false and opens it.
        const bool semComplemento = !q.IsEmpty() && q.Fields(0)->AsString() == QLatin1String("V");
        // Set in both directions, so going from a "V" instruction to another one opens the field
        // again. The background uses palette roles, so the locked look follows the application's
        // colours.
        DBEdit2->setEnabled(!semComplemento);
        DBEdit2->setStyleSheet(semComplemento ? QStringLiteral("background-color: palette(button);")
                                              : QStringLiteral("background-color: palette(base);"));
    }
};

// Registers the screen under this name during static initialisation; the class itself is not
// visible outside this unit.
const tavro::entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_Cliente_Itens_Instrucao_Cobranca"),
                                               [](QWidget* owner) -> TForm* {
                                                   return TForm::Create<TF_Entidade2_Cliente_Itens_Instrucao_Cobranca>(owner);
                                               });

}  // namespace
