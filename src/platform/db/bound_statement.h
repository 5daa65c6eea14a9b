#pragma once
// A statement whose values travel apart from its text (libpq's extended protocol), for values that
// must never stand in a statement's text, and so never in the server's log or an error message:
// passwords. Qt's driver sends bound values as literals of an EXECUTE text, which the server logs
// when the statement fails.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace tavro::db {

// Runs sql ($1, $2, ... for the values, all sent as text) on the open PostgreSQL connection. A
// failure raises EDatabaseError with the server's message and the statement's text; inside a
// transaction only the statement is undone.
void ExecBound(const QSqlDatabase& connection, const QString& sql, const QStringList& values);

// Enables the application role TAVRO_USER on the connection with its password (tavro.set_role),
// the password sent apart from the statement's text.
void EnableApplicationRole(const QSqlDatabase& connection, const QString& password);

// The SCRAM-SHA-256 verifier of a role's password, computed here (libpq's PQencryptPasswordConn), for
// ALTER ROLE ... PASSWORD: the server stores it as it is and the password itself is never sent.
QString PasswordVerifier(const QSqlDatabase& connection, const QString& role, const QString& password);

// Runs a script of several statements as one text (libpq's simple protocol): processing stops at the
// first statement that fails, and that failure raises with the server's message, prefixed by what.
// (Qt's driver reports only the first statement's result, so a later failure went unnoticed.)
void ExecScript(const QSqlDatabase& connection, const QString& sql, const QString& what);

}  // namespace tavro::db
