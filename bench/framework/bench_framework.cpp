// A browse grid over 100,000 rows: open the query and show it, then scroll to the end and back.
// The grid reads only the rows it paints; the counter "rows_read" shows how many it read.
// A browse opening 10,000, 100,000 and 1,000,000 rows until its grid shows the first page, with
// every row read at open and with the rows read on demand: time and the process's peak memory.

#include "framework/db_grid.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "support/testdb.h"

#include "../ratio_reporter.h"

#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Server {
    Server()
    {
        handle.connectionName = QStringLiteral("bench_framework");
        db.open(handle.connectionName);
        database.SetDatabaseName(QStringLiteral("Data_Base"));
        database.AttachHandle(&handle);
        for (auto [table, rows] : {std::pair{"bench_cidade", 100000}, {"bench_linha", 1000000}}) {
            database.Execute(
                QStringLiteral("CREATE TABLE tavro.%1 AS SELECT g::numeric codigo, 'Cidade ' || g nome, "
                               "(ARRAY['SC','PR','RS','SP'])[1 + g % 4]::varchar(2) uf, DATE '2000-01-01' + g % 9000 fundacao "
                               "FROM generate_series(1, %2) g")
                    .arg(QLatin1String(table))
                    .arg(rows));
        }
        database.Execute(QStringLiteral("ALTER TABLE tavro.bench_linha ADD PRIMARY KEY (codigo)"));
        database.Execute(QStringLiteral("ANALYZE tavro.bench_linha"));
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

// The process's resident size and its peak since the last reset, in kB (/proc/self/status).
long statusKb(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray wanted = QByteArray(key) + ':';
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(wanted))
            return line.mid(wanted.size()).trimmed().split(' ').first().toLong();
    }
    return -1;
}

bool resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

std::map<std::string, std::vector<double>>& peaks()
{
    static std::map<std::string, std::vector<double>> map;
    return map;
}

// Opens the browse over the first `rows` rows and lets the grid paint its first page.
void browseOpen(benchmark::State& state, int rows, bool onDemand, const std::string& name)
{
    server();
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        const bool peakKnown = resetPeak();
        const long before = statusKb("VmRSS");
        auto query = std::make_unique<TQuery>();
        query->SetDatabaseName(QStringLiteral("Data_Base"));
        query->SQL().SetText(
            QStringLiteral("SELECT codigo, nome, uf, fundacao FROM tavro.bench_linha "
                           "WHERE codigo <= :ate ORDER BY codigo"));
        query->ParamByName(QStringLiteral("ate")).SetAsInteger(rows);
        query->SetFetchOnDemand(onDemand);
        auto source = std::make_unique<TDataSource>();
        source->SetDataSet(query.get());
        auto grid = std::make_unique<tavro::framework::TDBGrid>();
        grid->resize(800, 600);
        grid->SetDataSource(source.get());
        grid->show();
        QApplication::processEvents();
        state.ResumeTiming();
        query->Open();
        QApplication::processEvents();
        state.PauseTiming();
        if (query->RecordCount() != rows || grid->Model()->RowsRead() == 0)
            state.SkipWithError("the grid did not show the rows");
        const long peak = statusKb(peakKnown ? "VmHWM" : "VmRSS");
        peaks()[name].push_back((peak - before) / 1024.0);
        state.counters["rows_held"] = query->BufferedRows();
        grid.reset();
        source.reset();
        query.reset();
        state.ResumeTiming();
    }
}

void registerBrowseOpen()
{
    for (int rows : {10000, 100000, 1000000}) {
        for (bool onDemand : {false, true}) {
            const std::string name =
                std::string("BM_BrowseOpen") + (onDemand ? "OnDemand" : "AllRows") + "_" + std::to_string(rows);
            benchmark::RegisterBenchmark(name.c_str(),
                                         [rows, onDemand, name](benchmark::State& s) { browseOpen(s, rows, onDemand, name); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
        }
    }
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    registerBrowseOpen();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* rows : {"10000", "100000", "1000000"}) {
        const std::string all = std::string("BM_BrowseOpenAllRows_") + rows;
        const std::string lazy = std::string("BM_BrowseOpenOnDemand_") + rows;
        if (!reporter.times.count(all) || !reporter.times.count(lazy))
            continue;
        std::printf(
            "browse of %s rows, first page: all rows %.0f ms, %.1f MB; on demand %.0f ms, %.1f MB; "
            "time on demand / all rows %.3fx\n",
            rows, reporter.times[all], median(peaks()[all]), reporter.times[lazy], median(peaks()[lazy]),
            reporter.ratio(lazy, all));
    }
    benchmark::Shutdown();
    return 0;
}
