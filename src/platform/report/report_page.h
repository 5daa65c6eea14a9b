#pragma once
// The pages of a dot-matrix report: what the layouts placed, as (line, column, text, attributes),
// and the character-cell grid composed from it, which every output (printer bytes, text, PDF, PNG,
// preview) renders.
//
// Composition rules (one place for all outputs):
// - Lines and columns count from 1. A text is accepted when it starts on lines 1..999 and columns
//   1..columns of the page; the component refuses other positions.
// - One character takes one cell, whatever its pitch or width: the grid is the layout's view of the
//   page. On paper a character in another pitch than the page's, or expanded, is wider or narrower
//   than a cell, so a text in the page pitch is exact and any other starts at its column and runs
//   at its own pitch.
// - Text past the last column is cut at the last column.
// - CR LF, a lone LF and a lone CR inside a text start a new line: the rest is placed on the
//   following line at the same starting column (a line beyond 999 is dropped). Other control
//   characters become blanks.
// - Overlapping texts: a later non-blank character replaces the earlier cell and its attributes;
//   a blank only fills an empty cell (so right-justified values, which begin with blanks, do not
//   erase what is already there).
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
Pitch pitchOf(int attributes, Pitch defaultPitch);

struct PageGeometry {
    int lines = 66;
    int columns = 80;
    int linesPerInch = 6;  // 6 or 8
    Pitch pitch = Pitch::Cpi10;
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

    // A stretch of consecutive non-empty cells of one style and pitch.
    struct Run {
        int column;
        QString text;
        unsigned char style;
        Pitch pitch;
    };
    QList<Run> runs(int line) const;

private:
    std::size_t index(int line, int column) const
    {
        return std::size_t(line - 1) * std::size_t(m_columns) + std::size_t(column - 1);
    }
    void place(const Placement& p, Pitch defaultPitch);
    void growTo(int lines);

    int m_lines = 0;
    int m_columns = 0;
    int m_lastUsed = 0;
    std::vector<Cell> m_cells;
};

// Every page's lines as plain text (trailing blanks trimmed), each page as many lines as its grid,
// pages separated by a line holding a form feed.
QString documentText(const ReportDocument& document);

}  // namespace tavro::report
