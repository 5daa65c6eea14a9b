#include "dbfixture.h"

#include "platform/db/bound_statement.h"
#include "platform/db/errors.h"
#include "platform/db/session.h"
#include "platform/db/updatesql.h"

#include <QThread>
#include <functional>
#include <libpq-fe.h>
#include <optional>

namespace {

class Database : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        raw(owner(), QStringLiteral("create table t (id integer primary key, nome varchar(20))"));
    }
    int count(QSqlDatabase conn, const QString& where = QStringLiteral("true"))
    {
        return scalar(conn, QStringLiteral("select count(*) from t where ") + where).toInt();
    }
    void exec(const QString& sql)
    {
        auto q = query(sql);
        q->ExecSQL();
    }
};

// The cases of a lost connection run on a clerk's session, as the application's sessions are.
class DatabaseAsClerk : public Database {
protected:
    DatabaseAsClerk() { balconista = true; }
};

TEST_F(Database, FoundByNameWithoutRegardToCase)
{
    EXPECT_EQ(TDatabase::FindDatabase(QStringLiteral("DATA_BASE")), db.get());
    EXPECT_EQ(TDatabase::FindDatabase(QStringLiteral("Data_base")), db.get());
    EXPECT_EQ(TDatabase::FindDatabase(QStringLiteral("Other")), nullptr);
    auto q = query(QStringLiteral("select 1"));
    q->SetDatabaseName(QStringLiteral("Other"));
    EXPECT_THROW(q->Open(), EDatabaseError);
}

TEST_F(Database, OwnConnectionRunsTheConnectHookAttachingDoesNot)
{
    int hookRuns = 0;
    db->AfterConnect = [&](TDatabase*) { ++hookRuns; };
    db->DetachHandle();
    db->AttachHandle(&handle);
    EXPECT_EQ(hookRuns, 0);

    TDatabase own;
    own.SetDatabaseName(QStringLiteral("Database_Senha"));
    own.Params().SetText(QStringLiteral("CONNINFO=") + fresh.connInfo() + QStringLiteral("\nDEFAULT COMPANY=7"));
    own.AfterConnect = [&](TDatabase* connecting) {
        ++hookRuns;
        TParams params;
        params.CreateParam(ftString, QStringLiteral("empresa"))
            .SetAsString(connecting->Params().Values(QStringLiteral("DEFAULT COMPANY")));
        connecting->Execute(QStringLiteral("select set_config('tavro.empresa', :empresa, false)"), &params);
    };
    own.Open();
    EXPECT_EQ(hookRuns, 1);
    EXPECT_TRUE(own.Connected());
    EXPECT_NE(own.ConnectionName(), host.connectionName());
    EXPECT_EQ(scalar(own.Connection(), QStringLiteral("select current_setting('tavro.empresa', true)")).toString(),
              QStringLiteral("7"));
    // The host's session is untouched.
    EXPECT_TRUE(scalar(host, QStringLiteral("select coalesce(current_setting('tavro.empresa', true), '')")).toString().isEmpty());
    own.Close();
    EXPECT_FALSE(own.Connected());
    EXPECT_TRUE(host.isOpen());
}

TEST_F(Database, FailingConnectHookFailsTheConnection)
{
    TDatabase own;
    own.SetDatabaseName(QStringLiteral("Own"));
    own.Params().SetValues(QStringLiteral("CONNINFO"), fresh.connInfo());
    own.AfterConnect = [](TDatabase* connecting) { connecting->Execute(QStringLiteral("select no_such_function()")); };
    EXPECT_THROW(own.Open(), EDatabaseError);
    EXPECT_FALSE(own.Connected());
}

TEST_F(Database, TransactionStateBelongsToTheConnection)
{
    TDatabase second;
    second.SetDatabaseName(QStringLiteral("Second"));
    second.AttachHandle(&handle);
    db->StartTransaction();
    EXPECT_TRUE(second.InTransaction());
    EXPECT_THROW(second.StartTransaction(), EDatabaseError);
    exec(QStringLiteral("insert into t values (1, 'a')"));
    EXPECT_EQ(count(other()), 0);
    second.Commit();
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(count(other()), 1);
}

TEST_F(Database, OutsideATransactionEachStatementCommits)
{
    exec(QStringLiteral("insert into t values (1, 'a')"));
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(count(other()), 1);
}

TEST_F(Database, FailingStatementInATransactionIsUndoneAlone)
{
    db->StartTransaction();
    exec(QStringLiteral("insert into t values (1, 'a')"));
    EXPECT_THROW(exec(QStringLiteral("insert into t values (1, 'dup')")), EDatabaseError);
    EXPECT_TRUE(db->InTransaction());
    exec(QStringLiteral("insert into t values (2, 'b')"));  // the transaction is still usable
    db->Commit();
    EXPECT_EQ(count(host), 2);
    EXPECT_EQ(count(host, QStringLiteral("nome = 'dup'")), 0);
}

TEST_F(Database, RollbackUndoesTheTransaction)
{
    db->StartTransaction();
    exec(QStringLiteral("insert into t values (1, 'a')"));
    db->Rollback();
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(count(host), 0);
}

// Whether the other workstation can take the table's lock right now (it does not wait).
bool otherCanLock(QSqlDatabase conn)
{
    QSqlQuery q(conn);
    EXPECT_TRUE(q.exec(QStringLiteral("begin")));
    EXPECT_TRUE(q.exec(QStringLiteral("set local lock_timeout = '50ms'")));
    const bool locked = q.exec(QStringLiteral("lock table t in exclusive mode"));
    if (!locked) {
        EXPECT_EQ(q.lastError().nativeErrorCode(), QStringLiteral("55P03"));  // lock_not_available
    }
    EXPECT_TRUE(q.exec(QStringLiteral("rollback")));
    return locked;
}

int locksHeldOnT(QSqlDatabase conn)
{
    QSqlQuery q(conn);
    q.exec(
        QStringLiteral("select count(*) from pg_locks l join pg_class c on c.oid = l.relation "
                       "where c.relname = 't' and l.mode = 'ExclusiveLock' and l.granted "
                       "and l.database = (select oid from pg_database where datname = current_database())"));
    return q.next() ? q.value(0).toInt() : -1;
}

TEST_F(Database, LockTableHoldsTheLockUntilTheNextCommit)
{
    QSqlDatabase second = other();
    exec(QStringLiteral("lock table t in exclusive mode"));
    EXPECT_TRUE(db->InTransaction());
    EXPECT_EQ(locksHeldOnT(second), 1);
    // Later statements of the session do not end it.
    exec(QStringLiteral("insert into t values (1, 'a')"));
    EXPECT_THROW(exec(QStringLiteral("insert into t values (1, 'a')")), EDatabaseError);
    EXPECT_FALSE(otherCanLock(second));
    EXPECT_EQ(count(second), 0);
    db->Commit();
    EXPECT_EQ(locksHeldOnT(second), 0);
    EXPECT_TRUE(otherCanLock(second));
    EXPECT_EQ(count(second), 1);
}

TEST_F(Database, LockThatFailsLeavesNoTransaction)
{
    QSqlDatabase second = other();
    raw(second, QStringLiteral("begin"));
    raw(second, QStringLiteral("lock table t in exclusive mode"));
    raw(host, QStringLiteral("set lock_timeout = '50ms'"));
    EXPECT_THROW(exec(QStringLiteral("lock table t in exclusive mode")), EDatabaseError);
    EXPECT_FALSE(db->InTransaction());
    raw(second, QStringLiteral("rollback"));
    exec(QStringLiteral("insert into t values (1, 'a')"));  // commits on its own again
    EXPECT_EQ(count(second), 1);
}

TEST_F(Database, BlockWithLockThenBlockWithCommit)
{
    QSqlDatabase second = other();
    exec(QStringLiteral("Begin \nlock table t in exclusive mode; \nEnd; "));
    EXPECT_TRUE(db->InTransaction());
    EXPECT_FALSE(otherCanLock(second));
    auto block = query(
        QStringLiteral("BEGIN\n  insert into t values (:n, 'x');\n  update t set nome = 'y' where id = :N;\n  COMMIT;\nEND;"));
    block->ParamByName(QStringLiteral("n")).SetAsFloat(5);
    EXPECT_EQ(block->ParamCount(), 1);
    block->ExecSQL();
    EXPECT_FALSE(db->InTransaction());
    EXPECT_TRUE(otherCanLock(second));
    EXPECT_EQ(count(second, QStringLiteral("id = 5 and nome = 'y'")), 1);
}

TEST_F(Database, BlockIsOneUnit)
{
    // Outside a transaction: all or nothing.
    EXPECT_THROW(exec(QStringLiteral("begin insert into t values (1, 'a'); insert into t values (1, 'b'); end;")),
                 EDatabaseError);
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(count(host), 0);
    // Inside the caller's transaction: only the block's own work is undone.
    db->StartTransaction();
    exec(QStringLiteral("insert into t values (9, 'caller')"));
    EXPECT_THROW(exec(QStringLiteral("insert into t values (1, 'a'); insert into t values (1, 'b')")), EDatabaseError);
    EXPECT_TRUE(db->InTransaction());
    db->Commit();
    EXPECT_EQ(count(host), 1);
    EXPECT_EQ(count(host, QStringLiteral("id = 9")), 1);
}

TEST_F(Database, TextWithItsOwnTransaction)
{
    exec(QStringLiteral("begin; insert into t values (1, 'a'); insert into t values (2, 'b'); commit;"));
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(count(other()), 2);
    EXPECT_THROW(
        exec(QStringLiteral("start transaction; insert into t values (3, 'c'); insert into t values (1, 'dup'); commit;")),
        EDatabaseError);
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(count(other()), 2);
}

TEST_F(Database, CommentOnlyTextDoesNothing)
{
    auto q = query(QStringLiteral("/* inserido para permitir alterar */"));
    EXPECT_NO_THROW(q->ExecSQL());
    EXPECT_EQ(q->RowsAffected(), 0);
}

TEST_F(Database, NestedSaveKeepsTheCallersWork)
{
    db->StartTransaction();
    exec(QStringLiteral("insert into t values (1, 'caller')"));
    EXPECT_THROW(db->RunInSavepoint([&] {
        exec(QStringLiteral("insert into t values (2, 'save')"));
        exec(QStringLiteral("insert into t values (1, 'dup')"));
    }),
                 EDatabaseError);
    EXPECT_TRUE(db->InTransaction());
    db->RunInSavepoint([&] { exec(QStringLiteral("insert into t values (3, 'second save')")); });
    db->Commit();
    EXPECT_EQ(count(host), 2);
    EXPECT_EQ(count(host, QStringLiteral("id in (1, 3)")), 2);
}

TEST_F(Database, RowsAffected)
{
    exec(QStringLiteral("insert into t values (1, 'a'), (2, 'b'), (3, 'c')"));
    auto q = query(QStringLiteral("update t set nome = 'z' where id >= :id"));
    q->ParamByName(QStringLiteral("ID")).SetAsInteger(2);
    q->ExecSQL();
    EXPECT_EQ(q->RowsAffected(), 2);
}

// A text bound empty is stored as NULL, as Oracle stores it, so IS NULL and NVL see it; a blank
// stays a blank.
TEST_F(Database, AnEmptyTextIsBoundAsNull)
{
    auto q = query(QStringLiteral("insert into t values (:id, :nome)"));
    const struct {
        int id;
        QString nome;
        bool nulo;
    } casos[] = {
        {1, QString(), true}, {2, QStringLiteral(""), true}, {3, QStringLiteral(" "), false}, {4, QStringLiteral("a"), false}};
    for (const auto& c : casos) {
        q->ParamByName(QStringLiteral("id")).SetAsInteger(c.id);
        q->ParamByName(QStringLiteral("nome")).SetAsString(c.nome);
        q->ExecSQL();
        EXPECT_EQ(count(host, QStringLiteral("nome is null and id = %1").arg(c.id)), c.nulo ? 1 : 0) << c.id;
    }
}

TEST_F(Database, CloseDataSetsThenDetachLeavesTheHostOpen)
{
    auto q = query(QStringLiteral("select 1 as x"));
    q->Open();
    db->CloseDataSets();
    EXPECT_FALSE(q->Active());
    db->Close();
    EXPECT_FALSE(db->Connected());
    EXPECT_TRUE(host.isOpen());
    db->AttachHandle(&handle);
    q->Open();
    EXPECT_EQ(q->FieldByName(QStringLiteral("x"))->AsInteger(), 1);
}

// The server ends the session inside a transaction: the failing statement's error says the
// connection was lost (not the savepoint rollback that followed it), the commit raises the same,
// and the transaction is known lost until then.
TEST_F(DatabaseAsClerk, ALostConnectionIsTheErrorOfTheStatementAndOfTheCommit)
{
    const int pid = scalar(host, QStringLiteral("SELECT pg_backend_pid()")).toInt();
    raw(owner(), QStringLiteral("CREATE TABLE public.perdida (a int)"));
    db->StartTransaction();
    db->Execute(QStringLiteral("INSERT INTO public.perdida VALUES (1)"));
    raw(other(), QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid));
    const struct {
        const char* passo;
        std::function<void()> faz;
        bool sabida;  // the loss is known before the step (the client learns it at the first statement)
    } passos[] = {
        {"a statement", [&] { db->Execute(QStringLiteral("INSERT INTO public.perdida VALUES (2)")); }, false},
        {"the commit", [&] { db->Commit(); }, true},
    };
    for (const auto& p : passos) {
        SCOPED_TRACE(p.passo);
        EXPECT_EQ(db->TransactionLost(), p.sabida);
        try {
            p.faz();
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.Message().startsWith(ConnectionLostText())) << e.Message().toStdString();
            EXPECT_FALSE(e.Message().contains(QLatin1String("ROLLBACK TO SAVEPOINT"))) << e.Message().toStdString();
        }
    }
    EXPECT_FALSE(db->TransactionLost());
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(scalar(other(), QStringLiteral("SELECT count(*) FROM public.perdida")).toInt(), 0);
}

// The server ends the session while a statement runs (a trigger ends its own backend): its class
// says so before libpq has seen the socket close, so the statement's error is the lost connection
// at once, outside or inside a transaction. The clerk is shown one loss once, and the failed commit
// of a transaction lost with it whatever was shown before.
TEST_F(DatabaseAsClerk, ASessionEndedDuringAStatementIsALostConnectionAtOnce)
{
    raw(owner(), QStringLiteral("CREATE TABLE public.encerra (a int)"));
    // With the owner's rights: a clerk acting as the application role may not end its own backend.
    raw(owner(), QStringLiteral("CREATE FUNCTION public.encerra() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS $$ BEGIN "
                                "PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(30); RETURN NEW; END $$"));
    raw(owner(),
        QStringLiteral("CREATE TRIGGER encerra BEFORE INSERT ON public.encerra FOR EACH ROW EXECUTE FUNCTION public.encerra()"));
    for (const bool transacao : {false, true}) {
        SCOPED_TRACE(transacao ? "inside a transaction" : "outside a transaction");
        if (transacao)
            db->StartTransaction();
        const EDatabaseError e = falha([&] { db->Execute(QStringLiteral("INSERT INTO public.encerra VALUES (1)")); });
        EXPECT_EQ(e.Message(), ConnectionLostText() + QStringLiteral("\nSQL: INSERT INTO public.encerra VALUES (1)"));
        EXPECT_EQ(e.SqlState(), QStringLiteral("57P01"));
        EXPECT_EQ(e.LostConnection(), QStringLiteral("host"));
        EXPECT_FALSE(e.ReportsLostTransaction());
        EXPECT_EQ(db->TransactionLost(), transacao);
        // Shown once: the next statement's error is the same loss.
        EXPECT_TRUE(ShowConnectionLoss(e));
        const EDatabaseError depois = falha([&] { db->Execute(QStringLiteral("SELECT 1")); });
        EXPECT_TRUE(depois.Message().startsWith(ConnectionLostText())) << depois.Message().toStdString();
        EXPECT_EQ(depois.Message(), e.Message());  // the statement that found the loss
        EXPECT_FALSE(ShowConnectionLoss(depois));
        if (transacao) {
            const EDatabaseError commit = falha([&] { db->Commit(); });
            EXPECT_TRUE(commit.Message().startsWith(ConnectionLostText())) << commit.Message().toStdString();
            EXPECT_TRUE(commit.ReportsLostTransaction());
            EXPECT_TRUE(ShowConnectionLoss(commit));
            EXPECT_FALSE(db->InTransaction());
        }
        // The clerk's next action is told again.
        ForgetShownConnectionLosses();
        EXPECT_TRUE(ShowConnectionLoss(falha([&] { db->Execute(QStringLiteral("SELECT 1")); })));
        // A new session: what the statement wrote is gone; the next loss is a new one.
        reabre();
        EXPECT_EQ(db->Execute(QStringLiteral("SELECT 1")), -1);
        EXPECT_EQ(scalar(host, QStringLiteral("SELECT count(*) FROM public.encerra")).toInt(), 0);
    }
    // Errors of a live connection are always shown.
    const EDatabaseError outro = falha([&] { db->Execute(QStringLiteral("SELECT * FROM public.nada")); });
    EXPECT_TRUE(outro.LostConnection().isEmpty());
    EXPECT_TRUE(ShowConnectionLoss(outro));
    EXPECT_TRUE(ShowConnectionLoss(outro));
}

// The session ended between two statements and libpq has already read its end: the statement sent
// next finds the loss before it reaches the server and is named by it. The errors of that loss
// raised after it say the same, also when one of them is shown before the first one (a handler run
// while the first error is on its way out).
TEST_F(DatabaseAsClerk, ALossFoundBeforeTheStatementIsSentIsNamedByThatStatement)
{
    const int pid = scalar(host, QStringLiteral("SELECT pg_backend_pid()")).toInt();
    raw(other(), QStringLiteral("SELECT pg_terminate_backend(%1, 10000)").arg(pid));
    PGconn* pg = tavro::db::pgConnection(host);
    ASSERT_TRUE(pg);
    for (int i = 0; i < 500 && PQstatus(pg) == CONNECTION_OK; ++i) {
        PQconsumeInput(pg);
        QThread::msleep(10);
    }
    ASSERT_EQ(PQstatus(pg), CONNECTION_BAD);
    ASSERT_FALSE(db->Connected());

    const EDatabaseError primeira = falha([&] { db->Execute(QStringLiteral("INSERT INTO t VALUES (1, 'um')")); });
    EXPECT_EQ(primeira.Message(), ConnectionLostText() + QStringLiteral("\nSQL: INSERT INTO t VALUES (1, 'um')"));
    EXPECT_EQ(primeira.LostConnection(), QStringLiteral("host"));
    const struct {
        const char* passo;
        std::function<void()> faz;
    } depois[] = {
        {"a query opened", [&] { query(QStringLiteral("SELECT nome FROM t"))->Open(); }},
        {"a script", [&] { db->Execute(QStringLiteral("UPDATE t SET nome = 'x'; DELETE FROM t")); }},
        {"a bound statement", [&] { tavro::db::ExecBound(host, QStringLiteral("SELECT $1"), {QStringLiteral("1")}); }},
    };
    bool mostrada = false;
    for (const auto& p : depois) {
        SCOPED_TRACE(p.passo);
        const EDatabaseError e = falha(p.faz);
        EXPECT_EQ(e.Message(), primeira.Message());
        EXPECT_EQ(e.LostConnection(), QStringLiteral("host"));
        EXPECT_EQ(ShowConnectionLoss(e), !mostrada);
        mostrada = true;
    }
    EXPECT_FALSE(ShowConnectionLoss(primeira));
    // A new session under the name: its first loss is a new one, named by its own statement.
    reabre();
    const int outra = scalar(host, QStringLiteral("SELECT pg_backend_pid()")).toInt();
    raw(other(), QStringLiteral("SELECT pg_terminate_backend(%1, 10000)").arg(outra));
    const EDatabaseError nova = falha([&] { db->Execute(QStringLiteral("DELETE FROM t")); });
    EXPECT_EQ(nova.Message(), ConnectionLostText() + QStringLiteral("\nSQL: DELETE FROM t"));
    EXPECT_TRUE(ShowConnectionLoss(nova));
    reabre();
}

// A query prepared on the session before the host opened its connection again runs on the new one,
// inside a transaction too: the statement the old session held is not there to free, and that must
// not fail the transaction's first read or write.
TEST_F(DatabaseAsClerk, AQueryPreparedBeforeTheHostOpenedItsConnectionAgainRunsInTheNewSessionsTransaction)
{
    auto lida = query(QStringLiteral("SELECT nome FROM t WHERE id = :id"));
    raw(host, QStringLiteral("INSERT INTO t VALUES (7, 'sete')"));
    lida->ParamByName(QStringLiteral("id")).SetAsInteger(7);
    lida->Open();
    lida->Close();
    auto grava = query(QStringLiteral("INSERT INTO t VALUES (:id, :nome)"));
    grava->ParamByName(QStringLiteral("id")).SetAsInteger(8);
    grava->ParamByName(QStringLiteral("nome")).SetAsString(QStringLiteral("oito"));
    grava->ExecSQL();
    reabre();
    db->StartTransaction();
    EXPECT_NO_THROW(lida->Open());
    EXPECT_EQ(lida->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("sete"));
    lida->Close();
    grava->ParamByName(QStringLiteral("id")).SetAsInteger(9);
    grava->ParamByName(QStringLiteral("nome")).SetAsString(QStringLiteral("nove"));
    EXPECT_NO_THROW(grava->ExecSQL());
    EXPECT_TRUE(db->InTransaction());
    db->Commit();
    EXPECT_EQ(scalar(other(), QStringLiteral("SELECT count(*) FROM t WHERE id IN (7, 8, 9)")).toInt(), 3);
}

// The host opens its connection again while a transaction is open: the next thing done on the
// connection begins the transaction again on the new session with its work (its writes, a read that
// wrote, a table lock run again), unsaid, and the commit after it stores that work once with the
// step's; a commit that comes first begins it again too, and stores it.
TEST_F(DatabaseAsClerk, ATransactionLostWhenTheHostOpensItsConnectionAgainGoesOnWithItsWork)
{
    raw(owner(), QStringLiteral("CREATE TABLE public.refeita (a int)"));
    raw(owner(), QStringLiteral("CREATE FUNCTION public.grava_refeita() RETURNS int LANGUAGE sql AS "
                                "$$ INSERT INTO public.refeita VALUES (9) RETURNING a $$"));
    const struct {
        const char* trabalho;
        const char* sql;
        int linhas;  // rows of public.refeita it stores
    } trabalhos[] = {
        {"nothing", nullptr, 0},
        {"a read", "SELECT count(*) FROM public.refeita", 0},
        {"a setting", "SET LOCAL work_mem = '8MB'", 0},
        {"a write", "INSERT INTO public.refeita VALUES (1)", 1},
        {"a read that wrote", "SELECT public.grava_refeita()", 1},
        {"a table lock", "LOCK TABLE public.refeita IN EXCLUSIVE MODE", 0},
        {"a write refused", "INSERT INTO public.refeita VALUES ('x')", 0},
    };
    const struct {
        const char* passo;
        std::function<void()> faz;
        int linhas;  // rows of t it stores
    } passos[] = {
        {"a statement", [&] { db->Execute(QStringLiteral("INSERT INTO t VALUES (1, 'um')")); }, 1},
        {"a query opened", [&] { query(QStringLiteral("SELECT 1 AS x"))->Open(); }, 0},
        {"a transaction begun", [&] { db->StartTransaction(); }, 0},
        {"the commit", [&] { db->Commit(); }, 0},
    };
    for (const auto& t : trabalhos) {
        for (const auto& p : passos) {
            SCOPED_TRACE(std::string(t.trabalho) + " held, then " + p.passo);
            const bool commit = std::string(p.passo) == "the commit";
            db->StartTransaction();
            if (t.sql) {
                try {
                    db->Execute(QString::fromLatin1(t.sql));
                } catch (const EDatabaseError&) {
                }
            }
            reabre();
            EXPECT_TRUE(db->TransactionLost());
            EXPECT_FALSE(db->InTransaction());
            EXPECT_NO_THROW(p.faz());
            EXPECT_FALSE(db->TransactionLost());
            EXPECT_EQ(db->InTransaction(), !commit);
            if (db->InTransaction()) {
                EXPECT_NO_THROW(db->Commit());
            }
            EXPECT_EQ(scalar(other(), QStringLiteral("SELECT count(*) FROM public.refeita")).toInt(), t.linhas);
            EXPECT_EQ(count(other()), p.linhas);
            raw(host, QStringLiteral("DELETE FROM t"));
            raw(host, QStringLiteral("DELETE FROM public.refeita"));
            ForgetShownConnectionLosses();
        }
    }
}

// The host opens its connection again (once, or twice in a row) under a transaction; then an INSERT
// runs, a query prepared on the session before is let go as a closing screen does, and the
// transaction is committed. The transaction goes on on the new session with what it wrote before,
// its nested save too: the row and that write are stored once, together.
TEST_F(DatabaseAsClerk, AfterTheHostReopensItsConnectionASaveIsStoredWithTheTransactionsWork)
{
    raw(host, QStringLiteral("INSERT INTO t VALUES (7, 'sete')"));
    const struct {
        const char* antes;
        const char* sql;
    } casos[] = {
        {"reads only", nullptr},
        {"a write", "UPDATE t SET nome = 'SETE' WHERE id = 7"},
    };
    for (const auto& c : casos) {
        for (const int reaberturas : {1, 2}) {
            for (const bool aninhado : {false, true}) {
                SCOPED_TRACE(std::string(c.antes) + ", " + std::to_string(reaberturas) + " reopen(s)" +
                             (aninhado ? ", inside a nested save" : ""));
                db->StartTransaction();
                auto lida = query(QStringLiteral("SELECT nome FROM t WHERE id = :id"));
                lida->ParamByName(QStringLiteral("id")).SetAsInteger(7);
                lida->Open();
                lida->Close();
                if (c.sql)
                    db->Execute(QString::fromLatin1(c.sql));
                const auto grava = [&] {
                    for (int i = 0; i < reaberturas; ++i) {
                        reabre();
                    }
                    auto insere = query(QStringLiteral("INSERT INTO t VALUES (:id, :nome)"));
                    insere->ParamByName(QStringLiteral("id")).SetAsInteger(8);
                    insere->ParamByName(QStringLiteral("nome")).SetAsString(QStringLiteral("oito"));
                    insere->ExecSQL();
                };
                const auto passo = [&] { aninhado ? db->RunInSavepoint(grava) : grava(); };
                EXPECT_NO_THROW(passo());
                EXPECT_TRUE(db->InTransaction());
                lida.reset();
                EXPECT_NO_THROW(db->Commit());
                EXPECT_EQ(count(other(), QStringLiteral("id = 8")), 1);
                EXPECT_EQ(count(other(),
                                c.sql ? QStringLiteral("id = 7 AND nome = 'SETE'") : QStringLiteral("id = 7 AND nome = 'sete'")),
                          1);
                raw(host, QStringLiteral("UPDATE t SET nome = 'sete' WHERE id = 7"));
                // Said once: the next transaction runs on the new session.
                EXPECT_NO_THROW(db->StartTransaction());
                EXPECT_NO_THROW(db->Execute(QStringLiteral("DELETE FROM t WHERE id = 8")));
                EXPECT_NO_THROW(db->Commit());
                ForgetShownConnectionLosses();
            }
        }
    }
}

// A statement of a transaction whose connection is lost before the server said how it ended (inside
// the statement, or in the exchange that releases its savepoint) may have written, whatever its first
// word: after the host opens its connection again the transaction goes on without it (the server
// undid it), and the next INSERT is stored alone, whether the clerk was shown the loss or not. When
// the statement's end was told before the host reopened, a read that did work runs again with the
// transaction on the new session and is stored with the INSERT: a function that wrote, a row locked,
// a catalogue change (a function, schema or sequence created, a sequence changed, a large object
// created or removed); draws from a sequence and setting it are not work (they are never undone),
// also those the server logs and gives the transaction an id for. Every read runs again and must give
// what it gave, but for the numbers it draws from a sequence (drawn anew: the ones drawn before stay
// the transaction's); one of another value the server gives anew (a new large object's id) gives
// the transaction up. On the superuser's session: its reads change the catalogue (a schema, another's
// sequence, the owner's large object) as no clerk may.
TEST_F(Database, AfterTheHostReopensAReadThatDidWorkRunsAgainAStatementLostBeforeItsEndDoesNot)
{
    raw(host, QStringLiteral("INSERT INTO t VALUES (7, 'sete')"));
    raw(host, QStringLiteral("CREATE TABLE public.refeita (a int)"));
    raw(host, QStringLiteral("CREATE FUNCTION public.grava_refeita() RETURNS int LANGUAGE sql AS "
                             "$$ INSERT INTO public.refeita VALUES (9) RETURNING a $$"));
    raw(host, QStringLiteral("CREATE FUNCTION public.grava_e_encerra() RETURNS int LANGUAGE plpgsql AS $$ BEGIN "
                             "INSERT INTO public.refeita VALUES (5); PERFORM pg_terminate_backend(pg_backend_pid()); "
                             "PERFORM pg_sleep(30); RETURN 5; END $$"));
    raw(host, QStringLiteral("CREATE FUNCTION public.encerra() RETURNS int LANGUAGE plpgsql AS $$ BEGIN "
                             "PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(30); RETURN 0; END $$"));
    raw(host, QStringLiteral("CREATE FUNCTION public.executa(comando text) RETURNS int LANGUAGE plpgsql AS $$ BEGIN "
                             "EXECUTE comando; RETURN 1; END $$"));
    // A new sequence's first draw is logged, and one in 32 after it.
    raw(host, QStringLiteral("CREATE SEQUENCE public.numero"));
    raw(host, QStringLiteral("CREATE SEQUENCE public.outra"));
    raw(host, QStringLiteral("SELECT pg_catalog.lo_create(4242)"));
    // What the reads changed, which a lost transaction must not have stored: 0 when nothing is there.
    const QString rastros = QStringLiteral(
        "SELECT (SELECT count(*) FROM public.refeita) + (SELECT count(*) FROM pg_proc WHERE proname = 'criada') + "
        "(SELECT count(*) FROM pg_namespace WHERE nspname = 'criado') + "
        "(SELECT count(*) FROM pg_class WHERE relname = 'criada') + "
        "(SELECT count(*) FROM pg_sequences WHERE sequencename = 'outra' AND increment_by <> 1) + "
        "(SELECT count(*) FROM pg_largeobject_metadata WHERE oid <> 4242) + "
        "(SELECT 1 - count(*) FROM pg_largeobject_metadata WHERE oid = 4242)");
    const struct {
        const char* leitura;
        const char* sql;
        bool encerraSe;      // ends its own session while it runs: lost inside, whatever the column
        int rastros;         // what it leaves, run again with the transaction
        bool outro = false;  // run again, it gives another value: the transaction is given up
    } leituras[] = {
        {"a plain read", "SELECT nome FROM t WHERE id = 7", false, 0},
        {"a read of a function that writes", "SELECT public.grava_refeita()", false, 1},
        {"a row locked", "SELECT nome FROM t WHERE id = 7 FOR UPDATE", false, 0},
        {"a function whose session is ended while it runs", "SELECT public.grava_e_encerra()", true, 0},
        {"a read of a function that creates a function",
         "SELECT public.executa('CREATE FUNCTION public.criada() RETURNS int LANGUAGE sql AS ''SELECT 1''')", false, 1},
        {"a read of a function that creates a schema", "SELECT public.executa('CREATE SCHEMA criado')", false, 1},
        {"a read of a function that creates a sequence", "SELECT public.executa('CREATE SEQUENCE public.criada')", false, 1},
        {"a read of a function that changes a sequence", "SELECT public.executa('ALTER SEQUENCE public.outra INCREMENT BY 2')",
         false, 1},
        {"a large object created", "SELECT lo_create(0)", false, 1, true},
        {"a large object removed", "SELECT lo_unlink(4242)", false, 1},
        {"sequence draws", "SELECT max(nextval('public.numero')) FROM generate_series(1, 33)", false, 0},
        {"a sequence set", "SELECT setval('public.numero', 100)", false, 0},
        {"a sequence set and drawn", "SELECT setval('public.outra', 100), nextval('public.outra')", false, 0},
    };
    enum class Perda { Dentro, NaLiberacao, Entre };
    const struct {
        const char* perda;
        Perda onde;
    } perdas[] = {
        {"lost inside the statement", Perda::Dentro},
        {"lost at the release of its savepoint", Perda::NaLiberacao},
        {"the host reopens after it", Perda::Entre},
    };
    for (const auto& l : leituras) {
        for (const auto& p : perdas) {
            for (const bool mostrada : {false, true}) {
                if ((l.encerraSe && p.onde != Perda::Dentro) || (mostrada && p.onde == Perda::Entre))
                    continue;
                SCOPED_TRACE(std::string(l.leitura) + ", " + p.perda + (mostrada ? ", the loss shown" : ""));
                const int pid = scalar(host, QStringLiteral("SELECT pg_backend_pid()")).toInt();
                db->StartTransaction();
                // Lost inside: the statement ends its own session after its work.
                const QString sql = p.onde == Perda::Dentro && !l.encerraSe
                                        ? QStringLiteral("SELECT s.*, public.encerra() FROM (%1) s").arg(QLatin1String(l.sql))
                                        : QString::fromLatin1(l.sql);
                if (p.onde == Perda::Entre) {
                    EXPECT_NO_THROW(query(sql)->Open());
                } else {
                    const EDatabaseError e = falha([&] {
                        if (p.onde == Perda::Dentro) {
                            query(sql)->Open();
                            return;
                        }
                        // Lost at the release: the session ends once the rows are read.
                        QSqlQuery q(host);
                        q.setForwardOnly(true);
                        tavro::db::runStatement(
                            *db, q, tavro::db::Statement::parse(sql), {}, [&](QSqlQuery& rows, tavro::db::RowsDigest*) {
                                while (rows.next()) {
                                }
                                raw(other(), QStringLiteral("SELECT pg_terminate_backend(%1, 10000)").arg(pid));
                            });
                    });
                    EXPECT_EQ(e.Message().toStdString(), (ConnectionLostText() + QStringLiteral("\nSQL: ") + sql).toStdString());
                    EXPECT_EQ(e.LostConnection(), QStringLiteral("host"));
                    EXPECT_FALSE(e.ReportsLostTransaction());
                    if (mostrada) {
                        EXPECT_TRUE(ShowConnectionLoss(e));
                        EXPECT_FALSE(ShowConnectionLoss(e));
                    }
                    EXPECT_TRUE(db->TransactionLost());
                }
                reabre();
                const bool desiste = p.onde == Perda::Entre && l.outro;
                if (desiste) {
                    const EDatabaseError e = falha([&] { db->Execute(QStringLiteral("INSERT INTO t VALUES (8, 'oito')")); });
                    EXPECT_TRUE(e.ReportsLostTransaction());
                    EXPECT_TRUE(e.Message().contains(
                        QStringLiteral("outro usuário mudou, no meio tempo, os registros que o trabalho tinha lido")))
                        << e.Message().toStdString();
                    EXPECT_FALSE(db->InTransaction());
                    db->StartTransaction();
                }
                EXPECT_NO_THROW(db->Execute(QStringLiteral("INSERT INTO t VALUES (8, 'oito')")));
                EXPECT_TRUE(db->InTransaction());
                EXPECT_NO_THROW(db->Commit());
                EXPECT_EQ(count(other(), QStringLiteral("id = 8")), 1);
                EXPECT_EQ(scalar(other(), rastros).toInt(), p.onde == Perda::Entre && !desiste ? l.rastros : 0);
                raw(host, QStringLiteral("DELETE FROM public.refeita; DROP FUNCTION IF EXISTS public.criada(); "
                                         "DROP SCHEMA IF EXISTS criado; DROP SEQUENCE IF EXISTS public.criada; "
                                         "ALTER SEQUENCE public.outra INCREMENT BY 1"));
                raw(host, QStringLiteral("SELECT lo_unlink(oid) FROM pg_largeobject_metadata WHERE oid <> 4242"));
                raw(host, QStringLiteral("SELECT lo_create(4242) WHERE NOT EXISTS "
                                         "(SELECT 1 FROM pg_largeobject_metadata WHERE oid = 4242)"));
                // Said once: the next transaction runs on the new session.
                EXPECT_NO_THROW(db->StartTransaction());
                EXPECT_NO_THROW(db->Execute(QStringLiteral("DELETE FROM t WHERE id = 8")));
                EXPECT_NO_THROW(db->Commit());
                ForgetShownConnectionLosses();
            }
        }
    }
}

// The server ends the session under a transaction and nothing has run on it since: beginning a
// transaction says the loss, in Portuguese. One that held work stays lost, to go on once the host
// has opened the connection again, and its commit reports it with the operations to do again; one
// that only read is let go.
TEST_F(DatabaseAsClerk, BeginningATransactionAfterTheServerEndedTheSessionSaysTheLoss)
{
    for (const bool guardado : {false, true}) {
        SCOPED_TRACE(guardado ? "work held" : "reads only");
        const int pid = scalar(host, QStringLiteral("SELECT pg_backend_pid()")).toInt();
        db->StartTransaction();
        if (guardado)
            db->Execute(QStringLiteral("INSERT INTO t VALUES (1, 'um')"));
        else
            query(QStringLiteral("SELECT count(*) FROM t"))->Open();
        raw(other(), QStringLiteral("SELECT pg_terminate_backend(%1, 10000)").arg(pid));
        const EDatabaseError e = falha([&] { db->StartTransaction(); });
        EXPECT_TRUE(e.Message().startsWith(ConnectionLostText())) << e.Message().toStdString();
        EXPECT_EQ(e.LostConnection(), QStringLiteral("host"));
        EXPECT_FALSE(e.ReportsLostTransaction());
        EXPECT_FALSE(db->InTransaction());
        EXPECT_EQ(db->TransactionLost(), guardado);
        if (guardado) {
            // Its report names what to do again, as that of a transaction given up.
            const EDatabaseError relato = falha([&] { db->Commit(); });
            EXPECT_TRUE(relato.ReportsLostTransaction());
            EXPECT_TRUE(relato.Message().endsWith(QStringLiteral("Refaça estas operações:\n- inclusão de 1 registro(s) em T")))
                << relato.Message().toStdString();
        } else {
            EXPECT_NO_THROW(db->Commit());
        }
        reabre();
        ForgetShownConnectionLosses();
        EXPECT_EQ(count(other()), 0);
    }
}

// The session ends under a transaction that only read: the read that meets the end says the loss,
// and the commit has no changes to call discarded.
TEST_F(DatabaseAsClerk, TheCommitOfALostTransactionThatOnlyReadReportsNothing)
{
    const int pid = scalar(host, QStringLiteral("SELECT pg_backend_pid()")).toInt();
    db->StartTransaction();
    query(QStringLiteral("SELECT count(*) FROM t"))->Open();
    raw(other(), QStringLiteral("SELECT pg_terminate_backend(%1, 10000)").arg(pid));
    const EDatabaseError e = falha([&] { query(QStringLiteral("SELECT nome FROM t"))->Open(); });
    EXPECT_EQ(e.Message(), ConnectionLostText() + QStringLiteral("\nSQL: SELECT nome FROM t"));
    EXPECT_FALSE(e.ReportsLostTransaction());
    EXPECT_TRUE(db->TransactionLost());
    EXPECT_NO_THROW(db->Commit());
    EXPECT_FALSE(db->TransactionLost());
    reabre();
}

// A transaction the host's reopen took is begun again whole or given up whole. Its writes run again
// in order on the new session under the nested saves they ran in: a nested save rolled back before
// the loss leaves nothing to run again, one still open when the host reopened is opened again (rolled
// back after, it undoes its own part only). A write the new session refuses (another session took
// its key), or that touches other rows than it did (another session removed its row), gives up the
// whole transaction: nothing of it is stored, and the report names the writes to do again.
TEST_F(DatabaseAsClerk, ALostTransactionIsBegunAgainWholeOrGivenUpWhole)
{
    raw(host, QStringLiteral("INSERT INTO t VALUES (7, 'sete')"));
    const struct {
        const char* caso;
        std::function<void()> entre;  // on another session while the host reopens
        const char* guardado;         // the rows committed after the next INSERT and the commit; null: given up
    } casos[] = {
        {"nothing else changed", [] {}, "1=um,2=dois,7=SETE,9=nove"},
        {"another session took its key", [&] { raw(colega(), QStringLiteral("INSERT INTO t VALUES (1, 'outro')")); }, nullptr},
        {"another session removed its row", [&] { raw(colega(), QStringLiteral("DELETE FROM t WHERE id = 7")); }, nullptr},
    };
    const auto linhas = [&] {
        QStringList r;
        QSqlQuery q(other());
        q.exec(QStringLiteral("SELECT concat(id, '=', nome) FROM t ORDER BY id"));
        while (q.next())
            r << q.value(0).toString();
        return r.join(QLatin1Char(',')).toStdString();
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        std::optional<EDatabaseError> relato;
        db->StartTransaction();
        db->Execute(QStringLiteral("INSERT INTO t VALUES (1, 'um')"));
        EXPECT_THROW(db->RunInSavepoint([&] {
            db->Execute(QStringLiteral("INSERT INTO t VALUES (3, 'tres')"));
            db->Execute(QStringLiteral("INSERT INTO t VALUES (1, 'dup')"));
        }),
                     EDatabaseError);
        db->RunInSavepoint([&] { db->Execute(QStringLiteral("UPDATE t SET nome = 'SETE' WHERE id = 7")); });
        // A read after the transaction's writes wrote nothing: it is not run again.
        query(QStringLiteral("SELECT count(*) AS n FROM t"))->Open();
        EXPECT_THROW(db->RunInSavepoint([&] {
            db->Execute(QStringLiteral("INSERT INTO t VALUES (2, 'dois')"));
            db->RunInSavepoint([&] { db->Execute(QStringLiteral("INSERT INTO t VALUES (4, 'quatro')")); });
            reabre();
            c.entre();
            // Begun again inside the nested save: the rollback below undoes its part only.
            try {
                db->Execute(QStringLiteral("INSERT INTO t VALUES (5, 'cinco')"));
            } catch (const EDatabaseError& e) {
                relato = e;
                throw;
            }
            DatabaseError(QStringLiteral("desiste"));
        }),
                     EDatabaseError);
        EXPECT_EQ(relato.has_value(), !c.guardado);
        if (relato) {
            EXPECT_TRUE(relato->ReportsLostTransaction());
            EXPECT_TRUE(relato->Message().startsWith(ConnectionLostText())) << relato->Message().toStdString();
            // The rows of the nested save rolled back before the loss are not among them, nor the read.
            EXPECT_TRUE(
                relato->Message().contains(QStringLiteral("Refaça estas operações:\n- inclusão de 3 registro(s) em T\n"
                                                          "- alteração de 1 registro(s) em T\n\nMotivo: ")))
                << relato->Message().toStdString();
            EXPECT_TRUE(ShowConnectionLoss(*relato));
        }
        if (c.guardado) {
            EXPECT_TRUE(db->InTransaction());
            db->Execute(QStringLiteral("INSERT INTO t VALUES (2, 'dois')"));
            db->Execute(QStringLiteral("INSERT INTO t VALUES (9, 'nove')"));
            EXPECT_NO_THROW(db->Commit());
            EXPECT_EQ(linhas(), c.guardado);
        } else {
            EXPECT_FALSE(db->InTransaction());
            EXPECT_FALSE(db->TransactionLost());
            const auto depois = linhas();
            EXPECT_NO_THROW(db->Execute(QStringLiteral("INSERT INTO t VALUES (9, 'nove')")));
            EXPECT_EQ(count(other(), QStringLiteral("id = 9")), 1) << "a statement on its own, after the report";
            EXPECT_EQ(count(other(), QStringLiteral("id IN (2, 3, 4, 5) OR nome IN ('um', 'SETE')")), 0) << depois;
        }
        raw(host, QStringLiteral("DELETE FROM t"));
        raw(host, QStringLiteral("INSERT INTO t VALUES (7, 'sete')"));
        ForgetShownConnectionLosses();
    }
}

// The server ended the session under a transaction that held work and a statement found the loss,
// shown to the clerk or not; once the host has opened its connection again the next statement,
// query, nested save or transaction begun runs at once in the transaction begun again on the new
// session with that work: committed, it stores the work once with what came after the loss.
TEST_F(DatabaseAsClerk, ATransactionLostWithItsWorkGoesOnAfterTheHostReopensWhetherItsLossWasShownOrNot)
{
    const auto perde = [this](bool mostrada) {
        db->StartTransaction();
        db->Execute(QStringLiteral("INSERT INTO t VALUES (1, 'um')"));
        raw(other(), QStringLiteral("SELECT pg_terminate_backend(%1, 10000)")
                         .arg(scalar(host, QStringLiteral("SELECT pg_backend_pid()")).toInt()));
        const EDatabaseError perda = falha([&] { db->Execute(QStringLiteral("SELECT 1")); });
        EXPECT_FALSE(perda.LostConnection().isEmpty()) << perda.Message().toStdString();
        if (mostrada) {
            EXPECT_TRUE(ShowConnectionLoss(perda));
        }
        reabre();
        ForgetShownConnectionLosses();  // the clerk's next action
    };
    const struct {
        const char* passo;
        std::function<void()> faz;
        int grava;  // the rows it stores
    } passos[] = {
        {"a statement", [&] { db->Execute(QStringLiteral("INSERT INTO t VALUES (2, 'dois')")); }, 1},
        {"a query opened", [&] { query(QStringLiteral("SELECT 1 AS x"))->Open(); }, 0},
        {"a nested save", [&] { db->RunInSavepoint([&] { db->Execute(QStringLiteral("INSERT INTO t VALUES (2, 'dois')")); }); },
         1},
        {"a transaction begun", [&] { db->StartTransaction(); }, 0},
    };
    for (const bool mostrada : {true, false}) {
        for (const auto& p : passos) {
            SCOPED_TRACE(std::string(p.passo) + (mostrada ? ", the loss shown" : ", the loss not shown"));
            perde(mostrada);
            EXPECT_NO_THROW(p.faz());
            EXPECT_TRUE(db->InTransaction()) << "the lost one, begun again";
            EXPECT_NO_THROW(db->Commit());
            EXPECT_EQ(count(other(), QStringLiteral("id = 1")), 1);
            EXPECT_EQ(count(other(), QStringLiteral("id = 2")), p.grava);
            raw(host, QStringLiteral("DELETE FROM t"));
        }
    }
    // Its commit, first after the reopen, begins it again too and stores it; when the new session
    // refuses its write (another session took the key), it reports the transaction given up.
    perde(true);
    EXPECT_NO_THROW(db->Commit());
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(count(other(), QStringLiteral("id = 1 AND nome = 'um'")), 1);
    raw(host, QStringLiteral("DELETE FROM t"));
    perde(true);
    raw(colega(), QStringLiteral("INSERT INTO t VALUES (1, 'outro')"));
    const EDatabaseError relato = falha([&] { db->Commit(); });
    EXPECT_TRUE(relato.ReportsLostTransaction());
    EXPECT_TRUE(relato.Message().contains(QStringLiteral("- inclusão de 1 registro(s) em T"))) << relato.Message().toStdString();
    EXPECT_FALSE(db->InTransaction());
    EXPECT_FALSE(db->TransactionLost());
    EXPECT_EQ(count(other()), 1);
}

}  // namespace
