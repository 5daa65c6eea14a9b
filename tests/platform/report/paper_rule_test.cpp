// The physical rule: texts on paper where the printer puts them, decoded from the printer bytes;
// the cells of the .txt beside them.

#include "paper_check.h"
#include "platform/report/escp_encoder.h"
#include "report_documents.h"

#include <gtest/gtest.h>

using namespace tavro::report;
using namespace tavro::report::test;

namespace {

// A printed line as "x/width:text" runs (x and width in 1/120 inch; blanks print nothing).
QString runsOf(const PrintedLine& line)
{
    QStringList runs;
    int next = -1;
    int width = 0;
    for (const PrintedGlyph& g : line) {
        if (g.x != next || g.width != width)
            runs << QStringLiteral("%1/%2:").arg(g.x).arg(g.width);
        runs.last() += QChar(g.ch);
        next = g.x + g.width;
        width = g.width;
    }
    return runs.join(QLatin1Char(' '));
}

struct RuleCase {
    const char* name;
    PageGeometry geometry;
    QList<Placement> placements;  // on line 1
    const char* paper;            // line 1 as printed
    const char* cells;            // line 1 of the .txt
    int overlaps;                 // pairs of texts that meet on paper
    int pastCarriage = 0;         // characters placed past the printer's carriage, reported
};

const QString kOperacao = QStringLiteral("DEVOLUCAO DE VENDA DE PRODUTOS");  // 30 characters
const std::string kYearCells = std::string(113, ' ') + "17" + std::string(35, ' ') + "2026";

class PaperRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(PaperRule, PrintsEachTextAtItsPlaceAndPitch)
{
    const RuleCase& c = GetParam();
    const ReportDocument doc = document(c.geometry, {c.placements});
    QStringList faults;
    const QList<PrintedPage> printed = decodeEscp(encodeEscp(doc), &faults);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(runsOf(printed[0][0]).toStdString(), c.paper);
    EXPECT_EQ(PageGrid(doc.geometry, doc.pages[0]).lineText(1).toStdString(), c.cells);
    const PaperCheck check = checkPaper(doc, printed);
    EXPECT_TRUE(check.lost.isEmpty() && check.extra.isEmpty())
        << (check.lost + check.extra).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(check.overlaps.size(), c.overlaps);
    EXPECT_EQ(check.pastCarriage.size(), c.pastCarriage) << check.pastCarriage.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(check.ok(), c.pastCarriage == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PaperRule,
    ::testing::Values(
        // 17.6 page columns from column 2: it ends before column 28 (ESC $ 6 and 162 in 1/60).
        RuleCase{"Condensed17OnATenCpiPage",
                 {1, 83, 6, Pitch::Cpi10},
                 {{1, 2, kOperacao, Fonte::Cpp17}, {1, 28, QStringLiteral("1.202"), 0}},
                 "12/7:DEVOLUCAO 82/7:DE 103/7:VENDA 145/7:DE 166/7:PRODUTOS 324/12:1.202",
                 " DEVOLUCAO DE VENDA DE PROD1.202",
                 0},
        // On a 20 cpi page the same text is wider than its cells: the later text wins where it
        // covers it on paper ("PRODU"), the rest of the earlier stays ("TOS" from 195/120 inch,
        // which ESC $ takes to the nearest 1/60).
        RuleCase{"Condensed17OnATwentyCpiPage",
                 {1, 83, 6, Pitch::Cpi20},
                 {{1, 2, kOperacao, Fonte::Cpp17}, {1, 28, QStringLiteral("1.202"), 0}},
                 "6/7:DEVOLUCAO 76/7:DE 97/7:VENDA 139/7:DE 162/6:1.202 196/7:TOS",
                 " DEVOLUCAO DE VENDA DE PROD1.202",
                 1},
        // 12 cpi on 10 cpi: narrower than its cells, each field from its own column.
        RuleCase{"TwelveOnTen",
                 {1, 83, 6, Pitch::Cpi10},
                 {{1, 31, QStringLiteral(" 1202"), Fonte::Cpp12},
                  {1, 36, QStringLiteral("0201"), Fonte::Cpp12},
                  {1, 55, QStringLiteral("    12,50"), Fonte::Cpp12}},
                 "370/10:1202 420/10:0201 688/10:12,50",
                 "                               12020201                   12,50",
                 0},
        // Expanded: twice its pitch's width, so it runs over the next field's place on paper,
        // which covers one character there; the cells show the later over the earlier.
        RuleCase{"ExpandedRunsOverTheNextField",
                 {1, 83, 6, Pitch::Cpi10},
                 {{1, 70, QStringLiteral("000123"), Fonte::Expandido}, {1, 74, QStringLiteral("XY"), 0}},
                 "828/24:00 876/12:XY 900/24:123",
                 "                                                                     0001XY",
                 1},
        // A right-justified value: its leading blanks erase nothing, on paper or in cells.
        RuleCase{"RightJustifiedBesideAnEarlierText",
                 {1, 40, 6, Pitch::Cpi10},
                 {{1, 1, QStringLiteral("ABCDEFGHIJKLMNOPQRST"), Fonte::Cpp17}, {1, 10, QStringLiteral("   99,90"), 0}},
                 "0/7:ABCDEFGHIJKLMNOPQRST 144/12:99,90",
                 "ABCDEFGHIJKL99,90RST",
                 0},
        // The paper goes on past the page's last column up to the carriage (8 inches for a page
        // of one): the text prints whole, the cells stop at the last column.
        RuleCase{"RunsOnPastTheLastColumn",
                 {1, 10, 6, Pitch::Cpi10},
                 {{1, 3, QStringLiteral("ABCDEFGHIJKLMNOPQRST"), Fonte::Cpp17}},
                 "24/7:ABCDEFGHIJKLMNOPQRST",
                 "  ABCDEFGH",
                 0},
        // A year at 10 cpi from column 151 of a 156-column page at 17 cpi ends past the page's 9.1
        // inches, inside the 13.6-inch carriage that holds the page (ESC $ takes 791/120 inch to
        // the nearest 1/60).
        RuleCase{"AYearPastTheColumnsOfAWidePage",
                 {1, 156, 6, Pitch::Cpi17},
                 {{1, 114, QStringLiteral("17"), Fonte::Cpp10}, {1, 151, QStringLiteral("2026"), Fonte::Cpp10}},
                 "792/12:17 1050/12:2026",
                 kYearCells.c_str(),
                 0},
        // A carriage set narrower: 13 characters of 7/120 fit after column 3 of its inch, the seven
        // past it are reported.
        RuleCase{"CutAtTheCarriage",
                 {1, 10, 6, Pitch::Cpi10, kPaperUnitsPerInch},
                 {{1, 3, QStringLiteral("ABCDEFGHIJKLMNOPQRST"), Fonte::Cpp17}},
                 "24/7:ABCDEFGHIJKLM",
                 "  ABCDEFGH",
                 0,
                 7}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

}  // namespace
