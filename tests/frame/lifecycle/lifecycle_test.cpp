// The session hand-over (DBSync), the data module's connect hook and the shut-down.

#include "frame/data_module.h"
#include "frame/library.h"
#include "framework/c_pesquisa_global.h"
#include "framework/c_pesquisa_global5_report.h"
#include "platform/core/exceptions.h"
#include "platform/core/settings.h"
#include "platform/db/database.h"
#include "platform/i18n/dispatcher.h"
#include "platform/ui/application.h"
#include "support/testdb.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

QVariant scalar(QSqlDatabase db, const QString& sql)
{
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    return q.next() ? q.value(0) : QVariant();
}

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = fresh.open(QStringLiteral("Host"));
        handle.connectionName = QStringLiteral("Host");
        tavro::frame::StartupBlock();
    }
    void TearDown() override { tavro::frame::LibExit(); }

    void handOver(const QString& name, const QString& value, int n)
    {
        QSqlQuery q(host);
        q.prepare("INSERT INTO tavro.tavro_session (name, c_value, n_value) VALUES (?, ?, ?)");
        q.addBindValue(name);
        q.addBindValue(value);
        q.addBindValue(n);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    TDatabase& db() { return *DataModule_Library->Database1; }
    // What opening the data module's database raises; empty when it opens.
    QString openRefusal()
    {
        try {
            db().Open();
            return {};
        } catch (const Exception& e) {
            return e.Message();
        }
    }

    tavro::test::FreshDatabase fresh;
    QSqlDatabase host;
    TDbHandle handle;
};

TEST_F(Lifecycle, HandOverReadsRowsInOrderStripsThePrefixAndKeepsForeignRows)
{
    handOver("*BDE*USER NAME", "clerk", 2);
    handOver("*BDE*SERVER NAME", "plant", 1);
    handOver("*BDE*DEFAULT COMPANY", "4", 3);
    handOver("OTHER", "kept", 4);
    handOver("*BDE*X*BDE*Y", "both removed", 5);
    tavro::frame::DBSync(&handle);
    EXPECT_EQ(db().Params().Text(), "SERVER NAME=plant\nUSER NAME=clerk\nDEFAULT COMPANY=4\nXY=both removed\n");
    EXPECT_EQ(scalar(host, "SELECT string_agg(name, ',') FROM tavro.tavro_session").toString(), "OTHER");
    EXPECT_EQ(db().Handle(), &handle);
    EXPECT_EQ(tavro::frame::ActiveLanguage(), 1);
}

TEST_F(Lifecycle, DBSyncInstallsTheErrorDialogAndLibExitFreesTheObjects)
{
    EXPECT_FALSE(tavro::ui::Application().OnException);
    tavro::frame::DBSync(&handle);
    EXPECT_TRUE(tavro::ui::Application().OnException);
    ASSERT_NE(F_Erro, nullptr);
    tavro::frame::LibExit();
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_FALSE(tavro::ui::Application().OnException);  // the hook goes with the dialog
    // The host's connection is left open.
    EXPECT_TRUE(host.isOpen());
    tavro::frame::StartupBlock();
}

// The library refuses the session while a setting is refused (a number out of its range, a role
// password longer than its hash reads, a variable that is not UTF-8, a printer queue a print would
// refuse): the host gets the message and nothing is handed over (the rows stay for the next try).
TEST_F(Lifecycle, DBSyncRefusesASettingOutOfItsRange)
{
    const struct {
        const char* name;
        QByteArray value;
        QString message;
    } cases[] = {
        {"TAVRO_SOAP_CALL_TIMEOUT", "2147483648",
         QStringLiteral("Tempo total da chamada SOAP inválido (TAVRO_SOAP_CALL_TIMEOUT): \"2147483648\"; informe os "
                        "milissegundos, em números inteiros, de 1 a 2147483647.")},
        {"TAVRO_ROLE_PASSWORD", QByteArray(73, 's'),
         QStringLiteral("Senha do papel da aplicação recusada (TAVRO_ROLE_PASSWORD): tem 73 bytes em UTF-8, mais que os 72 "
                        "que o hash da senha lê; escolha uma de até 72 bytes.")},
        {"TAVRO_CEP_HOST", "http://cep\xe7.example",
         QStringLiteral("Variável de ambiente TAVRO_CEP_HOST recusada: seu valor não é texto UTF-8.")},
        {"TAVRO_PRINTER_QUEUE", "-oraw", QStringLiteral("Nome de fila de impressão inválido (TAVRO_PRINTER_QUEUE): \"-oraw\".")},
    };
    handOver("*BDE*LANGUAGE", "2", 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qputenv(c.name, c.value);
        tavro::forgetSettingsForTests();
        try {
            tavro::frame::DBSync(&handle);
            ADD_FAILURE() << "the session was taken";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        // The database, left without a session, names the refusal that kept DBSync from taking it.
        EXPECT_EQ(openRefusal(), c.message);
        qunsetenv(c.name);
        tavro::forgetSettingsForTests();
        EXPECT_EQ(openRefusal(), QStringLiteral("O banco de dados Data_Base não está conectado: o sistema ainda não entregou "
                                                "sua sessão à biblioteca (DBSync)."));
        EXPECT_EQ(db().Handle(), nullptr);
        EXPECT_FALSE(tavro::ui::Application().OnException);
        EXPECT_EQ(scalar(host, "SELECT string_agg(name, ',') FROM tavro.tavro_session").toString(), "*BDE*LANGUAGE");
    }
    tavro::frame::DBSync(&handle);
    EXPECT_EQ(tavro::frame::ActiveLanguage(), 2);
}

TEST_F(Lifecycle, LanguageComesFromTheParameterOrDefaultsToPortuguese)
{
    const struct {
        const char* value;
        int language;
    } cases[] = {{"2", 2}, {"3", 3}, {"x", 1}, {"", 1}, {"2.5", 1}};
    for (const auto& c : cases) {
        handOver("*BDE*LANGUAGE", c.value, 1);
        tavro::frame::DBSync(&handle);
        EXPECT_EQ(tavro::frame::ActiveLanguage(), c.language) << c.value;
    }
}

TEST_F(Lifecycle, ASecondDBSyncReplacesTheParameters)
{
    handOver("*BDE*LANGUAGE", "2", 1);
    handOver("*BDE*A", "1", 2);
    tavro::frame::DBSync(&handle);
    handOver("*BDE*B", "2", 1);
    tavro::frame::DBSync(&handle);
    EXPECT_EQ(db().Params().Text(), "B=2\n");
    EXPECT_EQ(tavro::frame::ActiveLanguage(), 1);
}

TEST_F(Lifecycle, WithoutHandOverRowsTheParametersEmptyAndTheLanguageIsPortuguese)
{
    handOver("*BDE*LANGUAGE", "3", 1);
    tavro::frame::DBSync(&handle);
    ASSERT_EQ(tavro::frame::ActiveLanguage(), 3);
    tavro::frame::DBSync(&handle);  // the rows were deleted by the first call
    EXPECT_EQ(db().Params().Count(), 0);
    EXPECT_EQ(tavro::frame::ActiveLanguage(), 1);
}

TEST_F(Lifecycle, LibExitFreesTheLookupDialogsButTheMultiSelectOne)
{
    ASSERT_NE(F_PesquisaGlobal, nullptr);
    ASSERT_NE(F_PesquisaGlobal5Report, nullptr);
    TF_PesquisaGlobal5Report* multi = F_PesquisaGlobal5Report;
    tavro::frame::LibExit();
    EXPECT_EQ(F_PesquisaGlobal, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5Report, multi);
    tavro::frame::StartupBlock();
    EXPECT_EQ(F_PesquisaGlobal5Report, multi);  // created once, it stays with the application
}

TEST_F(Lifecycle, AttachingRunsNoConnectHook)
{
    QSqlQuery(host).exec("SELECT pkg_tavro.set_empresa(9)");
    handOver("*BDE*DEFAULT COMPANY", "7", 1);
    tavro::frame::DBSync(&handle);
    EXPECT_EQ(scalar(host, "SELECT pkg_tavro.get_empresa()").toInt(), 9);
    EXPECT_EQ(scalar(host, "SELECT current_user").toString(), "postgres");
}

TEST_F(Lifecycle, AConnectionOfItsOwnEnablesTheRoleAndSetsTheCompany)
{
    qputenv("TAVRO_ROLE_PASSWORD", "s3nha");
    tavro::forgetSettingsForTests();
    QSqlQuery(host).exec("INSERT INTO tavro.senha_role VALUES ('tavro_user', crypt('s3nha', gen_salt('bf')))");
    const struct {
        const char* params;
        int company;
    } cases[] = {{"DEFAULT COMPANY=7", 7}, {"", 1}, {"DEFAULT COMPANY=abc", 1}};
    for (const auto& c : cases) {
        TDatabase& d = db();
        d.Close();
        d.Params().SetText(QStringLiteral("CONNINFO=%1\n%2").arg(fresh.connInfo(), c.params));
        d.Open();
        QSqlDatabase own = d.Connection();
        EXPECT_EQ(scalar(own, "SELECT pkg_tavro.get_empresa()").toInt(), c.company) << c.params;
        EXPECT_EQ(scalar(own, "SELECT current_user").toString(), "tavro_user");
        // After the role switch the connection writes and reads its own selection.
        QSqlQuery selection(own);
        EXPECT_TRUE(selection.exec("INSERT INTO TAVRO.CLAUSULA_IN (NUMERO, CHAVE) VALUES (5, 0)"))
            << selection.lastError().text().toStdString();
        EXPECT_EQ(scalar(own, "SELECT count(*) FROM TAVRO.CLAUSULA_IN WHERE CHAVE = 0").toInt(), 1);
        d.Close();
    }
    qunsetenv("TAVRO_ROLE_PASSWORD");
    tavro::forgetSettingsForTests();
}

TEST_F(Lifecycle, AWrongRolePasswordFailsTheConnectionAndIsInNoLogLine)
{
    // A password of its own, so that a line holding it can only come from this test.
    const QString password = QStringLiteral("wr0ng-%1-%2").arg(QCoreApplication::applicationPid()).arg(rand());
    qputenv("TAVRO_ROLE_PASSWORD", password.toUtf8());
    tavro::forgetSettingsForTests();
    QSqlQuery(host).exec("INSERT INTO tavro.senha_role VALUES ('tavro_user', crypt('s3nha', gen_salt('bf')))");
    TDatabase& d = db();
    d.Params().SetText(QStringLiteral("CONNINFO=%1").arg(fresh.connInfo()));
    try {
        d.Open();
        ADD_FAILURE() << "connected with a wrong role password";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains("ORA-01979")) << e.Message().toStdString();
        EXPECT_FALSE(e.Message().contains(password)) << e.Message().toStdString();
    }
    EXPECT_FALSE(d.Connected());
    qunsetenv("TAVRO_ROLE_PASSWORD");
    tavro::forgetSettingsForTests();

    QFile log(scalar(host, "SELECT current_setting('data_directory')").toString() + "/server.log");
    if (!log.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "the server's log is not readable in its data folder (a server given by TAVRO_DB?)";
    const QByteArray lines = log.readAll();
    EXPECT_TRUE(lines.contains("ORA-01979")) << "the failed statement is logged";
    EXPECT_FALSE(lines.contains(password.toUtf8())) << "the role password is in the server's log";
}

TEST_F(Lifecycle, AMissingSessionTablePropagates)
{
    QSqlQuery(host).exec("DROP VIEW tavro.tavro_session");
    EXPECT_THROW(tavro::frame::DBSync(&handle), Exception);
}

}  // namespace
