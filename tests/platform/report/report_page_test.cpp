#include "platform/report/report_page.h"
#include "report_documents.h"

#include <gtest/gtest.h>

using namespace tavro::report;

namespace {

PageGrid gridOf(PageGeometry geometry, QList<Placement> placements)
{
    return PageGrid(geometry, ReportPage{placements});
}

TEST(PageGrid, ComposesTextsByTheLayerRules)
{
    const PageGrid grid =
        gridOf({5, 12, 6, Pitch::Cpi10}, {
                                             {1, 1, QStringLiteral("NOTA FISCAL"), 0},
                                             {1, 6, QStringLiteral("  X"), Fonte::Negrito},  // blanks keep, X replaces
                                             {2, 9, QStringLiteral("ABCDEFGH"), 0},          // cut at column 12
                                             {3, 2, QStringLiteral("um\r\ndois\nt\rq"), 0},  // line breaks
                                             {5, 1, QStringLiteral("a\tb"), 0},              // control char -> blank
                                         });
    EXPECT_EQ(grid.lines(), 6);  // "q" landed on line 6, past the form's 5 lines
    EXPECT_EQ(grid.lineText(1), QStringLiteral("NOTA FIXCAL"));
    EXPECT_EQ(grid.cell(1, 8).ch, u'X');
    EXPECT_EQ(grid.cell(1, 8).style, Fonte::Negrito);
    EXPECT_EQ(grid.cell(1, 6).style, 0);  // a blank over a character changes nothing
    EXPECT_EQ(grid.lineText(2), QStringLiteral("        ABCD"));
    EXPECT_EQ(grid.lineText(3), QStringLiteral(" um"));
    EXPECT_EQ(grid.lineText(4), QStringLiteral(" dois"));
    EXPECT_EQ(grid.lineText(5), QStringLiteral("atb"));  // the tab's blank does not erase the "t"
    EXPECT_EQ(grid.lineText(6), QStringLiteral(" q"));
    EXPECT_EQ(grid.lastUsedLine(), 6);
}

TEST(PaperPage, RunsSplitByStyleAndPitchAtTheirPlacesOnPaper)
{
    const ReportDocument doc = document({1, 20, 6, Pitch::Cpi20}, {{{1, 1, QStringLiteral("ab"), 0},
                                                                    {1, 3, QStringLiteral("cd"), Fonte::Cpp12},
                                                                    {1, 5, QStringLiteral("e"), Fonte::Cpp20},
                                                                    {1, 8, QStringLiteral("  "), Fonte::Sublinhado}}});
    const PaperPage paper(doc.geometry, doc.pages[0]);
    const auto runs = paper.runs(1);
    ASSERT_EQ(runs.size(), 4);
    EXPECT_EQ(runs[0].text, QStringLiteral("ab"));
    EXPECT_EQ(runs[0].advance, 6);
    // 12 cpi is wider than the page's cells: "d" runs into the place of "e", which covers it.
    EXPECT_EQ(runs[1].text, QStringLiteral("c"));
    EXPECT_EQ(runs[1].x, 12);
    EXPECT_EQ(runs[1].pitch, Pitch::Cpi12);
    EXPECT_EQ(runs[2].x, 24);
    EXPECT_EQ(runs[2].text, QStringLiteral("e"));
    EXPECT_EQ(runs[3].x, 42);
    EXPECT_EQ(runs[3].text, QStringLiteral("  "));  // underlined blanks are a run of their own
    // The cells show each character in its own cell.
    EXPECT_EQ(PageGrid(doc.geometry, doc.pages[0]).lineText(1), QStringLiteral("abcde"));
}

TEST(PageGrid, PitchOfAttributes)
{
    EXPECT_EQ(pitchOf(0, Pitch::Cpi17), Pitch::Cpi17);
    EXPECT_EQ(pitchOf(Fonte::Negrito | Fonte::Expandido, Pitch::Cpi12), Pitch::Cpi12);
    EXPECT_EQ(pitchOf(Fonte::Cpp15, Pitch::Cpi10), Pitch::Cpi15);
    EXPECT_EQ(pitchOf(Fonte::Cpp12 | Fonte::Cpp20, Pitch::Cpi10), Pitch::Cpi12);  // the lowest bit wins
}

TEST(PageGrid, DocumentTextSeparatesPagesWithAFormFeedLine)
{
    ReportDocument doc;
    doc.geometry = {2, 10, 6, Pitch::Cpi10};
    doc.pages = {ReportPage{{{1, 3, QStringLiteral("um  "), 0}}}, ReportPage{{{2, 1, QStringLiteral("dois"), 0}}}};
    EXPECT_EQ(documentText(doc), QStringLiteral("  um\n\n\f\n\ndois\n"));
}

}  // namespace
