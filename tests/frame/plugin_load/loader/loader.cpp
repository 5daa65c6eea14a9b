// A desktop client's loading of the plug-in: loads the library named by the argument, then hands it
// no session (DBSync without a handle) twice, opens the entity list and prints an outbound note, and
// says what each step saw and how many times the tavro.ini beside this program was opened until then.

#include "support/opens.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <dlfcn.h>
#include <exception>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s LIBRARY\n", argv[0]);
        return 2;
    }
    tavro::test::Opens opens(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tavro.ini")));
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::printf("not loaded: %s\n", dlerror());
        return 3;
    }
    std::printf("loaded, tavro.ini opened %d times\n", opens.count());
    using DBSync = void (*)(void*, void*, void*);
    const auto dbSync = reinterpret_cast<DBSync>(dlsym(library, "DBSync"));
    for (int i = 0; i < 2; ++i) {
        try {
            dbSync(nullptr, nullptr, nullptr);
            std::printf("DBSync returned\n");
        } catch (const std::exception& e) {
            std::printf("DBSync raised: %s\n", e.what());
        }
    }
    // What a client calls next whatever DBSync did: the entity list, not modal, and a print.
    using EntityList = void (*)(void*, bool);
    using Print = void (*)(void**);
    const auto entityList = reinterpret_cast<EntityList>(dlsym(library, "ex_entidade2"));
    const auto print = reinterpret_cast<Print>(dlsym(library, "ex_ImpressaoNotaSaidaBrusqal"));
    void* screen = nullptr;
    try {
        entityList(nullptr, false);
        std::printf("ex_entidade2 returned\n");
    } catch (const std::exception& e) {
        std::printf("ex_entidade2 raised: %s\n", e.what());
    }
    try {
        print(&screen);
        std::printf("ex_ImpressaoNotaSaidaBrusqal returned\n");
    } catch (const std::exception& e) {
        std::printf("ex_ImpressaoNotaSaidaBrusqal raised: %s\n", e.what());
    }
    std::printf("tavro.ini opened %d times\n", opens.count());
    std::fflush(stdout);
    return 0;
}
