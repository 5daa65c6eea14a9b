#include "platform/db/query.h"

#include "platform/db/database.h"
#include "platform/db/datetext.h"
#include "platform/db/session.h"
#include "platform/db/sqlparser.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <libpq-fe.h>

using tavro::db::Statement;

struct TQuery::PreparedStatement {
    Statement statement;
    QSqlQuery query;
};

namespace {

// PostgreSQL type oids of result columns.
TFieldType fieldTypeOfOid(int oid)
{
    switch (oid) {
    case 16:
        return ftBoolean;
    case 17:
        return ftBlob;
    case 20:
        return ftLargeint;
    case 21:
        return ftSmallint;
    case 23:
    case 26:
        return ftInteger;
    case 700:
    case 701:
    case 790:
    case 1700:
        return ftFloat;
    case 1082:
    case 1114:
    case 1184:
        return ftDateTime;
    case 1083:
    case 1266:
        return ftTime;
    default:
        return ftString;
    }
}

// The driver's result of the current row, when the driver is PostgreSQL's.
const PGresult* pgResult(const QSqlQuery& q)
{
    const QVariant h = q.result()->handle();
    if (!h.isValid() || (qstrcmp(h.typeName(), "pg_result*") != 0 && qstrcmp(h.typeName(), "PGresult*") != 0))
        return nullptr;
    return *static_cast<PGresult* const*>(h.constData());
}

}  // namespace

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
        DatabaseError(QStringLiteral("%1: Database '%2' not found").arg(Name(), m_databaseName));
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
        DatabaseError(QStringLiteral("%1: No SQL statement available").arg(Name()));
    const QString text = statements.size() == 1 ? statements.first() : m_sql.Text();
    auto prepared = std::make_unique<PreparedStatement>(PreparedStatement{Statement::parse(text), QSqlQuery(db->Connection())});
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
    if (tavro::db::splitStatements(m_sql.Text()).size() != 1)
        DatabaseError(QStringLiteral("%1: Open needs exactly one statement").arg(Name()));
    bindMasterParams();
    if (m_statement && m_statement->query.driver() != db->Connection().driver())
        m_statement.reset();
    Prepare();
    const Statement& st = m_statement->statement;
    const QVariantList values = tavro::db::bindValues(st.names, &m_params);
    tavro::db::runStatement(*db, m_statement->query, st, values, [this](QSqlQuery& q) {
        const QSqlRecord record = q.record();
        const int n = record.count();
        std::vector<FieldDef> defs;
        defs.reserve(static_cast<size_t>(n));
        QList<int> dateColumns;
        std::vector<char> fromText(static_cast<size_t>(n), 0);  // date and timestamp: read from the text
        bool anyFromText = false;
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
        setFieldDefs(defs);
        tavro::db::LocalDateText dates;
        while (q.next()) {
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
            appendRow(std::move(row));
        }
    });
    m_statement->query.finish();
    m_rowsAffected = -1;
}

void TQuery::InternalClose()
{
    if (m_statement)
        m_statement->query.finish();
}

void TQuery::ExecSQL()
{
    TDatabase* db = database();
    bindMasterParams();
    m_rowsAffected = tavro::db::runScript(*db, m_sql.Text(), &m_params);
}

void TQuery::RunAtomically(const std::function<void()>& work)
{
    database()->RunInSavepoint(work);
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

void TQuery::MasterChanged(TField* field)
{
    if (field || !Active() || !m_master || !m_master->DataSet())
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
