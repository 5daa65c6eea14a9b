// The demo run: the prints of suite/demo/prints.txt through the library, the bank slips of
// suite/demo/slips.txt through the engine, the page index and a summary line per export.

#include "host/program/demo_index.h"
#include "host/program/demo_plan.h"
#include "host/program/demo_slips.h"
#include "host/program/host_exports.h"
#include "host/program/host_print.h"
#include "host/program/print_exports.h"
#include "host/program/host_session.h"
#include "platform/core/exceptions.h"
#include "platform/db/suite_installer.h"
#include "platform/ui/scripted_dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cstdio>

namespace tavro::host {

namespace {

// Compares names exactly, upper and lower case included.
bool hasParam(const QList<QPair<QString, QString>>& params, const QString& name)
{
    for (const auto& p : params)
        if (p.first == name)
            return true;
    return false;
}

// The line's parameters, then the command line's, then the defaults of the ones still missing.
QList<QPair<QString, QString>> handOver(const DemoPrint& print, const QList<QPair<QString, QString>>& given)
{
    // The first source to give a name wins. If the line says LANGUAGE=2 and the command line
    // LANGUAGE=3, then 2 is kept, the default 1 is skipped and DEFAULT COMPANY=1 is added.
    QList<QPair<QString, QString>> all = print.params;
    for (const auto& p : given)
        if (!hasParam(all, p.first))
            all << p;
    for (const auto& [name, value] : {qMakePair(QStringLiteral("LANGUAGE"), QStringLiteral("1")),
                                      qMakePair(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1"))})
        if (!hasParam(all, name))
            all << qMakePair(name, value);
    return all;
}

// The numbers the selected notes (or returns) hold, by key.
QMap<double, QString> noteNumbers(HostSession& session, const QString& exportName, const QList<double>& keys)
{
    // Keys are compared as exact doubles, which works because numbersText looks them up with the
    // same values.
    QMap<double, QString> numbers;
    QSqlQuery q(session.database());
    // The kind of export decides which table is read. The statement is prepared once and run again
    // for each key with a new value.
    prepareOrThrow(
        q,
        exportKind(exportName) == QLatin1String("return note")
            ? QStringLiteral("SELECT NUMERO_NOTA_ENTRADA FROM TAVRO_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = :chave")
            : QStringLiteral("SELECT NOTA_SAIDA FROM TAVRO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :chave"),
        QStringLiteral("Reading the notes' numbers"));
    for (double key : keys) {
        q.bindValue(QStringLiteral(":chave"), key);
        if (!q.exec())
            throw Exception(QStringLiteral("Reading the note %1: %2").arg(key).arg(q.lastError().text()));
        // A key without a row and a row without a number both give an empty text, which
        // numbersText shows as "none".
        numbers.insert(key, q.next() && !q.value(0).isNull() ? q.value(0).toString() : QString());
    }
    return numbers;
}

// Gives each key one of three texts: "10: none", "10: 55" for a number that is new or changed in
// this run, or "10: 55 (held before)" when it was the same beforehand.
QString numbersText(const QList<double>& keys, const QMap<double, QString>& before, const QMap<double, QString>& after)
{
    QStringList list;
    for (double key : keys) {
        const QString now = after.value(key);
        // Fixed format without decimals keeps long keys whole; the default would turn 1234567 into
        // 1.23457e+06.
        QString text = QString::number(key, 'f', 0) + QStringLiteral(": ");
        if (now.isEmpty())
            text += QStringLiteral("none");
        else
            text += now + (before.value(key) == now ? QStringLiteral(" (held before)") : QString());
        list << text;
    }
    return list.join(QStringLiteral(", "));
}

// Adds up the lines by export, as one export can stand on several lines of the plan, then prints
// the totals followed by the left-out exports, slips, screens and the index path.
void summary(const DemoRun& run, const QString& outDir, const QString& index)
{
    struct Totals {
        int lines = 0;
        int reports = 0;
        int pages = 0;
        QStringList numbers;
    };
    // Keeps the order of first appearance, since the map sorts by name.
    QList<QString> order;
    QMap<QString, Totals> totals;
    for (const DemoLineResult& l : run.lines) {
        // Must come before the access below, which creates the entry with zero totals.
        if (!totals.contains(l.print.exportName))
            order << l.print.exportName;
        Totals& t = totals[l.print.exportName];
        ++t.lines;
        t.reports += int(l.reports.size());
        for (const report::WrittenReport& r : l.reports)
            t.pages += r.pages;
        t.numbers << l.numbers;
    }
    say(QStringLiteral("summary:"));
    for (const QString& name : order) {
        const Totals& t = totals[name];
        say(QStringLiteral("  %1: %2 line(s), %3 report(s), %4 page(s); numbers %5")
                .arg(name)
                .arg(t.lines)
                .arg(t.reports)
                .arg(t.pages)
                .arg(t.numbers.join(QStringLiteral(", "))));
    }
    for (const DemoLeftOut& o : run.leftOut)
        say(QStringLiteral("  %1: left out, %2").arg(o.exportName, o.reason));
    QStringList banks;
    for (const DemoSlip& s : run.slips.slips)
        if (!banks.contains(s.bank))
            banks << s.bank;
    say(QStringLiteral("  bank slips: %1 slip(s) of banks %2 in %3")
            .arg(run.slips.slips.size())
            .arg(banks.join(QStringLiteral(", ")), QDir(outDir).filePath(QStringLiteral("slips"))));
    for (const DemoSlipFile& f : run.slips.files)
        say(QStringLiteral("    %1: %2").arg(f.what, QFileInfo(f.path).fileName()));
    for (const DemoOccurrence& o : run.slips.occurrences)
        say(QStringLiteral("    returned %1 (our number %2): %3").arg(o.yourNumber, o.ourNumber, o.occurrence));
    if (run.screens.taken)
        say(QStringLiteral("  screens: %1 picture(s) in %2")
                .arg(run.screens.screens.size())
                .arg(QDir(outDir).filePath(QStringLiteral("screens"))));
    say(QStringLiteral("index: %1").arg(QFileInfo(index).absoluteFilePath()));
}

}  // namespace

// Runs the whole demo: plan, prints, slips, screens, index, summary. An Exception from a print,
// the slips or the screens is counted and the run goes on, so the index still shows the rest; one
// from the plan, the hand-over, the answers file or the reading of numbers ends the run.
int runDemo(const QString& connInfo, const QList<QPair<QString, QString>>& params, const QString& outDir, DemoRun* result)
{
    if (!QDir().mkpath(outDir))
        throw Exception(QStringLiteral("Cannot create the folder %1").arg(outDir));
    const QDir demoDir(QDir(db::suiteDir()).filePath(QStringLiteral("demo")));
    // Read before the session is opened, so a malformed plan stops the run early.
    const DemoPlan plan = readDemoPlan(demoDir.filePath(QStringLiteral("prints.txt")));

    // Lives outside the plug-in's block because the slips need its database after the library has
    // been shut down.
    HostSession session(connInfo);
    DemoRun run;
    run.leftOut = plan.leftOut;
    int failures = 0;
    {
        Plugin plugin;
        try {
            for (const DemoPrint& p : plan.prints) {
                // Each line is a print as the desktop client makes it: the hand-over of its session, then
                // the export, its prompts answered from the line's answers file.
                const auto lineParams = handOver(p, params);
                // Done again for each line because its parameters can differ from the previous
                // one's. runPrint cannot be relied on for this, as it hands over just when the
                // library has no session yet.
                session.setCompany(lineParams);
                session.writeHandOver(lineParams);
                callDBSync(plugin, session);
                ui::AnswersFileDialogs answers = ui::AnswersFileDialogs::fromFile(p.answers);
                // Declared after answers, so it ends first and does not outlive the dialogs it
                // refers to. Both last for one line of the plan.
                ui::ScopedDialogs scoped(answers);
                say(QStringLiteral("print %1 %2 (prints.txt line %3)").arg(p.exportName, p.keysText).arg(p.line));
                DemoLineResult r;
                r.print = p;
                // Has to be read before the export runs, as the comparison with the later reading
                // shows which numbers the run brought in.
                const QMap<double, QString> before = noteNumbers(session, p.exportName, p.keys);
                try {
                    r.status =
                        runPrint(session, plugin, p.exportName, p.keys, p.number, outDir, p.screen, &r.reports, &r.silentAbort);
                } catch (const Exception& e) {
                    // A refused or failed print costs its own line and the loop goes on with the
                    // next.
                    std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
                    r.status = 1;
                }
                // Read even after a failed print, since the notes may have got numbers before it
                // stopped.
                r.numbers = numbersText(p.keys, before, noteNumbers(session, p.exportName, p.keys));
                // A line that printed nothing is a fault of the demo, whatever the export answered.
                if (r.status == 1 || r.reports.isEmpty()) {
                    std::fprintf(stderr, "prints.txt line %d: %s printed nothing\n", p.line, qPrintable(p.exportName));
                    ++failures;
                }
                // Failed lines are kept too, so the index and the summary show them.
                run.lines << r;
            }
        } catch (...) {
            // LibExit is called on this way out as well, while the plug-in object still exists;
            // the exception then goes on to the caller.
            callLibExit(plugin);
            throw;
        }
        callLibExit(plugin);
        say(QStringLiteral("LibExit: library shut down"));
    }

    try {
        // If this throws, run.slips stays empty and the index is written with an empty slip
        // section.
        run.slips = runDemoSlips(session.database(), demoDir.filePath(QStringLiteral("slips.txt")), outDir);
    } catch (const Exception& e) {
        std::fprintf(stderr, "bank slips: %s\n", qPrintable(e.Message()));
        ++failures;
    }
    // The pictures of the screens, taken before by tools/screenshots.sh (./tavro demo runs it).
    try {
        // A folder without the pictures' list gives no missing classes, so a demo run without
        // pictures does not fail for it.
        run.screens = readDemoScreens(QDir(outDir).filePath(QStringLiteral("screens")));
        for (const QString& c : run.screens.missing) {
            std::fprintf(stderr, "screens: the registered class %s has no picture\n", qPrintable(c));
            ++failures;
        }
    } catch (const Exception& e) {
        std::fprintf(stderr, "screens: %s\n", qPrintable(e.Message()));
        ++failures;
    }
    // Comes after the prints, slips and screens because it shows their results. If it cannot be
    // written, the exception leaves runDemo and no summary is printed.
    const QString index = writeDemoIndex(outDir, run);
    summary(run, outDir, index);
    // Moved out last, as the index and the summary still read run; the caller may pass null when
    // it does not want the results.
    if (result)
        *result = std::move(run);
    return failures ? 1 : 0;
}

}  // namespace tavro::host
