#pragma once
// A private PostgreSQL cluster in a folder of its own, reachable only through a Unix socket (no TCP)
// in a folder that only the server's user may enter. When the process runs as root the server runs
// as the `postgres` system user. The superuser `postgres` logs in without a password; every other
// role gives its password (scram-sha-256). The server's environment holds none of the secrets of
// this process's (secretEnvironmentVariables()).

#include <QString>

namespace tavro::db {

class LocalServer {
public:
    // Durable: PostgreSQL's defaults, a committed transaction survives a hard stop. Disposable: a
    // throw-away cluster that trades durability for speed (fsync and synchronous_commit off).
    enum class Durability { Durable, Disposable };

    // dataDir: the cluster folder (created when missing); the socket lives beside it. The
    // durability applies from the next start.
    explicit LocalServer(QString dataDir, Durability durability = Durability::Durable);
    ~LocalServer();  // stops the server when this object started it

    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // Creates the cluster when missing (with orafce available), writes its settings and starts the
    // server; throws
    // Exception with the command's output on failure. Does nothing when it is already running.
    void start();
    // Stops the server of the folder; false when none runs there (no lock file, or one whose process
    // is gone: a server that died), nothing done then.
    bool stop();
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
    bool processAlive() const;
    void prepareSocketDir() const;
    void writeSettings() const;

    QString m_dataDir;
    QString m_socketDir;
    int m_port = 5432;
    Durability m_durability;
    bool m_started = false;
};

}  // namespace tavro::db
