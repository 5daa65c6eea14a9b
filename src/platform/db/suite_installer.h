#pragma once
// Applies the suite stand-in (suite/base, tables, routines and security, in that order, each folder's
// files in name order) and its demo data (suite/demo/*.sql) to a database. Every statement is
// re-runnable, so applying them again upgrades an older database.

#include <QSqlDatabase>
#include <QString>

namespace tavro::db {

// The folder of the suite's SQL files: $TAVRO_SUITE_DIR, else the source tree's suite/.
QString suiteDir();
// A short hash of the suite's files, naming template databases built from them.
QString suiteHash(const QString& dir = suiteDir());
// Runs every file inside one transaction; throws Exception naming the file and the server's message.
void installSuite(QSqlDatabase db, const QString& dir = suiteDir());
// Database-level settings, which CREATE DATABASE ... TEMPLATE does not copy: the search path with
// orafce's schema.
void configureDatabase(QSqlDatabase db);
void installDemo(QSqlDatabase db, const QString& dir = suiteDir());

}  // namespace tavro::db
