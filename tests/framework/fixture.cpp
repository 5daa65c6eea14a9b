/*
 * Gives each test a fresh database, a session on it and a six-row tavro.cidade, and takes them
 * down afterwards. The session opens under a unique connection name that TDatabase then uses
 * through the handle, so balconista must be set before SetUp runs. PerdaTest adds a second
 * connection, from which encerra ends the server process whose pid was noted at the start; reabre
 * brings the named session back.
 */
#include "fixture.h"

#include "support/como_dono.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace fwtest {

void FrameworkTest::SetUp()
{
    tavro::ui::ScriptedDialogs::SetReporter([](const QString& failure) { ADD_FAILURE() << failure.toStdString(); });
    db = std::make_unique<tavro::test::FreshDatabase>();
    handle.connectionName = QStringLiteral("fw_") + QUuid::createUuid().toString(QUuid::Id128);
    if (balconista)
        db->openClerk(handle.connectionName);
    else
        db->open(handle.connectionName);
    database = std::make_unique<TDatabase>();
    database->SetDatabaseName(QStringLiteral("Data_Base"));
    database->AttachHandle(&handle);
    comoDono(
        QStringLiteral("CREATE TABLE tavro.cidade (codigo numeric(6) PRIMARY KEY, nome varchar(40), uf varchar(2), "
                       "ativo numeric(1), fundacao date)"));
    exec(
        QStringLiteral("INSERT INTO tavro.cidade VALUES (1, 'Blumenau', 'SC', 1, DATE '1850-09-02'), "
                       "(2, 'Brusque', 'SC', 1, DATE '1860-08-04'), (3, 'Curitiba', 'PR', 0, DATE '1693-03-29'), "
                       "(4, 'Pato Branco', 'PR', 1, NULL), (5, 'Santa Bárbara d''Oeste', 'SP', 1, DATE '1818-12-04'), "
                       "(6, NULL, 'SP', 0, NULL)"));
    scoped = std::make_unique<tavro::ui::ScopedDialogs>(dialogs);
}

void FrameworkTest::TearDown()
{
    dialogs.verify();
    scoped.reset();
    // A test may stop halfway through a transaction, so it is rolled back while the session still
    // exists.
    if (database->InTransaction())
        database->Rollback();
    database.reset();
    db.reset();
}

void FrameworkTest::exec(const QString& sql)
{
    try {
        database->Execute(sql);
    } catch (const std::exception& e) {
        FAIL() << sql.toStdString() << ": " << e.what();
    }
}

void FrameworkTest::comoDono(const QString& sql)
{
    tavro::test::ComoDono(*db, sql, database.get());
}

QVariant FrameworkTest::value(const QString& sql)
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(sql);
    q.Open();
    // Only the first column of the first row counts; no row gives an invalid QVariant.
    return q.IsEmpty() ? QVariant() : q.Fields(0)->Value();
}

void PerdaTest::SetUp()
{
    FrameworkTest::SetUp();
    outra = db->open(QStringLiteral("fora_") + QUuid::createUuid().toString(QUuid::Id128));
    pid = backendPid();
}

void PerdaTest::TearDown()
{
    // The session comes back first, since the base teardown may have to roll back on it.
    reabre();
    outra = QSqlDatabase();
    FrameworkTest::TearDown();
}

void PerdaTest::encerra()
{
    QSqlQuery q(outra);
    // The second argument lets the server wait up to ten seconds for the process to end, so the
    // next statement meets a session already gone.
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT pg_terminate_backend(%1, 10000)").arg(pid))) << q.lastError().text().toStdString();
}

void PerdaTest::reabre()
{
    QSqlDatabase sessao = QSqlDatabase::database(handle.connectionName, false);
    EXPECT_TRUE(tavro::test::Reopen(sessao)) << sessao.lastError().text().toStdString();
}

}  // namespace fwtest
