// tavro-host entities: the list through the plug-in's export, answered or refused without a display.

#include "support/testdb.h"

#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// What the tests see of one finished run: its exit code and its standard error decoded as local
// 8-bit text.
struct Execucao {
    int status;
    QString err;
};

// Runs the host as a child process and waits for it to end. The extra options go between the
// connection and the command word, giving "--db <connInfo> <extra> entities".
Execucao hostEntities(const QString& connInfo, const QStringList& extra)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Qt's offscreen platform lets the child start with no display attached.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // An inherited TAVRO_DB is dropped, so the child's connection comes from --db and not from the
    // developer's environment.
    env.remove(QStringLiteral("TAVRO_DB"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TAVRO_HOST_PATH),
            QStringList{QStringLiteral("--db"), connInfo} + extra + QStringList{QStringLiteral("entities")});
    // A fatal ASSERT cannot be used in a function that returns a value. After a timeout of 60
    // seconds or a failed start the return below still runs, and its exit code then means nothing.
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError())};
}

// The answers file that closes the entity list at once.
QString cancelaLista(const QTemporaryDir& dir)
{
    // The local QFile closes on return, which flushes the text to disk before the host is started.
    // The returned path is good only while the caller's temporary directory lives.
    QFile respostas(dir.filePath(QStringLiteral("answers.txt")));
    EXPECT_TRUE(respostas.open(QIODevice::WriteOnly));
    respostas.write("Entidade => Cancel\n");
    return respostas.fileName();
}

}  // namespace

// The session's company, as the library finds it when it reads the hand-over (a trigger of the
// test's database records it): the carrier screen refuses to open without one.
TEST(HostEntities, SetsTheSessionsCompanyBeforeTheLibraryTakesTheSession)
{
    tavro::test::FreshDatabase fresh;
    {
        QSqlDatabase db = fresh.open(QStringLiteral("observa_empresa"));
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE public.empresa_vista (empresa text)")));
        // current_setting with true gives NULL for an unset company, and coalesce records that as
        // '(nenhuma)', which matches neither expected code.
        ASSERT_TRUE(q.exec(QStringLiteral(
            "CREATE FUNCTION public.registra_empresa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
            "INSERT INTO public.empresa_vista VALUES (coalesce(current_setting('tavro.empresa', true), '(nenhuma)')); "
            "RETURN NULL; END $$")));
        // A statement-level trigger fires once per DELETE, however many rows it removes, so the
        // table gets one line for each hand-over.
        ASSERT_TRUE(
            q.exec(QStringLiteral("CREATE TRIGGER registra_empresa AFTER DELETE ON tavro.tavro_session_rows "
                                  "FOR EACH STATEMENT EXECUTE FUNCTION public.registra_empresa()")));
        // The trigger function inserts with the rights of the role that runs the DELETE, so that
        // role needs access to this table.
        ASSERT_TRUE(q.exec(QStringLiteral("GRANT ALL ON public.empresa_vista TO PUBLIC")));
    }
    QTemporaryDir dir;
    const QString respostas = cancelaLista(dir);
    struct Caso {
        QStringList params;
        QString empresa;
    };
    const Caso casos[] = {
        {{}, QStringLiteral("1")},
        {{QStringLiteral("--param"), QStringLiteral("DEFAULT COMPANY=3")}, QStringLiteral("3")},
    };
    for (const Caso& c : casos) {
        const Execucao e = hostEntities(fresh.connInfo(), c.params + QStringList{QStringLiteral("--answers"), respostas});
        EXPECT_EQ(e.status, 0) << e.err.toStdString();
        QSqlQuery q(fresh.open(QStringLiteral("le_empresa_") + c.empresa));
        // Reading with DELETE ... RETURNING empties the table for the next case. Otherwise the
        // second run would read "1,3" instead of "3".
        ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM public.empresa_vista RETURNING empresa")));
        QStringList vistas;
        while (q.next())
            vistas << q.value(0).toString();
        EXPECT_EQ(vistas.join(QLatin1Char(',')).toStdString(), c.empresa.toStdString())
            << c.params.join(QLatin1Char(' ')).toStdString();
    }
    // The answers are given here too, so status 1 comes from the company code and not from the
    // missing display.
    const Execucao recusada = hostEntities(fresh.connInfo(), {QStringLiteral("--param"), QStringLiteral("DEFAULT COMPANY=abc"),
                                                              QStringLiteral("--answers"), respostas});
    EXPECT_EQ(recusada.status, 1);
    EXPECT_TRUE(recusada.err.contains(QStringLiteral("DEFAULT COMPANY takes a company code, not abc")))
        << recusada.err.toStdString();
}

TEST(HostEntities, OpensTheListWhenAnsweredAndOtherwiseNeedsADisplay)
{
    tavro::test::FreshDatabase fresh;
    const Execucao semResposta = hostEntities(fresh.connInfo(), {});
    EXPECT_EQ(semResposta.status, 1);
    EXPECT_TRUE(semResposta.err.contains(QStringLiteral("entities needs a display"))) << semResposta.err.toStdString();
    EXPECT_TRUE(semResposta.err.contains(QStringLiteral("F_Entidade2"))) << semResposta.err.toStdString();

    QTemporaryDir dir;
    const Execucao respondida = hostEntities(fresh.connInfo(), {QStringLiteral("--answers"), cancelaLista(dir)});
    EXPECT_EQ(respondida.status, 0) << respondida.err.toStdString();
}

// The server ends the clerk's session while the list is open (reading its preferences ends it):
// closing the list shows the error dialog (the preferences it could not save) and the program ends
// normally.
TEST(HostEntities, ClosingTheListAfterTheSessionEndedSaysTheLostPreferencesAndEndsNormally)
{
    tavro::test::FreshDatabase fresh;
    {
        QSqlQuery q(fresh.open(QStringLiteral("encerra_ao_ler")));
        ASSERT_TRUE(q.exec(QStringLiteral("ALTER TABLE tavro.preferencia_usuario RENAME TO preferencia_usuario_gravada")));
        // Another user's row: the view's condition is evaluated for it.
        ASSERT_TRUE(
            q.exec(QStringLiteral("INSERT INTO tavro.preferencia_usuario_gravada VALUES (1, 'OUTRO', 'F_Entidade2', NULL)")));
        // VOLATILE keeps the planner from evaluating the call ahead of time; it runs when a row is
        // filtered, and ends the very session that reads.
        ASSERT_TRUE(q.exec(QStringLiteral(
            "CREATE FUNCTION public.encerra_sessao() RETURNS boolean LANGUAGE sql VOLATILE AS 'SELECT pg_terminate_backend(pg_backend_pid())'")));
        // The view takes the table's old name, so a program that reads its preferences as usual
        // runs the condition without knowing it.
        ASSERT_TRUE(
            q.exec(QStringLiteral("CREATE VIEW tavro.preferencia_usuario AS SELECT * FROM tavro.preferencia_usuario_gravada "
                                  "WHERE public.encerra_sessao()")));
        // Grants made on the table stay with it under its new name and do not pass to the view.
        ASSERT_TRUE(q.exec(QStringLiteral("GRANT ALL ON tavro.preferencia_usuario TO PUBLIC")));
    }
    QTemporaryDir dir;
    QFile respostas(dir.filePath(QStringLiteral("answers.txt")));
    ASSERT_TRUE(respostas.open(QIODevice::WriteOnly));
    respostas.write("Entidade => Cancel\nF_Erro => OK\n");  // the error dialog says what was not saved
    // The file object stays in scope during the run, so it must be closed here for the text to
    // reach the disk first.
    respostas.close();
    const Execucao e = hostEntities(fresh.connInfo(), {QStringLiteral("--answers"), respostas.fileName()});
    EXPECT_EQ(e.status, 0) << e.err.toStdString();
    // This is the text the C++ runtime prints when an exception is left uncaught.
    EXPECT_FALSE(e.err.contains(QStringLiteral("terminate called"))) << e.err.toStdString();
    QSqlQuery q(fresh.open(QStringLiteral("le_preferencias")));
    // The count goes to the renamed table, since reading the view would end this connection as
    // well. One row is the one inserted above: the host saved nothing.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM tavro.preferencia_usuario_gravada")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}
