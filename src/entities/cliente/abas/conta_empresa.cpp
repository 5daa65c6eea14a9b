// The customer's receivables account per company, edited in the grid: rows only through
// "Adiciona", the company and account checked when their column is left and before the post, F3
// searches, every post and delete written at once.

#include "entities/cliente/u_entidade2_cliente.h"

#include "entities/cliente/dialogos/u_entidade2_cliente_conta_categoria.h"
#include "entities/componentes.h"
#include "frame/u_tavro.h"
#include "framework/c_pesquisa_global5.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavro;
using namespace tavro::ui;

// Keeps the receivables accounts that apply per company, edited directly in a grid.
// criaContaEmpresa joins each row with the company's name and the account's number and
// description, but the write statements store just the codes. Adding starts in SpeedButton21Click,
// which raises m_insereConta so that Q_ParametroContaBeforeInsert lets the row in. Leaving a
// column or pressing F3 fills in the joined fields and, once the account is known, posts the row.
// Each post passes Q_ParametroContaBeforePost, which checks again, and Q_ParametroContaAfterPost,
// which sends it to the database.
void TF_Entidade2_Cliente::criaContaEmpresa(QWidget* aba)
{
    entities::CriaDadosLista(
        this, ContasEmpresa,
        {"Q_ParametroConta",
         QStringLiteral("SELECT /*PRG#4358*/ P.*,\n"
                        "       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,\n"
                        "       C.CONTA,\n"
                        "       C.DESCRICAO DESCRICAO_CONTA\n"
                        "  FROM TAVRO_FIS.PARAMETRO_CLIENTE P\n"
                        "  JOIN TAVRO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
                        "  JOIN TAVRO_FIS.CONTA_CONTABIL C ON C.CODIGO_CONTA_CONTABIL = P.CODIGO_CONTA_CONTABIL\n"
                        " WHERE P.CODIGO_CLIENTE = :CODIGO_CLIENTE"),
         "CODIGO_CLIENTE", "Upd_ParametroConta",
         QStringLiteral(
             "INSERT /*PRG#4358*/ INTO TAVRO_FIS.PARAMETRO_CLIENTE (ID_PARAMETRO_CLIENTE, CODIGO_CLIENTE, CODIGO_EMPRESA, CODIGO_CONTA_CONTABIL)\n"
             "VALUES (:ID_PARAMETRO_CLIENTE, :CODIGO_CLIENTE, :CODIGO_EMPRESA, :CODIGO_CONTA_CONTABIL)"),
         QStringLiteral(
             "UPDATE /*PRG#4358*/ TAVRO_FIS.PARAMETRO_CLIENTE SET CODIGO_EMPRESA = :CODIGO_EMPRESA, CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL\n"
             " WHERE ID_PARAMETRO_CLIENTE = :OLD_ID_PARAMETRO_CLIENTE"),
         QStringLiteral(
             "DELETE /*PRG#4358*/ FROM TAVRO_FIS.PARAMETRO_CLIENTE WHERE ID_PARAMETRO_CLIENTE = :OLD_ID_PARAMETRO_CLIENTE"),
         "DS_ParametroConta"});
    ContasEmpresa.Query->BeforeInsert = [this](TDataSet* d) { Q_ParametroContaBeforeInsert(d); };
    ContasEmpresa.Query->AfterInsert = [this](TDataSet* d) { Q_ParametroContaAfterInsert(d); };
    ContasEmpresa.Query->BeforePost = [this](TDataSet* d) { Q_ParametroContaBeforePost(d); };
    ContasEmpresa.Query->AfterPost = [this](TDataSet* d) { Q_ParametroContaAfterPost(d); };
    // The delete button follows the list through this event, so no handler has to switch it by
    // hand.
    ContasEmpresa.Fonte->OnDataChange = [this](TDataSource*, TField* f) { DS_ParametroContaDataChange(f); };

    // The tab may come with a layout of its own, in which case the group is added to it; that
    // layout must be a QBoxLayout, as the cast further down relies on it.
    if (!aba->layout())
        new QVBoxLayout(aba);
    auto* grupo = new QGroupBox(QStringLiteral("Por Empresa"), aba);
    grupo->setObjectName(QStringLiteral("GroupBox11"));
    auto* h = new QHBoxLayout(grupo);
    ContasEmpresa.Grade = new TDBGrid(grupo);
    ContasEmpresa.Grade->setObjectName(QStringLiteral("DBGrid15"));
    ContasEmpresa.Grade->SetDataSource(ContasEmpresa.Fonte);
    ContasEmpresa.Grade->AddColumn(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 80);
    // The company's name and the account's description are read-only because the checks and
    // searches write them from the codes.
    ContasEmpresa.Grade->AddColumn(QStringLiteral("RAZAO_SOCIAL_EMPRESA"), QStringLiteral("Razão Social"), 260)->ReadOnly = true;
    ContasEmpresa.Grade->AddColumn(QStringLiteral("CONTA"), QStringLiteral("Conta"), 120);
    ContasEmpresa.Grade->AddColumn(QStringLiteral("DESCRICAO_CONTA"), QStringLiteral("Descrição"), 260)->ReadOnly = true;
    ContasEmpresa.Grade->ColumnsChanged();
    // Column exit gives early feedback while typing; it does not replace the check before the
    // post, which also covers posts started elsewhere.
    ContasEmpresa.Grade->OnColExit = [this](TDBGrid*, TColumn* c) { DBGrid15ColExit(c); };
    ContasEmpresa.Grade->OnKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers m) { DBGrid15KeyDown(s, key, m); };
    h->addWidget(ContasEmpresa.Grade, 1);
    entities::ColunaBotoes(
        grupo, h,
        {{&ContasEmpresa.Adiciona, {"SpeedButton21", "&Adiciona"}}, {&ContasEmpresa.Exclui, {"SpeedButton22", "&Excluir"}}},
        true);
    static_cast<QBoxLayout*>(aba->layout())->addWidget(grupo, 1);
    ui::on(ContasEmpresa.Adiciona, &QToolButton::clicked, this, [this](bool) { SpeedButton21Click(ContasEmpresa.Adiciona); });
    ui::on(ContasEmpresa.Exclui, &QToolButton::clicked, this, [this](bool) { SpeedButton22Click(ContasEmpresa.Exclui); });
}

// Checks the company of the current row and fills in its name. The row must be in edit mode, as
// the last line writes to it.
void TF_Entidade2_Cliente::VerificaEmpresaConta()
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    // One query covers both refusals: a company that does not exist and one without a single
    // account give no row alike, hence the shared message.
    q.SQL().SetText(
        QStringLiteral("SELECT /*PRG#4358*/ E.razao_social\n"
                       "FROM TAVRO_FIS.EMPRESA E WHERE E.codigo_empresa = :codigo_empresa\n"
                       "AND Exists (Select 1 from tavro_fis.conta_contabil c where c.codigo_empresa = e.codigo_empresa )"));
    q.ParamByName(QStringLiteral("codigo_empresa"))
        .SetAsFloat(ContasEmpresa.Query->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    q.Open();
    if (q.IsEmpty()) {
        MessageDlg(QStringLiteral("Empresa inexistente ou não possui Plano de Contas cadastrado!"), MsgKind::Error, kOK);
        Abort();
    }
    // This field is for display: neither the INSERT nor the UPDATE contains it.
    ContasEmpresa.Query->FieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA"))->SetAsString(q.Fields(0)->AsString());
}

// Checks the account typed in CONTA for the row's company and turns it into the code that is
// stored. With soCliente true the account must also be listed in conta_contabil_cliente; with
// false an account outside that list passes too.
void TF_Entidade2_Cliente::VerificaContaEmpresa(bool soCliente)
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(
        soCliente
            ? QStringLiteral("SELECT /*PRG#4358*/ c.descricao, c.codigo_conta_contabil, ativa, "
                             "pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) possui_filhos\n"
                             "FROM tavro_fis.conta_contabil c WHERE c.codigo_empresa = :codigo_empresa\n"
                             "AND EXISTS (select 1 from tavro_fis.conta_contabil_cliente cc where cc.codigo_conta_contabil = "
                             "c.codigo_conta_contabil)\n"
                             "AND c.conta = :conta")
            : QStringLiteral("SELECT /*PRG#4358*/ descricao, codigo_conta_contabil, ativa, "
                             "pkg_conta_contabil.possui_filhos(codigo_conta_contabil) possui_filhos\n"
                             "FROM tavro_fis.conta_contabil WHERE codigo_empresa = :codigo_empresa\n"
                             "AND conta = :conta"));
    // An account number is looked up within the company, so CODIGO_EMPRESA has to be filled and
    // checked before this is called.
    q.ParamByName(QStringLiteral("codigo_empresa"))
        .SetAsFloat(ContasEmpresa.Query->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    q.ParamByName(QStringLiteral("conta")).SetAsString(ContasEmpresa.Query->FieldByName(QStringLiteral("CONTA"))->AsString());
    q.Open();
    // Each refusal ends in Abort, so the tests below run in order and the fields further down are
    // written only for an account that passed them all.
    auto recusa = [](const QString& texto) {
        MessageDlg(texto, MsgKind::Error, kOK);
        Abort();
    };
    if (q.IsEmpty())
        recusa(QStringLiteral("Conta inexistente ou não cadastrada para esta empresa!"));
    // An account that has others beneath it is refused; just the lowest level can be used.
    if (q.FieldByName(QStringLiteral("possui_filhos"))->AsInteger() > 0)
        recusa(QStringLiteral("A conta não é do último nível !"));
    if (q.FieldByName(QStringLiteral("ativa"))->AsInteger() == 0)
        recusa(QStringLiteral("Conta Contábil informada está desativada!"));
    ContasEmpresa.Query->FieldByName(QStringLiteral("DESCRICAO_CONTA"))
        ->SetAsString(q.FieldByName(QStringLiteral("descricao"))->AsString());
    // The user types CONTA but the table keeps CODIGO_CONTA_CONTABIL. If 1.1.02 is typed and its
    // code is 845, then 845 is saved; without this line a changed account would be shown but not
    // stored.
    ContasEmpresa.Query->FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))
        ->SetAsFloat(q.FieldByName(QStringLiteral("codigo_conta_contabil"))->AsFloat());
}

void TF_Entidade2_Cliente::SpeedButton21Click(QObject*)
{
    // The single account excludes the accounts per company.
    if (!Campo("CONTA")->AsString().isEmpty()) {
        MessageDlg(QStringLiteral("Para adicionar as contas por Empresa o campo \"Conta Contábil\" não pode conter informação."),
                   MsgKind::Warning, kOK);
        Abort();
    }
    // The customer is saved before a row is added to its list; if that fails, no row is started.
    if (!ContasEmpresa.Adiciona->isEnabled() || !GravaAntesDaLista())
        return;
    // Must be raised before Append, which fires Q_ParametroContaBeforeInsert at once and would be
    // aborted there.
    m_insereConta = true;
    ContasEmpresa.Query->Append();
    ContasEmpresa.Grade->setFocus();
    // Typing starts at the company, the first column, because the account is checked against it.
    ContasEmpresa.Grade->SetSelectedIndex(0);
}

void TF_Entidade2_Cliente::Q_ParametroContaBeforeInsert(TDataSet*)
{
    // Only "Adiciona" adds a row, at the end.
    if (!m_insereConta)
        Abort();
    // Moves to the last row before the new one is opened.
    ContasEmpresa.Query->Last();
}

void TF_Entidade2_Cliente::Q_ParametroContaAfterInsert(TDataSet*)
{
    // Key and customer are not columns of the grid, so they are filled here for the INSERT.
    ContasEmpresa.Query->FieldByName(QStringLiteral("ID_PARAMETRO_CLIENTE"))
        ->SetAsFloat(GetSequencia(QStringLiteral("tavro_fis.sq_parametro_cliente")));
    ContasEmpresa.Query->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
    // Lowered again once the row exists, so the permission serves one insert. A later one started
    // from the grid itself is aborted.
    m_insereConta = false;
}

void TF_Entidade2_Cliente::DBGrid15ColExit(TColumn* column)
{
    // Moving through the grid without editing must not check or post anything.
    if (!column || !ContasEmpresa.Query->Editing())
        return;
    if (column->FieldName == QLatin1String("CODIGO_EMPRESA")) {
        if (ContasEmpresa.Query->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsString().isEmpty()) {
            // Leaving the company blank gives up the row: a new one disappears, an existing one
            // returns to its stored values.
            ContasEmpresa.Query->Cancel();
            return;
        }
        VerificaEmpresaConta();
    } else if (column->FieldName == QLatin1String("CONTA") &&
               !ContasEmpresa.Query->FieldByName(QStringLiteral("CONTA"))->AsString().isEmpty()) {
        // A typed account must be open to customers. An empty one is let go without a message, so
        // the user can move back to the company column.
        VerificaContaEmpresa(true);
        // The row is complete at this point. Post runs the checks of Q_ParametroContaBeforePost
        // and then writes to the database, with no separate save button.
        ContasEmpresa.Query->Post();
    }
}

void TF_Entidade2_Cliente::DBGrid15KeyDown(QObject*, int& key, Qt::KeyboardModifiers)
{
    // F3 searches only on a row already in edit; it does not put one into edit.
    if (key != Qt::Key_F3 || !ContasEmpresa.Query->Editing())
        return;
    TColumn* coluna = ContasEmpresa.Grade->Columns(ContasEmpresa.Grade->SelectedIndex());
    TField* empresa = ContasEmpresa.Query->FieldByName(QStringLiteral("CODIGO_EMPRESA"));
    if (coluna && coluna->FieldName == QLatin1String("CODIGO_EMPRESA")) {
        // Offers just companies that have accounts, the same condition VerificaEmpresaConta
        // applies, so a choice made here is not refused there.
        const QVariant codigo = F_PesquisaGlobal5->Open(
            QStringLiteral(
                "SELECT /*PRG#4358*/ E.Codigo_Empresa \"Código\", E.Razao_Social \"Razão Social\"   FROM TAVRO_FIS.EMPRESA E "
                "WHERE Exists (Select 1 from tavro_fis.conta_contabil c where c.codigo_empresa = e.codigo_empresa ) "
                "ORDER BY E.Razao_Social"),
            1, 2, 1, pgWordSearch, QString());
        if (codigo.isNull())
            return;
        // The search returns the code alone, so the name is looked up separately to show it right
        // away. The row stays in edit, waiting for its account.
        empresa->SetValue(codigo);
        ContasEmpresa.Query->FieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA"))
            ->SetAsString(BuscaCampo(QStringLiteral("TAVRO_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                                     QStringLiteral("CODIGO_EMPRESA"), QString(), codigo)
                              .toString());
    } else if (coluna && coluna->FieldName == QLatin1String("CONTA")) {
        ::VerificaContasCliente(empresa->Value());
        // The list is already limited to the row's company, to accounts open to customers and to
        // those without others beneath them.
        const QVariant conta = F_PesquisaGlobal5->Open(
            QStringLiteral(
                "SELECT /*PRG#4358*/ c.Conta \"Código\", c.Classificacao \"Classificação\", c.Descricao \"Descrição\"   "
                "FROM TAVRO_FIS.CONTA_CONTABIL c WHERE pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 0   "
                "AND EXISTS (select 1 from tavro_fis.conta_contabil_cliente cc where cc.codigo_conta_contabil = "
                "c.codigo_conta_contabil)    AND c.Codigo_empresa = :CODIGO_EMPRESA ORDER BY c.Classificacao "),
            {{QStringLiteral("CODIGO_EMPRESA"), empresa->AsFloat()}}, 1, 2, 1, pgWordSearch, QString());
        // Closing the search without a choice leaves the row as it was, still in edit.
        if (conta.isNull())
            return;
        ContasEmpresa.Query->FieldByName(QStringLiteral("CONTA"))->SetValue(conta);
        TQuery q;
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().SetText(
            QStringLiteral("SELECT DESCRICAO, CODIGO_CONTA_CONTABIL FROM TAVRO_FIS.CONTA_CONTABIL\n"
                           " WHERE CONTA = :CONTA AND CODIGO_EMPRESA = :CODIGO_EMPRESA"));
        // The search gives back the account's number, so the company is needed as well to find its
        // description and code.
        q.ParamByName(QStringLiteral("CONTA")).SetAsString(conta.toString());
        q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(empresa->AsFloat());
        q.Open();
        ContasEmpresa.Query->FieldByName(QStringLiteral("DESCRICAO_CONTA"))->SetAsString(q.Fields(0)->AsString());
        ContasEmpresa.Query->FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->SetValue(q.Fields(1)->Value());
        // Choosing the account finishes the row, just as leaving the column does after typing, and
        // the post runs the full checks.
        if (ContasEmpresa.Query->Editing())
            ContasEmpresa.Query->Post();
        // Back to the company column after the post.
        ContasEmpresa.Grade->SetSelectedIndex(0);
    }
}

// The last check before a row is accepted, however the post was started: from leaving a column,
// from F3 or from the grid.
void TF_Entidade2_Cliente::Q_ParametroContaBeforePost(TDataSet*)
{
    // No company: the row is dropped.
    if (ContasEmpresa.Query->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsString().isEmpty()) {
        // Cancel throws away the pending values, and Abort then stops the post that is under way,
        // which would otherwise go on with a row no longer in edit.
        ContasEmpresa.Query->Cancel();
        Abort();
    }
    // The company comes first, since the account is searched within it. An unknown company ends
    // the post here with its own message.
    VerificaEmpresaConta();
    if (ContasEmpresa.Query->FieldByName(QStringLiteral("CONTA"))->AsString().isEmpty()) {
        // A row without an account is dropped in the same way, silently; a new one is never stored
        // half filled.
        ContasEmpresa.Query->Cancel();
        Abort();
    }
    // Any account of the company, open to customers or not.
    VerificaContaEmpresa(false);
}

void TF_Entidade2_Cliente::Q_ParametroContaAfterPost(TDataSet*)
{
    // Sends the posted row to the database now, so it does not wait for a later save of the
    // customer.
    entities::GravaJa(ContasEmpresa.Query);
}

void TF_Entidade2_Cliente::SpeedButton22Click(QObject*)
{
    // An empty list has no row to delete, so the question is not even asked.
    if (!ContasEmpresa.Exclui->isEnabled() || ContasEmpresa.Query->IsEmpty())
        return;
    if (MessageBox(QStringLiteral("Deseja excluir o registro?"), QStringLiteral("Mensagem"), MB_YESNO | MB_ICONQUESTION) != mrYes)
        return;
    ContasEmpresa.Query->Delete();
    // A deletion does not fire Q_ParametroContaAfterPost, so it has to be written here.
    entities::GravaJa(ContasEmpresa.Query);
}

void TF_Entidade2_Cliente::DS_ParametroContaDataChange(TField*)
{
    // A closed or empty list disables the button; Active is tested first so that a closed query is
    // not asked for its rows.
    ContasEmpresa.Exclui->setEnabled(ContasEmpresa.Query->Active() && !ContasEmpresa.Query->IsEmpty());
}
