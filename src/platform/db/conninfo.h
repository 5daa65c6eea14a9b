#pragma once
// libpq connection strings ("host=/run/x port=5432 dbname=t user=postgres") and connections opened
// from them through Qt's PostgreSQL driver.

#include <QMap>
#include <functional>
#include <QSqlDatabase>
#include <QString>

namespace tavro::db {

// The parameters a connection string gives, as libpq reads either of its forms (key=value pairs, a
// postgresql:// URI). A string libpq refuses (an unknown key) is read as key=value pairs separated
// by blanks, values single-quoted with \' and \\ escapes, up to the first malformed one.
QMap<QString, QString> parseConnInfo(const QString& connInfo);
QString buildConnInfo(const QMap<QString, QString>& parts);
// The same connection string with another dbname.
QString withDatabase(const QString& connInfo, const QString& dbname);
// A description of the connection without secrets, for error messages.
QString describeConnInfo(const QString& connInfo);
// Whether the string gives a password (password=..., a URI's user:password@ or its password
// parameter).
bool connInfoHoldsPassword(const QString& connInfo);

// Adds and opens a QPSQL connection under connectionName. A connect time-out applies unless the
// string gives one; a string libpq cannot read is refused without its text. On failure the
// connection is removed again, *error (when given) names the connection and the server's message,
// and an invalid QSqlDatabase is returned.
QSqlDatabase openConnection(const QString& connInfo, const QString& connectionName, QString* error = nullptr);

// Opens a connection under connectionName, runs work on it, then closes and removes it, also when
// work throws. A failed connection throws Exception naming it.
void withConnection(const QString& connInfo, const QString& connectionName, const std::function<void(QSqlDatabase&)>& work);

// Runs one statement; a failure throws Exception "what: the server's message".
void execOrThrow(QSqlDatabase& db, const QString& sql, const QString& what);

}  // namespace tavro::db
