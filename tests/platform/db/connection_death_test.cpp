// Every way a connection dies reads as a lost connection at once, in Portuguese: the server stopped
// at once as a crash stops it, and the session's idle time-out. The session is a clerk's, as the
// application's sessions are (a NOINHERIT login, then tavro.set_role).

#include "platform/db/bound_statement.h"
#include "platform/db/conninfo.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/localserver.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/suite_installer.h"
#include "support/servidor_proprio.h"
#include "support/testdb.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <libpq-fe.h>

namespace {

using tavro::db::LocalServer;

class ConnectionDeath : public tavro::test::NoServidorProprio {
protected:
    // A cluster of this test's own: the server of the run is not this test's to stop.
    static void SetUpTestSuite() { comServidor(QStringLiteral("tavro-morte"), LocalServer::Durability::Disposable); }

    void SetUp() override
    {
        NoServidorProprio::SetUp();
        const QString owner = tavro::db::withDatabase(servidor().connInfo(), QStringLiteral("morte"));
        // Once a cluster: the suite, the table and the clerk's login.
        QString clerk;
        ASSERT_NO_THROW(clerk = proprio->balconista(QStringLiteral("morte"), QStringLiteral("balconista"), [](QSqlDatabase& d) {
            tavro::db::execOrThrow(d, QStringLiteral("CREATE TABLE public.t (id integer)"), QStringLiteral("table"));
        }));
        ASSERT_NO_THROW(tavro::db::withConnection(owner, QStringLiteral("prepara"), [](QSqlDatabase& d) {
            tavro::db::execOrThrow(d, QStringLiteral("TRUNCATE public.t"), QStringLiteral("table"));
            tavro::db::execOrThrow(d, QStringLiteral("INSERT INTO public.t SELECT g FROM generate_series(1, 1000) g"),
                                   QStringLiteral("table"));
        }));
        QString error;
        QSqlDatabase conn = tavro::db::openConnection(clerk, QStringLiteral("morte"), &error);
        ASSERT_TRUE(conn.isOpen()) << error.toStdString();
        ASSERT_NO_THROW(tavro::test::EnableRole(conn));
        handle.connectionName = QStringLiteral("morte");
        db = std::make_unique<TDatabase>();
        db->SetDatabaseName(QStringLiteral("Data_Base"));
        db->AttachHandle(&handle);
    }
    void TearDown() override
    {
        db.reset();
        {
            QSqlDatabase conn = QSqlDatabase::database(QStringLiteral("morte"), false);
            if (conn.isValid())
                conn.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("morte"));
    }

    // Stopped at once, as a crash stops it: no session is told to end.
    static void stopImmediately() { proprio->paraDeUmaVez(); }

    // Waits until the server has ended the session of pid.
    static void waitForTheEndOf(int pid)
    {
        QString error;
        bool gone = false;
        {
            QSqlDatabase look = tavro::db::openConnection(servidor().connInfo(), QStringLiteral("olha"), &error);
            ASSERT_TRUE(look.isOpen()) << error.toStdString();
            QSqlQuery q(look);
            for (int i = 0; i < 600 && !gone; ++i) {
                ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1").arg(pid)));
                gone = q.next() && q.value(0).toInt() == 0;
                if (!gone)
                    QThread::msleep(50);
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("olha"));
        ASSERT_TRUE(gone) << "the session of " << pid << " did not end";
    }
    void encontra(const struct Encontro& e, const std::function<void()>& mata);

    TDbHandle handle;
    std::unique_ptr<TDatabase> db;
};

std::unique_ptr<TQuery> consulta(const QString& sql, bool onDemand = false)
{
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SQL().SetText(sql);
    q->SetFetchOnDemand(onDemand);
    return q;
}

using Passo = std::function<void(TDatabase&, std::unique_ptr<TQuery>&)>;

// How the clerk meets the dead connection: what was done while it lived, the first thing that
// needs the server after it died, and the statement that finds the loss.
struct Encontro {
    const char* passo;
    Passo antes;
    Passo depois;
    const char* sql;
};

const Passo nada = [](TDatabase&, std::unique_ptr<TQuery>&) {};
const Passo transacao = [](TDatabase& d, std::unique_ptr<TQuery>&) { d.StartTransaction(); };
const Passo insere = [](TDatabase& d, std::unique_ptr<TQuery>&) { d.Execute(QStringLiteral("INSERT INTO t VALUES (0)")); };
const Passo lista = [](TDatabase&, std::unique_ptr<TQuery>& q) {
    q = consulta(QStringLiteral("SELECT id FROM t ORDER BY id"), true);
    q->Open();
};
const Passo listaDeNovo = [](TDatabase&, std::unique_ptr<TQuery>& q) {
    q->Close();
    q->Open();
};
const Passo fimDaLista = [](TDatabase&, std::unique_ptr<TQuery>& q) {
    q->Last();
    q->FieldByName(QStringLiteral("id"))->AsInteger();
};
const Passo detalhe = [](TDatabase&, std::unique_ptr<TQuery>& q) {
    q = consulta(QStringLiteral("SELECT id FROM t WHERE id = 1"));
    q->Open();
};
const Passo vinculada = [](TDatabase& d, std::unique_ptr<TQuery>&) {
    tavro::db::ExecBound(d.Connection(), QStringLiteral("SELECT $1"), {QStringLiteral("1")});
};

void ConnectionDeath::encontra(const Encontro& e, const std::function<void()>& mata)
{
    SCOPED_TRACE(e.passo);
    TearDown();
    SetUp();
    std::unique_ptr<TQuery> q;
    e.antes(*db, q);
    const bool transacaoAberta = db->InTransaction();
    mata();
    try {
        e.depois(*db, q);
        ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& erro) {
        EXPECT_EQ(erro.Message().toStdString(),
                  (ConnectionLostText() + QStringLiteral("\nSQL: ") + QString::fromUtf8(e.sql)).toStdString());
        EXPECT_EQ(erro.LostConnection().toStdString(), "morte");
        EXPECT_FALSE(erro.ReportsLostTransaction());
    }
    EXPECT_EQ(db->TransactionLost(), transacaoAberta);
    EXPECT_FALSE(db->InTransaction());
    if (transacaoAberta) {
        // What the transaction did went with it: its commit says so.
        try {
            db->Commit();
            ADD_FAILURE() << "the commit of a lost transaction raised nothing";
        } catch (const EDatabaseError& erro) {
            EXPECT_TRUE(erro.Message().startsWith(ConnectionLostText())) << erro.Message().toStdString();
            EXPECT_TRUE(erro.ReportsLostTransaction());
        }
    }
}

TEST_F(ConnectionDeath, AServerStoppedAtOnceIsALostConnection)
{
    const Encontro encontros[] = {
        {"a statement", nada, insere, "INSERT INTO t VALUES (0)"},
        {"a transaction begun", nada, transacao, "BEGIN"},
        {"a statement inside a transaction", transacao, insere, "INSERT INTO t VALUES (0)"},
        {"a list read again", lista, listaDeNovo, "SELECT id FROM t ORDER BY id"},
        {"the rows of a list read on demand", lista, fimDaLista, "SELECT id FROM t ORDER BY id"},
        {"a detail read", nada, detalhe, "SELECT id FROM t WHERE id = 1"},
        {"a bound statement", nada, vinculada, "SELECT $1"},
    };
    for (const Encontro& e : encontros)
        encontra(e, [] { stopImmediately(); });
}

// The server ends a session idle for longer than its time-out (57P05), or idle inside a
// transaction (25P03), and tells the client only when it next speaks.
TEST_F(ConnectionDeath, ASessionEndedByAnIdleTimeOutIsALostConnection)
{
    const struct {
        const char* setting;
        Encontro encontro;
    } casos[] = {
        {"idle_session_timeout", {"a statement", nada, insere, "INSERT INTO t VALUES (0)"}},
        {"idle_session_timeout", {"a transaction begun", nada, transacao, "BEGIN"}},
        {"idle_session_timeout", {"a list read again", lista, listaDeNovo, "SELECT id FROM t ORDER BY id"}},
        {"idle_session_timeout", {"a detail read", nada, detalhe, "SELECT id FROM t WHERE id = 1"}},
        {"idle_session_timeout", {"a bound statement", nada, vinculada, "SELECT $1"}},
        {"idle_in_transaction_session_timeout",
         {"a statement inside a transaction", transacao, insere, "INSERT INTO t VALUES (0)"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.setting);
        encontra(c.encontro, [&] {
            QSqlDatabase conn = QSqlDatabase::database(QStringLiteral("morte"), false);
            const int pid = PQbackendPID(tavro::db::pgConnection(conn));
            QSqlQuery q(conn);
            ASSERT_TRUE(q.exec(QStringLiteral("SET %1 = 100").arg(QString::fromLatin1(c.setting))));
            waitForTheEndOf(pid);
        });
    }
}

}  // namespace
