#pragma once
// tavro-host print: the selection, the host screen the export needs and the call of the export,
// with the reports written to files.

#include "platform/report/report_output.h"

#include <QList>
#include <QPair>
#include <QString>

namespace tavro::host {

class HostSession;
class Plugin;

// Writes the keys to TAVRO.CLAUSULA_IN, builds the invoiced-notes screen (or, for the service note,
// the standalone-note screen) on the keys with the user's number (0: none), and calls the export.
// Certificates and transit guides: the certificate screen prints each key's note with the typed
// values (component name, value) through its print button; a name it lacks is refused.
// Every report the export closes is written to outDir as EXPORT-N.prn (printed only), EXPORT-N.txt
// and EXPORT-N.pdf, N going on after the highest N of the export's files already in outDir.
// Hands the session over (DBSync) first when the library has not got it yet.
// Returns 0 when the export returned, 1 when it raised (the message on stderr), 2 for a silent abort.
// With `written`, each report's first page is also written as EXPORT-N.png and the reports are
// appended to it.
int runPrint(HostSession& session, Plugin& plugin, const QString& exportName, const QList<double>& keys,
             int number, const QString& outDir, const QList<QPair<QString, QString>>& screenValues = {},
             QList<report::WrittenReport>* written = nullptr);

}  // namespace tavro::host
