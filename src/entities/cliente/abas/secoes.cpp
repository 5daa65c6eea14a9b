// The price table of each commercial section for the customer, edited in the grid with F3
// searches; every posted or deleted row is written at once.

#include "entities/cliente/u_entidade2_cliente.h"

#include "entities/componentes.h"
#include "frame/u_tavro.h"
#include "framework/c_pesquisa_global5.h"
#include "framework/fw_controls.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavro;
using namespace tavro::ui;

namespace {

// The current company's filter of the price tables (the session's own number).
QString filtroEmpresa()
{
    // The cast to qint64 keeps the SQL text to plain digits: company 12 gives "codigo_empresa =
    // 12", without decimals or an exponent. A session value that is not a number becomes 0.
    return QStringLiteral("codigo_empresa = %1").arg(qint64(GetEmpresaAtual().toDouble()));
}

}  // namespace

// Builds the tab in order of dependency: the query and its source, the query's events, the grid on
// that source, the buttons, and last the popup menu that reuses the buttons.
void TF_Entidade2_Cliente::criaSecoes(QWidget* aba)
{
    // DESCRICAO_SECAO, NUMERO_TABELA and DESCRICAO_TABELA come from the joins and are not written
    // back. What is stored is SEQUENCIAL_TABELA_PRECO, so a number typed in the grid has to be
    // resolved before the post. The update leaves CODIGO_CLIENTE out, so an edit cannot move a row
    // to another customer.
    entities::CriaDadosLista(
        this, Secoes,
        {"Q_Secao",
         QStringLiteral("SELECT /* PRG #4358 */\n"
                        "SCC.*,\n"
                        "SC.descricao descricao_secao,\n"
                        "TB.numero_tabela,\n"
                        "TB.descricao descricao_tabela\n"
                        "FROM tavro_ven.secao_comercial_cliente SCC,\n"
                        "tavro_ven.tabela_preco TB,\n"
                        "tavro_ven.secao_comercial SC\n"
                        "WHERE SC.id_secao_comercial      = SCC.id_secao_comercial\n"
                        "AND TB.sequencial_tabela_preco = SCC.sequencial_tabela_preco\n"
                        "AND SCC.codigo_cliente         = :codigo_cliente"),
         "codigo_cliente", "Upd_Secao",
         QStringLiteral("INSERT /* PRG #4358 */ INTO tavro_ven.secao_comercial_cliente\n"
                        "  (ID_SECAO_COMERCIAL_CLIENTE, ID_SECAO_COMERCIAL, CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO)\n"
                        "VALUES (:ID_SECAO_COMERCIAL_CLIENTE, :ID_SECAO_COMERCIAL, :CODIGO_CLIENTE, :SEQUENCIAL_TABELA_PRECO)"),
         QStringLiteral("UPDATE /* PRG #4358 */ tavro_ven.secao_comercial_cliente SET ID_SECAO_COMERCIAL = :ID_SECAO_COMERCIAL,\n"
                        "       SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO\n"
                        " WHERE ID_SECAO_COMERCIAL_CLIENTE = :OLD_ID_SECAO_COMERCIAL_CLIENTE"),
         QStringLiteral(
             "DELETE /* PRG #4358 */ FROM tavro_ven.secao_comercial_cliente WHERE ID_SECAO_COMERCIAL_CLIENTE = :OLD_ID_SECAO_COMERCIAL_CLIENTE"),
         "DS_Secao"});
    Secoes.Query->BeforeInsert = [this](TDataSet* d) { Q_SecaoBeforeInsert(d); };
    Secoes.Query->AfterInsert = [this](TDataSet* d) { Q_SecaoAfterInsert(d); };
    Secoes.Query->BeforePost = [this](TDataSet* d) { Q_SecaoBeforePost(d); };
    Secoes.Query->AfterPost = [this](TDataSet* d) { Q_SecaoAfterPost(d); };

    auto* h = new QHBoxLayout(aba);
    Secoes.Grade = new TDBGrid(aba);
    Secoes.Grade->setObjectName(QStringLiteral("DBGrid17"));
    Secoes.Grade->SetDataSource(Secoes.Fonte);
    // The column positions are part of the logic: DBGrid17KeyDown and DBGrid17ColExit test for 0,
    // 2 and 3. Whoever adds or moves a column must change those numbers too.
    Secoes.Grade->AddColumn(QStringLiteral("ID_SECAO_COMERCIAL"), QStringLiteral("Seção"), 80);
    Secoes.Grade->AddColumn(QStringLiteral("DESCRICAO_SECAO"), QStringLiteral("Descrição"), 240)->ReadOnly = true;
    Secoes.Grade->AddColumn(QStringLiteral("NUMERO_TABELA"), QStringLiteral("Tabela Preço"), 100);
    Secoes.Grade->AddColumn(QStringLiteral("DESCRICAO_TABELA"), QStringLiteral("Descrição"), 240)->ReadOnly = true;
    Secoes.Grade->ColumnsChanged();
    ordenaPorTitulo(Secoes.Grade);
    Secoes.Grade->OnKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers m) { DBGrid17KeyDown(s, key, m); };
    // Leaving a column is derived from the change of the current cell. Going from column 0 to 1
    // calls DBGrid17ColExit(0); going down inside column 0 calls nothing. The first current cell
    // has no valid predecessor and is skipped.
    connect(Secoes.Grade->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual, const QModelIndex& anterior) {
                if (anterior.isValid() && atual.column() != anterior.column())
                    guard(Secoes.Grade, [&] { DBGrid17ColExit(anterior.column()); });
            });
    h->addWidget(Secoes.Grade, 1);
    // Fills the two button pointers through their addresses, so it must run before the menu loop
    // and the click connections read them.
    entities::ColunaBotoes(aba, h,
                           {{&Secoes.Adiciona, {"b_add_secao", "Adiciona"}}, {&Secoes.Exclui, {"b_del_secao", "Exclui"}}});
    auto* menu = new QMenu(Secoes.Grade);
    menu->setObjectName(QStringLiteral("PopupMenu17"));
    for (const auto& [nome, botao] : {std::pair{"MenuItem15", Secoes.Adiciona}, std::pair{"MenuItem17", Secoes.Exclui}}) {
        QAction* item = framework::NovoMenuItem(menu, nome, botao->text());
        QToolButton* b = botao;
        // The item clicks the button instead of calling the handler, so menu and button share one
        // path and one enabled state.
        connect(item, &QAction::triggered, b, [b] {
            if (b->isEnabled())
                b->click();
        });
    }
    framework::AttachPopupMenu(Secoes.Grade, menu);
    ui::on(Secoes.Adiciona, &QToolButton::clicked, this, [this](bool) { b_add_secaoClick(Secoes.Adiciona); });
    ui::on(Secoes.Exclui, &QToolButton::clicked, this, [this](bool) { b_del_secaoClick(Secoes.Exclui); });
}

// Refreshes the description next to a code that has just changed; each flag selects one of the two
// lookups. It sets fields of the current row, so callers make sure the query is in an editing
// state first.
void TF_Entidade2_Cliente::TextosSecao(bool secao, bool tabela)
{
    if (secao)
        Secoes.Query->FieldByName(QStringLiteral("DESCRICAO_SECAO"))
            ->SetValue(BuscaCampo(QStringLiteral("tavro_ven.secao_comercial"), QStringLiteral("descricao"),
                                  QStringLiteral("id_secao_comercial"), QString(),
                                  Secoes.Query->FieldByName(QStringLiteral("ID_SECAO_COMERCIAL"))->Value()));
    if (tabela)
        Secoes.Query->FieldByName(QStringLiteral("DESCRICAO_TABELA"))
            ->SetValue(BuscaCampo(QStringLiteral("tavro_ven.tabela_preco"), QStringLiteral("descricao"),
                                  QStringLiteral("numero_tabela"), filtroEmpresa(),
                                  Secoes.Query->FieldByName(QStringLiteral("NUMERO_TABELA"))->AsString()));
}

// Refuses a second blank row: if the current row has neither section nor table number, Abort()
// stops the insert. A row with just one of them filled does not stop it.
void TF_Entidade2_Cliente::Q_SecaoBeforeInsert(TDataSet*)
{
    if (!Secoes.Query->IsEmpty() && Secoes.Query->FieldByName(QStringLiteral("ID_SECAO_COMERCIAL"))->IsNull() &&
        Secoes.Query->FieldByName(QStringLiteral("NUMERO_TABELA"))->IsNull())
        Abort();
}

// Gives the new row what the user does not type: its key from the sequence, needed later by the
// update and the delete, and the customer on screen.
void TF_Entidade2_Cliente::Q_SecaoAfterInsert(TDataSet*)
{
    Secoes.Query->FieldByName(QStringLiteral("ID_SECAO_COMERCIAL_CLIENTE"))
        ->SetAsFloat(GetSequencia(QStringLiteral("tavro_ven.sq_secao_comercial_cliente")));
    Secoes.Query->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
}

// A row is posted only with both section and table number; otherwise Abort() keeps it unposted.
// The number is then resolved to the stored key: number 5 in company 12 gives the sequencial of
// the table with numero_tabela = 5 and codigo_empresa = 12. This runs on edits too, so a changed
// number changes the link.
void TF_Entidade2_Cliente::Q_SecaoBeforePost(TDataSet*)
{
    if (Secoes.Query->FieldByName(QStringLiteral("ID_SECAO_COMERCIAL"))->IsNull() ||
        Secoes.Query->FieldByName(QStringLiteral("NUMERO_TABELA"))->IsNull())
        Abort();
    Secoes.Query->FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))
        ->SetValue(BuscaCampo(QStringLiteral("tavro_ven.tabela_preco"), QStringLiteral("sequencial_tabela_preco"),
                              QStringLiteral("numero_tabela"), filtroEmpresa(),
                              Secoes.Query->FieldByName(QStringLiteral("NUMERO_TABELA"))->AsString()));
}

void TF_Entidade2_Cliente::Q_SecaoAfterPost(TDataSet*)
{
    entities::GravaJa(Secoes.Query);
}

void TF_Entidade2_Cliente::b_add_secaoClick(QObject*)
{
    if (!Secoes.Adiciona->isEnabled() || !GravaAntesDaLista())
        return;
    // If Q_SecaoBeforeInsert aborts, control leaves here and the grid does not take the focus.
    Secoes.Query->Append();
    Secoes.Grade->setFocus();
}

void TF_Entidade2_Cliente::b_del_secaoClick(QObject*)
{
    if (!Secoes.Exclui->isEnabled())
        return;
    if (MessageDlg(QStringLiteral("Deseja excluir o registro ?"), MsgKind::Confirmation, kYesNo) != mrYes)
        return;
    if (Secoes.Query->IsEmpty())
        return;
    Secoes.Query->Delete();
    // A delete does not pass through Q_SecaoAfterPost, so it has to be written explicitly.
    entities::GravaJa(Secoes.Query);
}

void TF_Entidade2_Cliente::DBGrid17KeyDown(QObject*, int& key, Qt::KeyboardModifiers)
{
    if (key != Qt::Key_F3)
        return;
    const int coluna = Secoes.Grade->SelectedIndex();
    if (coluna != 0 && coluna != 2)
        return;
    const bool secao = coluna == 0;
    auto* pesquisa = TForm::Create<TF_PesquisaGlobal5>(this);
    entities::TLiberaTela libera{pesquisa};
    const QVariant escolhido = pesquisa->Open(
        secao ? QStringLiteral("SELECT  Descricao \"Descrição\" , id_secao_comercial \"Código\"  FROM tavro_ven.secao_comercial ")
              : QStringLiteral("SELECT  Descricao \"Descrição\" , numero_tabela \"Número\"  FROM tavro_ven.tabela_preco "),
        2, 1, 1, pgWordSearch, QString());
    // Nothing chosen: the row is left as it was and is not put into edit.
    if (escolhido.isNull())
        return;
    // A row already being inserted or edited keeps its state; only a browsed row needs Edit()
    // before its field can be set.
    if (!Secoes.Query->Editing())
        Secoes.Query->Edit();
    Secoes.Query->FieldByName(secao ? QStringLiteral("ID_SECAO_COMERCIAL") : QStringLiteral("NUMERO_TABELA"))
        ->SetValue(escolhido);
    TextosSecao(secao, !secao);
}

// Columns 0 and 2 refresh the description of the code just typed. Leaving column 3 returns to
// column 0 and then acts on the row's state: a row not in edit leads to a new one, a row with both
// codes is posted, and a row missing one simply stays in edit.
void TF_Entidade2_Cliente::DBGrid17ColExit(int coluna)
{
    // Read once, before the column 3 branch moves the selection, so every test below sees the same
    // state.
    const bool editando = Secoes.Query->Editing();
    if (coluna == 0 && editando)
        TextosSecao(true, false);
    else if (coluna == 2 && editando)
        TextosSecao(false, true);
    else if (coluna == 3) {
        Secoes.Grade->SetSelectedIndex(0);
        if (!editando)
            Secoes.Query->Append();
        else if (!Secoes.Query->FieldByName(QStringLiteral("ID_SECAO_COMERCIAL"))->IsNull() &&
                 !Secoes.Query->FieldByName(QStringLiteral("NUMERO_TABELA"))->IsNull())
            Secoes.Query->Post();
    }
}
