#pragma once
// The one error type of the database layer. Server errors carry their kind, the constraint as
// "SCHEMA.NAME" in upper case and the server's message; the message text keeps the constraint name.
// A foreign key's refusal opens with a Portuguese line naming the table that still refers to the
// row (a delete, a key changed) or the table referred to (a reference to no row), the server's text
// beneath it.

#include "platform/core/exceptions.h"

#include <QHash>
#include <QString>

class QSqlError;

enum class TDbErrorKind { Unique, ForeignKey, Check, NotNull, Other };

// What an error says of a commit whose reply the lost connection took: InDoubt at the commit (the
// server may have stored the transaction or not), then, at the first use of the session the host
// opened in its place, Stored (the server committed it) or Unknown (the server could not say).
enum class TCommitOutcome { None, InDoubt, Stored, Unknown };

class EDatabaseError : public Exception {
public:
    explicit EDatabaseError(QString message, TDbErrorKind kind = TDbErrorKind::Other, QString constraint = {},
                            QString sqlState = {}, QString serverMessage = {});

    TDbErrorKind Kind() const { return m_kind; }
    // "TAVRO_FIN.UK_CLIENTE_CNPJ"; for a not-null violation "SCHEMA.TABLE.COLUMN"; empty when none.
    const QString& Constraint() const { return m_constraint; }
    const QString& SqlState() const { return m_sqlState; }  // "23505"; empty for the layer's own errors
    const QString& ServerMessage() const { return m_serverMessage; }

    // The error of a connection that was lost: the connection's name; empty for other errors.
    const QString& LostConnection() const { return m_lostConnection; }
    // The failed commit of a transaction that went with its connection: the report of that loss.
    bool ReportsLostTransaction() const { return m_reportsTransaction; }
    static EDatabaseError Lost(QString message, QString connectionName, bool reportsTransaction = false, QString sqlState = {},
                               QString serverMessage = {});
    // An error of the lost connection that tells what became of a commit whose reply it took.
    TCommitOutcome CommitOutcome() const { return m_commitOutcome; }
    static EDatabaseError LostCommit(QString message, QString connectionName, TCommitOutcome outcome);

private:
    TDbErrorKind m_kind;
    QString m_constraint;
    QString m_sqlState;
    QString m_serverMessage;
    QString m_lostConnection;
    bool m_reportsTransaction = false;
    TCommitOutcome m_commitOutcome = TCommitOutcome::None;
};

// Raises the layer's own error (no server involved).
[[noreturn]] void DatabaseError(const QString& message);

// The text of a connection that is closed or was lost (the server ended it, the network failed):
// in Portuguese, as the clerk reads it; what was not committed on it is gone, and the action is to
// be repeated once the connection is back (what a screen still holds saved again) or given up.
QString ConnectionLostText();
// The texts of a commit whose reply was lost with the connection: at the commit (the outcome is
// asked of the server once the connection is back), then the server's answer: stored, or not known.
QString CommitInDoubtText();
QString CommitStoredText();
QString CommitUnknownText();
// What each of them says happened, without what it tells the clerk to do next: for a box that says
// that in words of its own (a screen that closes, a close that is not repeated). The first sentence
// of ConnectionLostText; of a lost commit's texts (None: empty), all but the sentence on the action
// the answer stopped (at InDoubt, the first one).
QString ConnectionLostNote();
QString CommitOutcomeNote(TCommitOutcome outcome);
// Raises it, kind Other, for the named connection; reportsTransaction: the commit of a transaction
// that was lost with it.
[[noreturn]] void ConnectionLostError(const QString& connectionName, bool reportsTransaction = false);

// Whether the loss an error reports is to be shown now, so that the clerk reads one loss once: its
// first error is, the later ones are not, but for the failed commit of a transaction lost with the
// connection (the report of what was undone). Marks the loss shown. Errors that are not of a lost
// connection are always shown.
bool ShowConnectionLoss(const EDatabaseError& error);
// Forgets which losses were shown, so that the next error of each is shown again (the clerk's next
// action).
void ForgetShownConnectionLosses();

// The losses shown in an action of the clerk that another one interrupts (a modal screen's, while
// the action that opened it waits): forgotten for the life of this object, so that the nested
// action shows a loss again, then taken back, with those the nested action showed, for the rest of
// the action around it.
class TNestedLossScope {
public:
    TNestedLossScope();
    ~TNestedLossScope();
    TNestedLossScope(const TNestedLossScope&) = delete;
    TNestedLossScope& operator=(const TNestedLossScope&) = delete;

private:
    struct Shown {
        bool shown;
        QString text;
        int backend;
    };
    QHash<QString, Shown> m_around;
};
