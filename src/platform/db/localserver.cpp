#include "platform/db/localserver.h"

#include "platform/core/exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavro::db {

namespace {

bool isRoot()
{
    return geteuid() == 0;
}

void chownToPostgres(const QString& path)
{
    if (!isRoot())
        return;
    const passwd* pw = getpwnam("postgres");
    if (!pw)
        throw Exception(QStringLiteral("The system user 'postgres' does not exist; install postgresql-15."));
    if (chown(QFile::encodeName(path).constData(), pw->pw_uid, pw->pw_gid) != 0)
        throw Exception(QStringLiteral("Cannot hand %1 to the postgres user.").arg(path));
}

}  // namespace

LocalServer::LocalServer(QString dataDir) : m_dataDir(QDir(dataDir).absolutePath())
{
    // A socket path is limited to about 107 bytes: keep the folder short.
    m_socketDir = QFileInfo(m_dataDir).absolutePath() + QStringLiteral("/sock");
    if (m_socketDir.size() > 80)
        m_socketDir = QStringLiteral("/tmp/tavro-sock-%1").arg(qHash(m_dataDir), 0, 16);
}

LocalServer::~LocalServer()
{
    if (m_started) {
        try {
            stop();
        } catch (...) {
        }
    }
}

QString LocalServer::binDir()
{
    for (const char* v : {"17", "16", "15"}) {
        const QString dir = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(QLatin1String(v));
        if (QFileInfo::exists(dir + QStringLiteral("/initdb")))
            return dir;
    }
    throw Exception(QStringLiteral("PostgreSQL server programs not found under /usr/lib/postgresql."));
}

void LocalServer::run(const QString& program, const QStringList& args, int timeoutMs) const
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setWorkingDirectory(QStringLiteral("/"));
    if (isRoot()) {
        QStringList all{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program};
        all << args;
        p.start(QStringLiteral("runuser"), all);
    } else {
        p.start(program, args);
    }
    if (!p.waitForStarted(10000))
        throw Exception(QStringLiteral("Cannot start %1: %2").arg(program, p.errorString()));
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(2000);
        throw Exception(QStringLiteral("%1 did not finish in time.").arg(program));
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw Exception(QStringLiteral("%1 failed: %2").arg(QFileInfo(program).fileName(),
                                                             QString::fromLocal8Bit(p.readAll()).trimmed()));
}

bool LocalServer::running() const
{
    return QFileInfo::exists(m_socketDir + QStringLiteral("/.s.PGSQL.%1").arg(m_port)) &&
           QFileInfo::exists(m_dataDir + QStringLiteral("/postmaster.pid"));
}

void LocalServer::start()
{
    if (running()) {
        return;
    }
    const QString bin = binDir();
    // A server of this folder that lost its socket (its socket folder was removed or taken over)
    // cannot be reached: stop it before starting again.
    if (QFileInfo::exists(m_dataDir + QStringLiteral("/postmaster.pid"))) {
        try {
            stop();
        } catch (const Exception&) {
        }
    }
    QDir().mkpath(m_socketDir);
    chownToPostgres(m_socketDir);
    if (!QFileInfo::exists(m_dataDir + QStringLiteral("/PG_VERSION"))) {
        QDir().mkpath(m_dataDir);
        chmod(QFile::encodeName(m_dataDir).constData(), 0700);
        chownToPostgres(m_dataDir);
        run(bin + QStringLiteral("/initdb"),
            {QStringLiteral("-D"), m_dataDir, QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("-A"),
             QStringLiteral("trust"), QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C"),
             QStringLiteral("--no-sync")},
            120000);
        // Settings of a private, disposable server: socket only, no durability.
        QFile conf(m_dataDir + QStringLiteral("/postgresql.auto.conf"));
        if (!conf.open(QIODevice::Append | QIODevice::Text))
            throw Exception(QStringLiteral("Cannot write %1").arg(conf.fileName()));
        QTextStream out(&conf);
        out << "listen_addresses = ''\n"
            << "unix_socket_directories = '" << m_socketDir << "'\n"
            << "port = " << m_port << "\n"
            << "fsync = off\nsynchronous_commit = off\nfull_page_writes = off\n"
            << "max_connections = 200\nshared_buffers = 128MB\n";
    }
    run(bin + QStringLiteral("/pg_ctl"),
        {QStringLiteral("-D"), m_dataDir, QStringLiteral("-l"), m_dataDir + QStringLiteral("/server.log"),
         QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("start")},
        90000);
    m_started = true;
}

void LocalServer::stop()
{
    if (!QFileInfo::exists(m_dataDir + QStringLiteral("/postmaster.pid")))
        return;
    run(binDir() + QStringLiteral("/pg_ctl"),
        {QStringLiteral("-D"), m_dataDir, QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("-w"),
         QStringLiteral("stop")},
        60000);
    m_started = false;
}

QString LocalServer::connInfo(const QString& dbname) const
{
    return QStringLiteral("host=%1 port=%2 dbname=%3 user=postgres").arg(m_socketDir).arg(m_port).arg(dbname);
}

}  // namespace tavro::db
