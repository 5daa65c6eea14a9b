#include "framework/c_entry_grid5.h"

#include "framework/c_filtro_global2.h"
#include "framework/db_grid.h"
#include "framework/sql_markers.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/dbgrid.h"

#include <QAction>
#include <QApplication>
#include <QToolButton>

using namespace tavro;
using namespace tavro::framework;

TF_EntryGrid5::TF_EntryGrid5(QWidget* owner) : TEntryGridBase(owner, 5)
{
    MainTable = new TQuery(this);
    MainTable->SetName(QStringLiteral("MainTable"));
    MainTable->SetDatabaseName(QStringLiteral("Data_Base"));
    MainTable->SetCachedUpdates(true);
    MainTable->SetFetchOnDemand(true);  // the grid reads the rows it shows
    UPD_MainTable = new TUpdateSQL(this);
    MainTable->SetUpdateObject(UPD_MainTable);
    MainTable->AfterOpen = [this](TDataSet* ds) { MainTableAfterOpen(ds); };
    MainTable->AfterPost = [this](TDataSet* ds) { MainTableAfterPost(ds); };
    MainTable->AfterDelete = [this](TDataSet* ds) { MainTableAfterDelete(ds); };
    DS_MainTable = new TDataSource(this);
    DS_MainTable->SetDataSet(MainTable);
    Q_Criterio_Filtro2 = new TQuery(this);
    Q_Criterio_Filtro2->SetName(QStringLiteral("Q_Criterio_Filtro2"));
    Upd_Criterio = new TUpdateSQL(this);
    PreparaTabelaCriterio(Q_Criterio_Filtro2, Upd_Criterio);
    if (B_Localiza)
        ui::on(B_Localiza, &QToolButton::clicked, this, [this](bool) { B_LocalizaClick(B_Localiza); });
}

void TF_EntryGrid5::FormShow(QObject*)
{
    Q_Criterio_Filtro2->Open();
    ui::Application().ProcessMessages();
    bool ni = false, nu = false, nd = false;
    leDireitos(ni, nu, nd);
    NO_Insert = ni;
    NO_Update = nu;
    NO_Delete = nd;
    MainTable->Open();
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    B_Novo->setEnabled(!NO_Insert);
    const bool row = MainTable->Active() && !MainTable->IsEmpty();
    for (auto [button, enabled] : {std::pair{B_Altera, row}, {B_Print, row}, {B_Exclui, row && !NO_Delete}}) {
        if (!button->isHidden())
            button->setEnabled(enabled);
    }
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::MainTableAfterDelete(TDataSet*)
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterPost(TDataSet*)
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterOpen(TDataSet*)
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::B_FiltroClick(QObject*)
{
    F_FiltroGlobal2 = new TF_FiltroGlobal2(this);
    struct Release {
        TF_FiltroGlobal2*& dialog;
        ~Release()
        {
            delete dialog;
            dialog = nullptr;
        }
    } release{F_FiltroGlobal2};
    CopiaRegistros(F_FiltroGlobal2->Q_Criterio, Q_Criterio_Filtro2);
    F_FiltroGlobal2->Filtro(*MainTable);
    if (F_FiltroGlobal2->OK)
        CopiaRegistros(Q_Criterio_Filtro2, F_FiltroGlobal2->Q_Criterio);
}

void TF_EntryGrid5::FormDestroy(QObject*)
{
    MainTable->Close();
}

void TF_EntryGrid5::FormClose(QObject*, ui::TCloseAction&)
{
    Q_Criterio_Filtro2->Close();
}

void TF_EntryGrid5::FormKeyPress(QObject*, QChar& key)
{
    if (key != QLatin1Char('\r'))
        return;
    QWidget* focus = QApplication::focusWidget();
    if (auto* grid = qobject_cast<framework::TDBGrid*>(focus)) {
        grid->SelectNextColumn();
        return;
    }
    if (auto* grid = qobject_cast<ui::TDBGrid*>(focus)) {
        grid->SelectNextColumn();
        return;
    }
    key = QChar();
    focusNextChild();
}

void TF_EntryGrid5::B_LocalizaClick(QObject*)
{
    ui::TakeFocusAway(this);
}

void TF_EntryGrid5::CliqueTitulo(framework::TDBGrid* grid, framework::TColumn* column)
{
    framework::CliqueTitulo(grid, column);
}

void TF_EntryGrid5::CliqueTituloCxGrid(ui::TDBGrid* pGrid, ui::TColumn* column)
{
    if (!pGrid || !column)
        return;
    auto* own = findChild<ui::TDBGrid*>(pGrid->objectName());
    auto* query = own && own->DataSource() ? qobject_cast<TQuery*>(own->DataSource()->DataSet()) : nullptr;
    if (!query)
        return;
    ui::HourGlass hourGlass;
    const QString direcao = column->SortOrder == ui::TSortOrder::soAscending ? QStringLiteral("ASC") : QStringLiteral("DESC");
    OrdenaPorMarcador(*query, ColunaSql(query, column->FieldName), QLatin1Char(' ') + direcao, true);
}
