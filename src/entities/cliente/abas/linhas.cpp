// The customer's preferences per product line (maximum production age, the SIF codes refused per
// line) and its label models, chosen among the active label layouts not linked yet.

#include "entities/cliente/u_entidade2_cliente.h"

#include "entities/entidade/componentes.h"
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

const QString kDialogoLinha = QStringLiteral("TF_Entidade2_ClienteLinha");

// The update object of a list: insert, modify and delete statements over one key.
TUpdateSQL* Atualizacao(QObject* dono, const char* nome, const QString& insercao, const QString& alteracao, const QString& exclusao)
{
    auto* u = new TUpdateSQL(dono);
    u->setObjectName(QString::fromLatin1(nome));
    u->InsertSQL().SetText(insercao);
    u->ModifySQL().SetText(alteracao);
    u->DeleteSQL().SetText(exclusao);
    return u;
}

}  // namespace

void TF_Entidade2_Cliente::criaLinhas(QWidget* linhas, QWidget* etiquetas)
{
    Q_Cliente_Linha = entities::NovaQuery(this, "Q_Cliente_Linha", QStringLiteral(
        "SELECT /*PRG#4358*/ LC.ID_LINHA_CLIENTE, LC.SEQUENCIAL_LINHA, LC.CODIGO_CLIENTE, LC.LIMITE_DATA_PRODUCAO, L.CODIGO_LINHA,\n"
        "       L.DESCRICAO, substr(pkg_cliente.sif_bloqueado(LC.ID_LINHA_CLIENTE), 1, 250) \"SIF_BLOQUEADO\"\n"
        "  FROM TAVRO_VEN.LINHA_CLIENTE LC\n"
        "  LEFT JOIN TAVRO_VEN.LINHA L ON L.SEQUENCIAL_LINHA = LC.SEQUENCIAL_LINHA\n"
        " WHERE LC.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
        " ORDER BY L.CODIGO_LINHA"));
    Q_Cliente_Linha->ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetDataType(ftFloat);
    Q_Cliente_Linha->SetCachedUpdates(true);
    Upd_Cliente_Linha = Atualizacao(this, "Upd_Cliente_Linha", QStringLiteral(
        "INSERT /*PRG#4358*/ INTO TAVRO_VEN.LINHA_CLIENTE (ID_LINHA_CLIENTE, SEQUENCIAL_LINHA, CODIGO_CLIENTE, LIMITE_DATA_PRODUCAO)\n"
        "VALUES (:ID_LINHA_CLIENTE, :SEQUENCIAL_LINHA, :CODIGO_CLIENTE, :LIMITE_DATA_PRODUCAO)"),
        QStringLiteral("UPDATE /*PRG#4358*/ TAVRO_VEN.LINHA_CLIENTE SET ID_LINHA_CLIENTE = :ID_LINHA_CLIENTE,\n"
                       "       SEQUENCIAL_LINHA = :SEQUENCIAL_LINHA, CODIGO_CLIENTE = :CODIGO_CLIENTE,\n"
                       "       LIMITE_DATA_PRODUCAO = :LIMITE_DATA_PRODUCAO\n"
                       " WHERE ID_LINHA_CLIENTE = :OLD_ID_LINHA_CLIENTE"),
        QStringLiteral("DELETE /*PRG#4358*/ FROM TAVRO_VEN.LINHA_CLIENTE WHERE ID_LINHA_CLIENTE = :OLD_ID_LINHA_CLIENTE"));
    Q_Cliente_Linha->SetUpdateObject(Upd_Cliente_Linha);
    Q_Cliente_Linha->AfterInsert = [this](TDataSet* d) { Q_Cliente_LinhaAfterInsert(d); };
    Q_Cliente_Linha->BeforePost = [this](TDataSet* d) { Q_Cliente_LinhaBeforePost(d); };
    DS_Cliente_Linha = new TDataSource(this);
    DS_Cliente_Linha->setObjectName(QStringLiteral("DS_Cliente_Linha"));
    DS_Cliente_Linha->SetDataSet(Q_Cliente_Linha);

    Q_RestricaoSIFCliente = entities::NovaQuery(this, "Q_RestricaoSIFCliente", QStringLiteral(
        "SELECT /*PRG#4358*/ id_restricao_sif_cliente, codigo_cliente, codigo_sif, id_linha_cliente\n"
        "  FROM tavro_ven.restricao_sif_cliente\n"
        " WHERE id_linha_cliente = :ID_LINHA_CLIENTE\n"
        " ORDER BY id_restricao_sif_cliente"));
    Q_RestricaoSIFCliente->ParamByName(QStringLiteral("ID_LINHA_CLIENTE")).SetDataType(ftFloat);
    Q_RestricaoSIFCliente->SetCachedUpdates(true);
    UPD_RestricaoSIFCliente = Atualizacao(this, "UPD_RestricaoSIFCliente", QStringLiteral(
        "INSERT /*PRG#4358*/ INTO tavro_ven.restricao_sif_cliente (id_restricao_sif_cliente, CODIGO_CLIENTE, CODIGO_SIF, ID_LINHA_CLIENTE)\n"
        "VALUES (:id_restricao_sif_cliente, :CODIGO_CLIENTE, :CODIGO_SIF, :ID_LINHA_CLIENTE)"),
        QStringLiteral("UPDATE /*PRG#4358*/ tavro_ven.restricao_sif_cliente SET CODIGO_SIF = :CODIGO_SIF\n"
                       " WHERE ID_RESTRICAO_SIF_CLIENTE = :OLD_ID_RESTRICAO_SIF_CLIENTE"),
        QStringLiteral("DELETE /*PRG#4358*/ FROM tavro_ven.restricao_sif_cliente WHERE ID_RESTRICAO_SIF_CLIENTE = :OLD_ID_RESTRICAO_SIF_CLIENTE"));
    Q_RestricaoSIFCliente->SetUpdateObject(UPD_RestricaoSIFCliente);
    Q_RestricaoSIFCliente->AfterInsert = [this](TDataSet* d) { Q_RestricaoSIFClienteAfterInsert(d); };
    Q_RestricaoSIFCliente->BeforePost = [this](TDataSet* d) { Q_RestricaoSIFClienteBeforePost(d); };
    Q_RestricaoSIFCliente->AfterPost = [this](TDataSet* d) { Q_RestricaoSIFClienteAfterPost(d); };
    DS_RestricaoSIFCliente = new TDataSource(this);
    DS_RestricaoSIFCliente->setObjectName(QStringLiteral("DS_RestricaoSIFCliente"));
    DS_RestricaoSIFCliente->SetDataSet(Q_RestricaoSIFCliente);

    Q_Modelo_Etiqueta = entities::NovaQuery(this, "Q_Modelo_Etiqueta", QStringLiteral(
        "SELECT /*PRG#4358*/ CE.ID_CLIENTE_ETIQUETA, CE.CODIGO_CLIENTE, CE.ID_LAYOUT_EXP, LE.DESCRICAO\n"
        "  FROM TAVRO_FIN.CLIENTE_ETIQUETA CE\n"
        "  JOIN TAVRO_VEN.LAYOUT_EXP LE ON LE.ID_LAYOUT_EXP = CE.ID_LAYOUT_EXP AND LE.ATIVO = 1\n"
        " WHERE CE.CODIGO_CLIENTE = :CODIGO_CLIENTE"));
    Q_Modelo_Etiqueta->ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetDataType(ftFloat);
    Q_Modelo_Etiqueta->SetCachedUpdates(true);
    Upd_Modelo_Etiqueta = Atualizacao(this, "Upd_Modelo_Etiqueta", QStringLiteral(
        "INSERT /*PRG#4358*/ INTO TAVRO_FIN.CLIENTE_ETIQUETA (ID_CLIENTE_ETIQUETA, CODIGO_CLIENTE, ID_LAYOUT_EXP)\n"
        "VALUES (:ID_CLIENTE_ETIQUETA, :CODIGO_CLIENTE, :ID_LAYOUT_EXP)"),
        QStringLiteral("UPDATE /*PRG#4358*/ TAVRO_FIN.CLIENTE_ETIQUETA SET CODIGO_CLIENTE = :CODIGO_CLIENTE, ID_LAYOUT_EXP = :ID_LAYOUT_EXP\n"
                       " WHERE ID_CLIENTE_ETIQUETA = :OLD_ID_CLIENTE_ETIQUETA"),
        QStringLiteral("DELETE /*PRG#4358*/ FROM TAVRO_FIN.CLIENTE_ETIQUETA WHERE ID_CLIENTE_ETIQUETA = :OLD_ID_CLIENTE_ETIQUETA"));
    Q_Modelo_Etiqueta->SetUpdateObject(Upd_Modelo_Etiqueta);
    Q_Modelo_Etiqueta->AfterInsert = [this](TDataSet* d) { Q_Modelo_EtiquetaAfterInsert(d); };
    Q_Modelo_Etiqueta->BeforePost = [this](TDataSet* d) { Q_Modelo_EtiquetaBeforePost(d); };
    DS_Modelo_Etiqueta = new TDataSource(this);
    DS_Modelo_Etiqueta->setObjectName(QStringLiteral("DS_Modelo_Etiqueta"));
    DS_Modelo_Etiqueta->SetDataSet(Q_Modelo_Etiqueta);

    // Product lines.
    auto* h = new QHBoxLayout(linhas);
    DBGrid_Linha = new framework::TDBGrid(linhas);
    DBGrid_Linha->setObjectName(QStringLiteral("DBGrid_Linha"));
    DBGrid_Linha->SetDataSource(DS_Cliente_Linha);
    DBGrid_Linha->SetReadOnly(true);
    DBGrid_Linha->AddColumn(QStringLiteral("CODIGO_LINHA"), QStringLiteral("Linha"), 70);
    DBGrid_Linha->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 220);
    DBGrid_Linha->AddColumn(QStringLiteral("LIMITE_DATA_PRODUCAO"), QStringLiteral("Dias Máximo Produção Aceito"), 170);
    DBGrid_Linha->AddColumn(QStringLiteral("SIF_BLOQUEADO"), QStringLiteral("SIFs não permitidos"), 220);
    ordenaPorTitulo(DBGrid_Linha);
    h->addWidget(DBGrid_Linha, 1);
    const char* const itens[3] = {"Adiciona6", "Modifica10", "Exclui6"};
    botoesLista(DBGrid_Linha, linhas, "PopupMenu11", B_Adiciona_linha, "B_Adiciona_linha", b_modifica_linha, "b_modifica_linha",
                B_Exclui_Linha, "B_Exclui_Linha", itens);
    B_Adiciona_linha->setText(QStringLiteral("Adiciona"));
    b_modifica_linha->setText(QStringLiteral("Modifica"));
    B_Exclui_Linha->setText(QStringLiteral("Exclui"));
    ui::on(B_Adiciona_linha, &QToolButton::clicked, this, [this](bool) { B_Adiciona_linhaClick(B_Adiciona_linha); });
    ui::on(b_modifica_linha, &QToolButton::clicked, this, [this](bool) { b_modifica_linhaClick(b_modifica_linha); });
    ui::on(B_Exclui_Linha, &QToolButton::clicked, this, [this](bool) { B_Exclui_LinhaClick(B_Exclui_Linha); });

    // Label models: add and delete only.
    auto* e = new QHBoxLayout(etiquetas);
    DBGrid_Etiqueta = new TDBGrid(etiquetas);
    DBGrid_Etiqueta->setObjectName(QStringLiteral("DBGrid_Etiqueta"));
    DBGrid_Etiqueta->SetDataSource(DS_Modelo_Etiqueta);
    DBGrid_Etiqueta->SetReadOnly(true);
    DBGrid_Etiqueta->AddColumn(QStringLiteral("ID_LAYOUT_EXP"), QStringLiteral("Modelo"), 80);
    DBGrid_Etiqueta->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Etiqueta"), 300);
    DBGrid_Etiqueta->ColumnsChanged();
    e->addWidget(DBGrid_Etiqueta, 1);
    auto* botoes = new QVBoxLayout;
    B_AdicionaEtiqueta = entities::NovoBotao(etiquetas, "B_AdicionaEtiqueta", QStringLiteral("Adiciona"));
    B_ExcluiEtiqueta = entities::NovoBotao(etiquetas, "B_ExcluiEtiqueta", QStringLiteral("Exclui"));
    auto* menu = new QMenu(DBGrid_Etiqueta);
    menu->setObjectName(QStringLiteral("PopupMenu12"));
    const std::pair<QToolButton*, const char*> acoes[] = {{B_AdicionaEtiqueta, "Adiciona7"}, {B_ExcluiEtiqueta, "Exclui8"}};
    for (const auto& [b, item] : acoes) {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumWidth(80);
        botoes->addWidget(b);
        QAction* a = framework::NovoMenuItem(menu, item, b->text());
        QToolButton* botao = b;
        connect(a, &QAction::triggered, botao, [botao] {
            if (botao->isEnabled())
                botao->click();
        });
    }
    framework::AttachPopupMenu(DBGrid_Etiqueta, menu);
    botoes->addStretch(1);
    e->addLayout(botoes);
    ui::on(B_AdicionaEtiqueta, &QToolButton::clicked, this, [this](bool) { B_AdicionaEtiquetaClick(B_AdicionaEtiqueta); });
    ui::on(B_ExcluiEtiqueta, &QToolButton::clicked, this, [this](bool) { B_ExcluiEtiquetaClick(B_ExcluiEtiqueta); });
}

// ---------------------------------------------------------------- product lines

void TF_Entidade2_Cliente::Q_Cliente_LinhaAfterInsert(TDataSet*)
{
    Q_Cliente_Linha->FieldByName(QStringLiteral("ID_LINHA_CLIENTE"))->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_VEN.SQ_LINHA_CLIENTE")));
    Q_Cliente_Linha->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
}

void TF_Entidade2_Cliente::Q_Cliente_LinhaBeforePost(TDataSet*)
{
    const QVariant sequencial = BuscaCampo(QStringLiteral("TAVRO_ven.linha"), QStringLiteral("sequencial_linha"),
                                           QStringLiteral("Codigo_linha"), QString(),
                                           Q_Cliente_Linha->FieldByName(QStringLiteral("CODIGO_LINHA"))->Value());
    if (!sequencial.isNull())
        Q_Cliente_Linha->FieldByName(QStringLiteral("SEQUENCIAL_LINHA"))->SetValue(sequencial);
}

void TF_Entidade2_Cliente::B_Adiciona_linhaClick(QObject*)
{
    if (!B_Adiciona_linha->isEnabled())
        return;
    OperaLista(kDialogoLinha, Q_Cliente_Linha, TOperacaoLista::Novo, TGravaAntes::Tenta, true);
    AbreLista(Q_Cliente_Linha);
}

void TF_Entidade2_Cliente::b_modifica_linhaClick(QObject*)
{
    if (!b_modifica_linha->isEnabled() || !Q_Cliente_Linha->Active() || Q_Cliente_Linha->IsEmpty())
        return;
    OperaLista(kDialogoLinha, Q_Cliente_Linha, TOperacaoLista::Altera, TGravaAntes::Tenta, true);
    AbreLista(Q_Cliente_Linha);
}

void TF_Entidade2_Cliente::B_Exclui_LinhaClick(QObject*)
{
    if (B_Exclui_Linha->isEnabled() && Q_Cliente_Linha->Active() && !Q_Cliente_Linha->IsEmpty())
        ExcluiJa(Q_Cliente_Linha);
}

void TF_Entidade2_Cliente::Q_RestricaoSIFClienteAfterInsert(TDataSet*)
{
    Q_RestricaoSIFCliente->FieldByName(QStringLiteral("codigo_cliente"))->SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
    Q_RestricaoSIFCliente->FieldByName(QStringLiteral("ID_RESTRICAO_SIF_CLIENTE"))
        ->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_VEN.SQ_RESTRICAO_SIF_CLIENTE")));
    Q_RestricaoSIFCliente->FieldByName(QStringLiteral("ID_Linha_Cliente"))
        ->SetAsFloat(Q_Cliente_Linha->FieldByName(QStringLiteral("ID_Linha_Cliente"))->AsFloat());
}

void TF_Entidade2_Cliente::Q_RestricaoSIFClienteBeforePost(TDataSet*)
{
    TField* sif = Q_RestricaoSIFCliente->FieldByName(QStringLiteral("codigo_sif"));
    if (sif->IsNull() || sif->AsString().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Atenção! É necessário informar o Código SIF."), MsgKind::Error, kOK);
        Abort();
    }
}

void TF_Entidade2_Cliente::Q_RestricaoSIFClienteAfterPost(TDataSet*)
{
    GravaJa(Q_RestricaoSIFCliente);
}

// ---------------------------------------------------------------- label models

void TF_Entidade2_Cliente::Q_Modelo_EtiquetaAfterInsert(TDataSet*)
{
    Q_Modelo_Etiqueta->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
    Q_Modelo_Etiqueta->FieldByName(QStringLiteral("ID_CLIENTE_ETIQUETA"))->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_FIN.SQ_CLIENTE_ETIQUETA")));
}

void TF_Entidade2_Cliente::Q_Modelo_EtiquetaBeforePost(TDataSet*)
{
    Q_Modelo_Etiqueta->FieldByName(QStringLiteral("descricao"))
        ->SetValue(BuscaCampo(QStringLiteral("TAVRO_ven.Layout_exp"), QStringLiteral("descricao"), QStringLiteral("id_layout_exp"),
                              QString(), Q_Modelo_Etiqueta->FieldByName(QStringLiteral("id_layout_exp"))->Value()));
}

void TF_Entidade2_Cliente::B_AdicionaEtiquetaClick(QObject*)
{
    if (!B_AdicionaEtiqueta->isEnabled())
        return;
    if (qryCliente->State() == dsInsert) {
        if (!TentaGravarCliente())
            return;
        if (!EmEdicao())
            qryCliente->Edit();
    }
    DBGrid_Etiqueta->setFocus();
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
        1, true, [this](TQuery& q) { q.ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat()); });
    if (escolhido.isNull())
        return;
    Q_Modelo_Etiqueta->Insert();
    Q_Modelo_Etiqueta->FieldByName(QStringLiteral("Id_layout_exp"))->SetValue(escolhido);
    Q_Modelo_Etiqueta->Post();
    GravaJa(Q_Modelo_Etiqueta);
}

void TF_Entidade2_Cliente::B_ExcluiEtiquetaClick(QObject*)
{
    if (B_ExcluiEtiqueta->isEnabled() && Q_Modelo_Etiqueta->Active() && !Q_Modelo_Etiqueta->IsEmpty())
        ExcluiJa(Q_Modelo_Etiqueta);
}
