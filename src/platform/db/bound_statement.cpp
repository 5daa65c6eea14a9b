/*
 * Runs statements straight through libpq on the handle beneath a Qt connection, so that values can
 * travel as parameters. ExecBound, PasswordVerifier and ExecScript each take the handle from
 * openConnection, which refuses a lost session, while EnableApplicationRole goes through
 * ExecBound. Results and verifiers belong to libpq and are freed here, after what is needed has
 * been copied out.
 */
#include "platform/db/bound_statement.h"

#include "platform/db/errors.h"
#include "platform/db/session.h"

#include <QSqlError>
#include <QVariant>

#include <libpq-fe.h>

#include <algorithm>
#include <vector>

namespace tavro::db {

namespace {

PGconn* openConnection(const QSqlDatabase& connection, const QString& statement)
{
    // The hand-over runs these on a new session before it acts as the application's role: a commit
    // in doubt is asked by the statements after it, on the session as the work ran on.
    noteSession(connection);
    // A null handle has two readings: on a closed QPSQL connection the session counts as lost,
    // otherwise the connection is no open PostgreSQL one.
    PGconn* pg = pgConnection(connection);
    // The driver reads a connection whose session ended as closed.
    if ((!pg && connection.driverName() == QLatin1String("QPSQL") && !connection.isOpen()) ||
        (pg && PQstatus(pg) != CONNECTION_OK))
        throw lostConnection(connection.connectionName(), statement);
    if (!pg)
        DatabaseError(QStringLiteral("A conexão '%1' não é uma conexão PostgreSQL aberta.").arg(connection.connectionName()));
    return pg;
}

// Runs a statement without values; false when it failed.
bool control(PGconn* pg, const char* sql)
{
    PGresult* r = PQexec(pg, sql);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    return ok;
}

}  // namespace

void ExecBound(const QSqlDatabase& connection, const QString& sql, const QStringList& values)
{
    PGconn* pg = openConnection(connection, sql);
    std::vector<QByteArray> bytes;
    bytes.reserve(values.size());
    std::vector<const char*> pointers;
    for (const QString& v : values) {
        bytes.push_back(v.toUtf8());
        // Each pointer borrows the buffer of its entry in bytes, which must outlive the call; a
        // null QString goes as empty text, not as SQL NULL.
        pointers.push_back(bytes.back().constData());
    }
    // A failed statement aborts the whole transaction in PostgreSQL, so the savepoint confines the
    // failure; outside a transaction there is nothing to protect, and SAVEPOINT itself would fail.
    const bool inTransaction = PQtransactionStatus(pg) == PQTRANS_INTRANS;
    if (inTransaction && !control(pg, "SAVEPOINT tavro_bound"))
        DatabaseError(QString::fromUtf8(PQerrorMessage(pg)).trimmed());
    PGresult* r = PQexecParams(pg, sql.toUtf8().constData(), int(pointers.size()), nullptr, pointers.data(), nullptr, nullptr, 0);
    for (QByteArray& b : bytes)
        std::fill(b.begin(), b.end(), '\0');  // no copy of a secret stays behind
    const ExecStatusType status = PQresultStatus(r);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        PQclear(r);
        if (inTransaction)
            control(pg, "RELEASE SAVEPOINT tavro_bound");
        return;
    }
    // state points into r, so error must copy it before PQclear; r is null when libpq could not
    // produce a result, and the message then comes from the connection.
    const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
    const QSqlError error(QString(), QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(pg)).trimmed(),
                          QSqlError::StatementError, QString::fromLatin1(state ? state : ""));
    PQclear(r);
    if (inTransaction) {
        // Rolling back to a savepoint leaves it defined, hence the RELEASE after it.
        control(pg, "ROLLBACK TO SAVEPOINT tavro_bound");
        control(pg, "RELEASE SAVEPOINT tavro_bound");
    }
    throw serverError(error, sql, connection);
}

void EnableApplicationRole(const QSqlDatabase& connection, const QString& password)
{
    ExecBound(connection, QStringLiteral("SELECT tavro.set_role($1, $2)"), {QStringLiteral("TAVRO_USER"), password});
}

QString PasswordVerifier(const QSqlDatabase& connection, const QString& role, const QString& password)
{
    PGconn* pg = openConnection(connection, QString());
    QByteArray secret = password.toUtf8();
    // Naming the algorithm spares libpq from asking the server for its password_encryption
    // setting.
    char* verifier = PQencryptPasswordConn(pg, secret.constData(), role.toUtf8().constData(), "scram-sha-256");
    std::fill(secret.begin(), secret.end(), '\0');
    if (!verifier)
        DatabaseError(QString::fromUtf8(PQerrorMessage(pg)).trimmed());
    const QString result = QString::fromLatin1(verifier);
    PQfreemem(verifier);
    return result;
}

void ExecScript(const QSqlDatabase& connection, const QString& sql, const QString& what)
{
    PGconn* pg = openConnection(connection, sql);
    // Without transaction commands of its own, the script runs as one implicit transaction: a
    // failure also undoes the statements before it.
    PGresult* r = PQexec(pg, sql.toUtf8().constData());
    const ExecStatusType status = PQresultStatus(r);
    const QString message = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
    PQclear(r);
    // A script that is empty or holds only comments gives PGRES_EMPTY_QUERY, which counts as
    // success.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY)
        DatabaseError(
            QStringLiteral("%1: %2").arg(what, message.isEmpty() ? QString::fromUtf8(PQerrorMessage(pg)).trimmed() : message));
}

}  // namespace tavro::db
