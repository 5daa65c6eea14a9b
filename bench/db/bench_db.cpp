// Opening and scanning 100,000 rows through the dataset against a raw forward-only QSqlQuery on the
// same connection; and 100,000 rows of date columns scanned with TZ unset, with TZ naming the
// system's zone, and copied to the client as text (COPY TO STDOUT, as psql's \copy); prints the
// ratios. The tables are the suite's, under its row security: the scans run as the application
// role after the connection proved its password; the copy runs as the owner. And 100,000 cached
// changes (inserts, modifications, deletions) posted, then written in a transaction that is rolled
// back or lost with its connection: the undos that make them pending again against the posts; and
// one whose COMMIT's answer is lost after the server stored it: the redos that make them done. And
// the memory a cached change written in a transaction holds until the commit: its undo alone (the
// update handler takes it as done) against its undo with the statement the transaction logs to run
// again after a loss (written by an update object).

#include "platform/db/bound_statement.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/updatesql.h"
#include "support/corta_commit.h"
#include "support/testdb.h"
#include "../exchange_counter.h"
#include "../ratio_reporter.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <libpq-fe.h>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kRows = 100000;
const QString kSelect = QStringLiteral("select id, nome, valor, data from tavro.bench order by id");
const QString kSelectDates = QStringLiteral("select id, d1, d2, d3, d4 from tavro.bench_dates order by id");

std::unique_ptr<tavro::test::FreshDatabase> g_fresh;
QSqlDatabase g_conn;
TDbHandle g_handle;
std::unique_ptr<TDatabase> g_db;

void becomeUser()
{
    tavro::db::ExecBound(g_conn, QStringLiteral("SELECT tavro.set_role($1, $2)"),
                         {QStringLiteral("TAVRO_USER"), QStringLiteral("bench")});
}

void setUp()
{
    g_fresh = std::make_unique<tavro::test::FreshDatabase>();
    g_conn = g_fresh->open(QStringLiteral("bench"));
    QSqlQuery q(g_conn);
    if (!q.exec(QStringLiteral(
            "create table tavro.bench (id integer primary key, nome varchar(40), valor numeric(12,2), data timestamp)")) ||
        !q.exec(QStringLiteral(
                    "insert into tavro.bench select g, 'nome ' || g, g * 1.25, timestamp '2026-01-01' + g * interval '1 minute' "
                    "from generate_series(1, %1) g")
                    .arg(kRows)))
        qFatal("%s", qPrintable(q.lastError().text()));
    // d1 is the suite's date (orafce) over 9,000 days, d3 PostgreSQL's over 200; d2 to the minute,
    // d4 with milliseconds.
    if (!q.exec(QStringLiteral(
            "create table tavro.bench_dates (id integer primary key, d1 date, d2 timestamp, d3 pg_catalog.date, d4 timestamp)")) ||
        !q.exec(
            QStringLiteral(
                "insert into tavro.bench_dates select g, date '2000-01-01' + g % 9000, timestamp '2026-01-01' + g * interval '1 minute', "
                "date '2020-01-01' + g / 500, timestamp '2026-01-01' + g * interval '1001 milliseconds' "
                "from generate_series(1, %1) g")
                .arg(kRows)))
        qFatal("%s", qPrintable(q.lastError().text()));
    if (!q.exec(QStringLiteral("grant select on tavro.bench, tavro.bench_dates to tavro_user")) ||
        !q.exec(QStringLiteral("grant update on tavro.bench to tavro_user")) ||
        !q.exec(QStringLiteral("select tavro.protege_linhas()")) ||
        !q.exec(QStringLiteral("insert into tavro.senha_role values ('tavro_user', crypt('bench', gen_salt('bf')))")))
        qFatal("%s", qPrintable(q.lastError().text()));
    becomeUser();
    g_handle.connectionName = QStringLiteral("bench");
    g_db = std::make_unique<TDatabase>();
    g_db->SetDatabaseName(QStringLiteral("Data_Base"));
    g_db->AttachHandle(&g_handle);
}

void BM_RawQuery(benchmark::State& state)
{
    for (auto _ : state) {
        QSqlQuery q(g_conn);
        q.setForwardOnly(true);
        q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        if (!q.exec(kSelect))
            state.SkipWithError("query failed");
        int rows = 0;
        double sum = 0;
        while (q.next()) {
            sum += q.value(0).toDouble() + q.value(2).toDouble();
            benchmark::DoNotOptimize(q.value(1));
            benchmark::DoNotOptimize(q.value(3));
            ++rows;
        }
        benchmark::DoNotOptimize(sum);
        if (rows != kRows)
            state.SkipWithError("wrong row count");
    }
}
BENCHMARK(BM_RawQuery)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_DataSet(benchmark::State& state)
{
    TQuery query;
    query.SetDatabaseName(QStringLiteral("Data_Base"));
    query.SQL().SetText(kSelect);
    for (auto _ : state) {
        query.Open();
        TField* id = query.FieldByName(QStringLiteral("ID"));
        TField* nome = query.FieldByName(QStringLiteral("NOME"));
        TField* valor = query.FieldByName(QStringLiteral("VALOR"));
        TField* data = query.FieldByName(QStringLiteral("DATA"));
        int rows = 0;
        double sum = 0;
        while (!query.Eof()) {
            sum += id->Value().toDouble() + valor->Value().toDouble();
            benchmark::DoNotOptimize(nome->Value());
            benchmark::DoNotOptimize(data->Value());
            ++rows;
            query.Next();
        }
        benchmark::DoNotOptimize(sum);
        if (rows != kRows)
            state.SkipWithError("wrong row count");
        query.Close();
    }
}
BENCHMARK(BM_DataSet)->Unit(benchmark::kMillisecond)->MinTime(3);

void setTz(const char* value)
{
    if (value)
        qputenv("TZ", value);
    else
        qunsetenv("TZ");
    tzset();
}

void scanDates(benchmark::State& state)
{
    TQuery query;
    query.SetDatabaseName(QStringLiteral("Data_Base"));
    query.SQL().SetText(kSelectDates);
    for (auto _ : state) {
        query.Open();
        TField* fields[] = {query.FieldByName(QStringLiteral("D1")), query.FieldByName(QStringLiteral("D2")),
                            query.FieldByName(QStringLiteral("D3")), query.FieldByName(QStringLiteral("D4"))};
        int rows = 0;
        while (!query.Eof()) {
            for (TField* f : fields)
                benchmark::DoNotOptimize(f->Value());
            ++rows;
            query.Next();
        }
        if (rows != kRows)
            state.SkipWithError("wrong row count");
        query.Close();
    }
}

void BM_DatesTzUnset(benchmark::State& state)
{
    const QByteArray saved = qgetenv("TZ");
    const bool had = qEnvironmentVariableIsSet("TZ");
    setTz(nullptr);
    scanDates(state);
    setTz(had ? saved.constData() : nullptr);
}
BENCHMARK(BM_DatesTzUnset)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_DatesTzSet(benchmark::State& state)
{
    const QByteArray saved = qgetenv("TZ");
    const bool had = qEnvironmentVariableIsSet("TZ");
    setTz(":/etc/localtime");
    scanDates(state);
    setTz(had ? saved.constData() : nullptr);
}
BENCHMARK(BM_DatesTzSet)->Unit(benchmark::kMillisecond)->MinTime(3);

// The same rows as text to the client, through a connection of its own.
void BM_DatesCopy(benchmark::State& state)
{
    PGconn* conn = PQconnectdb(g_fresh->connInfo().toUtf8().constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        state.SkipWithError("no connection");
        PQfinish(conn);
        return;
    }
    const QByteArray copy = QStringLiteral("copy (%1) to stdout").arg(kSelectDates).toUtf8();
    for (auto _ : state) {
        PGresult* r = PQexec(conn, copy.constData());
        if (PQresultStatus(r) != PGRES_COPY_OUT)
            state.SkipWithError("copy failed");
        PQclear(r);
        int rows = 0;
        char* line = nullptr;
        int n;
        while ((n = PQgetCopyData(conn, &line, 0)) > 0) {
            benchmark::DoNotOptimize(line);
            PQfreemem(line);
            ++rows;
        }
        while ((r = PQgetResult(conn)))
            PQclear(r);
        if (rows != kRows)
            state.SkipWithError("wrong row count");
    }
    PQfinish(conn);
}
BENCHMARK(BM_DatesCopy)->Unit(benchmark::kMillisecond)->MinTime(3);

// ---- the undo of cached changes ----

enum class Change { Insert, Modify, Delete };

// The bench rows in a cached dataset whose writes an update handler takes as done without a
// statement, so that the times are the dataset's own; each kind of change made to every row (an
// insert: as many rows appended; deletions from the last row).
std::unique_ptr<TQuery> openForChanges()
{
    auto query = std::make_unique<TQuery>();
    query->SetDatabaseName(QStringLiteral("Data_Base"));
    query->SQL().SetText(QStringLiteral("select id, nome from tavro.bench order by id"));
    query->SetCachedUpdates(true);
    query->OnUpdateRecord = [](TDataSet*, TUpdateKind, TUpdateAction& action) { action = uaApplied; };
    query->Open();
    return query;
}

void postChanges(TQuery& query, Change change)
{
    TField* id = query.FieldByName(QStringLiteral("ID"));
    TField* nome = query.FieldByName(QStringLiteral("NOME"));
    query.DisableControls();
    if (change == Change::Insert) {
        for (int i = 1; i <= kRows; ++i) {
            query.Append();
            id->SetAsInteger(kRows + i);
            nome->SetAsString(QStringLiteral("novo"));
            query.Post();
        }
    } else if (change == Change::Modify) {
        for (query.First(); !query.Eof(); query.Next()) {
            query.Edit();
            nome->SetAsString(QStringLiteral("alterado"));
            query.Post();
        }
    } else {
        // From the last row, as a row deleted moves those after it.
        while (!query.IsEmpty()) {
            query.Last();
            query.Delete();
        }
    }
    query.EnableControls();
}

void BM_PostChanges(benchmark::State& state, Change change)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto query = openForChanges();
        state.ResumeTiming();
        postChanges(*query, change);
        state.PauseTiming();
        query.reset();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_PostChanges, insert, Change::Insert)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK_CAPTURE(BM_PostChanges, modify, Change::Modify)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK_CAPTURE(BM_PostChanges, delete, Change::Delete)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The changes posted, then written in a transaction that holds work (a temporary table created).
std::unique_ptr<TQuery> writeChanges(Change change)
{
    auto query = openForChanges();
    postChanges(*query, change);
    g_db->StartTransaction();
    g_db->Execute(QStringLiteral("create temporary table bench_undo (x integer)"));
    query->ApplyUpdates();
    return query;
}

// The host closes its connection and opens it again (on the socket folder host, when given).
void reopen(const QString& host = {})
{
    g_conn.close();
    if (!host.isEmpty())
        g_conn.setHostName(host);
    if (!g_conn.open())
        qFatal("%s", qPrintable(g_conn.lastError().text()));
}

// The new session after a loss: its losses not yet shown, the application role taken again.
void afterLoss()
{
    ForgetShownConnectionLosses();
    becomeUser();
}

// The server ends the host's session, and a statement finds it: the transaction is lost while the
// connection is (the host has not opened it again yet).
void loseSession()
{
    static QSqlDatabase other = g_fresh->open(QStringLiteral("bench_other"));
    QSqlQuery q(other);
    if (!q.exec(QStringLiteral("select pg_terminate_backend(%1, 10000)").arg(PQbackendPID(tavro::db::pgConnection(g_conn)))))
        qFatal("%s", qPrintable(q.lastError().text()));
    try {
        g_db->Execute(QStringLiteral("select 1"));
    } catch (const EDatabaseError&) {
    }
}

// The changes written, then the transaction rolled back, or lost with its connection: its commit,
// while the connection is still lost, reports it. Timed: the rollback or the failed commit, which
// run the undos. The host then opens the connection again.
void BM_Undo(benchmark::State& state, Change change, bool lost)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto query = writeChanges(change);
        if (lost)
            loseSession();
        state.ResumeTiming();
        if (lost) {
            try {
                g_db->Commit();
                state.SkipWithError("the lost transaction committed");
            } catch (const EDatabaseError&) {
            }
        } else {
            g_db->Rollback();
        }
        state.PauseTiming();
        if (!query->CachedChangesPending())
            state.SkipWithError("the changes are not pending again");
        query.reset();
        if (lost) {
            reopen();
            afterLoss();
        }
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_Undo, insert_rollback, Change::Insert, false)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK_CAPTURE(BM_Undo, modify_rollback, Change::Modify, false)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK_CAPTURE(BM_Undo, delete_rollback, Change::Delete, false)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK_CAPTURE(BM_Undo, insert_lost, Change::Insert, true)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK_CAPTURE(BM_Undo, modify_lost, Change::Modify, true)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK_CAPTURE(BM_Undo, delete_lost, Change::Delete, true)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The changes written, then the COMMIT's answer cut by a go-between after the server stored the
// transaction (its undos make the changes pending again), and the host opens the connection again.
// Timed: the new session's first statement, which asks the server what became of the transaction,
// runs the redos that make the changes done and says they are stored.
void BM_Redo(benchmark::State& state, Change change)
{
    tavro::test::CortaCommit corte(g_fresh->connInfo());
    const QString direct = g_conn.hostName();
    reopen(corte.pasta());
    becomeUser();
    for (auto _ : state) {
        state.PauseTiming();
        auto query = writeChanges(change);
        corte.arma();
        try {
            g_db->Commit();
            state.SkipWithError("the commit's answer was not cut");
        } catch (const EDatabaseError&) {
        }
        reopen();
        state.ResumeTiming();
        try {
            g_db->Execute(QStringLiteral("select 1"));
            state.SkipWithError("the stored commit was not told");
        } catch (const EDatabaseError& e) {
            if (e.CommitOutcome() != TCommitOutcome::Stored)
                state.SkipWithError("the commit was not told stored");
        }
        state.PauseTiming();
        if (query->CachedChangesPending())
            state.SkipWithError("the stored changes are pending");
        query.reset();
        afterLoss();
        state.ResumeTiming();
    }
    reopen(direct);
    becomeUser();
}
BENCHMARK_CAPTURE(BM_Redo, insert, Change::Insert)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK_CAPTURE(BM_Redo, modify, Change::Modify)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK_CAPTURE(BM_Redo, delete, Change::Delete)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// ---- the memory a change holds until the commit ----

constexpr int kLogged = 20000;

// Bytes the heap holds now.
size_t heapBytes()
{
    malloc_trim(0);
    return mallinfo2().uordblks;
}

// kLogged modifications posted, then written in a transaction: by the update handler (the undo
// alone), or by an update object's statement (the undo and the logged statement). Reported: the
// bytes each change holds between the write and the commit.
void BM_ChangeBytes(benchmark::State& state, bool statement)
{
    for (auto _ : state) {
        auto query = std::make_unique<TQuery>();
        query->SetDatabaseName(QStringLiteral("Data_Base"));
        query->SQL().SetText(QStringLiteral("select id, nome from tavro.bench where id <= %1 order by id").arg(kLogged));
        query->SetCachedUpdates(true);
        TUpdateSQL update;
        if (statement) {
            update.ModifySQL().SetText(QStringLiteral("update tavro.bench set nome = :nome where id = :old_id"));
            update.SetDataSet(query.get());
            query->SetUpdateObject(&update);
        } else {
            query->OnUpdateRecord = [](TDataSet*, TUpdateKind, TUpdateAction& action) { action = uaApplied; };
        }
        query->Open();
        postChanges(*query, Change::Modify);
        g_db->StartTransaction();
        const size_t before = heapBytes();
        query->ApplyUpdates();
        const size_t after = heapBytes();
        state.counters["bytes_per_change"] = double(after > before ? after - before : 0) / kLogged;
        g_db->Rollback();
        query.reset();
    }
}
BENCHMARK_CAPTURE(BM_ChangeBytes, undo_alone, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ChangeBytes, undo_and_statement, true)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- the replay of a lost transaction ----

constexpr int kReplayed = 20000;

// kReplayed modifications of the bench rows posted in a cached dataset written by an update
// object's statement (each a dataset's write, whose row is checked as read when run again).
struct Modified {
    std::unique_ptr<TQuery> query = std::make_unique<TQuery>();
    TUpdateSQL update;
    Modified()
    {
        query->SetDatabaseName(QStringLiteral("Data_Base"));
        query->SQL().SetText(QStringLiteral("select id, nome from tavro.bench where id <= %1 order by id").arg(kReplayed));
        query->SetCachedUpdates(true);
        update.ModifySQL().SetText(QStringLiteral("update tavro.bench set nome = :nome where id = :old_id"));
        update.SetDataSet(query.get());
        query->SetUpdateObject(&update);
        query->Open();
        postChanges(*query, Change::Modify);
    }
};

// The first run: the kReplayed writes in a transaction (timed), rolled back. Reported too: its
// exchanges a statement (libpq's trace of one more run).
void BM_FirstRun(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Modified modified;
        g_db->StartTransaction();
        state.ResumeTiming();
        modified.query->ApplyUpdates();
        state.PauseTiming();
        g_db->Rollback();
        state.ResumeTiming();
    }
    Modified modified;
    g_db->StartTransaction();
    const ExchangeCounts c = countExchanges(tavro::db::pgConnection(g_conn), [&] { modified.query->ApplyUpdates(); });
    g_db->Rollback();
    state.counters["exchanges_per_statement"] = double(c.exchanges) / kReplayed;
}
BENCHMARK(BM_FirstRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The same writes lost with their connection; the host opens it again and the next use begins the
// transaction again there (timed: every statement run again and compared), rolled back. Reported
// too: the exchanges of the replay, each statement's and all.
void BM_Replay(benchmark::State& state)
{
    const auto lose = [] {
        auto modified = std::make_unique<Modified>();
        g_db->StartTransaction();
        modified->query->ApplyUpdates();
        loseSession();
        reopen();
        afterLoss();
        return modified;
    };
    const auto replay = [] {
        g_db->Execute(QStringLiteral("select 1"));
        if (!g_db->InTransaction())
            qFatal("the transaction was not begun again");
    };
    for (auto _ : state) {
        state.PauseTiming();
        auto modified = lose();
        state.ResumeTiming();
        replay();
        state.PauseTiming();
        g_db->Rollback();
        state.ResumeTiming();
    }
    auto modified = lose();
    const ExchangeCounts c = countExchanges(tavro::db::pgConnection(g_conn), replay);
    g_db->Rollback();
    state.counters["exchanges"] = c.exchanges;
    state.counters["exchanges_per_statement"] = double(c.exchanges) / kReplayed;
}
BENCHMARK(BM_Replay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    setUp();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const double r = reporter.ratio("BM_DataSet", "BM_RawQuery"))
        std::printf("dataset / raw query: %.2fx\n", r);
    if (const double r = reporter.ratio("BM_DatesTzUnset", "BM_DatesTzSet"))
        std::printf("dates, TZ unset / TZ set: %.2fx\n", r);
    if (const double r = reporter.ratio("BM_DatesTzUnset", "BM_DatesCopy"))
        std::printf("dates, TZ unset / copy to the client: %.2fx\n", r);
    for (const char* change : {"insert", "modify", "delete"})
        for (const char* end : {"rollback", "lost"})
            if (const double r =
                    reporter.ratio(std::string("BM_Undo/") + change + "_" + end, std::string("BM_PostChanges/") + change))
                std::printf("undo of 100,000 changes (%s, %s) / posting them: %.2fx\n", change, end, r);
    for (const char* change : {"insert", "modify", "delete"})
        if (const double r = reporter.ratio(std::string("BM_Redo/") + change, std::string("BM_PostChanges/") + change))
            std::printf("redo of 100,000 changes (%s, stored after a lost answer) / posting them: %.2fx\n", change, r);
    const auto bytes = [&](const char* name) {
        const auto it = reporter.counters.find(std::string("BM_ChangeBytes/") + name + "/bytes_per_change");
        return it == reporter.counters.end() ? 0.0 : it->second;
    };
    if (bytes("undo_alone") > 0)
        std::printf("bytes a change holds until the commit: undo alone %.0f, undo and logged statement %.0f (%.2fx)\n",
                    bytes("undo_alone"), bytes("undo_and_statement"), bytes("undo_and_statement") / bytes("undo_alone"));
    if (const double r = reporter.ratio("BM_Replay", "BM_FirstRun")) {
        const auto exchanges = reporter.counters.find("BM_Replay/exchanges");
        const auto each = [&](const char* name) {
            const auto it = reporter.counters.find(std::string(name) + "/exchanges_per_statement");
            return it == reporter.counters.end() ? 0.0 : it->second;
        };
        std::printf("replay of %d dataset writes / their first run: %.2fx; %.0f exchanges, %.2f a statement (first run: %.2f)\n",
                    kReplayed, r, exchanges == reporter.counters.end() ? 0.0 : exchanges->second, each("BM_Replay"),
                    each("BM_FirstRun"));
    }
    g_db.reset();
    g_conn = QSqlDatabase();
    g_fresh.reset();
    benchmark::Shutdown();
    return 0;
}
