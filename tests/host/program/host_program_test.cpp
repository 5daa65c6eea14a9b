// tavro-host end to end: it loads the plug-in, hands the session over and reports failures.

#include "platform/db/suite_installer.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>

#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

namespace {

struct HostRun {
    int status;
    QString out;
    QString err;
};

HostRun host(const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.remove("TAVRO_DB");
    p.setProcessEnvironment(env);
    p.start(TAVRO_HOST_PATH, args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

TEST(HostProgram, SessionHandsOverAndLeavesNoHandOverRows)
{
    tavro::test::FreshDatabase fresh;
    const HostRun r = host({"--db", fresh.connInfo(), "--param", "LANGUAGE=2", "session"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("DBSync returned"));
    EXPECT_TRUE(r.out.contains("LibExit returned"));
    QSqlDatabase db = fresh.open("check");
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("SELECT count(*) FROM tavro.tavro_session_rows WHERE name LIKE '*BDE*%'"));
    q.next();
    EXPECT_EQ(q.value(0).toInt(), 0);
}

TEST(HostProgram, FailuresNameWhatIsWrong)
{
    tavro::test::FreshDatabase fresh;
    QTemporaryDir empty;
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"--db", "host=" + empty.path() + " port=5999 dbname=x user=postgres connect_timeout=2", "session"},
         "Cannot connect to the database"},
        {{"--db", fresh.connInfo(), "--param", "NOEQUALS", "session"}, "--param takes NAME=VALUE"},
        {{"--db", fresh.connInfo(), "frobnicate"}, "unknown command frobnicate"},
    };
    for (const auto& c : cases) {
        const HostRun r = host(c.args);
        EXPECT_EQ(r.status, 1) << c.message;
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
    }
}

TEST(HostProgram, PrintWritesThePrinterBytesTextAndPreviewOfEachReport)
{
    tavro::test::FreshDatabase fresh;
    {
        QSqlDatabase db = fresh.open("demo");
        tavro::db::installDemo(db);
    }
    QTemporaryDir dir;
    QFile answers(dir.filePath("answers.txt"));
    ASSERT_TRUE(answers.open(QIODevice::WriteOnly));
    answers.write("Imprimir => OK\n");
    answers.close();
    const QString out = dir.filePath("out");

    HostRun r = host({"--db", fresh.connInfo(), "--answers", answers.fileName(), "--out", out, "print",
                      "ex_ImpressaoNotaSaidaBrusqal", "--select", "1001,1002"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    for (const char* name : {"ex_ImpressaoNotaSaidaBrusqal-1", "ex_ImpressaoNotaSaidaBrusqal-2"}) {
        for (const char* ext : {".prn", ".txt", ".pdf"})
            EXPECT_TRUE(QFile::exists(QDir(out).filePath(QString(name) + ext))) << name << ext;
    }
    QFile prn(QDir(out).filePath("ex_ImpressaoNotaSaidaBrusqal-1.prn"));
    ASSERT_TRUE(prn.open(QIODevice::ReadOnly));
    EXPECT_TRUE(prn.readAll().startsWith("\x1b@"));  // the printer is reset first

    // Without an answer for the printer setup the run ends with an error naming the prompt.
    r = host({"--db", fresh.connInfo(), "--out", out, "print", "ex_ImpressaoNotaSaidaBrusqal", "--select", "1001"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("Imprimir")) << r.err.toStdString();

    // An export the library does not have.
    r = host({"--db", fresh.connInfo(), "--out", out, "print", "ex_nao_existe", "--select", "1001"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("ex_nao_existe is not a print export")) << r.err.toStdString();
}

TEST(HostProgram, PrintCallsOnlyThePrintExportsOfTheTable)
{
    tavro::test::FreshDatabase fresh;
    QTemporaryDir dir;
    const QString out = dir.filePath("out");
    // Symbols of the process, exports that do not print, and a name of the library's own code.
    for (const char* name : {"system", "abort", "DBSync", "LibExit", "exit", "ExportTable", ""}) {
        const HostRun r = host({"--db", fresh.connInfo(), "--out", out, "print", name, "--select", "1001"});
        EXPECT_EQ(r.status, 1) << name << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString("%1 is not a print export").arg(name))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("ex_ImpressaoNotaSaidaBrusqal")) << r.err.toStdString();  // what it takes
        EXPECT_TRUE(r.out.isEmpty()) << name << ": " << r.out.toStdString();
    }
    // Nothing was called: no hand-over rows were written, no output folder made.
    QSqlDatabase db = fresh.open("check");
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("SELECT count(*) FROM tavro.tavro_session_rows"));
    q.next();
    EXPECT_EQ(q.value(0).toInt(), 0);
    EXPECT_FALSE(QFile::exists(out));
}

TEST(HostProgram, ADatabaseWithoutTheSuiteIsNamed)
{
    tavro::test::FreshDatabase fresh;
    QSqlDatabase db = fresh.open("drop");
    QSqlQuery(db).exec("DROP SCHEMA tavro CASCADE");
    const HostRun r = host({"--db", fresh.connInfo(), "session"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("has no suite schema")) << r.err.toStdString();
}

}  // namespace
