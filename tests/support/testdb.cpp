#include "support/testdb.h"

#include "platform/core/exceptions.h"
#include "platform/db/bound_statement.h"
#include "platform/db/conninfo.h"
#include "platform/db/localserver.h"
#include "platform/db/session.h"
#include "platform/db/suite_installer.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QVariant>

#include <atomic>
#include <libpq-fe.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <unistd.h>

namespace tavro::test {

namespace {

std::unique_ptr<QTemporaryDir> g_serverDir;
std::unique_ptr<db::LocalServer> g_server;
QString g_admin;
QString g_template;
std::once_flag g_once;
std::atomic<int> g_counter{0};
// The clerks' logins of this process's databases, and the application role's password they enable
// it with (one per process, drawn at the first clerk).
std::mutex g_clerksLock;
QSet<QString> g_clerks;
QString g_rolePassword;

[[noreturn]] void fatal(const QString& message)
{
    std::fprintf(stderr, "test database: %s\n", qPrintable(message));
    std::fflush(stderr);
    std::abort();
}

void stopServer()
{
    g_server.reset();
    g_serverDir.reset();
}

void exec(QSqlDatabase& db, const QString& sql)
{
    db::execOrThrow(db, sql, sql);
}

QSqlDatabase adminConnection(const QString& name)
{
    QString error;
    QSqlDatabase db = db::openConnection(g_admin, name, &error);
    if (!db.isValid())
        fatal(error);
    QSqlQuery(db).exec(QStringLiteral("SET client_min_messages = warning"));
    return db;
}

// Builds the template once per suite version, under an advisory lock so that test programs run in
// parallel against one server build it only once.
void ensureTemplate()
{
    g_template = QStringLiteral("suite_template_%1").arg(db::suiteHash());
    const QString conn = QStringLiteral("tavro_test_admin_tpl");
    {
        QSqlDatabase admin = adminConnection(conn);
        exec(admin, QStringLiteral("SELECT pg_advisory_lock(4711)"));
        bool exists = false;
        {
            QSqlQuery q(admin);
            q.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"));
            q.addBindValue(g_template);
            if (!q.exec())
                fatal(q.lastError().text());
            exists = q.next();
        }
        if (!exists) {
            const QString building = g_template + QStringLiteral("_build");
            exec(admin, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(building));
            exec(admin, QStringLiteral("CREATE DATABASE %1").arg(building));
            {
                QString error;
                QSqlDatabase b = db::openConnection(db::withDatabase(g_admin, building), conn + QStringLiteral("_b"), &error);
                if (!b.isValid())
                    fatal(error);
                try {
                    db::installSuite(b);
                } catch (const Exception& e) {
                    fatal(e.Message());
                }
                b.close();
            }
            QSqlDatabase::removeDatabase(conn + QStringLiteral("_b"));
            exec(admin, QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(building, g_template));
        }
        exec(admin, QStringLiteral("SELECT pg_advisory_unlock(4711)"));
        admin.close();
    }
    QSqlDatabase::removeDatabase(conn);
}

void init()
{
    const QByteArray external = qgetenv("TAVRO_DB");
    const QByteArray runHost = qgetenv("TAVRO_TEST_PGHOST");
    try {
        if (!external.isEmpty()) {
            g_admin = QString::fromLocal8Bit(external);
        } else if (!runHost.isEmpty()) {
            g_admin = QStringLiteral("host=%1 port=5432 dbname=postgres user=postgres").arg(QString::fromLocal8Bit(runHost));
        } else {
            g_serverDir = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/tavro-test-XXXXXX"));
            // The server may run as another user, who must reach the folder.
            QFile::setPermissions(g_serverDir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                           QFileDevice::ReadOther | QFileDevice::ExeOther |
                                                           QFileDevice::ReadGroup | QFileDevice::ExeGroup);
            g_server = std::make_unique<db::LocalServer>(g_serverDir->path() + QStringLiteral("/data"),
                                                         db::LocalServer::Durability::Disposable);
            g_server->start();
            std::atexit(stopServer);
            g_admin = g_server->connInfo();
        }
        ensureTemplate();
    } catch (const Exception& e) {
        fatal(e.Message());
    }
}

// A password drawn from the system's generator: 32 hex digits.
QString drawPassword()
{
    QString p;
    for (int i = 0; i < 4; ++i)
        p += QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    return p;
}

QString rolePassword()
{
    const std::lock_guard<std::mutex> lock(g_clerksLock);
    if (g_rolePassword.isEmpty())
        g_rolePassword = drawPassword();
    return g_rolePassword;
}

bool isClerk(const QString& login)
{
    const std::lock_guard<std::mutex> lock(g_clerksLock);
    return g_clerks.contains(login);
}

}  // namespace

QString adminConnInfo()
{
    std::call_once(g_once, init);
    return g_admin;
}

FreshDatabase::FreshDatabase()
{
    std::call_once(g_once, init);
    m_name = QStringLiteral("t_%1_%2").arg(getpid()).arg(++g_counter);
    const QString conn = QStringLiteral("tavro_test_admin_%1").arg(m_name);
    {
        QSqlDatabase admin = adminConnection(conn);
        exec(admin, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_name));
        // A template being copied by another backend at the same instant is reported as busy.
        for (int attempt = 0;; ++attempt) {
            QSqlQuery q(admin);
            if (q.exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(m_name, g_template)))
                break;
            if (attempt >= 50)
                fatal(q.lastError().text());
            usleep(100000);
        }
        admin.close();
    }
    QSqlDatabase::removeDatabase(conn);
    m_connInfo = db::withDatabase(g_admin, m_name);
    QString error;
    const QString cfg = conn + QStringLiteral("_cfg");
    {
        QSqlDatabase d = db::openConnection(m_connInfo, cfg, &error);
        if (!d.isValid())
            fatal(error);
        try {
            db::configureDatabase(d);
        } catch (const Exception& e) {
            fatal(e.Message());
        }
        d.close();
    }
    QSqlDatabase::removeDatabase(cfg);
}

FreshDatabase::~FreshDatabase()
{
    for (const QString& c : m_connections) {
        {
            QSqlDatabase db = QSqlDatabase::database(c, false);
            if (db.isValid())
                db.close();
        }
        QSqlDatabase::removeDatabase(c);
    }
    const QString conn = QStringLiteral("tavro_test_admin_drop_%1").arg(m_name);
    {
        QSqlDatabase admin = adminConnection(conn);
        QSqlQuery(admin).exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
        if (!m_clerk.isEmpty()) {
            QSqlQuery(admin).exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(m_clerk));
            const std::lock_guard<std::mutex> lock(g_clerksLock);
            g_clerks.remove(m_clerk);
        }
        admin.close();
    }
    QSqlDatabase::removeDatabase(conn);
}

QSqlDatabase FreshDatabase::open(const QString& connectionName) const
{
    QString error;
    QSqlDatabase db = db::openConnection(m_connInfo, connectionName, &error);
    if (!db.isValid())
        throw Exception(error);
    m_connections << connectionName;
    return db;
}

void FreshDatabase::runAsOwner(const QString& sql) const
{
    const QString name = QStringLiteral("tavro_test_owner_%1").arg(m_name);
    QSqlDatabase owner = QSqlDatabase::database(name, false);
    if (!owner.isValid())
        owner = open(name);
    exec(owner, sql);
}

QString MakeClerk(QSqlDatabase owner, const QString& connInfo, const QString& login, QTemporaryFile& passfile)
{
    const QString password = drawPassword();
    // libpq reads a passfile only when no one else may (QTemporaryFile makes it 0600).
    if (!passfile.open())
        throw Exception(QStringLiteral("no passfile for the clerk's login"));
    passfile.write(QStringLiteral("*:*:*:%1:%2\n").arg(login, password).toUtf8());
    passfile.close();
    QSqlQuery(owner).exec(QStringLiteral("SET client_min_messages = warning"));
    // The server stores the password's verifier as given: no statement holds the password.
    QString verifier = db::PasswordVerifier(owner, login, password);
    verifier.replace(QLatin1Char('\''), QLatin1String("''"));
    exec(owner, QStringLiteral("DROP ROLE IF EXISTS %1").arg(login));
    exec(owner, QStringLiteral("CREATE ROLE %1 LOGIN NOINHERIT PASSWORD '%2'").arg(login, verifier));
    exec(owner, QStringLiteral("GRANT tavro_user TO %1").arg(login));
    db::ExecBound(owner,
                  QStringLiteral("INSERT INTO tavro.senha_role (role_name, senha_hash) VALUES ('tavro_user', "
                                 "crypt($1, gen_salt('bf'))) ON CONFLICT (role_name) DO UPDATE SET "
                                 "senha_hash = EXCLUDED.senha_hash "
                                 "WHERE crypt($1, tavro.senha_role.senha_hash) <> tavro.senha_role.senha_hash"),
                  {rolePassword()});
    // The tables and sequences a test makes as the owner reach the clerk's role as the suite's do.
    exec(owner, QStringLiteral("ALTER DEFAULT PRIVILEGES GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO tavro_user"));
    exec(owner, QStringLiteral("ALTER DEFAULT PRIVILEGES GRANT USAGE, SELECT ON SEQUENCES TO tavro_user"));
    exec(owner, QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO tavro_user"));
    exec(owner, QStringLiteral("GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA public TO tavro_user"));
    {
        const std::lock_guard<std::mutex> lock(g_clerksLock);
        g_clerks.insert(login);
    }
    QMap<QString, QString> parts = db::parseConnInfo(connInfo);
    parts.insert(QStringLiteral("user"), login);
    parts.remove(QStringLiteral("password"));
    parts.insert(QStringLiteral("passfile"), passfile.fileName());
    return db::buildConnInfo(parts);
}

void FreshDatabase::makeClerk() const
{
    if (!m_clerk.isEmpty())
        return;
    const QString login = m_name + QStringLiteral("_clerk");
    m_passfile = std::make_unique<QTemporaryFile>(QStringLiteral("/tmp/tavro-pass-XXXXXX"));
    const QString conn = QStringLiteral("tavro_test_clerk_%1").arg(m_name);
    {
        QSqlDatabase owner = open(conn);
        m_clerkConnInfo = MakeClerk(owner, m_connInfo, login, *m_passfile);
        owner.close();
    }
    QSqlDatabase::removeDatabase(conn);
    m_connections.removeAll(conn);
    m_clerk = login;
}

QSqlDatabase FreshDatabase::openClerk(const QString& connectionName) const
{
    makeClerk();
    QString error;
    QSqlDatabase db = db::openConnection(m_clerkConnInfo, connectionName, &error);
    if (!db.isValid())
        throw Exception(error);
    m_connections << connectionName;
    EnableRole(db);
    return db;
}

void EnableRole(const QSqlDatabase& connection)
{
    // As the host runs it on a session it opened: beside the layer, which learns of the new session
    // at its own next use; the password a bound value, in no statement's text.
    QSqlQuery q(connection);
    q.prepare(QStringLiteral("SELECT tavro.set_role('TAVRO_USER', ?)"));
    q.addBindValue(rolePassword());
    if (!q.exec())
        throw Exception(QStringLiteral("enabling the application role: %1").arg(q.lastError().text()));
}

bool Reopen(QSqlDatabase connection)
{
    connection.close();
    if (!connection.open())
        return false;
    if (isClerk(connection.userName()))
        EnableRole(connection);
    return true;
}

int BackendPid(const QString& connectionName)
{
    const pg_conn* pg = db::pgConnection(QSqlDatabase::database(connectionName, false));
    return pg ? PQbackendPID(pg) : 0;
}

}  // namespace tavro::test
