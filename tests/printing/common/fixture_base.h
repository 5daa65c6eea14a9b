#pragma once
// What the print families' fixtures share: a database with the suite schema, "Data_Base" attached
// to it, the scripted dialogs, the reports captured, and what the database holds of a note.

#include "platform/db/database.h"
#include "platform/ui/scripted_dialogs.h"
#include "printing/common/capture.h"
#include "support/testdb.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>

namespace printing_test {

class Fixture : public ::testing::Test {
protected:
    // comoBalconista: the host's session is a clerk's as the application's sessions are (the NOINHERIT
    // login, then tavro.set_role); else the server's superuser's.
    explicit Fixture(bool comoBalconista = false);
    ~Fixture() override;

    // Runs SQL on the test's connection; fails the test on error.
    void exec(const QString& sql);
    QVariant scalar(const QString& sql);
    // What only the owner may do (a function or trigger made or dropped, a table altered), as the
    // owner, committed.
    void comoDono(const QString& sql);

    QVariant numero(double sequencial);  // NOTA_SAIDA
    QString situacao(double sequencial);
    double sequencia(double empresaCodigo = 1);  // the company's last number
    // The setup dialog (or a print dialog) answered once more: printed, previewed or cancelled.
    void expectSetup(bool accepted = true, bool preview = false);
    // The server ends the session of "Data_Base" (from a connection of the owner's); reconecta opens
    // the host's connection again, as the host does (a clerk's enables the application role again).
    void encerraSessao();
    void reconecta();

    tavro::test::FreshDatabase fresh;
    const bool balconista;  // the host's session, and another workstation's, are clerks'
    QSqlDatabase conn;
    TDbHandle handle;
    std::unique_ptr<TDatabase> database;
    tavro::ui::ScriptedDialogs dialogs;
    std::unique_ptr<tavro::ui::ScopedDialogs> scopedDialogs;
    CaptureOutput output;
    tavro::report::ReportOutput* previousOutput = nullptr;
};

}  // namespace printing_test
