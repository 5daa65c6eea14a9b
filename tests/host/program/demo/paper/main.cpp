// tavro-demo-paper: the demo run (as tavro-host demo) and, for every report it printed, its .prn
// decoded and checked against the placements of its pages: every placed character on paper at its
// place with its pitch and style, except those a later text covers there, past the page's last
// column too up to the printer's carriage; no text shorter on paper than in its cells. Prints, per
// export, the placements that overlap on paper and every fault (a character lost, put on paper by
// no text or past the carriage, a text shorter on paper than in its cells), and the exports whose
// reports it could not check (printer bytes the form made itself); exits 1 when there is a fault.
//
//     tavro-demo-paper CONNINFO OUTDIR

#include "../../../../platform/report/paper_check.h"
#include "host/program/demo_index.h"
#include "host/program/host_exports.h"
#include "host/program/host_session.h"
#include "platform/core/exceptions.h"

#include <QApplication>
#include <QFile>
#include <QMap>

#include <cstdio>

using namespace tavro;

namespace {

void say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot read %1").arg(path));
    return f.readAll();
}

struct ExportTotals {
    int reports = 0;
    int pages = 0;
    int placements = 0;
    QStringList overlaps;
    QStringList faults;
    QStringList wholeNow;  // texts a right edge at the page's last column would cut
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: tavro-demo-paper CONNINFO OUTDIR\n");
        return 2;
    }
    const QString connInfo = args[1];
    const QString outDir = args[2];
    host::DemoRun run;
    try {
        for (const char* step : {"init", "demo"})
            if (host::run({QByteArrayLiteral("--db"), connInfo.toUtf8(), QByteArrayLiteral("db"), QByteArray(step)}) != 0)
                return 1;
        if (host::runDemo(connInfo, {}, outDir, &run) != 0)
            return 1;
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 1;
    }

    QList<QString> order;
    QMap<QString, ExportTotals> totals;
    int checked = 0;
    int faults = 0;
    QStringList unchecked;
    for (const host::DemoLineResult& line : run.lines) {
        if (!unchecked.contains(line.print.exportName))
            unchecked << line.print.exportName;
        for (const report::WrittenReport& r : line.reports) {
            if (!r.printed || r.printedPages.pages.isEmpty())
                continue;  // previewed, or printer bytes the form made itself
            const QString& name = line.print.exportName;
            if (!totals.contains(name))
                order << name;
            ExportTotals& t = totals[name];
            const QString file = r.base.section(QLatin1Char('/'), -1) + QStringLiteral(".prn");
            QStringList decodeFaults;
            const auto printed = report::test::decodeEscp(readAll(r.base + QStringLiteral(".prn")), &decodeFaults);
            const report::test::PaperCheck check = report::test::checkPaper(r.printedPages, printed, r.copies);
            ++t.reports;
            ++checked;
            t.pages += int(r.printedPages.pages.size());
            for (const report::ReportPage& page : r.printedPages.pages)
                t.placements += int(page.placements.size());
            for (const report::test::PaperOverlap& o : check.overlaps)
                t.overlaps << QStringLiteral("%1 page %2: %3 under %4, %5 character(s)")
                                  .arg(file)
                                  .arg(o.page)
                                  .arg(report::test::describe(o.earlier, r.printedPages.geometry),
                                       report::test::describe(o.later, r.printedPages.geometry))
                                  .arg(o.covered);
            // What the paper would lose if it ended at the page's last column, as it did.
            report::ReportDocument columnsOnly = r.printedPages;
            columnsOnly.geometry.carriage = columnsOnly.geometry.paperWidth();
            for (const QString& s : report::test::shorterOnPaper(columnsOnly))
                t.wholeNow << file + QStringLiteral(" ") + s;
            for (const QString& f : decodeFaults + check.faults())
                t.faults << file + QStringLiteral(": ") + f;
            faults += int(decodeFaults.size() + check.faults().size());
        }
    }
    say(QStringLiteral("paper check: %1 printed report(s) of %2 export(s)").arg(checked).arg(order.size()));
    for (const QString& name : order) {
        const ExportTotals& t = totals[name];
        say(QStringLiteral("  %1: %2 report(s), %3 page(s), %4 placement(s); %5 overlap(s) on paper, %6 fault(s)")
                .arg(name)
                .arg(t.reports)
                .arg(t.pages)
                .arg(t.placements)
                .arg(t.overlaps.size())
                .arg(t.faults.size()));
        for (const QString& o : t.overlaps)
            say(QStringLiteral("    overlap %1").arg(o));
        for (const QString& w : t.wholeNow)
            say(QStringLiteral("    past the last column, whole up to the carriage: %1").arg(w));
        for (const QString& f : t.faults)
            say(QStringLiteral("    LOST %1").arg(f));
    }
    for (const QString& name : std::as_const(unchecked))
        if (!totals.contains(name))
            say(QStringLiteral("  %1: no report of placed texts printed (printer bytes of the form's own)").arg(name));
    say(QStringLiteral("paper check: %1 fault(s)").arg(faults));
    return faults ? 1 : 0;
}
