#include "platform/db/updatesql.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/sqlparser.h"

TUpdateSQL::TUpdateSQL(QObject* owner) : QObject(owner) {}

TUpdateSQL::~TUpdateSQL() = default;

QString TUpdateSQL::databaseName() const
{
    if (auto* query = qobject_cast<TQuery*>(m_dataSet.data()))
        return query->DatabaseName();
    return QString();
}

TQuery* TUpdateSQL::Query(TUpdateKind kind)
{
    TQuery*& query = m_queries[kind];
    if (!query)
        query = new TQuery(this);
    query->SetDatabaseName(databaseName());
    if (query->SQL().List() != m_sql[kind].List())
        query->SQL().Assign(m_sql[kind]);
    return query;
}

void TUpdateSQL::SetParams(TUpdateKind kind)
{
    if (!m_dataSet)
        DatabaseError(QStringLiteral("%1: o objeto de atualização não tem conjunto de dados.").arg(objectName()));
    TQuery* query = Query(kind);
    TParams& params = query->Params();
    for (int i = 0; i < params.Count(); ++i) {
        TParam& p = params[i];
        QString name = p.Name();
        const bool old = name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
        if (old)
            name = name.mid(4);
        TField* field = m_dataSet->FindField(name);
        if (!field)
            continue;
        p.SetDataType(field->DataType());
        p.SetValue(old ? field->OldValue() : field->Value());
    }
}

void TUpdateSQL::ExecSQL(TUpdateKind kind)
{
    if (tavro::db::isBlankSql(m_sql[kind].Text()))
        return;  // empty or only a comment: nothing to write
    TQuery* query = Query(kind);
    query->ExecSQL(readRow(kind, *query));
    if (query->RowsAffected() == 0)
        DatabaseError(QStringLiteral("A gravação falhou: o registro foi alterado ou excluído por outro usuário.\nSQL: %1")
                          .arg(tavro::db::firstLine(m_sql[kind].Text())));
}

tavro::db::ReadRow TUpdateSQL::readRow(TUpdateKind kind, TQuery& query)
{
    // Kept only inside a transaction, which may have to run the write again on another session.
    if (kind == ukInsert || !m_dataSet || !query.Database()->InTransaction())
        return {};
    // The dataset's field names, made again only when its fields change.
    const int count = m_dataSet->FieldCount();
    bool same = m_readColumns && m_readColumns->size() == count;
    for (int i = 0; same && i < count; ++i)
        same = m_readColumns->at(i) == m_dataSet->Fields(i)->FieldName();
    if (!same) {
        QStringList columns;
        for (int i = 0; i < count; ++i)
            columns << m_dataSet->Fields(i)->FieldName();
        m_readColumns = std::make_shared<const QStringList>(std::move(columns));
    }
    return {m_readColumns, m_dataSet->oldRowValues()};
}

void TUpdateSQL::Apply(TUpdateKind kind)
{
    if (tavro::db::isBlankSql(m_sql[kind].Text()))
        return;
    SetParams(kind);
    ExecSQL(kind);
}
