#pragma once
// The printers' values, read by one rule wherever they are read: the start check
// (checkInstallationSettings), the printers' settings of a print (report/printer_device.h) and the
// send, which takes a queue the settings name or a setup dialog chose. Every value a refusal or a
// print error echoes is shown by the refusals' one rule (shownInRefusal).
//
//   TAVRO_PRINTER_QUEUE=NAME           the spooler's queue of spooled output (blank: the spooler's default)
//   TAVRO_PRINTER_PORT_<PORT>=TARGET   a port: "file:/path", "device:/dev/usb/lp0" or "queue:NAME"

#include <QMap>
#include <QString>
#include <QStringView>

namespace tavro {

// The name of every port variable begins so; the port's name follows.
inline constexpr char kPrinterPortPrefix[] = "TAVRO_PRINTER_PORT_";

struct PrinterTarget {
    enum class Kind { File, DeviceNode, Queue };
    Kind kind = Kind::Queue;
    QString name;  // path, or queue name (empty: the spooler's default destination)

    static PrinterTarget file(const QString& path) { return {Kind::File, path}; }
    static PrinterTarget device(const QString& path) { return {Kind::DeviceNode, path}; }
    static PrinterTarget queue(const QString& name) { return {Kind::Queue, name}; }
    // "(arquivo PATH)", "(dispositivo PATH)", "(fila NAME)" or "(fila padrão)", the name escaped.
    QString describe() const;
};

// A queue name that lp can take as an argument: not empty, no leading '-', at most 127 characters,
// no blank, '/' or '#', and none of the characters a refusal escapes (escapedInRefusal: none that is
// not visible).
bool isValidQueueName(QStringView name);

// Raises, unless the name is a valid queue name, its refusal, the name escaped; where (when not
// empty) is the variable the name came from, as the refusal shows it.
void checkQueueName(const QString& name, const QString& where = {});

// Parses "file:/path", "device:/dev/x" or "queue:NAME" (a valid queue name); raises on anything
// else, the text escaped, naming where (as checkQueueName does).
PrinterTarget parsePrinterTarget(const QString& text, const QString& where = {});

// The printers' values of the settings' snapshot.
struct PrinterValues {
    QString defaultQueue;                // TAVRO_PRINTER_QUEUE, trimmed; empty: the spooler's default
    QMap<QString, PrinterTarget> ports;  // upper-case port name -> target
};

// Reads every printer variable (a blank one is unset); raises the refusal of the first one refused,
// naming it: a name or a value that is not UTF-8, a port variable that names no port or a port
// that begins or ends in a blank or a character not visible or holds one of the latter, a queue
// name the send refuses, a port's target of no form, two
// variables of one port (their names differ only in case: TAVRO_PRINTER_PORT_LPT1 and
// TAVRO_PRINTER_PORT_lpt1), both named.
PrinterValues printerValues();

}  // namespace tavro
