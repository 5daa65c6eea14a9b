/*
 * Opens the host's database connection, loads the export library and resolves where the connection
 * string comes from. HostSession's constructor goes through three gates in order: the connection
 * opens, the suite schema is there, and a login that is not the owner gets the application role.
 * The three write methods then run on that same named connection, so what they set up belongs to
 * the session the library is to work with. Failures surface as Exception carrying the step's name
 * and the server's text. Plugin holds the library's handle for its lifetime, so addresses taken
 * from symbol() must not be used after it is destroyed.
 */
#include "host/program/host_session.h"

#include "platform/core/exceptions.h"
#include "platform/core/settings.h"
#include "platform/db/bound_statement.h"
#include "platform/db/conninfo.h"
#include "platform/db/localserver.h"
#include "platform/db/suite_installer.h"
#include "platform/ui/application.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QTextStream>
#include <QVariant>

#include <cstdio>
#include <dlfcn.h>

namespace tavro::host {

namespace {

// Qt keeps connections in a process-wide registry by name; two HostSession objects alive together
// would share this one entry.
const QString kHostConnection = QStringLiteral("Host");

// Runs a prepared statement and turns Qt's false return into an Exception; what names the step, as
// in "Setting the session's company: ...".
void exec(QSqlQuery& q, const QString& what)
{
    if (!q.exec())
        throw Exception(QStringLiteral("%1: %2").arg(what, q.lastError().text().trimmed()));
}

// A login other than the suite's owner (a clerk's, a member of the application role) reaches the
// suite's rows only as the role, enabled with its password as the desktop client does.
void enableRoleUnlessOwner(QSqlDatabase db)
{
    // The test is on session_user, the login itself, which a SET ROLE does not change. USAGE on
    // the schema's owner also holds for a login that inherits the owner's rights, so such a login
    // skips the role too.
    QSqlQuery q(db);
    const QString what = QStringLiteral("Checking the login");
    prepareOrThrow(q,
                   QStringLiteral("SELECT session_user, pg_has_role(session_user, nspowner, 'USAGE') FROM pg_namespace "
                                  "WHERE nspname = 'tavro'"),
                   what);
    exec(q, what);
    if (!q.next() || q.value(1).toBool())
        return;
    const QString login = q.value(0).toString();
    // The result is released before the role is enabled on the same connection; login was copied
    // out first because the row is gone after this.
    q.finish();
    const QString password = rolePassword();
    try {
        db::EnableApplicationRole(db, password);
    } catch (const Exception& e) {
        // Where the password came from, by the settings' own rule.
        const SettingOrigin origin = settingOrigin("TAVRO_ROLE_PASSWORD", QStringLiteral("role/password"));
        throw Exception(QStringLiteral("Enabling the application role TAVRO_USER for the login %1: %2 (%3)")
                            .arg(login, e.Message(),
                                 origin == SettingOrigin::Unset
                                     ? QStringLiteral("the role's password is not set: TAVRO_ROLE_PASSWORD, or [role] password "
                                                      "of tavro.ini")
                                 : origin == SettingOrigin::Environment
                                     ? QStringLiteral("the role's password given by TAVRO_ROLE_PASSWORD")
                                     : QStringLiteral("the role's password given by [role] password of tavro.ini")));
    }
}

}  // namespace

void say(const QString& line)
{
    // The flush puts each line out at once, so that progress shows in a pipe or log and keeps its
    // order against messages on stderr.
    std::fprintf(stdout, "%s\n", qPrintable(line));
    std::fflush(stdout);
}

void prepareOrThrow(QSqlQuery& q, const QString& sql, const QString& what)
{
    if (!q.prepare(sql))
        throw Exception(QStringLiteral("%1: %2").arg(what, q.lastError().text().trimmed()));
}

// ----- Plugin

QString Plugin::defaultPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libtavro.so"));
}

Plugin::Plugin(const QString& path) : m_path(path)
{
    // RTLD_NOW resolves the library's undefined functions here, so a missing one fails the load
    // with a message instead of stopping a later call. RTLD_LOCAL keeps its names from satisfying
    // other libraries' lookups.
    m_handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle)
        throw Exception(QStringLiteral("Cannot load %1: %2").arg(path, QString::fromLocal8Bit(dlerror())));
}

Plugin::~Plugin()
{
    // Handlers the library installed are its code: none may outlive it.
    ui::Application().OnException = nullptr;
    if (m_handle)
        dlclose(m_handle);
}

bool Plugin::has(const QString& name) const
{
    return dlsym(m_handle, name.toLatin1().constData()) != nullptr;
}

void* Plugin::symbol(const QString& name) const
{
    void* p = dlsym(m_handle, name.toLatin1().constData());
    if (!p)
        throw Exception(QStringLiteral("%1 does not export %2").arg(QFileInfo(m_path).fileName(), name));
    return p;
}

// ----- HostSession

HostSession::HostSession(const QString& connInfo) : m_connInfo(connInfo), m_name(kHostConnection)
{
    QString error;
    QSqlDatabase db = db::openConnection(connInfo, m_name, &error);
    if (!db.isValid())
        throw Exception(error);
    QSqlQuery q(db);
    const QString what = QStringLiteral("Checking the suite schema");
    prepareOrThrow(q, QStringLiteral("SELECT to_regclass('tavro.tavro_session') IS NOT NULL"), what);
    exec(q, what);
    // to_regclass gives NULL for a missing table instead of an error, which lets an empty database
    // get the hint to run db init. This comes before the role check, which looks up the schema's
    // owner.
    if (!q.next() || !q.value(0).toBool())
        throw Exception(QStringLiteral("The database (%1) has no suite schema: run 'tavro-host db init'.")
                            .arg(db::describeConnInfo(connInfo)));
    enableRoleUnlessOwner(db);
}

HostSession::~HostSession()
{
    {
        // The inner block ends this QSqlDatabase copy before removeDatabase; Qt warns that the
        // connection is still in use when a copy is alive. The false keeps a closed connection
        // from being reopened just to close it.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase HostSession::database() const
{
    return QSqlDatabase::database(m_name, false);
}

void HostSession::writeHandOver(const QList<QPair<QString, QString>>& params)
{
    const auto parts = db::parseConnInfo(m_connInfo);
    QList<QPair<QString, QString>> rows;
    // With host db1, port 5432 and dbname tavro the value is "db1:5432/tavro".
    rows << qMakePair(QStringLiteral("SERVER NAME"), parts.value(QStringLiteral("host")) + QLatin1Char(':') +
                                                         parts.value(QStringLiteral("port")) + QLatin1Char('/') +
                                                         parts.value(QStringLiteral("dbname")));
    rows << qMakePair(QStringLiteral("USER NAME"), parts.value(QStringLiteral("user")));
    rows << params;
    QSqlQuery q(database());
    const QString what = QStringLiteral("Writing the hand-over rows");
    prepareOrThrow(q, QStringLiteral("INSERT INTO tavro.tavro_session (name, c_value, n_value) VALUES (:name, :value, :n)"),
                   what);
    int n = 0;
    // The two connection rows come first, so with two given parameters these get n_value 3 and 4.
    // The statement is prepared once and bound again for each row.
    for (const auto& [name, value] : rows) {
        q.bindValue(QStringLiteral(":name"), QStringLiteral("*BDE*") + name);
        q.bindValue(QStringLiteral(":value"), value);
        q.bindValue(QStringLiteral(":n"), ++n);
        exec(q, what);
    }
}

void HostSession::setCompany(const QList<QPair<QString, QString>>& params)
{
    QString text = QStringLiteral("1");
    for (const auto& [name, value] : params) {
        // The name is matched without regard to case or outer blanks, and the search stops at the
        // first match.
        if (name.trimmed().compare(QLatin1String("DEFAULT COMPANY"), Qt::CaseInsensitive) == 0) {
            text = value.trimmed();
            break;
        }
    }
    // The default of 1 applies only when the parameter is absent. One that is present but blank
    // fails toInt and is refused, as are "0", "-2" and "12a".
    bool ok = false;
    const int company = text.toInt(&ok);
    if (!ok || company <= 0)
        throw Exception(QStringLiteral("DEFAULT COMPANY takes a company code, not %1").arg(text));
    QSqlQuery q(database());
    const QString what = QStringLiteral("Setting the session's company");
    prepareOrThrow(q, QStringLiteral("SELECT pkg_tavro.set_empresa(:empresa)"), what);
    q.bindValue(QStringLiteral(":empresa"), company);
    exec(q, what);
}

void HostSession::writeSelection(const QList<double>& keys, int chave)
{
    QSqlQuery del(database());
    const QString clearing = QStringLiteral("Clearing the selection");
    // Rows under another chave stay, so selections of different screens can stand side by side.
    // With an empty key list this leaves the selection empty.
    prepareOrThrow(del, QStringLiteral("DELETE FROM TAVRO.CLAUSULA_IN WHERE CHAVE = :chave"), clearing);
    del.bindValue(QStringLiteral(":chave"), chave);
    exec(del, clearing);
    QSqlQuery q(database());
    const QString writing = QStringLiteral("Writing the selection");
    prepareOrThrow(q, QStringLiteral("INSERT INTO TAVRO.CLAUSULA_IN (NUMERO, CHAVE) VALUES (:numero, :chave)"), writing);
    for (double key : keys) {
        q.bindValue(QStringLiteral(":numero"), key);
        q.bindValue(QStringLiteral(":chave"), chave);
        exec(q, writing);
    }
}

// ----- connection resolution

QString connInfoText(const QByteArray& bytes, const QString& source)
{
    // Stateless makes a multi-byte character cut off at the end count as an error rather than
    // being held back for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    if (decoder.hasError())
        throw Exception(
            QStringLiteral("Cannot connect to the database (%1): its connection string is not UTF-8 text").arg(source));
    return text;
}

QString resolveConnInfo(const QString& option, const QString& workDir)
{
    if (!option.isEmpty())
        return option;
    const QByteArray env = qgetenv("TAVRO_DB");
    // A variable set to nothing counts as not set and falls through to the private server.
    if (!env.isEmpty())
        return connInfoText(env, QStringLiteral("TAVRO_DB"));
    QDir().mkpath(workDir + QStringLiteral("/out/db"));
    db::LocalServer server(workDir + QStringLiteral("/out/db/data"));
    server.start();
    server.keepRunning();  // the private server of the work folder stays up for the next commands
    return server.connInfo(QStringLiteral("tavro"));
}

}  // namespace tavro::host
