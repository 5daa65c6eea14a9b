// The demo's printed reports on paper: every report's printer bytes decoded and checked against
// its placements (tavro-demo-paper, whose report of the overlaps on paper this test prints),
// cordane's year whole on its forms, and the serquim return's header, item and footer fields each
// whole at its column.

#include "host/program/demo_plan.h"
#include "platform/report/report_page.h"
#include "platform/report/paper_check.h"
#include "support/child_environment.h"
#include "support/testdb.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <iostream>

using namespace tavro::report;
using namespace tavro::report::test;

namespace {

class DemoPaper : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        fresh = new tavro::test::FreshDatabase;
        dir = new QTemporaryDir;
        QProcess p;
        p.setProcessEnvironment(childEnvironment());
        p.setWorkingDirectory(dir->path());
        p.start(QStringLiteral(TAVRO_DEMO_PAPER_PATH), {fresh->connInfo(), dir->filePath(QStringLiteral("out"))});
        p.waitForFinished(300000);
        status = p.exitCode();
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        report = new QString(out.mid(out.indexOf(QStringLiteral("paper check:"))));
        errors = new QString(QString::fromUtf8(p.readAllStandardError()));
    }
    static void TearDownTestSuite()
    {
        delete errors;
        delete report;
        delete dir;
        delete fresh;
    }
    static QString out(const QString& name) { return QDir(dir->filePath(QStringLiteral("out"))).filePath(name); }

    static inline tavro::test::FreshDatabase* fresh = nullptr;
    static inline QTemporaryDir* dir = nullptr;
    static inline int status = -1;
    static inline QString* report = nullptr;
    static inline QString* errors = nullptr;
};

// Every print export of the demo: each placed text on paper, whole up to the printer's carriage
// (none shorter on paper than in its cells), unless a later text covers it there (the overlaps the
// report lists); the texts that ran past the page's last column are those listed below.
TEST_F(DemoPaper, EveryPlacedTextIsOnPaperUnlessALaterOneCoversIt)
{
    std::cout << report->toStdString() << std::flush;
    EXPECT_EQ(status, 0) << errors->toStdString();
    EXPECT_TRUE(report->contains(QStringLiteral("\npaper check: 0 fault(s)"))) << report->toStdString();
    EXPECT_FALSE(report->contains(QStringLiteral("LOST")));
    // Every export of the plan was checked, or prints bytes of its own.
    const tavro::host::DemoPlan plan = tavro::host::readDemoPlan(QStringLiteral(TAVRO_DEMO_DIR "/prints.txt"));
    ASSERT_FALSE(plan.prints.isEmpty());
    for (const tavro::host::DemoPrint& p : plan.prints)
        EXPECT_TRUE(report->contains(QStringLiteral("\n  %1: ").arg(p.exportName))) << p.exportName.toStdString();
    // Past the page's last column, whole on paper: a right edge at the last column would cut them.
    QStringList whole;
    for (const QString& l : report->split(QLatin1Char('\n')))
        if (l.contains(QStringLiteral("whole up to the carriage: ")))
            whole << l.section(QStringLiteral("carriage: "), 1);
    const QStringList expected = {
        "ex_impressao_certificado_sanitario_cordane-1.prn page 1 line 51 column 151 (10 cpi) \"%1\": 3 character(s) on paper, 4 in its cells",
        "ex_impressao_certificado_sanitario_cordane-1.prn page 2 line 51 column 151 (10 cpi) \"%1\": 3 character(s) on paper, 4 in its cells",
        "ex_impressao_guia_transito_cordane-1.prn page 1 line 51 column 151 (10 cpi) \"%1\": 3 character(s) on paper, 4 in its cells",
    };
    QStringList years;
    for (const QString& e : expected)
        years << e.arg(QDate::currentDate().toString(QStringLiteral("yyyy")));
    EXPECT_EQ(whole.join(QLatin1Char('\n')).toStdString(), years.join(QLatin1Char('\n')).toStdString());
}

// The characters printed on a line from a column's place of a 10 cpi page, one every `width`
// 1/120 inch (a blank where there is none).
QString printedAt(const PrintedLine& line, int column, int width, qsizetype count)
{
    QString text(count, QLatin1Char(' '));
    const int x = (column - 1) * characterWidth(Pitch::Cpi10, 0);
    for (const PrintedGlyph& g : line) {
        const int k = (g.x - x) / width;
        if (g.width == width && g.x >= x && g.x - x - k * width <= 1 && k < count)
            text[k] = QChar(g.ch);
    }
    return text;
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// Cordane's certificate (two pages) and transit guide: the year of the place-and-date line, at
// 10 cpi from column 151 of the 156-column page at 17 cpi, whole on paper on every page: it ends
// past the page's 9.1 inches, inside the carriage.
TEST_F(DemoPaper, CordanesYearIsWholeOnEveryPage)
{
    const QString year = QDate::currentDate().toString(QStringLiteral("yyyy"));
    struct Form {
        const char* file;
        qsizetype pages;
    };
    for (const Form& form :
         {Form{"ex_impressao_certificado_sanitario_cordane-1.prn", 2}, Form{"ex_impressao_guia_transito_cordane-1.prn", 1}}) {
        SCOPED_TRACE(form.file);
        const QList<PrintedPage> pages = decodeEscp(readBytes(out(QLatin1String(form.file))));
        ASSERT_EQ(pages.size(), form.pages);
        for (qsizetype n = 0; n < pages.size(); ++n) {
            ASSERT_GE(pages[n].size(), 51) << "page " << n + 1;
            QString printed;
            for (const PrintedGlyph& g : pages[n][50])
                if (g.width == 12 && g.x >= 150 * 7)
                    printed += QChar(g.ch);
            EXPECT_EQ(printed.toStdString(), year.toStdString()) << "page " << n + 1;
        }
    }
}

QString readText(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(f.readAll());
}

// The serquim return (72 x 83 at 10 cpi): its names and descriptions in 17 cpi, the operation code in
// 20 cpi and the item rows in 12 cpi beside plain fields, each whole at its column on paper. The
// plain fields the cells hold whole (dates, document) are read from the .txt.
TEST_F(DemoPaper, TheSerquimReturnHasEveryFieldWholeAtItsColumn)
{
    const QString base = out(QStringLiteral("ex_impressao_nota_devolucao_serquim-1"));
    const QList<PrintedPage> pages = decodeEscp([&] {
        QFile f(base + QStringLiteral(".prn"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }());
    ASSERT_FALSE(pages.isEmpty());
    const QStringList cells = readText(base + QStringLiteral(".txt")).split(QLatin1Char('\n'));
    auto cell = [&](int line, int column, int length) { return cells.value(line - 1).mid(column - 1, length); };
    constexpr int k10 = 12, k12 = 10, k17 = 7, k20 = 6, kExpanded = 24;
    struct Field {
        int line;
        int column;
        int width;
        QString text;
    };
    const QList<Field> fields = {
        {11, 2, k17, QStringLiteral("DEVOLUCAO DE VENDA DE PRODUCAO")},
        {11, 28, k20, QStringLiteral("1.202")},
        {14, 2, k17, QStringLiteral("501 - MERCADO BOM PRECO LTDA")},
        {14, 53, k10, cell(14, 53, 18)},
        {14, 73, k10, cell(14, 73, 10)},
        {16, 2, k17, QStringLiteral("AV. BEIRA RIO, 1500")},
        {16, 49, k17, QStringLiteral("CENTRO")},
        {16, 62, k10, cell(16, 62, 9)},
        {16, 73, k10, cell(16, 73, 10)},
        {25, 2, k12, QStringLiteral(" 3201")},
        {25, 8, k12, QStringLiteral("CORTE RESFRIADO PEDI - 001")},
        {25, 31, k12, QStringLiteral(" 1202")},
        {25, 40, k12, QStringLiteral("000")},
        {25, 44, k12, QStringLiteral("KG")},
        {25, 45, k12, QStringLiteral("      10,000")},
        {25, 55, k12, QStringLiteral("    12,50")},
        {25, 65, k12, QStringLiteral("    125,00")},
        {25, 76, k12, QStringLiteral("12")},
        {69, 24, k17, QStringLiteral("501 - MERCADO BOM PRECO LTDA")},
        {69, 57, k10, cell(69, 57, 10)},
        {69, 71, kExpanded, cell(69, 71, 6)},
    };
    for (const Field& f : fields) {
        ASSERT_LT(f.line - 1, pages[0].size());
        EXPECT_FALSE(f.text.trimmed().isEmpty()) << f.line << ", " << f.column;
        EXPECT_EQ(printedAt(pages[0][f.line - 1], f.column, f.width, f.text.size()).toStdString(), f.text.toStdString())
            << "line " << f.line << " column " << f.column;
    }
}

}  // namespace
