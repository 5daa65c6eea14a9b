// The order categories the customer's orders may use, one or more marked as default; each row
// through the category dialog, made for each action.

#include "entities/cliente/u_entidade2_cliente.h"

#include "entities/entidade/componentes.h"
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

const QString kDialogoCategoria = QStringLiteral("TF_Entidade2_ClienteCateg");

}  // namespace

void TF_Entidade2_Cliente::criaCategoriaPedido(QWidget* aba)
{
    Q_Categoria_Pedido_Cliente = entities::NovaQuery(this, "Q_Categoria_Pedido_Cliente", QStringLiteral(
        "SELECT /*PRG#4358*/ C.ID_CATEGORIA_PEDIDO_CLIENTE, C.CODIGO_CLIENTE, C.SEQUENCIAL_CATEGORIA_PEDIDO, C.\"DEFAULT\",\n"
        "       CASE C.\"DEFAULT\" WHEN 1 THEN 'Sim' WHEN 0 THEN '' END \"DESCRICAO_DEFAULT\",\n"
        "       P.DESCRICAO\n"
        "  FROM TAVRO_VEN.CATEGORIA_PEDIDO_CLIENTE C\n"
        "  JOIN TAVRO_VEN.CATEGORIA_PEDIDO P ON P.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        " WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE"));
    Q_Categoria_Pedido_Cliente->ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetDataType(ftFloat);
    Q_Categoria_Pedido_Cliente->SetCachedUpdates(true);
    Upd_Categoria_Pedido_Cliente = new TUpdateSQL(this);
    Upd_Categoria_Pedido_Cliente->setObjectName(QStringLiteral("Upd_Categoria_Pedido_Cliente"));
    Upd_Categoria_Pedido_Cliente->InsertSQL().SetText(QStringLiteral(
        "INSERT /*PRG#4358*/ INTO TAVRO_VEN.CATEGORIA_PEDIDO_CLIENTE\n"
        "  (ID_CATEGORIA_PEDIDO_CLIENTE, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, \"DEFAULT\")\n"
        "VALUES (:ID_CATEGORIA_PEDIDO_CLIENTE, :CODIGO_CLIENTE, :SEQUENCIAL_CATEGORIA_PEDIDO, :DEFAULT)"));
    Upd_Categoria_Pedido_Cliente->ModifySQL().SetText(QStringLiteral(
        "UPDATE /*PRG#4358*/ TAVRO_VEN.CATEGORIA_PEDIDO_CLIENTE\n"
        "   SET ID_CATEGORIA_PEDIDO_CLIENTE = :ID_CATEGORIA_PEDIDO_CLIENTE, CODIGO_CLIENTE = :CODIGO_CLIENTE,\n"
        "       SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO, \"DEFAULT\" = :DEFAULT\n"
        " WHERE ID_CATEGORIA_PEDIDO_CLIENTE = :OLD_ID_CATEGORIA_PEDIDO_CLIENTE"));
    Upd_Categoria_Pedido_Cliente->DeleteSQL().SetText(QStringLiteral(
        "DELETE /*PRG#4358*/ FROM TAVRO_VEN.CATEGORIA_PEDIDO_CLIENTE\n"
        " WHERE ID_CATEGORIA_PEDIDO_CLIENTE = :OLD_ID_CATEGORIA_PEDIDO_CLIENTE"));
    Q_Categoria_Pedido_Cliente->SetUpdateObject(Upd_Categoria_Pedido_Cliente);
    Q_Categoria_Pedido_Cliente->AfterInsert = [this](TDataSet* d) { Q_Categoria_Pedido_ClienteAfterInsert(d); };
    Q_Categoria_Pedido_Cliente->BeforePost = [this](TDataSet* d) { Q_Categoria_Pedido_ClienteBeforePost(d); };
    DS_Categoria_Pedido_Cliente = new TDataSource(this);
    DS_Categoria_Pedido_Cliente->setObjectName(QStringLiteral("DS_Categoria_Pedido_Cliente"));
    DS_Categoria_Pedido_Cliente->SetDataSet(Q_Categoria_Pedido_Cliente);

    new QHBoxLayout(aba);
    DBGrid14 = new TDBGrid(aba);
    DBGrid14->setObjectName(QStringLiteral("DBGrid14"));
    DBGrid14->SetDataSource(DS_Categoria_Pedido_Cliente);
    DBGrid14->SetReadOnly(true);
    DBGrid14->AddColumn(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), QStringLiteral("Código"), 80);
    DBGrid14->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 300);
    DBGrid14->AddColumn(QStringLiteral("DESCRICAO_DEFAULT"), QStringLiteral("Padrão"), 70);
    DBGrid14->ColumnsChanged();
    ordenaPorTitulo(DBGrid14);
    static_cast<QBoxLayout*>(aba->layout())->addWidget(DBGrid14, 1);
    const char* const itens[3] = {"MenuItem13", "MenuItem_ModificaCategoria", "MenuItem14"};
    botoesLista(DBGrid14, aba, "PopupMenu_Categoria", B_AdicionaCategoria, "B_AdicionaCategoria", B_ModificaCategoria,
                "B_ModificaCategoria", B_ExcluiCategoria, "B_ExcluiCategoria", itens);
    // The grid's menu offers adding and removing only.
    for (QAction* a : DBGrid14->findChild<QMenu*>(QStringLiteral("PopupMenu_Categoria"))->actions())
        a->setVisible(a->objectName() != QLatin1String("MenuItem_ModificaCategoria"));
    ui::on(B_AdicionaCategoria, &QToolButton::clicked, this, [this](bool) { B_AdicionaCategoriaClick(B_AdicionaCategoria); });
    ui::on(B_ModificaCategoria, &QToolButton::clicked, this, [this](bool) { B_ModificaCategoriaClick(B_ModificaCategoria); });
    ui::on(B_ExcluiCategoria, &QToolButton::clicked, this, [this](bool) { B_ExcluiCategoriaClick(B_ExcluiCategoria); });
}

void TF_Entidade2_Cliente::B_AdicionaCategoriaClick(QObject*)
{
    if (!B_AdicionaCategoria->isEnabled() || !GravaAntesDaLista())
        return;
    OperaLista(kDialogoCategoria, Q_Categoria_Pedido_Cliente, TOperacaoLista::Novo, TGravaAntes::Nao, false);
}

void TF_Entidade2_Cliente::B_ModificaCategoriaClick(QObject*)
{
    if (!B_ModificaCategoria->isEnabled() || Q_Categoria_Pedido_Cliente->IsEmpty() || !GravaAntesDaLista())
        return;
    OperaLista(kDialogoCategoria, Q_Categoria_Pedido_Cliente, TOperacaoLista::Altera, TGravaAntes::Nao, false);
}

void TF_Entidade2_Cliente::B_ExcluiCategoriaClick(QObject*)
{
    if (!B_ExcluiCategoria->isEnabled())
        return;
    if (Q_Categoria_Pedido_Cliente->IsEmpty()) {
        MessageBox(QStringLiteral("Não existe nenhum registro para ser excluído!"), QStringLiteral(".:: Advertência ::."),
                   MB_OK | MB_ICONWARNING);
        return;
    }
    OperaLista(kDialogoCategoria, Q_Categoria_Pedido_Cliente, TOperacaoLista::Exclui, TGravaAntes::Nao, false);
}

void TF_Entidade2_Cliente::Q_Categoria_Pedido_ClienteAfterInsert(TDataSet*)
{
    Q_Categoria_Pedido_Cliente->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
    Q_Categoria_Pedido_Cliente->FieldByName(QStringLiteral("ID_CATEGORIA_PEDIDO_CLIENTE"))
        ->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_VEN.SQ_CATEGORIA_PEDIDO_CLIENTE")));
    Q_Categoria_Pedido_Cliente->FieldByName(QStringLiteral("DEFAULT"))->SetAsFloat(0);
}

void TF_Entidade2_Cliente::Q_Categoria_Pedido_ClienteBeforePost(TDataSet*)
{
    TField* categoria = Q_Categoria_Pedido_Cliente->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"));
    // a. the category is checked when new or changed
    if (Q_Categoria_Pedido_Cliente->State() == dsInsert || categoria->Value() != categoria->OldValue()) {
        if (!CategoriaPedidoAtiva(categoria->AsFloat())) {
            if (QWidget* dialogo = QApplication::activeModalWidget())
                if (auto* edit = dialogo->findChild<QWidget*>(QStringLiteral("dbSequencialCateg")); edit && edit->isEnabled())
                    edit->setFocus();
            Abort();
        }
    }
    // b. and c.
    Q_Categoria_Pedido_Cliente->FieldByName(QStringLiteral("DESCRICAO"))
        ->SetAsString(BuscaCampo(QStringLiteral("TAVRO_ven.Categoria_Pedido"), QStringLiteral("descricao"),
                                 QStringLiteral("sequencial_categoria_pedido"), QString(), categoria->Value())
                          .toString());
    Q_Categoria_Pedido_Cliente->FieldByName(QStringLiteral("DESCRICAO_DEFAULT"))
        ->SetAsString(Q_Categoria_Pedido_Cliente->FieldByName(QStringLiteral("DEFAULT"))->AsInteger() == 1 ? QStringLiteral("Sim")
                                                                                                          : QString());
}
