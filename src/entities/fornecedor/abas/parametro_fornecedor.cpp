// The supplier's accounts per company (TAVRO_FIS.PARAMETRO_FORNECEDOR), edited in the grid: a row
// only through "Adiciona" (the query's Tag allows one insert) and only while the supplier has no
// account of its own; the company and account checked when their column is left and before the
// post, F3 lookups, every post and delete written at once.

#include "entities/fornecedor/u_entidade2_fornecedor.h"

#include "entities/componentes.h"
#include "entities/kit/ligacoes.h"
#include "frame/u_tavro.h"
#include "framework/c_pesquisa_global2.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dialogs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavro;
using namespace tavro::ui;

namespace {

// The supplier accounts (alias c).
const char* const kContaDeFornecedor =
    "EXISTS (SELECT 1 FROM tavro_fis.conta_contabil_fornecedor cf WHERE cf.codigo_conta_contabil = c.codigo_conta_contabil)";

// Keeps the grid's handlers from writing fields or posting while the user is only moving through
// the rows.
bool Editando(TDataSet* q)
{
    return q->Editing();
}

// Insert guard: the query's Tag is 1 while one insert is allowed.
const char* const kTag = "Tag";

}  // namespace

// Builds the query, its events, the grid and the buttons of the accounts per company. The events
// carry the rules, so they hold for each post, whether it comes from leaving a column, leaving the
// grid or an F3 choice.
void TF_Entidade2_Fornecedor::criaContaEmpresa(QWidget* aba)
{
    // RAZAO_SOCIAL_EMPRESA, CONTA and DESCRICAO_CONTA come from the joins and appear in neither
    // the INSERT nor the UPDATE. What is stored is CODIGO_CONTA_CONTABIL, so the handlers must
    // turn the typed number into that code and refresh the joined texts themselves. Both joins are
    // inner: a row is listed only when its company and its account are found.
    entities::CriaDadosLista(
        this, ContasEmpresa,
        {"Q_ParametroConta",
         QStringLiteral(
             "SELECT /*PRG # 4371*/ P.*, E.RAZAO_SOCIAL \"RAZAO_SOCIAL_EMPRESA\", C.CONTA, C.DESCRICAO \"DESCRICAO_CONTA\"\n"
             "  FROM TAVRO_FIS.PARAMETRO_FORNECEDOR P\n"
             "  JOIN TAVRO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
             "  JOIN TAVRO_FIS.CONTA_CONTABIL C ON C.CODIGO_CONTA_CONTABIL = P.CODIGO_CONTA_CONTABIL\n"
             " WHERE P.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"),
         "CODIGO_FORNECEDOR", "Upd_ParametroConta",
         QStringLiteral("INSERT /*PRG # 4371*/ INTO TAVRO_FIS.PARAMETRO_FORNECEDOR\n"
                        "  (ID_PARAMETRO_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_EMPRESA, CODIGO_CONTA_CONTABIL)\n"
                        "VALUES (:ID_PARAMETRO_FORNECEDOR, :CODIGO_FORNECEDOR, :CODIGO_EMPRESA, :CODIGO_CONTA_CONTABIL)"),
         QStringLiteral("UPDATE /*PRG # 4371*/ TAVRO_FIS.PARAMETRO_FORNECEDOR\n"
                        "   SET CODIGO_EMPRESA = :CODIGO_EMPRESA, CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL\n"
                        " WHERE ID_PARAMETRO_FORNECEDOR = :OLD_ID_PARAMETRO_FORNECEDOR"),
         QStringLiteral(
             "DELETE /*PRG # 4371*/ FROM TAVRO_FIS.PARAMETRO_FORNECEDOR WHERE ID_PARAMETRO_FORNECEDOR = :OLD_ID_PARAMETRO_FORNECEDOR"),
         "DS_ParametroConta"});
    TQuery* q = ContasEmpresa.Query;
    // Starts closed: until SpeedButton2Click sets the Tag to 1, Q_ParametroContaBeforeInsert
    // aborts an insert, including one started from the grid itself.
    q->setProperty(kTag, 0);
    q->BeforeInsert = [this](TDataSet* d) { Q_ParametroContaBeforeInsert(d); };
    q->AfterInsert = [this](TDataSet* d) { Q_ParametroContaAfterInsert(d); };
    q->BeforePost = [this](TDataSet* d) { Q_ParametroContaBeforePost(d); };
    q->AfterPost = [this](TDataSet* d) { Q_ParametroContaAfterPost(d); };

    auto* grupo = new QGroupBox(QStringLiteral("Por Empresa"), aba);
    grupo->setObjectName(QStringLiteral("gbPorEmpresa"));
    auto* h = new QHBoxLayout(grupo);
    ContasEmpresa.Grade = new TDBGrid(grupo);
    ContasEmpresa.Grade->setObjectName(QStringLiteral("DBGrid3"));
    ContasEmpresa.Grade->SetDataSource(ContasEmpresa.Fonte);
    // The order of the columns matters: SpeedButton2Click selects index 0 for the company, and
    // Q_ParametroContaBeforePost selects index 2 for the account. A column put before them would
    // send the user to the wrong cell.
    ContasEmpresa.Grade->AddColumn(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 70);
    ContasEmpresa.Grade->AddColumn(QStringLiteral("RAZAO_SOCIAL_EMPRESA"), QStringLiteral("Razão Social"), 240)->ReadOnly = true;
    ContasEmpresa.Grade->AddColumn(QStringLiteral("CONTA"), QStringLiteral("Conta"), 110);
    ContasEmpresa.Grade->AddColumn(QStringLiteral("DESCRICAO_CONTA"), QStringLiteral("Descrição"), 240)->ReadOnly = true;
    ContasEmpresa.Grade->ColumnsChanged();
    ContasEmpresa.Grade->OnColExit = [this](TDBGrid*, TColumn* c) { DBGrid3ColExit(c); };
    ContasEmpresa.Grade->OnKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers m) { DBGrid3KeyDown(s, key, m); };
    entities::AoSair(ContasEmpresa.Grade, [this] { DBGrid3Exit(ContasEmpresa.Grade); });
    h->addWidget(ContasEmpresa.Grade, 1);
    // Receives the addresses of the two button pointers and fills them, so it must run before the
    // connections below. There is no button for changes, which are typed straight into the grid.
    entities::ColunaBotoes(
        grupo, h, {{&ContasEmpresa.Adiciona, {"SpeedButton2", "Adiciona"}}, {&ContasEmpresa.Exclui, {"SpeedButton3", "Exclui"}}},
        true);
    static_cast<QBoxLayout*>(aba->layout())->addWidget(grupo, 1);
    ui::on(ContasEmpresa.Adiciona, &QToolButton::clicked, this, [this](bool) { SpeedButton2Click(ContasEmpresa.Adiciona); });
    ui::on(ContasEmpresa.Exclui, &QToolButton::clicked, this, [this](bool) { SpeedButton3Click(ContasEmpresa.Exclui); });
}

// Opens one new row in the grid. The steps build on each other: refuse when the supplier has its
// own account, let GravaAntesDaLista agree, bring the list to the current supplier, allow one
// insert, append, and put the cursor on the company.
void TF_Entidade2_Fornecedor::SpeedButton2Click(QObject*)
{
    // An account of its own excludes the accounts per company.
    if (!Campo("CONTA")->AsString().isEmpty()) {
        MessageDlg(QStringLiteral("Para adicionar as contas por Empresa o campo \"Conta Contábil\" não pode conter informação."),
                   MsgKind::Warning, kOK);
        // Abort leaves by an exception, so nothing below runs and no return is needed.
        Abort();
    }
    if (!ContasEmpresa.Adiciona->isEnabled() || !GravaAntesDaLista())
        return;
    // Only an open list is compared with the supplier on screen; one opened for another supplier
    // is reopened before the row is appended.
    if (ContasEmpresa.Query->Active() &&
        ContasEmpresa.Query->ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).AsFloat() != Codigo())
        AbreLista(ContasEmpresa.Query, "CODIGO_FORNECEDOR", "CODIGO_FORNECEDOR");
    // Must come right before Append, which fires Q_ParametroContaBeforeInsert and its test of the
    // Tag. Q_ParametroContaAfterInsert sets it back to 0, so each click gives one row.
    ContasEmpresa.Query->setProperty(kTag, 1);
    ContasEmpresa.Query->Append();
    ContasEmpresa.Grade->setFocus();
    // Starting on the company makes DBGrid3ColExit check it before the account, which is looked up
    // within that company.
    ContasEmpresa.Grade->SetSelectedIndex(0);
}

void TF_Entidade2_Fornecedor::Q_ParametroContaBeforeInsert(TDataSet*)
{
    // Only "Adiciona" adds a row, at the end.
    if (ContasEmpresa.Query->property(kTag).toInt() != 1)
        Abort();
    // Moves to the last row first, so that the new one is opened after the existing rows.
    ContasEmpresa.Query->Last();
}

// Gives the new row its key and its supplier, neither of which is a column of the grid, and then
// closes the insert guard again.
void TF_Entidade2_Fornecedor::Q_ParametroContaAfterInsert(TDataSet*)
{
    TQuery* q = ContasEmpresa.Query;
    q->FieldByName(QStringLiteral("ID_PARAMETRO_FORNECEDOR"))
        ->SetAsFloat(GetSequencia(QStringLiteral("tavro_fis.sq_parametro_fornecedor")));
    q->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetAsFloat(Codigo());
    q->setProperty(kTag, 0);
}

// Looks up the typed account number within the row's company and, once it passes every check,
// writes its description and code into the row. A refusal shows its message and aborts, so the
// caller's Post is not reached. The caller makes sure that CONTA is not null.
void TF_Entidade2_Fornecedor::VerificaContaEmpresa()
{
    TQuery* p = ContasEmpresa.Query;
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    // The supplier condition is part of the search, so an account that exists in the company but
    // is not a supplier account gives an empty result and the same message as a missing one.
    q.SQL().SetText(QStringLiteral("SELECT /*PRG # 4371*/ c.descricao, c.codigo_conta_contabil, c.ativa,\n"
                                   "       pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) \"possui_filhos\"\n"
                                   "  FROM tavro_fis.conta_contabil c\n"
                                   " WHERE c.codigo_empresa = :codigo_empresa AND c.conta = :conta AND ") +
                    QString::fromLatin1(kContaDeFornecedor));
    q.ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(p->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    q.ParamByName(QStringLiteral("conta")).SetAsString(p->FieldByName(QStringLiteral("CONTA"))->AsString());
    q.Open();
    // The Abort inside ends the whole method, which is why the checks below are plain ifs with no
    // else or return. The test for an empty result must stay first, since the others read the row
    // found.
    auto recusa = [](const QString& texto) {
        MessageDlg(texto, MsgKind::Error, kOK);
        Abort();
    };
    if (q.IsEmpty())
        recusa(QStringLiteral("Conta inexistente ou não cadastrada para esta empresa!"));
    // Only a last-level account is accepted: an account with three accounts below it answers more
    // than 0 and is refused, one with none answers 0 and goes on.
    if (q.FieldByName(QStringLiteral("possui_filhos"))->AsInteger() > 0)
        recusa(QStringLiteral("A conta não é do último nível !"));
    if (q.FieldByName(QStringLiteral("ativa"))->AsInteger() == 0)
        recusa(QStringLiteral("Conta Contábil informada está desativada!"));
    // Written only after all the checks, so a refused number never changes the code or the
    // description held by the row.
    p->FieldByName(QStringLiteral("DESCRICAO_CONTA"))->SetValue(q.FieldByName(QStringLiteral("descricao"))->Value());
    p->FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))
        ->SetValue(q.FieldByName(QStringLiteral("codigo_conta_contabil"))->Value());
}

// Checks the column being left while a row is being edited. Leaving the company validates it and
// fills its name; leaving the account, or its description, validates the account and posts the
// row.
void TF_Entidade2_Fornecedor::DBGrid3ColExit(TColumn* column)
{
    TQuery* p = ContasEmpresa.Query;
    if (!column || !Editando(p))
        return;
    if (column->FieldName == QLatin1String("CODIGO_EMPRESA")) {
        // Leaving the company blank gives the row up: Cancel discards it without a message, which
        // also lets the user out of a row added by mistake.
        if (p->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->IsNull()) {
            p->Cancel();
            return;
        }
        TQuery q;
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        // A company counts only if it has at least one account in its chart, because no account
        // could be chosen for it otherwise.
        q.SQL().SetText(
            QStringLiteral("SELECT /*PRG # 4371*/ e.razao_social FROM tavro_fis.empresa e\n"
                           " WHERE e.codigo_empresa = :codigo_empresa\n"
                           "   AND EXISTS (SELECT 1 FROM tavro_fis.conta_contabil c WHERE c.codigo_empresa = e.codigo_empresa)"));
        q.ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(p->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
        q.Open();
        if (q.IsEmpty()) {
            MessageDlg(QStringLiteral("Empresa inexistente ou não possui Plano de Contas cadastrado!"), MsgKind::Error, kOK);
            Abort();
        }
        // The name belongs to a joined table and would not follow the new code by itself, so it is
        // copied into the row for display.
        p->FieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA"))->SetValue(q.Fields(0)->Value());
    } else if (column->FieldName == QLatin1String("CONTA") || column->FieldName == QLatin1String("DESCRICAO_CONTA")) {
        // The description is read-only, but leaving it runs the same check as leaving the account,
        // so a row cannot slip past by that side. With no account, the edit is cancelled.
        if (p->FieldByName(QStringLiteral("CONTA"))->IsNull()) {
            p->Cancel();
            return;
        }
        // The order matters: the check must fill CODIGO_CONTA_CONTABIL before Post, which then
        // runs the rules of Q_ParametroContaBeforePost and, after it, the writing to the database.
        VerificaContaEmpresa();
        p->Post();
    }
}

// Posts a row still being edited when the focus leaves the grid. VerificaContaEmpresa is not
// called on this path, so the account is checked by Q_ParametroContaBeforePost alone.
void TF_Entidade2_Fornecedor::DBGrid3Exit(QObject*)
{
    if (Editando(ContasEmpresa.Query))
        ContasEmpresa.Query->Post();
}

// F3 opens a lookup for the column in focus, the company or the account, and only while a row is
// being edited; in other columns it does nothing. Choosing a company leaves the row open for the
// account, while choosing an account posts it.
void TF_Entidade2_Fornecedor::DBGrid3KeyDown(QObject*, int& key, Qt::KeyboardModifiers)
{
    TQuery* p = ContasEmpresa.Query;
    if (key != Qt::Key_F3 || !Editando(p))
        return;
    TColumn* coluna = ContasEmpresa.Grade->Columns(ContasEmpresa.Grade->SelectedIndex());
    TField* empresa = p->FieldByName(QStringLiteral("CODIGO_EMPRESA"));
    if (coluna && coluna->FieldName == QLatin1String("CODIGO_EMPRESA")) {
        const QVariant codigo = F_PesquisaGlobal2->Open(
            QStringLiteral("SELECT /*PRG # 4371*/ E.Codigo_Empresa \"Código\", E.Razao_Social \"Razão Social\"\n"
                           "  FROM TAVRO_FIS.EMPRESA E\n"
                           " WHERE EXISTS (SELECT 1 FROM tavro_fis.conta_contabil c WHERE c.codigo_empresa = e.codigo_empresa)\n"
                           " ORDER BY E.Razao_Social"),
            1, 2, 3, pgWordSearch);
        // A null answer means that nothing was chosen, and the row keeps what it had.
        if (codigo.isNull())
            return;
        empresa->SetValue(codigo);
        p->FieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA"))
            ->SetValue(BuscaCampo(QStringLiteral("TAVRO_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                                  QStringLiteral("CODIGO_EMPRESA"), QString(), codigo));
    } else if (coluna && coluna->FieldName == QLatin1String("CONTA")) {
        VerificaPermissaoContas(empresa->AsFloat());
        // The company's last-level supplier accounts, the company bound.
        const double codigoEmpresa = empresa->AsFloat();
        // Only last-level supplier accounts of the row's company are offered. Inactive ones are
        // not filtered out here, but the post at the end of this branch refuses them.
        const QVariant conta = entities::PesquisaPropria(
            this,
            QStringLiteral(
                "SELECT /*PRG # 4371*/ c.Conta \"Código\", c.Classificacao \"Classificação\", c.Descricao \"Descrição\"\n"
                "  FROM TAVRO_FIS.CONTA_CONTABIL c\n"
                " WHERE pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 0 AND ") +
                QString::fromLatin1(kContaDeFornecedor) +
                QStringLiteral(
                    "\n   AND c.Codigo_empresa = :EMPRESA AND c.Descricao LIKE :wordsearch\n ORDER BY c.Classificacao"),
            1, true, [codigoEmpresa](TQuery& q) { q.ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(codigoEmpresa); });
        if (conta.isNull())
            return;
        p->FieldByName(QStringLiteral("CONTA"))->SetValue(conta);
        TQuery q;
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        // An account number can repeat between companies, so the code is read by number and
        // company together.
        q.SQL().SetText(
            QStringLiteral("SELECT /*PRG # 4371*/ DESCRICAO, CODIGO_CONTA_CONTABIL FROM TAVRO_FIS.CONTA_CONTABIL\n"
                           " WHERE CONTA = :CONTA AND CODIGO_EMPRESA = :CODIGO_EMPRESA"));
        q.ParamByName(QStringLiteral("CONTA")).SetAsString(conta.toString());
        q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(empresa->AsFloat());
        q.Open();
        // When nothing is found, null replaces both values, so the description and code of the
        // account chosen before do not stay beside the new number.
        p->FieldByName(QStringLiteral("DESCRICAO_CONTA"))->SetValue(q.IsEmpty() ? QVariant() : q.Fields(0)->Value());
        p->FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->SetValue(q.IsEmpty() ? QVariant() : q.Fields(1)->Value());
        p->Post();
    }
}

// The last check before a row is stored, whichever way the post began. It first asks whether the
// number is usable in any company, then looks at the account with that number in the row's own
// company and takes its code. A refusal returns the cursor to the account column and aborts the
// post.
void TF_Entidade2_Fornecedor::Q_ParametroContaBeforePost(TDataSet*)
{
    TQuery* p = ContasEmpresa.Query;
    auto selecionaConta = [this] { ContasEmpresa.Grade->SetSelectedIndex(2); };
    // No account: none stored with the row.
    if (p->FieldByName(QStringLiteral("CONTA"))->IsNull()) {
        // Without this, a row whose number was erased would still store the code of its former
        // account, since the code is what the INSERT and the UPDATE write.
        p->FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->Clear();
        p->FieldByName(QStringLiteral("DESCRICAO_CONTA"))->Clear();
        return;
    }
    // An active last-level supplier account with the number, of any company.
    const QVariant descricao =
        BuscaCampo(QStringLiteral("TAVRO_FIS.CONTA_CONTABIL c"), QStringLiteral("c.DESCRICAO"), QStringLiteral("c.CONTA"),
                   QStringLiteral("c.ATIVA = 1 AND pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 0 AND ") +
                       QString::fromLatin1(kContaDeFornecedor),
                   p->FieldByName(QStringLiteral("CONTA"))->AsString());
    if (descricao.isNull()) {
        MessageDlg(QStringLiteral("Conta não parametrizada, ou não existe no Veltrana"), MsgKind::Warning, kOK);
        selecionaConta();
        Abort();
    }
    p->FieldByName(QStringLiteral("DESCRICAO_CONTA"))->SetValue(descricao);
    // The row's company's account with that number.
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    // The first search ignores the company, so it does not settle the matter. If a number is
    // active in company 1 but disabled in company 2, a row of company 2 passes that search and is
    // refused by the checks on this result.
    q.SQL().SetText(
        QStringLiteral("SELECT /*PRG # 4371*/ codigo_conta_contabil, ativa,\n"
                       "       pkg_conta_contabil.possui_filhos(codigo_conta_contabil) \"possui_filhos\"\n"
                       "  FROM tavro_fis.conta_contabil WHERE codigo_empresa = :codigo_empresa AND conta = :conta"));
    q.ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(p->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    q.ParamByName(QStringLiteral("conta")).SetAsString(p->FieldByName(QStringLiteral("CONTA"))->AsString());
    q.Open();
    if (q.IsEmpty())
        return;
    auto recusa = [&](const QString& texto) {
        MessageDlg(texto, MsgKind::Error, kOK);
        selecionaConta();
        Abort();
    };
    if (q.FieldByName(QStringLiteral("possui_filhos"))->AsInteger() > 0)
        recusa(QStringLiteral("A conta não é do último nível !"));
    if (q.FieldByName(QStringLiteral("ativa"))->AsInteger() == 0)
        recusa(QStringLiteral("Conta Contábil informada está desativada!"));
    // Read again at each post, so a row moved from one company to another, with the same number,
    // gets the code that the number has in the new company.
    p->FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))
        ->SetValue(q.FieldByName(QStringLiteral("codigo_conta_contabil"))->Value());
}

// Sends the row to the database straight after each post, so a row does not wait for the supplier
// itself to be saved.
void TF_Entidade2_Fornecedor::Q_ParametroContaAfterPost(TDataSet*)
{
    entities::GravaJa(ContasEmpresa.Query);
}

void TF_Entidade2_Fornecedor::SpeedButton3Click(QObject*)
{
    // With an empty list there is no row to delete, so the question is not asked.
    if (!ContasEmpresa.Exclui->isEnabled() || ContasEmpresa.Query->IsEmpty())
        return;
    if (MessageBox(QStringLiteral("Deseja excluir o registro ?"), QStringLiteral("Mensagem"), MB_YESNO | MB_ICONQUESTION) !=
        mrYes)
        return;
    ContasEmpresa.Query->Delete();
    // A deletion does not fire AfterPost, so the writing has to be requested here; otherwise the
    // row would be gone from the grid with its DELETE still pending.
    entities::GravaJa(ContasEmpresa.Query);
}
