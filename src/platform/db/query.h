#pragma once
// A query on a named database: SQL as lines with typed named parameters (":empresa"), Open for
// result rows (buffered in the dataset), ExecSQL for other statements. The database is found by
// DatabaseName ("Data_Base", any case) when the query runs. A data source as master binds the
// parameters that a master field names and reopens the query when the master row changes.

#include "platform/db/dataset.h"
#include "platform/db/params.h"
#include "platform/db/strings.h"

#include <QPointer>
#include <QSqlQuery>
#include <memory>

class TDatabase;
namespace tavro::db {
struct ReadRow;
}

class TQuery : public TDataSet {
    Q_OBJECT
public:
    explicit TQuery(QObject* owner = nullptr);
    ~TQuery() override;

    const QString& DatabaseName() const { return m_databaseName; }
    void SetDatabaseName(const QString& name);
    // The database of DatabaseName; raises when no database has that name.
    TDatabase* Database() const;

    // Changing the SQL closes the query and parses the parameters again; parameters whose names
    // remain keep their type and value.
    TStrings& SQL() { return m_sql; }
    const TStrings& SQL() const { return m_sql; }
    TParams& Params() { return m_params; }
    const TParams& Params() const { return m_params; }
    TParam& ParamByName(const QString& name) { return m_params.ParamByName(name); }
    int ParamCount() const { return m_params.Count(); }

    void Prepare();
    void Unprepare();
    bool Prepared() const { return m_statement != nullptr; }

    // Runs a statement that returns no rows. A text of several statements separated by ';' (also
    // between BEGIN and END) runs them in order as one unit; a COMMIT or ROLLBACK among them ends
    // the session's transaction, LOCK TABLE opens one that lasts until the next commit.
    void ExecSQL();
    // The same for a dataset's write: readRow holds the values the dataset read of the row its
    // modification or deletion finds, which it must still hold should the write run again.
    void ExecSQL(const tavro::db::ReadRow& readRow);
    int RowsAffected() const { return m_rowsAffected; }

    // Rows read as they are needed (a browse over a large result): the query opens a server cursor,
    // counts the rows and reads them in blocks as they are used; edits, cached updates, bookmarks and
    // Locate work as with all rows read. Takes effect at the next open; opened inside a transaction,
    // or when the cursor cannot be opened, the query reads all rows at once.
    bool FetchOnDemand() const { return m_fetchOnDemand; }
    void SetFetchOnDemand(bool onDemand) { m_fetchOnDemand = onDemand; }
    // Closes the cursors of the connection that queries let go while they could not be closed (its
    // transaction had failed); those that still cannot be closed are kept for the next call.
    static void CloseLeftCursors(const QString& connection);

    // Master data source (master-detail).
    TDataSource* DataSource() const { return m_master; }
    void SetDataSource(TDataSource* master);

protected:
    void InternalOpen() override;
    void InternalClose() override;
    void RunAtomically(const std::function<void()>& work) override;
    void keepUntilCommitted(std::function<void()> undo, std::function<void()> redo) override;
    void MasterChanged(TField* field) override;
    void fetchRows(int from, int count, std::vector<Row>& rows) override;
    void rowsOnDemandDone() override;

private:
    struct PreparedStatement;
    struct Cursor;
    struct RowReader;
    bool openCursor(TDatabase& db, const QVariantList& values);
    void readAll(TDatabase& db, const QVariantList& values, const std::function<void(Row&&)>& sink, bool defineFields);
    void closeCursor();
    void sqlChanged();
    void bindMasterParams();
    // The master's row holds the values the parameters taken from it were last bound to.
    bool sameMasterValues() const;
    TDatabase* database() const;

    QString m_databaseName;
    TStrings m_sql;
    TParams m_params;
    std::unique_ptr<PreparedStatement> m_statement;
    int m_rowsAffected = -1;
    QPointer<TDataSource> m_master;
    bool m_fetchOnDemand = false;
    std::unique_ptr<Cursor> m_cursor;
};
