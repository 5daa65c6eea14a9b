#pragma once
// Pictures of report pages with the form's geometry: a page is columns / cpi inches wide and
// lines / lpi inches high (wider where a text runs on past the last column, taller when texts were
// placed past the form's length); every run of the
// page's paper (PaperPage) is drawn at its place in a monospaced font scaled to its pitch (twice as
// wide when expanded), bold, italic and underlined as its attributes say: the picture is the paper.

#include "platform/report/report_page.h"

#include <QImage>
#include <QSizeF>
#include <QString>

class QPainter;

namespace tavro::report {

// Page size in inches.
QSizeF pageSizeInches(const PageGeometry& geometry, const PaperPage& paper);

// Draws a page on a painter whose device has dpi dots per inch, with the page's top left at 0,0.
void paintPage(QPainter& painter, const PageGeometry& geometry, const PaperPage& paper, double dpi);

// One page as an image (white paper).
QImage renderPageImage(const ReportDocument& document, int pageIndex, double dpi = 100.0);

// Writes every page to a PDF file (pdf_writer.h: the runs as text, laid out as paintPage draws
// them; painted through QPdfWriter when a character has no glyph in the form's font); raises an
// Exception when the file cannot be written.
void writePdf(const ReportDocument& document, const QString& path);
// Writes one page to a PNG file; raises an Exception when the file cannot be written.
void writePng(const ReportDocument& document, int pageIndex, const QString& path, double dpi = 100.0);
// Writes the document's text (documentText) in UTF-8; raises when the file cannot be written.
void writeText(const ReportDocument& document, const QString& path);
// Writes the bytes to a file, replacing it only once they were all written; raises otherwise (a
// full disk included). They are written beside it first, under TemporaryName(PATH).
void writeBytes(const QByteArray& bytes, const QString& path);
// The name a file of this process is made under beside PATH before it takes PATH: PATH.tmp-TAG-N,
// TAG WriterTag(), N counted in the process.
QByteArray TemporaryName(const QByteArray& path);
// The name of this process as the writer of its files being written: PID-TOKEN, TOKEN 16 random
// hexadecimal digits drawn once per process, so that no other file is named like one of them.
QByteArray WriterTag();

}  // namespace tavro::report
