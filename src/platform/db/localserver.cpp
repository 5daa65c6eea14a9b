#include "platform/db/localserver.h"

#include "platform/core/exceptions.h"
#include "platform/core/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <fcntl.h>
#include <locale.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavro::db {

namespace {

bool isRoot()
{
    return geteuid() == 0;
}

struct ServerUser {
    uid_t uid;
    gid_t gid;
};

// The user the server runs as: `postgres` when this process is root, else this process's own.
ServerUser serverUser()
{
    if (!isRoot())
        return {geteuid(), getegid()};
    const passwd* pw = getpwnam("postgres");
    if (!pw)
        throw Exception(QStringLiteral("The system user 'postgres' does not exist; install postgresql-15."));
    return {pw->pw_uid, pw->pw_gid};
}

void chownToPostgres(const QString& path)
{
    if (!isRoot())
        return;
    const ServerUser user = serverUser();
    if (chown(QFile::encodeName(path).constData(), user.uid, user.gid) != 0)
        throw Exception(QStringLiteral("Cannot hand %1 to the postgres user.").arg(path));
}

QString quoted(const QString& value)
{
    QString v = value;
    v.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

// The locale of the server's messages when the system has it (./tavro installs it).
QString messagesLocale()
{
    static const char* const kLocale = "pt_BR.UTF-8";
    locale_t l = newlocale(LC_MESSAGES_MASK, kLocale, locale_t(nullptr));
    if (!l)
        return QString();
    freelocale(l);
    return QString::fromLatin1(kLocale);
}

// Writes a file of the cluster in place when its text changed, so that it keeps its owner (the
// server's user).
void writeClusterFile(const QString& path, const QString& text)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) && QString::fromUtf8(file.readAll()) == text)
        return;
    file.close();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0)
        throw Exception(QStringLiteral("Cannot write %1").arg(file.fileName()));
    file.close();
    chownToPostgres(file.fileName());
}

}  // namespace

LocalServer::LocalServer(QString dataDir, Durability durability)
    : m_dataDir(QDir(dataDir).absolutePath()), m_durability(durability)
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
    // The server inherits the environment of the programs that start it: no secret goes with it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : secretEnvironmentVariables())
        environment.remove(name);
    p.setProcessEnvironment(environment);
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
        throw Exception(
            QStringLiteral("%1 failed: %2").arg(QFileInfo(program).fileName(), QString::fromLocal8Bit(p.readAll()).trimmed()));
}

// Its socket and lock file are there and the process the lock file names is alive: a server that
// died (killed, or the machine restarted) leaves both files behind.
bool LocalServer::running() const
{
    return QFileInfo::exists(m_socketDir + QStringLiteral("/.s.PGSQL.%1").arg(m_port)) && processAlive();
}

// The process the lock file names is alive, reachable through its socket or not.
bool LocalServer::processAlive() const
{
    QFile lock(m_dataDir + QStringLiteral("/postmaster.pid"));
    if (!lock.open(QIODevice::ReadOnly))
        return false;
    bool ok = false;
    const qint64 pid = lock.readLine(32).trimmed().toLongLong(&ok);
    if (!ok || pid <= 0)
        return false;
    return kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// The socket folder belongs to the server's user and only that user (and root) may enter it, so
// no other local user reaches the server. A folder of another user, or a link, is refused.
void LocalServer::prepareSocketDir() const
{
    QDir().mkpath(QFileInfo(m_socketDir).absolutePath());
    const QByteArray path = QFile::encodeName(m_socketDir);
    if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        throw Exception(QStringLiteral("Cannot create the socket folder %1: %2")
                            .arg(m_socketDir, QString::fromLocal8Bit(std::strerror(errno))));
    const int fd = open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        throw Exception(QStringLiteral("The socket folder %1 is not a folder of its own: %2")
                            .arg(m_socketDir, QString::fromLocal8Bit(std::strerror(errno))));
    struct stat st {};
    const ServerUser user = serverUser();
    QString failure;
    if (fstat(fd, &st) != 0) {
        failure = QStringLiteral("Cannot inspect the socket folder %1").arg(m_socketDir);
    } else if (st.st_uid != user.uid && !(isRoot() && st.st_uid == 0)) {
        // Only a folder of root (made by this program as root) is handed to the server's user.
        failure = QStringLiteral("The socket folder %1 belongs to another user").arg(m_socketDir);
    } else if (st.st_uid != user.uid && fchown(fd, user.uid, user.gid) != 0) {
        failure = QStringLiteral("Cannot hand the socket folder %1 to the server's user").arg(m_socketDir);
    } else if (fchmod(fd, 0700) != 0) {
        failure = QStringLiteral("Cannot restrict the socket folder %1 to the server's user").arg(m_socketDir);
    }
    close(fd);
    if (!failure.isEmpty())
        throw Exception(failure);
}

// The server's settings, written anew at every start: socket only, and durable unless disposable;
// no bound value in the log; messages in Portuguese when the system has the locale. Then who may
// log in: the tools' superuser keeps its own access (only the server's user and root may enter the
// socket folder), every other role, the application's login roles among them, gives its password
// (scram-sha-256).
void LocalServer::writeSettings() const
{
    QString text;
    QTextStream out(&text);
    out << "# Written by tavro at every start of the private server.\n"
        << "listen_addresses = ''\n"
        << "unix_socket_directories = " << quoted(m_socketDir) << "\n"
        << "unix_socket_permissions = 0700\n"
        << "port = " << m_port << "\n"
        << "max_connections = 200\nshared_buffers = 128MB\n"
        << "password_encryption = 'scram-sha-256'\n"
        // Bound values stay out of the log: no text of a failing statement (Qt's driver sends a
        // query's values as literals of an EXECUTE), no parameters of a bound statement, and no
        // DETAIL or CONTEXT lines (a duplicate key's values, the statement a routine ran).
        << "log_min_error_statement = panic\n"
        << "log_parameter_max_length = 0\nlog_parameter_max_length_on_error = 0\n"
        << "log_error_verbosity = terse\n";
    const QString messages = messagesLocale();
    if (!messages.isEmpty())
        out << "lc_messages = " << quoted(messages) << "\n";
    if (m_durability == Durability::Disposable)
        out << "fsync = off\nsynchronous_commit = off\nfull_page_writes = off\n";
    out.flush();
    writeClusterFile(m_dataDir + QStringLiteral("/postgresql.auto.conf"), text);
    writeClusterFile(m_dataDir + QStringLiteral("/pg_hba.conf"),
                     QStringLiteral("# Written by tavro at every start of the private server.\n"
                                    "local all postgres trust\n"
                                    "local all all scram-sha-256\n"));
}

void LocalServer::start()
{
    if (running()) {
        // A server started before (perhaps with other settings): the folder is closed again and
        // the durability settings, which a reload applies, are brought up to date.
        prepareSocketDir();
        writeSettings();
        run(binDir() + QStringLiteral("/pg_ctl"), {QStringLiteral("-D"), m_dataDir, QStringLiteral("reload")}, 30000);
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
    prepareSocketDir();
    if (!QFileInfo::exists(m_dataDir + QStringLiteral("/PG_VERSION"))) {
        QDir().mkpath(m_dataDir);
        chmod(QFile::encodeName(m_dataDir).constData(), 0700);
        chownToPostgres(m_dataDir);
        QStringList args{QStringLiteral("-D"),        m_dataDir,
                         QStringLiteral("-U"),        QStringLiteral("postgres"),
                         QStringLiteral("-A"),        QStringLiteral("trust"),
                         QStringLiteral("-E"),        QStringLiteral("UTF8"),
                         QStringLiteral("--locale=C")};
        if (m_durability == Durability::Disposable)
            args << QStringLiteral("--no-sync");
        run(bin + QStringLiteral("/initdb"), args, 120000);
    }
    writeSettings();
    run(bin + QStringLiteral("/pg_ctl"),
        {QStringLiteral("-D"), m_dataDir, QStringLiteral("-l"), m_dataDir + QStringLiteral("/server.log"), QStringLiteral("-w"),
         QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("start")},
        90000);
    m_started = true;
}

bool LocalServer::stop()
{
    if (!processAlive())
        return false;
    run(binDir() + QStringLiteral("/pg_ctl"),
        {QStringLiteral("-D"), m_dataDir, QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("-w"),
         QStringLiteral("stop")},
        60000);
    m_started = false;
    return true;
}

QString LocalServer::connInfo(const QString& dbname) const
{
    return QStringLiteral("host=%1 port=%2 dbname=%3 user=postgres").arg(m_socketDir).arg(m_port).arg(dbname);
}

}  // namespace tavro::db
