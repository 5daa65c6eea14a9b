/*
 * Gives each registry test a fresh database, a uniquely named connection opened on it, and a
 * "Data_Base" object over that connection, through which exec and value run their SQL. The
 * connection is opened before the handle is attached, and teardown checks the dialogs, rolls back
 * what is still open and releases the database object before the database below it. ScopedEnv sets
 * a variable and puts back the old state.
 */
#include "fixture.h"

#include "platform/core/settings.h"
#include "support/como_dono.h"

#include <QUuid>

namespace cadtest {

void CadastroTest::SetUp()
{
    db = std::make_unique<tavro::test::FreshDatabase>();
    handle.connectionName = QStringLiteral("cad_") + QUuid::createUuid().toString(QUuid::Id128);
    if (balconista)
        db->openClerk(handle.connectionName);
    else
        db->open(handle.connectionName);
    database = std::make_unique<TDatabase>();
    database->SetDatabaseName(QStringLiteral("Data_Base"));
    database->AttachHandle(&handle);
    exec(QStringLiteral("select pkg_tavro.set_empresa(1)"));
    scoped = std::make_unique<tavro::ui::ScopedDialogs>(dialogs);
    ASSERT_TRUE(responder.Listen());
}

void CadastroTest::TearDown()
{
    dialogs.verify();
    scoped.reset();
    if (database->InTransaction())
        database->Rollback();
    database.reset();
    db.reset();
}

void CadastroTest::exec(const QString& sql)
{
    try {
        database->Execute(sql);
    } catch (const std::exception& e) {
        // FAIL() returns from exec alone, so the calling test goes on after a refused statement.
        FAIL() << sql.toStdString() << ": " << e.what();
    }
}

void CadastroTest::comoDono(const QString& sql)
{
    tavro::test::ComoDono(*db, sql, database.get());
}

QVariant CadastroTest::value(const QString& sql)
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(sql);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0)->Value();
}

ScopedEnv::ScopedEnv(const char* name, const QByteArray& value)
    : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name))
{
    qputenv(name, value);
    tavro::forgetSettingsForTests();
}

ScopedEnv::~ScopedEnv()
{
    if (m_had)
        qputenv(m_name, m_old);
    else
        qunsetenv(m_name);
    tavro::forgetSettingsForTests();
}

}  // namespace cadtest
