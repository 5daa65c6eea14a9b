#pragma once
// What a dot-matrix printer puts on paper from the encoder's ESC/P bytes, and the check of a
// document's placements against it: every character a layout placed is on paper at its place,
// with its width and style, unless a later text covers it there; past the page's last column too,
// up to the printer's carriage. A character past the carriage is reported.

#include "platform/report/report_page.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace tavro::report::test {

// A character as the printer puts it: its place and width in 1/120 inch.
struct PrintedGlyph {
    int x = 0;
    int width = 0;
    unsigned char style = 0;  // bold, italic, underline (expanded shows in the width)
    char16_t ch = 0;
};
using PrintedLine = std::vector<PrintedGlyph>;
using PrintedPage = QList<PrintedLine>;  // from line 1

// The pages of the bytes: ESC $ moves the head, CR returns it, LF feeds a line, FF the page; the
// pitch and style commands the encoder sends set each character's width and style. Blanks are left
// out (they put nothing on paper). Raises nothing: unknown bytes are reported in `faults`.
QList<PrintedPage> decodeEscp(const QByteArray& bytes, QStringList* faults = nullptr);

// Two placements of a page that overlap on paper: the later covers `covered` characters of the
// earlier.
struct PaperOverlap {
    int page;
    int line;
    Placement earlier;
    Placement later;
    int covered;
};

struct PaperCheck {
    QStringList lost;          // characters placed and not covered, missing or misplaced on paper
    QStringList extra;         // characters on paper that no placement put there
    QStringList pastCarriage;  // characters placed past the printer's carriage: on no paper
    QStringList shorter;       // texts that reach paper with fewer characters than their cells hold
    QList<PaperOverlap> overlaps;
    bool ok() const { return lost.isEmpty() && extra.isEmpty() && pastCarriage.isEmpty() && shorter.isEmpty(); }
    QStringList faults() const { return lost + extra + pastCarriage + shorter; }
};

// Checks the printed pages (the document's pages, `copies` times) against the placements, worked
// out here from the placements alone.
PaperCheck checkPaper(const ReportDocument& document, const QList<PrintedPage>& printed, int copies = 1);

// The texts whose characters before the printer's carriage are fewer than those their cells hold
// (from the column to the page's last column), each line of a text on its own.
QStringList shorterOnPaper(const ReportDocument& document);

// "line L column C (pitch, n characters) "TEXT"" for reports.
QString describe(const Placement& p, const PageGeometry& geometry);

}  // namespace tavro::report::test
