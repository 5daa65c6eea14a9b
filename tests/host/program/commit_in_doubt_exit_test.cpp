// tavro-host entities after a commit left in doubt: the entity detail's close "Sim" whose COMMIT
// the server stored but whose answer a go-between cut, then "Não" while the connection is still
// lost, then the list closed. The program ends normally (the library unloads before the process
// exits) and the entity is stored once, as the server committed it.

#include "host_run.h"

#include "platform/db/conninfo.h"
#include "platform/db/suite_installer.h"
#include "support/corta_commit.h"
#include "support/testdb.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QVariant>
#include <csignal>

namespace {

// The advisory lock the save's write of the entity waits for: held by the test, which arms the
// go-between while the write waits, so that the COMMIT cut is the save's own.
constexpr int kTrava = 4177;

const char* const kRespostas =
    "Entidade => Altera\n"
    "F_Entidade2_Detalhe => dbeRazaoSocial=NOME DIGITADO\n"
    "Deseja gravar os dados? => Yes\n"
    "Deseja gravar os dados? => No\n"
    // The error boxes: the commit in doubt, then the list's preferences it could not save.
    "F_Erro => OK\n";

QVariant valor(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(sql) && q.next()) << sql.toStdString();
    return q.value(0);
}

void exec(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
}

}  // namespace

TEST(HostCommitInDoubt, TheProgramEndsNormallyAfterACommitInDoubtLeftWhileLost)
{
    tavro::test::FreshDatabase fresh;
    QSqlDatabase db = fresh.open(QStringLiteral("em_duvida"));
    tavro::db::installDemo(db);
    // Whichever entity the list shows first is saved: every one has a CEP the save finds.
    exec(db, QStringLiteral("UPDATE tavro_ven.entidade SET cep = '88350-000' WHERE cep IS NULL"));
    exec(db, QStringLiteral("CREATE FUNCTION public.espera_trava() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                            "PERFORM pg_advisory_xact_lock_shared(%1); RETURN NEW; END $$")
                 .arg(kTrava));
    exec(db, QStringLiteral("CREATE TRIGGER espera_trava BEFORE UPDATE ON tavro_ven.entidade FOR EACH ROW EXECUTE "
                            "FUNCTION public.espera_trava()"));
    const int entidades = valor(db, QStringLiteral("SELECT count(*) FROM tavro_ven.entidade")).toInt();
    QSqlDatabase trava = fresh.open(QStringLiteral("trava"));
    exec(trava, QStringLiteral("SELECT pg_advisory_lock(%1)").arg(kTrava));

    QTemporaryDir dir;
    QFile respostas(dir.filePath(QStringLiteral("answers.txt")));
    ASSERT_TRUE(respostas.open(QIODevice::WriteOnly));
    respostas.write(kRespostas);
    respostas.close();

    tavro::test::CortaCommit corte(fresh.connInfo());
    QProcess p;
    p.setProcessEnvironment(childEnvironment());
    p.start(QStringLiteral(TAVRO_HOST_PATH), {QStringLiteral("--db"), corte.connInfo(), QStringLiteral("--answers"),
                                              respostas.fileName(), QStringLiteral("entities")});
    ASSERT_TRUE(p.waitForStarted());

    // The save's write of the entity waits for the lock: the next COMMIT answered is the save's.
    bool esperou = false;
    for (int i = 0; i < 600 && !esperou && p.state() == QProcess::Running; ++i) {
        esperou = valor(db, QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND "
                                           "wait_event_type = 'Lock' AND wait_event = 'advisory'"))
                      .toInt() > 0;
        if (!esperou)
            QThread::msleep(50);
    }
    EXPECT_TRUE(esperou) << "the save never wrote the entity";
    corte.arma();
    exec(trava, QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(kTrava));

    ASSERT_TRUE(p.waitForFinished(60000));
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit)
        << "signal " << p.exitCode() << (p.exitCode() == SIGSEGV ? " (SIGSEGV)" : "") << "\n"
        << err.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
    EXPECT_EQ(corte.cortes(), 1) << "the COMMIT's answer was cut";
    // Every prompt had its answer.
    EXPECT_FALSE(err.contains(QStringLiteral("Sem resposta"))) << err.toStdString();

    // The server stored the save once: one entity holds the typed name, copied into its customer row.
    EXPECT_EQ(valor(db, QStringLiteral("SELECT count(*) FROM tavro_ven.entidade")).toInt(), entidades);
    QSqlQuery q(db);
    ASSERT_TRUE(
        q.exec(QStringLiteral("SELECT e.id_entidade, (SELECT string_agg(c.razao_social, ',') FROM tavro_fin.cliente c "
                              "WHERE c.id_entidade = e.id_entidade) FROM tavro_ven.entidade e WHERE e.nome = 'NOME "
                              "DIGITADO'")));
    ASSERT_TRUE(q.next()) << "the typed name was not stored";
    EXPECT_EQ(q.value(1).toString().toStdString(), "NOME DIGITADO");
    EXPECT_FALSE(q.next()) << "the typed name was stored on two entities";
}
