#include "platform/db/database.h"

#include "platform/core/settings.h"
#include "platform/db/conninfo.h"
#include "platform/db/dataset.h"
#include "platform/db/errors.h"
#include "platform/db/lost_transaction.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/session_state.h"
#include "platform/db/sqlparser.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <algorithm>
#include <libpq-fe.h>
#include <utility>
#include <vector>

namespace tavro::db {

// The nested save at depth was released: what it wrote is the enclosing one's.
void releaseDepth(SessionState& state, int depth)
{
    for (SessionState::Undo& undo : state.undos)
        undo.depth = std::min(undo.depth, depth - 1);
    for (SessionState::Step& step : state.steps)
        step.depth = std::min(step.depth, depth - 1);
}

// The statements run at depth fromDepth and deeper were rolled back.
bool ownXidTaken(const SessionState& state)
{
    return state.ownXidAt >= 0 && state.ownXidAt < static_cast<qsizetype>(state.steps.size()) &&
           state.steps[static_cast<size_t>(state.ownXidAt)].ownXid != 0;
}

void dropSteps(SessionState& state, int fromDepth)
{
    while (!state.steps.empty() && state.steps.back().depth >= fromDepth)
        state.steps.pop_back();
}

// The writes made at depth fromDepth and deeper were undone: their changes are pending again.
void undoWrites(SessionState& state, int fromDepth)
{
    std::vector<SessionState::Undo> undone;
    while (!state.undos.empty() && state.undos.back().depth >= fromDepth) {
        undone.push_back(std::move(state.undos.back()));
        state.undos.pop_back();
    }
    for (const SessionState::Undo& undo : undone)
        undo.run();
}

// What was shown and said of a loss is forgotten: the next error of a loss is shown with its own
// text. keepLost: the connection is still taken for lost.
void forgetLoss(SessionState& state, bool keepLost)
{
    if (!keepLost)
        state.lost = false;
    state.lossShown = false;
    state.lossText.clear();
}

// Never destroyed: the exit handlers run after the host has unloaded the library whose code made
// the undos and the statements' shared texts this state may still hold (TDatabase::ReleaseLibraryWork
// drops them first where the library says it exits).
QHash<QString, SessionState>& sessions()
{
    static auto* map = new QHash<QString, SessionState>;
    return *map;
}

SessionState& sessionOf(const TDatabase& db)
{
    return sessions()[db.ConnectionName()];
}

// Who the session on conn is as libpq knows it, in the order of the server's identity (session
// user, role, database, search path): its login and database, the rest not known; empty for
// another driver.
QStringList sessionOnClient(const QSqlDatabase& conn)
{
    const PGconn* pg = pgConnection(conn);
    return pg ? QStringList{QString::fromUtf8(PQuser(pg)), QString(), QString::fromUtf8(PQdb(pg)), QString()} : QStringList();
}

// The transaction is over: committed, its writes are done; else they were undone.
void endState(SessionState& state, bool committed)
{
    if (committed)
        state.undos.clear();
    else
        undoWrites(state, 0);
    state.steps.clear();
    state.texts.clear();
    state.identityPending = false;
    state.inTransaction = false;
    state.held = false;
    state.replaced = false;
    state.savepointDepth = 0;
    state.xid.clear();
}

bool isWord(const QStringList& words, int index, std::initializer_list<const char*> choices)
{
    if (index >= words.size())
        return false;
    for (const char* c : choices) {
        if (words.at(index) == QLatin1String(c))
            return true;
    }
    return false;
}

[[noreturn]] void connectionError(const QSqlDatabase& conn, const QString& what)
{
    const QSqlError e = conn.lastError();
    throw serverError(e, what, conn);
}

void execControl(const QSqlDatabase& conn, const QString& sql)
{
    QSqlQuery q(conn);
    if (!q.exec(sql))
        throw serverError(q.lastError(), sql, conn);
}

}  // namespace tavro::db

using namespace tavro::db;

namespace {

QList<TDatabase*>& registry()
{
    static QList<TDatabase*> list;
    return list;
}

int& connectionCounter()
{
    static int counter = 0;
    return counter;
}

// Notes the server process serving the connection. Another one than before is another session
// under the name (the host opened it again): the losses shown were of the one before, and a
// transaction open on that one went with it. Never raises: a destructor or a release path notes
// the session too; a commit in doubt is asked only where the caller runs a statement, commits or
// rolls back (settleSession).
void noteBackend(SessionState& state, const QSqlDatabase& conn)
{
    const PGconn* pg = tavro::db::pgConnection(conn);
    if (pg && PQbackendPID(pg) != state.backend) {
        state.backend = PQbackendPID(pg);
        ++state.session;
        if (state.inTransaction) {
            state.lost = true;
            state.replaced = true;
        }
        forgetLoss(state, true);
    }
}

// Before a statement, a commit or a rollback the caller asked for: the session noted, and a commit
// in doubt asked of it first (which may raise its outcome).
void settleBackend(SessionState& state, const QSqlDatabase& conn)
{
    noteBackend(state, conn);
    settleCommitInDoubt(state, conn);
}

// Undoes the work since the savepoint and drops it. It runs while an error is on its way to the
// caller: a rollback that fails too (the connection is gone) must not take that error's place, so
// its own failure is dropped.
void rollbackToSavepoint(QSqlDatabase& conn, const QString& name)
{
    QSqlQuery q(conn);
    if (q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name))
        q.exec(QStringLiteral("RELEASE SAVEPOINT ") + name);
}

// Whether the connection has died (with a failure, or the server ended the session). libpq may still
// report it as good after its own "server closed the connection unexpectedly" (a failed write to a
// server gone): reading what the socket holds finds its end (a first read may take only the
// server's last message).
bool diedWith(PGconn* pg)
{
    for (int read = 0; read < 2 && PQstatus(pg) == CONNECTION_OK && PQsocket(pg) >= 0; ++read)
        PQconsumeInput(pg);
    return PQstatus(pg) == CONNECTION_BAD || PQsocket(pg) < 0;
}

}  // namespace

TDatabase::TDatabase(QObject* owner) : QObject(owner)
{
    registry().append(this);
}

TDatabase::~TDatabase()
{
    registry().removeAll(this);
    CloseDataSets();
    if (!m_ownConnection.isEmpty()) {
        {
            QSqlDatabase conn = QSqlDatabase::database(m_ownConnection, false);
            if (conn.isOpen())
                conn.close();
        }
        sessions().remove(m_ownConnection);
        QSqlDatabase::removeDatabase(m_ownConnection);
    }
}

TDatabase* TDatabase::FindDatabase(const QString& name)
{
    for (TDatabase* db : registry()) {
        if (db->m_databaseName.compare(name, Qt::CaseInsensitive) == 0)
            return db;
    }
    return nullptr;
}

void TDatabase::SetDatabaseName(const QString& name)
{
    if (Connected() && name != m_databaseName)
        DatabaseError(QStringLiteral("Não é possível mudar o nome de um banco de dados conectado."));
    m_databaseName = name;
}

void TDatabase::AttachHandle(TDbHandle* handle)
{
    if (handle == m_handle)
        return;
    if (!m_ownConnection.isEmpty())
        Close();
    if (m_handle) {
        CloseDataSets();
        TQuery::CloseLeftCursors(m_handle->connectionName);
    }
    if (handle && !QSqlDatabase::database(handle->connectionName, false).isOpen())
        DatabaseError(QStringLiteral("A conexão '%1' com o banco de dados não está aberta.").arg(handle->connectionName));
    m_handle = handle;
}

QString TDatabase::ConnectionName() const
{
    return m_handle ? m_handle->connectionName : m_ownConnection;
}

bool TDatabase::Connected() const
{
    const QString name = ConnectionName();
    return !name.isEmpty() && QSqlDatabase::database(name, false).isOpen();
}

void TDatabase::Open()
{
    if (Connected())
        return;
    if (m_handle)
        throw tavro::db::lostConnection(m_handle->connectionName, QString());
    QMap<QString, QString> parts;
    const QString connInfo = m_params.Values(QStringLiteral("CONNINFO"));
    const QString server = m_params.Values(QStringLiteral("SERVER NAME"));
    if (!connInfo.isEmpty())
        parts = tavro::db::parseConnInfo(connInfo);
    else if (server.contains(QLatin1Char('=')))
        parts = tavro::db::parseConnInfo(server);
    else if (!server.isEmpty())
        parts.insert(QStringLiteral("dbname"), server);
    if (parts.isEmpty()) {
        // No session handed over and none of its own: refused settings, which kept DBSync from
        // taking the session, are the cause to name.
        tavro::checkInstallationSettings();
        DatabaseError(QStringLiteral("O banco de dados %1 não está conectado: o sistema ainda não entregou sua sessão à "
                                     "biblioteca (DBSync).")
                          .arg(m_databaseName));
    }
    const QString user = m_params.Values(QStringLiteral("USER NAME"));
    const QString password = m_params.Values(QStringLiteral("PASSWORD"));
    if (!user.isEmpty())
        parts.insert(QStringLiteral("user"), user);
    if (!password.isEmpty())
        parts.insert(QStringLiteral("password"), password);
    const QString name = QStringLiteral("tavro_db_%1").arg(++connectionCounter());
    QString error;
    QSqlDatabase conn = tavro::db::openConnection(tavro::db::buildConnInfo(parts), name, &error);
    if (!conn.isValid() || !conn.isOpen())
        DatabaseError(error);
    m_ownConnection = name;
    sessions()[name] = SessionState{};
    if (AfterConnect) {
        try {
            AfterConnect(this);
        } catch (...) {
            conn = QSqlDatabase();
            Close();
            throw;
        }
    }
}

void TDatabase::Close()
{
    CloseDataSets();
    if (m_handle) {
        TQuery::CloseLeftCursors(m_handle->connectionName);
        m_handle = nullptr;
        return;
    }
    if (m_ownConnection.isEmpty())
        return;
    const QString name = m_ownConnection;
    m_ownConnection.clear();
    {
        QSqlDatabase conn = QSqlDatabase::database(name, false);
        if (conn.isOpen())
            conn.close();
    }
    sessions().remove(name);
    QSqlDatabase::removeDatabase(name);
}

QSqlDatabase TDatabase::Connection()
{
    if (!Connected())
        Open();
    return QSqlDatabase::database(ConnectionName(), false);
}

bool TDatabase::InTransaction() const
{
    if (!Connected())
        return false;
    const auto it = sessions().constFind(ConnectionName());
    return it != sessions().constEnd() && it->inTransaction && !TransactionLost();
}

bool TDatabase::TransactionLost() const
{
    const auto it = sessions().constFind(ConnectionName());
    if (it == sessions().constEnd() || !it->inTransaction)
        return false;
    if (!Connected() || it->lost)
        return true;
    const PGconn* pg = tavro::db::pgConnection(QSqlDatabase::database(ConnectionName(), false));
    return pg && (PQstatus(pg) == CONNECTION_BAD || PQbackendPID(pg) != it->backend);
}

void TDatabase::StartTransaction()
{
    QSqlDatabase conn = Connection();
    SessionState& state = sessionOf(*this);
    state.givenUp.clear();
    settleBackend(state, conn);
    if (state.inTransaction && !TransactionLost()) {
        // The server may have ended the session since the last statement: the socket tells.
        PGconn* pg = tavro::db::pgConnection(conn);
        if (!pg || !diedWith(pg))
            DatabaseError(QStringLiteral("Já há uma transação ativa neste banco de dados."));
        state.lost = true;
    }
    // A transaction lost with its connection goes on: begun again where it was once the host has
    // opened the connection again; while it is still lost, one that held work stays, and the loss is
    // said again.
    if (state.inTransaction && state.replaced) {
        tavro::db::resumeTransaction(*this, QStringLiteral("BEGIN"));
        return;
    }
    if (state.inTransaction && state.held)
        throw tavro::db::lostConnection(ConnectionName(), QStringLiteral("BEGIN"));
    endState(state);
    if (!conn.isOpen())
        throw tavro::db::lostConnection(ConnectionName(), QStringLiteral("BEGIN"));
    if (!conn.transaction())
        connectionError(conn, QStringLiteral("BEGIN"));
    state.inTransaction = true;
    ++state.serial;
    state.transactionBackend = state.backend;
    state.starts = {};
    state.login = sessionOnClient(conn);
    state.identityPending = true;
    forgetLoss(state);
}

void TDatabase::Commit()
{
    endTransaction(true);
}

void TDatabase::Rollback()
{
    endTransaction(false);
}

void TDatabase::endTransaction(bool commit)
{
    const auto it = sessions().find(ConnectionName());
    // A commit asks what became of a commit in doubt first, as a statement does; so does a rollback
    // of an open transaction (one of nothing asks nothing: it runs in cleanups with an error on its
    // way, which it must not replace).
    if (it != sessions().end() && Connected() && (commit || it->inTransaction))
        settleBackend(*it, QSqlDatabase::database(ConnectionName(), false));
    if (it == sessions().end())
        return;
    // The transaction was given up as it was begun again: its commit never says it stored it.
    if (const QString givenUp = std::exchange(it->givenUp, QString()); !it->inTransaction) {
        if (commit && !givenUp.isEmpty())
            throw EDatabaseError::Lost(givenUp, ConnectionName());
        return;
    }
    if (TransactionLost() && !(commit && it->held && resumedForCommit())) {
        // The connection was lost with the transaction: the server has undone it. Its commit
        // reports the work it held; one that held none has nothing to report.
        SessionState& state = sessionOf(*this);
        if (commit && state.held)
            reportLostTransaction(ConnectionName(), state);
        endState(state);
        return;
    }
    QSqlDatabase conn = Connection();
    SessionState& state = sessionOf(*this);
    const bool ok = commit ? conn.commit() : conn.rollback();
    if (!ok && commit && state.held && !state.xid.isEmpty())
        commitInDoubt(conn, state);
    // Whatever the outcome the transaction is over (a failed commit is rolled back by the server).
    endState(state, commit && ok);
    if (!ok)
        connectionError(conn, commit ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
}

bool TDatabase::resumedForCommit()
{
    // Once the host has opened the connection again the transaction is begun again on the new
    // session, with its work, for the commit to store it. Lost again on the way, it stays lost.
    if (!Connected())
        return false;
    try {
        tavro::db::resumeTransaction(*this, QStringLiteral("COMMIT"));
    } catch (const EDatabaseError& e) {
        sessionOf(*this).givenUp.clear();  // given up here, this commit raises it
        if (e.LostConnection().isEmpty() || e.ReportsLostTransaction() || e.CommitOutcome() != TCommitOutcome::None)
            throw;
        return false;
    }
    return !TransactionLost();
}

void TDatabase::RunInSavepoint(const std::function<void()>& work)
{
    QSqlDatabase conn = tavro::db::resumeTransaction(*this, QString());
    // A transaction lost with its connection is still the one the work belongs to: its savepoint
    // says the loss, and the work never commits on its own.
    if (!sessionOf(*this).inTransaction) {
        StartTransaction();
        try {
            work();
        } catch (...) {
            Rollback();
            throw;
        }
        Commit();
        return;
    }
    SessionState& state = sessionOf(*this);
    const quint64 serial = state.serial;
    const QString name = QStringLiteral("tavro_save_%1").arg(state.savepointDepth + 1);
    execControl(conn, QStringLiteral("SAVEPOINT ") + name);  // a transaction still lost says it here
    ++sessionOf(*this).savepointDepth;
    auto sameTransaction = [&] {
        const SessionState& now = sessionOf(*this);
        return now.inTransaction && now.serial == serial;
    };
    try {
        work();
    } catch (...) {
        if (sameTransaction()) {
            rollbackToSavepoint(conn, name);
            SessionState& now = sessionOf(*this);
            dropSteps(now, now.savepointDepth);
            undoWrites(now, now.savepointDepth--);
        }
        throw;
    }
    if (sameTransaction()) {
        execControl(conn, QStringLiteral("RELEASE SAVEPOINT ") + name);
        // What the nested save wrote is now the enclosing one's.
        SessionState& now = sessionOf(*this);
        releaseDepth(now, now.savepointDepth--);
    }
}

void TDatabase::ReleaseLibraryWork()
{
    for (SessionState& state : sessions()) {
        state.undos.clear();
        if (state.doubt)
            state.doubt->undos.clear();
    }
}

void TDatabase::UndoneWithTransaction(std::function<void()> undo, std::function<void()> redo)
{
    SessionState& state = sessionOf(*this);
    if (state.inTransaction)
        state.undos.push_back({state.savepointDepth, std::move(undo), std::move(redo)});
}

int TDatabase::Execute(const QString& sql, const TParams* params)
{
    return tavro::db::runScript(*this, sql, params);
}

void TDatabase::CloseDataSets()
{
    const QList<QPointer<TDataSet>> sets = m_dataSets;
    for (const QPointer<TDataSet>& ds : sets) {
        if (ds)
            ds->Close();
    }
}

int TDatabase::DataSetCount() const
{
    int n = 0;
    for (const QPointer<TDataSet>& ds : m_dataSets) {
        if (ds && ds->Active())
            ++n;
    }
    return n;
}

TDataSet* TDatabase::DataSets(int index) const
{
    int n = 0;
    for (const QPointer<TDataSet>& ds : m_dataSets) {
        if (ds && ds->Active() && n++ == index)
            return ds;
    }
    DatabaseError(QStringLiteral("Índice fora dos limites da lista (%1).").arg(index));
}

void TDatabase::registerDataSet(TDataSet* dataSet)
{
    m_dataSets.removeAll(nullptr);
    if (!m_dataSets.contains(dataSet))
        m_dataSets.append(dataSet);
}

void TDatabase::unregisterDataSet(TDataSet* dataSet)
{
    m_dataSets.removeAll(dataSet);
}

// ---- statement execution ----

namespace tavro::db {

const pg_result* pgResult(const QSqlQuery& query)
{
    const QVariant h = query.result() ? query.result()->handle() : QVariant();
    // Qt names the handle's type by libpq's struct: "pg_result*" (older versions "PGresult*").
    if (!h.isValid() || (qstrcmp(h.typeName(), "pg_result*") != 0 && qstrcmp(h.typeName(), "PGresult*") != 0))
        return nullptr;
    return *static_cast<PGresult* const*>(h.constData());
}

void RowsDigest::add(const QSqlQuery& query, int columns)
{
    if (const PGresult* pg = pgResult(query)) {
        add(pg, query.isForwardOnly() ? 0 : query.at(), columns);
        return;
    }
    for (int i = 0; i < columns; ++i) {
        if (size_t(i) < drawn.size() && drawn[size_t(i)])
            continue;
        const QByteArray value = query.isNull(i) ? QByteArray() : query.value(i).toString().toUtf8();
        mix(query.isNull(i) ? -1 : value.size(), value.constData());
    }
    ++rows;
}

void RowsDigest::add(const pg_result* result, int row, int columns)
{
    for (int i = 0; i < columns; ++i) {
        if (size_t(i) < drawn.size() && drawn[size_t(i)])
            continue;
        const bool null = PQgetisnull(result, row, i);
        mix(null ? -1 : PQgetlength(result, row, i), null ? nullptr : PQgetvalue(result, row, i));
    }
    ++rows;
}

void RowsDigest::mix(qint64 size, const char* data)
{
    // FNV-1a over each value's length and bytes (the server's text; a null, size -1, apart from any text).
    const auto bytes = [this](const char* from, qint64 count) {
        for (qint64 i = 0; i < count; ++i) {
            hash ^= static_cast<unsigned char>(from[i]);
            hash *= 1099511628211ULL;
        }
    };
    bytes(reinterpret_cast<const char*>(&size), sizeof size);
    if (size > 0)
        bytes(data, size);
}

Statement Statement::parse(const QString& text)
{
    Statement s;
    s.text = text;
    s.names = placeholderNames(text);
    s.positional = s.names.isEmpty() ? text : toPositional(text, s.names);
    return s;
}

QVariantList bindValues(const QStringList& names, const TParams* params)
{
    QVariantList values;
    values.reserve(names.size());
    for (const QString& name : names) {
        const TParam* p = params ? params->FindParam(name) : nullptr;
        if (!p || (!p->Bound() && p->DataType() == ftUnknown))
            DatabaseError(QStringLiteral("O parâmetro '%1' não tem valor.").arg(name));
        const QVariant& v = p->Value();
        if (v.isNull()) {
            values.append(QVariant());
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::QDate: values.append(v.toDate().toString(QStringLiteral("yyyy-MM-dd"))); break;
        case QMetaType::QDateTime: values.append(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))); break;
        case QMetaType::QTime: values.append(v.toTime().toString(QStringLiteral("HH:mm:ss.zzz"))); break;
        case QMetaType::QString:
            if (p->DataType() == ftBlob || p->DataType() == ftOraBlob)
                values.append(v.toString().toUtf8());
            else if (v.toString().isEmpty())
                values.append(QVariant(QMetaType::fromType<QString>()));  // Oracle stores '' as NULL
            else
                values.append(v);
            break;
        case QMetaType::QByteArray:
            if (p->DataType() == ftMemo || p->DataType() == ftString || p->DataType() == ftOraClob)
                values.append(QString::fromUtf8(v.toByteArray()));
            else
                values.append(v);
            break;
        default: values.append(v);
        }
    }
    return values;
}

namespace {

// What the release of a statement's savepoint asks in the same exchange.
enum class Ask {
    Nothing,      // the statement is known to have written
    Transaction,  // whether the open transaction, which held no work before it, holds work now
    Statement,    // whether the statement wrote (the transaction held work before it)
};

// Releases the statement's savepoint and tells in the same exchange what ask asks (a function
// called by a read wrote, a row locked, a catalogue changed). Every write, row lock or catalogue
// change gives the subtransaction it runs in an id of its own (and the transaction one): a draw
// from a sequence, which loses nothing when the transaction is lost (sequences are never rolled
// back), gives only the transaction's, and only for the draws the server logs (the first after a
// checkpoint, then one in 32). Each id is held as a lock until its subtransaction ends: the
// savepoint's release lets its id's lock go, so the savepoint had one when the transaction holds
// one id lock fewer after the release than before it. A transaction that held no work also holds
// work now when it holds a lock stronger than a read's on a relation that is not a sequence (a row
// written: ROW EXCLUSIVE, a row locked: ROW SHARE, a definition changed: stronger ones; a draw locks
// only its sequence; a relation the transaction dropped is no sequence), counted before the release
// with the ids; once it held work, those locks are its earlier writes', and only the ids tell. The
// lock table is read only when the transaction has an id. A failure is named by the statement the
// savepoint guarded. The same exchange gives the transaction's id (xid, as text) while it is not
// known yet, asked or not: a commit whose reply is lost is asked about by it (no exchange of its
// own). Asked for it (ownXid), a write's exchange also gives, before the release, the savepoint's
// own id (the newest id lock the transaction holds, the one the rows it wrote hold in xmin), by which
// a commit in doubt after the server's restart is told from another transaction given the same ids
// since.
bool releaseAndAskWrote(const QSqlDatabase& conn, const QString& statement, Ask ask, QByteArray& xid, QStringList* identity,
                        quint32* ownXid)
{
    const bool asking = ask != Ask::Nothing;
    PGconn* pg = asking || xid.isEmpty() || identity || ownXid ? pgConnection(conn) : nullptr;
    if (!pg) {
        QSqlQuery release(conn);
        if (!release.exec(QStringLiteral("RELEASE SAVEPOINT tavro_stmt")))
            throw serverError(release.lastError(), statement, conn);
        return true;  // not asked, or not known: taken as work
    }
    // A result a query of the driver left unread is settled first, as PQexec would.
    while (PGresult* left = PQgetResult(pg))
        PQclear(left);
    const QByteArray ids =
        "SELECT CASE WHEN pg_catalog.pg_current_xact_id_if_assigned() IS NULL THEN 0 ELSE ("
        "SELECT count(*) FROM pg_catalog.pg_lock_status() l WHERE l.pid = pg_catalog.pg_backend_pid() "
        "AND l.granted AND (l.locktype = 'transactionid'";
    const QByteArray locks =
        " OR (l.locktype = 'relation' AND l.mode <> 'AccessShareLock' AND (SELECT c.relkind FROM "
        "pg_catalog.pg_class c WHERE c.oid = l.relation) IS DISTINCT FROM 'S')";
    // Who the session is, and where it runs, asked once a transaction, after its first statement.
    const QByteArray who = identity ? QByteArray(", ") + kIdentity + ", " TAVRO_STARTS : QByteArray();
    const QByteArray asked = ids + (ask == Ask::Transaction ? locks : QByteArray()) + ")) END; RELEASE SAVEPOINT tavro_stmt; " +
                             ids + ")) END, pg_catalog.pg_current_xact_id_if_assigned()" + who;
    // The savepoint's own id is the newest of the transaction's: those of the savepoints around it
    // were given before it, those released before it are let go.
    const QByteArray own = ownXid ? QByteArray(
                                        "SELECT CASE WHEN pg_catalog.pg_current_xact_id_if_assigned() IS NOT NULL THEN "
                                        "(SELECT l.transactionid::text FROM pg_catalog.pg_lock_status() l WHERE l.pid = "
                                        "pg_catalog.pg_backend_pid() AND l.granted AND l.locktype = 'transactionid' "
                                        "ORDER BY pg_catalog.age(l.transactionid) LIMIT 1) END; ")
                                  : QByteArray();
    const QByteArray idOnly = own + "RELEASE SAVEPOINT tavro_stmt; SELECT pg_catalog.pg_current_xact_id_if_assigned()" + who;
    const bool sent = PQsendQuery(pg, asking ? asked.constData() : idOnly.constData()) == 1;
    // The counts before and after the release (asked), the id after it; the first failure, if any.
    QList<qlonglong> counts;
    QSqlError error;
    bool failed = !sent;
    if (!sent)
        error = QSqlError(QString(), QString::fromUtf8(PQerrorMessage(pg)).trimmed(), QSqlError::StatementError);
    bool ownPending = !own.isEmpty();
    while (PGresult* r = sent ? PQgetResult(pg) : nullptr) {
        const ExecStatusType status = PQresultStatus(r);
        if (status == PGRES_TUPLES_OK && PQntuples(r) == 1 && ownPending) {
            ownPending = false;
            *ownXid = PQgetisnull(r, 0, 0) ? 0 : QByteArray(PQgetvalue(r, 0, 0)).toUInt();
        } else if (status == PGRES_TUPLES_OK && PQntuples(r) == 1) {
            int field = 0;
            if (asking)
                counts.append(QByteArray(PQgetvalue(r, 0, field++)).toLongLong());
            if (field < PQnfields(r) && !PQgetisnull(r, 0, field))
                xid = QByteArray(PQgetvalue(r, 0, field));
            if (identity && PQnfields(r) == field + 1 + kIdentityColumns) {
                identity->clear();
                for (int i = field + 1; i < field + 1 + kIdentityColumns; ++i)
                    *identity << QString::fromUtf8(PQgetvalue(r, 0, i));
            }
        } else if (status != PGRES_COMMAND_OK && !failed) {
            failed = true;
            const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
            error = QSqlError(QString(), QString::fromUtf8(PQresultErrorMessage(r)).trimmed(), QSqlError::StatementError,
                              QString::fromLatin1(state ? state : ""));
        }
        PQclear(r);
    }
    if (failed)
        throw serverError(error, statement, conn);
    return !asking || counts.size() != 2 || counts.at(0) > counts.at(1);
}

}  // namespace

PGconn* pgConnection(const QSqlDatabase& connection)
{
    const QVariant handle = connection.isOpen() && connection.driver() ? connection.driver()->handle() : QVariant();
    // Qt names the handle's type by libpq's struct: "pg_conn*" (older versions "PGconn*").
    if (!handle.isValid() || (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0))
        return nullptr;
    return *static_cast<PGconn* const*>(handle.constData());
}

namespace {

// Whether a statement's first words read (or set the session) and write nothing by themselves.
bool readsOnly(const QStringList& words)
{
    return isWord(words, 0, {"SELECT", "WITH", "VALUES", "TABLE", "SHOW", "SET", "RESET"});
}

int runOnce(TDatabase& db, QSqlQuery& query, const Statement& statement, const QVariantList& values, const ReadRows& readRows,
            PreparedOn* preparedOn, const ReadRow* readRow, bool& unsettled);

}  // namespace

int runStatement(TDatabase& db, QSqlQuery& query, const Statement& statement, const QVariantList& values,
                 const ReadRows& readRows, PreparedOn* preparedOn, const ReadRow* readRow)
{
    bool unsettled = false;
    try {
        return runOnce(db, query, statement, values, readRows, preparedOn, readRow, unsettled);
    } catch (const EDatabaseError& e) {
        // A statement the open transaction sent and lost the connection with before its end was known
        // (the write check had not answered), a read as well as a write, or a write stopped by the
        // loss (sent or not), is work the transaction lost: its commit must not read as success.
        SessionState& state = sessionOf(db);
        if (state.inTransaction && !e.LostConnection().isEmpty() && (unsettled || !readsOnly(leadingKeywords(statement.text, 1))))
            state.held = true;
        throw;
    }
}

namespace {

// unsettled: the statement went to the server in the open transaction and its end is not known yet
// (it ran or not, wrote or not): set when it is sent, cleared when the server said how it ended.
int runOnce(TDatabase& db, QSqlQuery& query, const Statement& statement, const QVariantList& values, const ReadRows& readRows,
            PreparedOn* preparedOn, const ReadRow* readRow, bool& unsettled)
{
    const bool needsRows = static_cast<bool>(readRows);
    const QStringList words = leadingKeywords(statement.text, 3);
    const int count = static_cast<int>(words.size());
    const bool onlyTransactionWord = count == 1 || (count == 2 && isWord(words, 1, {"WORK", "TRANSACTION"}));
    if (!needsRows && onlyTransactionWord) {
        if (isWord(words, 0, {"COMMIT", "END"})) {
            db.Commit();
            return 0;
        }
        if (isWord(words, 0, {"ROLLBACK"})) {
            db.Rollback();
            return 0;
        }
        if (isWord(words, 0, {"BEGIN"})) {
            db.StartTransaction();
            return 0;
        }
    }
    if (!needsRows && count == 2 && isWord(words, 0, {"START"}) && isWord(words, 1, {"TRANSACTION"})) {
        db.StartTransaction();
        return 0;
    }
    const bool savepointCommand =
        isWord(words, 0, {"SAVEPOINT", "RELEASE"}) || (isWord(words, 0, {"ROLLBACK"}) && isWord(words, 1, {"TO"}));
    QSqlDatabase conn = resumeTransaction(db, statement.text);
    // A table lock opens a transaction lasting until the next commit or rollback.
    const bool openedForLock = isWord(words, 0, {"LOCK"}) && !sessionOf(db).inTransaction;
    if (openedForLock)
        db.StartTransaction();

    if (preparedOn)
        releaseStale(query, *preparedOn);
    const bool guarded = db.InTransaction() && !savepointCommand;
    // What a transaction would lose with its session: a write or lock done, a read that wrote
    // (asked of the server below), a statement lost before its end was known or a write stopped by
    // the loss (runStatement).
    const bool writes = guarded && !readsOnly(words);
    const auto openSavepoint = [&] {
        QSqlQuery savepoint(conn);
        if (!savepoint.exec(QStringLiteral("SAVEPOINT tavro_stmt")))
            throw serverError(savepoint.lastError(), statement.text, conn);  // named by the statement it guards
    };
    if (guarded)
        openSavepoint();
    RowsDigest digest;  // of the rows read inside a transaction
    bool ok;
    if (statement.names.isEmpty()) {
        unsettled = guarded;
        ok = query.exec(statement.text);
    } else {
        ok = query.prepare(statement.positional);
        if (!ok && guarded && query.lastError().nativeErrorCode() == QLatin1String("25P02")) {
            // The query held a statement of the session the host has since replaced: freeing it
            // failed and took the savepoint's work with it. The query holds none now: prepared again.
            rollbackToSavepoint(conn, QStringLiteral("tavro_stmt"));
            openSavepoint();
            ok = query.prepare(statement.positional);
        }
        if (ok && preparedOn)
            *preparedOn = PreparedOn{conn.connectionName(), currentSession(conn)};
        if (ok) {
            for (int i = 0; i < values.size(); ++i)
                query.bindValue(i, values.at(i));
            unsettled = guarded;
            ok = query.exec();
        }
    }
    QSqlError error = query.lastError();
    if (ok && needsRows) {
        if (!query.isSelect()) {
            ok = false;
            error = QSqlError(QStringLiteral("O comando não devolve linhas."), QString(), QSqlError::StatementError);
        } else {
            try {
                if (guarded)
                    digest.drawn = selectListDraws(statement.text);
                readRows(query, guarded ? &digest : nullptr);
            } catch (...) {
                if (guarded) {
                    rollbackToSavepoint(conn, QStringLiteral("tavro_stmt"));
                }
                throw;
            }
            // Rows stream in: an error may come with any of them.
            if (query.lastError().isValid()) {
                ok = false;
                error = query.lastError();
            }
        }
    }
    if (!ok) {
        if (guarded)
            rollbackToSavepoint(conn, QStringLiteral("tavro_stmt"));  // before reading the catalog for the error
        EDatabaseError failure = serverError(error, statement.text, conn, &query);
        if (openedForLock)
            db.Rollback();  // no lock was taken: no transaction either
        throw failure;
    }
    const int affected = query.isSelect() ? -1 : query.numRowsAffected();
    if (writes)
        sessionOf(db).held = true;
    if (guarded) {
        // Asked of every read: one that wrote is among the writes the transaction runs again. The
        // transaction's id comes with the first release that finds one.
        const Ask ask = writes ? Ask::Nothing : sessionOf(db).held ? Ask::Statement : Ask::Transaction;
        QStringList identity;
        // A write's own id is asked until one that touched rows has it: one read of the lock table
        // a transaction, enough to tell after a restart whether its commit survived.
        quint32 ownXid = 0;
        const bool takeOwn = writes && !ownXidTaken(sessionOf(db));
        const bool wrote = releaseAndAskWrote(conn, statement.text, ask, sessionOf(db).xid,
                                              sessionOf(db).identityPending ? &identity : nullptr, takeOwn ? &ownXid : nullptr);
        SessionState& state = sessionOf(db);
        if (ownXid != 0 && affected > 0)
            state.ownXidAt = static_cast<qsizetype>(state.steps.size());
        if (!identity.isEmpty()) {
            state.identityPending = false;
            state.starts = startsOf(identity);
        }
        if (wrote)
            state.held = true;
        unsettled = false;
        // Every statement, a read too, is run again and compared should the transaction be begun
        // again on another session.
        logStep(state, statement, values, affected, writes || wrote, needsRows ? &digest : nullptr, readRow, std::move(identity),
                ownXid);
    }
    SessionState& state = sessionOf(db);
    if (!state.inTransaction) {
        // The connection answers (the host may have opened it again): a later loss is a new one.
        forgetLoss(state);
    }
    return affected;
}

}  // namespace

int runScript(TDatabase& db, const QString& text, const TParams* params, const ReadRow* readRow)
{
    QStringList statements = splitStatements(text);
    if (statements.isEmpty())
        return 0;  // blank, or only comments
    // An Oracle-style block: "BEGIN stmt; ...; END;"
    const QStringList first = leadingKeywords(statements.first(), 2);
    bool block = false;
    if (!first.isEmpty() && first.first() == QLatin1String("BEGIN") && first.size() > 1 && first.at(1) != QLatin1String("WORK") &&
        first.at(1) != QLatin1String("TRANSACTION")) {
        block = true;
        statements.first() = afterLeadingKeyword(statements.first()).trimmed();
        if (leadingKeywords(statements.last(), 2) == QStringList{QStringLiteral("END")})
            statements.removeLast();
        statements.removeAll(QString());
    }
    auto runOne = [&](const QString& sql) {
        const Statement st = Statement::parse(sql);
        const QVariantList values = bindValues(st.names, params);
        QSqlQuery query(connectionFor(db, sql));
        query.setForwardOnly(true);
        return runStatement(db, query, st, values, {}, nullptr, readRow);
    };
    if (statements.size() == 1 && !block)
        return runOne(statements.first());
    if (statements.isEmpty())
        return 0;
    if (!block &&
        (first == QStringList{QStringLiteral("BEGIN")} || first == QStringList{QStringLiteral("BEGIN"), QStringLiteral("WORK")} ||
         first == QStringList{QStringLiteral("BEGIN"), QStringLiteral("TRANSACTION")} ||
         first == QStringList{QStringLiteral("START"), QStringLiteral("TRANSACTION")})) {
        // The text opens its own transaction: its statements in order; a failure rolls it back.
        int total = 0;
        try {
            for (const QString& sql : statements)
                total += qMax(0, runOne(sql));
        } catch (...) {
            db.Rollback();
            throw;
        }
        return total;
    }

    // Several statements: one unit, in a transaction of its own or under a savepoint of the
    // caller's; a COMMIT or ROLLBACK among them ends the session's transaction.
    QSqlDatabase conn = resumeTransaction(db, statements.first());
    // A transaction lost with its connection holds the unit too: its savepoint says the loss.
    bool ownTransaction = !sessionOf(db).inTransaction;
    bool lockTaken = false;
    QString savepoint;
    quint64 serial = 0;
    auto openScope = [&] {
        if (ownTransaction) {
            db.StartTransaction();
        } else {
            SessionState& state = sessionOf(db);
            savepoint = QStringLiteral("tavro_save_%1").arg(state.savepointDepth + 1);
            execControl(conn, QStringLiteral("SAVEPOINT ") + savepoint);
            ++sessionOf(db).savepointDepth;
        }
        serial = sessionOf(db).serial;
    };
    auto scopeAlive = [&] {
        const SessionState& state = sessionOf(db);
        return state.inTransaction && state.serial == serial;
    };
    openScope();
    int total = 0;
    try {
        for (int i = 0; i < statements.size(); ++i) {
            if (!scopeAlive()) {
                // Ended by a COMMIT or ROLLBACK of the block: the rest runs in a new transaction.
                ownTransaction = !db.InTransaction();
                savepoint.clear();
                openScope();
            }
            if (leadingKeyword(statements.at(i)) == QLatin1String("LOCK"))
                lockTaken = true;
            const int n = runOne(statements.at(i));
            if (n > 0)
                total += n;
        }
    } catch (...) {
        if (scopeAlive()) {
            if (ownTransaction) {
                db.Rollback();
            } else {
                rollbackToSavepoint(conn, savepoint);
                SessionState& state = sessionOf(db);
                dropSteps(state, state.savepointDepth--);
            }
        }
        throw;
    }
    if (scopeAlive()) {
        if (ownTransaction) {
            if (!lockTaken)
                db.Commit();  // a table lock keeps its transaction open until the next commit
        } else {
            execControl(conn, QStringLiteral("RELEASE SAVEPOINT ") + savepoint);
            SessionState& state = sessionOf(db);
            releaseDepth(state, state.savepointDepth--);
        }
    }
    return total;
}

namespace {

QString captured(const QString& text, const char* pattern)
{
    const QRegularExpression re(QString::fromLatin1(pattern));
    const QRegularExpressionMatch m = re.match(text);
    return m.hasMatch() ? m.captured(1) : QString();
}

// The names a text quotes, in order.
QStringList quotedNames(const QString& text)
{
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]+)\""));
    QStringList names;
    for (const QRegularExpressionMatch& m : quoted.globalMatch(text))
        names << m.captured(1);
    return names;
}

QStringList lookupRow(const QSqlDatabase& connection, const QString& sql, const QStringList& values)
{
    QSqlQuery q(connection);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return {};
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (!q.exec() || !q.next())
        return {};
    QStringList row;
    for (int i = 0; i < q.record().count(); ++i)
        row << q.value(i).toString();
    return row;
}

QString lookupSchema(const QSqlDatabase& connection, const QString& sql, const QStringList& values)
{
    return lookupRow(connection, sql, values).value(0);
}

// The codes of a session the server ended (administrator, crash, start-up, database dropped, idle
// time-out, idle-in-transaction or transaction time-out) and the class of a failed connection.
bool endedSession(const QString& sqlState)
{
    return sqlState.startsWith(QLatin1String("57P")) || sqlState == QLatin1String("25P03") ||
           sqlState == QLatin1String("25P04") || sqlState.startsWith(QLatin1String("08"));
}

// What the server's error fields name (libpq's diagnostics of the failed result); empty when the
// driver keeps no result of that error.
struct ErrorFields {
    QString schema;
    QString table;
    QString constraint;
};

ErrorFields errorFields(const QSqlQuery* query, const QString& sqlState)
{
    const QSqlResult* result = query ? query->result() : nullptr;
    const QVariant handle = result ? result->handle() : QVariant();
    // Qt names the handle's type by libpq's struct: "pg_result*" (older versions "PGresult*").
    if (!handle.isValid() || (qstrcmp(handle.typeName(), "pg_result*") != 0 && qstrcmp(handle.typeName(), "PGresult*") != 0))
        return {};
    const PGresult* r = *static_cast<PGresult* const*>(handle.constData());
    auto field = [r](int code) {
        const char* v = r ? PQresultErrorField(r, code) : nullptr;
        return v ? QString::fromUtf8(v) : QString();
    };
    if (sqlState.isEmpty() || field(PG_DIAG_SQLSTATE) != sqlState)
        return {};  // not the result of this error
    return {field(PG_DIAG_SCHEMA_NAME), field(PG_DIAG_TABLE_NAME), field(PG_DIAG_CONSTRAINT_NAME)};
}

// The Portuguese line of a foreign key's refusal. The server's text has three names when the row is
// still referred to ("on table X violates foreign key constraint C on table Y") and two when the
// row refers to no row ("on table X violates foreign key constraint C"), in every language.
QString foreignKeyLine(const QSqlDatabase& connection, const QString& server, const QString& statement, const QString& name,
                       const ErrorFields& fields, QString* schema)
{
    const QStringList names = quotedNames(server.section(QLatin1Char('\n'), 0, 0));
    const bool referred = names.size() >= 3 || (names.size() < 2 && leadingKeyword(statement) == QLatin1String("DELETE"));
    // The constraint's tables from the catalogue: the referring one and the one referred to.
    const QStringList row =
        lookupRow(connection,
                  QStringLiteral("select n.nspname, upper(fn.nspname || '.' || f.relname), upper(pn.nspname || '.' || p.relname) "
                                 "from pg_constraint c join pg_namespace n on n.oid = c.connamespace "
                                 "join pg_class f on f.oid = c.conrelid join pg_namespace fn on fn.oid = f.relnamespace "
                                 "join pg_class p on p.oid = c.confrelid join pg_namespace pn on pn.oid = p.relnamespace "
                                 "where c.contype = 'f' and c.conname = $1 and (coalesce($2, '') = '' or n.nspname = $2) "
                                 "and (coalesce($3, '') = '' or f.relname = $3 or p.relname = $3) "
                                 "order by pg_table_is_visible(f.oid) desc limit 1"),
                  {name, fields.schema, fields.table.isEmpty() ? names.value(0) : fields.table});
    *schema = row.value(0);
    QString table = row.value(referred ? 1 : 2);
    if (table.isEmpty()) {
        // Not in the catalogue: the table the server's text names.
        const QStringList detail = quotedNames(server.section(QLatin1Char('\n'), 1));
        table = (referred ? names.value(2) : detail.value(detail.size() - 1)).toUpper();
    }
    if (referred) {
        return table.isEmpty() ? QStringLiteral(
                                     "O registro não pode ser excluído nem ter a chave alterada: outros registros "
                                     "ainda se referem a ele.")
                               : QStringLiteral(
                                     "O registro não pode ser excluído nem ter a chave alterada: registros da "
                                     "tabela %1 ainda se referem a ele.")
                                     .arg(table);
    }
    return table.isEmpty()
               ? QStringLiteral("O registro não pode ser gravado: ele se refere a um registro que não existe.")
               : QStringLiteral("O registro não pode ser gravado: ele se refere a um registro que não existe na tabela %1.")
                     .arg(table);
}

}  // namespace

EDatabaseError lostConnection(const QString& connectionName, const QString& statement, const QString& sqlState,
                              const QString& serverMessage)
{
    SessionState& state = sessions()[connectionName];
    state.lost = true;
    if (state.lossText.isEmpty()) {
        const QString line = firstLine(statement);
        state.lossText = ConnectionLostText() + (line.isEmpty() ? QStringLiteral(" (conexão '%1')").arg(connectionName)
                                                                : QStringLiteral("\nSQL: ") + line);
    }
    return EDatabaseError::Lost(state.lossText, connectionName, false, sqlState, serverMessage);
}

QSqlDatabase connectionFor(TDatabase& db, const QString& statement)
{
    if (db.Handle() && !db.Connected())
        throw lostConnection(db.ConnectionName(), statement);
    QSqlDatabase conn = db.Connection();
    settleSession(conn);
    return conn;
}

QSqlDatabase resumeTransaction(TDatabase& db, const QString& statement)
{
    QSqlDatabase conn = connectionFor(db, statement);
    SessionState& state = sessionOf(db);
    // The transaction went with the session the host replaced: it goes on on the new one, unsaid,
    // with its work, unless the new session refuses its writes.
    if (state.inTransaction && state.replaced)
        beginAgain(db, conn, state);
    // A statement outside a transaction is stored as it runs: the caller went on past the one given
    // up, whose commit no longer follows.
    if (!state.inTransaction)
        state.givenUp.clear();
    return conn;
}

quint64 currentSession(const QSqlDatabase& connection)
{
    noteSession(connection);
    return sessions()[connection.connectionName()].session;
}

void releaseStale(QSqlQuery& query, PreparedOn& preparedOn)
{
    const QSqlDatabase conn = QSqlDatabase::database(preparedOn.connection, false);
    PGconn* pg = pgConnection(conn);
    if (preparedOn.session == 0 || !pg || currentSession(conn) == preparedOn.session)
        return;
    // The driver frees the statement on the session now serving the connection, where it is not:
    // under a savepoint of its own, so that the failure does not end that session's transaction.
    QSqlQuery control(conn);
    const bool guarded = PQtransactionStatus(pg) != PQTRANS_IDLE && control.exec(QStringLiteral("SAVEPOINT tavro_free"));
    const bool forwardOnly = query.isForwardOnly();
    const QSql::NumericalPrecisionPolicy precision = query.numericalPrecisionPolicy();
    query = QSqlQuery(conn);
    query.setForwardOnly(forwardOnly);
    query.setNumericalPrecisionPolicy(precision);
    if (guarded && control.exec(QStringLiteral("ROLLBACK TO SAVEPOINT tavro_free")))
        control.exec(QStringLiteral("RELEASE SAVEPOINT tavro_free"));
    preparedOn.session = 0;
}

void noteSession(const QSqlDatabase& connection)
{
    noteBackend(sessions()[connection.connectionName()], connection);
}

void settleSession(const QSqlDatabase& connection)
{
    settleBackend(sessions()[connection.connectionName()], connection);
}

EDatabaseError serverError(const QSqlError& error, const QString& statement, const QSqlDatabase& connection,
                           const QSqlQuery* query)
{
    const QString sqlState = error.nativeErrorCode();
    QString server = error.databaseText().trimmed();
    if (server.isEmpty())
        server = error.driverText().trimmed();
    static const QRegularExpression prefix(QStringLiteral("^(ERROR|FATAL|PANIC):\\s+"));
    server.remove(prefix);
    server.replace(QRegularExpression(QStringLiteral("\\n(DETAIL|HINT|CONTEXT):\\s+")), QStringLiteral("\n\\1: "));
    // Qt appends the SQLSTATE in parentheses to the texts of a failed result, "()" when it has none.
    server.remove(QRegularExpression(QStringLiteral("\\s*\\(([0-9A-Z]{5})?\\)$")));

    // A lost connection: the server's or the client library's text says only that it closed. The
    // server's codes of an ended session say so at once, before libpq has seen the socket close.
    PGconn* pg = pgConnection(connection);
    if (!connection.isOpen() || endedSession(sqlState) || (pg && diedWith(pg)))
        return lostConnection(connection.connectionName(), statement, sqlState, server);

    TDbErrorKind kind = TDbErrorKind::Other;
    // An exclusion constraint is the uniqueness of a key under a condition.
    if (sqlState == QLatin1String("23505") || sqlState == QLatin1String("23P01"))
        kind = TDbErrorKind::Unique;
    else if (sqlState == QLatin1String("23503"))
        kind = TDbErrorKind::ForeignKey;
    else if (sqlState == QLatin1String("23514"))
        kind = TDbErrorKind::Check;
    else if (sqlState == QLatin1String("23502"))
        kind = TDbErrorKind::NotNull;

    QString constraint;
    QString headline;
    if (kind != TDbErrorKind::Other && connection.isOpen()) {
        const ErrorFields fields = errorFields(query, sqlState);
        const QString table = captured(server, "(?:on table|of relation|for relation) \"([^\"]+)\"");
        if (kind == TDbErrorKind::NotNull) {
            const QString column = captured(server, "column \"([^\"]+)\"");
            const QString schema =
                lookupSchema(connection,
                             QStringLiteral("select n.nspname from pg_class c join pg_namespace n on n.oid = c.relnamespace "
                                            "where c.relname = $1 order by pg_table_is_visible(c.oid) desc limit 1"),
                             {table});
            if (!column.isEmpty())
                constraint = (schema.isEmpty() ? QString() : schema + QLatin1Char('.')) + table + QLatin1Char('.') + column;
        } else {
            const QString name = fields.constraint.isEmpty() ? captured(server, "constraint \"([^\"]+)\"") : fields.constraint;
            if (!name.isEmpty()) {
                QString schema;
                if (kind == TDbErrorKind::ForeignKey) {
                    headline = foreignKeyLine(connection, server, statement, name, fields, &schema);
                } else {
                    schema = lookupSchema(
                        connection,
                        QStringLiteral("select n.nspname from pg_constraint c join pg_namespace n on n.oid = c.connamespace "
                                       "left join pg_class t on t.oid = c.conrelid "
                                       "where c.conname = $1 and ($2 = '' or t.relname = $2) "
                                       "union all "
                                       "select n.nspname from pg_class i join pg_namespace n on n.oid = i.relnamespace "
                                       "where i.relkind = 'i' and i.relname = $1 limit 1"),
                        {name, table});
                }
                if (schema.isEmpty())
                    schema = fields.schema;
                constraint = (schema.isEmpty() ? QString() : schema + QLatin1Char('.')) + name;
            }
        }
        constraint = constraint.toUpper();
    }
    QString message = server;
    // A stored value the server cannot hand over as text (past 1 GB in the escape form the driver
    // reads): the server says so in English only.
    if (sqlState == QLatin1String("54000") && server.startsWith(QLatin1String("result of bytea output conversion is too large")))
        message =
            QStringLiteral("O valor guardado é grande demais para ser lido: passa de 1 GB na forma em que o servidor o envia.");
    if (!constraint.isEmpty()) {
        const qsizetype eol = message.indexOf(QLatin1Char('\n'));
        message.insert(eol < 0 ? message.size() : eol, QStringLiteral(" (%1)").arg(constraint));
    }
    if (!headline.isEmpty())
        message = headline + QLatin1Char('\n') + message;
    const QString line = firstLine(statement);
    if (!line.isEmpty())
        message += QStringLiteral("\nSQL: ") + line;
    return EDatabaseError(message, kind, constraint, sqlState, server);
}

}  // namespace tavro::db

bool ShowConnectionLoss(const EDatabaseError& error)
{
    if (error.LostConnection().isEmpty())
        return true;
    const auto it = sessions().find(error.LostConnection());
    if (it == sessions().end())
        return true;
    // The commit's report of a lost transaction is the message of that loss.
    const bool show = error.ReportsLostTransaction() || !it->lossShown;
    it->lossShown = true;
    return show;
}

void ForgetShownConnectionLosses()
{
    for (SessionState& state : sessions())
        forgetLoss(state, true);
}

TNestedLossScope::TNestedLossScope()
{
    for (auto it = sessions().begin(); it != sessions().end(); ++it) {
        if (it->lossShown || !it->lossText.isEmpty())
            m_around.insert(it.key(), Shown{it->lossShown, it->lossText, it->backend});
        forgetLoss(*it, true);
    }
}

TNestedLossScope::~TNestedLossScope()
{
    for (auto it = m_around.cbegin(); it != m_around.cend(); ++it) {
        const auto state = sessions().find(it.key());
        // Another session under the name since: what was shown was of the one before.
        if (state == sessions().end() || state->backend != it->backend)
            continue;
        state->lossShown = state->lossShown || it->shown;
        if (!it->text.isEmpty())
            state->lossText = it->text;
    }
}
