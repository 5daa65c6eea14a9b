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

EDatabaseError EDatabaseError::LostCommit(QString message, QString connectionName, TCommitOutcome outcome)
{
    EDatabaseError e = Lost(std::move(message), std::move(connectionName));
    e.m_commitOutcome = outcome;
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

QString CommitInDoubtText()
{
    return QStringLiteral(
        "A conexão com o banco de dados foi perdida ao confirmar a gravação, antes da resposta do servidor: não se sabe "
        "ainda se ele a confirmou. Quando a conexão for restabelecida, o sistema pergunta ao servidor antes de qualquer "
        "outra operação: se a gravação foi confirmada, avisa e nada é gravado de novo; se não foi, o que ainda está "
        "digitado na tela pode ser gravado de novo. Se sair sem repetir a operação, confira depois se os dados foram "
        "gravados.");
}

QString CommitStoredText()
{
    return QStringLiteral(
        "A gravação que estava sendo confirmada quando a conexão com o banco de dados foi perdida foi confirmada pelo "
        "servidor: os dados estão gravados e não serão gravados de novo. A operação iniciada agora não foi feita; "
        "repita-a se ainda for preciso.");
}

QString CommitUnknownText()
{
    return QStringLiteral(
        "Não foi possível saber do servidor se a gravação que estava sendo confirmada quando a conexão com o banco de "
        "dados foi perdida foi confirmada. Para que nada seja gravado duas vezes, ela não será repetida: abra o "
        "registro de novo, confira o que está gravado e, se faltar algo, digite-o e grave. A operação iniciada agora não "
        "foi feita; repita-a se ainda for preciso.");
}

void ConnectionLostError(const QString& connectionName, bool reportsTransaction)
{
    throw EDatabaseError::Lost(ConnectionLostText() + QStringLiteral(" (conexão '%1')").arg(connectionName), connectionName,
                               reportsTransaction);
}
