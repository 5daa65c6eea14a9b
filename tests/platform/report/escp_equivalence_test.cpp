// The encoder's bytes against a plain encoding of the same pages from their paper composed
// character by character, over a table of documents and copy counts; the paper and the grid against
// the same plain composition.

#include "platform/report/escp_encoder.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <vector>

using namespace tavro::report;

namespace {

// A page's paper composed character by character as the rules in report_page.h read: per line the
// characters left to right up to the carriage, and the last line that got one (a blank included).
struct PlainPaper {
    std::vector<std::vector<PaperPage::Glyph>> lines;
    int lastUsed = 0;
};

PlainPaper plainPaper(const PageGeometry& g, const ReportPage& page)
{
    PlainPaper paper;
    paper.lines.resize(std::size_t(pageLines(g, page)));
    const int columns = std::max(g.columns, 1);
    const int cell = characterWidth(g.pitch, 0);
    for (const Placement& p : page.placements) {
        if (p.line < 1 || p.line > kMaxLine || p.column < 1 || p.column > columns)
            continue;
        const unsigned char style = static_cast<unsigned char>(p.attributes & Fonte::Estilos);
        const Pitch pitch = pitchOf(p.attributes, g.pitch);
        const int width = characterWidth(pitch, style);
        int line = p.line;
        int x = (p.column - 1) * cell;
        for (qsizetype i = 0; i <= p.text.size() && line <= kMaxLine; ++i) {
            const char16_t c = i < p.text.size() ? p.text[i].unicode() : u'\n';
            if (c == u'\r' || c == u'\n') {
                if (c == u'\r' && i + 1 < p.text.size() && p.text[i + 1] == u'\n')
                    ++i;
                ++line;
                x = (p.column - 1) * cell;
                continue;
            }
            const PaperPage::Glyph glyph{x, static_cast<unsigned char>(width), style, pitch, c < 0x20 || c == 0x7F ? u' ' : c};
            x += width;
            if (glyph.x + width > g.rightEdge())
                continue;
            paper.lastUsed = std::max(paper.lastUsed, line);
            auto& glyphs = paper.lines[std::size_t(line - 1)];
            auto meets = [&](const PaperPage::Glyph& o) { return o.x < glyph.x + width && glyph.x < o.x + o.width; };
            if (glyph.ch == u' ') {
                if (std::none_of(glyphs.begin(), glyphs.end(), meets))
                    glyphs.push_back(glyph);
                continue;
            }
            glyphs.erase(std::remove_if(glyphs.begin(), glyphs.end(), meets), glyphs.end());
            glyphs.push_back(glyph);
        }
    }
    for (auto& glyphs : paper.lines)
        std::sort(glyphs.begin(), glyphs.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    return paper;
}

// The stream as the header documents it, run by run from each page's plain paper.
QByteArray plainEncoding(const ReportDocument& doc, int copies)
{
    struct State {
        char base = 'P';
        bool condensed = false, doubleWidth = false, bold = false, italic = false, underline = false;
    };
    const PageGeometry& g = doc.geometry;
    QByteArray out("\x1B@\x1B(t\x03\x00\x01\x03\x00\x1Bt\x01", 13);
    out += '\x1B';
    out += g.linesPerInch == 8 ? '0' : '2';
    out +=
        "\x1B"
        "C";
    if (g.lines >= 1 && g.lines <= 127) {
        out += char(g.lines);
    } else {
        out += char(0);
        out += char(std::clamp(int(std::ceil(double(g.lines) / g.linesPerInch)), 1, 22));
    }
    State s;
    for (int copy = 0; copy < std::max(copies, 1); ++copy) {
        for (const ReportPage& page : doc.pages) {
            const PlainPaper paper = plainPaper(g, page);
            for (int line = 1; line <= paper.lastUsed; ++line) {
                const auto& glyphs = paper.lines[std::size_t(line - 1)];
                for (std::size_t i = 0; i < glyphs.size();) {
                    struct {
                        int x;
                        Pitch pitch;
                        unsigned char style;
                        QString text;
                    } run{glyphs[i].x, glyphs[i].pitch, glyphs[i].style, {}};
                    for (int next = run.x;
                         i < glyphs.size() && glyphs[i].x == next && glyphs[i].pitch == run.pitch && glyphs[i].style == run.style;
                         next += glyphs[i++].width)
                        run.text += QChar(glyphs[i].ch);
                    const int position = int(std::lround(run.x / 2.0));
                    out += "\x1B$";
                    out += char(position & 0xFF);
                    out += char(position >> 8);
                    State n;
                    switch (run.pitch) {
                    case Pitch::Cpi5:
                    case Pitch::Cpi10: n.base = 'P'; break;
                    case Pitch::Cpi12: n.base = 'M'; break;
                    case Pitch::Cpi15: n.base = 'g'; break;
                    case Pitch::Cpi17:
                        n.base = 'P';
                        n.condensed = true;
                        break;
                    case Pitch::Cpi20:
                        n.base = 'M';
                        n.condensed = true;
                        break;
                    }
                    n.doubleWidth = (run.style & Fonte::Expandido) || run.pitch == Pitch::Cpi5;
                    n.bold = run.style & Fonte::Negrito;
                    n.italic = run.style & Fonte::Italico;
                    n.underline = run.style & Fonte::Sublinhado;
                    if (n.base != s.base) {
                        out += '\x1B';
                        out += n.base;
                    }
                    if (n.condensed != s.condensed)
                        out += n.condensed ? '\x0F' : '\x12';
                    if (n.doubleWidth != s.doubleWidth) {
                        out += "\x1BW";
                        out += char(n.doubleWidth);
                    }
                    if (n.bold != s.bold) {
                        out += '\x1B';
                        out += n.bold ? 'E' : 'F';
                    }
                    if (n.italic != s.italic) {
                        out += '\x1B';
                        out += n.italic ? '4' : '5';
                    }
                    if (n.underline != s.underline) {
                        out += "\x1B-";
                        out += char(n.underline);
                    }
                    s = n;
                    for (QChar c : run.text)
                        out += toPc850(c.unicode());
                }
                if (line < paper.lastUsed)
                    out += "\r\n";
            }
            out += "\r\f";
        }
    }
    return out;
}

// Every cell of 66 x 160 filled, a line of text under eight attributed stretches.
ReportDocument fullPages(int pages)
{
    ReportDocument d;
    d.geometry = {66, 160, 6, Pitch::Cpi20};
    const int attributes[] = {Fonte::Negrito, Fonte::Cpp12, Fonte::Expandido, Fonte::Sublinhado | Fonte::Italico};
    for (int p = 0; p < pages; ++p) {
        ReportPage page;
        for (int line = 1; line <= 66; ++line) {
            page.placements.append({line, 1, QString(160, QChar(u'a' + (line + p) % 26)), 0});
            for (int k = 0; k < 4; ++k)
                page.placements.append({line, 11 + k * 40, QStringLiteral("ÇÃO %1").arg(line * 10 + k), attributes[k]});
        }
        d.pages.append(page);
    }
    return d;
}

// Placements drawn from a fixed sequence: any line (some past the form), column, attributes and
// characters (controls, line breaks, Latin-1, box drawing, outside PC850).
// With plain texts: long texts without controls, of letters, blanks and characters from 0x80 on.
ReportDocument drawnPages(PageGeometry geometry, int pages, unsigned seed, bool plainTexts = false)
{
    unsigned x = seed;
    auto next = [&x](unsigned n) {
        x = x * 1103515245u + 12345u;
        return (x >> 8) % n;
    };
    const char16_t alphabet[] = {u'A',  u'z',  u'0', u' ', u' ', u'.', u'ç',  u'Ã',    u'º', u'\t',
                                 u'\r', u'\n', u'─', u'│', u'█', u'€', u'漢', u'\x7f', u'é', u'-'};
    const char16_t plain[] = {u'A', u'b', u'7', u' ', u' ',  u' ', u'.', u'ç', u'Ã', u'º',
                              u'ÿ', u'─', u'█', u'€', u'漢', u'x', u'y', u'z', u'W', u'Q'};
    ReportDocument d;
    d.geometry = geometry;
    for (int p = 0; p < pages; ++p) {
        ReportPage page;
        const int count = int(next(60));
        for (int k = 0; k < count; ++k) {
            QString text;
            if (plainTexts) {
                const int length = int(next(unsigned(geometry.columns + 10)));
                // Stretches of one character class, so that long ones fall on either side of 0x80.
                while (text.size() < length) {
                    const char16_t c = plain[next(sizeof plain / sizeof plain[0])];
                    text += QString(int(next(12)) + 1, QChar(c));
                }
                text.truncate(length);
            }
            const int length = plainTexts ? 0 : int(next(30));
            for (int i = 0; i < length; ++i)
                text += QChar(alphabet[next(sizeof alphabet / sizeof alphabet[0])]);
            if (next(8) == 0)
                text += QStringLiteral("\r\n");
            page.placements.append(
                {1 + int(next(unsigned(geometry.lines + 5))), int(next(unsigned(geometry.columns + 3))), text, int(next(512))});
        }
        d.pages.append(page);
    }
    return d;
}

// Lines tiled by texts that do not overlap on paper: each from the first column after the one
// before ends on paper, with gaps of none or a few columns, a handful of attribute
// sets (so that texts meeting with the same style and pitch are common), placed out of order, some
// running past the last column (a few with a line break after the cut), empty texts, places off the
// page; now and then a page with a control character or an overlap. Placed out of order, or with
// `inOrder` by line and column as most forms place them.
ReportDocument tiledPages(PageGeometry geometry, int pages, unsigned seed, bool inOrder = false)
{
    unsigned x = seed;
    auto next = [&x](unsigned n) {
        x = x * 1103515245u + 12345u;
        return (x >> 8) % n;
    };
    const char16_t plain[] = {u'A', u'b', u'7', u' ', u' ', u'.', u'ç', u'Ã', u'º', u'ÿ', u'─', u'█', u'€', u'漢', u'x'};
    const int attributes[] = {0,
                              0,
                              Fonte::Negrito,
                              Fonte::Cpp12,
                              Fonte::Negrito | Fonte::Cpp10,
                              Fonte::Expandido,
                              Fonte::Sublinhado | Fonte::Italico,
                              Fonte::Cpp17 | Fonte::Cpp20};
    ReportDocument d;
    d.geometry = geometry;
    for (int p = 0; p < pages; ++p) {
        QList<Placement> placements;
        const int lines = int(next(unsigned(geometry.lines))) + 1;
        for (int line = 1; line <= lines; ++line) {
            if (next(4) == 0)
                continue;
            int column = 1 + int(next(4));
            while (column <= geometry.columns) {
                const int length = int(next(24)) + 1;
                QString text;
                while (text.size() < length)
                    text += QString(int(next(5)) + 1, QChar(plain[next(sizeof plain / sizeof plain[0])]));
                text.truncate(length);
                if (column + length > geometry.columns + 1 && next(3) == 0)
                    text += next(2) ? QStringLiteral("\nrest") : QStringLiteral("tail\r");
                const int a = attributes[next(sizeof attributes / sizeof attributes[0])];
                placements.append({line, column, text, a});
                const int cell = characterWidth(geometry.pitch, 0);
                const int end = (column - 1) * cell + length * characterWidth(pitchOf(a, geometry.pitch),
                                                                              static_cast<unsigned char>(a & Fonte::Estilos));
                column = (end + cell - 1) / cell + 1 + (next(3) == 0 ? 0 : int(next(6)));
            }
        }
        if (next(3) == 0)
            placements.append({1 + int(next(unsigned(geometry.lines))), 1 + int(next(unsigned(geometry.columns))), QString(), 0});
        if (next(3) == 0)
            placements.append({kMaxLine + 1, 1, QStringLiteral("off"), 0});
        if (next(3) == 0)
            placements.append({2, geometry.columns + 1, QStringLiteral("off"), 0});
        if (next(4) == 0 && !placements.isEmpty())
            placements[qsizetype(next(unsigned(placements.size())))].text += QStringLiteral("a\tb");
        else if (next(4) == 0 && !placements.isEmpty())
            placements.append({placements.first().line, placements.first().column, QStringLiteral("over"), 0});
        for (qsizetype i = placements.size() - 1; i > 0 && !inOrder; --i)
            placements.swapItemsAt(i, qsizetype(next(unsigned(i + 1))));
        d.pages.append(ReportPage{placements});
    }
    return d;
}

struct EquivalenceCase {
    const char* name;
    ReportDocument doc;
};

class EscpEquivalence : public ::testing::TestWithParam<EquivalenceCase> {};

TEST_P(EscpEquivalence, SameBytesAsThePlainEncodingForEveryCopyCount)
{
    const ReportDocument& doc = GetParam().doc;
    for (int copies : {0, 1, 2, 3, 5}) {
        SCOPED_TRACE(copies);
        EXPECT_EQ(encodeEscp(doc, {copies}).toHex(' '), plainEncoding(doc, copies).toHex(' '));
    }
}

// A grid composed again, after other pages, holds what a new grid of the same page holds.
TEST_P(EscpEquivalence, AGridComposedAgainEqualsANewOne)
{
    const ReportDocument& doc = GetParam().doc;
    PageGrid reused;
    for (const ReportPage& page : doc.pages) {
        reused.compose(doc.geometry, page);
        const PageGrid fresh(doc.geometry, page);
        ASSERT_EQ(reused.lines(), fresh.lines());
        ASSERT_EQ(reused.columns(), fresh.columns());
        ASSERT_EQ(reused.lastUsedLine(), fresh.lastUsedLine());
        for (int line = 1; line <= fresh.lines(); ++line)
            for (int column = 1; column <= fresh.columns(); ++column)
                ASSERT_EQ(reused.cell(line, column), fresh.cell(line, column)) << line << ", " << column;
    }
}

// A paper composed again, after other pages, holds what the plain composition gives.
TEST_P(EscpEquivalence, ThePaperHoldsWhatPlacingCharacterByCharacterGives)
{
    const ReportDocument& doc = GetParam().doc;
    PaperPage paper;
    for (const ReportPage& page : doc.pages) {
        paper.compose(doc.geometry, page);
        const PlainPaper plain = plainPaper(doc.geometry, page);
        ASSERT_EQ(paper.lines(), int(plain.lines.size()));
        ASSERT_EQ(paper.lastUsedLine(), plain.lastUsed);
        for (int line = 1; line <= paper.lines(); ++line) {
            const auto& want = plain.lines[std::size_t(line - 1)];
            const auto& got = paper.glyphs(line);
            ASSERT_EQ(got.size(), want.size()) << line;
            for (std::size_t k = 0; k < want.size(); ++k) {
                ASSERT_EQ(got[k].x, want[k].x) << line << ", " << k;
                ASSERT_EQ(got[k].width, want[k].width) << line << ", " << k;
                ASSERT_EQ(got[k].style, want[k].style) << line << ", " << k;
                ASSERT_EQ(got[k].pitch, want[k].pitch) << line << ", " << k;
                ASSERT_EQ(got[k].ch, want[k].ch) << line << ", " << k;
            }
        }
    }
}

// A page composed character by character as the grid's rules read (cut at the last column and at
// the carriage): its lines of cells and last used line.
struct PlainGrid {
    std::vector<std::vector<Cell>> lines;
    int lastUsed = 0;
};

PlainGrid plainGrid(const PageGeometry& g, const ReportPage& page)
{
    PlainGrid grid;
    const int columns = std::max(g.columns, 1);
    auto growTo = [&](int lines) {
        while (int(grid.lines.size()) < lines)
            grid.lines.emplace_back(std::size_t(columns));
    };
    growTo(g.lines);
    for (const Placement& p : page.placements) {
        // Segments at CR LF, LF and CR.
        QStringList segments;
        QString segment;
        for (qsizetype i = 0; i < p.text.size(); ++i) {
            const QChar c = p.text[i];
            if (c == u'\r' || c == u'\n') {
                segments << segment;
                segment.clear();
                if (c == u'\r' && i + 1 < p.text.size() && p.text[i + 1] == u'\n')
                    ++i;
            } else {
                segment += c;
            }
        }
        segments << segment;
        if (p.line < 1 || p.line > kMaxLine || p.column < 1 || p.column > columns) {
            growTo(std::min(p.line + int(segments.size()) - 1, kMaxLine));
            continue;
        }
        const Pitch pitch = pitchOf(p.attributes, g.pitch);
        const int width = characterWidth(pitch, static_cast<unsigned char>(p.attributes & Fonte::Estilos));
        for (qsizetype k = 0; k < segments.size() && p.line + k <= kMaxLine; ++k) {
            const int line = p.line + int(k);
            growTo(line);
            // Up to the last column, and up to the carriage as on paper.
            QString text = segments[k].left(columns - p.column + 1);
            while (!text.isEmpty() && g.columnPlace(p.column) + int(text.size()) * width > g.rightEdge())
                text.chop(1);
            for (qsizetype i = 0; i < text.size(); ++i) {
                char16_t ch = text[i].unicode();
                if (ch < 0x20 || ch == 0x7F)
                    ch = u' ';
                Cell& cell = grid.lines[std::size_t(line - 1)][std::size_t(p.column - 1 + i)];
                if (ch != u' ' || cell.ch == 0)
                    cell = Cell{ch, static_cast<unsigned char>(p.attributes & Fonte::Estilos), pitch};
            }
            if (!text.isEmpty())
                grid.lastUsed = std::max(grid.lastUsed, line);
        }
    }
    return grid;
}

TEST_P(EscpEquivalence, TheGridHoldsWhatPlacingCharacterByCharacterGives)
{
    const ReportDocument& doc = GetParam().doc;
    PageGrid grid;
    for (const ReportPage& page : doc.pages) {
        grid.compose(doc.geometry, page);
        const PlainGrid plain = plainGrid(doc.geometry, page);
        ASSERT_EQ(grid.lines(), int(plain.lines.size()));
        ASSERT_EQ(grid.lastUsedLine(), plain.lastUsed);
        for (int line = 1; line <= grid.lines(); ++line)
            for (int column = 1; column <= grid.columns(); ++column)
                ASSERT_EQ(grid.cell(line, column), plain.lines[std::size_t(line - 1)][std::size_t(column - 1)])
                    << line << ", " << column;
    }
}

ReportDocument single(PageGeometry g, QList<Placement> placements)
{
    ReportDocument d;
    d.geometry = g;
    d.pages.append(ReportPage{placements});
    return d;
}

INSTANTIATE_TEST_SUITE_P(
    Documents, EscpEquivalence,
    ::testing::Values(
        EquivalenceCase{"full", fullPages(3)}, EquivalenceCase{"none", ReportDocument{{66, 80, 6, Pitch::Cpi10}, {}}},
        EquivalenceCase{"overlaps", single({10, 40, 6, Pitch::Cpi10},
                                           {{1, 1, QStringLiteral("ABCDEFGHIJ"), 0},
                                            {1, 3, QStringLiteral("  xy  "), Fonte::Negrito},
                                            {1, 30, QStringLiteral("past the last column"), Fonte::Cpp12},
                                            {2, 5, QStringLiteral("a\r\nb\nc\rd\n"), Fonte::Italico | Fonte::Cpp17},
                                            {9, 1, QStringLiteral("│ç─€漢\x01\x7f"), Fonte::Expandido}})},
        EquivalenceCase{"last style stays on",
                        single({3, 20, 8, Pitch::Cpi20}, {{1, 1, QStringLiteral("u"), Fonte::Sublinhado | Fonte::Cpp15},
                                                          {3, 20, QStringLiteral("w"), Fonte::Expandido | Fonte::Cpp10}})},
        EquivalenceCase{"far lines and refused places",
                        single({4, 10, 6, Pitch::Cpi10}, {{998, 1, QStringLiteral("a\nb\nc"), 0},
                                                          {1000, 1, QStringLiteral("x"), 0},
                                                          {0, 1, QStringLiteral("\n\n\nq"), 0},
                                                          {5, 0, QStringLiteral("\n\n"), 0},
                                                          {6, 11, QStringLiteral("y"), 0},
                                                          {7, 10, QStringLiteral("zz\r"), Fonte::Negrito}})},
        EquivalenceCase{"drawn 10 cpi", drawnPages({66, 80, 6, Pitch::Cpi10}, 12, 1)},
        EquivalenceCase{"drawn 17 cpi", drawnPages({72, 137, 8, Pitch::Cpi17}, 12, 2)},
        EquivalenceCase{"drawn 5 cpi", drawnPages({20, 40, 6, Pitch::Cpi5}, 12, 3)},
        EquivalenceCase{"drawn long form", drawnPages({140, 132, 8, Pitch::Cpi15}, 6, 4)},
        EquivalenceCase{"drawn 12 cpi", drawnPages({33, 96, 6, Pitch::Cpi12}, 12, 5)},
        EquivalenceCase{"drawn long plain texts", drawnPages({66, 160, 6, Pitch::Cpi20}, 12, 6, true)},
        EquivalenceCase{"drawn long plain texts 10 cpi", drawnPages({40, 80, 6, Pitch::Cpi10}, 12, 7, true)},
        // A carriage of four inches under a page of eight: the texts cut there.
        EquivalenceCase{"drawn under a narrower carriage", drawnPages({40, 80, 6, Pitch::Cpi10, 480}, 12, 14, true)},
        EquivalenceCase{"tiled 20 cpi", tiledPages({66, 160, 6, Pitch::Cpi20}, 40, 8)},
        EquivalenceCase{"tiled 10 cpi", tiledPages({66, 80, 6, Pitch::Cpi10}, 40, 9)},
        EquivalenceCase{"tiled 5 cpi", tiledPages({20, 40, 8, Pitch::Cpi5}, 40, 10)},
        EquivalenceCase{"tiled long form", tiledPages({140, 132, 8, Pitch::Cpi15}, 20, 11)},
        EquivalenceCase{"tiled in order 20 cpi", tiledPages({66, 160, 6, Pitch::Cpi20}, 40, 12, true)},
        EquivalenceCase{"tiled in order 17 cpi", tiledPages({72, 137, 8, Pitch::Cpi17}, 40, 13, true)},
        EquivalenceCase{"touching texts",
                        single({4, 30, 6, Pitch::Cpi10}, {{2, 11, QStringLiteral("bbb"), Fonte::Negrito},
                                                          {2, 1, QStringLiteral("aaaaaaaaaa"), Fonte::Negrito | Fonte::Cpp10},
                                                          {2, 14, QStringLiteral("cc"), 0},
                                                          {2, 16, QStringLiteral("dd"), Fonte::Cpp12},
                                                          {2, 18, QStringLiteral("ee"), Fonte::Cpp12 | Fonte::Cpp15},
                                                          {3, 25, QStringLiteral("cut past the end"), 0},
                                                          {4, 29, QStringLiteral("zz\nq"), 0}})}),
    [](const ::testing::TestParamInfo<EquivalenceCase>& info) {
        std::string name;
        for (const char* c = info.param.name; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

}  // namespace
