#pragma once
// The transaction state of each connection, shared by the session's statements (database.cpp) and
// the transaction's loss and replay (lost_transaction.cpp). Internal to the database layer.

#include "platform/db/session.h"

#include <QByteArray>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

class TDatabase;

namespace tavro::db {

// Where a transaction runs, as the server gave it (TAVRO_STARTS, with the server of kIdentity):
// what a session that takes the place of its own is told apart by. Empty when not known.
struct Starts {
    QString server;       // the server itself (kServerField)
    QString serverStart;  // the server's start, a new one after every restart
    QString session;      // the session's start (empty where the role may not read it)
    QString transaction;  // the transaction's start
};

// Transaction state of one physical connection, shared by every TDatabase attached to it.
struct SessionState {
    bool inTransaction = false;
    // The open transaction was given work: a write or lock done or stopped by a loss, a read that
    // wrote, a statement lost before its end was known.
    bool held = false;
    bool replaced = false;  // the session of the open transaction was replaced (the host opened it again)
    int savepointDepth = 0;
    quint64 serial = 0;      // counts transactions started
    bool lost = false;       // a statement found the connection ended (libpq may not know it yet)
    bool lossShown = false;  // the clerk was shown that loss
    QString lossText;        // what the loss's first error said: its later ones say the same
    int backend = 0;         // the server process last seen serving it (a new one: the host opened it again)
    quint64 session = 0;     // counts the sessions seen under the name
    // What the open transaction's writes took from the datasets' caches, in order, each with the
    // depth of the nested save it was written in: run, latest first, when the writes are undone.
    struct Undo {
        int depth;
        std::function<void()> run;
        std::function<void()> redo;  // the write is done after all (a commit in doubt, stored)
    };
    std::vector<Undo> undos;
    QByteArray xid;              // the open transaction's id, once the server gave it one (as text)
    int transactionBackend = 0;  // the server process the open transaction runs on
    Starts starts;               // where the open transaction runs
    // Every statement the open transaction ran, reads included, in order, each with the depth of the
    // nested save it ran in and what its caller was given of it: run again, in order, and compared,
    // when the transaction is begun again on the host's new session. Those of a nested save rolled
    // back are dropped, a released one's are the enclosing one's.
    struct Step {
        std::shared_ptr<const tavro::db::Statement> statement;  // one for each text (texts)
        QVariantList values;
        // A dataset's write: what the dataset read of the row, in field order (shared with its row).
        std::shared_ptr<const QStringList> readColumns;
        QVariantList readValues;
        int depth;
        int affected;   // rows touched; -1: a statement that returned rows
        bool wrote;     // a write, a lock or a read that did work: an operation to do again
        bool rowsRead;  // the caller read its rows: the digest holds what it was given
        // A write's own transaction id (its savepoint's, as the rows it wrote hold it in xmin), 0
        // when not known: committed exactly when the transaction is.
        quint32 ownXid = 0;
        // A read's digest; the session's identity, taken after the transaction's first statement.
        struct Given {
            tavro::db::RowsDigest digest;
            QStringList identity;
        };
        std::shared_ptr<const Given> given;
    };
    // A deque: no room held beyond the steps.
    std::deque<Step> steps;
    qsizetype ownXidAt = -1;  // the step of the first write that touched rows and holds its own id
    QHash<QString, std::shared_ptr<const tavro::db::Statement>> texts;
    // Who the transaction's session was: libpq's login and database (sessionOnClient), and the
    // server's session user, role, database and search path, asked once in the exchange of its first
    // statement (identityPending until then).
    QStringList login;
    bool identityPending = false;
    // A commit whose reply the lost connection took: the transaction's id and the session it ran
    // on, asked of the session that takes its place; what its writes do if the server stored it, and
    // its statements, done again should the server say it undid it.
    struct Doubt {
        QByteArray xid;
        int backend;
        Starts starts;
        std::vector<Undo> undos;  // in the order written
        std::deque<Step> steps;
        QStringList login;
    };
    std::optional<Doubt> doubt;
    // The report of the caller's open transaction, given up as it was begun again on the new
    // session: its commit raises it; its rollback, the next transaction or a statement run outside
    // one forgets it.
    QString givenUp;
};

// Every connection's state, by connection name.
QHash<QString, SessionState>& sessions();
SessionState& sessionOf(const TDatabase& db);

// The nested save at depth was released: what it wrote is the enclosing one's.
void releaseDepth(SessionState& state, int depth);
// Whether a write of the open transaction that touched rows holds its own id (ownXidAt).
bool ownXidTaken(const SessionState& state);
// The statements run at depth fromDepth and deeper were rolled back: they are no longer the
// transaction's.
void dropSteps(SessionState& state, int fromDepth);
// The writes made at depth fromDepth and deeper were undone: their changes are pending again.
void undoWrites(SessionState& state, int fromDepth);
// What was shown and said of a loss is forgotten: the next error of a loss is shown with its own
// text. keepLost: the connection is still taken for lost.
void forgetLoss(SessionState& state, bool keepLost = false);
// The transaction is over: committed, its writes are done; else they were undone.
void endState(SessionState& state, bool committed = false);

// Who the session on conn is as libpq knows it, in the order of the server's identity (session
// user, role, database, search path): its login and database, the rest not known; empty for
// another driver.
QStringList sessionOnClient(const QSqlDatabase& conn);

// Whether words[index] is one of choices (upper case).
bool isWord(const QStringList& words, int index, std::initializer_list<const char*> choices);
// Runs a control statement (SAVEPOINT, RELEASE ...); a failure raises, named by sql.
void execControl(const QSqlDatabase& conn, const QString& sql);
// Raises the connection's last error, named by what.
[[noreturn]] void connectionError(const QSqlDatabase& conn, const QString& what);

}  // namespace tavro::db
