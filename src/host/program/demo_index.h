#pragma once
// The demo run's results and the page index it leaves in its folder (index.html): one row per
// report with a picture of its first page, the exports left out, the slips with theirs and the
// collection's files. Plain HTML with links relative to the folder, every text escaped.

#include "host/program/demo_plan.h"
#include "host/program/demo_slips.h"
#include "platform/report/report_output.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tavro::host {

// What one line of the plan printed.
struct DemoLineResult {
    DemoPrint print;
    int status = 0;                        // runPrint's status
    bool silentAbort = false;              // the export ended by its silent abort
    QList<report::WrittenReport> reports;  // in the order written
    QString numbers;                       // the selected documents' numbers after the run
};

// The pictures of the screens and dialogs (tools/screenshots.sh writes them into <out>/screens with
// screens.tsv: picture, class and title of each, and classes.txt: the classes of the screen registry).
struct DemoScreen {
    QString png;
    QString className;  // empty for a picture the list does not name (its title is its name)
    QString title;
};
struct DemoScreens {
    bool taken = false;         // the folder holds the pictures' list
    QList<DemoScreen> screens;  // in the order taken, one per picture
    QStringList missing;        // registered classes without a picture
};

// Reads the pictures' list of dir (<out>/screens); a folder without one gives taken false.
DemoScreens readDemoScreens(const QString& dir);

struct DemoRun {
    QList<DemoLineResult> lines;
    QList<DemoLeftOut> leftOut;
    DemoSlips slips;
    DemoScreens screens;
};

// Writes DIR/index.html; returns its path. Throws when it cannot be written.
QString writeDemoIndex(const QString& outDir, const DemoRun& run);

}  // namespace tavro::host
