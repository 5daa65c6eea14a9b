/*
 * Runs two host processes that print returns on one test database and checks that the second has
 * to wait for a lock while the first is numbering. A trigger stops the first process inside its
 * update, on an advisory lock held by the test's own connection, and queries on pg_locks tell when
 * each process is waiting. The order matters: trigger and lock come before the first process, the
 * second starts once the first is held, and the lock is released after the second is seen waiting
 * or the wait has ended.
 */
#include "estacoes.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace returns_test {

namespace {

// In milliseconds. The two polling loops share one such span, because the timer is not restarted
// between them; each process then gets a further span to finish.
constexpr int kEspera = 60000;

bool Executa(QSqlQuery& q, const QString& sql)
{
    const bool ok = q.exec(sql);
    EXPECT_TRUE(ok) << sql.toStdString();
    return ok;
}

// Whether a session waits for a lock other than the test's advisory one.
bool AlguemEspera(QSqlDatabase& controle)
{
    QSqlQuery w(controle);
    return w.exec("SELECT count(*) FROM pg_locks WHERE NOT granted AND locktype <> 'advisory'") && w.next() &&
           w.value(0).toInt() > 0;
}

bool Retida(QSqlDatabase& controle)
{
    QSqlQuery w(controle);
    return w.exec("SELECT count(*) FROM pg_locks WHERE NOT granted AND locktype = 'advisory'") && w.next() &&
           w.value(0).toInt() > 0;
}

}  // namespace

void DuasEstacoes(const tavro::test::FreshDatabase& fresh, const char* exportacao, double primeira, double segunda,
                  const QByteArray& respostas)
{
    bool segundaEsperou = false;
    QSqlDatabase controle = fresh.open(QStringLiteral("estacoes"));
    QSqlQuery q(controle);
    // Converted through an integer because formatting a large double directly could yield exponent
    // notation inside the SQL.
    const QString chave = QString::number(qint64(primeira));
    // IS DISTINCT FROM also holds when the old number is null, as it is on a first numbering. The
    // trigger gives its lock back at once, so it only delays the update.
    if (!Executa(q, "CREATE FUNCTION public.retem_primeira() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                    "IF NEW.id_devolucao_cliente = " + chave + " AND NEW.numero_nota_entrada IS DISTINCT FROM OLD.numero_nota_entrada "
                    "THEN PERFORM pg_advisory_lock(4343); PERFORM pg_advisory_unlock(4343); END IF; RETURN NEW; END $$") ||
        !Executa(q, "CREATE TRIGGER retem BEFORE UPDATE ON tavro_ven.devolucao_cliente FOR EACH ROW "
                    "EXECUTE FUNCTION public.retem_primeira()") ||
        !Executa(q, "SELECT pg_advisory_lock(4343)"))
        return;

    QTemporaryDir dir;
    const QString answers = dir.filePath("answers.txt");
    {
        // The inner scope closes the file, and so flushes it, before a process reads it.
        QFile f(answers);
        f.open(QIODevice::WriteOnly);
        f.write(respostas);
    }
    const auto estacao = [&](QProcess& host, double chaveDevolucao, const QString& saida) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TAVRO_LOCK_TIMEOUT", "120");
        env.remove("TAVRO_DB");
        host.setProcessEnvironment(env);
        host.start(TAVRO_HOST_PATH, {"--db", fresh.connInfo(), "--answers", answers, "--out", dir.filePath(saida), "print",
                                     exportacao, "--select", QString::number(qint64(chaveDevolucao))});
        return host.waitForStarted();
    };
    QProcess um, dois;
    QElapsedTimer relogio;
    relogio.start();
    if (estacao(um, primeira, "um")) {
        // waitForFinished(20) is both the pause between polls and the exit for a process that
        // ended without reaching the trigger.
        while (!Retida(controle) && !um.waitForFinished(20) && relogio.elapsed() < kEspera) {
        }
        if (um.state() == QProcess::Running && estacao(dois, segunda, "dois")) {
            while (!(segundaEsperou = AlguemEspera(controle)) && !dois.waitForFinished(20) && relogio.elapsed() < kEspera) {
            }
        }
    }
    // Released on every path, even when the second process never started, or the first would hang
    // until killed.
    q.exec("SELECT pg_advisory_unlock(4343)");
    for (QProcess* p : {&um, &dois}) {
        if (p->state() != QProcess::NotRunning && !p->waitForFinished(kEspera)) {
            p->kill();
            p->waitForFinished();
        }
    }
    const std::string erros = (um.readAllStandardError() + dois.readAllStandardError()).toStdString();
    EXPECT_TRUE(segundaEsperou) << "the second workstation did not wait for the first";
    // A crash maps to -1, so it cannot pass for exit code 0.
    EXPECT_EQ(um.exitStatus() == QProcess::NormalExit ? um.exitCode() : -1, 0) << erros;
    EXPECT_EQ(dois.exitStatus() == QProcess::NormalExit ? dois.exitCode() : -1, 0) << erros;
    q.exec("DROP TRIGGER retem ON tavro_ven.devolucao_cliente");
}

}  // namespace returns_test
