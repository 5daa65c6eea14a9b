#pragma once
// Where printer bytes go: a file, a device node, or a raw queue of the system's spooler (submitted
// as "lp [-d QUEUE] -o raw FILE", started directly with an argument list, never through a shell,
// with only the variables lp reads of the environment, none of the process's secrets, its exit
// status checked, its answer on stderr cut to a bound in a refusal's message). Port names ("LPT1", "PRN", the ports stored in the database) are only
// looked up in the configured table; they never become paths or commands themselves.
//
// Configuration (PrinterSettings::fromEnvironment, from the settings' one snapshot: settings.h):
//   TAVRO_PRINTER_QUEUE and TAVRO_PRINTER_PORT_<PORT>, read by the printers' one rule
//                                      (printer_values.h), which the start check runs too
//   TAVRO_PRINTER_CARRIAGE=INCHES      the printer's printable width, 1 to 20 inches ("13.6"); unset:
//                                      the narrowest carriage that holds each page (report_page.h)
// "PRN" without an entry is the spooler's default queue; any other port needs an entry. The values a
// print error echoes (a path, a queue, a port) are escaped as a refusal escapes them.

#include "platform/core/printer_values.h"

#include <QByteArray>
#include <QMap>
#include <QString>

namespace tavro::report {

using tavro::parsePrinterTarget;
using tavro::PrinterTarget;

struct PrinterSettings {
    QString lpProgram = QStringLiteral("lp");
    QString defaultQueue;
    QMap<QString, PrinterTarget> ports;  // upper-case port name -> target
    int spoolerTimeoutMs = 60000;
    int carriage = 0;  // printable width in 1/120 inch; 0: by the page (PageGeometry::rightEdge)

    static PrinterSettings fromEnvironment();
    // The settings in force (fromEnvironment() until set).
    static const PrinterSettings& current();
    static void setCurrent(const PrinterSettings& settings);

    // The target of a port name; raises an Exception naming an unknown port.
    PrinterTarget resolvePort(const QString& port) const;
    PrinterTarget spoolerQueue(const QString& chosenPrinter) const;
};

// Sends the bytes; raises an Exception with the target and the reason when they cannot be written.
void sendToPrinter(const PrinterTarget& target, const QByteArray& data,
                   const PrinterSettings& settings = PrinterSettings::current());

// Copies a file written by a layout (a text with printer codes) unchanged to the printer of a port
// ("PRN": the default printer); raises when the file cannot be read or the printer not written.
void SendFileToPrinter(const QString& path, const QString& port = QStringLiteral("PRN"),
                       const PrinterSettings& settings = PrinterSettings::current());

}  // namespace tavro::report
