#pragma once
// The update object of a cached-updates dataset: the statements that write a modified, inserted or
// deleted row. ":FIELD" takes the row's value of FIELD, ":OLD_FIELD" its value when read. A
// statement that is empty or only a comment writes nothing. A modify or delete that hits no row
// fails (the row was changed or removed by someone else).

#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/strings.h"

#include <QObject>
#include <QPointer>
#include <memory>

class TQuery;

class TUpdateSQL : public QObject {
    Q_OBJECT
public:
    explicit TUpdateSQL(QObject* owner = nullptr);
    ~TUpdateSQL() override;

    TStrings& ModifySQL() { return m_sql[ukModify]; }
    TStrings& InsertSQL() { return m_sql[ukInsert]; }
    TStrings& DeleteSQL() { return m_sql[ukDelete]; }
    TStrings& SQL(TUpdateKind kind) { return m_sql[kind]; }

    TDataSet* DataSet() const { return m_dataSet; }
    void SetDataSet(TDataSet* dataSet) { m_dataSet = dataSet; }

    // The query that runs the statement of kind (on the dataset's database).
    TQuery* Query(TUpdateKind kind);
    // Binds the parameters of kind's statement from the row being applied (or the current row).
    void SetParams(TUpdateKind kind);
    void ExecSQL(TUpdateKind kind);
    // SetParams then ExecSQL.
    void Apply(TUpdateKind kind);

private:
    QString databaseName() const;
    // What the dataset read of the row a modification or deletion finds: its fields' values.
    tavro::db::ReadRow readRow(TUpdateKind kind, TQuery& query);

    TStrings m_sql[3];
    std::shared_ptr<const QStringList> m_readColumns;  // the dataset's field names
    TQuery* m_queries[3] = {nullptr, nullptr, nullptr};
    QPointer<TDataSet> m_dataSet;
};
