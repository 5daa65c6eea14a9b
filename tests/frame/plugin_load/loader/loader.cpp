// A desktop client's loading of the plug-in: loads the library named by the argument, then hands it
// no session (DBSync without a handle) twice, and says what each step saw and how many times the
// tavro.ini beside this program was opened until then.

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <exception>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// The opens of tavro.ini in the program's folder since the watch began.
class Opens {
public:
    explicit Opens(const QString& folder) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_OPEN);
    }
    int count()
    {
        alignas(inotify_event) char buffer[4096];
        ssize_t n;
        while ((n = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && std::strcmp(event->name, "tavro.ini") == 0)
                    ++m_count;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return m_count;
    }

private:
    int m_fd;
    int m_count = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s LIBRARY\n", argv[0]);
        return 2;
    }
    Opens opens(QCoreApplication::applicationDirPath());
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
    std::printf("tavro.ini opened %d times\n", opens.count());
    std::fflush(stdout);
    return 0;
}
