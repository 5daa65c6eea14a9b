// tavro-host: the host stand-in program. It owns the database connection, writes the hand-over rows,
// loads libtavro.so and calls its exports as the desktop client does.

#include "host/program/host_session.h"
#include "platform/core/exceptions.h"
#include "platform/core/settings.h"

#include <QApplication>
#include <QByteArray>
#include <QList>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // Qt wants a private runtime folder; a service account or CI shell may have none.
        const QByteArray dir = "/tmp/runtime-" + QByteArray::number(getuid());
        mkdir(dir.constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", dir);
    }
    QApplication app(argc, argv);
    // The arguments less Qt's own, which the application takes out of argv.
    QList<QByteArray> args;
    for (int i = 1; i < argc; ++i)
        args << QByteArray(argv[i]);
    try {
        // A setting out of its range stops the program before any work.
        tavro::checkInstallationSettings();
        return tavro::host::run(args);
    } catch (const EAbort&) {
        return 2;
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
