#pragma once
// Ends a session's server process from a connection of its own while that process waits in
// pg_sleep (a trigger or function of the test holds its statement there) or for a lock, as when the
// server ends a session in the middle of a statement. Header only.

#include "platform/db/conninfo.h"
#include "platform/db/errors.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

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
// The same for the rows that meet quando (the trigger's WHEN, on OLD and NEW) only.
inline QString GatilhoEsperaQuando(const QString& evento, const QString& tabela, const QString& quando)
{
    return QStringLiteral("CREATE TRIGGER espera BEFORE %1 ON %2 FOR EACH ROW WHEN (%3) EXECUTE FUNCTION public.espera()")
        .arg(evento, tabela, quando);
}
// The condition of the update that marks a row printed (its SITUACAO becoming 'I'), of the row
// whose key column holds chave.
inline QString MarcaImpressaDe(const QString& coluna, double chave)
{
    return QStringLiteral("NEW.situacao = 'I' AND OLD.situacao IS DISTINCT FROM 'I' AND NEW.%1 = %2")
        .arg(coluna, QString::number(chave, 'f', 0));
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

// Runs work while a thread of its own ends the session of process pid once it sleeps
// (EncerraQuandoDormir): the database error work raised; none, and a failure, when it raised none
// or another error.
inline std::optional<EDatabaseError> PerdaAoDormir(const QString& connInfo, int pid, const std::function<void()>& work)
{
    std::thread encerra(EncerraQuandoDormir, connInfo, pid);
    std::optional<EDatabaseError> erro;
    try {
        work();
        ADD_FAILURE() << "the loss was not raised";
    } catch (const EDatabaseError& e) {
        erro = e;
    } catch (const std::exception& e) {
        ADD_FAILURE() << "not a database error: " << e.what();
    }
    encerra.join();
    return erro;
}

}  // namespace tavro::test
