#include "platform/db/lost_transaction.h"

#include "platform/core/settings.h"
#include "platform/db/database.h"
#include "platform/db/datetext.h"
#include "platform/db/errors.h"
#include "platform/db/sqlparser.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <libpq-fe.h>
#include <optional>

namespace tavro::db {

namespace {

// Whether the transaction's steps did work to be done again (a write, a lock, a read that wrote).
bool didWork(const std::deque<SessionState::Step>& steps)
{
    return std::any_of(steps.begin(), steps.end(), [](const SessionState::Step& s) { return s.wrote; });
}

// The session's identity as the transaction's first statement found it; empty when not taken.
QStringList firstIdentity(const std::deque<SessionState::Step>& steps)
{
    for (const SessionState::Step& step : steps)
        if (step.given && !step.given->identity.isEmpty())
            return step.given->identity;
    return {};
}

// Whether the transaction ran above READ COMMITTED: what it read is its snapshot's, and a replay
// that reads otherwise cannot go on as a new transaction.
bool aboveReadCommitted(const std::deque<SessionState::Step>& steps)
{
    const QString level = firstIdentity(steps).value(kIsolationField);
    return level == QLatin1String("repeatable read") || level == QLatin1String("serializable");
}

// Runs a statement without values on pg; false when it failed.
bool runControl(PGconn* pg, const char* text)
{
    PGresult* r = PQexec(pg, text);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    return ok;
}

// Whose rights a question to the server is asked with.
enum class AskedAs {
    Session,  // the session's own role
    Login,    // the login's (SET LOCAL ROLE NONE), undone with the question
};

// Runs sql with params on pg and gives its one value (empty for a null); false when it gave none,
// with the server's code of its failure in failedWith when given. Inside a transaction of that
// session it runs under a savepoint, so that a failure does not end that transaction (false too when
// the savepoint cannot be handled); asked as the login, it runs in a savepoint or a transaction of
// its own, rolled back after it: the role is the session's again.
bool askServer(PGconn* pg, const char* sql, const std::vector<std::optional<QByteArray>>& params, QByteArray& value,
               AskedAs as = AskedAs::Session, QByteArray* failedWith = nullptr)
{
    const bool inTransaction = PQtransactionStatus(pg) == PQTRANS_INTRANS;
    const bool asLogin = as == AskedAs::Login;
    if (inTransaction ? !runControl(pg, "SAVEPOINT tavro_xact") : asLogin && !runControl(pg, "BEGIN"))
        return false;
    std::vector<const char*> values;
    for (const std::optional<QByteArray>& p : params)
        values.push_back(p ? p->constData() : nullptr);
    bool answered = false;
    if (!asLogin || runControl(pg, "SET LOCAL ROLE NONE")) {
        PGresult* r = PQexecParams(pg, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
        answered = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1;
        value = answered && !PQgetisnull(r, 0, 0) ? QByteArray(PQgetvalue(r, 0, 0)) : QByteArray();
        if (failedWith)
            *failedWith = answered ? QByteArray() : QByteArray(PQresultErrorField(r, PG_DIAG_SQLSTATE));
        PQclear(r);
    }
    if (!inTransaction)
        return (!asLogin || runControl(pg, "ROLLBACK")) && answered;
    const bool closed = answered && !asLogin ? runControl(pg, "RELEASE SAVEPOINT tavro_xact")
                                             : runControl(pg, "ROLLBACK TO SAVEPOINT tavro_xact") &&
                                                   runControl(pg, "RELEASE SAVEPOINT tavro_xact");
    return closed && answered;
}

// How long the server is given to end the session a transaction or a commit's reply was lost with.
constexpr int kEndSessionWaitMs = 5000;

// What became of a transaction by its id (pg_xact_status), "future" for an id the server has not
// given yet (its restart took back the ids it had not made durable); false when it gave no answer.
bool askStatus(PGconn* pg, const QByteArray& xid, QByteArray& status)
{
    QByteArray failed;
    if (askServer(pg, "SELECT pg_catalog.pg_xact_status($1::pg_catalog.xid8)", {xid}, status, AskedAs::Session, &failed))
        return true;
    if (failed != "22023")  // "transaction ID ... is in the future"
        return false;
    status = "future";
    return true;
}

// The 64-bit id of an id of the transaction top gave after it (a savepoint's), whose 32 bits only
// the lock table shows.
QByteArray fullXid(const QByteArray& top, quint32 own)
{
    const quint64 full = top.toULongLong();
    quint64 id = (full & ~quint64(0xFFFFFFFF)) | own;
    if (own < quint32(full & 0xFFFFFFFF))
        id += quint64(1) << 32;  // the 32 bits wrapped around in between
    return QByteArray::number(id);
}

}  // namespace

// Only a process of the same login and database on the same server, never this one, with the
// process id, session start (where it was read) and transaction start recorded for the lost work:
// a process id may have been given to another session since (the server started again, or the host
// opened the connection on another server with the same names).
OldBackend endOldBackend(PGconn* pg, int backend, const Starts& starts, const QByteArray& xid)
{
    const PGTransactionStatusType open = PQtransactionStatus(pg);
    if (backend == 0 || backend == PQbackendPID(pg) || starts.server.isEmpty() || starts.transaction.isEmpty() ||
        (open != PQTRANS_IDLE && open != PQTRANS_INTRANS))
        return OldBackend::NotAsked;
    QByteArray ended;
    if (!askServer(pg,
                   "SELECT (SELECT pg_catalog.pg_terminate_backend(a.pid, $2::integer) FROM pg_catalog.pg_stat_activity a "
                   "WHERE (" TAVRO_SERVER_IDENTITY ") = $4 AND a.pid = $1::integer AND a.pid <> pg_catalog.pg_backend_pid() "
                   "AND EXTRACT(epoch FROM a.xact_start)::text = $5 "
                   "AND ($6 = '' OR EXTRACT(epoch FROM a.backend_start)::text = $6) AND a.usename = session_user "
                   "AND a.datname = pg_catalog.current_database() AND (($3 = '' AND a.state LIKE 'idle in transaction%') "
                   "OR a.backend_xid = NULLIF($3, '')::pg_catalog.xid8::pg_catalog.xid) LIMIT 1)",
                   {QByteArray::number(backend), QByteArray::number(kEndSessionWaitMs), xid, starts.server.toUtf8(),
                    starts.transaction.toUtf8(), starts.session.toUtf8()},
                   ended, AskedAs::Login))
        return OldBackend::NotAsked;
    return ended.isEmpty() ? OldBackend::None : ended == "t" ? OldBackend::Ended : OldBackend::Alive;
}

namespace {

// A commit the server undid, done again on the session conn that took its place (idle: no
// transaction of its own open there): stored, its writes are done and the use goes on unsaid, as the
// commit would have left them; given up or lost again, it raises that.
void redoUndoneCommit(SessionState& state, const QSqlDatabase& conn, SessionState::Doubt& doubt, bool idle);

// What the server's answers say of a commit in doubt.
enum class CommitFound { Stored, Undone, NotKnown };

// The server did not start again since the transaction took its id: that id is its own.
CommitFound commitFromStatus(const QByteArray& status)
{
    if (status == "committed")
        return CommitFound::Stored;
    // An id not given yet: the server started again after all (its reinitialisation not seen).
    return status == "aborted" || status == "future" ? CommitFound::Undone : CommitFound::NotKnown;
}

// The values a statement binds, in the order of its names, as libpq sends them.
std::vector<std::optional<QByteArray>> boundTexts(const QVariantList& values);

// Whether the rows a write of the transaction left prove it stored: a write of a plain form
// (INSERT ... (columns) VALUES (...) of one row, UPDATE ... SET column = :value) whose rows, found
// in its table by its own id (xmin), are as many as it wrote and hold every value it gave a column
// from a placeholder. Another transaction given the same id since would have had to write the same
// values there.
bool storedRowsFound(PGconn* pg, const std::deque<SessionState::Step>& steps)
{
    for (const SessionState::Step& step : steps) {
        if (!step.wrote || step.ownXid == 0 || step.affected <= 0)
            continue;
        const WrittenColumns written = placeholderColumns(step.statement->text);
        if (written.table.isEmpty() || written.columns.isEmpty())
            continue;
        QString sql = QStringLiteral("SELECT count(*) FROM %1 WHERE xmin = $1::pg_catalog.xid").arg(written.table);
        QVariantList values{QString::number(step.ownXid)};
        bool bound = true;
        for (const PlaceholderColumn& column : written.columns) {
            qsizetype at = 0;
            while (at < step.statement->names.size() &&
                   step.statement->names.at(at).compare(column.name, Qt::CaseInsensitive) != 0)
                ++at;
            bound = bound && at < step.values.size();
            if (!bound)
                break;
            sql += QStringLiteral(" AND %1 IS NOT DISTINCT FROM $%2").arg(column.column).arg(values.size() + 1);
            values << step.values.at(at);
        }
        QByteArray rows;
        if (bound && askServer(pg, sql.toUtf8().constData(), boundTexts(values), rows) && rows.toLongLong() == step.affected)
            return true;
        if (PQstatus(pg) != CONNECTION_OK)
            return false;
    }
    return false;
}

// The server started again since the transaction took its id: what it did not make durable it
// forgot, and it may have given those ids again. An id aborted, run by another session or not
// given yet, its own or one of its writes', says the commit did not survive: a commit that did
// keeps every id of the transaction, committed. Committed proves nothing by itself: it is stored
// only when the rows its writes left are found (storedRowsFound), else not known.
CommitFound commitAfterRestart(PGconn* pg, const SessionState::Doubt& doubt, const QByteArray& status)
{
    if (status == "aborted" || status == "future")
        return CommitFound::Undone;
    if (status != "committed")
        return CommitFound::NotKnown;
    QByteArrayList ids;
    for (const SessionState::Step& step : doubt.steps)
        if (step.ownXid != 0)
            ids << fullXid(doubt.xid, step.ownXid);
    if (!ids.isEmpty()) {
        QByteArray statuses;
        QByteArray failed;
        if (askServer(pg,
                      "SELECT pg_catalog.string_agg(COALESCE(pg_catalog.pg_xact_status(x::pg_catalog.xid8), ''), ',') "
                      "FROM pg_catalog.unnest(pg_catalog.string_to_array($1, ',')) x",
                      {ids.join(',')}, statuses, AskedAs::Session, &failed)) {
            for (const QByteArray& each : statuses.split(','))
                if (each == "aborted" || each == "in progress")
                    return CommitFound::Undone;
        } else if (failed == "22023") {  // one of them not given yet
            return CommitFound::Undone;
        }
    }
    return storedRowsFound(pg, doubt.steps) ? CommitFound::Stored : CommitFound::NotKnown;
}

}  // namespace

// Asks the session that took the place of the one a commit's reply was lost with what became of
// that transaction, before anything else runs on it. Still in progress, that session lives on on
// the server (its client went without a word): it is ended, waited for a bounded time, and the
// server asked again. Stored, or not known, its writes are done (nothing is written twice) and the
// action under way is stopped by the answer; undone, the commit is done again here, its statements
// run again and compared as those of any transaction begun again (redoUndoneCommit), or the
// transaction is given up whole and the clerk told what to do again.
// Not asked while that session cannot (the connection lost again, a statement of its own under
// way): the next use asks.
void settleCommitInDoubt(SessionState& state, const QSqlDatabase& conn)
{
    if (!state.doubt)
        return;
    PGconn* pg = pgConnection(conn);
    if (!pg || PQstatus(pg) != CONNECTION_OK || PQbackendPID(pg) == state.doubt->backend)
        return;
    const PGTransactionStatusType open = PQtransactionStatus(pg);
    if (open != PQTRANS_IDLE && open != PQTRANS_INTRANS)
        return;
    const SessionState::Doubt& asked = *state.doubt;
    // The server first. Another one (the same names, another cluster) cannot say what became of
    // it; one started again since may have given the transaction's ids to others.
    QByteArray server;
    QByteArray started;
    QByteArray status;
    const QString wasServer =
        asked.starts.server.isEmpty() ? firstIdentity(asked.steps).value(kServerField) : asked.starts.server;
    bool answered = askServer(pg, "SELECT " TAVRO_SERVER_IDENTITY, {}, server);
    const bool otherServer = answered && !wasServer.isEmpty() && QString::fromUtf8(server) != wasServer;
    answered =
        answered && !otherServer && askServer(pg, "SELECT " TAVRO_SERVER_START, {}, started) && askStatus(pg, asked.xid, status);
    const bool restarted = asked.starts.serverStart.isEmpty() || QString::fromUtf8(started) != asked.starts.serverStart;
    CommitFound found = CommitFound::NotKnown;
    if (answered && status == "in progress") {
        // Only the session that runs that very transaction is ended. Once the server has started
        // again, none does: the id is another transaction's, given it again.
        const OldBackend old = endOldBackend(pg, asked.backend, asked.starts, asked.xid);
        if (restarted && old == OldBackend::None)
            found = CommitFound::Undone;
        else
            answered = askStatus(pg, asked.xid, status);
    }
    if (answered && found == CommitFound::NotKnown)
        found = restarted ? commitAfterRestart(pg, asked, status) : commitFromStatus(status);
    if (PQstatus(pg) != CONNECTION_OK)
        return;  // lost again: the statement that follows says it
    SessionState::Doubt doubt = std::move(*state.doubt);
    state.doubt.reset();
    if (found == CommitFound::Undone) {
        // Undone: the commit the clerk asked for is done on this session, as that of a transaction
        // lost before its commit would be (done again and compared, or given up whole).
        redoUndoneCommit(state, conn, doubt, open == PQTRANS_IDLE);
        return;
    }
    // Stored, or the server cannot say (still "in progress" after its session was asked to end,
    // an id it no longer knows, a failure, committed after a restart with nothing of it found):
    // done, never written again.
    for (const SessionState::Undo& undo : doubt.undos)
        if (undo.redo)
            undo.redo();
    const bool stored = found == CommitFound::Stored;
    throw EDatabaseError::LostCommit(stored ? CommitStoredText() : CommitUnknownText(), conn.connectionName(),
                                     stored ? TCommitOutcome::Stored : TCommitOutcome::Unknown);
}

namespace {

// Whether a statement only locks: a table (LOCK) or the rows a read takes (SELECT ... FOR UPDATE,
// FOR SHARE, ...). Nothing the clerk does again.
bool onlyLocks(const QString& text, const QStringList& words)
{
    if (isWord(words, 0, {"LOCK"}))
        return true;
    if (!isWord(words, 0, {"SELECT"}))
        return false;
    const int lockClause = topLevelWord(text, "FOR");
    return lockClause >= 0 && isWord(leadingKeywords(text.mid(lockClause), 2), 1, {"UPDATE", "SHARE", "NO", "KEY"});
}

// What the writes of a transaction given up did, as the clerk reads it, one operation a line in
// the order first done: the rows included, changed or removed in each table (summed; those that
// touched no row did nothing to do again), another statement by its first line; a lock is none.
QString writesUndone(const std::deque<SessionState::Step>& steps)
{
    QStringList operations;
    QList<int> rows;  // per operation; -1: no count
    for (const SessionState::Step& write : steps) {
        if (!write.wrote)
            continue;  // a read: nothing to do again
        const QStringList words = leadingKeywords(write.statement->text, 3);
        QString operation;
        bool counted = true;
        if (isWord(words, 0, {"INSERT"}) && isWord(words, 1, {"INTO"}) && words.size() > 2)
            operation = QStringLiteral("inclusão de %1 registro(s) em ") + words.at(2);
        else if (isWord(words, 0, {"DELETE"}) && isWord(words, 1, {"FROM"}) && words.size() > 2)
            operation = QStringLiteral("exclusão de %1 registro(s) em ") + words.at(2);
        else if (isWord(words, 0, {"UPDATE"}) && words.size() > 1)
            operation = QStringLiteral("alteração de %1 registro(s) em ") + words.value(isWord(words, 1, {"ONLY"}) ? 2 : 1);
        else
            counted = false;
        if (counted && write.affected <= 0)
            continue;
        if (!counted && onlyLocks(write.statement->text, words))
            continue;  // a lock: nothing the clerk does again
        if (!counted) {
            // Another statement by its text on one line, cut where it would run past the box.
            QString text = write.statement->text.simplified();
            if (text.size() > 60)
                text = text.left(57) + QStringLiteral("...");
            operation = QStringLiteral("comando ") + text;
        }
        const qsizetype at = operations.indexOf(operation);
        if (at < 0) {
            operations << operation;
            rows << (counted ? write.affected : -1);
        } else if (counted) {
            rows[at] += write.affected;
        }
    }
    QStringList lines;
    for (qsizetype i = 0; i < operations.size(); ++i)
        lines << QStringLiteral("- ") + (rows.at(i) < 0 ? operations.at(i) : operations.at(i).arg(rows.at(i)));
    return lines.join(QLatin1Char('\n'));
}

// The sentence of a report of work given up that names what to do again; empty when nothing is.
QString redoThese(const std::deque<SessionState::Step>& steps)
{
    const QString undone = writesUndone(steps);
    return undone.isEmpty() ? QString() : QStringLiteral(" Refaça estas operações:\n") + undone;
}

}  // namespace

// A transaction lost while it held work is reported once, as the failed commit of that work, and is
// over: nothing takes its place unsaid. The report names what to do again.
[[noreturn]] void reportLostTransaction(const QString& connectionName, SessionState& state)
{
    const QString redo = redoThese(state.steps);
    endState(state);
    throw EDatabaseError::Lost(
        ConnectionLostText() + QStringLiteral(" (conexão '%1')").arg(connectionName) +
            (redo.isEmpty() ? QString() : QStringLiteral("\n\nNada do trabalho em andamento foi gravado.") + redo),
        connectionName, true);
}

namespace {

// A commit whose answer the lost connection took: asked about at the session that takes its place,
// and every later error of this loss says so.
[[noreturn]] void raiseInDoubt(const QSqlDatabase& conn, SessionState& state, SessionState::Doubt doubt)
{
    state.doubt = std::move(doubt);
    state.lossText = CommitInDoubtText() + QStringLiteral(" (conexão '%1')").arg(conn.connectionName());
    throw EDatabaseError::LostCommit(state.lossText, conn.connectionName(), TCommitOutcome::InDoubt);
}

}  // namespace

// A commit sent on a connection found lost at it, of a transaction with an id that held work.
[[noreturn]] void commitInDoubt(const QSqlDatabase& conn, SessionState& state)
{
    EDatabaseError failure = serverError(conn.lastError(), QStringLiteral("COMMIT"), conn);
    if (failure.LostConnection().isEmpty()) {
        endState(state);
        throw failure;  // the server refused it: undone
    }
    // The connection went with the COMMIT sent: the server may have stored the transaction, which
    // has an id and held work. Its writes are pending again until the session that takes the
    // place of this one says (settleCommitInDoubt); every later error of this loss says so too.
    SessionState::Doubt doubt{state.xid, state.backend, state.starts, state.undos, state.steps, state.login};
    endState(state);
    raiseInDoubt(conn, state, std::move(doubt));
}

namespace {

// The values of the one row sql gives on conn (its ? bound to values), a null as an empty text; a
// failure raises, named as the transaction's beginning (these run as a transaction is begun again).
QStringList askRow(const QSqlDatabase& conn, const QString& sql, const QStringList& values = {})
{
    QSqlQuery q(conn);
    q.setForwardOnly(true);
    bool ok = q.prepare(sql);
    for (int i = 0; ok && i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (!ok || !q.exec() || !q.next())
        throw serverError(q.lastError(), QStringLiteral("BEGIN"), conn, &q);
    QStringList row;
    for (int i = 0; i < q.record().count(); ++i)
        row << q.value(i).toString();
    return row;
}

// The id of the transaction open on conn, empty while it has none.
QByteArray transactionId(const QSqlDatabase& conn)
{
    return askRow(conn, QStringLiteral("SELECT pg_catalog.pg_current_xact_id_if_assigned()::text")).value(0).toLatin1();
}

// Where the transaction open on conn runs (the server, its start, the session's, the transaction's).
Starts startsNow(const QSqlDatabase& conn)
{
    const QStringList row = askRow(conn, QStringLiteral("SELECT " TAVRO_SERVER_IDENTITY ", " TAVRO_STARTS));
    return Starts{row.value(0), row.value(1), row.value(2), row.value(3)};
}

// Whether a value the dataset read is the one the server holds now: numbers as numbers, days and
// times as instants, texts without the blanks a fixed-width column pads them with, an empty text as
// NULL (as Oracle stores it).
bool sameValue(const QVariant& read, const QVariant& held)
{
    const auto empty = [](const QVariant& v) {
        return v.isNull() || !v.isValid() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
    };
    if (empty(read) || empty(held))
        return empty(read) && empty(held);
    const auto number = [](const QVariant& v) {
        switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort: return true;
        default: return false;
        }
    };
    const auto instant = [](const QVariant& v) { return v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate; };
    if (number(read) || number(held)) {
        bool ok1 = false, ok2 = false;
        const double a = read.toDouble(&ok1), b = held.toDouble(&ok2);
        return ok1 && ok2 && std::abs(a - b) <= 1e-9 * std::max({1.0, std::abs(a), std::abs(b)});
    }
    if (instant(read) && instant(held)) {
        const auto at = [](const QVariant& v) {
            return v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
        };
        return at(read) == at(held);
    }
    if (read.typeId() == QMetaType::QByteArray || held.typeId() == QMetaType::QByteArray)
        return read.toByteArray() == held.toByteArray();
    if (read.typeId() == QMetaType::Bool || held.typeId() == QMetaType::Bool)
        return read.toBool() == held.toBool();
    const auto text = [](const QVariant& v) {
        QString t = v.toString();
        while (t.endsWith(QLatin1Char(' ')))
            t.chop(1);
        return t;
    };
    return text(read) == text(held);
}

// The text libpq sends for a value bound as the driver binds it: none for a null, a truth as
// true or false, a number in full, bytes in bytea's hex form, anything else as its text.
std::optional<QByteArray> boundText(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Bool: return QByteArray(value.toBool() ? "true" : "false");
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        if (std::isnan(d))
            return QByteArray("NaN");
        if (std::isinf(d))
            return QByteArray(d < 0 ? "-Infinity" : "Infinity");
        return QString::number(d, 'g', QLocale::FloatingPointShortest).toLatin1();
    }
    case QMetaType::QByteArray: return QByteArray("\\x") + value.toByteArray().toHex();
    default: return value.toString().toUtf8();
    }
}

// Statements sent to the server in one exchange (libpq's pipeline mode: one sync for all), each
// with its values bound, and their results, read once it is over. A statement after one the server
// refused is not run (the server skips to the sync).
class Exchange {
public:
    explicit Exchange(PGconn* pg) : m_pg(pg)
    {
        // A result a query of the driver left unread is settled first, as PQexec would.
        while (PGresult* left = PQgetResult(m_pg))
            PQclear(left);
        m_sending = PQenterPipelineMode(m_pg) == 1;
    }
    ~Exchange()
    {
        for (PGresult* r : m_results)
            PQclear(r);
    }
    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;

    // Queues sql, its $1... bound to values; gives its place among the results.
    int add(const QByteArray& sql, const std::vector<std::optional<QByteArray>>& values = {})
    {
        std::vector<const char*> texts;
        for (const std::optional<QByteArray>& v : values)
            texts.push_back(v ? v->constData() : nullptr);
        m_sending = m_sending && PQsendQueryParams(m_pg, sql.constData(), static_cast<int>(texts.size()), nullptr, texts.data(),
                                                   nullptr, nullptr, 0) == 1;
        return m_count++;
    }
    // Sends the queue and reads every result.
    void run()
    {
        m_results.assign(static_cast<size_t>(m_count), nullptr);
        if (m_sending && PQpipelineSync(m_pg) == 1) {
            for (PGresult*& result : m_results) {
                while (PGresult* r = PQgetResult(m_pg)) {
                    if (result)
                        PQclear(r);
                    else
                        result = r;
                }
                if (!result)
                    break;  // the connection went
            }
            while (PGresult* r = PQgetResult(m_pg)) {
                const bool sync = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
                PQclear(r);
                if (sync)
                    break;
            }
        }
        m_error = QString::fromUtf8(PQerrorMessage(m_pg)).trimmed();
        PQexitPipelineMode(m_pg);
    }
    // The result at place i; a refusal, or none (the connection went), raises, named by statement.
    const PGresult* result(int i, const QSqlDatabase& conn, const QString& statement) const
    {
        const PGresult* r = m_results.at(static_cast<size_t>(i));
        const ExecStatusType status = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
        if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK)
            return r;
        const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
        const QString message =
            r && status != PGRES_PIPELINE_ABORTED ? QString::fromUtf8(PQresultErrorMessage(r)).trimmed() : m_error;
        throw serverError(QSqlError(QString(), message, QSqlError::StatementError, QString::fromLatin1(state ? state : "")),
                          statement, conn);
    }
    // The text of the first value of the result at place i (empty for a null).
    QString value(int i, const QSqlDatabase& conn, const QString& statement) const
    {
        const PGresult* r = result(i, conn, statement);
        return PQntuples(r) > 0 && !PQgetisnull(r, 0, 0) ? QString::fromUtf8(PQgetvalue(r, 0, 0)) : QString();
    }

private:
    PGconn* m_pg;
    bool m_sending = false;
    int m_count = 0;
    std::vector<PGresult*> m_results;
    QString m_error;
};

// The statement that locks the rows a dataset's modification or deletion finds (its statement's
// table and condition) as they are now, with its values by name; none for a statement of another
// form, which is not checked.
std::optional<Statement> rowAsReadCheck(const SessionState::Step& step)
{
    const QString& text = step.statement->text;
    const QStringList words = leadingKeywords(text, 2);
    const int where = topLevelWord(text, "WHERE");
    if (where < 0 || !step.readColumns)
        return std::nullopt;
    QString table;
    if (isWord(words, 0, {"UPDATE"})) {
        const int set = topLevelWord(text, "SET");
        if (set < 0 || set > where)
            return std::nullopt;
        table = afterLeadingKeyword(text.left(set)).trimmed();
    } else if (isWord(words, 0, {"DELETE"}) && isWord(words, 1, {"FROM"})) {
        const int from = topLevelWord(text, "FROM");
        if (topLevelWord(text, "USING") >= 0)
            return std::nullopt;
        table = afterLeadingKeyword(text.mid(from, where - from)).trimmed();
    } else {
        return std::nullopt;
    }
    const int returning = topLevelWord(text, "RETURNING");
    const QString condition = text.mid(where, returning > where ? returning - where : -1);
    // Locked as read: the write after it finds the rows as they were checked.
    return Statement::parse(QStringLiteral("SELECT * FROM ") + table + QLatin1Char(' ') + condition +
                            QStringLiteral(" FOR UPDATE"));
}

// A value of a result as the dataset reads it (numbers as numbers, days and times as local time,
// truths, bytes), for sameValue.
QVariant heldValue(const PGresult* r, int row, int column, LocalDateText& dates)
{
    if (PQgetisnull(r, row, column))
        return QVariant();
    const char* text = PQgetvalue(r, row, column);
    const QString string = QString::fromUtf8(text);
    switch (PQftype(r, column)) {
    case 20:  // int8
    case 21:  // int2
    case 23:  // int4
    case 26:  // oid
        return QVariant(string.toLongLong());
    case 700:   // float4
    case 701:   // float8
    case 1700:  // numeric
        return QVariant(string.toDouble());
    case 16: return QVariant(string == QLatin1String("t"));  // bool
    case 17: {                                               // bytea
        size_t size = 0;
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
        const QByteArray value(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
        PQfreemem(bytes);
        return QVariant(value);
    }
    case 1082:    // date
    case 1114:    // timestamp
    case 1184: {  // timestamptz
        QDateTime local;
        if (PQftype(r, column) != 1184 && dates.read(text, local))
            return QVariant(local);
        QString iso = string;
        iso.replace(QLatin1Char(' '), QLatin1Char('T'));
        if (PQftype(r, column) == 1184 && iso.size() > 3 && iso.at(iso.size() - 3) == QLatin1Char('+'))
            iso += QStringLiteral(":00");
        else if (PQftype(r, column) == 1184 && iso.size() > 3 && iso.at(iso.size() - 3) == QLatin1Char('-'))
            iso += QStringLiteral(":00");
        const QDateTime at = QDateTime::fromString(iso, Qt::ISODateWithMs);
        return at.isValid() ? QVariant(at.toLocalTime()) : QVariant(string);
    }
    case 1083: {  // time
        const QTime at = QTime::fromString(string, Qt::ISODateWithMs);
        return at.isValid() ? QVariant(at) : QVariant(string);
    }
    default: return QVariant(string);
    }
}

// Whether the rows the check of a dataset's write found (rowAsReadCheck) still hold what the
// dataset read of them; the columns compared are those its statement names, as the row holds them.
void compareRowAsRead(const SessionState::Step& step, const PGresult* found)
{
    // The columns the statement names (":NOME", ":OLD_ID"), as the dataset read them.
    QList<int> named;
    for (QString name : step.statement->names) {
        if (name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive))
            name = name.mid(4);
        for (int i = 0; i < int(step.readColumns->size()); ++i)
            if (step.readColumns->at(i).compare(name, Qt::CaseInsensitive) == 0 && !named.contains(i))
                named << i;
    }
    LocalDateText dates;
    for (int c : named) {
        const QString& column = step.readColumns->at(c);
        int at = -1;
        for (int f = 0; f < PQnfields(found) && at < 0; ++f)
            if (column.compare(QString::fromUtf8(PQfname(found, f)), Qt::CaseInsensitive) == 0)
                at = f;
        for (int row = 0; at >= 0 && row < PQntuples(found); ++row)
            if (!sameValue(step.readValues.value(c), heldValue(found, row, at, dates)))
                DatabaseError(QStringLiteral("outro usuário alterou, no meio tempo, o registro que a tela leu (campo %1).")
                                  .arg(shownInRefusal(column)));
    }
}

std::vector<std::optional<QByteArray>> boundTexts(const QVariantList& values)
{
    std::vector<std::optional<QByteArray>> texts;
    texts.reserve(static_cast<size_t>(values.size()));
    for (const QVariant& v : values)
        texts.push_back(boundText(v));
    return texts;
}

// Whether two time zones the server knows give every instant from 1900 to 2100 the same local time
// (a link's name and its zone's, "UTC" and "Etc/UTC"): compared a day apart, and every quarter of
// an hour of a day where either changes its offset.
bool sameZone(const QSqlDatabase& conn, const QString& a, const QString& b)
{
    PGconn* pg = pgConnection(conn);
    if (!pg)
        return false;
    Exchange asked(pg);
    const int same = asked.add(
        "SELECT NOT EXISTS (SELECT 1 FROM pg_catalog.generate_series(timestamptz '1900-01-01 00:00+00', "
        "timestamptz '2100-01-01 00:00+00', interval '1 day') t WHERE (t AT TIME ZONE $1) <> (t AT TIME ZONE $2) "
        "OR (((t AT TIME ZONE $1) + interval '1 day' <> ((t + interval '1 day') AT TIME ZONE $1) "
        "OR (t AT TIME ZONE $2) + interval '1 day' <> ((t + interval '1 day') AT TIME ZONE $2)) "
        "AND EXISTS (SELECT 1 FROM pg_catalog.generate_series(t, t + interval '1 day', interval '15 minutes') u "
        "WHERE (u AT TIME ZONE $1) <> (u AT TIME ZONE $2))))",
        {a.toUtf8(), b.toUtf8()});
    asked.run();
    return asked.value(same, conn, QStringLiteral("BEGIN")) == QLatin1String("t");
}

// A session's settings not at the server's default (kSettingsField): each name's value and the
// server's default.
QHash<QString, std::pair<QString, QString>> settingsOf(const QString& field)
{
    QHash<QString, std::pair<QString, QString>> settings;
    const QJsonObject object = QJsonDocument::fromJson(field.toUtf8()).object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QJsonArray pair = it.value().toArray();
        settings.insert(it.key(), {pair.at(0).toString(), pair.at(1).toString()});
    }
    return settings;
}

// What differs between the session a transaction ran on and the one it would go on on, as the
// clerk reads it (an empty entry: not known of either); empty when they are alike. conn, when
// given, is the new session, which tells whether two time zones are one.
QString otherSession(const QStringList& was, const QStringList& is, const QSqlDatabase* conn = nullptr)
{
    if (was.isEmpty() || is.isEmpty())
        return QString();  // not known (another driver)
    static const char* const names[kIdentityFields] = {"usuário",
                                                       "papel",
                                                       "banco de dados",
                                                       "caminho de busca (search_path)",
                                                       "esquemas do caminho de busca",
                                                       "fuso horário (TimeZone)",
                                                       "formato das datas (DateStyle)",
                                                       "formato dos intervalos (IntervalStyle)",
                                                       "standard_conforming_strings",
                                                       "nível de isolamento",
                                                       "servidor",
                                                       nullptr};
    QStringList differ;
    const auto differs = [&](const QString& name, const QString& now, const QString& before) {
        differ << QStringLiteral("%1 agora \"%2\", antes \"%3\"")
                      .arg(name, tavro::shownInRefusal(now), tavro::shownInRefusal(before));
    };
    for (int i = 0; i < kIdentityFields; ++i) {
        if (i == kSettingsField || was.value(i) == is.value(i))
            continue;
        if (i == kTimeZoneField && conn && !was.value(i).isEmpty() && !is.value(i).isEmpty() &&
            sameZone(*conn, was.value(i), is.value(i)))
            continue;
        differs(QString::fromUtf8(names[i]), is.value(i), was.value(i));
    }
    // Each setting by its name; one at the server's default on one side has there the default the
    // other side's server gave.
    const auto before = settingsOf(was.value(kSettingsField));
    const auto now = settingsOf(is.value(kSettingsField));
    QStringList settings = before.keys() + now.keys();
    settings.sort();
    settings.removeDuplicates();
    for (const QString& name : settings) {
        const QString a = before.contains(name) ? before.value(name).first : now.value(name).second;
        const QString b = now.contains(name) ? now.value(name).first : before.value(name).second;
        if (a != b)
            differs(tavro::shownInRefusal(name), b, a);
    }
    return differ.isEmpty() ? QString()
                            : QStringLiteral("a nova conexão não é como a da sessão em que o trabalho foi feito: ") +
                                  differ.join(QStringLiteral("; ")) + QLatin1Char('.');
}

// How long a statement run again on the new session waits for a lock.
constexpr const char* kReplayLockWait = "2s";

// Whether a statement sets or reads the transaction's own wait for a lock: lock_timeout named in
// its text or its values, or every setting reset.
bool touchesLockWait(const SessionState::Step& step)
{
    const auto names = [](const QString& text) { return text.contains(QLatin1String("lock_timeout"), Qt::CaseInsensitive); };
    if (names(step.statement->text) || leadingKeywords(step.statement->text, 2) == QStringList{"RESET", "ALL"})
        return true;
    return std::any_of(step.values.begin(), step.values.end(),
                       [&](const QVariant& v) { return v.typeId() == QMetaType::QString && names(v.toString()); });
}

// Runs a lost transaction's statements again on the new session, in order, each under the nested
// saves it ran in (opened up to depth at the end), and compares each with what its caller was
// given: the rows a read or a write returned (their digest), the rows a write touched, the row a
// dataset's write finds as the dataset read it, and the session's identity where it was taken. A
// statement that fails, or any difference, raises. Each statement is one exchange, its check and
// the identity with it.
void replaySteps(const QSqlDatabase& conn, const std::deque<SessionState::Step>& steps, int depth)
{
    PGconn* pg = pgConnection(conn);
    if (!pg)
        connectionError(conn, QStringLiteral("BEGIN"));
    int open = 0;
    const auto openTo = [&](Exchange& x, int to, std::vector<std::pair<int, QString>>& opened) {
        for (; open < to; ++open) {
            const QString sql = QStringLiteral("SAVEPOINT tavro_save_%1").arg(open + 1);
            opened.emplace_back(x.add(sql.toLatin1()), sql);
        }
    };
    const auto checkOpened = [&](const Exchange& x, const std::vector<std::pair<int, QString>>& opened) {
        for (const auto& [at, sql] : opened)
            x.result(at, conn, sql);
    };
    // Every statement run again waits for a lock no longer than kReplayLockWait (another session's
    // work in the way gives the transaction up, told, rather than keep the clerk waiting): set once
    // before the first, the transaction's own wait back once after the last. A nested save is
    // opened under the transaction's own wait, which its rollback gives back; a statement that sets
    // or reads the wait runs under it, and what it leaves is the transaction's own from then on.
    const QByteArray setWait = "SELECT pg_catalog.set_config('lock_timeout', $1, true)";
    const QByteArray bound = kReplayLockWait;
    QByteArray own;
    if (!steps.empty()) {
        Exchange x(pg);
        const int wait = x.add("SELECT pg_catalog.current_setting('lock_timeout')");
        const int set = x.add(setWait, {bound});
        x.run();
        own = x.value(wait, conn, QStringLiteral("BEGIN")).toUtf8();
        x.result(set, conn, QStringLiteral("BEGIN"));
    }
    for (const SessionState::Step& step : steps) {
        const Statement& statement = *step.statement;
        Exchange x(pg);
        std::vector<std::pair<int, QString>> opened;
        if (step.depth > open) {
            x.add(setWait, {own});
            openTo(x, step.depth, opened);
            x.add(setWait, {bound});
        }
        const std::optional<Statement> check = rowAsReadCheck(step);
        int checked = -1;
        if (check) {
            std::vector<std::optional<QByteArray>> values;
            for (const QString& name : check->names)
                values.push_back(boundText(step.values.value(statement.names.indexOf(name, Qt::CaseInsensitive))));
            checked = x.add(check->positional.toUtf8(), values);
        }
        const bool ownWait = touchesLockWait(step);
        if (ownWait)
            x.add(setWait, {own});
        const int ran = statement.names.isEmpty() ? x.add(statement.text.toUtf8())
                                                  : x.add(statement.positional.toUtf8(), boundTexts(step.values));
        const int waitLeft = ownWait ? x.add("SELECT pg_catalog.current_setting('lock_timeout')") : -1;
        if (ownWait)
            x.add(setWait, {bound});
        const bool identity = step.given && !step.given->identity.isEmpty();
        const int who = identity ? x.add(QByteArray("SELECT ") + kIdentity) : -1;
        x.run();
        checkOpened(x, opened);
        if (checked >= 0)
            compareRowAsRead(step, x.result(checked, conn, statement.text));
        const PGresult* r = x.result(ran, conn, statement.text);
        if (step.rowsRead) {
            RowsDigest digest;
            digest.drawn = selectListDraws(statement.text);
            const int columns = PQnfields(r);
            for (int row = 0; row < PQntuples(r); ++row)
                digest.add(r, row, columns);
            const RowsDigest& given = step.given->digest;
            if (digest.rows != given.rows || digest.hash != given.hash)
                DatabaseError(QStringLiteral("outro usuário mudou, no meio tempo, os registros que o trabalho tinha lido."));
        } else {
            const int affected =
                PQresultStatus(r) == PGRES_TUPLES_OK ? -1 : QByteArray(PQcmdTuples(const_cast<PGresult*>(r))).toInt();
            if (affected != step.affected)
                DatabaseError(QStringLiteral("outro usuário mudou, no meio tempo, os registros que o trabalho alterou (%1 "
                                             "registro(s) agora, %2 antes).")
                                  .arg(affected)
                                  .arg(step.affected));
        }
        if (ownWait)
            own = x.value(waitLeft, conn, statement.text).toUtf8();
        if (identity) {
            const PGresult* row = x.result(who, conn, statement.text);
            QStringList is;
            for (int i = 0; i < PQnfields(row) && PQntuples(row) == 1; ++i)
                is << QString::fromUtf8(PQgetvalue(row, 0, i));
            const QString differs = otherSession(step.given->identity, is, &conn);
            if (!differs.isEmpty())
                DatabaseError(differs);
        }
    }
    Exchange x(pg);
    std::vector<std::pair<int, QString>> opened;
    const int back = steps.empty() ? -1 : x.add(setWait, {own});
    openTo(x, depth, opened);
    x.run();
    if (back >= 0)
        x.result(back, conn, QStringLiteral("BEGIN"));
    checkOpened(x, opened);
}

// Whether a statement sets something for the session or the transaction: SET, RESET, set_config.
bool setsSession(const QString& text)
{
    return isWord(leadingKeywords(text, 1), 0, {"SET", "RESET"}) || callsFunction(text, "set_config");
}

// Why a transaction could not be begun again, as the clerk reads it: the layer's own reason (what
// differed, its names escaped) as it is; a statement the server refused, in the clerk's words by
// its SQLSTATE, never the server's text (in English, echoing names as they are) nor the statement's.
QString reasonGivenUp(const EDatabaseError& e)
{
    const QString& code = e.SqlState();
    if (code.isEmpty() && e.ServerMessage().isEmpty() && !e.Message().contains(QLatin1String("\nSQL: ")))
        return e.Message();
    if (code == QLatin1String("55P03") || code == QLatin1String("40P01"))
        return QStringLiteral("outro usuário está com os registros bloqueados.");
    if (code == QLatin1String("40001"))
        return QStringLiteral("outro usuário mudou, no meio tempo, os registros que o trabalho tinha lido.");
    QString why;
    if (code == QLatin1String("42501"))
        why = QStringLiteral(" por falta de permissão");
    else if (code.startsWith(QLatin1String("23")))
        why = QStringLiteral(": os dados não obedecem a uma regra do banco de dados");
    else if (QStringList{"42P01", "42703", "42704", "42883", "3F000"}.contains(code))
        why = QStringLiteral(": algo que ele usa não existe no banco de dados");
    static const QRegularExpression sqlState(QStringLiteral("^[0-9A-Z]{5}$"));
    return QStringLiteral("o servidor recusou, na nova conexão, um dos comandos do trabalho%1%2.")
        .arg(why, sqlState.match(code).hasMatch() ? QStringLiteral(" (código %1)").arg(code) : QString());
}

// The report of a transaction given up as it was begun again on the new session: nothing of it was
// stored, what to redo, and why.
QString givenUpText(const std::deque<SessionState::Step>& steps, const EDatabaseError& why)
{
    QString redo = redoThese(steps);
    if (redo.isEmpty())
        redo = QStringLiteral(" Refaça a operação em andamento.");
    return QStringLiteral(
               "%1\n\nO trabalho em andamento não pôde ser refeito na nova conexão e foi todo desfeito; nada "
               "dele foi gravado.%2\n\nMotivo: %3")
        .arg(ConnectionLostText(), redo, reasonGivenUp(why));
}

}  // namespace

// The transaction lost with the session before is begun on the new one where it was: its
// statements run again in order and are compared with what they gave (replaySteps), the nested
// saves it had open are opened again, and what the datasets wrote in it stays done; only on a
// session of the same login and database (libpq's), and, where the server was asked, the same
// session user, role and search path. A loss on the way leaves it lost, to be begun again at the
// next reopen. A statement the new session refuses, any difference, or another session gives up
// the whole transaction: rolled back, its writes undone (the datasets' changes pending again), and
// the report of the lost transaction says which operations to do again.
void beginAgain(TDatabase& db, QSqlDatabase& conn, SessionState& state)
{
    const int depth = state.savepointDepth;
    // A transaction that ran nothing yet has nothing done as the session before.
    const QString refusal = state.steps.empty() ? QString() : otherSession(state.login, sessionOnClient(conn));
    // The session it ran on may live on on the server, idle in that transaction with its locks (its
    // client went without a word): ended first, so that the statements run again do not wait on it.
    if (PGconn* pg = pgConnection(conn); pg && refusal.isEmpty() && !state.steps.empty()) {
        endOldBackend(pg, state.transactionBackend, state.starts, state.xid);
        if (PQstatus(pg) != CONNECTION_OK)
            throw lostConnection(db.ConnectionName(), QStringLiteral("BEGIN"));  // lost again: still to be begun again
    }
    // A new transaction, with an id of its own: a commit of it whose reply is lost asks about that
    // one, and the ids its writes had before are not its own.
    state.xid.clear();
    for (SessionState::Step& step : state.steps)
        step.ownXid = 0;
    try {
        if (!refusal.isEmpty())
            DatabaseError(refusal);
        if (!conn.transaction())
            connectionError(conn, QStringLiteral("BEGIN"));
        replaySteps(conn, state.steps, depth);
        if (didWork(state.steps))
            state.xid = transactionId(conn);
        state.starts = startsNow(conn);
    } catch (const EDatabaseError& e) {
        if (refusal.isEmpty())
            conn.rollback();
        if (!e.LostConnection().isEmpty())
            throw;  // lost again: still to be begun again
        // Given up whole: the caller's transaction is over, and its commit says so too.
        const auto giveUp = [&](const EDatabaseError& why) {
            const QString report = givenUpText(state.steps, why);
            endState(state);
            state.givenUp = report;
            throw EDatabaseError::Lost(report, db.ConnectionName(), true);
        };
        // Above READ COMMITTED what it read was its snapshot's: going on as a new one would write
        // from reads the server would have refused it.
        if (didWork(state.steps) || aboveReadCommitted(state.steps))
            giveUp(e);
        // It did no work that is to be done again (no write, no lock; a statement lost is not done,
        // and was said): nothing of it is lost, and it goes on unsaid as a new one on this session,
        // with what it set for itself (a role, a setting) made again and its nested saves open again.
        std::deque<SessionState::Step> settings;
        for (const SessionState::Step& step : state.steps) {
            if (!setsSession(step.statement->text))
                continue;
            SessionState::Step made = step;
            made.rowsRead = false;  // set_config gives back the value it set: nothing else to compare
            made.given = nullptr;
            settings.push_back(std::move(made));
        }
        state.steps = std::move(settings);
        state.identityPending = true;
        try {
            if (!conn.transaction())
                connectionError(conn, QStringLiteral("BEGIN"));
            replaySteps(conn, state.steps, depth);
            state.starts = startsNow(conn);
        } catch (const EDatabaseError& again) {
            conn.rollback();
            if (!again.LostConnection().isEmpty())
                throw;  // lost again: still to be begun again
            // What it set for itself is refused here (a role it may no longer take): its statements
            // would run otherwise than they did.
            giveUp(again);
        }
    }
    state.replaced = false;
    state.savepointDepth = depth;
    state.transactionBackend = state.backend;
    state.login = sessionOnClient(conn);
    forgetLoss(state);
}

namespace {

void redoUndoneCommit(SessionState& state, const QSqlDatabase& conn, SessionState::Doubt& doubt, bool idle)
{
    // Given up: nothing of it was stored; what the datasets wrote is pending again already.
    const auto givenUp = [&](const QString& reason) {
        throw EDatabaseError::Lost(
            QStringLiteral("A gravação que estava sendo confirmada quando a conexão com o banco de dados foi perdida não foi "
                           "confirmada pelo servidor e não pôde ser refeita na nova conexão: nada dela foi gravado.%1\n\n"
                           "Motivo: %2")
                .arg(redoThese(doubt.steps), reason),
            conn.connectionName(), true);
    };
    if (!idle)
        givenUp(QStringLiteral("a nova conexão já tinha uma transação aberta."));
    QSqlDatabase session = conn;
    if (const QString other = otherSession(doubt.login, sessionOnClient(session)); !other.isEmpty())
        givenUp(other);
    QByteArray xid;
    Starts starts;
    try {
        if (!session.transaction())
            throw serverError(session.lastError(), QStringLiteral("BEGIN"), session);
        replaySteps(session, doubt.steps, 0);
        xid = transactionId(session);
        starts = startsNow(session);
    } catch (const EDatabaseError& e) {
        session.rollback();
        if (!e.LostConnection().isEmpty()) {
            state.doubt = std::move(doubt);  // not done: the next session asks again
            throw;
        }
        givenUp(reasonGivenUp(e));
    }
    if (!session.commit()) {
        EDatabaseError failure = serverError(session.lastError(), QStringLiteral("COMMIT"), session);
        if (failure.LostConnection().isEmpty())
            givenUp(reasonGivenUp(failure));
        // Lost at this commit too: asked about by its own id at the next session (the ids its
        // writes had before are not this transaction's).
        doubt.xid = xid;
        doubt.backend = state.backend;
        doubt.starts = starts;
        for (SessionState::Step& step : doubt.steps)
            step.ownXid = 0;
        raiseInDoubt(session, state, std::move(doubt));
    }
    for (const SessionState::Undo& undo : doubt.undos)
        if (undo.redo)
            undo.redo();
}

}  // namespace

Starts startsOf(const QStringList& identity)
{
    return Starts{identity.value(kServerField), identity.value(kServerStartField), identity.value(kSessionStartField),
                  identity.value(kTransactionStartField)};
}

// A statement run in the open transaction, at the depth of the nested save open, with what its
// caller was given. Each text is kept once a transaction.
void logStep(SessionState& state, const Statement& statement, const QVariantList& values, int affected, bool wrote,
             const RowsDigest* digest, const ReadRow* readRow, QStringList identity, quint32 ownXid)
{
    std::shared_ptr<const Statement>& kept = state.texts[statement.text];
    if (!kept)
        kept = std::make_shared<const Statement>(statement);
    SessionState::Step step{
        kept, values, nullptr, {}, state.savepointDepth, affected, wrote, digest != nullptr, wrote ? ownXid : 0, nullptr};
    if (wrote && readRow) {
        step.readColumns = readRow->columns;
        step.readValues = readRow->values;
    }
    if (digest || !identity.isEmpty())
        step.given = std::make_shared<const SessionState::Step::Given>(
            SessionState::Step::Given{digest ? RowsDigest{digest->hash, digest->rows, {}} : RowsDigest{}, std::move(identity)});
    state.steps.push_back(std::move(step));
}

}  // namespace tavro::db
