#pragma once
// The fixture of the registry tests: "Data_Base" on a fresh suite database with company 1 current,
// the scripted dialogs, and a scripted HTTP responder standing for the outside services.

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/scripted_dialogs.h"
#include "support/http_responder.h"
#include "support/testdb.h"

#include <gtest/gtest.h>
#include <memory>

namespace cadtest {

class CadastroTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void exec(const QString& sql);
    QVariant value(const QString& sql);
    // What only the owner may do (a function or trigger made or dropped) as the owner, once what the
    // host's session holds is committed (its locks would hold it there).
    void comoDono(const QString& sql);
    int backendPid() const { return tavro::test::BackendPid(handle.connectionName); }
    int count(const QString& table) { return value("select count(*) from " + table).toInt(); }

    std::unique_ptr<tavro::test::FreshDatabase> db;
    bool balconista = false;  // the host's session is a clerk's (NOINHERIT login, then tavro.set_role)
    TDbHandle handle;
    std::unique_ptr<TDatabase> database;
    tavro::ui::ScriptedDialogs dialogs;
    std::unique_ptr<tavro::ui::ScopedDialogs> scoped;
    tavro::test::HttpResponder responder;
};

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value);
    ~ScopedEnv();

private:
    const char* m_name;
    QByteArray m_old;
    bool m_had;
};

}  // namespace cadtest
