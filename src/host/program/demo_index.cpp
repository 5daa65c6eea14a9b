/*
 * Reads the list of screen pictures and writes the demo run's results as one HTML page. The page
 * is built as a string in a Page object: writeDemoIndex passes it in turn to reports, slips and
 * screens, which append their sections, and then saves the whole text at once. Plain values go
 * through esc before they are joined to markup, while td and the Page operator take finished HTML.
 * readDemoScreens works apart from this and fills the DemoScreens that a later call of
 * writeDemoIndex shows through its DemoRun.
 */
#include "host/program/demo_index.h"

#include "platform/core/exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSaveFile>
#include <QUrl>

namespace tavro::host {

namespace {

QString esc(const QString& text)
{
    return text.toHtmlEscaped();
}

// Takes finished HTML, not plain text: the caller escapes values first, because cells also hold
// links and line breaks.
QString td(const QString& html)
{
    return QStringLiteral("<td>") + html + QStringLiteral("</td>");
}

// Collects the page's HTML and makes its links. The folder is held as an absolute path, so links
// come out right even when the caller gave a relative one.
class Page {
public:
    explicit Page(const QString& outDir) : m_dir(QDir(outDir).absolutePath()) {}

    // Appends the text as it is, with no escaping; returning the page lets calls be chained.
    Page& operator<<(const QString& html)
    {
        m_html += html;
        return *this;
    }
    // A link (and its text) to a file of the folder, relative to it.
    QString href(const QString& path) const
    {
        // Slashes stay unencoded so that subfolders still work in the link: with the folder /out,
        // the file /out/slips/a b.png becomes slips/a%20b.png. The encoded text is plain ASCII, so
        // reading it as Latin-1 loses nothing.
        const QString relative = m_dir.relativeFilePath(QFileInfo(path).absoluteFilePath());
        return esc(QString::fromLatin1(QUrl::toPercentEncoding(relative, "/-_.")));
    }
    // Without a text the link shows the bare file name. The file need not exist; reports checks
    // that itself before calling.
    QString link(const QString& path, const QString& text = QString()) const
    {
        return QStringLiteral("<a href=\"") + href(path) + QStringLiteral("\">") +
               esc(text.isEmpty() ? QFileInfo(path).fileName() : text) + QStringLiteral("</a>");
    }
    QString picture(const QString& path, const QString& alt, int width) const
    {
        return QStringLiteral("<a href=\"") + href(path) + QStringLiteral("\"><img src=\"") + href(path) +
               QStringLiteral("\" alt=\"") + esc(alt) + QStringLiteral("\" width=\"") + QString::number(width) +
               QStringLiteral("\"></a>");
    }
    const QString& html() const { return m_html; }

private:
    QDir m_dir;
    QString m_html;
};

// Lists just what differs from a plain line, so a line without options gives an empty text and the
// row shows no extra comma. A line with number 12 and one parameter gives "--number 12,
// NAME=VALUE".
QString params(const DemoPrint& p)
{
    QStringList list;
    if (p.number)
        list << QStringLiteral("--number %1").arg(p.number);
    for (const auto& [name, value] : p.params)
        list << QStringLiteral("%1=%2").arg(name, value);
    for (const auto& [name, value] : p.screen)
        list << QStringLiteral("screen %1=%2").arg(name, value);
    // The parser fills in answers.txt when the line names no file, so that name is left out as the
    // default.
    if (QFileInfo(p.answers).fileName() != QLatin1String("answers.txt"))
        list << QStringLiteral("answers %1").arg(QFileInfo(p.answers).fileName());
    return list.join(QStringLiteral(", "));
}

// The order of the tests matters: silentAbort has to be looked at before status 2, which without
// that flag is reported as a cancelled printer setup.
const char* statusText(const DemoLineResult& line)
{
    if (line.status == 1)
        return "failed";
    if (line.silentAbort)
        return "ended by a silent abort";
    return line.status == 2 ? "was cancelled at the printer setup" : "returned";
}

// Writes one row for each report, repeating the line's details in each, and one "nothing printed"
// row for a line without reports. Three lines with 2, 0 and 1 reports therefore give four rows.
void reports(Page& page, const DemoRun& run)
{
    page << QStringLiteral(
        "<h2>Printed documents</h2>\n<table border=\"1\" cellpadding=\"4\">\n"
        "<tr><th>first page</th><th>export</th><th>keys</th><th>pages</th>"
        "<th>number given</th><th>files</th></tr>\n");
    for (const DemoLineResult& l : run.lines) {
        const QString more = params(l.print);
        const QString note =
            l.print.note.isEmpty() ? QString() : QStringLiteral("<br><i>") + esc(l.print.note) + QStringLiteral("</i>");
        // Built once per line and shared by its rows. The parts are escaped one by one, since the
        // cell mixes them with tags.
        const QString about =
            td(esc(l.print.exportName) + note + QStringLiteral("<br><small>prints.txt line ") + QString::number(l.print.line) +
               (more.isEmpty() ? QString() : QStringLiteral(", ") + esc(more)) + QStringLiteral("; the export ") +
               QString::fromLatin1(statusText(l)) + QStringLiteral("</small>"));
        // The row's line of prints.txt and export, for readers of the index.
        const QString data = QStringLiteral(" data-line=\"") + QString::number(l.print.line) +
                             QStringLiteral("\" data-export=\"") + esc(l.print.exportName) + QStringLiteral("\"");
        if (l.reports.isEmpty()) {
            page << QStringLiteral("<tr class=\"noreport\"") + data + QStringLiteral(">") +
                        td(QStringLiteral("nothing printed")) + about + td(esc(l.print.keysText)) + td(QStringLiteral("0")) +
                        td(esc(l.numbers)) + td(QString()) + QStringLiteral("</tr>\n");
            continue;
        }
        for (const report::WrittenReport& r : l.reports) {
            QStringList files;
            // Links just the files found on disk, as not every report has all four; the .prn, for
            // one, is written for printed reports.
            for (const char* ext : {".png", ".pdf", ".txt", ".prn"}) {
                const QString path = r.base + QString::fromLatin1(ext);
                if (QFileInfo::exists(path))
                    files << page.link(path);
            }
            const QString name = QFileInfo(r.base).fileName();
            const QString png = r.base + QStringLiteral(".png");
            // The row's id is the report's base name, so a link can jump to it. The picture cell
            // stays empty when there is no .png, which keeps the columns in line.
            page << QStringLiteral("<tr class=\"report\" id=\"") + esc(name) + QStringLiteral("\"") + data + QStringLiteral(">") +
                        td(QFileInfo::exists(png) ? page.picture(png, name, 640) : QString()) + about +
                        td(esc(l.print.keysText)) + td(QString::number(r.pages)) +
                        td(esc(l.numbers) + (r.printed ? QString() : QStringLiteral(" (preview)"))) +
                        td(files.join(QStringLiteral("<br>"))) + QStringLiteral("</tr>\n");
        }
    }
    page << QStringLiteral("</table>\n");
    if (!run.leftOut.isEmpty()) {
        page << QStringLiteral(
            "<h2>Exports the demo leaves out</h2>\n<table border=\"1\" cellpadding=\"4\">\n"
            "<tr><th>export</th><th>why</th></tr>\n");
        for (const DemoLeftOut& o : run.leftOut)
            page << QStringLiteral("<tr>") + td(esc(o.exportName)) + td(esc(o.reason)) + QStringLiteral("</tr>\n");
        page << QStringLiteral("</table>\n");
    }
}

// Writes the slips, the collection's files and the returned occurrences. The first table and the
// file list appear even when empty; the occurrence table is left out when there are none.
void slips(Page& page, const DemoSlips& s)
{
    page << QStringLiteral(
        "<h2>Bank slips</h2>\n<table border=\"1\" cellpadding=\"4\">\n"
        "<tr><th>slip</th><th>bank</th><th>title</th><th>due</th><th>amount</th><th>payer</th>"
        "<th>digitable line</th><th>files</th></tr>\n");
    for (const DemoSlip& slip : s.slips) {
        page << QStringLiteral("<tr class=\"slip\">") + td(page.picture(slip.png, QFileInfo(slip.png).fileName(), 480)) +
                    td(esc(slip.bank + QLatin1Char(' ') + slip.bankName)) +
                    td(esc(slip.number) + QStringLiteral("<br><small>key ") + esc(slip.title) + QStringLiteral("</small>")) +
                    td(esc(slip.due)) + td(esc(slip.amount)) + td(esc(slip.payer)) +
                    td(QStringLiteral("<code>") + esc(slip.digitableLine) + QStringLiteral("</code>")) +
                    td(page.link(slip.pdf) + QStringLiteral("<br>") + page.link(slip.png)) + QStringLiteral("</tr>\n");
    }
    page << QStringLiteral("</table>\n<h2>Remittance and return</h2>\n<ul>\n");
    for (const DemoSlipFile& f : s.files)
        page << QStringLiteral("<li>") + esc(f.what) + QStringLiteral(": ") + page.link(f.path) + QStringLiteral("</li>\n");
    page << QStringLiteral("</ul>\n");
    if (!s.occurrences.isEmpty()) {
        page << QStringLiteral(
            "<table border=\"1\" cellpadding=\"4\">\n"
            "<tr><th>your number</th><th>our number</th><th>occurrence</th></tr>\n");
        for (const DemoOccurrence& o : s.occurrences)
            page << QStringLiteral("<tr class=\"occurrence\">") + td(esc(o.yourNumber)) + td(esc(o.ourNumber)) +
                        td(esc(o.occurrence)) + QStringLiteral("</tr>\n");
        page << QStringLiteral("</table>\n");
    }
}

// Each figure takes its picture's file name without the suffix as its id. A picture with no class
// shows its title alone.
void screens(Page& page, const DemoScreens& s)
{
    page << QStringLiteral("<h2>Screens</h2>\n");
    // Without the pictures' list there is nothing to compare with the registry, so the section
    // ends here and names no missing classes.
    if (!s.taken) {
        page << QStringLiteral("<p>No pictures of the screens: tools/screenshots.sh takes them.</p>\n");
        return;
    }
    page << QStringLiteral(
                "<p>%1 pictures of the screens and dialogs on the demo's rows.</p>\n"
                "<style>figure.screen { display: inline-block; vertical-align: top; width: 480px; margin: 8px; }</style>\n")
                .arg(s.screens.size());
    for (const DemoScreen& d : s.screens)
        page << QStringLiteral("<figure class=\"screen\" id=\"") + esc(QFileInfo(d.png).completeBaseName()) +
                    QStringLiteral("\">") + page.picture(d.png, d.className, 480) + QStringLiteral("<figcaption>") +
                    (d.className.isEmpty() ? QString()
                                           : QStringLiteral("<code>") + esc(d.className) + QStringLiteral("</code> ")) +
                    esc(d.title) + QStringLiteral("</figcaption></figure>\n");
    if (!s.missing.isEmpty()) {
        page << QStringLiteral("<p class=\"missing\">Registered screen classes without a picture:</p>\n<ul>\n");
        for (const QString& c : s.missing)
            page << QStringLiteral("<li class=\"missing\"><code>") + esc(c) + QStringLiteral("</code></li>\n");
        page << QStringLiteral("</ul>\n");
    }
}

// Returns the lines that are not blank, untrimmed: trimming would cut tabs at the ends and with
// them empty columns. A line ending in a tab after the class still counts as three columns, with
// an empty title.
QStringList lines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Exception(QStringLiteral("Cannot read %1: %2").arg(path, f.errorString()));
    QStringList list;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            list << line;
    return list;
}

}  // namespace

// Works in three passes: the list's lines, then picture files the list does not name, then the
// registered classes left without a picture. The later passes depend on the earlier ones, so their
// order matters.
DemoScreens readDemoScreens(const QString& dir)
{
    DemoScreens s;
    const QDir folder(dir);
    const QString list = folder.filePath(QStringLiteral("screens.tsv"));
    if (!QFileInfo::exists(list))
        return s;
    s.taken = true;
    QStringList seen;  // a picture taken again replaces the earlier line
    QSet<QString> pictured;
    for (const QString& line : lines(list)) {
        const QStringList cols = line.split(QLatin1Char('\t'));
        if (cols.size() < 3)
            throw Exception(QStringLiteral("%1: not a line of picture, class and title: %2").arg(list, line));
        // Further tabs belong to the title and become blanks, so a title holding tabs is not
        // refused.
        const DemoScreen d{folder.filePath(cols[0] + QStringLiteral(".png")), cols[1], cols.mid(2).join(QLatin1Char(' '))};
        // During this loop seen and s.screens grow together, so a position in one is valid in the
        // other. For the pictures a, b, a the third line replaces entry 0 and two entries remain,
        // in their first order.
        const int at = int(seen.indexOf(cols[0]));
        if (at >= 0) {
            s.screens[at] = d;
        } else {
            seen << cols[0];
            s.screens << d;
        }
    }
    // A picture the list does not name (taken by a gallery of its own) is shown under its name.
    for (const QString& png : folder.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name))
        if (!seen.contains(QFileInfo(png).completeBaseName()))
            s.screens << DemoScreen{folder.filePath(png), QString(), QFileInfo(png).completeBaseName()};
    // A class counts as pictured when its file is really there, not just because the list names
    // it. The empty class of unlisted pictures does no harm, since lines() gives no blank names to
    // compare it with.
    for (const DemoScreen& d : s.screens)
        if (QFileInfo::exists(d.png))
            pictured.insert(d.className);
    const QString classes = folder.filePath(QStringLiteral("classes.txt"));
    // With a picture list present the class list is required; otherwise every class would seem to
    // be covered.
    if (!QFileInfo::exists(classes))
        throw Exception(QStringLiteral("%1 is missing: tools/screenshots.sh writes it with the pictures").arg(classes));
    for (const QString& c : lines(classes))
        if (!pictured.contains(c.trimmed()))
            s.missing << c.trimmed();
    return s;
}

// Sections come out in the order of the calls below. The file is written last, so no part of it
// touches the folder until the whole page is built.
QString writeDemoIndex(const QString& outDir, const DemoRun& run)
{
    Page page(outDir);
    int count = 0;
    // Counts reports rather than lines for the heading, as a line can give several or none.
    for (const DemoLineResult& l : run.lines)
        count += int(l.reports.size());
    page << QStringLiteral(
                "<!DOCTYPE html>\n<html lang=\"en\">\n<head><meta charset=\"utf-8\"><title>tavro demo</title></head>\n"
                "<body>\n<h1>tavro demo</h1>\n")
         << QStringLiteral(
                "<p>%1 reports from %2 lines of suite/demo/prints.txt, %3 bank slips. Each picture is the "
                "first page as the library laid it on its form; the files beside it are the printer bytes "
                "(.prn), the pages as text (.txt) and as pictures (.pdf).</p>\n")
                .arg(count)
                .arg(run.lines.size())
                .arg(run.slips.slips.size());
    reports(page, run);
    slips(page, run.slips);
    screens(page, run.screens);
    page << QStringLiteral("</body>\n</html>\n");

    const QString path = QDir(outDir).filePath(QStringLiteral("index.html"));
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
    // leaves an earlier index.html as it was.
    QSaveFile f(path);
    const QByteArray bytes = page.html().toUtf8();
    // The size is compared in bytes of UTF-8, not characters, so the text is converted beforehand.
    // The first step to fail skips the rest.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw Exception(QStringLiteral("Cannot write %1: %2").arg(path, f.errorString()));
    return path;
}

}  // namespace tavro::host
