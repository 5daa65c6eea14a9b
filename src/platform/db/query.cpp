#include "platform/db/query.h"

#include "platform/db/database.h"
#include "platform/db/datetext.h"
#include "platform/db/session.h"
#include "platform/db/sqlparser.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QSqlError>
#include <QSqlResult>
#include <QHash>
#include <algorithm>
#include <libpq-fe.h>

using tavro::db::pgResult;
using tavro::db::Statement;

struct TQuery::PreparedStatement {
    Statement statement;
    QSqlQuery query;
    tavro::db::PreparedOn preparedOn;
    PreparedStatement(Statement s, QSqlQuery q) : statement(std::move(s)), query(std::move(q)) {}
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;
    // A statement of a session the host has since replaced is let go without harm to the new one.
    ~PreparedStatement() { tavro::db::releaseStale(query, preparedOn); }
};

namespace {

// PostgreSQL type oids of result columns.
TFieldType fieldTypeOfOid(int oid)
{
    switch (oid) {
    case 16: return ftBoolean;
    case 17: return ftBlob;
    case 20: return ftLargeint;
    case 21: return ftSmallint;
    case 23:
    case 26: return ftInteger;
    case 700:
    case 701:
    case 790:
    case 1700: return ftFloat;
    case 1082:
    case 1114:
    case 1184: return ftDateTime;
    case 1083:
    case 1266: return ftTime;
    default: return ftString;
    }
}

}  // namespace

// Reads result rows into dataset rows: date and timestamp values from the result's text with the
// offset looked up once a day, the others as the driver gives them.
struct TQuery::RowReader {
    explicit RowReader(const QSqlRecord& record)
    {
        n = record.count();
        defs.reserve(static_cast<size_t>(n));
        fromText.assign(static_cast<size_t>(n), 0);
        for (int i = 0; i < n; ++i) {
            const QSqlField f = record.field(i);
            const TFieldType type = fieldTypeOfOid(f.typeID());
            const int size = type == ftString && f.length() > 0 ? f.length() : 0;
            defs.push_back(FieldDef{f.name(), type, size});
            if (type == ftDateTime)
                dateColumns.append(i);
            if (f.typeID() == 1082 || f.typeID() == 1114) {
                fromText[static_cast<size_t>(i)] = 1;
                anyFromText = true;
            }
        }
    }

    void readAll(QSqlQuery& q, const std::function<void(Row&&)>& sink, tavro::db::RowsDigest* digest = nullptr)
    {
        while (q.next()) {
            if (digest)
                digest->add(q, n);
            Row row;
            row.reserve(n);
            const PGresult* pg = anyFromText ? pgResult(q) : nullptr;
            const int at = q.isForwardOnly() ? 0 : q.at();
            for (int i = 0; i < n; ++i) {
                if (pg && fromText[static_cast<size_t>(i)] && !PQgetisnull(pg, at, i)) {
                    QDateTime value;
                    if (dates.read(PQgetvalue(pg, at, i), value)) {
                        row.append(QVariant(value));
                        continue;
                    }
                }
                row.append(q.value(i));
            }
            for (int i : dateColumns) {
                QVariant& v = row[i];
                if (v.typeId() == QMetaType::QDate)  // an SQL NULL stays null
                    v = v.isNull() ? QVariant() : QVariant(v.toDate().startOfDay());
            }
            sink(std::move(row));
        }
    }

    int n = 0;
    std::vector<FieldDef> defs;
    QList<int> dateColumns;
    std::vector<char> fromText;  // date and timestamp: read from the text
    bool anyFromText = false;
    tavro::db::LocalDateText dates;
};

TQuery::TQuery(QObject* owner) : TDataSet(owner)
{
    m_sql.OnChange = [this] { sqlChanged(); };
}

TQuery::~TQuery()
{
    SetDataSource(nullptr);
    closeSilently();
    m_statement.reset();
    if (TDatabase* db = TDatabase::FindDatabase(m_databaseName))
        db->unregisterDataSet(this);
}

void TQuery::SetDatabaseName(const QString& name)
{
    if (name == m_databaseName)
        return;
    Close();
    Unprepare();
    m_databaseName = name;
}

TDatabase* TQuery::Database() const
{
    TDatabase* db = TDatabase::FindDatabase(m_databaseName);
    if (!db)
        DatabaseError(QStringLiteral("%1: banco de dados '%2' não encontrado.").arg(Name(), m_databaseName));
    return db;
}

TDatabase* TQuery::database() const
{
    return Database();
}

void TQuery::sqlChanged()
{
    Close();
    Unprepare();
    TParams fresh;
    for (const QString& name : tavro::db::placeholderNames(m_sql.Text()))
        fresh.CreateParam(ftUnknown, name);
    fresh.AssignValues(m_params);
    m_params.Assign(fresh);
}

void TQuery::Prepare()
{
    if (m_statement)
        return;
    TDatabase* db = database();
    const QStringList statements = tavro::db::splitStatements(m_sql.Text());
    if (statements.isEmpty())
        DatabaseError(QStringLiteral("%1: não há comando SQL.").arg(Name()));
    const QString text = statements.size() == 1 ? statements.first() : m_sql.Text();
    auto prepared = std::make_unique<PreparedStatement>(Statement::parse(text), QSqlQuery(tavro::db::connectionFor(*db, text)));
    prepared->query.setForwardOnly(true);
    prepared->query.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    m_statement = std::move(prepared);
}

void TQuery::Unprepare()
{
    m_statement.reset();
}

void TQuery::bindMasterParams()
{
    if (!m_master || !m_master->DataSet())
        return;
    TDataSet* master = m_master->DataSet();
    for (int i = 0; i < m_params.Count(); ++i) {
        TParam& p = m_params[i];
        if (p.Bound())
            continue;
        TField* field = master->FindField(p.Name());
        if (!field)
            continue;
        if (p.DataType() == ftUnknown)
            p.SetDataType(field->DataType());
        p.SetValue(field->Value());
        p.SetBound(false);  // taken from the master again next time
    }
}

void TQuery::InternalOpen()
{
    TDatabase* db = database();
    db->registerDataSet(this);
    closeCursor();
    if (tavro::db::splitStatements(m_sql.Text()).size() != 1)
        DatabaseError(QStringLiteral("%1: Open precisa de exatamente um comando.").arg(Name()));
    bindMasterParams();
    if (m_statement && m_statement->query.driver() != tavro::db::connectionFor(*db, m_sql.Text()).driver())
        m_statement.reset();
    Prepare();
    const QVariantList values = tavro::db::bindValues(m_statement->statement.names, &m_params);
    m_rowsAffected = -1;
    if (openCursor(*db, values))
        return;
    readAll(
        *db, values, [this](Row&& row) { appendRow(std::move(row)); }, true);
}

void TQuery::readAll(TDatabase& db, const QVariantList& values, const std::function<void(Row&&)>& sink, bool defineFields)
{
    tavro::db::runStatement(
        db, m_statement->query, m_statement->statement, values,
        [&](QSqlQuery& q, tavro::db::RowsDigest* digest) {
            RowReader reader(q.record());
            if (defineFields)
                setFieldDefs(reader.defs);
            reader.readAll(q, sink, digest);
        },
        &m_statement->preparedOn);
    m_statement->query.finish();
}

// ---- rows read on demand ----

namespace {

// Runs a cursor statement; a failed one leaves nothing behind on the query.
bool run(QSqlQuery& q, const QString& sql)
{
    const bool done = q.exec(sql);
    if (!done)
        q.finish();
    return done;
}

// Runs work (false when it failed) under a savepoint of its own inside a transaction, so that a
// failure never aborts the caller's work; false when work or the savepoint failed.
bool underOwnSavepoint(const QSqlDatabase& conn, bool inTransaction, const std::function<bool()>& work)
{
    if (!inTransaction)
        return work();
    QSqlQuery control(conn);
    if (!run(control, QStringLiteral("SAVEPOINT tavro_rows")))
        return false;
    if (work())
        return run(control, QStringLiteral("RELEASE SAVEPOINT tavro_rows"));
    if (run(control, QStringLiteral("ROLLBACK TO SAVEPOINT tavro_rows")))
        run(control, QStringLiteral("RELEASE SAVEPOINT tavro_rows"));
    return false;
}

}  // namespace

struct TQuery::Cursor {
    QString connection;
    QString name;
    QSqlQuery fetch;
    QVariantList values;
    int position = -1;      // rows before the server cursor's next row, -1 when not known
    bool replaced = false;  // read again in full after the cursor was lost
    std::vector<Row> rows;  // that full read

    // The next count rows (fewer at the end) onto into; defs, when given, takes the columns.
    bool read(int count, std::vector<Row>& into, std::vector<FieldDef>* defs = nullptr)
    {
        if (!run(fetch, QStringLiteral("FETCH FORWARD %1 FROM %2").arg(count).arg(name)))
            return false;
        bool ok = fetch.isSelect();
        if (ok) {
            RowReader reader(fetch.record());
            reader.readAll(fetch, [&](Row&& row) { into.push_back(std::move(row)); });
            ok = !fetch.lastError().isValid();
            if (defs)
                *defs = std::move(reader.defs);
        }
        fetch.finish();
        return ok;
    }
};

namespace {

int& cursorCounter()
{
    static int counter = 0;
    return counter;
}

// A result another query left unread: the driver settles it before its next statement.
void settle(const QSqlDatabase& conn, PGconn* pg)
{
    if (pg && PQtransactionStatus(pg) == PQTRANS_ACTIVE) {
        QSqlQuery q(conn);
        q.exec(QStringLiteral("SELECT 1"));
    }
}

// Closes a cursor of the library's on the server; false when that cannot be tried now (the
// connection's transaction has failed: a holdable cursor outlives its rollback). A cursor already
// gone, with its connection or closed behind the library's back, counts as closed.
bool closeOnServer(const QSqlDatabase& conn, const QString& name)
{
    PGconn* pg = tavro::db::pgConnection(conn);
    if (!pg || PQstatus(pg) != CONNECTION_OK)
        return true;
    settle(conn, pg);
    const PGTransactionStatusType status = PQtransactionStatus(pg);
    if (status == PQTRANS_INERROR)
        return false;
    QSqlQuery q(conn);
    const QString close = QStringLiteral("CLOSE ") + name;
    if (status != PQTRANS_INTRANS) {
        run(q, close);
        return true;
    }
    // Under a savepoint of its own, so that a cursor already gone does not end the caller's work.
    if (!run(q, QStringLiteral("SAVEPOINT tavro_rows")))
        return false;
    if (run(q, close) || run(q, QStringLiteral("ROLLBACK TO SAVEPOINT tavro_rows")))
        run(q, QStringLiteral("RELEASE SAVEPOINT tavro_rows"));
    return true;
}

// The cursors whose dataset let them go while they could not be closed, by connection name.
QHash<QString, QStringList>& leftCursors()
{
    static QHash<QString, QStringList> left;
    return left;
}

}  // namespace

void TQuery::CloseLeftCursors(const QString& connection)
{
    auto it = leftCursors().find(connection);
    if (it == leftCursors().end())
        return;
    const QSqlDatabase conn = QSqlDatabase::database(connection, false);
    QStringList still;
    for (const QString& name : std::as_const(*it)) {
        if (!closeOnServer(conn, name))
            still << name;
    }
    if (still.isEmpty())
        leftCursors().erase(it);
    else
        *it = still;
}

namespace {

// Declares the cursor with the statement's values bound (typed as the driver would type them).
bool declareCursor(PGconn* pg, const QString& name, const QString& positional, const QVariantList& values)
{
    const QByteArray sql =
        (QStringLiteral("DECLARE ") + name + QStringLiteral(" SCROLL CURSOR WITH HOLD FOR ") + positional).toUtf8();
    const size_t n = static_cast<size_t>(values.size());
    std::vector<QByteArray> texts(n);
    std::vector<const char*> pointers(n, nullptr);
    std::vector<int> lengths(n, 0), formats(n, 0);
    std::vector<Oid> types(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const QVariant& v = values.at(static_cast<qsizetype>(i));
        if (v.isNull() || !v.isValid())
            continue;
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
            types[i] = 23;
            texts[i] = v.toString().toLatin1();
            break;
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
            types[i] = 20;
            texts[i] = v.toString().toLatin1();
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            types[i] = 1700;
            texts[i] = QByteArray::number(v.toDouble(), 'g', 17);
            break;
        case QMetaType::Bool:
            types[i] = 16;
            texts[i] = v.toBool() ? "t" : "f";
            break;
        case QMetaType::QByteArray:
            types[i] = 17;
            formats[i] = 1;
            texts[i] = v.toByteArray();
            break;
        default: texts[i] = v.toString().toUtf8();
        }
        pointers[i] = texts[i].constData();
        lengths[i] = static_cast<int>(texts[i].size());
    }
    PGresult* result =
        PQexecParams(pg, sql.constData(), static_cast<int>(n), types.data(), pointers.data(), lengths.data(), formats.data(), 0);
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    return ok;
}

}  // namespace

bool TQuery::openCursor(TDatabase& db, const QVariantList& values)
{
    // Inside a transaction a rollback would take the cursor with it: the rows are read at once.
    if (!m_fetchOnDemand || db.InTransaction())
        return false;
    const QString word = tavro::db::leadingKeyword(m_statement->statement.text).toUpper();
    if (word != QLatin1String("SELECT") && word != QLatin1String("WITH") && word != QLatin1String("VALUES"))
        return false;
    QSqlDatabase conn = db.Connection();
    PGconn* pg = tavro::db::pgConnection(conn);
    settle(conn, pg);
    if (!pg || PQtransactionStatus(pg) != PQTRANS_IDLE)
        return false;
    CloseLeftCursors(db.ConnectionName());
    const QString name = QStringLiteral("tavro_rows_%1").arg(++cursorCounter());
    // Declared outside a transaction, the cursor keeps the result on the server once its own
    // statement commits; a failure is reported by the full read that follows.
    if (!declareCursor(pg, name, m_statement->statement.positional, values))
        return false;

    m_cursor = std::make_unique<Cursor>();
    Cursor& c = *m_cursor;
    c.connection = db.ConnectionName();
    c.name = name;
    c.fetch = QSqlQuery(conn);
    c.fetch.setForwardOnly(true);
    c.fetch.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    c.values = values;
    std::vector<Row> first;
    first.reserve(kBlockRows);
    std::vector<FieldDef> defs;
    bool read = c.read(kBlockRows, first, &defs);
    int count = static_cast<int>(first.size());
    if (read && count == kBlockRows) {
        // The count: the rows after the first ones.
        read = run(c.fetch, QStringLiteral("MOVE FORWARD ALL IN %1").arg(name));
        count += read ? c.fetch.numRowsAffected() : 0;
        c.fetch.finish();
    } else {
        c.position = count;
    }
    if (!read) {
        closeCursor();
        return false;
    }
    setFieldDefs(defs);
    setRowsOnDemand(count, std::move(first));
    return true;
}

void TQuery::fetchRows(int from, int count, std::vector<Row>& rows)
{
    if (!m_cursor)
        DatabaseError(QStringLiteral("%1: as linhas não podem ser lidas sob demanda.").arg(Name()));
    Cursor& c = *m_cursor;
    if (!c.replaced) {
        TDatabase* db = database();
        const size_t before = rows.size();
        const bool ok = underOwnSavepoint(db->Connection(), db->InTransaction(), [&] {
            return (c.position == from || run(c.fetch, QStringLiteral("MOVE ABSOLUTE %1 IN %2").arg(from).arg(c.name))) &&
                   c.read(count, rows);
        });
        const int got = static_cast<int>(rows.size() - before);
        c.position = ok && got == count ? from + count : -1;
        if (ok)
            return;
        rows.resize(before);
        // The cursor is gone (closed on the server, or the session was reset): the rows are read
        // again in full, in the same order. A full read that fails too (the connection is lost)
        // replaces nothing: the next read tries again and says why it fails.
        std::vector<Row> all;
        readAll(
            *db, c.values, [&](Row&& row) { all.push_back(std::move(row)); }, false);
        c.rows = std::move(all);
        c.replaced = true;
    }
    const int end = std::min(from + count, static_cast<int>(c.rows.size()));
    for (int i = from; i < end; ++i)
        rows.push_back(c.rows[static_cast<size_t>(i)]);
}

void TQuery::rowsOnDemandDone()
{
    closeCursor();
}

void TQuery::closeCursor()
{
    if (!m_cursor)
        return;
    std::unique_ptr<Cursor> cursor = std::move(m_cursor);
    cursor->fetch.finish();
    // Closed even when its rows were read again in full: a read that failed in a failed
    // transaction left the cursor open. One that cannot be closed now is closed at the next chance
    // (the next cursor, the database handing its connection back), never left to a pool's next
    // client.
    const QSqlDatabase conn = QSqlDatabase::database(cursor->connection, false);
    if (!closeOnServer(conn, cursor->name))
        leftCursors()[cursor->connection].append(cursor->name);
    else
        CloseLeftCursors(cursor->connection);
}

void TQuery::InternalClose()
{
    closeCursor();
    if (m_statement)
        m_statement->query.finish();
}

void TQuery::ExecSQL()
{
    ExecSQL(tavro::db::ReadRow{});
}

void TQuery::ExecSQL(const tavro::db::ReadRow& readRow)
{
    TDatabase* db = database();
    bindMasterParams();
    m_rowsAffected = tavro::db::runScript(*db, m_sql.Text(), &m_params, readRow.columns ? &readRow : nullptr);
}

void TQuery::RunAtomically(const std::function<void()>& work)
{
    database()->RunInSavepoint(work);
}

void TQuery::keepUntilCommitted(std::function<void()> undo, std::function<void()> redo)
{
    database()->UndoneWithTransaction(std::move(undo), std::move(redo));
}

void TQuery::SetDataSource(TDataSource* master)
{
    if (master == m_master)
        return;
    if (m_master)
        m_master->removeDetail(this);
    m_master = master;
    if (master)
        master->addDetail(this);
}

bool TQuery::sameMasterValues() const
{
    TDataSet* master = m_master->DataSet();
    for (int i = 0; i < m_params.Count(); ++i) {
        const TParam& p = m_params[i];
        if (p.Bound())
            continue;
        const TField* field = master->FindField(p.Name());
        if (field && field->Value() != p.Value())
            return false;
    }
    return true;
}

void TQuery::MasterChanged(TField* field)
{
    if (field || !Active() || !m_master || !m_master->DataSet())
        return;
    // The master's row put back, posted or read again with the values the rows were read by: a
    // detail holding typing keeps it.
    if ((Editing() || CachedChangesPending()) && sameMasterValues())
        return;
    DisableControls();
    try {
        Close();
        Open();
    } catch (...) {
        EnableControls();
        throw;
    }
    EnableControls();
}
