#include "platform/report/report_page.h"

#include <algorithm>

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

// The segments of a text split at CR LF, LF and CR.
QList<QStringView> textLines(const QString& text)
{
    QList<QStringView> out;
    const QStringView all(text);
    qsizetype start = 0;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QChar c = all[i];
        if (c == u'\r' || c == u'\n') {
            out << all.mid(start, i - start);
            if (c == u'\r' && i + 1 < all.size() && all[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    out << all.mid(start);
    return out;
}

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

}  // namespace

PageGrid::PageGrid(const PageGeometry& geometry, const ReportPage& page)
    : m_lines(std::max(geometry.lines, 0)), m_columns(std::max(geometry.columns, 1))
{
    for (const Placement& p : page.placements)
        m_lines = std::max(m_lines, lastLineOf(p));
    m_cells.assign(std::size_t(m_lines) * std::size_t(m_columns), Cell{});
    for (const Placement& p : page.placements)
        place(p, geometry.pitch);
}

void PageGrid::place(const Placement& p, Pitch defaultPitch)
{
    if (p.line < 1 || p.column < 1 || p.column > m_columns)
        return;
    const unsigned char style = static_cast<unsigned char>(p.attributes & Fonte::Estilos);
    const Pitch pitch = pitchOf(p.attributes, defaultPitch);
    int line = p.line;
    for (QStringView segment : textLines(p.text)) {
        if (line > kMaxLine)
            break;
        const qsizetype room = m_columns - p.column + 1;
        const qsizetype n = std::min(segment.size(), room);
        for (qsizetype i = 0; i < n; ++i) {
            char16_t ch = segment[i].unicode();
            if (ch < 0x20 || ch == 0x7F)
                ch = u' ';
            Cell& cell = m_cells[index(line, p.column + int(i))];
            if (ch == u' ' && cell.ch != 0)
                continue;
            cell = Cell{ch, style, pitch};
        }
        if (n > 0)
            m_lastUsed = std::max(m_lastUsed, line);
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
