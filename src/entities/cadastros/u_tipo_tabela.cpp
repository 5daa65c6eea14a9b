/*
 * Lists the price-table types in a read-only grid and edits them through a dialog that is built
 * for one new, alter or delete call and destroyed when it ends. List and dialog share one dataset:
 * the dialog's controls are bound to DS_Tipo_Tabela, so typed values land in the current row of
 * Q_Tipo_Tabela, and Upd_Tipo_Tabela holds the statements that write it to the table. The
 * after-insert hook gives a row its key and starting flags; the before-post hook renews the
 * Sim/Não texts the grid shows. One click handler serves the three actions and tells them apart by
 * its sender.
 */
#include "entities/cadastros/u_tipo_tabela.h"
#include "entities/componentes.h"

#include "entities/kit/ligacoes.h"
#include "frame/u_tavro.h"
#include "framework/db_grid.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/dbcontrols.h"

#include <QFormLayout>
#include <QLabel>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

QString SimNao(const QVariant& flag)
{
    return !flag.isNull() && flag.toDouble() == 0 ? QStringLiteral("Não") : QStringLiteral("Sim");
}

namespace {

using entities::TTipoLigacao;

// A check box of the dialog on the row.
TDBCheckBox* caixa(QWidget* owner, const char* name, const char* caption, TDataSource* source, const char* field)
{
    // The cast is unchecked, so the Marca kind must go on producing a TDBCheckBox.
    return static_cast<TDBCheckBox*>(entities::CriaControle(owner, source, {"", name, field, caption, TTipoLigacao::Marca}));
}

}  // namespace

TF_Tipo_Tabela_Detalhe::TF_Tipo_Tabela_Detalhe(QWidget* owner, TDataSource* source) : TF_DetailGrid2(owner)
{
    setObjectName(QStringLiteral("F_Tipo_Tabela_Detalhe"));
    SetCaption(QStringLiteral("Detalhes Tipo Tabela"));
    auto* form = entities::FormularioDialogo();
    form->setHorizontalSpacing(6);  // the screen's layout has no gap of its own
    DBText1 =
        static_cast<TDBText*>(entities::CriaControle(this, source, {"", "DBText1", "ID_TIPO_TABELA", "", TTipoLigacao::Texto}));
    DBEdit1 = static_cast<TDBEdit*>(entities::CriaControle(this, source, {"", "DBEdit1", "DESCRICAO", "", TTipoLigacao::Edit}));
    form->addRow(QStringLiteral("Código"), DBText1);
    form->addRow(QStringLiteral("Descrição"), DBEdit1);
    FormLayout->addLayout(form);
    DBCheckBox1 = caixa(this, "DBCheckBox1", "Necessita Aprovação", source, "NECESSITA_APROVACAO");
    DBCheckBox3 = caixa(this, "DBCheckBox3", "Desabilitar Visualização do Preço de Tabela na Digitação do Pedido", source,
                        "PERMITIR_ALTERAR_PRECO");
    chk_tabelaCusto = caixa(this, "chk_tabelaCusto", "Tabela de Custo", source, "TABELA_CUSTO");
    ckbCampanhaVenda = caixa(this, "ckbCampanhaVenda", "Campanha Venda", source, "CAMPANHA_VENDA");
    ckbTabelaVenda = caixa(this, "ckbTabelaVenda", "Tabela de Venda", source, "TABELA_VENDA");
    for (QWidget* w :
         {static_cast<QWidget*>(DBCheckBox1), static_cast<QWidget*>(DBCheckBox3), static_cast<QWidget*>(chk_tabelaCusto),
          static_cast<QWidget*>(ckbCampanhaVenda), static_cast<QWidget*>(ckbTabelaVenda)})
        FormLayout->addWidget(w);
    FormLayout->addStretch(1);
    // The code comes from a sequence and is shown as plain text, so the description is the first
    // field to type in.
    FirstTabField = DBEdit1;
    resize(480, 300);
}

TF_Tipo_Tabela::TF_Tipo_Tabela(QWidget* owner) : TF_EntryGrid2(owner)
{
    setObjectName(QStringLiteral("F_Tipo_Tabela"));
    SetCaption(QStringLiteral("Tipos Tabela"));
    Q_Tipo_Tabela = new TQuery(this);
    Q_Tipo_Tabela->SetName(QStringLiteral("Q_Tipo_Tabela"));
    Q_Tipo_Tabela->SetDatabaseName(QStringLiteral("Data_Base"));
    // The five CASE columns exist for the grid alone. They are computed when the query is read, so
    // a flag edited later does not change them; Q_Tipo_TabelaBeforePost does that for the row in
    // memory.
    Q_Tipo_Tabela->SQL().SetText(
        QStringLiteral("SELECT T.*,\n"
                       "       TA.DESCRICAO DESCRICAO_TIPO_ALCADA,\n"
                       "       CASE WHEN T.NECESSITA_APROVACAO::text = '0' THEN 'Não' ELSE 'Sim' END CONFIRMAR,\n"
                       "       CASE WHEN T.NECESSITA_PERMISSAO::text = '0' THEN 'Não' ELSE 'Sim' END PERMISSAO,\n"
                       "       CASE WHEN T.PERMITIR_ALTERAR_PRECO::text = '0' THEN 'Não' ELSE 'Sim' END ALTERACAO,\n"
                       "       CASE WHEN T.TABELA_CUSTO::text = '0' THEN 'Não' ELSE 'Sim' END CUSTO,\n"
                       "       CASE WHEN T.TABELA_VENDA = 0 THEN 'Não' ELSE 'Sim' END VENDA\n"
                       "  FROM TAVRO_VEN.TIPO_TABELA T\n"
                       "  LEFT JOIN TAVRO_GER.TIPO_ALCADA TA ON TA.ID_TIPO_ALCADA = T.ID_TIPO_ALCADA\n"
                       "/* Clausula WHERE */\n"
                       "/* Clausula ORDER BY */\n"
                       "ORDER BY T.ID_TIPO_TABELA"));
    Q_Tipo_Tabela->SetCachedUpdates(true);
    Upd_Tipo_Tabela = new TUpdateSQL(this);
    // The key is missing from SET, so an alteration cannot renumber a type. The joined description
    // and the CASE texts are left out here and in the insert because they are not columns of the
    // table.
    Upd_Tipo_Tabela->ModifySQL().SetText(QStringLiteral(
        "UPDATE TAVRO_VEN.TIPO_TABELA\nSET\n  DESCRICAO = :DESCRICAO,\n  NECESSITA_APROVACAO = :NECESSITA_APROVACAO,\n"
        "  NECESSITA_PERMISSAO = :NECESSITA_PERMISSAO,\n  ID_TIPO_ALCADA = :ID_TIPO_ALCADA,\n"
        "  PERMITIR_ALTERAR_PRECO = :PERMITIR_ALTERAR_PRECO,\n  TABELA_CUSTO = :TABELA_CUSTO,\n"
        "  TABELA_VENDA = :TABELA_VENDA,\n  CAMPANHA_VENDA = :CAMPANHA_VENDA\nWHERE\n"
        "  ID_TIPO_TABELA = :OLD_ID_TIPO_TABELA"));
    Upd_Tipo_Tabela->InsertSQL().SetText(QStringLiteral(
        "INSERT INTO TAVRO_VEN.TIPO_TABELA\n  (ID_TIPO_TABELA, DESCRICAO, NECESSITA_APROVACAO, NECESSITA_PERMISSAO, "
        "ID_TIPO_ALCADA, PERMITIR_ALTERAR_PRECO, TABELA_CUSTO, CAMPANHA_VENDA, TABELA_VENDA)\nVALUES\n"
        "  (:ID_TIPO_TABELA, :DESCRICAO, :NECESSITA_APROVACAO, :NECESSITA_PERMISSAO, :ID_TIPO_ALCADA, "
        ":PERMITIR_ALTERAR_PRECO, :TABELA_CUSTO, :CAMPANHA_VENDA, :TABELA_VENDA)"));
    Upd_Tipo_Tabela->DeleteSQL().SetText(
        QStringLiteral("delete /*PRG #4751*/ from TAVRO_VEN.TIPO_TABELA\nwhere\n  ID_TIPO_TABELA = :OLD_ID_TIPO_TABELA"));
    Q_Tipo_Tabela->SetUpdateObject(Upd_Tipo_Tabela);
    Q_Tipo_Tabela->AfterInsert = [this](TDataSet* d) { Q_Tipo_TabelaAfterInsert(d); };
    Q_Tipo_Tabela->BeforePost = [this](TDataSet* d) { Q_Tipo_TabelaBeforePost(d); };
    DS_Tipo_Tabela = new TDataSource(this);
    DS_Tipo_Tabela->SetDataSet(Q_Tipo_Tabela);

    DBGrid1 = new framework::TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DS_Tipo_Tabela);
    DBGrid1->SetReadOnly(true);
    DBGrid1->AddColumn(QStringLiteral("ID_TIPO_TABELA"), QStringLiteral("Código"), 60);
    DBGrid1->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 200);
    DBGrid1->AddColumn(QStringLiteral("CONFIRMAR"), QStringLiteral("Necessita Aprovação"), 110);
    // Hidden, yet still filled before a post. The dialog has no control for NECESSITA_PERMISSAO,
    // so a new row keeps the 0 set after the insert.
    DBGrid1->AddColumn(QStringLiteral("PERMISSAO"), QStringLiteral("Necessita Permissão"), 110)->Visible = false;
    DBGrid1->AddColumn(QStringLiteral("ALTERACAO"), QStringLiteral("Permite Alterar Preço"), 120);
    DBGrid1->AddColumn(QStringLiteral("CUSTO"), QStringLiteral("Tabela Custo"), 80);
    DBGrid1->AddColumn(QStringLiteral("VENDA"), QStringLiteral("Tabela Venda"), 80);
    DBGrid1->LayoutChanged();
    DBGrid1->OnTitleClick = [this](QObject*, framework::TColumn* c) { OnCliqueTitulo(DBGrid1, c); };
    // Passes B_Altera in place of the grid's own sender, so that a double click takes the alter
    // branch of B_NovoClick.
    DBGrid1->OnDblClick = [this](QObject*) { B_NovoClick(B_Altera); };
    FormLayout->addWidget(DBGrid1, 1);
    Grid = DBGrid1;
    B_Print->setEnabled(true);
    on(B_Novo, &QToolButton::clicked, this, [this](bool) { B_NovoClick(B_Novo); });
}

void TF_Tipo_Tabela::FormCreate(QObject* sender)
{
    TF_EntryGrid2::FormCreate(sender);
    MainTable = Q_Tipo_Tabela;
}

// Also reached from B_AlteraClick and B_ExcluiClick, which pass their sender on. A sender other
// than B_Novo, B_Altera or DBGrid1 ends in the delete branch, so a new caller must pass one of
// these three unless it means to delete.
void TF_Tipo_Tabela::B_NovoClick(QObject* sender)
{
    std::unique_ptr<TF_Tipo_Tabela_Detalhe> detalhe(TForm::Create<TF_Tipo_Tabela_Detalhe>(this, DS_Tipo_Tabela));
    Detalhe = detalhe.get();
    // Locals are destroyed in reverse order, so this guard resets Detalhe before the unique_ptr
    // deletes the dialog. It also runs when an exception leaves the method, and so the member
    // never outlives the form it points to.
    struct Limpa {
        TF_Tipo_Tabela* t;
        ~Limpa() { t->Detalhe = nullptr; }
    } limpa{this};
    if (sender == B_Novo)
        detalhe->NovoRegistro(Q_Tipo_Tabela);
    else if (sender == B_Altera || sender == DBGrid1)
        detalhe->AlteraRegistro(Q_Tipo_Tabela);
    else
        detalhe->ExcluiRegistro(Q_Tipo_Tabela);
}

void TF_Tipo_Tabela::B_PrintClick(QObject* sender)
{
    Grid = DBGrid1;
    TF_EntryGrid2::B_PrintClick(sender);
}

// Draws the key from the sequence at insert time, so the dialog can already show it. The flags get
// explicit numbers because a null would read as "Sim": approval, permission, cost and campaign
// start at 0, price alteration and sales table at 1.
void TF_Tipo_Tabela::Q_Tipo_TabelaAfterInsert(TDataSet* d)
{
    d->FieldByName(QStringLiteral("ID_TIPO_TABELA"))->SetAsFloat(GetSequencia(QStringLiteral("tavro_ven.sq_tipo_tabela")));
    for (const char* f : {"NECESSITA_APROVACAO", "NECESSITA_PERMISSAO", "TABELA_CUSTO", "CAMPANHA_VENDA"})
        d->FieldByName(QString::fromLatin1(f))->SetAsFloat(0);
    d->FieldByName(QStringLiteral("PERMITIR_ALTERAR_PRECO"))->SetAsFloat(1);
    d->FieldByName(QStringLiteral("TABELA_VENDA"))->SetAsFloat(1);
}

// Copies the state of each listed flag into its display column, so the grid agrees with the row
// without reopening the query. For example, TABELA_CUSTO changed from 0 to 1 turns CUSTO from
// "Não" into "Sim". CAMPANHA_VENDA has no display column and is not in the list.
void TF_Tipo_Tabela::Q_Tipo_TabelaBeforePost(TDataSet* d)
{
    const std::pair<const char*, const char*> colunas[] = {{"ALTERACAO", "PERMITIR_ALTERAR_PRECO"},
                                                           {"CONFIRMAR", "NECESSITA_APROVACAO"},
                                                           {"PERMISSAO", "NECESSITA_PERMISSAO"},
                                                           {"CUSTO", "TABELA_CUSTO"},
                                                           {"VENDA", "TABELA_VENDA"}};
    for (const auto& [exibe, flag] : colunas)
        d->FieldByName(QString::fromLatin1(exibe))->SetAsString(SimNao(d->FieldByName(QString::fromLatin1(flag))->Value()));
}
