#pragma once
// Calls of the plug-in's exports as the desktop client makes them.

#include <QList>
#include <QPair>
#include <QString>

namespace tavro::host {

class Plugin;
class HostSession;
struct DemoRun;

// DBSync(unused, the host's database handle, unused).
void callDBSync(const Plugin& plugin, HostSession& session);
void callLibExit(const Plugin& plugin);
// ex_entidade2(unused, modal true): the entity list.
void callEntidades(const Plugin& plugin);

// The demo run: hand-over, DBSync, the demo documents into outDir, LibExit; what it printed in
// `result` when given.
int runDemo(const QString& connInfo, const QList<QPair<QString, QString>>& params, const QString& outDir,
            DemoRun* result = nullptr);

}  // namespace tavro::host
