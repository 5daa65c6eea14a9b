#pragma once
// A fresh suite database with the library's "Data_Base" attached to it, for the frame's dialogs.

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "support/testdb.h"

#include <QSqlDatabase>
#include <memory>

struct DataBaseSession {
    tavro::test::FreshDatabase fresh;
    QSqlDatabase connection = fresh.open(QStringLiteral("frame_ui_host"));
    TDbHandle handle{QStringLiteral("frame_ui_host")};
    std::unique_ptr<TDatabase> database = std::make_unique<TDatabase>();

    DataBaseSession()
    {
        database->SetDatabaseName(QStringLiteral("Data_Base"));
        database->Params().SetValues(QStringLiteral("CONNINFO"), fresh.connInfo());
        database->AttachHandle(&handle);
    }
    void exec(const QString& sql) { database->Execute(sql); }
};
