// A browse grid over 100,000 rows: open the query and show it, then scroll to the end and back.
// The grid reads only the rows it paints; the counter "rows_read" shows how many it read.

#include "framework/db_grid.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "support/testdb.h"

#include <QApplication>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct Server {
    Server()
    {
        handle.connectionName = QStringLiteral("bench_framework");
        db.open(handle.connectionName);
        database.SetDatabaseName(QStringLiteral("Data_Base"));
        database.AttachHandle(&handle);
        database.Execute(QStringLiteral(
            "CREATE TABLE tavro.bench_cidade AS SELECT g::numeric codigo, 'Cidade ' || g nome, "
            "(ARRAY['SC','PR','RS','SP'])[1 + g % 4]::varchar(2) uf, DATE '2000-01-01' + g % 9000 fundacao "
            "FROM generate_series(1, 100000) g"));
    }
    tavro::test::FreshDatabase db;
    TDbHandle handle;
    TDatabase database;
};

Server& server()
{
    static Server s;
    return s;
}

void BM_BrowseOpenAndScroll(benchmark::State& state)
{
    server();
    for (auto _ : state) {
        TQuery query;
        query.SetDatabaseName(QStringLiteral("Data_Base"));
        query.SQL().SetText(QStringLiteral("SELECT codigo, nome, uf, fundacao FROM tavro.bench_cidade ORDER BY codigo"));
        TDataSource source;
        source.SetDataSet(&query);
        tavro::framework::TDBGrid grid;
        grid.resize(800, 600);
        grid.SetDataSource(&source);
        grid.show();
        query.Open();
        QApplication::processEvents();
        QScrollBar* bar = grid.verticalScrollBar();
        for (int step = 0; step <= 20; ++step) {
            bar->setValue(bar->maximum() * step / 20);
            QApplication::processEvents();
        }
        query.Last();
        QApplication::processEvents();
        query.First();
        QApplication::processEvents();
        state.counters["rows"] = query.RecordCount();
        state.counters["rows_read"] = grid.Model()->RowsRead();
    }
}
BENCHMARK(BM_BrowseOpenAndScroll)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
