/*
 * Checks the ESC/P bytes of a printed report against the report they stand for. One half replays
 * the byte stream, following the head's position, width and style, and yields the glyphs of each
 * page and line. The other half works out from the placements alone where each character has to
 * land, and the check then matches the two in both directions, so that it finds missing characters
 * as well as unexplained ones. Both halves measure across the page in 1/120 inch, which lets
 * positions and widths be compared directly. The glyphs from decodeEscp are the input of
 * checkPaper, while shorterOnPaper needs the document only.
 */
#include "paper_check.h"

#include "platform/report/controls.h"
#include "platform/report/escp_encoder.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <array>

namespace tavro::report::test {

namespace {

// The character of each PC850 byte.
const std::array<char16_t, 256>& fromPc850()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        // Counts down so that, where several characters give the same byte, the lowest code is
        // written last and stays. Bytes that no character gives remain 0.
        for (int c = 0xFFFD; c >= 0; --c) {
            const unsigned char b = static_cast<unsigned char>(toPc850(char16_t(c)));
            // A '?' counts only when it comes from '?' itself; otherwise a lower code answered
            // with '?' would overwrite the entry after it was set.
            if (b != '?' || c == '?')
                t[b] = char16_t(c);
        }
        return t;
    }();
    return table;
}

// The printer's modes that outlast a single character. The defaults are also the state that ESC @
// returns to.
struct Head {
    char base = 'P';
    bool condensed = false;
    bool doubleWidth = false;
    unsigned char style = 0;

    int width() const
    {
        // Widths are in 1/120 inch: 12 is 10 cpi, 10 is 12 cpi and 8 is 15 cpi. Condensed gives 7
        // for 'P' and 6 for 'M' but leaves 'g' at 8. Doubling comes last, so condensed 'P' doubled
        // is 14.
        int w = base == 'M' ? (condensed ? 6 : 10) : base == 'g' ? 8 : (condensed ? 7 : 12);
        return doubleWidth ? 2 * w : w;
    }
};

// A placed character as the rule puts it on paper, worked out from the placement alone.
struct Expected {
    // Index into the page's placements. A higher index is treated as printed later, and so as
    // covering a lower one.
    int placement;
    int line;
    int x;
    int width;
    unsigned char style;
    char16_t ch;
};

// Every character of the page's texts, past the last column too, up to the printer's carriage.
std::vector<Expected> expectedOf(const PageGeometry& g, const ReportPage& page)
{
    std::vector<Expected> out;
    const int right = g.rightEdge();
    for (int i = 0; i < page.placements.size(); ++i) {
        const Placement& p = page.placements[i];
        // Placements that start off the grid are skipped whole, so nothing is expected on paper
        // for them.
        if (p.line < 1 || p.line > kMaxLine || p.column < 1 || p.column > g.columns)
            continue;
        const unsigned char style = static_cast<unsigned char>(p.attributes & Fonte::Estilos);
        const int width = characterWidth(pitchOf(p.attributes, g.pitch), style);
        // The column is counted in the page's own pitch, whatever the pitch of the text: with 12
        // units to a column, column 5 starts at 48 even for condensed text. Only the advance from
        // there uses the text's own width.
        const int start = (p.column - 1) * characterWidth(g.pitch, 0);
        int line = p.line;
        int x = start;
        for (qsizetype k = 0; k < p.text.size() && line <= kMaxLine; ++k) {
            const char16_t ch = p.text[k].unicode();
            if (ch == u'\r' || ch == u'\n') {
                // A CR LF pair is one line break, so its LF is stepped over here and does not
                // count as a second line.
                if (ch == u'\r' && k + 1 < p.text.size() && p.text[k + 1] == u'\n')
                    ++k;
                ++line;
                x = start;
                continue;
            }
            // A character must fit whole before the right edge. The position advances even when it
            // doesn't, so the rest of that line stays out too, until a break returns x to the
            // start. A control character takes up its width but is expected as a blank.
            if (x + width <= right)
                out.push_back({i, line, x, width, static_cast<unsigned char>(style & 7), isControl(ch) ? u' ' : ch});
            x += width;
        }
    }
    return out;
}

// Texts of a page whose characters before the printer's carriage are fewer than those their cells
// hold, line by line of the text.
QStringList shorterOnPage(const PageGeometry& g, const ReportPage& page, int pageNumber)
{
    QStringList out;
    for (const Placement& p : page.placements) {
        if (p.line < 1 || p.line > kMaxLine || p.column < 1 || p.column > g.columns)
            continue;
        const int width =
            characterWidth(pitchOf(p.attributes, g.pitch), static_cast<unsigned char>(p.attributes & Fonte::Estilos));
        // Compares two counts for each line of the text: the cells from its column to the last
        // one, and the characters of its own width that fit before the right edge. With 80
        // columns, a right edge of 960 and a start of 480 at column 41, a text 24 units wide has
        // 40 cells but room for 20 characters, so a line of 30 is reported as 20 on paper, 30 in
        // its cells.
        const int start = g.columnPlace(p.column);
        const qsizetype room = g.columns - p.column + 1;
        const qsizetype onPaper = std::max(0, (g.rightEdge() - start) / width);
        // The CR LF alternative comes first, so that the pair splits once and not into an extra
        // empty line.
        for (const QString& segment : p.text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
            const qsizetype cells = std::min(segment.size(), room);
            if (std::min(segment.size(), onPaper) < cells)
                out << QStringLiteral("page %1 %2: %3 character(s) on paper, %4 in its cells")
                           .arg(pageNumber)
                           .arg(describe(p, g))
                           .arg(std::min(segment.size(), onPaper))
                           .arg(cells);
        }
    }
    return out;
}

bool overlap(const Expected& a, const Expected& b)
{
    // The spans are half open: a character at 0 with width 12 and one at 12 touch but do not
    // overlap.
    return a.line == b.line && a.x < b.x + b.width && b.x < a.x + a.width;
}

}  // namespace

QStringList shorterOnPaper(const ReportDocument& document)
{
    QStringList out;
    for (qsizetype n = 0; n < document.pages.size(); ++n)
        out << shorterOnPage(document.geometry, document.pages[n], int(n) + 1);
    return out;
}

QString describe(const Placement& p, const PageGeometry& geometry)
{
    // Indexed by the value of Pitch, so the order here has to follow that enumeration.
    static const char* const kPitch[] = {"5", "10", "12", "15", "17", "20"};
    const Pitch pitch = pitchOf(p.attributes, geometry.pitch);
    QString text = p.text;
    // Line breaks are spelled out so that each report stays on one line.
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n")).replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return QStringLiteral("line %1 column %2 (%3 cpi%4) \"%5\"")
        .arg(p.line)
        .arg(p.column)
        .arg(QLatin1String(kPitch[int(pitch)]))
        .arg(p.attributes & Fonte::Expandido ? QStringLiteral(" expanded") : QString())
        .arg(text);
}

QList<PrintedPage> decodeEscp(const QByteArray& bytes, QStringList* faults)
{
    const std::array<char16_t, 256>& table = fromPc850();
    // There is a page with a line in it from the start, and each form feed that adds a page adds
    // its first line too, so last().last() below is valid at any time. Empty input gives one page
    // with one empty line.
    QList<PrintedPage> pages{PrintedPage{PrintedLine{}}};
    Head head;
    int x = 0;
    auto fault = [&](const QString& what, qsizetype at) {
        if (faults)
            *faults << QStringLiteral("%1 at byte %2").arg(what).arg(at);
    };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        // Reads a parameter relative to the ESC byte and gives 0 past the end, so a sequence cut
        // short does not read outside the array.
        auto arg = [&](qsizetype k) { return i + k < bytes.size() ? static_cast<unsigned char>(bytes[i + k]) : 0; };
        if (b == 0x1B) {
            const char c = char(arg(1));
            // Each case moves i to the last byte of its sequence, because the loop's own increment
            // takes the step after it. A wrong count would make parameters print as characters or
            // swallow the text that follows.
            switch (c) {
            case '@':
                head = Head{};
                i += 1;
                break;
            // The length of the data is in the two bytes after the 't', low byte first. With 3 and
            // 0 there the sequence has 8 bytes, and i moves on by 7.
            case '(': i += 4 + arg(3) + 256 * arg(4); break;  // ESC ( t: the character table
            case 't': i += 2; break;
            case '0':
            case '2': i += 1; break;
            // A zero after the C announces one more byte with the length, so this form has four
            // bytes instead of three.
            case 'C': i += arg(2) == 0 ? 3 : 2; break;
            case '$':
                // The parameter counts 1/60 inch, low byte first, and is doubled to 1/120: bytes
                // 44 and 1 make 300, which is x = 600.
                x = 2 * (arg(2) + 256 * arg(3));
                i += 3;
                break;
            case 'P':
            case 'M':
            case 'g':
                head.base = c;
                i += 1;
                break;
            case 'W':
                head.doubleWidth = arg(2) != 0;
                i += 2;
                break;
            case 'E':
                head.style |= Fonte::Negrito;
                i += 1;
                break;
            case 'F':
                head.style &= ~Fonte::Negrito;
                i += 1;
                break;
            case '4':
                head.style |= Fonte::Italico;
                i += 1;
                break;
            case '5':
                head.style &= ~Fonte::Italico;
                i += 1;
                break;
            case '-':
                head.style = arg(2) ? head.style | Fonte::Sublinhado : head.style & ~Fonte::Sublinhado;
                i += 2;
                break;
            default:
                // Only the ESC and the byte after it are skipped, since the length is unknown;
                // parameters that follow are read as ordinary bytes.
                fault(QStringLiteral("ESC %1").arg(int(arg(1))), i);
                i += 1;
                break;
            }
            continue;
        }
        if (b == 0x0F) {
            head.condensed = true;
            continue;
        }
        if (b == 0x12) {
            head.condensed = false;
            continue;
        }
        if (b == '\r') {
            // Only CR and ESC $ set the position. A line feed or form feed leaves x where it was.
            x = 0;
            continue;
        }
        if (b == '\n') {
            pages.last().append(PrintedLine{});
            continue;
        }
        if (b == '\f') {
            // The encoder ends every page with CR FF: a page follows only when bytes do.
            if (i + 1 < bytes.size())
                pages.append(PrintedPage{PrintedLine{}});
            continue;
        }
        if (b < 0x20) {
            fault(QStringLiteral("control byte %1").arg(int(b)), i);
            continue;
        }
        const int width = head.width();
        // A blank moves the head but leaves no glyph, just as checkPaper leaves blanks out of what
        // it looks for.
        if (b != ' ')
            pages.last().last().push_back({x, width, head.style, table[b]});
        x += width;
    }
    return pages;
}

PaperCheck checkPaper(const ReportDocument& document, const QList<PrintedPage>& printed, int copies)
{
    PaperCheck check;
    const PageGeometry& g = document.geometry;
    // What the carriage cuts: the component's own reckoning, by which it names the cuts of a print.
    for (const CarriageCut& c : carriageCuts(document))
        for (qsizetype k = c.first; k < c.text.size(); ++k)
            if (c.text[k] != u' ')
                check.pastCarriage << QStringLiteral("page %1 %2: \"%3\" at %4/120 inch past the carriage (%5/120 inch)")
                                          .arg(c.page)
                                          .arg(describe(document.pages[c.page - 1].placements[c.placement], g))
                                          .arg(c.text[k])
                                          .arg(c.x + int(k - c.first) * c.width)
                                          .arg(g.rightEdge());
    // Copies are expected as whole sets, one after the other: with 3 pages and 2 copies, the
    // printed page at index 4 is compared with page 2. A copy count below 1 is taken as 1.
    const qsizetype expectedPages = document.pages.size() * std::max(copies, 1);
    if (printed.size() != expectedPages)
        check.lost << QStringLiteral("%1 pages printed for %2").arg(printed.size()).arg(expectedPages);
    // Stops at the shorter of the two counts, so missing or surplus pages show up only in the
    // message above. With no pages in the document the loop does not run, and the remainder by
    // zero is never reached.
    for (qsizetype n = 0; n < std::min(printed.size(), expectedPages); ++n) {
        const int pageNumber = int(n % document.pages.size()) + 1;
        const ReportPage& page = document.pages[n % document.pages.size()];
        const std::vector<Expected> chars = expectedOf(g, page);
        // Shortened texts and overlaps follow from the document alone, so they are gathered during
        // the first copy only; lost and extra characters are looked for in every copy compared.
        if (n < document.pages.size())
            check.shorter << shorterOnPage(g, page, pageNumber);
        // What stays of each placement: its non-blank characters no later non-blank one overlaps.
        QHash<QPair<int, int>, int> covered;  // (earlier, later) -> characters
        std::vector<const Expected*> shown;
        for (const Expected& c : chars) {
            if (c.ch == u' ')
                continue;
            bool hidden = false;
            for (const Expected& d : chars) {
                if (d.placement > c.placement && d.ch != u' ' && overlap(c, d)) {
                    hidden = true;
                    if (n < document.pages.size())
                        ++covered[qMakePair(c.placement, d.placement)];
                    // The characters come in placement order, so a covered one is counted once,
                    // against the first later placement that overlaps it, even if others do as
                    // well.
                    break;
                }
            }
            if (!hidden)
                shown.push_back(&c);
        }
        for (auto it = covered.begin(); it != covered.end(); ++it) {
            // The line reported is the one where the earlier placement starts, which for a text
            // with line breaks may lie above the overlap itself.
            const Placement& earlier = page.placements[it.key().first];
            check.overlaps.append({pageNumber, earlier.line, earlier, page.placements[it.key().second], it.value()});
        }
        // Each shown character on paper at its place (the 1/60 inch the printer moves by: one unit
        // of 1/120 at most to the right), with its width, style and character.
        std::vector<std::vector<bool>> used;
        // One flag for each glyph, so that a glyph accounts for one expected character only. A
        // character printed twice leaves its second glyph unclaimed, to be reported as extra.
        for (const PrintedLine& line : printed[n])
            used.emplace_back(line.size(), false);
        for (const Expected* c : shown) {
            bool found = false;
            if (c->line - 1 < printed[n].size()) {
                const PrintedLine& line = printed[n][c->line - 1];
                for (std::size_t k = 0; k < line.size() && !found; ++k) {
                    const PrintedGlyph& p = line[k];
                    // A character due at 7 can be reached by a move to 8 but not to 7, so a
                    // difference of 1 passes. Characters are compared by their bytes, because the
                    // decoder gives back a single character for each byte even where several share
                    // it.
                    if (!used[std::size_t(c->line - 1)][k] && p.x - c->x >= 0 && p.x - c->x <= 1 && p.width == c->width &&
                        p.style == c->style && toPc850(p.ch) == toPc850(c->ch)) {
                        used[std::size_t(c->line - 1)][k] = true;
                        found = true;
                    }
                }
            }
            if (!found) {
                const Placement& p = page.placements[c->placement];
                check.lost << QStringLiteral("page %1 %2: \"%3\" at %4/120 inch not on paper")
                                  .arg(pageNumber)
                                  .arg(describe(p, g))
                                  .arg(QChar(c->ch))
                                  .arg(c->x);
            }
        }
        // Whatever is still unclaimed was not asked for by a visible character, including one that
        // a later placement should have covered.
        for (qsizetype l = 0; l < printed[n].size(); ++l)
            for (std::size_t k = 0; k < printed[n][l].size(); ++k)
                if (!used[std::size_t(l)][k])
                    check.extra << QStringLiteral("page %1 line %2: \"%3\" at %4/120 inch placed by no text")
                                       .arg(pageNumber)
                                       .arg(l + 1)
                                       .arg(QChar(printed[n][l][k].ch))
                                       .arg(printed[n][l][k].x);
    }
    // The hash gives its pairs in no fixed order; sorting puts the reports in order of page, line
    // and columns.
    std::sort(check.overlaps.begin(), check.overlaps.end(), [](const PaperOverlap& a, const PaperOverlap& b) {
        return std::tie(a.page, a.line, a.earlier.column, a.later.column) <
               std::tie(b.page, b.line, b.earlier.column, b.later.column);
    });
    return check;
}

}  // namespace tavro::report::test
