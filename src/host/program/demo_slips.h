#pragma once
// The bank-slip part of the demo run: the slips of suite/demo/slips.txt built from the titles in
// the database, each as a PDF through the engine's PDF output with a picture of it, the remittance
// file of one bank for its slips, the bank's return file read back, and the collections' text
// reports; the files go to DIR/slips.
//
// Lines of the plan (blank lines and '#' lines are comments):
//   slip TITLE BANK [NAME=VALUE]...   a title of tavro_fin.titulo_receber on the bank's account
//   remittance BANK                   the remittance file of the bank's slips
//   return BANK FILE                  the bank's return file (in the plan's folder), read back

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace tavro::host {

struct DemoSlip {
    QString title;  // the title's key
    QString bank;
    QString bankName;
    QString number;  // the title's number
    QString due;     // dd/MM/yyyy
    QString amount;  // Brazilian format
    QString payer;
    QString digitableLine;
    QString pdf;  // paths in DIR/slips
    QString png;
};

// A file of the collection part: the remittance, the return, a report.
struct DemoSlipFile {
    QString what;
    QString path;
};

// One title of a return file as its report lists it.
struct DemoOccurrence {
    QString ourNumber;
    QString yourNumber;
    QString occurrence;
};

struct DemoSlips {
    QList<DemoSlip> slips;
    QList<DemoSlipFile> files;
    QList<DemoOccurrence> occurrences;
};

// Runs the plan; throws an Exception naming the plan's line, or the engine's message.
DemoSlips runDemoSlips(QSqlDatabase db, const QString& planPath, const QString& outDir);

// The titles of a collection's text report, one per block: our number, your number, occurrence.
QList<DemoOccurrence> occurrencesOfReport(const QStringList& report);

}  // namespace tavro::host
