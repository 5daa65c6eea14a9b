/*
 * Keeps postal codes by hand: a grid lists TAVRO_FIN.CEP with the city names, and a detail form
 * edits the row on which the grid stands. Grid and dialog share one query through one data source,
 * so they show the same record. The query caches changes and its update object holds the
 * statements that write them. The constructor builds query and source first; FormCreate then makes
 * the dialog over them and FormDestroy frees it. Printing hands the same query to a small report.
 */
#include "entities/cadastros/u_cep_cadastro.h"
#include "entities/componentes.h"

#include "entities/kit/ligacoes.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "framework/c_pesquisa_global2.h"
#include "framework/db_grid.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/dbcontrols.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

namespace {
// A namespace-scope object, so its constructor gets the screen's name and a factory at program
// start. The form itself is built when the factory is called with an owner.
const tavro::entities::TRegistroTela inscricao(QStringLiteral("TF_CepCadastro"),
                                               [](QWidget* owner) { return TForm::Create<TF_CepCadastro>(owner); });
// An edit mask in the VCL format: five digits, a hyphen escaped as a literal, three digits. The 1
// keeps the hyphen in the stored text, so 12345678 is held as 12345-678, and _ marks the blanks.
const QString kMascaraCep = QStringLiteral("00000\\-000;1;_");
}  // namespace

TF_CepCadastroDetalhe::TF_CepCadastroDetalhe(QWidget* owner, TDataSource* source) : TF_DetailGrid2(owner)
{
    setObjectName(QStringLiteral("F_CepCadastroDetalhe"));
    SetCaption(QStringLiteral("Detalhes Cep"));
    using entities::TTipoLigacao;
    DBEdit1 = static_cast<TDBEdit*>(entities::CriaControle(this, source, {"", "DBEdit1", "CEP", "", TTipoLigacao::Edit}));
    DBEdit2 = static_cast<TDBEdit*>(entities::CriaControle(this, source, {"", "DBEdit2", "LOGRADOURO", "", TTipoLigacao::Edit}));
    // Besides the edit, the record names the description text and the button that make up the city
    // row.
    const entities::TLigacao cidade{"", "DBEdit3", "CODIGO_CIDADE", "Cidade", TTipoLigacao::Edit, "DBText1", "CIDADE", "b_cep"};
    DBEdit3 = static_cast<TDBEdit*>(entities::CriaControle(this, source, cidade));
    QWidget* linha = entities::LinhaDoControle(this, source, cidade, DBEdit3);
    // The row builder has made button and text itself, so they are fetched by object name. The
    // names must match those in the cidade record, as findChild returns null for an unknown one.
    b_cep = linha->findChild<QToolButton*>(QStringLiteral("b_cep"));
    DBText1 = linha->findChild<TDBText*>(QStringLiteral("DBText1"));
    auto* form = entities::FormularioDialogo();
    form->setHorizontalSpacing(6);  // the screen's layout has no gap of its own
    form->addRow(QStringLiteral("Cep"), DBEdit1);
    form->addRow(QStringLiteral("Logradouro"), DBEdit2);
    form->addRow(QStringLiteral("Cidade"), linha);
    FormLayout->addLayout(form);
    FormLayout->addStretch(1);
    FirstTabField = DBEdit1;
    resize(480, 200);
    // The table comes through a lambda, so the lookup reads MainTable as it is at the time of use
    // and not as it is during construction.
    entities::LigaCampoCodificado(
        DBEdit3, b_cep, [this]() -> TDataSet* { return MainTable; }, CampoCidade());
}

entities::TCampoCodificado TF_CepCadastroDetalhe::CampoCidade()
{
    // One description of the city field for both the wiring in the constructor and DBEdit3Exit, so
    // they cannot drift apart. A code of 12 is sought as the number ID_CIDADE = 12, and its
    // DESCRICAO goes to the query's CIDADE column.
    return {.campoCodigo = QStringLiteral("CODIGO_CIDADE"),
            .campoDescricao = QStringLiteral("CIDADE"),
            .tabela = QStringLiteral("TAVRO_FIN.CIDADE"),
            .campo = QStringLiteral("DESCRICAO"),
            .chave = QStringLiteral("ID_CIDADE"),
            .chaveNumerica = true,
            .pesquisa =
                [] {
                    return F_PesquisaGlobal2->Open(
                        QStringLiteral("select id_cidade \"Código\", descricao \"Descrição\", uf \"UF\" from tavro_fin.cidade"),
                        1, 2, 1, pgWordSearch);
                },
            .vazio = entities::TCodigoVazio::Limpa};  // an empty code names no city
}

void TF_CepCadastroDetalhe::FormShow(QObject* sender)
{
    TF_DetailGrid2::FormShow(sender);
    // Set after the base has run, so the base's own work on show cannot move the focus away again.
    DBEdit1->setFocus();
}

void TF_CepCadastroDetalhe::DBEdit3Exit(QObject*)
{
    entities::SaidaCampo(MainTable, CampoCidade());
}

TF_Relatorio_Cep::TF_Relatorio_Cep(QObject* owner, TDataSet* cep) : TF_Relatorio_Default(owner)
{
    setObjectName(QStringLiteral("F_Relatorio_Cep"));
    QRLabel1 = QStringLiteral("Cep");
    DataSet = cep;
    ColumnHeaderHeight = 20;
    DetailHeight = 18;
    // Titles and values share left edge and width (0 and 100, then 110 and 400), which leaves a
    // gap of 10 between the columns. Change both bands together.
    ColumnHeaderBand1 = {TPrintable{QStringLiteral("Cep"), {}, 0, 100, Qt::AlignLeft, true},
                         TPrintable{QStringLiteral("Cidade"), {}, 110, 400, Qt::AlignLeft, true}};
    DetailBand1 = {TPrintable{{}, QStringLiteral("CEP"), 0, 100}, TPrintable{{}, QStringLiteral("CIDADE"), 110, 400}};
}

std::function<void(TF_Relatorio_Cep&)> TF_CepCadastro::MostraRelatorio = [](TF_Relatorio_Cep& r) { r.Preview(); };

TF_CepCadastro::TF_CepCadastro(QWidget* owner) : TF_EntryGrid2(owner)
{
    setObjectName(QStringLiteral("F_CepCadastro"));
    SetCaption(QStringLiteral("Cep"));
    Q_Cep = new TQuery(this);
    Q_Cep->SetName(QStringLiteral("Q_Cep"));
    Q_Cep->SetDatabaseName(QStringLiteral("Data_Base"));
    // The left join keeps codes whose city is missing. The outer select turns the alias CIDADE
    // into a plain column, so a condition placed at the WHERE mark can name it.
    Q_Cep->SQL().SetText(
        QStringLiteral("SELECT * FROM(\n SELECT CEP.CEP,\n        CEP.LOGRADOURO,\n        CEP.CODIGO_CIDADE,\n"
                       "        C.DESCRICAO CIDADE\n   FROM TAVRO_FIN.CEP\n"
                       "   LEFT JOIN TAVRO_FIN.CIDADE C ON CEP.CODIGO_CIDADE = C.ID_CIDADE\n) X\n"
                       "/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY CEP"));
    Q_Cep->SetCachedUpdates(true);
    Upd_Cep = new TUpdateSQL(this);
    // CEP is the key and can itself be edited, so the row is found by its value before the change.
    // CIDADE is not written, as it belongs to the joined table.
    Upd_Cep->ModifySQL().SetText(
        QStringLiteral("update TAVRO_FIN.CEP\nset\n  CEP = :CEP,\n  LOGRADOURO = :LOGRADOURO,\n"
                       "  CODIGO_CIDADE = :CODIGO_CIDADE\nwhere\n  CEP = :OLD_CEP"));
    Upd_Cep->InsertSQL().SetText(
        QStringLiteral("insert into TAVRO_FIN.CEP\n  (CEP, LOGRADOURO, CODIGO_CIDADE)\nvalues\n"
                       "  (:CEP, :LOGRADOURO, :CODIGO_CIDADE)"));
    Upd_Cep->DeleteSQL().SetText(QStringLiteral("delete from TAVRO_FIN.CEP\nwhere\n  CEP = :OLD_CEP"));
    Q_Cep->SetUpdateObject(Upd_Cep);
    Q_Cep->AfterOpen = [this](TDataSet* d) { Q_CepAfterOpen(d); };
    DS_Cep = new TDataSource(this);
    DS_Cep->SetDataSet(Q_Cep);
    DBGrid1 = new framework::TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DS_Cep);
    DBGrid1->SetReadOnly(true);
    DBGrid1->AddColumn(QStringLiteral("CEP"), QStringLiteral("Cep"), 90);
    DBGrid1->AddColumn(QStringLiteral("LOGRADOURO"), QStringLiteral("Logradouro"), 260);
    DBGrid1->AddColumn(QStringLiteral("CIDADE"), QStringLiteral("Cidade"), 180);
    DBGrid1->LayoutChanged();
    DBGrid1->OnTitleClick = [this](QObject*, framework::TColumn* c) { OnCliqueTitulo(DBGrid1, c); };
    // A double click takes the same path as the modify button.
    DBGrid1->OnDblClick = [this](QObject*) { B_AlteraClick(B_Altera); };
    FormLayout->addWidget(DBGrid1, 1);
    B_Print->setEnabled(true);
    on(B_Novo, &QToolButton::clicked, this, [this](bool) { B_NovoClick(B_Novo); });
}

void TF_CepCadastro::FormCreate(QObject* sender)
{
    TF_EntryGrid2::FormCreate(sender);
    MainTable = Q_Cep;
    Detalhe = TForm::Create<TF_CepCadastroDetalhe>(this, DS_Cep);
}

void TF_CepCadastro::FormDestroy(QObject* sender)
{
    TF_EntryGrid2::FormDestroy(sender);
    // The pointer is cleared after the release, so a second call does not free the dialog again.
    if (Detalhe) {
        Detalhe->Free();
        Detalhe = nullptr;
    }
}

void TF_CepCadastro::FormShow(QObject* sender)
{
    TF_EntryGrid2::FormShow(sender);
    // Closing first makes each show read the table afresh.
    Q_Cep->Close();
    Q_Cep->Open();
}

void TF_CepCadastro::B_NovoClick(QObject*)
{
    Detalhe->NovoRegistro(Q_Cep);
}

void TF_CepCadastro::B_AlteraClick(QObject* sender)
{
    TF_EntryGrid2::B_AlteraClick(sender);
    Detalhe->AlteraRegistro(Q_Cep);
}

void TF_CepCadastro::B_ExcluiClick(QObject* sender)
{
    TF_EntryGrid2::B_ExcluiClick(sender);
    Detalhe->ExcluiRegistro(Q_Cep);
}

void TF_CepCadastro::B_PrintClick(QObject* sender)
{
    Grid = nullptr;  // the base lists no grid here
    TF_EntryGrid2::B_PrintClick(sender);
    // The report lives on the stack, so MostraRelatorio, or what a test puts in its place, must be
    // done with it before returning.
    TF_Relatorio_Cep relatorio(this, Q_Cep);
    MostraRelatorio(relatorio);
}

// Runs on each opening, so the mask is set again after FormShow has reopened the query.
void TF_CepCadastro::Q_CepAfterOpen(TDataSet* d)
{
    d->FieldByName(QStringLiteral("CEP"))->SetEditMask(kMascaraCep);
}
