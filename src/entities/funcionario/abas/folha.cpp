// "Folha Pagamento": the company's FPAS when the row has none and its personalisation right, the
// experience contract, the contractual salary once stored, the insalubrity percentage, and the
// copy of another employee's payroll data.

#include "entities/funcionario/u_entidade2_funcionario.h"

#include "entities/componentes.h"
#include "entities/kit/campo_codificado.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/numedit.h"
#include "platform/db/field.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/forms.h"

#include <QCheckBox>
#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

namespace {

// An empty field becomes an invalid QDate, which DefineData turns back into an empty field. Dates
// can so pass through TExperiencia and return without a null becoming a real date.
QDate Data(TField* f)
{
    return f->IsNull() ? QDate() : f->AsDateTime().date();
}

void DefineData(TField* f, const QDate& d)
{
    if (d.isValid())
        f->SetAsDateTime(QDateTime(d, QTime(0, 0)));
    else
        f->Clear();
}

}  // namespace

// Adds the copy panel and ties events to controls looked up by object name, so the payroll pages
// must have been built before this runs.
void TF_Entidade2_Funcionario::criaFolha()
{
    // The copy panel above the sub-tabs.
    auto* painel = new QWidget(tsFolhaPagamento);
    painel->setObjectName(QStringLiteral("pnlCopia"));
    auto* linha = new QHBoxLayout(painel);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->addWidget(new QLabel(QStringLiteral("Copiar os dados do Funcionário"), painel));
    edtFuncionario = new TNumEdit(painel);
    edtFuncionario->setObjectName(QStringLiteral("edtFuncionario"));
    // The box takes an employee code, hence no decimals.
    edtFuncionario->SetDecimals(0);
    btnFuncionario = entities::NovoBotao(painel, "btnFuncionario", QStringLiteral("..."));
    lblFuncionario = new QLabel(painel);
    lblFuncionario->setObjectName(QStringLiteral("lblFuncionario"));
    btnExecutarCopia = entities::NovoBotao(painel, "btnExecutarCopia", QStringLiteral("Copiar"),
                                           QStringLiteral("Copiar os dados do Funcionário"));
    linha->addWidget(edtFuncionario);
    linha->addWidget(btnFuncionario);
    linha->addWidget(lblFuncionario, 1);
    linha->addWidget(btnExecutarCopia);
    // Index 0 puts the panel above what the page already holds. This works only when the page has
    // a box layout.
    if (auto* folha = qobject_cast<QBoxLayout*>(tsFolhaPagamento->layout()))
        folha->insertWidget(0, painel);
    ui::BindSearchKey(edtFuncionario, btnFuncionario);
    edtFuncionario->OnExit = [this](QObject* s) { edtFuncionarioExit(s); };
    ui::on(btnFuncionario, &QToolButton::clicked, this, [this](bool) { btnFuncionarioClick(btnFuncionario); });
    ui::on(btnExecutarCopia, &QToolButton::clicked, this, [this](bool) { btnExecutarCopiaClick(btnExecutarCopia); });

    for (TTabSheet* aba : {TabSheet8, TabSheet2, TabSheet6})
        aba->installEventFilter(this);
    // The lookup gives null both for an unknown name and for a control without these events, so
    // each use below is tested before a handler is assigned.
    auto eventos = [this](const char* nome) {
        return dynamic_cast<TControlEvents*>(findChild<QWidget*>(QString::fromLatin1(nome)));
    };
    if (TControlEvents* e = eventos("DateEdit1")) {
        e->OnEnter = [this](QObject* s) { DateEdit1Enter(s); };
        e->OnExit = [this](QObject* s) { DateEdit1Exit(s); };
    }
    if (TControlEvents* e = eventos("cxDBComboBox2"))
        e->OnExit = [this](QObject* s) { cxDBComboBox2Exit(s); };
    if (TControlEvents* e = eventos("DBEdit54"))
        e->OnExit = [this](QObject* s) { DBEdit54Exit(s); };
    // toggled also fires when the check is set from code, not only by the user, so the
    // percentage's line keeps up with the box.
    if (auto* insalubridade = findChild<QCheckBox*>(QStringLiteral("DBCheckBox53")))
        ui::on(insalubridade, &QCheckBox::toggled, this, [this](bool) { DBCheckBox53Click(nullptr); });
}

// Makes sure that fields may be written, and returns false when there is no row to write to. A
// dataset in insert state counts as having a row even though IsEmpty is true. A row already being
// edited is left in that state.
bool TF_Entidade2_Funcionario::EditaLinha()
{
    if (!qryFuncionario->Active() || (qryFuncionario->IsEmpty() && qryFuncionario->State() != dsInsert))
        return false;
    if (!EmEdicao())
        qryFuncionario->Edit();
    return true;
}

// Fills in the company's FPAS only where the row has none; an existing code is never replaced
// here. The row is then left in edit mode, to be stored or cancelled later.
void TF_Entidade2_Funcionario::FolhaPagamentoShow()
{
    PageControl3->SetActivePage(TabSheet8);
    if (!qryFuncionario->Active() || !qryFuncionario->FieldByName(QStringLiteral("CODIGO_FPAS"))->IsNull())
        return;
    const auto [codigo, descricao] = FpasDaEmpresa(EmpresaDaLinha());
    // The code is tested before EditaLinha is called, so a company without an FPAS does not put
    // the row into edit mode for nothing.
    if (codigo.isNull() || !EditaLinha())
        return;
    qryFuncionario->FieldByName(QStringLiteral("CODIGO_FPAS"))->SetValue(codigo);
    qryFuncionario->FieldByName(QStringLiteral("DESCRICAO_FPAS"))->SetValue(descricao);
}

void TF_Entidade2_Funcionario::TabSheet8Show()
{
    EstadosFolha();
}

// Showing this tab puts the row into edit mode, because the recalculation writes to its fields.
// Without a row nothing further happens.
void TF_Entidade2_Funcionario::TabSheet2Show()
{
    if (!EditaLinha())
        return;
    // Without an admission date the calculation would start from 1899-12-30 and write dates of
    // that time into the row.
    if (!qryFuncionario->FieldByName(QStringLiteral("DATA_ADMISSAO"))->IsNull())
        CalculaContrato(false);
    EstadosFolha();
}

// The result of EditaLinha is not needed, since EstadosFolha tests for an open dataset itself.
void TF_Entidade2_Funcionario::TabSheet6Show()
{
    EditaLinha();
    EstadosFolha();
}

void TF_Entidade2_Funcionario::DBCheckBox53Click(QObject*)
{
    EstadosFolha();
}

// Sets what can be typed and seen on the payroll tabs from the row, the entity and the company's
// parameters. It only touches controls and writes no field, so it can be called as often as
// needed.
void TF_Entidade2_Funcionario::EstadosFolha()
{
    if (!qryFuncionario->Active())
        return;
    // Both conditions hold for the fields below: an inactive entity or a dismissed employee locks
    // them, whatever the parameters allow.
    const bool editavel = entities::EntidadeAtiva() && !Demitido();
    // The company's FPAS stays unless its payroll parameters allow another.
    const bool personaliza = qryParametroFolha->Active() && !qryParametroFolha->IsEmpty() &&
                             qryParametroFolha->FieldByName(QStringLiteral("PERMITE_PERSONALIZAR_FPAS"))->AsInteger() != 0;
    for (const char* nome : {"DBEdit14", "btnFPas"}) {
        if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(nome))) {
            w->setEnabled(editavel && personaliza);
            CorDeFundo(w, editavel && personaliza);
        }
    }
    // A contractual salary once stored is not typed over.
    if (QWidget* salario = findChild<QWidget*>(QStringLiteral("DBEdit53"))) {
        // Decided by the field's value: 0 leaves the box open, 1500 closes it.
        const bool livre = qryFuncionario->FieldByName(QStringLiteral("SALARIO_CONTRATUAL"))->AsFloat() == 0;
        salario->setEnabled(editavel && livre);
        CorDeFundo(salario, editavel && livre);
    }
    const auto* insalubridade = findChild<QCheckBox*>(QStringLiteral("DBCheckBox53"));
    const bool mostra = insalubridade && insalubridade->isChecked();
    // The percentage's line with its "%" label.
    for (QWidget* w = findChild<QWidget*>(QStringLiteral("DBEdit55")); w && w->parentWidget(); w = w->parentWidget()) {
        if (auto* form = qobject_cast<QFormLayout*>(w->parentWidget()->layout()); form && form->indexOf(w) >= 0) {
            form->setRowVisible(w, mostra);
            break;
        }
    }
}

// Copies the row into a TExperiencia, lets the calculation work on it and writes the result back.
// Callers must have the row in insert or edit state, which they check through EmEdicao or
// EditaLinha. When the first period is empty the calculation changes nothing and the same values
// are written back.
void TF_Entidade2_Funcionario::CalculaContrato(bool soProrrogacao)
{
    auto campo = [this](const char* nome) { return qryFuncionario->FieldByName(QString::fromLatin1(nome)); };
    entities::TExperiencia e;
    e.admissao = Data(campo("DATA_ADMISSAO"));
    e.primeiroPeriodo = campo("DIAS_PRIMEIRO_PERIODO")->Value();
    e.prorrogacao = campo("DIAS_PRORROGACAO")->Value();
    e.inicio = Data(campo("DATA_INICIO_EXPERIENCIA"));
    e.final = Data(campo("DATA_FINAL_EXPERIENCIA"));
    e.inicioProrrogacao = Data(campo("DATA_INICIO_PRORROGACAO"));
    e.finalProrrogacao = Data(campo("DATA_FINAL_PRORROGACAO"));
    // With true only the extension is worked out, from the final date already in the row. With
    // false the first period is counted again from the admission date, and the extension follows
    // from it.
    if (soProrrogacao)
        entities::CalculaProrrogacao(e);
    else
        entities::CalculaExperiencia(e);
    DefineData(campo("DATA_INICIO_EXPERIENCIA"), e.inicio);
    DefineData(campo("DATA_FINAL_EXPERIENCIA"), e.final);
    campo("DIAS_PRORROGACAO")->SetValue(e.prorrogacao);
    DefineData(campo("DATA_INICIO_PRORROGACAO"), e.inicioProrrogacao);
    DefineData(campo("DATA_FINAL_PRORROGACAO"), e.finalProrrogacao);
}

// Remembers the admission date on entry, so that DateEdit1Exit can tell a real change from merely
// passing through the box.
void TF_Entidade2_Funcionario::DateEdit1Enter(QObject*)
{
    TField* f = qryFuncionario->FieldByName(QStringLiteral("DATA_ADMISSAO"));
    oldDataAdmissao = f->IsNull() ? QDateTime() : f->AsDateTime();
}

void TF_Entidade2_Funcionario::DateEdit1Exit(QObject*)
{
    if (!EmEdicao())
        return;
    CalculaContrato(false);
    TField* admissao = qryFuncionario->FieldByName(QStringLiteral("DATA_ADMISSAO"));
    TField* exame = qryFuncionario->FieldByName(QStringLiteral("DATA_ULTIMO_EXAME"));
    const QDateTime atual = admissao->IsNull() ? QDateTime() : admissao->AsDateTime();
    // The admission date also becomes the last examination date, but only if that field is empty
    // and the date has changed since entry. An examination date already recorded is kept.
    if (exame->IsNull() && atual != oldDataAdmissao)
        exame->SetValue(admissao->Value());
}

// Counts everything again from the admission date, because a change in the first period also moves
// the extension.
void TF_Entidade2_Funcionario::cxDBComboBox2Exit(QObject*)
{
    if (EmEdicao())
        CalculaContrato(false);
}

// Only the extension is recalculated here. With a first period of 30, a typed 70 is cut to 60 and
// its dates are set to match.
void TF_Entidade2_Funcionario::DBEdit54Exit(QObject*)
{
    if (EmEdicao())
        CalculaContrato(true);
}

// ----- the copy of another employee's payroll data

void TF_Entidade2_Funcionario::btnFuncionarioClick(QObject*)
{
    entities::TPesquisaCodigo p;
    p.variante = entities::TDialogoPesquisa::PesquisaGlobal;
    p.sql = QStringLiteral(
        "SELECT /*PRG #4375*/ NOME \"Nome\", CODIGO_FUNCIONARIO \"Código\"\n"
        "  FROM TAVRO_RH.FUNCIONARIO\n"
        " WHERE NOME LIKE :wordsearch");
    // Picks the second column of the SELECT, the code, which is then put into the number box.
    // Changing the order of the columns means changing this number.
    p.resultado = 2;
    const QVariant escolhido = entities::AbrePesquisa(p, qryFuncionario);
    if (escolhido.isNull())
        return;
    edtFuncionario->SetValue(escolhido.toDouble());
    // Setting the value from code does not leave the box, so the exit handler is called directly
    // to show the name.
    edtFuncionarioExit(edtFuncionario);
}

// An empty box clears the name without a query. The text is tested and not the value, so that an
// empty box is not looked up as a number.
void TF_Entidade2_Funcionario::edtFuncionarioExit(QObject*)
{
    lblFuncionario->setText(edtFuncionario->text().trimmed().isEmpty()
                                ? QString()
                                : BuscaCampo(QStringLiteral("TAVRO_RH.Funcionario"), QStringLiteral("nome"),
                                             QStringLiteral("CODIGO_FUNCIONARIO"), QString(), edtFuncionario->Value())
                                      .toString());
}

// Checks the source, stores pending edits, runs the copy in the database and opens the row again
// to show what was copied. The first two checks put the focus back in the box and end the call
// through Abort.
void TF_Entidade2_Funcionario::btnExecutarCopiaClick(QObject*)
{
    if (edtFuncionario->text().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Informe o funcionário de origem da cópia!"), MsgKind::Warning, kOK);
        edtFuncionario->setFocus();
        Abort();
    }
    const double origem = edtFuncionario->Value();
    // The comparison is made only when an employee is loaded, since otherwise there is no code to
    // compare with.
    if (qryFuncionario->Active() && !qryFuncionario->IsEmpty() && origem == CodigoFuncionario()) {
        MessageDlg(QStringLiteral("O funcionário de origem deve ser o de outro funcionário!"), MsgKind::Warning, kOK);
        edtFuncionario->setFocus();
        Abort();
    }
    // Pending edits of the row are stored first: the reopen would discard them.
    if (EmEdicao() && !GravaDados())
        return;
    // The package decides what is copied; the block commits.
    TQuery bloco;
    bloco.SetDatabaseName(QStringLiteral("Data_Base"));
    bloco.SQL().SetText(
        QStringLiteral("BEGIN\n"
                       "  SELECT PKG_FUNCIONARIO.COPIAR_DADOS_FUNCIONARIO(:p_funcionario_origem, :p_funcionario_destino);\n"
                       " COMMIT;\n"
                       "END;"));
    bloco.ParamByName(QStringLiteral("p_funcionario_origem")).SetAsFloat(origem);
    bloco.ParamByName(QStringLiteral("p_funcionario_destino")).SetAsFloat(CodigoFuncionario());
    bloco.ExecSQL();
    // The copy changes the table behind the dataset's back, so the row has to be read again before
    // the screen shows it.
    qryFuncionario->Close();
    qryFuncionario->ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsFloat(EntidadeDetalhe("ID_ENTIDADE").toDouble());
    qryFuncionario->Open();
}
