// The private server: created, reachable only through its socket, restarted, and recovered when its
// socket went away.

#include "platform/core/exceptions.h"
#include "platform/db/conninfo.h"
#include "platform/db/localserver.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

namespace {

QString ask(const QString& connInfo, const QString& sql)
{
    QString result;
    {
        QString error;
        QSqlDatabase db = tavro::db::openConnection(connInfo, "ls", &error);
        EXPECT_TRUE(db.isValid()) << error.toStdString();
        if (!db.isValid())
            return QString();
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql));
        if (q.next())
            result = q.value(0).toString();
    }
    QSqlDatabase::removeDatabase("ls");
    return result;
}

TEST(LocalServer, StartsStopsAndStartsAgainWithoutTcp)
{
    QTemporaryDir dir("/tmp/tavro-ls-XXXXXX");
    QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFileDevice::ExeOther | QFileDevice::ReadOther);
    tavro::db::LocalServer server(dir.path() + "/data");
    server.start();
    EXPECT_TRUE(server.running());
    EXPECT_EQ(ask(server.connInfo(), "SHOW listen_addresses"), "");
    EXPECT_EQ(ask(server.connInfo(), "SELECT count(*) FROM pg_available_extensions WHERE name = 'orafce'"), "1");
    server.stop();
    EXPECT_FALSE(server.running());
    server.start();  // the existing cluster is reused
    EXPECT_EQ(ask(server.connInfo(), "SELECT 1"), "1");

    // The socket gone (its folder removed): the next start stops the unreachable server first.
    QDir(server.socketDir()).removeRecursively();
    EXPECT_FALSE(server.running());
    server.start();
    EXPECT_EQ(ask(server.connInfo(), "SELECT 2"), "2");
    server.stop();
}

TEST(LocalServer, AnUnreachableServerIsReportedWithinSeconds)
{
    QTemporaryDir dir;
    QString error;
    QSqlDatabase db =
        tavro::db::openConnection("host=" + dir.path() + " port=5999 dbname=x user=postgres password=secret", "u", &error);
    EXPECT_FALSE(db.isValid());
    EXPECT_TRUE(error.contains("Cannot connect to the database")) << error.toStdString();
    EXPECT_FALSE(error.contains("secret"));  // the password is never shown
}

TEST(LocalServer, ConnectionStringsRoundTrip)
{
    const QString info = "host=/tmp/x port=5432 dbname='my db' user=postgres password='it\\'s'";
    const auto parts = tavro::db::parseConnInfo(info);
    EXPECT_EQ(parts.value("dbname"), "my db");
    EXPECT_EQ(parts.value("password"), "it's");
    EXPECT_EQ(tavro::db::parseConnInfo(tavro::db::buildConnInfo(parts)), parts);
    EXPECT_EQ(tavro::db::parseConnInfo(tavro::db::withDatabase(info, "other")).value("dbname"), "other");
}

}  // namespace
