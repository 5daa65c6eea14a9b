#pragma once
// The host stand-in: its connection, the hand-over rows, the plug-in it loads and the commands of
// the tavro-host program.

#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

namespace tavro::host {

// The loaded libtavro.so.
class Plugin {
public:
    explicit Plugin(const QString& path = defaultPath());
    ~Plugin();
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    // The address of an exported name; throws when the library does not export it.
    void* symbol(const QString& name) const;
    bool has(const QString& name) const;
    static QString defaultPath();  // libtavro.so beside the running program

private:
    void* m_handle = nullptr;
    QString m_path;
};

// The host's own connection and what it hands to the library.
class HostSession {
public:
    // connInfo: libpq string; the connection is opened under the name "Host". A login other than
    // the suite's owner enables the application role with its password (TAVRO_ROLE_PASSWORD, or
    // [role] password); a wrong or missing password is refused with the server's message.
    explicit HostSession(const QString& connInfo);
    ~HostSession();

    QSqlDatabase database() const;
    const QString& connInfo() const { return m_connInfo; }

    // Writes the "*BDE*" rows of tavro.tavro_session: the connection's own parameters (server,
    // user; never the password), then the given ones, in this order (n_value 1, 2, ...).
    void writeHandOver(const QList<QPair<QString, QString>>& params);
    // Sets the session's current company (pkg_tavro.set_empresa), as the desktop client does before
    // it calls an export: the first "DEFAULT COMPANY" of the parameters (as the library reads
    // them), 1 when none.
    void setCompany(const QList<QPair<QString, QString>>& params);
    // Fills TAVRO.CLAUSULA_IN with the keys under chave (earlier rows of that chave removed): 0 for
    // the invoiced-notes screen, 3 for the standalone-note screen.
    void writeSelection(const QList<double>& keys, int chave = 0);

private:
    QString m_connInfo;
    QString m_name;
};

// The connection string the program uses: --db, else $TAVRO_DB, else the private server of
// <work folder>/out/db (started when needed) and its database "tavro".
QString resolveConnInfo(const QString& option, const QString& workDir);

// The connection string of source (--db, TAVRO_DB) as text; one that is not UTF-8 is refused, naming
// source, never echoed.
QString connInfoText(const QByteArray& bytes, const QString& source);

// A line of the program's report on standard output.
void say(const QString& line);

// Prepares sql on q; when the server refuses it (a lock or deadlock it met, an object it names gone)
// throws "what: the server's message".
void prepareOrThrow(QSqlQuery& q, const QString& sql, const QString& what);

// tavro-host's command line (without the program name), each argument's bytes as given; returns the
// exit status.
int run(const QList<QByteArray>& args);

}  // namespace tavro::host
