/*
 * Sets up and tears down what a print test runs on: a fresh database, "Data_Base" attached to its
 * connection, scripted dialogs and a capturing report output. The constructor installs the dialogs
 * and the output for the whole process and the destructor puts the earlier ones back. The helpers
 * read and change the database through the same connection the host uses, so they see its
 * uncommitted work too.
 */
#include "printing/common/fixture_base.h"

#include "support/como_dono.h"

#include <QSqlError>
#include <QSqlQuery>

namespace printing_test {

Fixture::Fixture(bool comoBalconista) : balconista(comoBalconista)
{
    // A dialog that departs from the script becomes a failure of the running test.
    tavro::ui::ScriptedDialogs::SetReporter([](const QString& failure) { ADD_FAILURE() << failure.toStdString(); });
    conn = balconista ? fresh.openClerk(QStringLiteral("host")) : fresh.open(QStringLiteral("host"));
    handle.connectionName = conn.connectionName();
    database = std::make_unique<TDatabase>();
    database->SetDatabaseName(QStringLiteral("Data_Base"));
    database->AttachHandle(&handle);
    scopedDialogs = std::make_unique<tavro::ui::ScopedDialogs>(dialogs);
    previousOutput = tavro::report::SetDefaultReportOutput(&output);
    exec("SELECT pkg_tavro.set_empresa(1)");
}

Fixture::~Fixture()
{
    tavro::report::SetDefaultReportOutput(previousOutput);
    // The scripted service is uninstalled before verify reports the expected dialogs that never
    // came.
    scopedDialogs.reset();
    dialogs.verify();
    database.reset();
}

void Fixture::exec(const QString& sql)
{
    QSqlQuery q(conn);
    // ASSERT_TRUE returns from exec only; the calling test is marked failed but goes on.
    ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

QVariant Fixture::scalar(const QString& sql)
{
    QSqlQuery q(conn);
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    // No row gives an invalid QVariant, which sequencia turns into 0 and situacao into an empty
    // string.
    return q.next() ? q.value(0) : QVariant();
}

void Fixture::comoDono(const QString& sql)
{
    tavro::test::ComoDono(fresh, sql);
}

QVariant Fixture::numero(double sequencial)
{
    return scalar(QString("SELECT nota_saida FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = %1").arg(sequencial));
}

QString Fixture::situacao(double sequencial)
{
    return scalar(QString("SELECT situacao FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = %1").arg(sequencial))
        .toString();
}

double Fixture::sequencia(double empresaCodigo)
{
    return scalar(
               QString("SELECT sequencia_nota FROM tavro_mat.nota_saida_sequencia WHERE codigo_empresa = %1").arg(empresaCodigo))
        .toDouble();
}

void Fixture::encerraSessao()
{
    const int pid = scalar("SELECT pg_backend_pid()").toInt();
    // A second connection is needed to end the first; the process id keeps its name distinct, and
    // the server waits up to 10000 ms for the session to be gone.
    QSqlQuery q(fresh.open(QString("encerra_%1").arg(pid)));
    ASSERT_TRUE(q.exec(QString("SELECT pg_terminate_backend(%1, 10000)").arg(pid))) << q.lastError().text().toStdString();
}

void Fixture::reconecta()
{
    ASSERT_TRUE(tavro::test::Reopen(conn)) << conn.lastError().text().toStdString();
}

void Fixture::expectSetup(bool accepted, bool preview)
{
    tavro::ui::PrintAnswer answer;
    answer.accepted = accepted;
    answer.preview = preview;
    dialogs.expectPrint(QStringLiteral("Imprimir"), answer);
}

}  // namespace printing_test
