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

}  // namespace tavro::db
