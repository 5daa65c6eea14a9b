#pragma once
// PDF bytes of report pages, written directly: every run of the paper as text in the form's monospaced
// font, placed and scaled as paintPage draws it on a 600 dpi device; the fonts embedded whole, each
// font file compressed once a process and reused by every later file.

#include "platform/report/report_page.h"

#include <QByteArray>

namespace tavro::report {

// Empty when a character has no glyph in the form's font: a painter would draw it from another
// font, wider or narrower, and so must the file.
QByteArray pdfBytes(const ReportDocument& document);

}  // namespace tavro::report
