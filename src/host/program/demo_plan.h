#pragma once
// The demo run's plan: the lines of suite/demo/prints.txt.
//
//   EXPORT KEY[,KEY...] [--number N] [--param "NAME=VALUE"]... [--screen NAME=VALUE]... [--answers FILE]
//   leave-out EXPORT REASON...
//
// Blank lines and lines starting with '#' are comments; the comment lines right above a line (no
// blank line between) are its note. A value holding blanks is written between
// double quotes. FILE is relative to the plan's folder (answers.txt when absent).

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

namespace tavro::host {

struct DemoPrint {
    int line = 0;  // line number in the plan
    QString exportName;
    QString keysText;  // as written
    QList<double> keys;
    int number = 0;  // the number the user gives, 0: none
    QList<QPair<QString, QString>> params;
    QList<QPair<QString, QString>> screen;  // --screen NAME=VALUE: the host screen's typed values
    QString answers;                        // absolute path of the answers file
    QString note;                           // the comment above the line
};

// An export the demo does not print, and why.
struct DemoLeftOut {
    int line = 0;
    QString exportName;
    QString reason;
};

struct DemoPlan {
    QList<DemoPrint> prints;
    QList<DemoLeftOut> leftOut;
};

// The words of a line: split at blanks, a double-quoted run is one word without its quotes.
// Throws on an unclosed quote.
QStringList splitDemoLine(const QString& line);

// Calls `read` with the number, the words and the note of every line of the file that is not a
// comment; an Exception it raises comes out with the file and line before its message.
void forEachDemoLine(const QString& path, const std::function<void(int, const QStringList&, const QString&)>& read);

// Reads the plan file; throws an Exception naming the file and line of a malformed line.
DemoPlan readDemoPlan(const QString& path);

}  // namespace tavro::host
