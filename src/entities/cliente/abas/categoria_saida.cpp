// The customer's ledger account (and history) per order category and company: the list, the new
// row's defaults, the checks before a row is stored and the duplicate's message.

#include "entities/cliente/u_entidade2_cliente.h"

#include "entities/cliente/dialogos/u_entidade2_cliente_conta_categoria.h"
#include "entities/componentes.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"

#include <QGroupBox>
#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavro;
using namespace tavro::ui;

namespace {

// All three actions of this list open the same dialog class by this name.
const QString kDialogoContaCategoria = QStringLiteral("TF_Entidade2ClienteContaCategoria");

// A refusal of the row: the error box, the focus on the dialog's edit when one is named, the abort.
[[noreturn]] void Recusa(const QString& texto, const char* edit)
{
    // The message comes before the focus, so the cursor is in the edit once the box is closed.
    // Abort leaves by an exception, so code after a call to Recusa can count on the check having
    // passed and needs no return.
    MessageDlg(texto, MsgKind::Error, kOK);
    // The dialog's pointer may be null when a row is posted without it; the refusal still holds
    // and only the focus is left out.
    if (edit && F_Entidade2ClienteContaCategoria)
        if (auto* e = F_Entidade2ClienteContaCategoria->findChild<QWidget*>(QString::fromLatin1(edit)); e && e->isEnabled())
            e->setFocus();
    Abort();
}

}  // namespace

void TF_Entidade2_Cliente::criaContaCategoria(QWidget* aba)
{
    // The joins to account, history and company are left joins, so a row without one of them still
    // appears; the category is required. The user works with numero_conta and codigo_historico,
    // which come from the joined tables and are not stored. Q_CategoriaSaidaBeforePost turns them
    // into CODIGO_CONTA_CONTABIL and ID_HISTORICO, which the insert and update write.
    entities::CriaDadosLista(
        this, ContasCategoria,
        {"Q_CategoriaSaida",
         QStringLiteral("select C.*,\n"
                        "       CC.Descricao desc_conta_contabil,\n"
                        "       CC.conta numero_conta,\n"
                        "       CP.Descricao desc_categoria,\n"
                        "       H.codigo_historico,\n"
                        "       H.Descricao desc_historico,\n"
                        "       E.razao_social razao_social_empresa\n"
                        "  from TAVRO_VEN.CONTA_CATEGORIA C\n"
                        "  join tavro_ven.categoria_pedido CP on C.SEQUENCIAL_CATEGORIA_PEDIDO = CP.Sequencial_Categoria_Pedido\n"
                        "  left join tavro_fis.conta_contabil CC on C.Codigo_Conta_Contabil = CC.Codigo_Conta_Contabil\n"
                        "  left join tavro_fis.historico H on H.id_historico = C.id_historico\n"
                        "  left join tavro_fis.empresa E on E.codigo_empresa = C.codigo_empresa\n"
                        " where C.codigo_cliente = :codigo_cliente"),
         "codigo_cliente", "Upd_CategoriaSaida",
         QStringLiteral(
             "insert into TAVRO_VEN.CONTA_CATEGORIA\n"
             "  (SEQUENCIAL_CONTA_CATEGORIA, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, CODIGO_CONTA_CONTABIL, ID_HISTORICO, CODIGO_EMPRESA)\n"
             "values\n"
             "  (:SEQUENCIAL_CONTA_CATEGORIA, :SEQUENCIAL_CATEGORIA_PEDIDO, :CODIGO_CLIENTE, :CODIGO_CONTA_CONTABIL, :ID_HISTORICO,\n"
             "   :CODIGO_EMPRESA)"),
         QStringLiteral(
             "update TAVRO_VEN.CONTA_CATEGORIA\n"
             "   set SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE = :CODIGO_CLIENTE,\n"
             "       CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL, ID_HISTORICO = :ID_HISTORICO, CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
             " where SEQUENCIAL_CONTA_CATEGORIA = :OLD_SEQUENCIAL_CONTA_CATEGORIA"),
         QStringLiteral(
             "delete from TAVRO_VEN.CONTA_CATEGORIA where SEQUENCIAL_CONTA_CATEGORIA = :OLD_SEQUENCIAL_CONTA_CATEGORIA"),
         "DS_CategoriaSaida"});
    ContasCategoria.Query->AfterInsert = [this](TDataSet* d) { Q_CategoriaSaidaAfterInsert(d); };
    ContasCategoria.Query->BeforePost = [this](TDataSet* d) { Q_CategoriaSaidaBeforePost(d); };
    // The error and the action are passed on by reference, so what Q_CategoriaSaidaUpdateError
    // puts in the action gets back to the query.
    ContasCategoria.Query->OnUpdateError = [this](TDataSet* d, EDatabaseError& e, TUpdateKind k, TUpdateAction& a) {
        Q_CategoriaSaidaUpdateError(d, e, k, a);
    };
    // The remove button follows the data: each change reported by the source sets it again.
    ContasCategoria.Fonte->OnDataChange = [this](TDataSource*, TField* f) { DS_CategoriaSaidaDataChange(f); };

    // The tab may already have a layout from other content, and Qt does not replace an existing
    // one, so a new one is made only when there is none. An existing layout must be a box layout,
    // because the group is added further down through an unchecked cast.
    if (!aba->layout())
        new QVBoxLayout(aba);
    auto* grupo = new QGroupBox(QStringLiteral("Por Categoria de Saída"), aba);
    grupo->setObjectName(QStringLiteral("GroupBox13"));
    new QHBoxLayout(grupo);
    ContasCategoria.Grade = new TDBGrid(grupo);
    ContasCategoria.Grade->setObjectName(QStringLiteral("DBGrid18"));
    ContasCategoria.Grade->SetDataSource(ContasCategoria.Fonte);
    ContasCategoria.Grade->SetReadOnly(true);
    // Field names are plain ASCII, but the titles have accents and so are read as UTF-8. Two
    // columns share the title "Descrição"; each explains the code column just before it.
    for (const auto& [campo, titulo] :
         std::initializer_list<std::pair<const char*, const char*>>{{"CODIGO_EMPRESA", "Empresa"},
                                                                    {"SEQUENCIAL_CATEGORIA_PEDIDO", "Categoria Pedido"},
                                                                    {"DESC_CATEGORIA", "Descrição"},
                                                                    {"NUMERO_CONTA", "Conta Contábil"},
                                                                    {"DESC_CONTA_CONTABIL", "Descrição"},
                                                                    {"DESC_HISTORICO", "Histórico"}})
        ContasCategoria.Grade->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo), 110);
    ContasCategoria.Grade->ColumnsChanged();
    static_cast<QBoxLayout*>(grupo->layout())->addWidget(ContasCategoria.Grade, 1);
    // Add, change, remove, in that order; the loop below hides the change entry by the name given
    // here, so the two must be altered together.
    const char* const itens[3] = {"Adiciona10", "Modifica10", "Excluir1"};
    entities::BotoesLista(ContasCategoria, grupo,
                          {"SpeedButton23", "SpeedButton19", "Sb_ExcluiContaCategoria", "PopupMenu_ContaCategoria", itens});
    // The grid's menu offers adding and removing only.
    for (QAction* a : ContasCategoria.Grade->findChild<QMenu*>(QStringLiteral("PopupMenu_ContaCategoria"))->actions())
        a->setVisible(a->objectName() != QLatin1String("Modifica10"));
    // The text can be set only after BotoesLista has assigned the button. The ampersand makes E
    // its shortcut letter.
    ContasCategoria.Exclui->setText(QStringLiteral("&Excluir"));
    static_cast<QBoxLayout*>(aba->layout())->addWidget(grupo, 1);
    ui::on(ContasCategoria.Adiciona, &QToolButton::clicked, this, [this](bool) { SpeedButton23Click(ContasCategoria.Adiciona); });
    ui::on(ContasCategoria.Modifica, &QToolButton::clicked, this, [this](bool) { SpeedButton19Click(ContasCategoria.Modifica); });
    ui::on(ContasCategoria.Exclui, &QToolButton::clicked, this,
           [this](bool) { Sb_ExcluiContaCategoriaClick(ContasCategoria.Exclui); });
}

void TF_Entidade2_Cliente::SpeedButton23Click(QObject*)
{
    // The customer is stored first, because the new row copies the customer's code from the main
    // record. If that fails, the dialog is not opened.
    if (!ContasCategoria.Adiciona->isEnabled() || !GravaAntesDaLista())
        return;
    entities::OperaDialogo(F_ContaCategoria, kDialogoContaCategoria, ContasCategoria.Query, TOperacaoLista::Novo);
}

void TF_Entidade2_Cliente::SpeedButton19Click(QObject*)
{
    // The list is tested for rows before the customer is saved, so a click on an empty list writes
    // nothing.
    if (!ContasCategoria.Modifica->isEnabled() || ContasCategoria.Query->IsEmpty() || !GravaAntesDaLista())
        return;
    entities::OperaDialogo(F_ContaCategoria, kDialogoContaCategoria, ContasCategoria.Query, TOperacaoLista::Altera);
}

void TF_Entidade2_Cliente::Sb_ExcluiContaCategoriaClick(QObject*)
{
    // An empty list needs no message here, as DS_CategoriaSaidaDataChange already keeps the button
    // disabled in that case.
    if (!ContasCategoria.Exclui->isEnabled() || ContasCategoria.Query->IsEmpty())
        return;
    entities::OperaDialogo(F_ContaCategoria, kDialogoContaCategoria, ContasCategoria.Query, TOperacaoLista::Exclui);
}

void TF_Entidade2_Cliente::DS_CategoriaSaidaDataChange(TField*)
{
    // Active is tested first, so a closed query is never asked whether it is empty. The changed
    // field plays no part: the answer depends only on there being a row.
    ContasCategoria.Exclui->setEnabled(ContasCategoria.Query->Active() && !ContasCategoria.Query->IsEmpty());
}

void TF_Entidade2_Cliente::Q_CategoriaSaidaAfterInsert(TDataSet*)
{
    // Only the customer and the key are filled in. The company may stay null, and
    // Q_CategoriaSaidaBeforePost then looks the account up under the session's company.
    ContasCategoria.Query->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
    ContasCategoria.Query->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CATEGORIA"))
        ->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_VEN.SQ_CONTA_CATEGORIA")));
}

// Checks the row and turns what the user typed into the keys that are stored. The order is
// category, account, history, company, and the first failure ends the post through Recusa, so the
// user sees one message at a time.
void TF_Entidade2_Cliente::Q_CategoriaSaidaBeforePost(TDataSet*)
{
    auto campo = [this](const char* nome) { return ContasCategoria.Query->FieldByName(QString::fromLatin1(nome)); };
    // Each check gets a query of its own, held by a unique_ptr inside the check's block, so it is
    // released at the end of that block and also when Recusa leaves by exception.
    auto consulta = [](const QString& sql) {
        auto q = std::make_unique<TQuery>();
        q->SetDatabaseName(QStringLiteral("Data_Base"));
        q->SQL().SetText(sql);
        return q;
    };
    // The category.
    TField* categoria = campo("SEQUENCIAL_CATEGORIA_PEDIDO");
    // The blank test comes before the lookup, so that a forgotten category gets its own message
    // and not the one for an unknown category.
    if (categoria->AsString().trimmed().isEmpty())
        Recusa(QStringLiteral("É necessário informar a categoria do pedido!"), "DBEdit1");
    {
        auto q =
            consulta(QStringLiteral("select /*PRG # 4358*/ 1 from tavro_ven.categoria_pedido\n"
                                    "where sequencial_categoria_pedido = :categoria"));
        q->ParamByName(QStringLiteral("categoria")).SetAsFloat(categoria->AsFloat());
        q->Open();
        if (q->IsEmpty())
            Recusa(QStringLiteral("Categoria do pedido não cadastrada!"), "DBEdit1");
    }
    // The account of the row's company (or the session's), or of the company it is a branch of
    TField* numero = campo("NUMERO_CONTA");
    if (numero->AsString().trimmed().isEmpty())
        Recusa(QStringLiteral("A conta contábil deve ser informada!"), "DBEdit2");
    // Read before the company itself is checked at the end, because the account search needs to
    // know whose accounts to look in.
    TField* empresa = campo("CODIGO_EMPRESA");
    {
        // An account matches if it belongs to the company itself or to one that lists it as a
        // branch: if filial has codigo_empresa 1 with codigo_empresa_filial 5, a row for company 5
        // may use the accounts of company 1. The account must also have an entry in
        // conta_contabil_cliente. The parameter codigo_empresa appears twice in the text but is
        // set once, by name.
        auto q = consulta(QStringLiteral(
            "select /*PRG # 4358*/ cc.codigo_conta_contabil, cc.ativa, pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) "
            "possui_filhos from tavro_fis.conta_contabil cc\n"
            "where cc.conta = :conta\n"
            "AND ((cc.codigo_empresa = :codigo_empresa) OR\n"
            "(       codigo_empresa IN (SELECT e.codigo_empresa\n"
            "FROM tavro_fis.filial e\n"
            "WHERE e.codigo_empresa_filial = :codigo_empresa )))\n"
            "AND EXISTS (select 1 from tavro_fis.conta_contabil_cliente c where c.codigo_conta_contabil = cc.codigo_conta_contabil)"));
        q->ParamByName(QStringLiteral("conta")).SetAsString(numero->AsString());
        // The session's company serves only for this search; a null company in the row stays null
        // and is stored that way.
        q->ParamByName(QStringLiteral("codigo_empresa"))
            .SetAsFloat(empresa->IsNull() ? GetEmpresaAtual().toDouble() : empresa->AsFloat());
        q->Open();
        // The refusals go from general to specific, and the later ones read columns that exist
        // only once a row was found: unknown account, then disabled, then one with accounts below
        // it.
        if (q->IsEmpty())
            Recusa(QStringLiteral("Conta Contábil não cadastrada para empresa informada, ou esta incorreta!!"), "DBEdit2");
        if (q->FieldByName(QStringLiteral("ativa"))->AsInteger() == 0)
            Recusa(QStringLiteral("Conta Contábil informada está desativada!!"), "DBEdit2");
        // Only an account at the lowest level is accepted; a count of 1 or more accounts below it
        // refuses the row.
        if (q->FieldByName(QStringLiteral("possui_filhos"))->AsInteger() > 0)
            Recusa(QStringLiteral("Conta Contábil informada não é de último nível!!"), "DBEdit2");
        // This key is what the insert and update store. Without this line a changed account number
        // would show on screen while the row kept the old account.
        campo("CODIGO_CONTA_CONTABIL")->SetAsFloat(q->FieldByName(QStringLiteral("codigo_conta_contabil"))->AsFloat());
    }
    // The history.
    TField* historico = campo("CODIGO_HISTORICO");
    // The history is optional, so a blank code is not refused; a code that is filled in must
    // exist.
    if (!historico->AsString().trimmed().isEmpty()) {
        auto q = consulta(QStringLiteral(
            "select /*PRG # 4358*/ id_historico from tavro_fis.historico where codigo_historico = :codigo_historico"));
        q->ParamByName(QStringLiteral("codigo_historico")).SetAsFloat(historico->AsFloat());
        q->Open();
        if (q->IsEmpty())
            Recusa(QStringLiteral("Histórico não cadastrado!!"), "DBEdit3");
        // The search has a single column, so field 0 is id_historico, the key that stands for the
        // typed code.
        campo("ID_HISTORICO")->SetAsFloat(q->Fields(0)->AsFloat());
    } else {
        // When the user empties the code, the stored key has to go too, or the row would stay tied
        // to its former history.
        campo("ID_HISTORICO")->Clear();
    }
    // The company: a chart of accounts and the user's right to it.
    if (!empresa->IsNull()) {
        // One query answers both questions, so the message has to name both causes: no chart of
        // accounts for the company, or no right to use it.
        auto q = consulta(
            QStringLiteral("select /*PRG # 4358*/ 1 from tavro_fis.empresa e\n"
                           " where e.codigo_empresa = :codigo_empresa\n"
                           "   and exists (select 1 from tavro_fis.conta_contabil c where c.codigo_empresa = e.codigo_empresa)\n"
                           "   and tavro.permissao_empresa(e.codigo_empresa) = 1"));
        q->ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(empresa->AsFloat());
        q->Open();
        // No edit is named here, so the focus stays where it is.
        if (q->IsEmpty())
            Recusa(QStringLiteral(
                       "A Empresa informada não possui plano de contas cadastrado ou o usuário não tem permissão para usá-la!!"),
                   nullptr);
    }
}

void TF_Entidade2_Cliente::Q_CategoriaSaidaUpdateError(TDataSet*, EDatabaseError& e, TUpdateKind, TUpdateAction& action)
{
    const QString restricao = QStringLiteral("TAVRO_VEN.VEN1755_0007");
    // The constraint may be reported with or without its schema and in any letter case, and it may
    // appear only inside the message text, so both forms are looked for in both places. A message
    // containing TAVRO_VEN.VEN1755_0007 counts as a duplicate even if Constraint() is empty.
    const bool duplicada = e.Constraint().compare(QStringLiteral("ven1755_0007"), Qt::CaseInsensitive) == 0 ||
                           e.Constraint().compare(restricao, Qt::CaseInsensitive) == 0 ||
                           e.Message().contains(restricao, Qt::CaseInsensitive) ||
                           e.Message().contains(QStringLiteral("ven1755_0007"), Qt::CaseInsensitive);
    // Any other failure gets the general text; the database's own message is not shown.
    MessageBox(duplicada ? QStringLiteral("Esta Categoria de Entrada já está cadastrada.")
                         : QStringLiteral("Erro durante a gravação dos dados."),
               QStringLiteral("Mensagem"), MB_OK | MB_ICONWARNING);
    // Duplicates and other errors end the same way: the update is given up, with no retry and no
    // skipping to the next row.
    action = uaAbort;
}
