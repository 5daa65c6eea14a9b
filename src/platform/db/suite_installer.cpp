#include "platform/db/suite_installer.h"

#include "platform/db/bound_statement.h"

#include "platform/core/exceptions.h"
#include "platform/db/conninfo.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#ifndef TAVRO_DEFAULT_SUITE_DIR
#define TAVRO_DEFAULT_SUITE_DIR "suite"
#endif

namespace tavro::db {

namespace {

QStringList sqlFiles(const QString& dir)
{
    QStringList files;
    for (const QString& name : QDir(dir).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        files << QDir(dir).filePath(name);
    return files;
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
            ExecScript(db, QString::fromUtf8(f.readAll()), QFileInfo(path).fileName());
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
    for (const QString& path : sqlFiles(dir)) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) {
            h.addData(QFileInfo(path).fileName().toUtf8());
            h.addData(f.readAll());
        }
    }
    return QString::fromLatin1(h.result().toHex().left(10));
}

void installSuite(QSqlDatabase db, const QString& dir)
{
    applyFiles(db, sqlFiles(dir), dir);
    configureDatabase(db);
}

void configureDatabase(QSqlDatabase db)
{
    execOrThrow(db,
         QStringLiteral("DO $$ BEGIN EXECUTE format('ALTER DATABASE %I SET search_path = \"$user\", oracle, public, "
                        "pg_catalog, tavro', current_database()); END $$"),
         QStringLiteral("search path"));
    execOrThrow(db, QStringLiteral("SET search_path = \"$user\", oracle, public, pg_catalog, tavro"), QStringLiteral("search path"));
}

void installDemo(QSqlDatabase db, const QString& dir)
{
    const QString demo = QDir(dir).filePath(QStringLiteral("demo"));
    applyFiles(db, sqlFiles(demo), demo);
}

}  // namespace tavro::db
