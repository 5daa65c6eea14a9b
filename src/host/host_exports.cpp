#include "host/host_exports.h"

#include "host/host_print.h"
#include "host/host_session.h"
#include "platform/core/exceptions.h"
#include "platform/db/database.h"
#include "platform/db/suite_installer.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/scripted_dialogs.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariant>

#include <cstdio>

namespace tavro::host {

namespace {

using DBSyncFn = void (*)(void*, TDbHandle*, void*);
using LibExitFn = void (*)();

TDbHandle g_handle;

}  // namespace

void callDBSync(const Plugin& plugin, HostSession& session)
{
    g_handle.connectionName = session.database().connectionName();
    auto fn = reinterpret_cast<DBSyncFn>(plugin.symbol(QStringLiteral("DBSync")));
    fn(nullptr, &g_handle, nullptr);
}

void callLibExit(const Plugin& plugin)
{
    auto fn = reinterpret_cast<LibExitFn>(plugin.symbol(QStringLiteral("LibExit")));
    fn();
}

void callEntidades(const Plugin& plugin)
{
    using EntidadesFn = void (*)(void*, bool);
    auto fn = reinterpret_cast<EntidadesFn>(plugin.symbol(QStringLiteral("ex_entidade2")));
    fn(nullptr, true);
}

int runDemo(const QString& connInfo, const QList<QPair<QString, QString>>& params, const QString& outDir)
{
    QDir().mkpath(outDir);
    HostSession session(connInfo);
    Plugin plugin;
    QList<QPair<QString, QString>> all = params;
    all << qMakePair(QStringLiteral("LANGUAGE"), QStringLiteral("1"))
        << qMakePair(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1"));
    session.writeHandOver(all);
    callDBSync(plugin, session);
    QSqlQuery left(session.database());
    left.exec(QStringLiteral("SELECT count(*) FROM tavro.tavro_session WHERE name LIKE '*BDE*%'"));
    left.next();
    say(QStringLiteral("DBSync: session handed over (%1 hand-over rows left)").arg(left.value(0).toInt()));

    // The demo documents: lines "EXPORT KEY[,KEY...] [NUMBER]" of suite/demo/prints.txt, answered by
    // suite/demo/answers.txt.
    const QString demoDir = QDir(db::suiteDir()).filePath(QStringLiteral("demo"));
    QFile prints(QDir(demoDir).filePath(QStringLiteral("prints.txt")));
    int failures = 0;
    if (prints.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ui::AnswersFileDialogs answers =
            ui::AnswersFileDialogs::fromFile(QDir(demoDir).filePath(QStringLiteral("answers.txt")));
        ui::ScopedDialogs scoped(answers);
        while (!prints.atEnd()) {
            const QString line = QString::fromUtf8(prints.readLine()).trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList parts = line.split(QRegularExpression(QStringLiteral("\\s+")));
            QList<double> keys;
            for (const QString& k : parts.value(1).split(QLatin1Char(','), Qt::SkipEmptyParts))
                keys << k.toDouble();
            const int number = parts.value(2).toInt();
            say(QStringLiteral("print %1 --select %2%3").arg(parts[0], parts.value(1),
                                                            number ? QStringLiteral(" --number %1").arg(number) : QString()));
            // A silent abort (status 2) is how a layout ends after handing the notes over.
            if (runPrint(session, plugin, parts[0], keys, number, outDir) == 1)
                ++failures;
        }
    }
    callLibExit(plugin);
    say(QStringLiteral("LibExit: library shut down"));
    return failures ? 1 : 0;
}

}  // namespace tavro::host
