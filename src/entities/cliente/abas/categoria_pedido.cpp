// The order categories the customer's orders may use, one or more marked as default; each row
// through the category dialog, made for each action.

#include "entities/cliente/u_entidade2_cliente.h"

#include "entities/componentes.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"

#include <QApplication>
#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

namespace {

// One dialog class serves adding, changing and removing; its name is what OperaLista receives.
const QString kDialogoCategoria = QStringLiteral("TF_Entidade2_ClienteCateg");

}  // namespace

void TF_Entidade2_Cliente::criaCategoriaPedido(QWidget* aba)
{
    // DEFAULT is a reserved word in SQL, so the column is quoted wherever it appears, while the
    // parameter :DEFAULT is not. DESCRICAO and DESCRICAO_DEFAULT are for display only: the insert
    // and update do not write them, so Q_Categoria_Pedido_ClienteBeforePost has to keep them
    // current in the row on screen.
    entities::CriaDadosLista(
        this, CategoriasPedido,
        {"Q_Categoria_Pedido_Cliente",
         QStringLiteral(
             "SELECT /*PRG#4358*/ C.ID_CATEGORIA_PEDIDO_CLIENTE, C.CODIGO_CLIENTE, C.SEQUENCIAL_CATEGORIA_PEDIDO, C.\"DEFAULT\",\n"
             "       CASE C.\"DEFAULT\" WHEN 1 THEN 'Sim' WHEN 0 THEN '' END \"DESCRICAO_DEFAULT\",\n"
             "       P.DESCRICAO\n"
             "  FROM TAVRO_VEN.CATEGORIA_PEDIDO_CLIENTE C\n"
             "  JOIN TAVRO_VEN.CATEGORIA_PEDIDO P ON P.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO\n"
             " WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE"),
         "CODIGO_CLIENTE", "Upd_Categoria_Pedido_Cliente",
         QStringLiteral("INSERT /*PRG#4358*/ INTO TAVRO_VEN.CATEGORIA_PEDIDO_CLIENTE\n"
                        "  (ID_CATEGORIA_PEDIDO_CLIENTE, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, \"DEFAULT\")\n"
                        "VALUES (:ID_CATEGORIA_PEDIDO_CLIENTE, :CODIGO_CLIENTE, :SEQUENCIAL_CATEGORIA_PEDIDO, :DEFAULT)"),
         QStringLiteral("UPDATE /*PRG#4358*/ TAVRO_VEN.CATEGORIA_PEDIDO_CLIENTE\n"
                        "   SET ID_CATEGORIA_PEDIDO_CLIENTE = :ID_CATEGORIA_PEDIDO_CLIENTE, CODIGO_CLIENTE = :CODIGO_CLIENTE,\n"
                        "       SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO, \"DEFAULT\" = :DEFAULT\n"
                        " WHERE ID_CATEGORIA_PEDIDO_CLIENTE = :OLD_ID_CATEGORIA_PEDIDO_CLIENTE"),
         QStringLiteral("DELETE /*PRG#4358*/ FROM TAVRO_VEN.CATEGORIA_PEDIDO_CLIENTE\n"
                        " WHERE ID_CATEGORIA_PEDIDO_CLIENTE = :OLD_ID_CATEGORIA_PEDIDO_CLIENTE"),
         "DS_Categoria_Pedido_Cliente"});
    CategoriasPedido.Query->AfterInsert = [this](TDataSet* d) { Q_Categoria_Pedido_ClienteAfterInsert(d); };
    // Checks made here apply to every post of this query, whichever action started it.
    CategoriasPedido.Query->BeforePost = [this](TDataSet* d) { Q_Categoria_Pedido_ClienteBeforePost(d); };

    // The layout belongs to the tab from the moment it is built, so no pointer is kept; it is
    // fetched again through aba->layout() when the grid is added.
    new QHBoxLayout(aba);
    CategoriasPedido.Grade = new TDBGrid(aba);
    CategoriasPedido.Grade->setObjectName(QStringLiteral("DBGrid14"));
    CategoriasPedido.Grade->SetDataSource(CategoriasPedido.Fonte);
    // Rows are not typed into the grid; they change through the dialog, so the defaults and checks
    // work on whole rows.
    CategoriasPedido.Grade->SetReadOnly(true);
    CategoriasPedido.Grade->AddColumn(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), QStringLiteral("Código"), 80);
    CategoriasPedido.Grade->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 300);
    CategoriasPedido.Grade->AddColumn(QStringLiteral("DESCRICAO_DEFAULT"), QStringLiteral("Padrão"), 70);
    CategoriasPedido.Grade->ColumnsChanged();
    ordenaPorTitulo(CategoriasPedido.Grade);
    static_cast<QBoxLayout*>(aba->layout())->addWidget(CategoriasPedido.Grade, 1);
    // The names go in the order add, change, remove. The second one must match the name that the
    // loop below hides.
    const char* const itens[3] = {"MenuItem13", "MenuItem_ModificaCategoria", "MenuItem14"};
    // This has to run before the loop below, which looks the menu up by name under the grid and
    // uses it without a null test. Hiding the menu entry does not touch the change button, which
    // keeps its own click handler.
    entities::BotoesLista(CategoriasPedido, aba,
                          {"B_AdicionaCategoria", "B_ModificaCategoria", "B_ExcluiCategoria", "PopupMenu_Categoria", itens});
    // The grid's menu offers adding and removing only.
    for (QAction* a : CategoriasPedido.Grade->findChild<QMenu*>(QStringLiteral("PopupMenu_Categoria"))->actions())
        a->setVisible(a->objectName() != QLatin1String("MenuItem_ModificaCategoria"));
    ui::on(CategoriasPedido.Adiciona, &QToolButton::clicked, this,
           [this](bool) { B_AdicionaCategoriaClick(CategoriasPedido.Adiciona); });
    ui::on(CategoriasPedido.Modifica, &QToolButton::clicked, this,
           [this](bool) { B_ModificaCategoriaClick(CategoriasPedido.Modifica); });
    ui::on(CategoriasPedido.Exclui, &QToolButton::clicked, this,
           [this](bool) { B_ExcluiCategoriaClick(CategoriasPedido.Exclui); });
}

void TF_Entidade2_Cliente::B_AdicionaCategoriaClick(QObject*)
{
    if (!CategoriasPedido.Adiciona->isEnabled() || !GravaAntesDaLista())
        return;
    // TGravaAntes::Nao is passed because GravaAntesDaLista has just run; asking again would repeat
    // the save.
    OperaLista(kDialogoCategoria, CategoriasPedido.Query, TOperacaoLista::Novo, TGravaAntes::Nao, false);
}

void TF_Entidade2_Cliente::B_ModificaCategoriaClick(QObject*)
{
    // The tests run from left to right, so an empty list ends the action before anything is saved.
    if (!CategoriasPedido.Modifica->isEnabled() || CategoriasPedido.Query->IsEmpty() || !GravaAntesDaLista())
        return;
    OperaLista(kDialogoCategoria, CategoriasPedido.Query, TOperacaoLista::Altera, TGravaAntes::Nao, false);
}

void TF_Entidade2_Cliente::B_ExcluiCategoriaClick(QObject*)
{
    if (!CategoriasPedido.Exclui->isEnabled())
        return;
    // Here an empty list is answered with a warning, while changing simply returns.
    if (CategoriasPedido.Query->IsEmpty()) {
        MessageBox(QStringLiteral("Não existe nenhum registro para ser excluído!"), QStringLiteral(".:: Advertência ::."),
                   MB_OK | MB_ICONWARNING);
        return;
    }
    OperaLista(kDialogoCategoria, CategoriasPedido.Query, TOperacaoLista::Exclui, TGravaAntes::Nao, false);
}

void TF_Entidade2_Cliente::Q_Categoria_Pedido_ClienteAfterInsert(TDataSet*)
{
    // The link to the customer and the row's key are set as soon as the row is created. The
    // category itself is left for the dialog, and Q_Categoria_Pedido_ClienteBeforePost checks it.
    CategoriasPedido.Query->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
    CategoriasPedido.Query->FieldByName(QStringLiteral("ID_CATEGORIA_PEDIDO_CLIENTE"))
        ->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_VEN.SQ_CATEGORIA_PEDIDO_CLIENTE")));
    // A new category does not start as a default: 0 shows as an empty text in the Padrão column, 1
    // as "Sim".
    CategoriasPedido.Query->FieldByName(QStringLiteral("DEFAULT"))->SetAsFloat(0);
}

void TF_Entidade2_Cliente::Q_Categoria_Pedido_ClienteBeforePost(TDataSet*)
{
    TField* categoria = CategoriasPedido.Query->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"));
    // a. the category is checked when new or changed
    if (CategoriasPedido.Query->State() == dsInsert || categoria->Value() != categoria->OldValue()) {
        if (!CategoriaPedidoAtiva(categoria->AsFloat())) {
            // The dialog is made for each action and no pointer to it is kept, so it is found as
            // the active modal window. If there is none, or the edit is missing or disabled, only
            // the focus is skipped: Abort still stops the post.
            if (QWidget* dialogo = QApplication::activeModalWidget())
                if (auto* edit = dialogo->findChild<QWidget*>(QStringLiteral("dbSequencialCateg")); edit && edit->isEnabled())
                    edit->setFocus();
            Abort();
        }
    }
    // b. and c.
    CategoriasPedido.Query->FieldByName(QStringLiteral("DESCRICAO"))
        ->SetAsString(BuscaCampo(QStringLiteral("TAVRO_ven.Categoria_Pedido"), QStringLiteral("descricao"),
                                 QStringLiteral("sequencial_categoria_pedido"), QString(), categoria->Value())
                          .toString());
    // Both texts are set by hand because the select that makes them is not run again for this row.
    // The rule must match the query's CASE: 1 gives "Sim" and 0 gives an empty text.
    CategoriasPedido.Query->FieldByName(QStringLiteral("DESCRICAO_DEFAULT"))
        ->SetAsString(CategoriasPedido.Query->FieldByName(QStringLiteral("DEFAULT"))->AsInteger() == 1 ? QStringLiteral("Sim")
                                                                                                       : QString());
}
