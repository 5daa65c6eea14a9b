#include "framework/c_entry_grid2.h"

#include "framework/db_grid.h"
#include "framework/sql_markers.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"

#include <QAction>
#include <QToolButton>

using namespace tavro;
using namespace tavro::framework;

TF_EntryGrid2::TF_EntryGrid2(QWidget* owner) : TEntryGridBase(owner, 2)
{
    SetKeyPreview(true);
}

TF_EntryGrid2::~TF_EntryGrid2() = default;

void TF_EntryGrid2::FormShow(QObject*)
{
    if (!MainTableFiltro)
        SetMaintableFiltro(MainTable);
    if (MainTableFiltro)
        SQL_INICIAL_Filtro = MainTableFiltro->SQL().Text();
    ui::Application().ProcessMessages();
    leDireitos(NO_Insert, NO_Update, NO_Delete);
    B_Novo->setEnabled(!NO_Insert);
    B_Altera->setText(NO_Update ? QStringLiteral("&Visualiza") : QStringLiteral("&Altera"));
    B_Exclui->setEnabled(!NO_Delete);
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    if (MainTable) {
        MainTable->SetFetchOnDemand(true);  // the grid reads the rows it shows
        MainTable->Open();
    }
}

void TF_EntryGrid2::FormDestroy(QObject*)
{
    if (MainTable)
        MainTable->Close();
}

void TF_EntryGrid2::filtra(bool oculto, const QString* condicao)
{
    if (!MainTableFiltro)
        return;
    const QString antes = MainTableFiltro->SQL().Text();
    auto dialog = std::make_unique<TF_FiltroGlobal>();
    dialog->SQL_MAINTABLE = SQL_INICIAL_Filtro;
    dialog->SetCriterio(ULTIMO_CRITERIO_Filtro);
    dialog->CONDICAO_EXTRA = condicao ? *condicao : ULTIMA_CONDICAO_EXTRA;
    dialog->SetOrdemCommaText(ULTIMO_ORDER_BY_Filtro);
    const QString novo = dialog->Filtro(*MainTableFiltro, oculto);
    const TParams valores = dialog->ParametersValues;
    const TCriterioFiltro criterio = dialog->Criterio();
    const QString ordem = dialog->OrdemCommaText();
    const QString extra = dialog->CONDICAO_EXTRA;
    dialog.reset();
    if (novo.compare(antes, Qt::CaseInsensitive) == 0)
        return;
    ULTIMO_CRITERIO_Filtro = criterio;
    ULTIMO_ORDER_BY_Filtro = ordem;
    if (condicao)
        ULTIMA_CONDICAO_EXTRA = extra;
    ui::HourGlass hourGlass;
    MainTableFiltro->Close();
    MainTableFiltro->SQL().SetText(novo);
    MainTableFiltro->Params().AssignValues(valores);
    MainTableFiltro->Open();
}

void TF_EntryGrid2::B_FiltroClick(QObject*)
{
    filtra(false, nullptr);
}

void TF_EntryGrid2::AplicaFiltro(const QString& Condicao)
{
    filtra(true, &Condicao);
}

void TF_EntryGrid2::OnCliqueTitulo(TDBGrid* grid, TColumn* column)
{
    auto* query = grid ? qobject_cast<TQuery*>(grid->DataSet()) : nullptr;
    if (!query || !column)
        return;
    ui::HourGlass hourGlass;
    const QString campo = column->FieldName;  // the grid's columns are rebuilt when the query reopens
    const QString q = ColunaSql(query, campo);
    const QString texto = query->SQL().Text();
    const QString direcao = texto.contains(QStringLiteral("ORDER BY ") + q + kOrdemAsc) ? kOrdemDesc : kOrdemAsc;
    const int p = texto.indexOf(kMarcadorOrderBy);
    const TParams params = query->Params();
    TStrings sql;
    sql.SetText(p >= 0 ? texto.left(p) : QStringLiteral("SELECT * FROM (") + texto + QStringLiteral(") X"));
    sql.Add(kMarcadorOrderBy);
    sql.Add(QStringLiteral("ORDER BY ") + q + direcao);
    query->Close();
    query->SQL().Assign(sql);
    query->Params().AssignValues(params);
    query->Open();
    if (query == MainTableFiltro)
        ULTIMO_ORDER_BY_Filtro = campo;
}

void TF_EntryGrid2::FormKeyPress(QObject*, QChar& key)
{
    if (key == QLatin1Char('\r')) {
        key = QChar();
        focusNextChild();
    }
}

void TF_EntryGrid2::AtualizaValueFields(const QString& pChaveUnica)
{
    if (!MainTable || !MainTable->Active() || MainTable->IsEmpty())
        return;
    TQuery fresca;
    fresca.SetDatabaseName(QStringLiteral("Data_Base"));
    fresca.SQL().Add(QStringLiteral("SELECT * FROM ( ") + SQL_INICIAL_Filtro + QStringLiteral(" ) X"));
    fresca.SQL().Add(QStringLiteral(" WHERE ") + NomeColunaSql(MainTable, pChaveUnica) + QStringLiteral(" = :pChaveUnica"));
    for (int i = 0; i < fresca.Params().Count(); ++i) {
        TParam& p = fresca.Params()[i];
        if (p.Name().compare(QStringLiteral("pChaveUnica"), Qt::CaseInsensitive) == 0) {
            TField* key = MainTable->FieldByName(pChaveUnica);
            p.SetDataType(key->DataType());
            p.SetValue(key->Value());
        } else if (TParam* own = MainTable->Params().FindParam(p.Name())) {
            p.Assign(*own);
        }
    }
    fresca.Open();
    if (fresca.IsEmpty())
        return;
    // The row shows the database's values without anything being written: the copy goes through an
    // update object that writes nothing. Unsaved changes of the user are never thrown away: with
    // changes pending the row is left as it is.
    if (MainTable->UpdatesPending() || MainTable->State() != dsBrowse)
        return;
    TUpdateSQL nada;
    nada.ModifySQL().SetText(QStringLiteral("/* releitura da linha */"));
    TUpdateSQL* anterior = MainTable->UpdateObject();
    const bool cached = MainTable->CachedUpdates();
    struct Restore {
        TQuery* table;
        TUpdateSQL* anterior;
        bool cached;
        ~Restore()
        {
            if (table->State() != dsBrowse)
                table->Cancel();
            table->SetUpdateObject(anterior);
            table->SetCachedUpdates(cached);
        }
    } restore{MainTable, anterior, cached};
    MainTable->SetCachedUpdates(true);
    MainTable->SetUpdateObject(&nada);
    MainTable->Edit();
    for (int i = 0; i < fresca.FieldCount() && i < MainTable->FieldCount(); ++i)
        MainTable->Fields(i)->SetValue(fresca.Fields(i)->Value());
    MainTable->ApplyUpdates();
    MainTable->CommitUpdates();
}
