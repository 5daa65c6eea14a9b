#pragma once
// Databases for tests: each FreshDatabase is a new database copied from a template that holds the
// suite schema, on the server of the run (./tavro test starts one and names its socket folder in
// TAVRO_TEST_PGHOST), on $TAVRO_DB, or on a private server this process starts on first use.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace tavro::test {

class FreshDatabase {
public:
    FreshDatabase();
    ~FreshDatabase();  // closes the connections it opened and drops the database

    FreshDatabase(const FreshDatabase&) = delete;
    FreshDatabase& operator=(const FreshDatabase&) = delete;

    const QString& name() const { return m_name; }
    // libpq connection string of the database.
    const QString& connInfo() const { return m_connInfo; }
    // A new open QPSQL connection to the database under connectionName; fails the test on error.
    QSqlDatabase open(const QString& connectionName) const;

private:
    QString m_name;
    QString m_connInfo;
    mutable QStringList m_connections;
};

// Connection string of the server's maintenance database (postgres).
QString adminConnInfo();

// The server process serving a connection, as libpq knows it (no statement sent: a read of the layer
// inside a transaction is run again should the transaction be begun again on another session).
int BackendPid(const QString& connectionName);

}  // namespace tavro::test
