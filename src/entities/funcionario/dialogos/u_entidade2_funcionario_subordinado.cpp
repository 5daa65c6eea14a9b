// TF_Entidade2_Funcionario_Subordinado: adds a subordinate of an employee, with the flag that he
// approves the subordinate's titles; it stores the link itself, numbered at the save, and reopens
// the employee screen's subordinates.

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

// Works like the company dialog, on the same base class, but its query is bound only to the
// employee, and its opener is always the employee screen, so it has no Entidade property.
class TF_Entidade2_Funcionario_Subordinado : public TDialogoPessoal {
    Q_OBJECT
public:
    explicit TF_Entidade2_Funcionario_Subordinado(QWidget* owner)
        : TDialogoPessoal(owner, {"TAVRO_RH.RH0487_0001", "Este subordinado já está cadastrado.", "TAVRO_RH.SQ_SUBORDINADO",
                                  "SEQUENCIAL_SUBORDINADO"})
    {
        setObjectName(QStringLiteral("F_Entidade2_Funcionario_Subordinado"));
        SetCaption(QStringLiteral("Subordinado"));
        // Returns all the links of the employee, not a single one, and the new link is inserted
        // among them. The joins are inner and ask for the same company on both sides, so a link to
        // someone of another company does not come back from this query.
        qrySubordinado = entities::NovaQuery(
            this, "qrySubordinado",
            QStringLiteral("SELECT F.CODIGO_FUNCIONARIO, S.CODIGO_FUNCIONARIO CODIGO_SUBORDINADO, S.NOME NOME_SUBORDINADO,\n"
                           "       S.USERNAME USERNAME_SUBORDINADO, FS.SEQUENCIAL_SUBORDINADO, FS.APROVACAO_TITULO\n"
                           "  FROM TAVRO_RH.FUNCIONARIO F, TAVRO_RH.FUNCIONARIO S, TAVRO_RH.FUNCIONARIO_SUBORDINADO FS\n"
                           " WHERE F.CODIGO_FUNCIONARIO = FS.CODIGO_FUNCIONARIO\n"
                           "   AND F.CODIGO_EMPRESA = S.CODIGO_EMPRESA\n"
                           "   AND S.CODIGO_FUNCIONARIO = FS.CODIGO_SUBORDINADO\n"
                           "   AND FS.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO"));
        qrySubordinado->ParamByName(QStringLiteral("CODIGO_FUNCIONARIO")).SetDataType(ftInteger);
        // The INSERT writes the four columns of the link table; the name and the user name come
        // from the join for reading only. The UPDATE and the DELETE find the row by the OLD_
        // values of both the link number and the employee.
        Liga(qrySubordinado,
             entities::NovaAtualizacao(
                 this, "usqlSubordinado",
                 QStringLiteral(
                     "INSERT INTO TAVRO_RH.FUNCIONARIO_SUBORDINADO\n"
                     "  (SEQUENCIAL_SUBORDINADO, CODIGO_FUNCIONARIO, CODIGO_SUBORDINADO, APROVACAO_TITULO)\n"
                     "VALUES\n  (:SEQUENCIAL_SUBORDINADO, :CODIGO_FUNCIONARIO, :CODIGO_SUBORDINADO, :APROVACAO_TITULO)"),
                 QStringLiteral("UPDATE TAVRO_RH.FUNCIONARIO_SUBORDINADO\n"
                                "   SET SEQUENCIAL_SUBORDINADO = :SEQUENCIAL_SUBORDINADO,\n"
                                "       CODIGO_SUBORDINADO = :CODIGO_SUBORDINADO\n"
                                " WHERE SEQUENCIAL_SUBORDINADO = :OLD_SEQUENCIAL_SUBORDINADO\n"
                                "   AND CODIGO_FUNCIONARIO = :OLD_CODIGO_FUNCIONARIO"),
                 QStringLiteral("DELETE FROM TAVRO_RH.FUNCIONARIO_SUBORDINADO\n"
                                " WHERE SEQUENCIAL_SUBORDINADO = :OLD_SEQUENCIAL_SUBORDINADO\n"
                                "   AND CODIGO_FUNCIONARIO = :OLD_CODIGO_FUNCIONARIO")));
        dbeSubordinado =
            Edita("dbeSubordinado", "CODIGO_SUBORDINADO", QStringLiteral("Subordinado"), &sbSubordinado, "sbSubordinado");
        dbeSubordinado->setMaxLength(10);
        // A plain label, filled by MostraNome and not bound to the query's NOME_SUBORDINADO.
        lblSubordinado = Rotulo("lblSubordinado");
        // The box is bound to the row through Fonte like the edits, so a tick goes straight into
        // APROVACAO_TITULO. It has its own caption, hence the empty label on its form row.
        cbAprovacaoTitulo = new TDBCheckBox(this);
        cbAprovacaoTitulo->setObjectName(QStringLiteral("cbAprovacaoTitulo"));
        cbAprovacaoTitulo->setText(QStringLiteral("Aprovação Financeiro"));
        cbAprovacaoTitulo->SetDataSource(Fonte);
        cbAprovacaoTitulo->SetDataField(QStringLiteral("APROVACAO_TITULO"));
        Formulario()->addRow(QString(), cbAprovacaoTitulo);
        FormLayout->addStretch(1);
        FirstTabField = dbeSubordinado;
        dbeSubordinado->OnExit = [this](QObject*) { MostraNome(); };
        // The search is not limited to the session's company: it lists employees of any company
        // that has at least one row in FUNCIONARIO_EMPRESA, and shows the company beside each
        // code. The code is column 2 of the SELECT, which is the number passed to Pesquisa.
        LigaPesquisa(dbeSubordinado, sbSubordinado, QStringLiteral("CODIGO_SUBORDINADO"), [this] {
            return Pesquisa(
                QStringLiteral(
                    "SELECT Nome \"Nome\", Codigo_Funcionario \"Código\", Codigo_Empresa \"Empresa\"\n"
                    "  FROM TAVRO_RH.Funcionario F\n"
                    " WHERE EXISTS (SELECT 1 FROM TAVRO_RH.FUNCIONARIO_EMPRESA FE WHERE FE.CODIGO_EMPRESA = F.CODIGO_EMPRESA)\n"
                    "   AND Nome LIKE :wordsearch"),
                2, true);
        });
        resize(460, 190);
    }

    // Takes no link number, since the query is bound to the employee alone. AbreSubordinado calls
    // it by name with exactly these two argument types, so both places must change together.
    Q_INVOKABLE void PreparaDetalhe(int CFunc, bool Insere)
    {
        qrySubordinado->Close();
        qrySubordinado->ParamByName(QStringLiteral("CODIGO_FUNCIONARIO")).SetAsInteger(CFunc);
        Prepara(CFunc, Insere);
    }

    // The flag starts at 0 instead of Null, so a link saved without touching the box is stored as
    // not approving. It is set after the base class has done its part and only while the row is in
    // edition, as a field of a browsed row cannot be written. AbreSubordinado prepares the dialog
    // with an insert, so that row is a new one.
    void FormShow(QObject* sender) override
    {
        TDialogoPessoal::FormShow(sender);
        if (EmEdicaoLinha())
            qrySubordinado->FieldByName(QStringLiteral("APROVACAO_TITULO"))->SetAsInteger(0);
    }

    TQuery* qrySubordinado = nullptr;
    TDBEdit* dbeSubordinado = nullptr;
    QToolButton* sbSubordinado = nullptr;
    QLabel* lblSubordinado = nullptr;
    TDBCheckBox* cbAprovacaoTitulo = nullptr;

protected:
    // A plain Insert on the open query is enough here: no parameter depends on the link, so
    // nothing has to be reopened, unlike in the company dialog.
    void NovaLinha() override { qrySubordinado->Insert(); }

    // Only an employee of the session's company is named.
    void MostraNome() override
    {
        // A closed query counts as an empty code, so no field is read from it and the label is
        // simply cleared.
        const QString codigo = qrySubordinado->Active()
                                   ? qrySubordinado->FieldByName(QStringLiteral("CODIGO_SUBORDINADO"))->AsString().trimmed()
                                   : QString();
        // The company goes into the filter as an integer, so the text built is of the form
        // "CODIGO_EMPRESA = 3". A code that yields no name leaves the label empty, which tells the
        // user that it was not found in this company.
        lblSubordinado->setText(codigo.isEmpty()
                                    ? QString()
                                    : BuscaCampo(QStringLiteral("TAVRO_RH.Funcionario"), QStringLiteral("Nome"),
                                                 QStringLiteral("Codigo_Funcionario"),
                                                 QStringLiteral("CODIGO_EMPRESA = %1").arg(GetEmpresaAtual().toInt()), codigo)
                                          .toString());
    }

    // Goes straight to the employee screen with the number of the saved link, and fails with an
    // exception if that screen is not open.
    void ItemGravado() override { entities::funcionario::AtualizaSubordinados(Sequencia()); }
};

// The registered name must equal the one AbreSubordinado passes.
const entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_Funcionario_Subordinado"), [](QWidget* owner) -> TForm* {
    return TForm::Create<TF_Entidade2_Funcionario_Subordinado>(owner);
});

}  // namespace

#include "u_entidade2_funcionario_subordinado.moc"
