#include "platform/db/suite_installer.h"

#include "platform/db/bound_statement.h"

#include "platform/core/exceptions.h"
#include "platform/db/conninfo.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#ifndef TAVRO_DEFAULT_SUITE_DIR
#define TAVRO_DEFAULT_SUITE_DIR "suite"
#endif

namespace tavro::db {

namespace {

// The suite's folders in the order they are installed: the schemas, the tables (each table with
// every column added later), the routines and views (which may read any table), the rights.
const QStringList& suiteFolders()
{
    static const QStringList folders = {QStringLiteral("base"), QStringLiteral("tables"), QStringLiteral("routines"),
                                        QStringLiteral("security")};
    return folders;
}

QStringList sqlFiles(const QString& dir)
{
    QStringList files;
    for (const QString& name : QDir(dir).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        files << QDir(dir).filePath(name);
    return files;
}

// Every file of the suite in install order. A file outside the folders would never be installed,
// so it is refused rather than left out.
QStringList suiteFiles(const QString& dir)
{
    const QDir root(dir);
    const QStringList stray = root.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    if (!stray.isEmpty())
        throw Exception(QStringLiteral("%1 is outside the suite's folders (%2): a table goes into tables/, a "
                                       "routine or view into routines/ (suite/README.md)")
                            .arg(root.filePath(stray.first()), suiteFolders().join(QStringLiteral(", "))));
    QStringList files;
    for (const QString& folder : suiteFolders())
        files << sqlFiles(root.filePath(folder));
    return files;
}

// The name an error gives a file: its folder and name.
QString shownName(const QString& path)
{
    const QFileInfo info(path);
    return info.dir().dirName() + QLatin1Char('/') + info.fileName();
}

void applyFiles(QSqlDatabase db, const QStringList& files, const QString& dir)
{
    if (!db.isOpen())
        throw Exception(QStringLiteral("The suite cannot be installed: the connection is not open."));
    if (files.isEmpty())
        throw Exception(QStringLiteral("No suite files found in %1").arg(dir));
    // The files' "already exists, skipping" notices are expected on an upgrade.
    execOrThrow(db, QStringLiteral("SET client_min_messages = warning"), QStringLiteral("settings"));
    execOrThrow(db, QStringLiteral("BEGIN"), QStringLiteral("BEGIN"));
    try {
        for (const QString& path : files) {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                throw Exception(QStringLiteral("Cannot read %1").arg(path));
            ExecScript(db, QString::fromUtf8(f.readAll()), shownName(path));
        }
        execOrThrow(db, QStringLiteral("COMMIT"), QStringLiteral("COMMIT"));
    } catch (...) {
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

}  // namespace

QString suiteDir()
{
    const QByteArray env = qgetenv("TAVRO_SUITE_DIR");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return QStringLiteral(TAVRO_DEFAULT_SUITE_DIR);
}

QString suiteHash(const QString& dir)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const QString& path : suiteFiles(dir)) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) {
            h.addData(shownName(path).toUtf8());
            h.addData(f.readAll());
        }
    }
    return QString::fromLatin1(h.result().toHex().left(10));
}

void installSuite(QSqlDatabase db, const QString& dir)
{
    applyFiles(db, suiteFiles(dir), dir);
    configureDatabase(db);
}

void configureDatabase(QSqlDatabase db)
{
    execOrThrow(db,
                QStringLiteral("DO $$ BEGIN EXECUTE format('ALTER DATABASE %I SET search_path = \"$user\", oracle, public, "
                               "pg_catalog, tavro', current_database()); END $$"),
                QStringLiteral("search path"));
    execOrThrow(db, QStringLiteral("SET search_path = \"$user\", oracle, public, pg_catalog, tavro"),
                QStringLiteral("search path"));
}

void installDemo(QSqlDatabase db, const QString& dir)
{
    const QString demo = QDir(dir).filePath(QStringLiteral("demo"));
    applyFiles(db, sqlFiles(demo), demo);
}

}  // namespace tavro::db
