// The bound of a test program's run (tests/support/test_main.cpp): a test that never ends ends the
// program past it, which names that test.

#include "support/child_environment.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Run only by the case below, in a program of its own: waits for an event that never comes.
TEST(Limite, DISABLED_UmTesteQueNuncaTermina)
{
    QEventLoop nunca;
    nunca.exec();
}

TEST(Limite, AHangingTestEndsTheProgramPastItsBoundNamingTheTest)
{
    QProcessEnvironment env = childEnvironment();
    env.insert(QStringLiteral("TAVRO_TEST_BOUND"), QStringLiteral("1"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_also_run_disabled_tests"),
                                                      QStringLiteral("--gtest_filter=Limite.DISABLED_UmTesteQueNuncaTermina")});
    ASSERT_TRUE(p.waitForFinished(60000)) << "the program outlived its bound";
    EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);
    const QString erro = QString::fromLocal8Bit(p.readAllStandardError());
    EXPECT_TRUE(erro.contains(
        QStringLiteral("ran past its bound of 1 s (TAVRO_TEST_BOUND), in Limite.DISABLED_UmTesteQueNuncaTermina: aborted")))
        << erro.toStdString();
    // What the test printed before is kept.
    EXPECT_TRUE(QString::fromLocal8Bit(p.readAllStandardOutput()).contains(QStringLiteral("[ RUN      ] Limite.DISABLED_")));
}

}  // namespace
