#include "platform/report/report_page.h"

#include <algorithm>
#include <cstring>

namespace tavro::report {

double charactersPerInch(Pitch pitch)
{
    switch (pitch) {
    case Pitch::Cpi5: return 5.0;
    case Pitch::Cpi10: return 10.0;
    case Pitch::Cpi12: return 12.0;
    case Pitch::Cpi15: return 15.0;
    case Pitch::Cpi17: return 120.0 / 7.0;  // condensed 10 cpi
    case Pitch::Cpi20: return 20.0;
    }
    return 10.0;
}

Pitch pitchOf(int attributes, Pitch defaultPitch)
{
    if (attributes & Fonte::Cpp10) return Pitch::Cpi10;
    if (attributes & Fonte::Cpp12) return Pitch::Cpi12;
    if (attributes & Fonte::Cpp17) return Pitch::Cpi17;
    if (attributes & Fonte::Cpp20) return Pitch::Cpi20;
    if (attributes & Fonte::Cpp15) return Pitch::Cpi15;
    return defaultPitch;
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
    if (n == 0)
        return;
    p[0] = Cell{};
    for (std::size_t done = 1; done < n;) {
        const std::size_t k = std::min(done, n - done);
        std::memcpy(static_cast<void*>(p + done), p, k * sizeof(Cell));
        done += k;
    }
}

}  // namespace

PageGrid::PageGrid(const PageGeometry& geometry, const ReportPage& page)
{
    compose(geometry, page);
}

void PageGrid::compose(const PageGeometry& geometry, const ReportPage& page)
{
    m_lines = std::max(geometry.lines, 0);
    m_columns = std::max(geometry.columns, 1);
    m_lastUsed = 0;
    m_cells.resize(std::size_t(m_lines) * std::size_t(m_columns));
    clearCells(m_cells.data(), m_cells.size());
    // The grid grows to the last line a placement reaches, placed or not.
    for (const Placement& p : page.placements) {
        if (p.line < 1 || p.line > kMaxLine || p.column < 1 || p.column > m_columns)
            growTo(lastLineOf(p));
        else
            place(p, geometry.pitch);
    }
}

void PageGrid::growTo(int lines)
{
    if (lines <= m_lines)
        return;
    const std::size_t from = m_cells.size();
    m_cells.resize(std::size_t(lines) * std::size_t(m_columns));
    clearCells(m_cells.data() + from, m_cells.size() - from);
    m_lines = lines;
}

void PageGrid::place(const Placement& p, Pitch defaultPitch)
{
    const unsigned char style = static_cast<unsigned char>(p.attributes & Fonte::Estilos);
    const Pitch pitch = pitchOf(p.attributes, defaultPitch);
    const char16_t* text = reinterpret_cast<const char16_t*>(p.text.constData());
    const qsizetype size = p.text.size();
    const qsizetype room = m_columns - p.column + 1;
    int line = p.line;
    // Segments split at CR LF, LF and CR, each on its own line from the same column.
    const Cell attributes{0, style, pitch};
    qsizetype start = 0;
    while (line <= kMaxLine) {
        growTo(line);
        Cell* cells = &m_cells[index(line, p.column)];
        const qsizetype fits = std::min(size, start + room);
        qsizetype end = start;
        for (; end < fits; ++end) {
            char16_t ch = text[end];
            if (ch < 0x20 || ch == 0x7F) {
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
        // The rest of a segment past the last column is cut.
        while (end < size && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        if (end >= size)
            break;
        start = end + (text[end] == u'\r' && end + 1 < size && text[end + 1] == u'\n' ? 2 : 1);
        ++line;
    }
}

QString PageGrid::lineText(int line) const
{
    QString out(m_columns, QLatin1Char(' '));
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

QList<PageGrid::Run> PageGrid::runs(int line) const
{
    QList<Run> out;
    int c = 1;
    while (c <= m_columns) {
        const Cell& first = cell(line, c);
        if (!first.ch) {
            ++c;
            continue;
        }
        Run run{c, QString(), first.style, first.pitch};
        while (c <= m_columns) {
            const Cell& next = cell(line, c);
            if (!next.ch || next.style != run.style || next.pitch != run.pitch)
                break;
            run.text += QChar(next.ch);
            ++c;
        }
        out << run;
    }
    return out;
}

QString documentText(const ReportDocument& document)
{
    QString out;
    for (qsizetype p = 0; p < document.pages.size(); ++p) {
        if (p > 0)
            out += QStringLiteral("\f\n");
        const PageGrid grid(document.geometry, document.pages[p]);
        for (int line = 1; line <= grid.lines(); ++line) {
            out += grid.lineText(line);
            out += QLatin1Char('\n');
        }
    }
    return out;
}

}  // namespace tavro::report
