#pragma once
// The database of the entity screen tests: "Data_Base" on a fresh suite database, builders of
// entities, roles, links, the test user's setup and flags and the configuration switches, a second
// connection to see what is committed, and the scripted responder. The host's session is the server's
// superuser's, or, where the fixture says so (balconista, set in its constructor), a clerk's as the
// application's sessions are; the second connection is the owner's, for what a clerk may not do.

#include "entities/entidade/entidade.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/scripted_dialogs.h"
#include "support/testdb.h"

#include <QSqlDatabase>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace enttest {

class EntidadesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void exec(const QString& sql);
    QVariant value(const QString& sql);
    // The server process of the host's session, as libpq knows it (no statement: a read of the
    // layer inside a transaction is run again should it be begun again on another session).
    // Also notes the session's company, which the host gives the session it opens in its place
    // (reconecta), as its hand-over does.
    int backendPid();
    // A value read on the second connection (sees only what is committed).
    QVariant committed(const QString& sql);
    void execOutside(const QString& sql);  // on the second connection (the owner's), committed
    // What only the owner may do (a function, trigger or table made or dropped) as the owner, once
    // what the host's session holds is committed (its locks would hold it there).
    void comoDono(const QString& sql);

    // A configuration switch of TAVRO.CONFIG_TAVRO.
    void config(const QString& column, const QVariant& value);
    // An entity with a complete address (postal code 89010-025, registered) and its document.
    void entidade(int id, const QString& forma, const QString& documento, const QString& nome = QStringLiteral("ENTIDADE"),
                  int ativa = 1);
    // The role row (when the role has a table of its own) and the link row.
    void papel(int id, tavro::entities::Papel papel);
    void link(int id, tavro::entities::Papel papel);
    // The test user may register every role (permissao_cadastro), and its employee-row flags.
    void setupUsuario(int alteraCpf = 1);
    void flagsUsuario(const QString& assignments);
    // ATIVADO of a role type.
    void ativado(tavro::entities::Papel papel, int ativo);
    double chave(tavro::entities::Papel papel);

    // Ends this test's session on the server (its backend terminated, as when the server ends it);
    // reconecta opens it again, and the host sets the new session up (aoReabrir).
    void encerraSessao();
    void reconecta();
    virtual void aoReabrir(QSqlDatabase&) {}
    QString m_empresaDaSessao;  // the company of the session before (backendPid), empty when none
    // Gives up the rows a screen's datasets are editing, so that leaving it asks nothing.
    static void cancelaEdicoes(QObject& tela);
    // Triggers an item of a screen's pop-up menu as the menu's popup hands it over; false when the
    // screen has no such item.
    static bool disparaItem(QObject& tela, const char* menu, const char* item);
    // The message boxes shown since the seen dialog at desde.
    int caixasDesde(qsizetype desde) const;

    // Runs a handler as the UI does: an exception other than the silent abort fails the test.
    // True when it ended normally, false on the silent abort.
    bool roda(const std::function<void()>& handler);

    std::unique_ptr<tavro::test::FreshDatabase> db;
    bool balconista = false;  // the host's session is a clerk's (NOINHERIT login, then tavro.set_role)
    TDbHandle handle;
    std::unique_ptr<TDatabase> database;
    QSqlDatabase second;
    tavro::ui::ScriptedDialogs dialogs;
    std::unique_ptr<tavro::ui::ScopedDialogs> scoped;
};

}  // namespace enttest
