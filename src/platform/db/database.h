#pragma once
// The database component: a name that queries find it by, attached to the host's open connection
// or opening one of its own from its parameter list, and the session rules of that connection:
// - outside a transaction every statement commits on its own;
// - StartTransaction, or a LOCK TABLE statement, opens a transaction lasting until Commit/Rollback;
// - inside a transaction each statement runs under a savepoint: a failing statement is undone alone
//   and raises, the transaction stays usable;
// - RunInSavepoint (used by ApplyUpdates) undoes only its own work when it fails inside a caller's
//   transaction.
// The transaction state belongs to the physical connection and is shared by every TDatabase
// attached to it.

#include "platform/db/strings.h"

#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>
#include <functional>

class TDataSet;
class TParams;

// The host's open connection: the name of a QSqlDatabase (QPSQL) connection of this process.
struct TDbHandle {
    QString connectionName;
};

class TDatabase : public QObject {
    Q_OBJECT
public:
    explicit TDatabase(QObject* owner = nullptr);
    ~TDatabase() override;  // detaches or closes; never closes the host's connection

    // Registry of databases by name, case-insensitive.
    static TDatabase* FindDatabase(const QString& name);
    const QString& DatabaseName() const { return m_databaseName; }
    void SetDatabaseName(const QString& name);

    // name=value lines ("DEFAULT COMPANY=1"). A connection of its own uses CONNINFO (a libpq
    // connection string), else SERVER NAME (a connection string, or a database name), and USER NAME
    // and PASSWORD.
    TStrings& Params() { return m_params; }
    const TStrings& Params() const { return m_params; }
    bool LoginPrompt() const { return m_loginPrompt; }
    void SetLoginPrompt(bool prompt) { m_loginPrompt = prompt; }
    const QString& DriverName() const { return m_driverName; }
    void SetDriverName(const QString& name) { m_driverName = name; }

    // Attaching uses the host's connection and runs no connect hook; nullptr detaches.
    void AttachHandle(TDbHandle* handle);
    void DetachHandle() { AttachHandle(nullptr); }
    TDbHandle* Handle() const { return m_handle; }
    void SetHandle(TDbHandle* handle) { AttachHandle(handle); }

    // Opens a connection of its own (unless attached) and runs AfterConnect; an error of the hook
    // closes the connection again and propagates.
    void Open();
    // Closes the datasets, then detaches or closes the connection of its own.
    void Close();
    bool Connected() const;
    void SetConnected(bool connected) { connected ? Open() : Close(); }
    std::function<void(TDatabase*)> AfterConnect;

    bool InTransaction() const;
    // A transaction was open when its connection was lost: InTransaction is false. Once the host
    // has opened the connection again the next statement, savepoint, StartTransaction or Commit
    // begins it again on the new session with its statements, run again in order and compared with
    // what they gave (reads included), on a session of the same login, database, role and search
    // path; one where anything differs is rolled back whole and reported with the operations to do
    // again. While the connection is still lost, Commit raises that report (Rollback only forgets
    // the transaction).
    bool TransactionLost() const;
    void StartTransaction();  // raises when one is already open
    void Commit();
    void Rollback();
    // Runs work atomically: under a savepoint inside an open transaction (rolled back to it on
    // failure, the transaction stays open), otherwise in a transaction of its own, committed on
    // success. A transaction lost with its connection is still open for this: the work never
    // commits on its own. The exception propagates.
    void RunInSavepoint(const std::function<void()>& work);
    // Work written inside a transaction is done only once the transaction commits: undo runs when
    // it is undone before (the transaction rolled back, lost with its connection or its commit
    // failed, or the nested save open now rolled back), the latest first; the commit drops it.
    // Outside a transaction the work is done and undo is dropped at once. A commit whose reply the
    // lost connection took runs undo too, and redo (when given) once the server, asked at the first
    // use of the session the host opened in its place, says it committed or cannot say: the work is
    // then done, as if the commit had answered.
    void UndoneWithTransaction(std::function<void()> undo, std::function<void()> redo = {});
    // The library that gave those undos and redos exits (its code may be unloaded next): every
    // connection's are dropped, of open transactions and of commits in doubt alike. The
    // transactions themselves and the questions to the server stay.
    static void ReleaseLibraryWork();

    // Runs one statement (or a block, as TQuery::ExecSQL) with optional parameters; rows affected.
    int Execute(const QString& sql, const TParams* params = nullptr);

    // Datasets that opened through this database.
    void CloseDataSets();
    int DataSetCount() const;
    TDataSet* DataSets(int index) const;

    // The underlying connection (opened by the host or by this component); connects when needed.
    QSqlDatabase Connection();
    QString ConnectionName() const;

    // Used by queries.
    void registerDataSet(TDataSet* dataSet);
    void unregisterDataSet(TDataSet* dataSet);

private:
    void endTransaction(bool commit);
    bool resumedForCommit();

    QString m_databaseName;
    TStrings m_params;
    bool m_loginPrompt = false;
    QString m_driverName = QStringLiteral("QPSQL");
    TDbHandle* m_handle = nullptr;
    QString m_ownConnection;  // name of the connection of its own, empty when none
    QList<QPointer<TDataSet>> m_dataSets;
};
