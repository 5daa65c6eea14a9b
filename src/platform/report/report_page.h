#pragma once
// The pages of a dot-matrix report: what the layouts placed, as (line, column, text, attributes),
// and the two views composed from it: the paper (PaperPage), which the printer bytes, the PDF and
// PNG pages and the preview render, and the character cells (PageGrid), which the .txt shows.
//
// Composition rules (one place for all outputs):
// - Lines and columns count from 1. A text is accepted when it starts on lines 1..999 and columns
//   1..columns of the page; the component refuses other positions.
// - On paper a text starts where its column falls in the page's pitch, (column - 1) / page cpi
//   inches from the left edge, and each of its characters takes 1 / its own cpi inches (twice that
//   expanded; 5 cpi is already double width). Places are counted in 1/120 inch, in which every
//   pitch's character and every page pitch's column is a whole number.
// - Two texts of a line meet only where they overlap on paper: there a later non-blank character
//   replaces every earlier character it overlaps, even in part; a blank only fills an empty place
//   (so right-justified values, which begin with blanks, do not erase what is already there).
// - The right edge of paper is the printer's printable width (PageGeometry::rightEdge), not the
//   page's columns: a text runs on past its last column up to the carriage, at its own pitch. A
//   character that would run past the carriage is cut (carriageCuts names them).
// - The character cells are a view for people and tests: one character a cell from the text's
//   column, whatever its pitch, cut at the last column and, as on paper, at the carriage, a later
//   non-blank character written over an earlier cell (a blank again only fills an empty cell).
//   Where two texts meet in cells but not on paper (a narrower pitch than the page's, or a wider
//   one running into the next field's cells), the cells show the later one written over the
//   earlier, whose whole text stays on paper: in the printer bytes and the pictures.
// - CR LF, a lone LF and a lone CR inside a text start a new line: the rest is placed on the
//   following line at the same starting column (a line beyond 999 is dropped). Other control
//   characters become blanks.
// - Lines past the page length are kept: the page grows to its last used line, the printer feeds
//   them after the form's last line (they fall on the following form), and the renderings show them
//   below the form's length.

#include <QList>
#include <QString>
#include <vector>

namespace tavro::report {

// Characters per inch of a pitch.
enum class Pitch : unsigned char { Cpi5, Cpi10, Cpi12, Cpi15, Cpi17, Cpi20 };
double charactersPerInch(Pitch pitch);

// Attribute bits of a printed text.
namespace Fonte {
constexpr int Negrito = 1;
constexpr int Italico = 2;
constexpr int Sublinhado = 4;
constexpr int Expandido = 8;
constexpr int Cpp10 = 16;
constexpr int Cpp12 = 32;
constexpr int Cpp17 = 64;
constexpr int Cpp20 = 128;
constexpr int Cpp15 = 256;
constexpr int Estilos = Negrito | Italico | Sublinhado | Expandido;
}  // namespace Fonte

// The pitch of an attribute set: its lowest pitch bit, or the default when it has none.
inline Pitch pitchOf(int attributes, Pitch defaultPitch)
{
    if (attributes & Fonte::Cpp10)
        return Pitch::Cpi10;
    if (attributes & Fonte::Cpp12)
        return Pitch::Cpi12;
    if (attributes & Fonte::Cpp17)
        return Pitch::Cpi17;
    if (attributes & Fonte::Cpp20)
        return Pitch::Cpi20;
    if (attributes & Fonte::Cpp15)
        return Pitch::Cpi15;
    return defaultPitch;
}

// Places across the paper, in 1/120 inch.
constexpr int kPaperUnitsPerInch = 120;
// The width of one character of a pitch and style (Fonte::Estilos bits) on paper: 5 cpi is 10 cpi
// double width already; expanded doubles the others.
inline int characterWidth(Pitch pitch, unsigned char style)
{
    constexpr int kWidths[] = {24, 12, 10, 8, 7, 6};  // by Pitch
    const int width = kWidths[int(pitch)];
    return (style & Fonte::Expandido) && pitch != Pitch::Cpi5 ? 2 * width : width;
}

// The printable widths of the two carriages of dot-matrix printers: 8 and 13.6 inches.
constexpr int kNarrowCarriage = 8 * kPaperUnitsPerInch;
constexpr int kWideCarriage = 136 * kPaperUnitsPerInch / 10;

struct PageGeometry {
    int lines = 66;
    int columns = 80;
    int linesPerInch = 6;  // 6 or 8
    Pitch pitch = Pitch::Cpi10;
    // The printer's printable width in 1/120 inch; 0: the narrowest carriage that holds the page.
    int carriage = 0;

    // Where a column starts on paper, and the form's own width: its columns at its pitch.
    int columnPlace(int column) const { return (column - 1) * characterWidth(pitch, 0); }
    int paperWidth() const { return columns * characterWidth(pitch, 0); }
    // Where the printer stops: the carriage set, else 8 inches for a page they hold, else 13.6, and
    // the page's own width for a page wider still.
    int rightEdge() const
    {
        if (carriage > 0)
            return carriage;
        const int page = paperWidth();
        return page <= kNarrowCarriage ? kNarrowCarriage : page <= kWideCarriage ? kWideCarriage : page;
    }
    // How many characters of a width fit on paper from a place before the right edge.
    int fitsFrom(int place, int width) const
    {
        const int right = rightEdge();
        return right > place ? (right - place) / width : 0;
    }
    // The carriage holds the form: the form is no wider than the right edge.
    bool holdsForm() const { return paperWidth() <= rightEdge(); }
};

struct Placement {
    int line = 0;
    int column = 0;
    QString text;
    int attributes = 0;  // as passed by the layout
};

struct ReportPage {
    QList<Placement> placements;
};

struct ReportDocument {
    PageGeometry geometry;
    QList<ReportPage> pages;
};

// One cell: a character (0 = empty) with its style bits and resolved pitch.
struct Cell {
    char16_t ch = 0;
    unsigned char style = 0;  // Fonte::Estilos bits
    Pitch pitch = Pitch::Cpi10;
    bool operator==(const Cell&) const = default;
};

constexpr int kMaxLine = 999;

// A page as the printer puts it on paper: per line, the characters left to right, none overlapping.
class PaperPage {
public:
    PaperPage(const PageGeometry& geometry, const ReportPage& page);
    PaperPage() = default;
    // Composes another page in this one, reusing its lines.
    void compose(const PageGeometry& geometry, const ReportPage& page);

    struct Glyph {
        int x;                // from the left edge
        unsigned char width;  // characterWidth of its pitch and style
        unsigned char style;  // Fonte::Estilos bits
        Pitch pitch;
        char16_t ch;
    };
    // Characters that follow each other without a gap, in one style and pitch.
    struct Run {
        int x;
        QString text;
        unsigned char style;
        Pitch pitch;
        int advance;  // the width of each character
    };

    int lines() const { return m_lines; }  // the form's length, or the last line a text reaches past it
    int lastUsedLine() const { return m_lastUsed; }
    // Where the furthest character ends, from the left edge (0: none).
    int rightmost() const { return m_right; }
    const std::vector<Glyph>& glyphs(int line) const { return m_glyphs[std::size_t(line - 1)]; }
    QList<Run> runs(int line) const;

private:
    void place(const Placement& p, const PageGeometry& geometry);
    std::vector<Glyph>& lineAt(int line);

    int m_lines = 0;
    int m_lastUsed = 0;
    int m_right = 0;
    int m_touched = 0;  // lines holding glyphs from an earlier page
    std::vector<std::vector<Glyph>> m_glyphs;
};

// The page's lines: the form's length, or the last line a placement reaches past it.
int pageLines(const PageGeometry& geometry, const ReportPage& page);

class PageGrid {
public:
    PageGrid(const PageGeometry& geometry, const ReportPage& page);
    PageGrid() = default;
    // Composes another page in this grid, reusing its cells.
    void compose(const PageGeometry& geometry, const ReportPage& page);

    int lines() const { return m_lines; }  // the form's length, or the last used line past it
    int columns() const { return m_columns; }
    int lastUsedLine() const { return m_lastUsed; }
    const Cell& cell(int line, int column) const { return m_cells[index(line, column)]; }
    // The characters of a line, empty cells as blanks, trailing blanks trimmed.
    QString lineText(int line) const;

private:
    std::size_t index(int line, int column) const
    {
        return std::size_t(line - 1) * std::size_t(m_columns) + std::size_t(column - 1);
    }
    void place(const Placement& p, const PageGeometry& geometry);
    void growTo(int lines);

    int m_lines = 0;
    int m_columns = 0;
    int m_lastUsed = 0;
    std::vector<Cell> m_cells;
};

// A line of a text that runs past the printer's carriage: its characters there are on no paper.
struct CarriageCut {
    int page = 0;         // from 1
    int placement = 0;    // index in the page's placements
    int line = 0;         // the page's line of this line of the text
    QString text;         // the line of the text (control characters as blanks)
    qsizetype first = 0;  // the first character of `text` past the carriage
    int x = 0;            // where that character would start, in 1/120 inch
    int width = 0;        // the width of each of its characters
    // The characters past the carriage.
    QString cut() const { return text.mid(first); }
};
// The lines of the placed texts whose characters past the printer's carriage are not all blanks,
// page by page in placing order (the texts of refused positions left out). What the paper, the
// printer bytes and the pictures cut.
QList<CarriageCut> carriageCuts(const ReportDocument& document);

// Every page's lines as plain text (trailing blanks trimmed), each page as many lines as its grid,
// pages separated by a line holding a form feed.
QString documentText(const ReportDocument& document);

}  // namespace tavro::report
