// TF_Entidade2_Funcionario_Empresa: adds a company a staff member's user may work in; it stores the
// link itself, numbered at the save, and reopens the companies of the screen that opened it (its
// Entidade).

#include "entities/funcionario/dialogos/u_dialogo_pessoal.h"
#include "entities/funcionario/funcionario_aberto.h"

#include "entities/componentes.h"
#include "entities/kit/lista.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"

#include <QFormLayout>
#include <QLabel>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

namespace {

// The base class runs the storing and gets from here what differs between dialogs: the message for
// a repeated link, the sequence and the key column. This class adds the query, the company field
// with its search, and the refresh of the opening screen.
class TF_Entidade2_Funcionario_Empresa : public TDialogoPessoal {
    Q_OBJECT
    Q_PROPERTY(QString Entidade MEMBER Entidade)
public:
    explicit TF_Entidade2_Funcionario_Empresa(QWidget* owner)
        : TDialogoPessoal(owner, {"TAVRO_RH.RH0586_0008", "Esta empresa já está cadastrada.", "TAVRO_RH.SQ_FUNCIONARIO_EMPRESA",
                                  "SEQUENCIAL_FUNCIONARIO_EMPRESA"})
    {
        setObjectName(QStringLiteral("F_Entidade2_Funcionario_Empresa"));
        SetCaption(QStringLiteral("Detalhes Empresa"));
        // The query reads one link, by staff member and link number. A new link is prepared with
        // the number -1, and its row comes from the insert.
        qryFuncEmpresa =
            entities::NovaQuery(this, "qryFuncEmpresa",
                                QStringLiteral("SELECT F.SEQUENCIAL_FUNCIONARIO_EMPRESA, F.CODIGO_EMPRESA, F.CODIGO_FUNCIONARIO\n"
                                               "  FROM TAVRO_RH.FUNCIONARIO_EMPRESA F\n"
                                               " WHERE F.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO\n"
                                               "   AND F.SEQUENCIAL_FUNCIONARIO_EMPRESA = :SEQUENCIAL_FUNCIONARIO_EMPRESA"));
        qryFuncEmpresa->ParamByName(QStringLiteral("CODIGO_FUNCIONARIO")).SetDataType(ftInteger);
        qryFuncEmpresa->ParamByName(QStringLiteral("SEQUENCIAL_FUNCIONARIO_EMPRESA")).SetDataType(ftInteger);
        // In the UPDATE the key is itself among the columns set, so the WHERE must use its OLD_
        // value to find the stored row.
        Liga(
            qryFuncEmpresa,
            entities::NovaAtualizacao(
                this, "usqlFuncEmpresa",
                QStringLiteral(
                    "INSERT INTO TAVRO_RH.FUNCIONARIO_EMPRESA\n  (SEQUENCIAL_FUNCIONARIO_EMPRESA, CODIGO_EMPRESA, CODIGO_FUNCIONARIO)\n"
                    "VALUES\n  (:SEQUENCIAL_FUNCIONARIO_EMPRESA, :CODIGO_EMPRESA, :CODIGO_FUNCIONARIO)"),
                QStringLiteral("UPDATE TAVRO_RH.FUNCIONARIO_EMPRESA\n"
                               "   SET SEQUENCIAL_FUNCIONARIO_EMPRESA = :SEQUENCIAL_FUNCIONARIO_EMPRESA,\n"
                               "       CODIGO_EMPRESA = :CODIGO_EMPRESA,\n"
                               "       CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO\n"
                               " WHERE SEQUENCIAL_FUNCIONARIO_EMPRESA = :OLD_SEQUENCIAL_FUNCIONARIO_EMPRESA"),
                QStringLiteral("DELETE FROM TAVRO_RH.FUNCIONARIO_EMPRESA\n"
                               " WHERE SEQUENCIAL_FUNCIONARIO_EMPRESA = :OLD_SEQUENCIAL_FUNCIONARIO_EMPRESA")));
        dbeEmpresa = Edita("dbeEmpresa", "CODIGO_EMPRESA", QStringLiteral("Empresa"), &sbEmpresa, "sbEmpresa");
        // The company's name is not a column of the query, so it is shown in a plain label that
        // MostraNome has to refresh.
        lblEmpresa = Rotulo("lblEmpresa");
        FirstTabField = dbeEmpresa;
        // Leaving the field looks the name up again, so the label follows a code typed by hand.
        dbeEmpresa->OnExit = [this](QObject*) { MostraNome(); };
        // The 2 is the position of the code in the SELECT, after the company name.
        LigaPesquisa(dbeEmpresa, sbEmpresa, QStringLiteral("CODIGO_EMPRESA"), [this] {
            return Pesquisa(
                QStringLiteral("SELECT Razao_Social \"Razão Social\", Codigo_Empresa \"Código\" FROM TAVRO_FIS.Empresa\n"
                               " WHERE Razao_Social LIKE :wordsearch"),
                2, true);
        });
        resize(460, 160);
    }

    // Sets both parameters with the query closed, then hands over to Prepara, which must come last
    // because nothing here opens the query. The opener calls this by name with these three
    // argument types; a change to the signature must be made in AbreEmpresa too.
    Q_INVOKABLE void PreparaDetalhe(int CFunc, int CSeq, bool Insere)
    {
        qryFuncEmpresa->Close();
        qryFuncEmpresa->ParamByName(QStringLiteral("CODIGO_FUNCIONARIO")).SetAsInteger(CFunc);
        qryFuncEmpresa->ParamByName(QStringLiteral("SEQUENCIAL_FUNCIONARIO_EMPRESA")).SetAsInteger(CSeq);
        Prepara(CFunc, Insere);
    }

    // Set by the opener as a property after the row is prepared, and read only when the link has
    // been saved.
    QString Entidade;
    TQuery* qryFuncEmpresa = nullptr;
    TDBEdit* dbeEmpresa = nullptr;
    QToolButton* sbEmpresa = nullptr;
    QLabel* lblEmpresa = nullptr;

protected:
    // Another link for the same staff member goes through the whole preparation again with -1, so
    // the query is reopened without the link just saved.
    void NovaLinha() override { PreparaDetalhe(Funcionario(), -1, true); }

    // Shows the company name for the code in the row. With the query closed or the code blank the
    // label is emptied without a lookup, and a Null result also becomes an empty text through
    // toString.
    void MostraNome() override
    {
        TField* empresa = qryFuncEmpresa->Active() ? qryFuncEmpresa->FieldByName(QStringLiteral("CODIGO_EMPRESA")) : nullptr;
        lblEmpresa->setText(!empresa || empresa->AsString().trimmed().isEmpty()
                                ? QString()
                                : BuscaCampo(QStringLiteral("TAVRO_FIS.EMPRESA"), QStringLiteral("Razao_Social"),
                                             QStringLiteral("Codigo_Empresa"), QString(), empresa->Value())
                                      .toString());
    }

    // Sends the number of the saved link to the opening screen. Every Entidade but "Funcionario"
    // goes to the "Terceiro" screen, and TelaPessoal throws if the chosen one is not open.
    void ItemGravado() override
    {
        entities::funcionario::TelaPessoal(Entidade == QLatin1String("Funcionario") ? Entidade : QStringLiteral("Terceiro"))
            .AtualizaGridEmpresa(Sequencia());
    }
};

// The registered name must equal the one AbreEmpresa passes.
const entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_Funcionario_Empresa"), [](QWidget* owner) -> TForm* {
    return TForm::Create<TF_Entidade2_Funcionario_Empresa>(owner);
});

}  // namespace

#include "u_entidade2_funcionario_empresa.moc"
