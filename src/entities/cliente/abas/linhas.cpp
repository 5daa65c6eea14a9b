// The customer's preferences per product line (maximum production age, the SIF codes refused per
// line) and its label models, chosen among the active label layouts not linked yet.

#include "entities/cliente/u_entidade2_cliente.h"

#include "entities/componentes.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "framework/c_pesquisa_global.h"
#include "framework/db_grid.h"
#include "framework/fw_controls.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavro;
using namespace tavro::ui;

namespace {

// Dialog used to add and modify a product line; the delete handler works without it.
const QString kDialogoLinha = QStringLiteral("TF_Entidade2_ClienteLinha");

}  // namespace

// Prepares three lists: the product lines, the SIF codes refused for one line, and the label
// models. The SIF list gets its query, events and data source here but no grid or buttons. Its new
// rows take their parent key from the current row of Linhas, so the two queries must stay in step.
void TF_Entidade2_Cliente::criaLinhas(QWidget* linhas, QWidget* etiquetas)
{
    // CODIGO_LINHA, DESCRICAO and SIF_BLOQUEADO are for display and appear in none of the write
    // statements; what is stored is SEQUENCIAL_LINHA. The LEFT JOIN keeps a preference visible
    // even when its line has no match in LINHA. SIF_BLOQUEADO is computed by the database and cut
    // to 250 characters, so a changed SIF code shows up there after the list is read again.
    entities::CriaDadosLista(
        this, Linhas,
        {"Q_Cliente_Linha",
         QStringLiteral(
             "SELECT /*PRG#4358*/ LC.ID_LINHA_CLIENTE, LC.SEQUENCIAL_LINHA, LC.CODIGO_CLIENTE, LC.LIMITE_DATA_PRODUCAO, L.CODIGO_LINHA,\n"
             "       L.DESCRICAO, substr(pkg_cliente.sif_bloqueado(LC.ID_LINHA_CLIENTE), 1, 250) \"SIF_BLOQUEADO\"\n"
             "  FROM TAVRO_VEN.LINHA_CLIENTE LC\n"
             "  LEFT JOIN TAVRO_VEN.LINHA L ON L.SEQUENCIAL_LINHA = LC.SEQUENCIAL_LINHA\n"
             " WHERE LC.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
             " ORDER BY L.CODIGO_LINHA"),
         "CODIGO_CLIENTE", "Upd_Cliente_Linha",
         QStringLiteral(
             "INSERT /*PRG#4358*/ INTO TAVRO_VEN.LINHA_CLIENTE (ID_LINHA_CLIENTE, SEQUENCIAL_LINHA, CODIGO_CLIENTE, LIMITE_DATA_PRODUCAO)\n"
             "VALUES (:ID_LINHA_CLIENTE, :SEQUENCIAL_LINHA, :CODIGO_CLIENTE, :LIMITE_DATA_PRODUCAO)"),
         QStringLiteral("UPDATE /*PRG#4358*/ TAVRO_VEN.LINHA_CLIENTE SET ID_LINHA_CLIENTE = :ID_LINHA_CLIENTE,\n"
                        "       SEQUENCIAL_LINHA = :SEQUENCIAL_LINHA, CODIGO_CLIENTE = :CODIGO_CLIENTE,\n"
                        "       LIMITE_DATA_PRODUCAO = :LIMITE_DATA_PRODUCAO\n"
                        " WHERE ID_LINHA_CLIENTE = :OLD_ID_LINHA_CLIENTE"),
         QStringLiteral("DELETE /*PRG#4358*/ FROM TAVRO_VEN.LINHA_CLIENTE WHERE ID_LINHA_CLIENTE = :OLD_ID_LINHA_CLIENTE"),
         "DS_Cliente_Linha"});
    Linhas.Query->AfterInsert = [this](TDataSet* d) { Q_Cliente_LinhaAfterInsert(d); };
    Linhas.Query->BeforePost = [this](TDataSet* d) { Q_Cliente_LinhaBeforePost(d); };

    // This list is keyed by ID_LINHA_CLIENTE and not by the customer, so it shows the codes of a
    // single preference row. The update changes CODIGO_SIF alone: a code stays with the line it
    // was added to.
    entities::CriaDadosLista(
        this, RestricoesSIF,
        {"Q_RestricaoSIFCliente",
         QStringLiteral("SELECT /*PRG#4358*/ id_restricao_sif_cliente, codigo_cliente, codigo_sif, id_linha_cliente\n"
                        "  FROM tavro_ven.restricao_sif_cliente\n"
                        " WHERE id_linha_cliente = :ID_LINHA_CLIENTE\n"
                        " ORDER BY id_restricao_sif_cliente"),
         "ID_LINHA_CLIENTE", "UPD_RestricaoSIFCliente",
         QStringLiteral(
             "INSERT /*PRG#4358*/ INTO tavro_ven.restricao_sif_cliente (id_restricao_sif_cliente, CODIGO_CLIENTE, CODIGO_SIF, ID_LINHA_CLIENTE)\n"
             "VALUES (:id_restricao_sif_cliente, :CODIGO_CLIENTE, :CODIGO_SIF, :ID_LINHA_CLIENTE)"),
         QStringLiteral("UPDATE /*PRG#4358*/ tavro_ven.restricao_sif_cliente SET CODIGO_SIF = :CODIGO_SIF\n"
                        " WHERE ID_RESTRICAO_SIF_CLIENTE = :OLD_ID_RESTRICAO_SIF_CLIENTE"),
         QStringLiteral(
             "DELETE /*PRG#4358*/ FROM tavro_ven.restricao_sif_cliente WHERE ID_RESTRICAO_SIF_CLIENTE = :OLD_ID_RESTRICAO_SIF_CLIENTE"),
         "DS_RestricaoSIFCliente"});
    RestricoesSIF.Query->AfterInsert = [this](TDataSet* d) { Q_RestricaoSIFClienteAfterInsert(d); };
    RestricoesSIF.Query->BeforePost = [this](TDataSet* d) { Q_RestricaoSIFClienteBeforePost(d); };
    // Each posted code is written at once through this event. The label list has no such event and
    // is written by its click handler.
    RestricoesSIF.Query->AfterPost = [this](TDataSet* d) { Q_RestricaoSIFClienteAfterPost(d); };

    // The inner join asks for an active layout, so a link to a layout that has been switched off
    // vanishes from the grid while its row stays in CLIENTE_ETIQUETA.
    entities::CriaDadosLista(
        this, Etiquetas,
        {"Q_Modelo_Etiqueta",
         QStringLiteral("SELECT /*PRG#4358*/ CE.ID_CLIENTE_ETIQUETA, CE.CODIGO_CLIENTE, CE.ID_LAYOUT_EXP, LE.DESCRICAO\n"
                        "  FROM TAVRO_FIN.CLIENTE_ETIQUETA CE\n"
                        "  JOIN TAVRO_VEN.LAYOUT_EXP LE ON LE.ID_LAYOUT_EXP = CE.ID_LAYOUT_EXP AND LE.ATIVO = 1\n"
                        " WHERE CE.CODIGO_CLIENTE = :CODIGO_CLIENTE"),
         "CODIGO_CLIENTE", "Upd_Modelo_Etiqueta",
         QStringLiteral(
             "INSERT /*PRG#4358*/ INTO TAVRO_FIN.CLIENTE_ETIQUETA (ID_CLIENTE_ETIQUETA, CODIGO_CLIENTE, ID_LAYOUT_EXP)\n"
             "VALUES (:ID_CLIENTE_ETIQUETA, :CODIGO_CLIENTE, :ID_LAYOUT_EXP)"),
         QStringLiteral(
             "UPDATE /*PRG#4358*/ TAVRO_FIN.CLIENTE_ETIQUETA SET CODIGO_CLIENTE = :CODIGO_CLIENTE, ID_LAYOUT_EXP = :ID_LAYOUT_EXP\n"
             " WHERE ID_CLIENTE_ETIQUETA = :OLD_ID_CLIENTE_ETIQUETA"),
         QStringLiteral(
             "DELETE /*PRG#4358*/ FROM TAVRO_FIN.CLIENTE_ETIQUETA WHERE ID_CLIENTE_ETIQUETA = :OLD_ID_CLIENTE_ETIQUETA"),
         "DS_Modelo_Etiqueta"});
    Etiquetas.Query->AfterInsert = [this](TDataSet* d) { Q_Modelo_EtiquetaAfterInsert(d); };
    Etiquetas.Query->BeforePost = [this](TDataSet* d) { Q_Modelo_EtiquetaBeforePost(d); };

    // Product lines.
    auto* h = new QHBoxLayout(linhas);
    Linhas.Grade = new framework::TDBGrid(linhas);
    Linhas.Grade->setObjectName(QStringLiteral("DBGrid_Linha"));
    Linhas.Grade->SetDataSource(Linhas.Fonte);
    Linhas.Grade->SetReadOnly(true);
    Linhas.Grade->AddColumn(QStringLiteral("CODIGO_LINHA"), QStringLiteral("Linha"), 70);
    Linhas.Grade->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 220);
    Linhas.Grade->AddColumn(QStringLiteral("LIMITE_DATA_PRODUCAO"), QStringLiteral("Dias Máximo Produção Aceito"), 170);
    Linhas.Grade->AddColumn(QStringLiteral("SIF_BLOQUEADO"), QStringLiteral("SIFs não permitidos"), 220);
    ordenaPorTitulo(Linhas.Grade);
    h->addWidget(Linhas.Grade, 1);
    const char* const itens[3] = {"Adiciona6", "Modifica10", "Exclui6"};
    entities::BotoesLista(Linhas, linhas, {"B_Adiciona_linha", "b_modifica_linha", "B_Exclui_Linha", "PopupMenu11", itens});
    Linhas.Adiciona->setText(QStringLiteral("Adiciona"));
    Linhas.Modifica->setText(QStringLiteral("Modifica"));
    Linhas.Exclui->setText(QStringLiteral("Exclui"));
    // The buttons exist in Linhas after BotoesLista, so captions and handlers are attached after
    // that call.
    ui::on(Linhas.Adiciona, &QToolButton::clicked, this, [this](bool) { B_Adiciona_linhaClick(Linhas.Adiciona); });
    ui::on(Linhas.Modifica, &QToolButton::clicked, this, [this](bool) { b_modifica_linhaClick(Linhas.Modifica); });
    ui::on(Linhas.Exclui, &QToolButton::clicked, this, [this](bool) { B_Exclui_LinhaClick(Linhas.Exclui); });

    // Label models: add and delete only.
    auto* e = new QHBoxLayout(etiquetas);
    Etiquetas.Grade = new TDBGrid(etiquetas);
    Etiquetas.Grade->setObjectName(QStringLiteral("DBGrid_Etiqueta"));
    Etiquetas.Grade->SetDataSource(Etiquetas.Fonte);
    Etiquetas.Grade->SetReadOnly(true);
    Etiquetas.Grade->AddColumn(QStringLiteral("ID_LAYOUT_EXP"), QStringLiteral("Modelo"), 80);
    Etiquetas.Grade->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Etiqueta"), 300);
    Etiquetas.Grade->ColumnsChanged();
    e->addWidget(Etiquetas.Grade, 1);
    auto* botoes = new QVBoxLayout;
    // These two buttons are made by hand in place of a BotoesLista call, and no modify button is
    // created, so code shared between lists must not expect one here.
    Etiquetas.Adiciona = entities::NovoBotao(etiquetas, "B_AdicionaEtiqueta", QStringLiteral("Adiciona"));
    Etiquetas.Exclui = entities::NovoBotao(etiquetas, "B_ExcluiEtiqueta", QStringLiteral("Exclui"));
    auto* menu = new QMenu(Etiquetas.Grade);
    menu->setObjectName(QStringLiteral("PopupMenu12"));
    // Pairing each button with its menu item name lets one loop build both, and taking the item's
    // text from the button keeps the two captions equal.
    const std::pair<QToolButton*, const char*> acoes[] = {{Etiquetas.Adiciona, "Adiciona7"}, {Etiquetas.Exclui, "Exclui8"}};
    for (const auto& [b, item] : acoes) {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumWidth(80);
        botoes->addWidget(b);
        QAction* a = framework::NovoMenuItem(menu, item, b->text());
        // A plain local pointer is needed because b is a structured binding, which a lambda cannot
        // capture before C++20.
        QToolButton* botao = b;
        // The menu item clicks the button, so both routes end in the same handler and a disabled
        // button blocks the menu as well. With the button as context object, the connection ends
        // when the button is destroyed.
        connect(a, &QAction::triggered, botao, [botao] {
            if (botao->isEnabled())
                botao->click();
        });
    }
    framework::AttachPopupMenu(Etiquetas.Grade, menu);
    // The stretch takes the spare height below the buttons and keeps them at the top.
    botoes->addStretch(1);
    e->addLayout(botoes);
    ui::on(Etiquetas.Adiciona, &QToolButton::clicked, this, [this](bool) { B_AdicionaEtiquetaClick(Etiquetas.Adiciona); });
    ui::on(Etiquetas.Exclui, &QToolButton::clicked, this, [this](bool) { B_ExcluiEtiquetaClick(Etiquetas.Exclui); });
}

// ---------------------------------------------------------------- product lines

void TF_Entidade2_Cliente::Q_Cliente_LinhaAfterInsert(TDataSet*)
{
    // The key is set when the row starts, not when it is posted, because
    // Q_RestricaoSIFClienteAfterInsert copies it from the current line into each new SIF row.
    Linhas.Query->FieldByName(QStringLiteral("ID_LINHA_CLIENTE"))
        ->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_VEN.SQ_LINHA_CLIENTE")));
    Linhas.Query->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
}

// Turns the line code in the row into the key that is stored. If CODIGO_LINHA is 12 and the line
// found has sequencial_linha 345, then 345 goes into SEQUENCIAL_LINHA and reaches the table; the
// 12 serves the display alone.
void TF_Entidade2_Cliente::Q_Cliente_LinhaBeforePost(TDataSet*)
{
    const QVariant sequencial =
        BuscaCampo(QStringLiteral("TAVRO_ven.linha"), QStringLiteral("sequencial_linha"), QStringLiteral("Codigo_linha"),
                   QString(), Linhas.Query->FieldByName(QStringLiteral("CODIGO_LINHA"))->Value());
    // When the lookup returns null, SEQUENCIAL_LINHA keeps the value it had before the post.
    if (!sequencial.isNull())
        Linhas.Query->FieldByName(QStringLiteral("SEQUENCIAL_LINHA"))->SetValue(sequencial);
}

void TF_Entidade2_Cliente::B_Adiciona_linhaClick(QObject*)
{
    if (!Linhas.Adiciona->isEnabled())
        return;
    // With Tenta a customer being edited is saved first, but the dialog opens even if that save
    // fails. The last argument is the engoleFalhas flag that OperaLista passes on.
    OperaLista(kDialogoLinha, Linhas.Query, TOperacaoLista::Novo, TGravaAntes::Tenta, true);
    // The list is read again because its description, its refused SIF codes and its order by line
    // code all come from the select.
    AbreLista(Linhas.Query);
}

// Works on the current line, so it ends early when the query is closed or empty. The re-read
// afterwards brings back the joined and computed columns, as it does after an add.
void TF_Entidade2_Cliente::b_modifica_linhaClick(QObject*)
{
    if (!Linhas.Modifica->isEnabled() || !Linhas.Query->Active() || Linhas.Query->IsEmpty())
        return;
    OperaLista(kDialogoLinha, Linhas.Query, TOperacaoLista::Altera, TGravaAntes::Tenta, true);
    AbreLista(Linhas.Query);
}

// Deletes the current line directly, without the dialog and without saving the customer first. The
// tests run from left to right, so IsEmpty is asked of an active query.
void TF_Entidade2_Cliente::B_Exclui_LinhaClick(QObject*)
{
    if (Linhas.Exclui->isEnabled() && Linhas.Query->Active() && !Linhas.Query->IsEmpty())
        entities::ExcluiJa(Linhas.Query);
}

// Completes a new SIF row with the customer, its own key and its parent line. CODIGO_SIF, the one
// remaining field of the insert, is checked before the post.
void TF_Entidade2_Cliente::Q_RestricaoSIFClienteAfterInsert(TDataSet*)
{
    RestricoesSIF.Query->FieldByName(QStringLiteral("codigo_cliente"))->SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
    RestricoesSIF.Query->FieldByName(QStringLiteral("ID_RESTRICAO_SIF_CLIENTE"))
        ->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_VEN.SQ_RESTRICAO_SIF_CLIENTE")));
    // The parent is whatever row Linhas stands on at this moment; moving that query while codes
    // are being added would attach them to another line.
    RestricoesSIF.Query->FieldByName(QStringLiteral("ID_Linha_Cliente"))
        ->SetAsFloat(Linhas.Query->FieldByName(QStringLiteral("ID_Linha_Cliente"))->AsFloat());
}

void TF_Entidade2_Cliente::Q_RestricaoSIFClienteBeforePost(TDataSet*)
{
    TField* sif = RestricoesSIF.Query->FieldByName(QStringLiteral("codigo_sif"));
    // The text is trimmed before the test, so a code made of blanks, such as three spaces, is
    // refused just like a null one.
    if (sif->IsNull() || sif->AsString().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Atenção! É necessário informar o Código SIF."), MsgKind::Error, kOK);
        // Abort stops the post, so the AfterPost below is not reached and no row without a code is
        // written.
        Abort();
    }
}

void TF_Entidade2_Cliente::Q_RestricaoSIFClienteAfterPost(TDataSet*)
{
    // Writes the code right after the post instead of leaving it pending until the line itself is
    // saved.
    entities::GravaJa(RestricoesSIF.Query);
}

// ---------------------------------------------------------------- label models

void TF_Entidade2_Cliente::Q_Modelo_EtiquetaAfterInsert(TDataSet*)
{
    // Runs inside the Insert call of B_AdicionaEtiquetaClick, before the chosen layout is put into
    // the row, so nothing here can depend on the layout.
    Etiquetas.Query->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
    Etiquetas.Query->FieldByName(QStringLiteral("ID_CLIENTE_ETIQUETA"))
        ->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_FIN.SQ_CLIENTE_ETIQUETA")));
}

void TF_Entidade2_Cliente::Q_Modelo_EtiquetaBeforePost(TDataSet*)
{
    // DESCRICAO belongs to the layout table and is not in the write statements. It is copied into
    // the row so that the grid can show the new label without another read. The layout's id must
    // be in the row before the post for this lookup to find it.
    Etiquetas.Query->FieldByName(QStringLiteral("descricao"))
        ->SetValue(BuscaCampo(QStringLiteral("TAVRO_ven.Layout_exp"), QStringLiteral("descricao"),
                              QStringLiteral("id_layout_exp"), QString(),
                              Etiquetas.Query->FieldByName(QStringLiteral("id_layout_exp"))->Value()));
}

// Links one more layout to the customer: it secures a saved customer, lets the user pick from the
// layouts still free, and then inserts, posts and writes the row in one go.
void TF_Entidade2_Cliente::B_AdicionaEtiquetaClick(QObject*)
{
    if (!Etiquetas.Adiciona->isEnabled())
        return;
    // A customer still being inserted has to be saved first, since the label row refers to its
    // key. If that save fails, nothing is linked.
    if (qryCliente->State() == dsInsert) {
        if (!TentaGravarCliente())
            return;
        // If the save ended the editing state, it is opened again so that the user can go on
        // changing the customer.
        if (!EmEdicao())
            qryCliente->Edit();
    }
    Etiquetas.Grade->setFocus();
    // Offers active layouts with destino 'ET' that match the search text and are not linked to
    // this customer. With layouts 1, 2 and 3 active and 2 already linked, the choice is between 1
    // and 3. The callback fills in the customer's key; wordsearch is not set here.
    const QVariant escolhido = entities::PesquisaPropria(
        this,
        QStringLiteral("SELECT /*PRG#4358*/ distinct la.Id_layout_exp \"Código\",\n"
                       "la.descricao \"Descrição\"\n"
                       "From tavro_ven.layout_exp la\n"
                       "WHERE la.descricao LIKE :wordsearch\n"
                       "And la.destino = 'ET' And la.ativo = 1\n"
                       "And NOT EXISTS(select la.id_layout_exp from tavro_fin.cliente_etiqueta ce2\n"
                       "Where ce2.id_layout_exp = la.id_layout_exp\n"
                       "And ce2.codigo_cliente =:CODIGO_CLIENTE)"),
        1, true,
        [this](TQuery& q) { q.ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat()); });
    // The choice is made before Insert, so leaving the search without one creates no row and uses
    // no sequence number.
    if (escolhido.isNull())
        return;
    // The order counts: Insert fires the event that sets the keys, the layout goes in next, Post
    // fires the event that looks up its description, and GravaJa then writes the row.
    Etiquetas.Query->Insert();
    Etiquetas.Query->FieldByName(QStringLiteral("Id_layout_exp"))->SetValue(escolhido);
    Etiquetas.Query->Post();
    entities::GravaJa(Etiquetas.Query);
}

// Removes the link in the current row; the layout itself is untouched, and it is offered by the
// search again if it is still active.
void TF_Entidade2_Cliente::B_ExcluiEtiquetaClick(QObject*)
{
    if (Etiquetas.Exclui->isEnabled() && Etiquetas.Query->Active() && !Etiquetas.Query->IsEmpty())
        entities::ExcluiJa(Etiquetas.Query);
}
