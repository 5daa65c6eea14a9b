#pragma once
// The database of the framework tests: "Data_Base" attached to a fresh suite database holding a
// small registry table, and the scripted responder reporting to gtest. The host's session is the
// server's superuser's, or, where the fixture says so (balconista, set in its constructor), a
// clerk's as the application's sessions are; the table is made by the owner either way.

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/scripted_dialogs.h"
#include "support/testdb.h"

#include <QSqlDatabase>
#include <gtest/gtest.h>
#include <memory>

namespace fwtest {

class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a statement on "Data_Base"; fails the test on error.
    void exec(const QString& sql);
    // What only the owner may do (a table, function or trigger made) as the owner, once what the
    // host's session holds is committed (its locks would hold it there).
    void comoDono(const QString& sql);
    // One value of a statement.
    QVariant value(const QString& sql);
    // The server process of the host's session, as libpq knows it (no statement: a read of the
    // layer inside a transaction is run again should it be begun again on another session).
    int backendPid() const { return tavro::test::BackendPid(handle.connectionName); }

    std::unique_ptr<tavro::test::FreshDatabase> db;
    bool balconista = false;  // the host's session is a clerk's (NOINHERIT login, then tavro.set_role)
    TDbHandle handle;
    std::unique_ptr<TDatabase> database;
    tavro::ui::ScriptedDialogs dialogs;
    std::unique_ptr<tavro::ui::ScopedDialogs> scoped;
};

// A framework test whose clerk's session the server ends at the test's word (encerra), from a
// connection of its own (outra); reabre opens the session again, as the host does, and so does the
// teardown. The clerk's session is a clerk's, the other connection the owner's.
class PerdaTest : public FrameworkTest {
protected:
    PerdaTest() { balconista = true; }
    void SetUp() override;
    void TearDown() override;
    void encerra();
    void reabre();

    QSqlDatabase outra;
    int pid = 0;
};

}  // namespace fwtest
