// tavro-host entities: the list through the plug-in's export, answered or refused without a display.

#include "support/testdb.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the host program as a child process and judges it by its exit code and error output. On an
// offscreen platform the entities command must fail with status 1 and name the form it could not
// show, while the same command with an answers file must end with 0.
struct Execucao {
    int status;
    QString err;
};

Execucao hostEntities(const QString& connInfo, const QStringList& extra)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Taken out so that a database set in the caller's environment cannot compete with the one
    // given by --db.
    env.remove(QStringLiteral("TAVRO_DB"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TAVRO_HOST_PATH), QStringList{QStringLiteral("--db"), connInfo} + extra + QStringList{QStringLiteral("entities")});
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError())};
}

}  // namespace

TEST(HostEntities, OpensTheListWhenAnsweredAndOtherwiseNeedsADisplay)
{
    tavro::test::FreshDatabase fresh;
    const Execucao semResposta = hostEntities(fresh.connInfo(), {});
    EXPECT_EQ(semResposta.status, 1);
    EXPECT_TRUE(semResposta.err.contains(QStringLiteral("entities needs a display"))) << semResposta.err.toStdString();
    EXPECT_TRUE(semResposta.err.contains(QStringLiteral("F_Entidade2"))) << semResposta.err.toStdString();

    QTemporaryDir dir;
    QFile respostas(dir.filePath(QStringLiteral("answers.txt")));
    ASSERT_TRUE(respostas.open(QIODevice::WriteOnly));
    respostas.write("Entidade => Cancel\n");
    // Closed before the child starts, so that the answer is flushed to disk when it reads the
    // file.
    respostas.close();
    const Execucao respondida = hostEntities(fresh.connInfo(), {QStringLiteral("--answers"), respostas.fileName()});
    EXPECT_EQ(respondida.status, 0) << respondida.err.toStdString();
}
