// The "Contabilidade" tab: the supplier's analytic account made by the accounting package under a
// synthetic account (its block commits the open transaction), the supplier's own ledger account
// and history; the tab's two lists are in parametro_fornecedor.cpp and conta_categoria.cpp.

#include "entities/fornecedor/u_entidade2_fornecedor.h"

#include "entities/componentes.h"
#include "entities/kit/ligacoes.h"
#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace tavro;
using namespace tavro::ui;

namespace {

// The enabled parameter rows of the current company's group (alias p).
const char* const kParametrosGrupo =
    "  FROM tavro_fis.parametros p\n"
    " WHERE p.codigo_empresa IN (SELECT f.codigo_empresa FROM tavro_fis.filial f\n"
    "                             WHERE f.codigo_empresa_filial = :EMPRESA OR f.codigo_empresa = :EMPRESA)\n"
    "   AND p.criar_conta_analit_fornecedor = 1 AND p.utiliza_contas_analiticas = 1";

// The classification types of the synthetic accounts and their descriptions.
const std::pair<const char*, const char*> kTiposConta[] = {
    {"D", "Despesas"}, {"R", "Receitas"}, {"C", "Custo"}, {"A", "Ativo"}, {"P", "Passivo"}};

// An unlisted letter gives an empty text, and the warning built from it then shows an empty pair
// of quotes.
QString DescricaoTipo(const QString& tipo)
{
    for (const auto& [letra, texto] : kTiposConta)
        if (tipo == QLatin1String(letra))
            return QString::fromLatin1(texto);
    return QString();
}

// Returns the query closed and owned by the caller; its parameters must be bound before Open. It
// is released when the caller's pointer goes out of scope.
std::unique_ptr<TQuery> Consulta(const QString& sql)
{
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SQL().SetText(sql);
    return q;
}

// The package's answer "S" for the company and supplier.
bool RespostaSim(const char* funcao, double empresa, double fornecedor)
{
    // The function name is spliced into the SQL, so it must be a fixed name from the code; the two
    // codes go in as parameters. An answer other than "S", null included, counts as no.
    auto q = Consulta(QStringLiteral("SELECT /*PRG # 4371*/ pkg_parametro_fornecedor.%1(:p_codigo_empresa, :p_codigo_fornecedor) "
                                     "\"resultado\" FROM DUAL")
                          .arg(QString::fromLatin1(funcao)));
    q->ParamByName(QStringLiteral("p_codigo_empresa")).SetAsFloat(empresa);
    q->ParamByName(QStringLiteral("p_codigo_fornecedor")).SetAsFloat(fornecedor);
    q->Open();
    return q->FieldByName(QStringLiteral("resultado"))->AsString() == QLatin1String("S");
}

// The edit's text as a whole number, 0 when it is none.
double NumeroDoTexto(const QString& texto)
{
    // " 1205 " gives 1205, whereas "1.2.05" or "abc" gives 0. The caller can't tell a typed zero
    // from text that is no number.
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? double(n) : 0;
}

}  // namespace

void TF_Entidade2_Fornecedor::criaContabilidade(QWidget* aba)
{
    auto* v = static_cast<QVBoxLayout*>(aba->layout());
    // A. the automatic analytic account
    Pnl_ContaAnaliticaAutomatica = new QWidget(aba);
    Pnl_ContaAnaliticaAutomatica->setObjectName(QStringLiteral("Pnl_ContaAnaliticaAutomatica"));
    auto* painel = new QVBoxLayout(Pnl_ContaAnaliticaAutomatica);
    painel->setContentsMargins(0, 0, 0, 0);
    auto* grupo = new QGroupBox(QStringLiteral("Criar Conta Analítica Automaticamente"), Pnl_ContaAnaliticaAutomatica);
    painel->addWidget(grupo);
    auto* g = new QHBoxLayout(grupo);
    // Kept as a TEdit local because the upper-case setting and the exit and key events below are
    // set through that type.
    auto* sintetica = new TEdit(grupo);
    sintetica->setObjectName(QStringLiteral("Edt_ContaSintetica"));
    sintetica->SetCharCase(TEditCharCase::ecUpperCase);
    Edt_ContaSintetica = sintetica;
    SpB_ContaSintetica = entities::NovoBotao(grupo, "SpB_ContaSintetica", QStringLiteral("..."));
    Lbl_ContaAnalitica = new QLabel(grupo);
    Lbl_ContaAnalitica->setObjectName(QStringLiteral("Lbl_ContaAnalitica"));
    Lbl_ContaAnalitica->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    SpB_ConfirmaContaAnalitica = entities::NovoBotao(grupo, "SpB_ConfirmaContaAnalitica", QStringLiteral("Confirma"),
                                                     QStringLiteral("Criar Conta Analítica de Fornecedor automaticamente."));
    SpB_ConfirmaContaAnalitica->setToolButtonStyle(Qt::ToolButtonTextOnly);
    g->addWidget(new QLabel(QStringLiteral("Conta Sintética"), grupo));
    g->addWidget(Edt_ContaSintetica);
    g->addWidget(SpB_ContaSintetica);
    g->addWidget(Lbl_ContaAnalitica, 1);
    g->addWidget(SpB_ConfirmaContaAnalitica);
    // Starts hidden, and nothing in this method shows it.
    Pnl_ContaAnaliticaAutomatica->setVisible(false);
    v->addWidget(Pnl_ContaAnaliticaAutomatica);
    ui::on(SpB_ContaSintetica, &QToolButton::clicked, this, [this](bool) { SpB_ContaSinteticaClick(SpB_ContaSintetica); });
    ui::on(SpB_ConfirmaContaAnalitica, &QToolButton::clicked, this,
           [this](bool) { SpB_ConfirmaContaAnaliticaClick(SpB_ConfirmaContaAnalitica); });
    // Leaving the edit validates the account and fills the label beside it.
    sintetica->OnExit = [this](QObject* s) { Edt_ContaSinteticaExit(s); };
    // F3 is a shortcut for the search button and respects its disabled state.
    sintetica->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && SpB_ContaSintetica->isEnabled())
            SpB_ContaSintetica->click();
    };

    // B. the supplier's own account and history
    auto* proprias = new QWidget(aba);
    auto* f = new QFormLayout(proprias);
    f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // Each row ties an edit to a field of the supplier, with a text showing the description field
    // and a button that searches for a value.
    const entities::TLigacao ligacoes[] = {
        {"contabilidade", "dbeContaContabil", "CONTA", "Conta Contábil", entities::TTipoLigacao::Edit, "DBTextConta",
         "DESCRICAO_CONTA", "sbPesquisaContaContabil"},
        {"contabilidade", "DBEdit3", "CODIGO_HISTORICO", "Histórico", entities::TTipoLigacao::Edit, "DBTextHistorico",
         "DESCRICAO_HISTORICO", "PesquisaHistorico"},
    };
    // The inner call creates the control first; LinhaDoControle then places it in the row together
    // with its description and button.
    for (const entities::TLigacao& l : ligacoes)
        f->addRow(QString::fromUtf8(l.rotulo),
                  entities::LinhaDoControle(proprias, dsFornecedor, l, entities::CriaControle(proprias, dsFornecedor, l)));
    v->addWidget(proprias);
    // The two lists are added last, so they sit below the account and history fields in the tab's
    // vertical layout.
    criaContaEmpresa(aba);
    criaContaCategoria(aba);
}

// ---------------------------------------------------------------- the ledger routines

bool TF_Entidade2_Fornecedor::UtilizaContaAnaliticaAutomatica(double empresa)
{
    // One matching row is enough. The company may be given as a branch or as the owning company:
    // if branch 12 belongs to company 3, both 12 and 3 lead to the parameters of company 3.
    auto q = Consulta(QStringLiteral("SELECT /*PRG # 4371*/ 1\n") + QString::fromLatin1(kParametrosGrupo));
    q->ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(empresa);
    q->Open();
    return !q->IsEmpty();
}

// PreparaContaAnalitica uses this answer to close the automatic creation when the account already
// exists.
bool TF_Entidade2_Fornecedor::ExisteContaContabilFornecedor(double empresa, double fornecedor)
{
    return RespostaSim("existe_conta_contabil_fornec", empresa, fornecedor);
}

// A separate question from the one above: a yes here does not block the creation, it makes the
// confirm handler ask whether to replace the linked account.
bool TF_Entidade2_Fornecedor::ExisteContaVinculada(double empresa, double fornecedor)
{
    return RespostaSim("Existe_Conta_Vinculada", empresa, fornecedor);
}

// Accepts the account when the group has no enabled parameter row, since there is then nothing to
// compare with. On a mismatch it shows the warning itself and returns false; the caller must
// refuse the account without a second message.
bool TF_Entidade2_Fornecedor::ValidaTipoContaSintetica(const QString& tipo, double empresa)
{
    auto q = Consulta(QStringLiteral("SELECT /*PRG # 4371*/ DISTINCT p.tipo_classificacao_fornec\n") +
                      QString::fromLatin1(kParametrosGrupo) + QStringLiteral("\n ORDER BY p.tipo_classificacao_fornec"));
    q->ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(empresa);
    q->Open();
    if (q->IsEmpty())
        return true;
    const QString parametro = q->Fields(0)->AsString();
    if (parametro == tipo)
        return true;
    // With an account of type "A" and a parameter "P", the text names "Ativo" and then "Passivo".
    MessageDlg(QStringLiteral("Atenção! O Tipo da Conta Sintética Informada \"") + DescricaoTipo(tipo) +
                   QStringLiteral("\" não é o mesmo tipo de conta parametrizado em Parâmetros Contábil, ") +
                   QStringLiteral("Aba Contas Contábeis/Conta Analítica Automática/Fornecedor \"") + DescricaoTipo(parametro) +
                   QStringLiteral("\"."),
               MsgKind::Warning, kOK);
    return false;
}

// Has the database package create the analytic account under the synthetic one. The caller must
// have stored the supplier first, because the package works from its code, and should count on the
// transaction being finished on return.
void TF_Entidade2_Fornecedor::InsereContaAnalitica(double contaSintetica, double empresa, double fornecedor)
{
    try {
        auto q = Consulta(QStringLiteral(
            "SELECT /*PRG # 4371*/ pkg_parametro_fornecedor.insere_conta_analitica_fornec(:codigo_empresa,\n"
            "                                                                     :codigo_fornecedor, :codigo_conta_sintetica)"));
        q->ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(empresa);
        q->ParamByName(QStringLiteral("codigo_fornecedor")).SetAsFloat(fornecedor);
        q->ParamByName(QStringLiteral("codigo_conta_sintetica")).SetAsFloat(contaSintetica);
        // Opening the SELECT is what executes the package function; the value it returns is not
        // read.
        q->Open();
        // The block ends with a commit: it ends the open transaction.
        TDatabase* db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
        // Everything pending in that transaction becomes permanent, not just the new account. With
        // no transaction open there is nothing to commit.
        if (db->InTransaction())
            db->Commit();
    } catch (const EAbort&) {
        // Passed on unchanged ahead of the general handler, which would otherwise turn a silent
        // abort into an error message.
        throw;
    } catch (const Exception& e) {
        // A lost connection keeps its original exception, so that callers can still recognise it;
        // other errors are wrapped below with a text saying which operation failed.
        if (ConexaoPerdida(e))
            throw;
        throw Exception(QStringLiteral("Ocorreu erro ao incluir Conta Contábil Automaticamente \r") + e.Message());
    }
}

// Brings to the screen the account that the package stored in the supplier's row. It reads the
// table directly, because the open dataset still holds the values from before.
void TF_Entidade2_Fornecedor::AtualizaContaContabilFornecedor(double fornecedor)
{
    auto q =
        Consulta(QStringLiteral("SELECT /*PRG # 4371*/ cc.conta, cc.descricao\n"
                                "  FROM tavro_mat.fornecedor f\n"
                                "  JOIN tavro_fis.conta_contabil cc ON cc.codigo_conta_contabil = f.codigo_conta_contabil\n"
                                " WHERE f.codigo_conta_contabil IS NOT NULL AND f.codigo_fornecedor = :CODIGO_FORNECEDOR"));
    q->ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).SetAsFloat(fornecedor);
    q->Open();
    // No row means the supplier has no account, or one that isn't in the chart of accounts; the
    // screen is then left alone.
    if (q->IsEmpty())
        return;
    // Fields accept values only in an edit state, and calling Edit again is avoided when the row
    // is already being edited.
    if (qryFornecedor->State() != dsEdit)
        qryFornecedor->Edit();
    Campo("CONTA")->SetValue(q->FieldByName(QStringLiteral("conta"))->Value());
    Campo("DESCRICAO_CONTA")->SetValue(q->FieldByName(QStringLiteral("descricao"))->Value());
    // The order matters: Post closes the edit, ApplyUpdates sends the cached change and
    // CommitUpdates clears the cache. Skipping the last would leave the change pending for the
    // next save.
    qryFornecedor->Post();
    qryFornecedor->ApplyUpdates();
    qryFornecedor->CommitUpdates();
    // The row goes back to editing so that the user can carry on in the screen.
    qryFornecedor->Edit();
}

// Resets the block for the current supplier: it empties the account and its description, then
// enables the edit and both buttons only if the supplier has no ledger account yet. It must run
// again whenever the supplier or its account changes, as the confirm handler does at its end.
void TF_Entidade2_Fornecedor::PreparaContaAnalitica()
{
    Edt_ContaSintetica->clear();
    Lbl_ContaAnalitica->clear();
    const bool habilita = !ExisteContaContabilFornecedor(GetEmpresaAtual().toDouble(), Codigo());
    Edt_ContaSintetica->setEnabled(habilita);
    // A disabled edit takes the colour of a button, an enabled one the normal background.
    Edt_ContaSintetica->setStyleSheet(habilita ? QStringLiteral("background-color: palette(base);")
                                               : QStringLiteral("background-color: palette(button);"));
    SpB_ContaSintetica->setEnabled(habilita);
    SpB_ConfirmaContaAnalitica->setEnabled(habilita);
}

// ---------------------------------------------------------------- A. the automatic analytic account

void TF_Entidade2_Fornecedor::SpB_ContaSinteticaClick(QObject*)
{
    if (!SpB_ContaSintetica->isEnabled())
        return;
    Edt_ContaSintetica->setFocus();
    // Offers active accounts that have child accounts and whose type is among those in the group's
    // parameters, which spares the user most refusals of the exit handler. The lambda binds the
    // company, as the parameter clause needs it.
    const QVariant escolhido = entities::PesquisaPropria(
        this,
        QStringLiteral(
            "SELECT /*PRG#4358*/ DISTINCT C.DESCRICAO \"Descrição\", C.CONTA \"Conta\", C.CLASSIFICACAO \"Classificação\"\n"
            "  FROM TAVRO_FIS.CONTA_CONTABIL C\n"
            " WHERE pkg_conta_contabil.possui_filhos(C.CODIGO_CONTA_CONTABIL) > 0 AND C.ATIVA = 1\n"
            "   AND C.TIPO_CLASSIFICACAO IN (SELECT p.tipo_classificacao_fornec\n") +
            QString::fromLatin1(kParametrosGrupo) +
            QStringLiteral(")\n   AND C.DESCRICAO LIKE :wordsearch\n ORDER BY C.CLASSIFICACAO"),
        2, true, [](TQuery& q) { q.ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(GetEmpresaAtual().toDouble()); });
    // Nothing was chosen, so the edit and the label keep their contents.
    if (escolhido.isNull())
        return;
    Edt_ContaSintetica->setText(escolhido.toString());
    // Setting the text from code doesn't fire the exit event, so the handler is called directly to
    // validate the choice and show its description.
    Edt_ContaSinteticaExit(Edt_ContaSintetica);
}

void TF_Entidade2_Fornecedor::Edt_ContaSinteticaExit(QObject*)
{
    // Leaving the edit empty is allowed and clears the description; the confirm handler is the one
    // that insists on an account.
    if (Edt_ContaSintetica->text().trimmed().isEmpty()) {
        Lbl_ContaAnalitica->clear();
        return;
    }
    // The first account with the number, of any company.
    auto q =
        Consulta(QStringLiteral("SELECT /*PRG # 4371*/ descricao, ativa, tipo_classificacao,\n"
                                "       pkg_conta_contabil.possui_filhos(codigo_conta_contabil) \"POSSUI_FILHOS\"\n"
                                "  FROM TAVRO_FIS.CONTA_CONTABIL WHERE conta = :CONTA ORDER BY codigo_conta_contabil LIMIT 1"));
    // The text passes through a number and back, so "0012" is searched as "12" and text that is no
    // number as "0".
    q->ParamByName(QStringLiteral("CONTA")).SetAsString(QString::number(qint64(NumeroDoTexto(Edt_ContaSintetica->text()))));
    q->Open();
    // Does not return: Abort throws, so the checks below can read the row knowing that the earlier
    // ones passed. The focus goes back to the edit for a new attempt.
    auto recusa = [this](const QString& texto) {
        if (!texto.isEmpty())
            MessageDlg(texto, MsgKind::Warning, kOK);
        Edt_ContaSintetica->setFocus();
        Lbl_ContaAnalitica->clear();
        Abort();
    };
    // Has to be the first check, since the ones below read fields of the row found.
    if (q->IsEmpty())
        recusa(QStringLiteral("Atenção! Conta não cadastrada."));
    if (q->FieldByName(QStringLiteral("ATIVA"))->AsInteger() == 0)
        recusa(QStringLiteral("Atenção! Conta cadastrada e não ativa."));
    // An account counts as synthetic when it has at least one child account.
    if (q->FieldByName(QStringLiteral("POSSUI_FILHOS"))->AsInteger() == 0)
        recusa(QStringLiteral("Atenção! A conta não é Sintética."));
    // The empty text suppresses a second message, as ValidaTipoContaSintetica has already shown
    // its own.
    if (!ValidaTipoContaSintetica(q->FieldByName(QStringLiteral("TIPO_CLASSIFICACAO"))->AsString(), GetEmpresaAtual().toDouble()))
        recusa(QString());
    // Reached only by an account that passed all the checks, so a description in the label marks
    // an accepted account.
    Lbl_ContaAnalitica->setText(q->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
}

// Stores the supplier, asks for confirmation, has the account created and then refreshes what the
// screen shows. The save comes first because the package reads the supplier from the database and
// its commit ends the open transaction.
void TF_Entidade2_Fornecedor::SpB_ConfirmaContaAnaliticaClick(QObject*)
{
    if (!SpB_ConfirmaContaAnalitica->isEnabled())
        return;
    // The supplier row stored first.
    if (!EmEdicao())
        qryFornecedor->Edit();
    // Called directly because a tool button by default takes no focus on a click, so the exit
    // event of this edit may not have fired before the save.
    memChavePixExit(memChavePix);
    // A false result stops here, before anything is asked or created.
    if (!GravaDados())
        return;
    if (Edt_ContaSintetica->text().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Conta Sintética não foi informada. Por Favor Verifique."), MsgKind::Error, kOK);
        Abort();
    }
    if (MessageDlg(QStringLiteral("Deseja incluir Conta Contábil Automaticamente?"), MsgKind::Confirmation, kYesNo) != mrYes)
        return;
    const double empresa = GetEmpresaAtual().toDouble();
    const double fornecedor = Codigo();
    // The question appears only when a linked account exists; without one the condition is false
    // at its first part. Refusing aborts before the package is called, though the supplier data
    // saved above remains stored.
    if (ExisteContaVinculada(empresa, fornecedor) &&
        MessageDlg(QStringLiteral("Já existe Conta Contábil vinculada a este Fornecedor! Deseja substituir?"),
                   MsgKind::Confirmation, kYesNo) != mrYes)
        Abort();
    // A failure here throws, so the success message and the refreshes below are not reached.
    InsereContaAnalitica(NumeroDoTexto(Edt_ContaSintetica->text()), empresa, fornecedor);
    MessageDlg(QStringLiteral("Processo realizado com sucesso."), MsgKind::Information, kOK);
    // Reads the new account back before the controls are reset. The company list is opened again
    // as well, and PreparaContaAnalitica then checks the database anew and locks the block if the
    // supplier now has its account.
    AtualizaContaContabilFornecedor(fornecedor);
    AbreLista(ContasEmpresa.Query, "CODIGO_FORNECEDOR", "CODIGO_FORNECEDOR");
    PreparaContaAnalitica();
}
