#pragma once
// Databases for tests: each FreshDatabase is a new database copied from a template that holds the
// suite schema, on the server of the run (./tavro test starts one and names its socket folder in
// TAVRO_TEST_PGHOST), on $TAVRO_DB, or on a private server this process starts on first use.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>

class QTemporaryFile;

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
    // Runs sql as the database's owner on a connection of this object's own, committed; throws on
    // error.
    void runAsOwner(const QString& sql) const;

    // The application's own way in, as a clerk's workstation logs in: a NOINHERIT login of this
    // database's own (<name>_clerk, made at the first use, dropped with the database), a member of
    // tavro_user, whose password libpq reads from a passfile of this object's. The role's password is
    // stored in tavro.senha_role as db init stores it, and the tables and sequences made as the owner
    // are granted to tavro_user as the suite's are. A new open QPSQL connection as the clerk, the
    // application role enabled on it (tavro.set_role) as the host does on the session it opens.
    QSqlDatabase openClerk(const QString& connectionName) const;

private:
    void makeClerk() const;

    QString m_name;
    QString m_connInfo;
    mutable QStringList m_connections;
    mutable QString m_clerk;
    mutable QString m_clerkConnInfo;
    mutable std::unique_ptr<QTemporaryFile> m_passfile;
};

// Connection string of the server's maintenance database (postgres).
QString adminConnInfo();

// The server process serving a connection, as libpq knows it (no statement sent: a read of the layer
// inside a transaction is run again should the transaction be begun again on another session).
int BackendPid(const QString& connectionName);

// Makes login (a role name of the server's, dropped by the caller) a clerk of the database owner is
// connected to, as FreshDatabase's clerk is (the role's password stored, what the owner makes
// granted), its password written to passfile. Returns connInfo (the owner's) for the clerk.
QString MakeClerk(QSqlDatabase owner, const QString& connInfo, const QString& login, QTemporaryFile& passfile);

// Opens a connection again after it was closed; a clerk's gets the application role enabled again,
// as the host's hand-over does on the session it opens in its place. False when it does not open;
// a refused role throws.
bool Reopen(QSqlDatabase connection);
// Enables the application role on a connection of a clerk's login (tavro.set_role with the role's
// password); throws on error.
void EnableRole(const QSqlDatabase& connection);

}  // namespace tavro::test
