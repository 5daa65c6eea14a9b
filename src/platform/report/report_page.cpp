/*
 * Turns the texts a layout placed into two composed views of a page. PaperPage keeps sorted glyphs
 * measured in 1/120 inch, PageGrid keeps a fixed array of character cells. Both compose functions
 * first empty what the previous page wrote, then place the texts in list order, so a later text
 * wins where two meet. Both views split texts at the same line breaks and refuse the same start
 * positions, as does carriageCuts, which reports what the paper loses. These rules have to change
 * together, or the report of cuts and the two views stop agreeing.
 */
#include "platform/report/report_page.h"

#include "platform/report/controls.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavro::report {

double charactersPerInch(Pitch pitch)
{
    switch (pitch) {
    case Pitch::Cpi5: return 5.0;
    case Pitch::Cpi10: return 10.0;
    case Pitch::Cpi12: return 12.0;
    case Pitch::Cpi15: return 15.0;
    // A condensed character is 7/120 inch wide, as in characterWidth, which gives about 17.14 to
    // the inch rather than 17.
    case Pitch::Cpi17: return 120.0 / 7.0;  // condensed 10 cpi
    case Pitch::Cpi20: return 20.0;
    }
    return 10.0;
}

namespace {

int lastLineOf(const Placement& p)
{
    int extra = 0;
    for (qsizetype i = 0; i < p.text.size(); ++i) {
        const QChar c = p.text[i];
        if (c == u'\n' || (c == u'\r' && !(i + 1 < p.text.size() && p.text[i + 1] == u'\n')))
            ++extra;
    }
    return std::min(p.line + extra, kMaxLine);
}

// Empty cells from p on, copied in doubling stretches.
void clearCells(Cell* p, std::size_t n)
{
    // With no cells there is no p[0] to write, and the doubling below needs that first empty cell
    // as its source. For n = 10 the copies are 1, 2, 4 and then the 2 left over.
    if (n == 0)
        return;
    p[0] = Cell{};
    for (std::size_t done = 1; done < n;) {
        const std::size_t k = std::min(done, n - done);
        std::memcpy(static_cast<void*>(p + done), p, k * sizeof(Cell));
        done += k;
    }
}

#if defined(__SSE2__)
// Eight characters at a time while none is a control character: each cell takes its character and
// the attributes, except a blank over a filled cell. Returns where it stopped.
qsizetype placeStretch(Cell* cells, const char16_t* text, qsizetype start, qsizetype fits, Cell attributes)
{
    static_assert(sizeof(Cell) == 4);
    // Style and pitch are the upper 16 bits of a cell and the character the lower 16, so
    // interleaving characters with this value yields finished cells.
    const __m128i attributeHalf = _mm_set1_epi16(short(std::bit_cast<std::uint32_t>(attributes) >> 16));
    const __m128i blank = _mm_set1_epi16(u' ');
    const __m128i characterBits = _mm_set1_epi32(0xFFFF);
    const __m128i zero = _mm_setzero_si128();
    // The last eight again when fewer remain: placing a character twice leaves what placing it once
    // did.
    for (qsizetype end = start; end < fits;) {
        // With start 0 and fits 11, the first round places 0 to 7, then end steps back to 3 and
        // the second places 3 to 10. A stretch shorter than eight cannot step back without passing
        // its start, so it is left to the caller's loop.
        if (end + 8 > fits) {
            if (fits - start < 8)
                return end;
            end = fits - 8;
        }
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + end));
        if (_mm_movemask_epi8(controlLanes(chars)))
            return end;
        const __m128i blanks = _mm_cmpeq_epi16(chars, blank);
        __m128i* out = reinterpret_cast<__m128i*>(cells + (end - start));
        const __m128i halves[2] = {_mm_unpacklo_epi16(chars, attributeHalf), _mm_unpackhi_epi16(chars, attributeHalf)};
        // Without a blank among the eight, the old cells don't matter and are overwritten unread.
        if (!_mm_movemask_epi8(blanks)) {
            _mm_storeu_si128(out, halves[0]);
            _mm_storeu_si128(out + 1, halves[1]);
            end += 8;
            continue;
        }
        // Doubles each 16-bit mask to the 32 bits of a cell. A cell keeps its old content only
        // where the new character is a blank and the old character is not 0.
        const __m128i blankLanes[2] = {_mm_unpacklo_epi16(blanks, blanks), _mm_unpackhi_epi16(blanks, blanks)};
        for (int k = 0; k < 2; ++k) {
            const __m128i old = _mm_loadu_si128(out + k);
            const __m128i filled = _mm_andnot_si128(_mm_cmpeq_epi32(_mm_and_si128(old, characterBits), zero), blankLanes[k]);
            _mm_storeu_si128(out + k, _mm_or_si128(_mm_and_si128(filled, old), _mm_andnot_si128(filled, halves[k])));
        }
        end += 8;
    }
    return fits;
}
#endif

}  // namespace

int pageLines(const PageGeometry& geometry, const ReportPage& page)
{
    int lines = std::max(geometry.lines, 0);
    for (const Placement& p : page.placements)
        lines = std::max(lines, lastLineOf(p));
    return lines;
}

QList<CarriageCut> carriageCuts(const ReportDocument& document)
{
    QList<CarriageCut> out;
    const PageGeometry& g = document.geometry;
    const int columns = std::max(g.columns, 1);
    for (qsizetype n = 0; n < document.pages.size(); ++n) {
        const QList<Placement>& placements = document.pages[n].placements;
        for (qsizetype i = 0; i < placements.size(); ++i) {
            const Placement& p = placements[i];
            if (p.line < 1 || p.line > kMaxLine || p.column < 1 || p.column > columns)
                continue;
            // Width comes from the text's own pitch and style, while the start below comes from
            // the page's pitch. At 10 cpi with the edge at 960, column 71 starts at 840. A 17 cpi
            // text then fits 120 / 7 = 17 characters, and the first one cut would start at 959.
            const int width =
                characterWidth(pitchOf(p.attributes, g.pitch), static_cast<unsigned char>(p.attributes & Fonte::Estilos));
            const int start = g.columnPlace(p.column);
            // The characters that fit before the carriage, as PaperPage::place cuts them.
            const qsizetype fits = g.fitsFrom(start, width);
            int line = p.line;
            QString segment;
            const auto endOfLine = [&] {
                // The min keeps a segment shorter than the carriage from being indexed past its
                // end; its cut is then empty and nothing is reported.
                const auto cut = QStringView(segment).mid(std::min(fits, segment.size()));
                if (std::any_of(cut.begin(), cut.end(), [](QChar c) { return c != u' '; }))
                    out.append({int(n) + 1, int(i), line, segment, fits, start + int(fits) * width, width});
                segment.clear();
            };
            for (qsizetype k = 0; k < p.text.size() && line <= kMaxLine; ++k) {
                const char16_t ch = p.text[k].unicode();
                if (ch == u'\r' || ch == u'\n') {
                    if (ch == u'\r' && k + 1 < p.text.size() && p.text[k + 1] == u'\n')
                        ++k;
                    endOfLine();
                    ++line;
                    continue;
                }
                // A control character still takes one place as a blank, so indexes in the segment
                // match character positions on paper.
                segment += isControl(ch) ? QChar(u' ') : QChar(ch);
            }
            if (line <= kMaxLine)
                endOfLine();
        }
    }
    return out;
}

PaperPage::PaperPage(const PageGeometry& geometry, const ReportPage& page)
{
    compose(geometry, page);
}

void PaperPage::compose(const PageGeometry& geometry, const ReportPage& page)
{
    // Lines are emptied rather than freed, so their storage serves the next page. Those past
    // m_touched hold no glyphs and need no visit.
    for (int line = 0; line < m_touched; ++line)
        m_glyphs[std::size_t(line)].clear();
    m_touched = 0;
    m_lastUsed = 0;
    m_right = 0;
    m_lines = pageLines(geometry, page);
    // The vector only grows and may hold more lines than m_lines. Since pageLines counts the same
    // breaks as place, lineAt can index without a check.
    if (m_glyphs.size() < std::size_t(m_lines))
        m_glyphs.resize(std::size_t(m_lines));
    const int columns = std::max(geometry.columns, 1);
    for (const Placement& p : page.placements)
        if (p.line >= 1 && p.line <= kMaxLine && p.column >= 1 && p.column <= columns)
            place(p, geometry);
}

std::vector<PaperPage::Glyph>& PaperPage::lineAt(int line)
{
    // Must be raised for any line about to receive glyphs, or the next compose would leave them on
    // the new page.
    m_touched = std::max(m_touched, line);
    return m_glyphs[std::size_t(line - 1)];
}

void PaperPage::place(const Placement& p, const PageGeometry& geometry)
{
    const unsigned char style = static_cast<unsigned char>(p.attributes & Fonte::Estilos);
    const Pitch pitch = pitchOf(p.attributes, geometry.pitch);
    const int width = characterWidth(pitch, style);
    const int start = geometry.columnPlace(p.column);
    const int right = geometry.rightEdge();
    const qsizetype size = p.text.size();
    int line = p.line;
    int x = start;
    bool placed = false;
    for (qsizetype i = 0; i < size; ++i) {
        char16_t ch = p.text[i].unicode();
        if (ch == u'\r' || ch == u'\n') {
            if (placed)
                m_lastUsed = std::max(m_lastUsed, line);
            if (ch == u'\r' && i + 1 < size && p.text[i + 1] == u'\n')
                ++i;
            if (++line > kMaxLine)
                return;
            x = start;
            placed = false;
            // Skips to the next character instead of returning, because a later line break puts
            // the text back at its starting column. As x no longer advances, the rest of this
            // segment fails the same test.
            continue;
        }
        // Past the carriage the rest of the segment is cut.
        if (x + width > right)
            continue;
        if (isControl(ch))
            ch = u' ';
        placed = true;
        // Blanks count here too, even one that is dropped below because it meets an earlier
        // character.
        m_right = std::max(m_right, x + width);
        std::vector<Glyph>& glyphs = lineAt(line);
        const Glyph glyph{x, static_cast<unsigned char>(width), style, pitch, ch};
        x += width;
        // The first glyph that ends past this one's start, then those that begin before its end.
        auto first = glyphs.end();
        // The glyphs are sorted and do not overlap, so their ends ascend as well and a binary
        // search is valid. When the last glyph ends at or before this start, as in text placed
        // left to right, the search is skipped and the glyph is appended.
        if (!glyphs.empty() && glyphs.back().x + glyphs.back().width > glyph.x)
            first = std::partition_point(glyphs.begin(), glyphs.end(), [&](const Glyph& g) { return g.x + g.width <= glyph.x; });
        auto last = first;
        while (last != glyphs.end() && last->x < glyph.x + glyph.width)
            ++last;
        if (ch == u' ') {
            if (first == last)
                glyphs.insert(first, glyph);
            continue;
        }
        // Both branches keep the line sorted and free of overlaps. An expanded 10 cpi character at
        // 0, 24 wide, replaces glyphs at 0 and 12. A 12-wide one over a 24-wide glyph removes it
        // whole and leaves a gap beside itself.
        if (first == last) {
            glyphs.insert(first, glyph);
        } else {
            *first = glyph;
            glyphs.erase(first + 1, last);
        }
    }
    if (placed)
        m_lastUsed = std::max(m_lastUsed, line);
}

// A glyph joins the current run only if it starts exactly where the run ends: after three
// characters 12 wide from 0, one at 36 joins and one at 48 opens a new run. The line must lie
// within 1 to lines(), as it is indexed unchecked.
QList<PaperPage::Run> PaperPage::runs(int line) const
{
    QList<Run> out;
    for (const Glyph& g : glyphs(line)) {
        if (out.isEmpty() || out.last().style != g.style || out.last().pitch != g.pitch ||
            out.last().x + out.last().advance * int(out.last().text.size()) != g.x)
            out.append(Run{g.x, QString(), g.style, g.pitch, g.width});
        out.last().text += QChar(g.ch);
    }
    return out;
}

PageGrid::PageGrid(const PageGeometry& geometry, const ReportPage& page)
{
    compose(geometry, page);
}

void PageGrid::compose(const PageGeometry& geometry, const ReportPage& page)
{
    // Only the lines the last page wrote hold anything: the rest stayed empty.
    const int columns = std::max(geometry.columns, 1);
    const std::size_t written = columns == m_columns ? std::size_t(m_lastUsed) * std::size_t(columns) : m_cells.size();
    m_lines = std::max(geometry.lines, 0);
    m_columns = columns;
    m_lastUsed = 0;
    m_cells.resize(std::size_t(m_lines) * std::size_t(m_columns));
    clearCells(m_cells.data(), std::min(written, m_cells.size()));
    // The grid grows to the last line a placement reaches, placed or not.
    for (const Placement& p : page.placements) {
        if (p.line < 1 || p.line > kMaxLine || p.column < 1 || p.column > m_columns)
            growTo(lastLineOf(p));
        else
            place(p, geometry);
    }
}

// Adds whole rows at the end, so existing cells keep their index. The resize can move the storage,
// which makes earlier cell pointers invalid.
void PageGrid::growTo(int lines)
{
    if (lines <= m_lines)
        return;
    const std::size_t from = m_cells.size();
    m_cells.resize(std::size_t(lines) * std::size_t(m_columns));
    clearCells(m_cells.data() + from, m_cells.size() - from);
    m_lines = lines;
}

void PageGrid::place(const Placement& p, const PageGeometry& geometry)
{
    const unsigned char style = static_cast<unsigned char>(p.attributes & Fonte::Estilos);
    const Pitch pitch = pitchOf(p.attributes, geometry.pitch);
    const char16_t* text = reinterpret_cast<const char16_t*>(p.text.constData());
    const qsizetype size = p.text.size();
    // The cells up to the last column that the paper holds before the carriage.
    const qsizetype room = std::min<qsizetype>(m_columns - p.column + 1,
                                               geometry.fitsFrom(geometry.columnPlace(p.column), characterWidth(pitch, style)));
    int line = p.line;
    // Segments split at CR LF, LF and CR, each on its own line from the same column.
    const Cell attributes{0, style, pitch};
    qsizetype start = 0;
    while (line <= kMaxLine) {
        // Grows before the cell pointer is taken, and does so even for an empty segment, so a text
        // ending in a break still adds its line.
        growTo(line);
        Cell* cells = &m_cells[index(line, p.column)];
        const qsizetype fits = std::min(size, start + room);
        qsizetype end = start;
#if defined(__SSE2__)
        end = placeStretch(cells, text, start, fits, attributes);
#endif
        // Takes over where the vector loop stopped, at a control character or a short stretch, and
        // handles whole segments where SSE2 is absent.
        for (; end < fits; ++end) {
            char16_t ch = text[end];
            if (isControl(ch)) {
                if (ch == u'\r' || ch == u'\n')
                    break;
                ch = u' ';
            }
            Cell& cell = cells[end - start];
            if (ch == u' ' && cell.ch != 0)
                continue;
            cell = attributes;
            cell.ch = ch;
        }
        if (end > start)
            m_lastUsed = std::max(m_lastUsed, line);
        // The rest of a segment past the last column or the carriage is cut.
        while (end < size && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        if (end >= size)
            break;
        // CR LF is stepped over as one break. After a break at the very end, start equals size and
        // one more round runs without placing anything.
        start = end + (text[end] == u'\r' && end + 1 < size && text[end + 1] == u'\n' ? 2 : 1);
        ++line;
    }
}

QString PageGrid::lineText(int line) const
{
    QString out(m_columns, QLatin1Char(' '));
    // Column of the last non-blank character, so the cut below drops trailing blanks and a line
    // without text becomes an empty string.
    int last = 0;
    for (int c = 1; c <= m_columns; ++c) {
        const Cell& cell = this->cell(line, c);
        if (cell.ch) {
            out[c - 1] = QChar(cell.ch);
            if (cell.ch != u' ')
                last = c;
        }
    }
    out.truncate(last);
    return out;
}

QString documentText(const ReportDocument& document)
{
    QString out;
    for (qsizetype p = 0; p < document.pages.size(); ++p) {
        if (p > 0)
            out += QStringLiteral("\f\n");
        const PageGrid grid(document.geometry, document.pages[p]);
        // Empty lines are written too, so two 66-line pages give 133 lines, the separator
        // included.
        for (int line = 1; line <= grid.lines(); ++line) {
            out += grid.lineText(line);
            out += QLatin1Char('\n');
        }
    }
    return out;
}

}  // namespace tavro::report
