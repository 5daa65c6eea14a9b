#include "support/testdb.h"

#include "platform/core/exceptions.h"
#include "platform/db/conninfo.h"
#include "platform/db/localserver.h"
#include "platform/db/session.h"
#include "platform/db/suite_installer.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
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

int BackendPid(const QString& connectionName)
{
    const pg_conn* pg = db::pgConnection(QSqlDatabase::database(connectionName, false));
    return pg ? PQbackendPID(pg) : 0;
}

}  // namespace tavro::test
