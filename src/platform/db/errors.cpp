#include "platform/db/errors.h"

EDatabaseError::EDatabaseError(QString message, TDbErrorKind kind, QString constraint, QString sqlState,
                               QString serverMessage)
    : Exception(std::move(message)),
      m_kind(kind),
      m_constraint(std::move(constraint)),
      m_sqlState(std::move(sqlState)),
      m_serverMessage(std::move(serverMessage))
{
}

void DatabaseError(const QString& message)
{
    throw EDatabaseError(message);
}
