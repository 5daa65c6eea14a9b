#pragma once
// Ends a session's server process from a connection of its own while that process waits in
// pg_sleep (a trigger or function of the test holds its statement there) or for a lock, as when the
// server ends a session in the middle of a statement. Header only.

#include "platform/db/conninfo.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QThread>
#include <gtest/gtest.h>

namespace tavro::test {

// The statements that hold every write of `evento` (INSERT, UPDATE) on `tabela` in pg_sleep, each
// run once: the trigger function (once a database), then the trigger.
inline QString FuncaoEspera()
{
    return QStringLiteral(
        "CREATE FUNCTION public.espera() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN PERFORM pg_sleep(60); RETURN NEW; END $$");
}
inline QString GatilhoEspera(const QString& evento, const QString& tabela)
{
    return QStringLiteral("CREATE TRIGGER espera BEFORE %1 ON %2 FOR EACH ROW EXECUTE FUNCTION public.espera()")
        .arg(evento, tabela);
}

// Waits up to 30 s for process pid to wait for the event espera ("relation": a table lock another
// session holds), then ends it; run on a thread of its own.
inline void EncerraQuandoEsperar(const QString& connInfo, int pid, const QString& espera)
{
    const QString nome = QStringLiteral("encerra_%1").arg(pid);
    {
        QString erro;
        QSqlDatabase conn = tavro::db::openConnection(connInfo, nome, &erro);
        ASSERT_TRUE(conn.isOpen()) << erro.toStdString();
        QSqlQuery q(conn);
        q.prepare(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE pid = $1 AND wait_event = $2"));
        bool encerrou = false;
        for (int i = 0; i < 600 && !encerrou; ++i) {
            q.bindValue(0, pid);
            q.bindValue(1, espera);
            encerrou = q.exec() && q.next() && q.value(0).toBool();
            if (!encerrou)
                QThread::msleep(50);
        }
        EXPECT_TRUE(encerrou) << "the statement never reached the server";
    }
    QSqlDatabase::removeDatabase(nome);
}

// Waits up to 30 s for process pid to sleep, then ends it; run on a thread of its own.
inline void EncerraQuandoDormir(const QString& connInfo, int pid)
{
    EncerraQuandoEsperar(connInfo, pid, QStringLiteral("PgSleep"));
}

}  // namespace tavro::test
