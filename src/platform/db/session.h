#pragma once
// Statement execution under the session rules of database.h, shared by TDatabase, TQuery and
// TUpdateSQL. Internal to the database layer.

#include "platform/db/errors.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

class TDatabase;
class TParams;
struct pg_conn;
struct pg_result;

namespace tavro::db {

// Values for the placeholder names of a statement, converted for binding; raises "No value for
// parameter 'X'" for a parameter that is missing or was never given a value or a type.
QVariantList bindValues(const QStringList& names, const TParams* params);

struct Statement {
    QString text;        // as written (error messages name its first line)
    QStringList names;   // distinct placeholder names
    QString positional;  // text with $n placeholders
    static Statement parse(const QString& text);
};

// What a caller was given of the rows a statement returned: a digest of their values as the server
// sent them (its text of each value, nulls apart) and their count, taken as the rows are fetched.
struct RowsDigest {
    quint64 hash = 14695981039346656037ULL;
    qint64 rows = 0;
    // The columns left out: values the server draws anew at each run (selectListDraws), which the
    // caller holds for good; only their count of rows is compared.
    std::vector<bool> drawn;
    // Adds the row query is on (columns values).
    void add(const QSqlQuery& query, int columns);
    // Adds row of a libpq result (columns values).
    void add(const pg_result* result, int row, int columns);

private:
    void mix(qint64 size, const char* data);  // one value's length (-1: null) and bytes
};

// The values a dataset read of the row a write of it finds by its parameters (a modification or
// deletion): before the write runs again on another session, the row must still hold them in the
// columns the write names.
struct ReadRow {
    std::shared_ptr<const QStringList> columns;  // the dataset's field names, shared by its writes
    QVariantList values;                         // in field order, shared with the dataset's row
};

// The driver's result of the row a PostgreSQL query is on, or nullptr (another driver).
const pg_result* pgResult(const QSqlQuery& query);

// Where a query kept from one statement to the next prepared its statement: the connection and the
// session serving it then (0: none prepared).
struct PreparedOn {
    QString connection;
    quint64 session = 0;
};

// Reads a statement's result rows; digest, when given (inside a transaction), takes each row read.
using ReadRows = std::function<void(QSqlQuery&, RowsDigest*)>;

// Runs one statement on query. COMMIT, ROLLBACK and BEGIN go to the database's transaction
// operations, LOCK TABLE opens a transaction when none is open, and inside a transaction the
// statement runs under a savepoint. readRows, when given, reads the result set before the
// savepoint is released (a statement without rows then fails). preparedOn, for a query kept between
// statements, says where its statement was prepared: one of a session since replaced is let go
// first (releaseStale). readRow: a dataset's write, with the values it read of the row. Returns the
// rows affected.
int runStatement(TDatabase& db, QSqlQuery& query, const Statement& statement, const QVariantList& values,
                 const ReadRows& readRows = {}, PreparedOn* preparedOn = nullptr, const ReadRow* readRow = nullptr);

// Lets go of the statement query prepared on a session the host has since replaced (the driver frees
// it on the session now serving the connection, where it is not: a failure that must not end that
// session's transaction, so it runs under a savepoint of its own); query is then a new query of the
// connection with the same settings. Nothing is done for a statement of the current session.
void releaseStale(QSqlQuery& query, PreparedOn& preparedOn);

// Runs a text of one or several statements (or an Oracle-style BEGIN ... END; block) as one unit.
// readRow: the text is a dataset's write (its modifications and deletions find the row read).
int runScript(TDatabase& db, const QString& text, const TParams* params, const ReadRow* readRow = nullptr);

// libpq's connection under a QPSQL connection, or nullptr (closed, or another driver).
pg_conn* pgConnection(const QSqlDatabase& connection);

// The error of a connection lost at statement (empty: found lost before any). Every error of one
// loss says what its first one said, the statement that found it, until the connection answers
// again or the clerk's action ends (ForgetShownConnectionLosses).
EDatabaseError lostConnection(const QString& connectionName, const QString& statement, const QString& sqlState = {},
                              const QString& serverMessage = {});

// The connection db runs statement on; the host's connection found lost raises that loss.
QSqlDatabase connectionFor(TDatabase& db, const QString& statement);
// Before db sends statement: a transaction whose session the host replaced is begun again on the new
// session, where it was (its statements run again in order and compared with what they gave, its
// open savepoints opened again); one where anything differs is given up whole and reported. Returns
// the connection statement runs on (connectionFor).
QSqlDatabase resumeTransaction(TDatabase& db, const QString& statement);
// The session serving the connection now (counted per connection name).
quint64 currentSession(const QSqlDatabase& connection);
// Notes the session serving a connection: another one under its name than before (the host opened
// it again) makes the losses of the one before forgotten and its transaction lost. Never raises.
void noteSession(const QSqlDatabase& connection);
// Before a statement runs on connection: the session noted, and a commit in doubt asked of it first,
// which raises the commit's outcome where the action under way is to stop (stored, not known, given
// up). Never called from a destructor or a release path.
void settleSession(const QSqlDatabase& connection);

// The error of a failed statement, with kind and constraint; query, when given, is the one that
// failed (the server's error fields are read from its result).
EDatabaseError serverError(const QSqlError& error, const QString& statement, const QSqlDatabase& connection,
                           const QSqlQuery* query = nullptr);

}  // namespace tavro::db
