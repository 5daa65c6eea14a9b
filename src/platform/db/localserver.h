#pragma once
// A private, throw-away PostgreSQL cluster in a folder of its own, reachable only through a Unix
// socket (no TCP). When the process runs as root the server runs as the `postgres` system user.

#include <QString>

namespace tavro::db {

class LocalServer {
public:
    // dataDir: the cluster folder (created when missing); the socket lives beside it.
    explicit LocalServer(QString dataDir);
    ~LocalServer();  // stops the server when this object started it

    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // Creates the cluster when missing (with orafce available) and starts the server; throws
    // Exception with the command's output on failure. Does nothing when it is already running.
    void start();
    void stop();
    bool running() const;
    // Leaves the server running when this object goes away.
    void keepRunning() { m_started = false; }

    QString dataDir() const { return m_dataDir; }
    QString socketDir() const { return m_socketDir; }
    int port() const { return m_port; }
    // libpq connection string of a database on this server (superuser `postgres`).
    QString connInfo(const QString& dbname = QStringLiteral("postgres")) const;

    // Folder of the server's programs (initdb, pg_ctl), found under /usr/lib/postgresql.
    static QString binDir();

private:
    void run(const QString& program, const QStringList& args, int timeoutMs) const;

    QString m_dataDir;
    QString m_socketDir;
    int m_port = 5432;
    bool m_started = false;
};

}  // namespace tavro::db
