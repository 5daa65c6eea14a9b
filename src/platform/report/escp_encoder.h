#pragma once
// Epson ESC/P printer bytes of a report's pages.
//
// The stream: ESC @ (reset), the PC850 character table (ESC ( t 3 0 1 3 0, ESC t 1), the line
// spacing (ESC 2 for 1/6", ESC 0 for 1/8"), the page length (ESC C n lines; ESC C 0 n inches for
// forms over 127 lines), then every page as its paper (PaperPage): its lines from the top of the
// form, each run of characters at its place's absolute position (ESC $, the nearest 1/60") and
// printed whole at its pitch, lines ended by CR LF, the page ended by CR FF.
// Character attributes are switched only when they change: pitch (ESC P 10, ESC M 12, ESC g 15,
// SI/DC2 condensed for 17 and 20, 5 cpi as 10 cpi double width), double width (ESC W 1/0), bold
// (ESC E/F), italic (ESC 4/5), underline (ESC - 1/0). Characters outside PC850 print as '?'.

#include "platform/report/report_page.h"

#include <QByteArray>

namespace tavro::report {

struct EscpOptions {
    int copies = 1;  // the whole document this many times
};

QByteArray encodeEscp(const ReportDocument& document, const EscpOptions& options = {});

// The PC850 byte of a character ('?' when it has none).
char toPc850(char16_t ch);

}  // namespace tavro::report
