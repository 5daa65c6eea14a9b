#pragma once
// A session racing the clerk's save: it writes its rows in a transaction of its own and commits
// them only once the clerk's backend waits for them (an ungranted lock of that backend), so the
// clerk's check before the write finds nothing and its write meets the rival's committed rows.

#include <QString>
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <chrono>
#include <thread>

namespace enttest {

class Rival {
public:
    // sql runs at once on a connection of its own (connInfo), in a transaction left open; a thread
    // commits it when the backend esperando waits for a lock, or after 30 s so that a test whose
    // clerk never waits fails instead of hanging.
    Rival(const QString& connInfo, const QString& sql, int esperando)
    {
        m_pg = PQconnectdb(connInfo.toUtf8().constData());
        if (PQstatus(m_pg) != CONNECTION_OK) {
            ADD_FAILURE() << "rival: " << PQerrorMessage(m_pg);
            return;
        }
        if (!comando("BEGIN") || !comando(sql.toUtf8()))
            return;
        m_thread = std::thread([this, esperando] {
            const QByteArray espera =
                QStringLiteral("SELECT 1 FROM pg_catalog.pg_locks WHERE pid = %1 AND NOT granted").arg(esperando).toUtf8();
            const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (std::chrono::steady_clock::now() < fim && !m_esperou) {
                PGresult* r = PQexec(m_pg, espera.constData());
                m_esperou = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0;
                PQclear(r);
                if (!m_esperou)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            m_confirmou = comando("COMMIT");
        });
    }
    ~Rival()
    {
        if (m_thread.joinable())
            m_thread.join();
        PQfinish(m_pg);
    }
    Rival(const Rival&) = delete;
    Rival& operator=(const Rival&) = delete;

    // Waits for the rival's commit; true when the clerk had waited for its rows and they were
    // committed.
    bool terminou()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_esperou && m_confirmou;
    }

private:
    bool comando(const QByteArray& sql)
    {
        PGresult* r = PQexec(m_pg, sql.constData());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        if (!ok)
            ADD_FAILURE() << "rival: " << sql.constData() << ": " << PQresultErrorMessage(r);
        PQclear(r);
        return ok;
    }

    PGconn* m_pg = nullptr;
    std::thread m_thread;
    bool m_esperou = false;
    bool m_confirmou = false;
};

}  // namespace enttest
