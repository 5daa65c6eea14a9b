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

namespace {

// The last sentence of a lost commit's answer: the action it stopped.
QString actionStopped()
{
    return QStringLiteral("A operação iniciada agora não foi feita; repita-a se ainda for preciso.");
}

}  // namespace

QString ConnectionLostNote()
{
    // What the loss undid is the operation under way (the unit it ran in): what the transaction did
    // before it goes on with the transaction on the new session, or is named when given up.
    return QStringLiteral("A conexão com o banco de dados foi perdida; a operação em andamento não foi feita.");
}

QString ConnectionLostText()
{
    // The connection is the host's: the library does not open another one in its place. The clerk
    // repeats the action once the host has it back (a screen that kept what was typed saves it
    // again), or leaves without it.
    return ConnectionLostNote() +
           QStringLiteral(
               " Quando a conexão for restabelecida, repita a operação (o que ainda está digitado na tela pode ser "
               "gravado de novo) ou saia sem repeti-la.");
}

QString CommitOutcomeNote(TCommitOutcome outcome)
{
    switch (outcome) {
    case TCommitOutcome::InDoubt:
        return QStringLiteral(
            "A conexão com o banco de dados foi perdida ao confirmar a gravação, antes da resposta do servidor: não se sabe "
            "ainda se ele a confirmou.");
    case TCommitOutcome::Stored:
        return QStringLiteral(
            "A gravação que estava sendo confirmada quando a conexão com o banco de dados foi perdida foi confirmada pelo "
            "servidor: os dados estão gravados e não serão gravados de novo.");
    case TCommitOutcome::Unknown:
        return QStringLiteral(
            "Não foi possível saber do servidor se a gravação que estava sendo confirmada quando a conexão com o banco de "
            "dados foi perdida foi confirmada. Para que nada seja gravado duas vezes, ela não será repetida: abra o "
            "registro de novo, confira o que está gravado e, se faltar algo, digite-o e grave.");
    case TCommitOutcome::None: break;
    }
    return QString();
}

QString CommitInDoubtText()
{
    return CommitOutcomeNote(TCommitOutcome::InDoubt) +
           QStringLiteral(
               " Quando a conexão for restabelecida, o sistema pergunta ao servidor antes de qualquer outra operação: se a "
               "gravação foi confirmada, avisa e nada é gravado de novo; se não foi, refaz a gravação ou, se não puder "
               "refazê-la, diz o que refazer (o que ainda está digitado na tela pode ser gravado de novo). Se sair sem "
               "repetir a operação, confira depois se os dados foram gravados.");
}

QString CommitStoredText()
{
    return CommitOutcomeNote(TCommitOutcome::Stored) + QLatin1Char(' ') + actionStopped();
}

QString CommitUnknownText()
{
    return CommitOutcomeNote(TCommitOutcome::Unknown) + QLatin1Char(' ') + actionStopped();
}

void ConnectionLostError(const QString& connectionName, bool reportsTransaction)
{
    throw EDatabaseError::Lost(ConnectionLostText() + QStringLiteral(" (conexão '%1')").arg(connectionName), connectionName,
                               reportsTransaction);
}
