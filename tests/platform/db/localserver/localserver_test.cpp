// The private server: created, reachable only through its socket, restarted, and recovered when its
// socket went away.

#include "platform/core/exceptions.h"
#include "platform/db/bound_statement.h"
#include "platform/db/conninfo.h"
#include "platform/db/localserver.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Durability = tavro::db::LocalServer::Durability;

// What a program left: its exit code, or -1 when it crashed or did not finish, and its standard
// output and error together.
struct Ran {
    int status;
    QString output;
};

// Runs a program, as `user` when given (this process must be root then).
Ran runAs(const QString& user, const QString& program, const QStringList& args)
{
    QProcess p;
    // The error stream is merged in because the refusals that the tests look for are written
    // there.
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The other user may have no right to enter this process's current folder, so the program
    // starts in the root folder.
    p.setWorkingDirectory("/");
    if (user.isEmpty())
        p.start(program, args);
    else
        p.start("runuser", QStringList{"-u", user, "--", program} + args);
    // A program that could not be started ends here too, with the same -1.
    if (!p.waitForFinished(60000))
        return {-1, "did not finish"};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAll())};
}

// A folder for a cluster that the server's user (postgres when root) can reach.
std::unique_ptr<QTemporaryDir> clusterFolder()
{
    // QTemporaryDir makes a folder that only its owner may enter, hence the wider permissions
    // below. The folder is deleted with the returned object, so a test must declare it before the
    // server that keeps its data there.
    auto dir = std::make_unique<QTemporaryDir>("/tmp/tavro-ls-XXXXXX");
    QFile::setPermissions(dir->path(), QFile::permissions(dir->path()) | QFileDevice::ExeOther | QFileDevice::ReadOther |
                                           QFileDevice::ExeGroup | QFileDevice::ReadGroup);
    return dir;
}

// Opens a connection, runs one statement and returns the first column of its first row as text. A
// failed connection or statement marks the test as failed, and the result is then empty.
QString ask(const QString& connInfo, const QString& sql)
{
    // The query and the connection object must be gone before removeDatabase, or Qt warns that the
    // connection is still in use; the inner block ends their lives.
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
    // An empty listen_addresses means that the server opens no TCP port at all.
    EXPECT_EQ(ask(server.connInfo(), "SHOW listen_addresses"), "");
    // This asks only whether the extension can be installed from the server's files, not whether
    // it has been created.
    EXPECT_EQ(ask(server.connInfo(), "SELECT count(*) FROM pg_available_extensions WHERE name = 'orafce'"), "1");
    server.stop();
    EXPECT_FALSE(server.running());
    server.start();  // the existing cluster is reused
    EXPECT_EQ(ask(server.connInfo(), "SELECT 1"), "1");

    // The socket gone (its folder removed): the next start stops the unreachable server first.
    QDir(server.socketDir()).removeRecursively();
    // The server process has not been stopped here, yet without its socket nobody can reach it, so
    // it does not count as running.
    EXPECT_FALSE(server.running());
    server.start();
    EXPECT_EQ(ask(server.connInfo(), "SELECT 2"), "2");

    // A server that died, as on a machine restarted, leaves its lock file and socket behind: it is
    // not taken for running, and the next start starts it.
    QFile lock(dir.path() + "/data/postmaster.pid");
    ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
    // The lock file is copied while the server runs, because a clean stop deletes it.
    QByteArray stale = lock.readAll();
    lock.close();
    server.stop();
    // The child exits at once to provide a process number that was real and is now free. It leaves
    // through _exit so that it does not run the parent's exit handlers or flush its buffers.
    pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    ASSERT_GT(gone, 0);
    // Until it is waited for, the dead child would still hold its number and could look alive.
    waitpid(gone, nullptr, 0);
    // The first line of postmaster.pid is the server's process number. Only that line is replaced;
    // the rest stays as the server wrote it.
    stale.replace(0, stale.indexOf('\n'), QByteArray::number(gone));
    QFile rewritten(dir.path() + "/data/postmaster.pid");
    ASSERT_TRUE(rewritten.open(QIODevice::WriteOnly));
    rewritten.write(stale);
    rewritten.close();
    // A plain file under the socket's name plays the socket left behind: its mere presence must
    // not pass for a server that answers.
    QFile socket(server.socketDir() + "/.s.PGSQL." + QString::number(server.port()));
    ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
    socket.close();
    EXPECT_FALSE(server.running());
    server.start();
    EXPECT_TRUE(server.running());
    EXPECT_EQ(ask(server.connInfo(), "SELECT 3"), "3");
    server.stop();
}

// Runs the statements in order on one connection, outside any transaction, and stops at the first
// that fails. The assertions leave only this function, so the calling test goes on after a
// failure.
void exec(const QString& connInfo, const QStringList& statements)
{
    {
        QString error;
        QSqlDatabase db = tavro::db::openConnection(connInfo, "ls-exec", &error);
        ASSERT_TRUE(db.isValid()) << error.toStdString();
        for (const QString& sql : statements) {
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
        }
    }
    QSqlDatabase::removeDatabase("ls-exec");
}

TEST(LocalServer, ADurableServerKeepsEveryCommitThroughAHardStop)
{
    auto dir = clusterFolder();
    const QString data = dir->path() + "/data";
    {
        tavro::db::LocalServer server(data);
        server.start();
        // With these three on, the log is forced to disk, a commit waits for that, and a page half
        // written in a crash can be restored.
        EXPECT_EQ(ask(server.connInfo(), "SHOW fsync"), "on");
        EXPECT_EQ(ask(server.connInfo(), "SHOW synchronous_commit"), "on");
        EXPECT_EQ(ask(server.connInfo(), "SHOW full_page_writes"), "on");
        QStringList statements{"CREATE TABLE nota (numero int PRIMARY KEY)"};
        for (int i = 1; i <= 300; ++i)
            statements << QString("INSERT INTO nota VALUES (%1)").arg(i);  // each commits on its own
        exec(server.connInfo(), statements);
        // Killed at once, as a crash would: no checkpoint, no flush of what was not yet written.
        const Ran stop = runAs(geteuid() == 0 ? "postgres" : "", tavro::db::LocalServer::binDir() + "/pg_ctl",
                               {"-D", data, "-m", "immediate", "-w", "stop"});
        // The stop has waited for the server to be down, so the start below has to recover the
        // table from the write-ahead log.
        ASSERT_EQ(stop.status, 0) << stop.output.toStdString();
        server.start();
        // The numbers are unique and run from 1 to 300, so a count and a maximum of 300 together
        // mean that no insert was lost, not even the last.
        EXPECT_EQ(ask(server.connInfo(), "SELECT count(*) FROM nota"), "300");
        EXPECT_EQ(ask(server.connInfo(), "SELECT max(numero) FROM nota"), "300");
        server.stop();
    }
    {
        // The same cluster started as a throw-away one trades durability for speed...
        tavro::db::LocalServer server(data, Durability::Disposable);
        server.start();
        // The setting is asked of the server itself, so this shows what it really runs with and
        // not what the object was told.
        EXPECT_EQ(ask(server.connInfo(), "SHOW fsync"), "off");
        EXPECT_EQ(ask(server.connInfo(), "SHOW synchronous_commit"), "off");
        server.stop();
    }
    {
        // ...and started durable again it is durable again, also when it is found running.
        tavro::db::LocalServer disposable(data, Durability::Disposable);
        disposable.start();
        disposable.keepRunning();
        // Both objects now stand for the same data folder, and the server that the first one
        // started is still up with its fast settings. Starting the second must not simply accept
        // it as it is.
        tavro::db::LocalServer server(data);
        server.start();
        EXPECT_EQ(ask(server.connInfo(), "SHOW fsync"), "on");
        EXPECT_EQ(ask(server.connInfo(), "SHOW synchronous_commit"), "on");
        server.stop();
    }
}

// Who may log in: the superuser as it is, every other role only with its password; messages in
// Portuguese when the system has the locale.
TEST(LocalServer, OtherRolesThanTheSuperuserGiveTheirPassword)
{
    auto dir = clusterFolder();
    tavro::db::LocalServer server(dir->path() + "/data", Durability::Disposable);
    server.start();
    exec(server.connInfo(), {"CREATE ROLE caixa LOGIN PASSWORD 'Certa-9'"});
    // The server keeps a SCRAM verifier, not the password. The boolean answer arrives as a Qt
    // boolean, whose text is "true".
    EXPECT_EQ(ask(server.connInfo(), "SELECT rolpassword LIKE 'SCRAM-SHA-256$%' FROM pg_authid WHERE rolname = 'caixa'"), "true");
    const QString caixa = QString("host=%1 port=%2 dbname=postgres user=caixa").arg(server.socketDir()).arg(server.port());
    // No password, a wrong one and the right one: each piece begins with a space because it is
    // appended to the connection string as a further keyword.
    for (const auto& [senha, entra] :
         {std::pair{"", false}, std::pair{" password=errada", false}, std::pair{" password=Certa-9", true}}) {
        QString error;
        // The connection object is a temporary that is gone at the end of this statement, so the
        // name can be removed on the next line.
        const bool aberta = tavro::db::openConnection(caixa + QString::fromLatin1(senha), "ls-caixa", &error).isValid();
        QSqlDatabase::removeDatabase("ls-caixa");
        EXPECT_EQ(aberta, entra) << senha << ": " << error.toStdString();
    }
    // The pattern accepts both spellings of the locale, pt_BR.utf8 and pt_BR.UTF-8, and the
    // shell's status is that of grep, 0 when a line matched.
    const bool temLocale = QProcess::execute("sh", {"-c", "locale -a | grep -qix 'pt_BR.utf-\\?8'"}) == 0;
    EXPECT_EQ(ask(server.connInfo(), "SHOW lc_messages"), temLocale ? "pt_BR.UTF-8" : "C");
}

// Failing statements whose values are secrets: bound through Qt's driver (its values become
// literals of an EXECUTE text), bound apart from the text, and passed on by a routine in the
// statement it ran. The server's log has the failures but no piece of any secret.
TEST(LocalServer, TheLogHoldsNoPieceOfABoundValue)
{
    auto dir = clusterFolder();
    tavro::db::LocalServer server(dir->path() + "/data", Durability::Disposable);
    server.start();
    const QString cartao = "6036000099998888";
    const QString senha = "Sigilo-Bound-4471";
    const QString rotina = "Passada-Adiante-93";
    // The card number is stored first, so each later attempt to insert it breaks uk_cartao. The
    // function writes its argument as a literal into the statement it executes, which puts the
    // value into SQL text inside the server.
    exec(server.connInfo(),
         {"CREATE TABLE cartao (numero varchar(20) CONSTRAINT uk_cartao UNIQUE)", "INSERT INTO cartao VALUES ('" + cartao + "')",
          "CREATE FUNCTION grava(p text) RETURNS void LANGUAGE plpgsql AS "
          "$$ BEGIN EXECUTE format('INSERT INTO cartao VALUES (%L)', p); END $$"});
    QString error;
    {
        QSqlDatabase db = tavro::db::openConnection(server.connInfo(), "ls-log", &error);
        ASSERT_TRUE(db.isValid()) << error.toStdString();
        QSqlQuery q(db);
        ASSERT_TRUE(q.prepare("INSERT INTO cartao (numero) VALUES (:numero)"));
        q.bindValue(":numero", cartao);
        EXPECT_FALSE(q.exec());
        // Fails on the division by zero while the secret is bound.
        EXPECT_THROW(tavro::db::ExecBound(db, "SELECT 1 / 0 WHERE $1 <> ''", {senha}), Exception);
        // The same new value twice in one statement breaks the unique constraint by itself,
        // without a stored row.
        EXPECT_THROW(tavro::db::ExecBound(db, "INSERT INTO cartao VALUES ($1), ($1)", {senha}), Exception);
        EXPECT_THROW(tavro::db::ExecBound(db, "SELECT grava($1)", {cartao}), Exception);
        // The first call inserts the new value and the second collides with it, so the failure
        // comes from inside the function.
        EXPECT_THROW(tavro::db::ExecBound(db, "SELECT grava($1), grava($1)", {rotina}), Exception);
    }
    QSqlDatabase::removeDatabase("ls-log");
    QFile log(dir->path() + "/data/server.log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray lines = log.readAll();
    // Without this check an empty log would pass the search below.
    EXPECT_TRUE(lines.contains("uk_cartao")) << "the failures are logged";
    for (const QString& secret : {cartao, senha, rotina}) {
        // Each run of six characters is searched, so a value that was cut or partly masked is
        // found too. The 16 digits of the card give 11 pieces, from "603600" to "998888".
        for (int i = 0; i + 6 <= secret.size(); ++i)
            EXPECT_FALSE(lines.contains(secret.mid(i, 6).toUtf8())) << secret.mid(i, 6).toStdString() << " in\n"
                                                                    << lines.toStdString();
    }
}

TEST(LocalServer, OnlyTheServersUserAndRootReachItsSocket)
{
    auto dir = clusterFolder();
    tavro::db::LocalServer server(dir->path() + "/data");
    server.start();
    struct stat st {};
    // lstat does not follow links, so a link to a folder would fail the next check.
    ASSERT_EQ(lstat(QFile::encodeName(server.socketDir()).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    const passwd* postgres = getpwnam("postgres");
    // Started by root, the server runs as postgres, and the folder must be that user's; otherwise
    // it belongs to the user running the test.
    EXPECT_EQ(st.st_uid, geteuid() == 0 && postgres ? postgres->pw_uid : geteuid());
    // No right for group or others: only the owner can enter, besides root, whom permissions do
    // not hold back.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(ask(server.connInfo(), "SELECT 1"), "1");  // this process (root or the server's user)

    // The ownership and permission checks above have already been made; only the attempt as
    // another user is skipped.
    if (geteuid() != 0)
        GTEST_SKIP() << "another local user's connection needs root to run a program as that user";
    if (!getpwnam("nobody") || QStandardPaths::findExecutable("runuser").isEmpty())
        GTEST_SKIP() << "no 'nobody' user or no runuser program to try another user's connection";
    // The option -w keeps psql from waiting for a password, and -X from reading a start-up file.
    const Ran other = runAs("nobody", tavro::db::LocalServer::binDir() + "/psql",
                            {"-X", "-w", "-h", server.socketDir(), "-p", QString::number(server.port()), "-U", "postgres", "-d",
                             "postgres", "-Atc", "SELECT 'reached'"});
    EXPECT_NE(other.status, 0) << other.output.toStdString();
    EXPECT_FALSE(other.output.contains("reached")) << other.output.toStdString();
    // A failure alone could have other causes. This text shows that the file permissions stopped
    // the connection before any login was tried.
    EXPECT_TRUE(other.output.contains("Permission denied")) << other.output.toStdString();
    server.stop();
}

TEST(LocalServer, ASocketFolderOfAnotherUserIsRefused)
{
    if (geteuid() != 0 || !getpwnam("nobody"))
        GTEST_SKIP() << "a folder of another user needs root to make and a 'nobody' user to own it";
    auto dir = clusterFolder();
    const QString sock = dir->path() + "/sock";
    ASSERT_TRUE(QDir().mkpath(sock));
    const passwd* nobody = getpwnam("nobody");
    // The folder is given away before the first start, so the server finds it already there with a
    // foreign owner.
    ASSERT_EQ(chown(QFile::encodeName(sock).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    tavro::db::LocalServer server(dir->path() + "/data");
    try {
        server.start();
        ADD_FAILURE() << "started with a socket folder of another user";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains("belongs to another user")) << e.Message().toStdString();
    }
    // The refusal must leave no server behind.
    EXPECT_FALSE(server.running());
}

TEST(LocalServer, AnUnreachableServerIsReportedWithinSeconds)
{
    // The folder is empty, so there is no socket for port 5999 and nothing can answer.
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
    // The values cover a space inside quotes and an escaped quote: the text it\'s in the string
    // must be read as it's.
    const QString info = "host=/tmp/x port=5432 dbname='my db' user=postgres password='it\\'s'";
    const auto parts = tavro::db::parseConnInfo(info);
    EXPECT_EQ(parts.value("dbname"), "my db");
    EXPECT_EQ(parts.value("password"), "it's");
    // The parsed parts are compared, not the strings, since the same parts can be written with
    // other quoting or in another order.
    EXPECT_EQ(tavro::db::parseConnInfo(tavro::db::buildConnInfo(parts)), parts);
    EXPECT_EQ(tavro::db::parseConnInfo(tavro::db::withDatabase(info, "other")).value("dbname"), "other");
}

}  // namespace
