// The price table of each commercial section for the customer, edited in the grid with F3
// searches; every posted or deleted row is written at once.

#include "entities/cliente/u_entidade2_cliente.h"

#include "entities/entidade/componentes.h"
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
    return QStringLiteral("codigo_empresa = %1").arg(qint64(GetEmpresaAtual().toDouble()));
}

}  // namespace

void TF_Entidade2_Cliente::criaSecoes(QWidget* aba)
{
    Q_Secao = entities::NovaQuery(this, "Q_Secao", QStringLiteral(
        "SELECT /* PRG #4358 */\n"
        "SCC.*,\n"
        "SC.descricao descricao_secao,\n"
        "TB.numero_tabela,\n"
        "TB.descricao descricao_tabela\n"
        "FROM tavro_ven.secao_comercial_cliente SCC,\n"
        "tavro_ven.tabela_preco TB,\n"
        "tavro_ven.secao_comercial SC\n"
        "WHERE SC.id_secao_comercial      = SCC.id_secao_comercial\n"
        "AND TB.sequencial_tabela_preco = SCC.sequencial_tabela_preco\n"
        "AND SCC.codigo_cliente         = :codigo_cliente"));
    Q_Secao->ParamByName(QStringLiteral("codigo_cliente")).SetDataType(ftFloat);
    Q_Secao->SetCachedUpdates(true);
    Upd_Secao = new TUpdateSQL(this);
    Upd_Secao->setObjectName(QStringLiteral("Upd_Secao"));
    Upd_Secao->InsertSQL().SetText(QStringLiteral(
        "INSERT /* PRG #4358 */ INTO tavro_ven.secao_comercial_cliente\n"
        "  (ID_SECAO_COMERCIAL_CLIENTE, ID_SECAO_COMERCIAL, CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO)\n"
        "VALUES (:ID_SECAO_COMERCIAL_CLIENTE, :ID_SECAO_COMERCIAL, :CODIGO_CLIENTE, :SEQUENCIAL_TABELA_PRECO)"));
    Upd_Secao->ModifySQL().SetText(QStringLiteral(
        "UPDATE /* PRG #4358 */ tavro_ven.secao_comercial_cliente SET ID_SECAO_COMERCIAL = :ID_SECAO_COMERCIAL,\n"
        "       SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO\n"
        " WHERE ID_SECAO_COMERCIAL_CLIENTE = :OLD_ID_SECAO_COMERCIAL_CLIENTE"));
    Upd_Secao->DeleteSQL().SetText(QStringLiteral(
        "DELETE /* PRG #4358 */ FROM tavro_ven.secao_comercial_cliente WHERE ID_SECAO_COMERCIAL_CLIENTE = :OLD_ID_SECAO_COMERCIAL_CLIENTE"));
    Q_Secao->SetUpdateObject(Upd_Secao);
    Q_Secao->BeforeInsert = [this](TDataSet* d) { Q_SecaoBeforeInsert(d); };
    Q_Secao->AfterInsert = [this](TDataSet* d) { Q_SecaoAfterInsert(d); };
    Q_Secao->BeforePost = [this](TDataSet* d) { Q_SecaoBeforePost(d); };
    Q_Secao->AfterPost = [this](TDataSet* d) { Q_SecaoAfterPost(d); };
    DS_Secao = new TDataSource(this);
    DS_Secao->setObjectName(QStringLiteral("DS_Secao"));
    DS_Secao->SetDataSet(Q_Secao);

    auto* h = new QHBoxLayout(aba);
    DBGrid17 = new TDBGrid(aba);
    DBGrid17->setObjectName(QStringLiteral("DBGrid17"));
    DBGrid17->SetDataSource(DS_Secao);
    DBGrid17->AddColumn(QStringLiteral("ID_SECAO_COMERCIAL"), QStringLiteral("Seção"), 80);
    DBGrid17->AddColumn(QStringLiteral("DESCRICAO_SECAO"), QStringLiteral("Descrição"), 240)->ReadOnly = true;
    DBGrid17->AddColumn(QStringLiteral("NUMERO_TABELA"), QStringLiteral("Tabela Preço"), 100);
    DBGrid17->AddColumn(QStringLiteral("DESCRICAO_TABELA"), QStringLiteral("Descrição"), 240)->ReadOnly = true;
    DBGrid17->ColumnsChanged();
    ordenaPorTitulo(DBGrid17);
    DBGrid17->OnKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers m) { DBGrid17KeyDown(s, key, m); };
    connect(DBGrid17->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual, const QModelIndex& anterior) {
                if (anterior.isValid() && atual.column() != anterior.column())
                    guard(DBGrid17, [&] { DBGrid17ColExit(anterior.column()); });
            });
    h->addWidget(DBGrid17, 1);
    auto* v = new QVBoxLayout;
    b_add_secao = entities::NovoBotao(aba, "b_add_secao", QStringLiteral("Adiciona"));
    b_del_secao = entities::NovoBotao(aba, "b_del_secao", QStringLiteral("Exclui"));
    for (QToolButton* b : {b_add_secao, b_del_secao}) {
        b->setMinimumWidth(80);
        v->addWidget(b);
    }
    v->addStretch(1);
    h->addLayout(v);
    auto* menu = new QMenu(DBGrid17);
    menu->setObjectName(QStringLiteral("PopupMenu17"));
    for (const auto& [nome, botao] : {std::pair{"MenuItem15", b_add_secao}, std::pair{"MenuItem17", b_del_secao}}) {
        QAction* item = framework::NovoMenuItem(menu, nome, botao->text());
        QToolButton* b = botao;
        connect(item, &QAction::triggered, b, [b] {
            if (b->isEnabled())
                b->click();
        });
    }
    framework::AttachPopupMenu(DBGrid17, menu);
    ui::on(b_add_secao, &QToolButton::clicked, this, [this](bool) { b_add_secaoClick(b_add_secao); });
    ui::on(b_del_secao, &QToolButton::clicked, this, [this](bool) { b_del_secaoClick(b_del_secao); });
}

void TF_Entidade2_Cliente::TextosSecao(bool secao, bool tabela)
{
    if (secao)
        Q_Secao->FieldByName(QStringLiteral("DESCRICAO_SECAO"))
            ->SetValue(BuscaCampo(QStringLiteral("tavro_ven.secao_comercial"), QStringLiteral("descricao"),
                                  QStringLiteral("id_secao_comercial"), QString(), Q_Secao->FieldByName(QStringLiteral("ID_SECAO_COMERCIAL"))->Value()));
    if (tabela)
        Q_Secao->FieldByName(QStringLiteral("DESCRICAO_TABELA"))
            ->SetValue(BuscaCampo(QStringLiteral("tavro_ven.tabela_preco"), QStringLiteral("descricao"), QStringLiteral("numero_tabela"),
                                  filtroEmpresa(), Q_Secao->FieldByName(QStringLiteral("NUMERO_TABELA"))->AsString()));
}

void TF_Entidade2_Cliente::Q_SecaoBeforeInsert(TDataSet*)
{
    if (!Q_Secao->IsEmpty() && Q_Secao->FieldByName(QStringLiteral("ID_SECAO_COMERCIAL"))->IsNull()
        && Q_Secao->FieldByName(QStringLiteral("NUMERO_TABELA"))->IsNull())
        Abort();
}

void TF_Entidade2_Cliente::Q_SecaoAfterInsert(TDataSet*)
{
    Q_Secao->FieldByName(QStringLiteral("ID_SECAO_COMERCIAL_CLIENTE"))
        ->SetAsFloat(GetSequencia(QStringLiteral("tavro_ven.sq_secao_comercial_cliente")));
    Q_Secao->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
}

void TF_Entidade2_Cliente::Q_SecaoBeforePost(TDataSet*)
{
    if (Q_Secao->FieldByName(QStringLiteral("ID_SECAO_COMERCIAL"))->IsNull() || Q_Secao->FieldByName(QStringLiteral("NUMERO_TABELA"))->IsNull())
        Abort();
    Q_Secao->FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))
        ->SetValue(BuscaCampo(QStringLiteral("tavro_ven.tabela_preco"), QStringLiteral("sequencial_tabela_preco"),
                              QStringLiteral("numero_tabela"), filtroEmpresa(), Q_Secao->FieldByName(QStringLiteral("NUMERO_TABELA"))->AsString()));
}

void TF_Entidade2_Cliente::Q_SecaoAfterPost(TDataSet*)
{
    GravaJa(Q_Secao);
}

void TF_Entidade2_Cliente::b_add_secaoClick(QObject*)
{
    if (!b_add_secao->isEnabled() || !GravaAntesDaLista())
        return;
    Q_Secao->Append();
    DBGrid17->setFocus();
}

void TF_Entidade2_Cliente::b_del_secaoClick(QObject*)
{
    if (!b_del_secao->isEnabled())
        return;
    if (MessageDlg(QStringLiteral("Deseja excluir o registro ?"), MsgKind::Confirmation, kYesNo) != mrYes)
        return;
    if (Q_Secao->IsEmpty())
        return;
    Q_Secao->Delete();
    GravaJa(Q_Secao);
}

void TF_Entidade2_Cliente::DBGrid17KeyDown(QObject*, int& key, Qt::KeyboardModifiers)
{
    if (key != Qt::Key_F3)
        return;
    const int coluna = DBGrid17->SelectedIndex();
    if (coluna != 0 && coluna != 2)
        return;
    const bool secao = coluna == 0;
    auto* pesquisa = TForm::Create<TF_PesquisaGlobal5>(this);
    entities::TLiberaTela libera{pesquisa};
    const QVariant escolhido =
        pesquisa->Open(secao ? QStringLiteral("SELECT  Descricao \"Descrição\" , id_secao_comercial \"Código\"  FROM tavro_ven.secao_comercial ")
                             : QStringLiteral("SELECT  Descricao \"Descrição\" , numero_tabela \"Número\"  FROM tavro_ven.tabela_preco "),
                       2, 1, 1, pgWordSearch, QString());
    if (escolhido.isNull())
        return;
    if (Q_Secao->State() != dsEdit && Q_Secao->State() != dsInsert)
        Q_Secao->Edit();
    Q_Secao->FieldByName(secao ? QStringLiteral("ID_SECAO_COMERCIAL") : QStringLiteral("NUMERO_TABELA"))->SetValue(escolhido);
    TextosSecao(secao, !secao);
}

void TF_Entidade2_Cliente::DBGrid17ColExit(int coluna)
{
    const bool editando = Q_Secao->State() == dsEdit || Q_Secao->State() == dsInsert;
    if (coluna == 0 && editando)
        TextosSecao(true, false);
    else if (coluna == 2 && editando)
        TextosSecao(false, true);
    else if (coluna == 3) {
        DBGrid17->SetSelectedIndex(0);
        if (!editando)
            Q_Secao->Append();
        else if (!Q_Secao->FieldByName(QStringLiteral("ID_SECAO_COMERCIAL"))->IsNull()
                 && !Q_Secao->FieldByName(QStringLiteral("NUMERO_TABELA"))->IsNull())
            Q_Secao->Post();
    }
}
