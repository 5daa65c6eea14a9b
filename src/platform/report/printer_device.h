#pragma once
// Where printer bytes go: a file, a device node, or a raw queue of the system's spooler (submitted
// as "lp [-d QUEUE] -o raw FILE", started directly with an argument list, never through a shell,
// its exit status checked). Port names ("LPT1", "PRN", the ports stored in the database) are only
// looked up in the configured table; they never become paths or commands themselves.
//
// Configuration (PrinterSettings::fromEnvironment, from the settings' one snapshot: settings.h):
//   TAVRO_PRINTER_QUEUE=NAME           spooler queue for spooled output (empty: the spooler's default)
//   TAVRO_PRINTER_PORT_<PORT>=TARGET   a port: "file:/path", "device:/dev/usb/lp0" or "queue:NAME"
//   TAVRO_PRINTER_CARRIAGE=INCHES      the printer's printable width, 1 to 20 inches ("13.6"); unset:
//                                      the narrowest carriage that holds each page (report_page.h)
// "PRN" without an entry is the spooler's default queue; any other port needs an entry. A variable
// whose name or value is not UTF-8, or a port's target of no form, is refused naming the variable.

#include <QByteArray>
#include <QMap>
#include <QString>

namespace tavro::report {

struct PrinterTarget {
    enum class Kind { File, DeviceNode, Queue };
    Kind kind = Kind::Queue;
    QString name;  // path, or queue name (empty: the spooler's default destination)

    static PrinterTarget file(const QString& path) { return {Kind::File, path}; }
    static PrinterTarget device(const QString& path) { return {Kind::DeviceNode, path}; }
    static PrinterTarget queue(const QString& name) { return {Kind::Queue, name}; }
    QString describe() const;
};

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

// Parses "file:/path", "device:/dev/x" or "queue:NAME"; raises on anything else.
PrinterTarget parsePrinterTarget(const QString& text);
// A queue name that lp can take as an argument: not empty, no leading '-', no blanks, '/', '#' or
// control characters.
bool isValidQueueName(const QString& name);

// Sends the bytes; raises an Exception with the target and the reason when they cannot be written.
void sendToPrinter(const PrinterTarget& target, const QByteArray& data,
                   const PrinterSettings& settings = PrinterSettings::current());

// Copies a file written by a layout (a text with printer codes) unchanged to the printer of a port
// ("PRN": the default printer); raises when the file cannot be read or the printer not written.
void SendFileToPrinter(const QString& path, const QString& port = QStringLiteral("PRN"),
                       const PrinterSettings& settings = PrinterSettings::current());

}  // namespace tavro::report
