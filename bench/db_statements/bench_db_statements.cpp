// The statements and exchanges the database layer sends for 20 reads in one transaction: 10 reads
// with a parameter, each by a query of its own let go after it (as the screens' lookups do), and 10
// without, between StartTransaction and Commit. Counted from libpq's trace of the connection: a
// statement is a simple query message or an extended-protocol parse (what the server's log shows
// as one statement each with log_statement = all), an exchange a simple query or a sync. Not timed.
//
// Figures before: the tree before the transaction-id check after each read sent 72 statements for the
// 20 reads the check's report counted (92 with the check). This workload sent 102 statements in 102
// exchanges with the check in an exchange of its own, 20 more than the tree before the check (82,
// this program built there); the check now travels with the savepoint's release.

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "support/testdb.h"
#include "../exchange_counter.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <libpq-fe.h>

namespace {

constexpr int kReads = 20;

void read(const QString& sql, int id)
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(sql);
    if (q.ParamCount() > 0)
        q.ParamByName(QStringLiteral("id")).SetAsInteger(id);
    q.Open();
    q.Close();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    tavro::test::FreshDatabase fresh;
    QSqlDatabase conn = fresh.open(QStringLiteral("bench"));
    {
        QSqlQuery q(conn);
        if (!q.exec(QStringLiteral("create table tavro.bench_leituras (id integer primary key, nome varchar(20))")) ||
            !q.exec(QStringLiteral("insert into tavro.bench_leituras select g, 'nome ' || g from generate_series(1, 20) g")))
            qFatal("%s", qPrintable(q.lastError().text()));
    }
    TDbHandle handle{QStringLiteral("bench")};
    TDatabase db;
    db.SetDatabaseName(QStringLiteral("Data_Base"));
    db.AttachHandle(&handle);

    PGconn* pg = tavro::db::pgConnection(conn);
    if (!pg)
        qFatal("no connection to trace");
    const ExchangeCounts c = countExchanges(pg, [&] {
        db.StartTransaction();
        for (int i = 1; i <= kReads / 2; ++i)
            read(QStringLiteral("SELECT nome FROM tavro.bench_leituras WHERE id = :id"), i);
        for (int i = 1; i <= kReads / 2; ++i)
            read(QStringLiteral("SELECT count(*) FROM tavro.bench_leituras"), i);
        db.Commit();
    });
    std::printf(
        "%d reads in one transaction: %d statements in %d exchanges (before: 102 with the transaction-id check in an "
        "exchange of its own, 82 without it; 72 for the 20 reads of the check's report)\n",
        kReads, c.statements, c.exchanges);
    return 0;
}
