// Every print export of the table enters by PrintEntry: while the settings are refused it raises
// their refusal before it reads its arguments or the database, and prints nothing. The library is
// loaded as the host loads it, on libtavro_platform.so, which this test shares: the settings' snapshot
// and the report output it sets are the library's.

#include "platform/core/exceptions.h"
#include "platform/core/settings.h"
#include "platform/db/database.h"
#include "platform/report/report_output.h"
#include "support/testdb.h"

#include <QDir>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

struct Export {
    const char* name;
    const char* kind;
};

constexpr Export kExports[] = {
#define TAVRO_EXPORT(ordinal, name, kind) {#name, kind},
#include "frame/export_table.inc"
#undef TAVRO_EXPORT
};

// The export being called, which a crash names (one that read its null arguments).
const char* g_calling = nullptr;

extern "C" void nameTheCrash(int signal)
{
    if (g_calling) {
        const char lead[] = "\ncrashed in ";
        (void)!write(STDERR_FILENO, lead, sizeof lead - 1);
        (void)!write(STDERR_FILENO, g_calling, std::strlen(g_calling));
        (void)!write(STDERR_FILENO, "\n", 1);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Every kind but the session's exports and the entity list prints.
bool prints(const Export& e)
{
    for (const char* other : {"session hand-over", "shut-down", "entity list screen"})
        if (std::strcmp(e.kind, other) == 0)
            return false;
    return true;
}

// The arguments are null: an export that read them, or the database, before the settings' check
// would not raise the refusal. Without a session (DBSync refused) and with the host's session handed
// over, the database answering.
TEST(PrintEntry, EveryPrintExportRaisesTheSettingsRefusalAndPrintsNothing)
{
    tavro::test::FreshDatabase fresh;
    fresh.open(QStringLiteral("Host"));
    void* library = dlopen(TAVRO_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const auto dbSync = reinterpret_cast<void (*)(void*, TDbHandle*, void*)>(dlsym(library, "DBSync"));
    const auto libExit = reinterpret_cast<void (*)()>(dlsym(library, "LibExit"));
    ASSERT_TRUE(dbSync && libExit);
    TDbHandle handle{QStringLiteral("Host")};
    QTemporaryDir out;
    tavro::report::ExportFilesOutput files(out.path(), QStringLiteral("impresso"));
    tavro::report::ReportOutput* const before = tavro::report::SetDefaultReportOutput(&files);

    const auto refuse = [](const char* variable, const QByteArray& value) {
        qputenv(variable, value);
        tavro::forgetSettingsForTests();
    };
    const auto accept = [](const char* variable) {
        qunsetenv(variable);
        tavro::forgetSettingsForTests();
    };
    std::signal(SIGSEGV, nameTheCrash);
    std::signal(SIGBUS, nameTheCrash);
    const struct {
        const char* variable;
        QByteArray value;
        QString refusal;
    } cases[] = {
        {"TAVRO_CEP_HOST", "http://cep\xe7.example",
         QStringLiteral("Variável de ambiente TAVRO_CEP_HOST recusada: seu valor não é texto UTF-8.")},
        {"TAVRO_PRINTER_QUEUE", "-oraw", QStringLiteral("Nome de fila de impressão inválido (TAVRO_PRINTER_QUEUE): \"-oraw\".")},
    };
    for (const auto& c : cases) {
        for (const bool session : {false, true}) {
            SCOPED_TRACE(std::string(c.variable) + (session ? ", the session handed over" : ", DBSync refused"));
            if (session) {
                accept(c.variable);
                dbSync(nullptr, &handle, nullptr);
            }
            refuse(c.variable, c.value);
            if (!session) {
                EXPECT_THROW(dbSync(nullptr, &handle, nullptr), Exception);
            }
            for (const Export& e : kExports) {
                if (!prints(e))
                    continue;
                const auto print = reinterpret_cast<void (*)(void*, void*)>(dlsym(library, e.name));
                ASSERT_NE(print, nullptr) << e.name;
                g_calling = e.name;
                try {
                    print(nullptr, nullptr);
                    ADD_FAILURE() << e.name << " returned";
                } catch (const Exception& raised) {
                    EXPECT_EQ(raised.Message(), c.refusal) << e.name << ": " << raised.Message().toStdString();
                }
            }
            accept(c.variable);
        }
    }
    g_calling = nullptr;
    tavro::report::SetDefaultReportOutput(before);
    EXPECT_EQ(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    libExit();
}

}  // namespace
