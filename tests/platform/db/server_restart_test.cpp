// A COMMIT in doubt across a restart of the server: what the server had not made durable it forgets,
// and it gives those transaction ids again, so an id the server says committed may be another
// transaction's (the clerk's own tavro.set_role on the session the host opens again, another
// user's write). The commit is told stored only where what it wrote is found, never stored twice;
// where the restart took it, it is done again. On a cluster of this test's own (the server of the
// run is not this test's to crash), durable as a plant's server is (a COMMIT the server answered
// survives its crash), the host's session a clerk's (a NOINHERIT login, then tavro.set_role).
// Also: the old session of lost work is ended only when it is that very session.

#include "dbfixture.h"

#include "platform/db/conninfo.h"
#include "platform/db/localserver.h"
#include "platform/db/lost_transaction.h"
#include "platform/db/updatesql.h"
#include "support/corta_commit.h"
#include "support/servidor_proprio.h"

#include <QThread>
#include <csignal>
#include <functional>
#include <libpq-fe.h>
#include <string>

namespace {

using tavro::db::LocalServer;

class ServerRestart : public tavro::test::NoServidorProprio {
protected:
    static void SetUpTestSuite() { comServidor(QStringLiteral("tavro-reinicio"), LocalServer::Durability::Durable); }

    void SetUp() override
    {
        NoServidorProprio::SetUp();
        proprio->escritaAdiada();
        // Once a cluster: the suite, the tables and the clerk's login.
        QString clerk;
        ASSERT_NO_THROW(
            clerk = proprio->balconista(QStringLiteral("reinicio"), QStringLiteral("balconista_reinicio"), [](QSqlDatabase& d) {
                tavro::db::execOrThrow(d, QStringLiteral("CREATE TABLE public.linha (id integer PRIMARY KEY, nome text)"),
                                       QStringLiteral("table"));
                tavro::db::execOrThrow(d, QStringLiteral("CREATE TABLE public.outra (id integer)"), QStringLiteral("table"));
            }));
        comoDono(QStringLiteral("TRUNCATE public.linha, public.outra"));
        corte = std::make_unique<tavro::test::CortaCommit>(superusuario ? dono() : clerk);
        QString error;
        host = tavro::db::openConnection(corte->connInfo(), QStringLiteral("host"), &error);
        ASSERT_TRUE(host.isOpen()) << error.toStdString();
        if (!superusuario) {
            ASSERT_NO_THROW(tavro::test::EnableRole(host));
        }
        handle.connectionName = QStringLiteral("host");
        db = std::make_unique<TDatabase>();
        db->SetDatabaseName(QStringLiteral("Data_Base"));
        db->AttachHandle(&handle);
    }
    void TearDown() override
    {
        db.reset();
        host.close();
        host = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("host"));
        if (aberta.isValid()) {
            aberta.close();
            aberta = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("aberta"));
        }
        corte.reset();
    }

    static QString dono() { return tavro::db::withDatabase(servidor().connInfo(), QStringLiteral("reinicio")); }
    // SQL as the database's owner on a connection of its own, committed.
    static void comoDono(const QString& sql)
    {
        ASSERT_NO_THROW(tavro::db::withConnection(
            dono(), QStringLiteral("dono"), [&](QSqlDatabase& d) { tavro::db::execOrThrow(d, sql, QStringLiteral("owner")); }));
    }
    static std::string linhas()
    {
        std::string r;
        tavro::db::withConnection(dono(), QStringLiteral("dono"), [&](QSqlDatabase& d) {
            QSqlQuery q(d);
            if (q.exec(QStringLiteral(
                    "SELECT coalesce(string_agg(concat(id, ':', nome), ',' ORDER BY id), '') FROM public.linha")) &&
                q.next())
                r = q.value(0).toString().toStdString();
        });
        return r;
    }
    // The server stopped as a crash stops it and started again.
    static void reinicia()
    {
        proprio->paraDeUmaVez();
        ASSERT_NO_THROW(servidor().start());
        proprio->escritaAdiada();
    }
    // One of the server's processes crashes: the server ends every session and reinitialises, what
    // is not durable forgotten, its postmaster (and its start time) living on.
    static void reinicializa()
    {
        QString error;
        int pid = 0;
        {
            QSqlDatabase vitima = tavro::db::openConnection(dono(), QStringLiteral("vitima"), &error);
            ASSERT_TRUE(vitima.isOpen()) << error.toStdString();
            pid = PQbackendPID(tavro::db::pgConnection(vitima));
            ASSERT_EQ(::kill(pid, SIGKILL), 0);
            vitima.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("vitima"));
        // Back once it takes connections again.
        bool aberto = false;
        for (int i = 0; i < 600 && !aberto; ++i) {
            {
                QSqlDatabase d = tavro::db::openConnection(dono(), QStringLiteral("espera"), &error);
                aberto = d.isOpen() && PQbackendPID(tavro::db::pgConnection(d)) != pid;
            }
            QSqlDatabase::removeDatabase(QStringLiteral("espera"));
            if (!aberto)
                QThread::msleep(100);
        }
        ASSERT_TRUE(aberto) << error.toStdString();
    }
    // Another user's transaction, left open.
    void abertaPorOutro(const QString& sql)
    {
        QString error;
        aberta = tavro::db::openConnection(dono(), QStringLiteral("aberta"), &error);
        ASSERT_TRUE(aberta.isOpen()) << error.toStdString();
        QSqlQuery q(aberta);
        ASSERT_TRUE(q.exec(QStringLiteral("BEGIN")) && q.exec(sql)) << q.lastError().text().toStdString();
    }
    std::unique_ptr<TQuery> query(const QString& sql)
    {
        auto q = std::make_unique<TQuery>();
        q->SetDatabaseName(QStringLiteral("data_base"));
        q->SQL().SetText(sql);
        return q;
    }

    bool superusuario = false;  // the host's session is the server's superuser's (else a clerk's)
    std::unique_ptr<tavro::test::CortaCommit> corte;
    QSqlDatabase host;
    QSqlDatabase aberta;
    TDbHandle handle;
    std::unique_ptr<TDatabase> db;
};

// A new row saved as a screen saves it (cached updates applied in a transaction); the COMMIT never
// reaches the server, or reaches it and is made durable while its answer is lost; the server
// crashes and starts again; someone writes first; the host opens its connection again (the clerk's
// tavro.set_role writes there); the same save again. Never told stored with nothing stored, never
// stored twice: undone by the restart, the commit is done again without a word; stored, it is told
// so where its row is found as it wrote it, else told not known.
TEST_F(ServerRestart, ACommitInDoubtIsToldStoredOnlyWhereItsRowsAreFound)
{
    const struct {
        const char* caso;
        bool superusuario;             // the host's session is the superuser's (else a clerk's)
        void (*queda)();               // how the server goes down and comes back
        bool chega;                    // the COMMIT reached the server (else withheld on its way)
        std::function<void()> noMeio;  // after the restart, before the host's reopen
        std::function<void()> depois;  // after the host's reopen
        TCommitOutcome dito;           // what the same save is told (None: nothing, done again)
        const char* guardado;          // public.linha at the end
    } casos[] = {
        {"the clerk's own set_role writes first", false, reinicia, false, [] {}, [] {}, TCommitOutcome::None, "1:um"},
        {"another user's write first", false, reinicia, false,
         [] { comoDono(QStringLiteral("INSERT INTO public.outra VALUES (1)")); }, [] {}, TCommitOutcome::None, "1:um"},
        {"another user's transaction still open", false, reinicia, false,
         [this] { abertaPorOutro(QStringLiteral("INSERT INTO public.outra VALUES (1)")); }, [] {}, TCommitOutcome::None, "1:um"},
        {"as the superuser, another user's write first", true, reinicia, false,
         [] { comoDono(QStringLiteral("INSERT INTO public.outra VALUES (1)")); }, [] {}, TCommitOutcome::None, "1:um"},
        {"reinitialised after a server process crashed, the clerk's own set_role first", false, reinicializa, false, [] {}, [] {},
         TCommitOutcome::None, "1:um"},
        {"stored before the crash", false, reinicia, true, [] {}, [] {}, TCommitOutcome::Stored, "1:um"},
        {"stored before the crash, another user's write first", false, reinicia, true,
         [] { comoDono(QStringLiteral("INSERT INTO public.outra VALUES (1)")); }, [] {}, TCommitOutcome::Stored, "1:um"},
        {"as the superuser, stored before the crash", true, reinicia, true, [] {}, [] {}, TCommitOutcome::Stored, "1:um"},
        {"stored before a server process crashed", false, reinicializa, true, [] {}, [] {}, TCommitOutcome::Stored, "1:um"},
        {"stored before the crash, the row changed by another user since", false, reinicia, true, [] {},
         [] { comoDono(QStringLiteral("UPDATE public.linha SET nome = 'UM' WHERE id = 1")); }, TCommitOutcome::Unknown, "1:UM"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TearDown();
        superusuario = c.superusuario;
        SetUp();
        TUpdateSQL update;
        auto q = query(QStringLiteral("SELECT id, nome FROM public.linha ORDER BY id"));
        q->SetCachedUpdates(true);
        update.InsertSQL().SetText(QStringLiteral("INSERT INTO public.linha (id, nome) VALUES (:id, :nome)"));
        update.ModifySQL().SetText(QStringLiteral("UPDATE public.linha SET nome = :nome WHERE id = :old_id"));
        q->SetUpdateObject(&update);
        q->Open();
        q->Append();
        q->FieldByName(QStringLiteral("id"))->SetAsInteger(1);
        q->FieldByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("um"));
        q->Post();
        const auto grava = [&] {
            db->StartTransaction();
            q->ApplyUpdates();
            db->Commit();
            q->CommitUpdates();
        };
        db->StartTransaction();
        q->ApplyUpdates();
        if (c.chega)
            corte->arma();
        else
            corte->retem();
        EXPECT_EQ(falha([&] { db->Commit(); }).CommitOutcome(), TCommitOutcome::InDoubt);
        EXPECT_EQ(corte->cortes(), 1);
        c.queda();
        EXPECT_EQ(linhas(), c.chega ? "1:um" : "");
        c.noMeio();
        ASSERT_TRUE(tavro::test::Reopen(host)) << host.lastError().text().toStdString();
        c.depois();
        ForgetShownConnectionLosses();
        const std::optional<EDatabaseError> dito = erroDe(grava);
        EXPECT_EQ(dito.has_value(), c.dito != TCommitOutcome::None) << (dito ? dito->Message().toStdString() : std::string());
        if (dito && c.dito != TCommitOutcome::None) {
            EXPECT_EQ(dito->CommitOutcome(), c.dito) << dito->Message().toStdString();
            EXPECT_EQ(dito->Message(), c.dito == TCommitOutcome::Stored ? CommitStoredText() : CommitUnknownText());
            EXPECT_FALSE(db->InTransaction());
            ForgetShownConnectionLosses();
            // Saved again: nothing is written twice.
            EXPECT_NO_THROW(grava());
        }
        EXPECT_FALSE(q->UpdatesPending());
        EXPECT_EQ(linhas(), c.guardado);
        q.reset();
        ForgetShownConnectionLosses();
    }
}

// The old session of lost work is ended only when it is that very session: a process of the same
// login and database, idle in a transaction under the process id recorded, lives on where it runs on
// another server, is another session or runs another transaction (the id given to another backend
// since, after a restart or on another server with the same names).
class OldSession : public DbTest, public ::testing::WithParamInterface<bool> {
protected:
    OldSession() { balconista = GetParam(); }
};

TEST_P(OldSession, OnlyTheSessionRecordedIsEnded)
{
    QSqlDatabase vitima = balconista ? fresh.openClerk(QStringLiteral("vitima")) : fresh.open(QStringLiteral("vitima"));
    raw(vitima, QStringLiteral("BEGIN"));
    QSqlQuery q(vitima);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT " TAVRO_SERVER_IDENTITY ", " TAVRO_STARTS)) && q.next());
    const tavro::db::Starts proprias{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
    q.finish();
    EXPECT_EQ(proprias.session.isEmpty(), balconista)
        << "a clerk's session acting as the application's role does not read its start";
    const int pid = tavro::test::BackendPid(QStringLiteral("vitima"));
    const auto com = [&](const std::function<void(tavro::db::Starts&)>& muda) {
        tavro::db::Starts s = proprias;
        muda(s);
        return s;
    };
    const struct {
        const char* caso;
        tavro::db::Starts starts;
        tavro::db::OldBackend achado;
    } casos[] = {
        {"another server", com([](tavro::db::Starts& s) { s.server = QStringLiteral("7000000000000000000"); }),
         tavro::db::OldBackend::None},
        {"another session", com([](tavro::db::Starts& s) { s.session = QStringLiteral("1000000000.5"); }),
         tavro::db::OldBackend::None},
        {"another transaction", com([](tavro::db::Starts& s) { s.transaction = QStringLiteral("1000000000.5"); }),
         tavro::db::OldBackend::None},
        {"nothing recorded of it", tavro::db::Starts{}, tavro::db::OldBackend::NotAsked},
        {"the session recorded", proprias, tavro::db::OldBackend::Ended},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(tavro::db::endOldBackend(tavro::db::pgConnection(host), pid, c.starts, QByteArray()), c.achado);
        EXPECT_EQ(scalar(owner(), QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1").arg(pid)).toInt(),
                  c.achado == tavro::db::OldBackend::Ended ? 0 : 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Logins, OldSession, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "clerk" : "superuser"; });

}  // namespace
