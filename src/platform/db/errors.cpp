#include "platform/db/errors.h"

EDatabaseError::EDatabaseError(QString message, TDbErrorKind kind, QString constraint, QString sqlState, QString serverMessage)
    : Exception(std::move(message)),
      m_kind(kind),
      m_constraint(std::move(constraint)),
      m_sqlState(std::move(sqlState)),
      m_serverMessage(std::move(serverMessage))
{
}

EDatabaseError EDatabaseError::Lost(QString message, QString connectionName, bool reportsTransaction, QString sqlState,
                                    QString serverMessage)
{
    EDatabaseError e(std::move(message), TDbErrorKind::Other, QString(), std::move(sqlState), std::move(serverMessage));
    e.m_lostConnection = std::move(connectionName);
    e.m_reportsTransaction = reportsTransaction;
    return e;
}

void DatabaseError(const QString& message)
{
    throw EDatabaseError(message);
}

QString ConnectionLostText()
{
    // The connection is the host's: the library does not open another one in its place. The clerk
    // repeats the action once the host has it back (a screen that kept what was typed saves it
    // again), or leaves without it.
    return QStringLiteral(
        "A conexão com o banco de dados foi perdida; o que não estava confirmado foi desfeito pelo servidor. "
        "Quando a conexão for restabelecida, repita a operação (o que ainda está digitado na tela pode ser "
        "gravado de novo) ou saia sem repeti-la.");
}

void ConnectionLostError(const QString& connectionName, bool reportsTransaction)
{
    throw EDatabaseError::Lost(ConnectionLostText() + QStringLiteral(" (conexão '%1')").arg(connectionName), connectionName,
                               reportsTransaction);
}
