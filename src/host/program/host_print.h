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

// Reads which keys the list of the export's screen holds, by that screen's own statement (the
// invoiced-notes screen's print statement, the standalone-note, returns and certificate screens' own,
// lisardo's titles), writes those to TAVRO.CLAUSULA_IN, builds the screen the export's kind in the
// export table takes (the invoiced-notes screen with the user's number (0: none); the standalone-note screen for
// the service and standalone notes; the returns screen for a return note; the certificate screen,
// printing each listed note through its print button) on those keys, sets its typed values from
// screenValues (NAME=VALUE; a name the screen lacks is refused), and calls the export.
// Every report the export closes is written to outDir as EXPORT-N.prn (printed only), EXPORT-N.txt
// and EXPORT-N.pdf, N going on after the highest N of the export's files already in outDir (a
// name another process takes meanwhile moves the report to the next N). The summary line counts
// the reports written whole; a failed run that wrote none prints none.
// Hands the session over (DBSync) first when the library has not got it yet.
// A selection of which the list holds no key calls no export. A call that ended with a refusal
// printed what went out before it and nothing after it: the export is called again on the keys it
// neither printed, refused nor wrote no page for (as the user selects them again, the user's number
// going on from the one the screen holds, the screen standing on the note or return of the first
// call, a standalone run going by the company its first call chose its form by and a printer prompt
// the run shows once by the first call's answer), until a call ends otherwise or settles none of its
// keys.
// The status says what happened: 1 when the export raised (the message on stderr), when it refused
// a document (its key and the export's reason on stderr, in place of the message box), when
// selected keys reached no document (keys the screen's list does not hold, keys the export's own
// statement left out or wrote no page for, or every key of a run that printed nothing, neither
// failing nor cancelled; named on stderr whether or not other keys printed) or when a failure, or a
// cancel but in a first call that printed nothing, left keys not printed (named on stderr); else 2
// when a printer setup ("Imprimir") was cancelled or a preview closed without printing, the clerk's
// cancel too ("cancelled" on stderr); else 0, also for an export that ended by its silent abort
// (after printing, as the hand-over forms do).
// With `written`, each report's first page is also written as EXPORT-N.png and the reports are
// appended to it; with `silentAbort`, whether the export ended by its silent abort.
// A file of the export in outDir whose number leaves none after it (2^63 - 1) refuses the run,
// naming the file.
int runPrint(HostSession& session, Plugin& plugin, const QString& exportName, const QList<double>& keys, int number,
             const QString& outDir, const QList<QPair<QString, QString>>& screenValues = {},
             QList<report::WrittenReport>* written = nullptr, bool* silentAbort = nullptr);

}  // namespace tavro::host
