#pragma once
// libpq connection strings ("host=/run/x port=5432 dbname=t user=postgres") and connections opened
// from them through Qt's PostgreSQL driver.

#include <QMap>
#include <functional>
#include <QSqlDatabase>
#include <QString>

namespace tavro::db {

// The parameters a connection string gives, as libpq reads either of its forms (key=value pairs, a
// postgresql:// URI). A string libpq refuses, or a URI in which libpq may read part of a password
// as a host, port, database name or parameter (an '@' that is not the end of its user part after a
// ':' before its first '/'), or one with a ';' in a value other than host's, dbname's, user's and
// password's (Qt's driver would hand it to libpq as a blank), throws EDatabaseError in fixed words,
// naming only the string's keys that are libpq's keywords, with libpq's reason less every part it
// took from the string.
QMap<QString, QString> parseConnInfo(const QString& connInfo);
// key=value pairs libpq reads as the values given (quoted where a blank, a quote or a backslash
// would change them).
QString buildConnInfo(const QMap<QString, QString>& parts);
// The same connection string with another dbname.
QString withDatabase(const QString& connInfo, const QString& dbname);
// A description of the connection for messages: its host, its port when it is port numbers (1 to
// 65535, or a list of them), its database and user names, their control characters escaped; no
// other value. For a string parseConnInfo refuses, its keys alone.
QString describeConnInfo(const QString& connInfo);

enum class PasswordInConnInfo {
    None,
    // libpq reads none, but the string may hold one that libpq reads as something else: a URI that
    // parseConnInfo refuses for it, a URI whose port is no port number (a password after a ':' with
    // no '@' after it), a value of another key holding a password's pair (a quote left open).
    Possible,
    // password=..., a URI's user:password@ or its password parameter, also one that a later blank
    // one overrides (libpq reads none, but the string holds it).
    Given,
};
// Whether the string gives a password.
PasswordInConnInfo passwordInConnInfo(const QString& connInfo);

// Adds and opens a QPSQL connection under connectionName, every value reaching libpq as given. A
// connect time-out applies unless the string gives one. A string parseConnInfo refuses is refused
// before any connection, with parseConnInfo's message. On failure the connection is removed again,
// *error (when given) names the connection as describeConnInfo does, with libpq's reason (its own or
// the server's, in any language) less every piece of a value that may be a secret (one that
// describeConnInfo does not show, but a file's path, a mode and a number libpq takes), of the
// string, of the service it names or of libpq's environment, its words that say a password failed
// kept (no reason when it cannot be read so), and an invalid QSqlDatabase is returned.
QSqlDatabase openConnection(const QString& connInfo, const QString& connectionName, QString* error = nullptr);

// Opens a connection under connectionName, runs work on it, then closes and removes it, also when
// work throws. A failed connection throws Exception naming it.
void withConnection(const QString& connInfo, const QString& connectionName, const std::function<void(QSqlDatabase&)>& work);

// Runs one statement; a failure throws Exception "what: the server's message".
void execOrThrow(QSqlDatabase& db, const QString& sql, const QString& what);

}  // namespace tavro::db
