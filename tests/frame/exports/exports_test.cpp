// libtavro.so exports exactly the names of the export table.

#include "frame/export_table.h"

#include <QProcess>
#include <QSet>
#include <QString>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

TEST(Exports, TheTableIsOrderedAndUnique)
{
    QSet<QString> names;
    int previous = 0;
    for (const auto& row : tavro::frame::ExportTable()) {
        EXPECT_GT(row.ordinal, previous) << row.name;
        EXPECT_GE(row.ordinal, 4) << row.name;  // 1 to 3 belong to the run time
        EXPECT_LE(row.ordinal, 117) << row.name;
        previous = row.ordinal;
        EXPECT_FALSE(names.contains(row.name)) << row.name;
        names.insert(row.name);
    }
    EXPECT_TRUE(names.contains("DBSync"));
    EXPECT_TRUE(names.contains("LibExit"));
}

TEST(Exports, EveryRowIsExportedAndNothingElse)
{
    QProcess nm;
    nm.start("nm", {"-D", "--defined-only", "--format=posix", TAVRO_PLUGIN_PATH});
    ASSERT_TRUE(nm.waitForFinished(30000));
    ASSERT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
    QSet<QString> exported;
    for (const QByteArray& line : nm.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() >= 2 && (parts[1] == "T" || parts[1] == "D" || parts[1] == "B" || parts[1] == "W"))
            exported.insert(QString::fromLatin1(parts[0]));
    }
    QSet<QString> table;
    for (const auto& row : tavro::frame::ExportTable())
        table.insert(row.name);
    EXPECT_EQ(exported, table);
}

TEST(Exports, TheLoaderFindsEveryRowByItsExactName)
{
    void* lib = dlopen(TAVRO_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    for (const auto& row : tavro::frame::ExportTable())
        EXPECT_NE(dlsym(lib, row.name), nullptr) << row.name;
    EXPECT_EQ(dlsym(lib, "dbsync"), nullptr);  // names are case-sensitive
    // The library stays loaded: its objects belong to the process until it ends.
}

}  // namespace
