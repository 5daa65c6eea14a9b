#pragma once
// Calls of the plug-in's exports as the desktop client makes them.

#include <QList>
#include <QPair>
#include <QString>

namespace tavro::host {

class Plugin;
class HostSession;

// DBSync(unused, the host's database handle, unused).
void callDBSync(const Plugin& plugin, HostSession& session);
void callLibExit(const Plugin& plugin);
// ex_entidade2(unused, modal true): the entity list.
void callEntidades(const Plugin& plugin);

// The demo run: hand-over, DBSync, the demo documents into outDir, LibExit.
int runDemo(const QString& connInfo, const QList<QPair<QString, QString>>& params, const QString& outDir);

}  // namespace tavro::host
