// The demo run end to end on the test server: every print line of prints.txt wrote its files,
// every print export of the export table is printed or left out with its reason, the bank-slip
// part wrote its slips and files, and the index links only files that exist.

#include "frame/export_table.h"
#include "support/child_environment.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Runs the host's demo command as a child process and checks what it leaves behind: exit code,
// output, index.html and the files under the output directory. The DemoRun tests share one run,
// made in SetUpTestSuite, and only read its results. They compare the index rows with prints.txt,
// which readPlan parses on its own without the host's reader. The failure test stands apart, with
// its own database and a suite directory whose plan it replaces.
QString readText(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(f.readAll());
}

// The lines of prints.txt as a reader sees them: export lines by line number, and the exports
// left out with their reasons.
struct Plan {
    // Keyed by line and not by export, because one export may stand on several lines; the key is
    // what the index gives as data-line.
    QMap<int, QString> prints;
    QMap<QString, QString> leftOut;
};

// Splitting on plain whitespace is enough here: only the first word of a print line is kept, so
// quoted option values may break apart unnoticed.
Plan readPlan()
{
    Plan plan;
    const QStringList lines = readText(QStringLiteral(TAVRO_DEMO_DIR "/prints.txt")).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList words = line.split(QRegularExpression(QStringLiteral("\\s+")));
        // "leave-out ex_c needs a screen" gives the name ex_c and the reason "needs a screen".
        // Missing words give empty strings instead of an index out of range, and an empty reason
        // is reported by the test of the export table.
        if (words[0] == QLatin1String("leave-out"))
            plan.leftOut.insert(words.value(1), words.mid(2).join(QLatin1Char(' ')));
        else
            plan.prints.insert(i + 1, words[0]);
    }
    return plan;
}

// The kinds of the export table that print nothing.
bool prints(const char* kind)
{
    // Every kind but the session's and the screens'.
    for (const char* other : {"session hand-over", "shut-down", "entity list screen"})
        if (QLatin1String(kind) == QLatin1String(other))
            return false;
    return true;
}

class DemoRun : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so a test that changed the output directory or
    // these strings would disturb the others.
    static void SetUpTestSuite()
    {
        fresh = new tavro::test::FreshDatabase;
        dir = new QTemporaryDir;
        out = dir->filePath(QStringLiteral("out"));
        QProcess p;
        p.setProcessEnvironment(childEnvironment());
        p.setWorkingDirectory(dir->path());
        p.start(QStringLiteral(TAVRO_HOST_PATH),
                {QStringLiteral("--db"), fresh->connInfo(), QStringLiteral("demo"), QStringLiteral("--out"), out});
        // Allows three minutes, since QProcess would otherwise wait only 30 seconds.
        p.waitForFinished(180000);
        status = p.exitCode();
        stdoutText = new QString(QString::fromUtf8(p.readAllStandardOutput()));
        stderrText = new QString(QString::fromUtf8(p.readAllStandardError()));
        // Without an index the string stays empty but the pointer is valid, so the tests fail on
        // their own checks and not on a null pointer.
        index = new QString(QFile::exists(out + QStringLiteral("/index.html")) ? readText(out + QStringLiteral("/index.html"))
                                                                               : QString());
    }
    // Deleting dir also removes the whole output tree, so nothing may read files under out after
    // this.
    static void TearDownTestSuite()
    {
        delete index;
        delete stderrText;
        delete stdoutText;
        delete dir;
        delete fresh;
    }

    // The rows of the index of a class, as their opening tag and their text.
    static QList<QPair<QString, QString>> rows(const QString& cls)
    {
        QList<QPair<QString, QString>> list;
        // The lazy match ends each row at its own closing tag, and the dot option lets a row span
        // several lines. The class has to be the first attribute of the tag and hold nothing but
        // cls.
        const QRegularExpression row(QStringLiteral("(<tr class=\"%1\"[^>]*>)(.*?)</tr>").arg(cls),
                                     QRegularExpression::DotMatchesEverythingOption);
        for (auto m = row.globalMatch(*index); m.hasNext();) {
            const auto match = m.next();
            list << qMakePair(match.captured(1), match.captured(2));
        }
        return list;
    }
    static QStringList links(const QString& html)
    {
        QStringList list;
        const QRegularExpression link(QStringLiteral("(?:href|src)=\"([^\"]*)\""));
        for (auto m = link.globalMatch(html); m.hasNext();)
            list << m.next().captured(1);
        return list;
    }
    // QFileInfo gives 0 for a missing file, so a size above 0 proves both that the file exists and
    // that it isn't empty.
    static qint64 size(const QString& relative) { return QFileInfo(QDir(out).filePath(relative)).size(); }

    static inline tavro::test::FreshDatabase* fresh = nullptr;
    static inline QTemporaryDir* dir = nullptr;
    static inline QString out;
    static inline int status = -1;
    static inline QString* stdoutText = nullptr;
    static inline QString* stderrText = nullptr;
    static inline QString* index = nullptr;
};

TEST_F(DemoRun, EndsWellWithASummaryLinePerExportAndTheIndex)
{
    ASSERT_EQ(status, 0) << stderrText->toStdString();
    const Plan plan = readPlan();
    // The set checks an export once even when several print lines name it.
    for (const QString& name : QSet<QString>(plan.prints.begin(), plan.prints.end()))
        EXPECT_TRUE(stdoutText->contains(QRegularExpression(QStringLiteral("\\n  %1: \\d+ line").arg(name))))
            << name.toStdString();
    // Trimmed first, or the newline at the end would make the last element an empty string.
    const QStringList lines = stdoutText->trimmed().split(QLatin1Char('\n'));
    EXPECT_EQ(lines.last(), QStringLiteral("index: ") + QFileInfo(out + QStringLiteral("/index.html")).absoluteFilePath());
}

TEST_F(DemoRun, EveryPrintLineWroteItsFiles)
{
    const Plan plan = readPlan();
    ASSERT_FALSE(plan.prints.isEmpty());
    // Counts index rows per print line, as one line may produce more than one report.
    QMap<int, int> reports;
    for (const auto& [tag, text] : rows(QStringLiteral("report"))) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("data-line=\"(\\d+)\" data-export=\"([^\"]+)\"")).match(tag);
        ASSERT_TRUE(m.hasMatch()) << tag.toStdString();
        const int line = m.captured(1).toInt();
        ASSERT_TRUE(plan.prints.contains(line)) << tag.toStdString();
        EXPECT_EQ(m.captured(2), plan.prints[line]);
        ++reports[line];
        // A set ignores how many files of a kind there are, but a missing or an additional kind
        // makes the comparison fail.
        QSet<QString> kinds;
        for (const QString& l : links(text)) {
            EXPECT_GT(size(l), 0) << l.toStdString();
            kinds << QFileInfo(l).suffix();
        }
        // printed: the printer bytes, the pages as text and as PDF, the first page as a picture
        EXPECT_EQ(kinds, (QSet<QString>{"prn", "txt", "pdf", "png"})) << tag.toStdString();
    }
    // The loop above sees only rows that exist; this one finds a print line that has no row at
    // all.
    for (auto it = plan.prints.begin(); it != plan.prints.end(); ++it)
        EXPECT_GE(reports.value(it.key()), 1) << "prints.txt line " << it.key() << ": " << it.value().toStdString();
    // The index marks a line that printed nothing with this class.
    EXPECT_TRUE(rows(QStringLiteral("noreport")).isEmpty());
}

TEST_F(DemoRun, EveryPrintExportIsPrintedOrLeftOutWithItsReason)
{
    const Plan plan = readPlan();
    QSet<QString> printed(plan.prints.begin(), plan.prints.end());
    QSet<QString> table;
    for (const auto& row : tavro::frame::ExportTable()) {
        if (!prints(row.kind))
            continue;
        const QString name = QString::fromLatin1(row.name);
        // Added before the printed exports are skipped, because the reverse check below needs them
        // in the table as well.
        table << name;
        if (printed.contains(name))
            continue;
        ASSERT_TRUE(plan.leftOut.contains(name)) << name.toStdString() << " is neither printed nor left out";
        EXPECT_FALSE(plan.leftOut[name].trimmed().isEmpty()) << name.toStdString() << " is left out without a reason";
    }
    // and the plan names only exports of the table
    for (const QString& name : printed + QSet<QString>(plan.leftOut.keyBegin(), plan.leftOut.keyEnd()))
        EXPECT_TRUE(table.contains(name)) << name.toStdString();
}

TEST_F(DemoRun, TheSlipsOfFiveBanksTheRemittanceAndTheReturnReadBack)
{
    ASSERT_EQ(status, 0) << stderrText->toStdString();
    QSet<QString> banks;
    for (const auto& [tag, text] : rows(QStringLiteral("slip"))) {
        const QStringList l = links(text);
        ASSERT_FALSE(l.isEmpty());
        for (const QString& link : l) {
            EXPECT_TRUE(link.startsWith(QLatin1String("slips/"))) << link.toStdString();
            EXPECT_GT(size(link), 0) << link.toStdString();
        }
        // With no PDF link this is an empty name, and the check of the file's first bytes then
        // fails.
        const QString pdf = l.filter(QRegularExpression(QStringLiteral("\\.pdf$"))).value(0);
        // The PDF is binary, but its ASCII signature survives the decoding, and only that prefix
        // is compared.
        EXPECT_TRUE(readText(QDir(out).filePath(pdf)).startsWith(QLatin1String("%PDF-"))) << pdf.toStdString();
        // the digitable line: five groups and the check digit, the factor and amount
        EXPECT_TRUE(text.contains(
            QRegularExpression(QStringLiteral("<code>\\d{5}\\.\\d{5} \\d{5}\\.\\d{6} \\d{5}\\.\\d{6} \\d \\d{14}</code>"))))
            << text.toStdString();
        // The cell starts with the three-digit bank code; several slips of one bank count once.
        banks << QRegularExpression(QStringLiteral("<td>(\\d{3}) ")).match(text).captured(1);
    }
    EXPECT_GE(banks.size(), 5);

    // The remittance file: 400-character records, header, details and trailer.
    const QStringList files = links(index->section(QStringLiteral("<h2>Remittance and return</h2>"), 1));
    const QString remessa = files.filter(QRegularExpression(QStringLiteral("\\.rem$"))).value(0);
    ASSERT_FALSE(remessa.isEmpty());
    // Each record ends in CR LF, so the empty part after the last one is skipped and the 400
    // characters are counted without the line end.
    const QStringList records = readText(QDir(out).filePath(remessa)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The least possible is a header, one detail and a trailer.
    ASSERT_GE(records.size(), 3);
    for (const QString& r : records)
        EXPECT_EQ(r.size(), 400);
    // The first character of a record tells its kind: 0 for the header, 1 for a detail, 9 for the
    // trailer.
    EXPECT_TRUE(records.first().startsWith(QLatin1String("01REMESSA")));
    EXPECT_TRUE(records.last().startsWith(QLatin1Char('9')));

    // The return file read back: one listed occurrence per detail record, and the reports.
    const QString retorno = files.filter(QRegularExpression(QStringLiteral("\\.ret$"))).value(0);
    ASSERT_FALSE(retorno.isEmpty());
    int details = 0;
    for (const QString& r : readText(QDir(out).filePath(retorno)).split(QStringLiteral("\r\n")))
        details += r.startsWith(QLatin1Char('1')) ? 1 : 0;
    // Without this, a return file with no details and an index with no occurrences would agree at
    // 0.
    EXPECT_GT(details, 0);
    EXPECT_EQ(rows(QStringLiteral("occurrence")).size(), details);
    const QStringList reports = files.filter(QRegularExpression(QStringLiteral("relatorio\\.txt$")));
    ASSERT_EQ(reports.size(), 2);
    for (const QString& r : reports)
        EXPECT_TRUE(readText(QDir(out).filePath(r)).contains(QStringLiteral("Tipo ocorrência  : "))) << r.toStdString();
}

TEST_F(DemoRun, TheIndexLinksOnlyFilesThatExistBesideIt)
{
    // An empty index has no links, and the loop below would then pass without checking a file.
    ASSERT_FALSE(index->isEmpty());
    EXPECT_FALSE(index->contains(QLatin1String("<script"), Qt::CaseInsensitive));
    const QStringList all = links(*index);
    ASSERT_FALSE(all.isEmpty());
    for (const QString& l : all) {
        // Links have to be relative and stay below the output directory, so that the directory can
        // be moved as a whole. The colon rules out URL schemes and drive letters.
        EXPECT_FALSE(QDir::isAbsolutePath(l) || l.contains(QLatin1String("..")) || l.contains(QLatin1Char(':')))
            << l.toStdString();
        // A link is percent-encoded but a file name isn't: "a%20b.png" has to be looked up as "a
        // b.png".
        EXPECT_TRUE(QFileInfo::exists(QDir(out).filePath(QUrl::fromPercentEncoding(l.toUtf8())))) << l.toStdString();
    }
}

// A print line that prints nothing fails the run, names its line and keeps its row in the index.
TEST(DemoRunFailure, ALineThatPrintsNothingFailsTheRun)
{
    tavro::test::FreshDatabase fresh;
    QTemporaryDir dir;
    // The suite is copied so that its prints.txt can be replaced without touching the source tree.
    const QString suite = dir.filePath(QStringLiteral("suite"));
    ASSERT_TRUE(QDir().mkpath(suite + QStringLiteral("/demo")));
    const QDir source(QStringLiteral(TAVRO_DEMO_DIR "/.."));
    for (const QString& folder : source.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // The demo folder is copied separately below, with all its files except prints.txt and not
        // just the .sql ones.
        if (folder == QLatin1String("demo"))
            continue;
        const QDir from(source.filePath(folder));
        ASSERT_TRUE(QDir().mkpath(suite + QLatin1Char('/') + folder));
        for (const QString& name : from.entryList({QStringLiteral("*.sql")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(from.filePath(name), suite + QLatin1Char('/') + folder + QLatin1Char('/') + name));
    }
    const QDir demo(QStringLiteral(TAVRO_DEMO_DIR));
    for (const QString& name : demo.entryList(QDir::Files)) {
        if (name != QLatin1String("prints.txt")) {
            ASSERT_TRUE(QFile::copy(demo.filePath(name), suite + QStringLiteral("/demo/") + name));
        }
    }
    QFile prints(suite + QStringLiteral("/demo/prints.txt"));
    ASSERT_TRUE(prints.open(QIODevice::WriteOnly));
    prints.write("# a key no note has\nex_ImpressaoNotaSaidaBrusqal 999999\n");
    // Closed before the child starts, so that the text is flushed to disk when the host reads it.
    prints.close();

    QProcess p;
    QProcessEnvironment env = childEnvironment();
    // Points the child at the copied suite; the other runs leave this variable as childEnvironment
    // gives it.
    env.insert(QStringLiteral("TAVRO_SUITE_DIR"), suite);
    p.setProcessEnvironment(env);
    const QString out = dir.filePath(QStringLiteral("out"));
    p.start(QStringLiteral(TAVRO_HOST_PATH),
            {QStringLiteral("--db"), fresh.connInfo(), QStringLiteral("demo"), QStringLiteral("--out"), out});
    ASSERT_TRUE(p.waitForFinished(180000));
    // The run fails with status 1 but still writes the index, which is read below.
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError())
                    .contains(QStringLiteral("prints.txt line 2: ex_ImpressaoNotaSaidaBrusqal printed nothing")));
    EXPECT_TRUE(
        readText(out + QStringLiteral("/index.html"))
            .contains(QStringLiteral("<tr class=\"noreport\" data-line=\"2\" data-export=\"ex_ImpressaoNotaSaidaBrusqal\">")));
}

}  // namespace
