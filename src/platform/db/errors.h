#pragma once
// The one error type of the database layer. Server errors carry their kind, the constraint as
// "SCHEMA.NAME" in upper case and the server's message; the message text keeps the constraint name.

#include "platform/core/exceptions.h"

#include <QString>

class QSqlError;

enum class TDbErrorKind { Unique, ForeignKey, Check, NotNull, Other };

class EDatabaseError : public Exception {
public:
    explicit EDatabaseError(QString message, TDbErrorKind kind = TDbErrorKind::Other, QString constraint = {},
                            QString sqlState = {}, QString serverMessage = {});

    TDbErrorKind Kind() const { return m_kind; }
    // "TAVRO_FIN.UK_CLIENTE_CNPJ"; for a not-null violation "SCHEMA.TABLE.COLUMN"; empty when none.
    const QString& Constraint() const { return m_constraint; }
    const QString& SqlState() const { return m_sqlState; }  // "23505"; empty for the layer's own errors
    const QString& ServerMessage() const { return m_serverMessage; }

private:
    TDbErrorKind m_kind;
    QString m_constraint;
    QString m_sqlState;
    QString m_serverMessage;
};

// Raises the layer's own error (no server involved).
[[noreturn]] void DatabaseError(const QString& message);

// The text of a connection that is closed or was lost (the server ended it, the network failed):
// in Portuguese, as the clerk reads it; what was not committed on it is gone.
QString ConnectionLostText();
// Raises it, kind Other, for the named connection.
[[noreturn]] void ConnectionLostError(const QString& connectionName);
