/*
 * Answers, from the library's own export table, which exports print and of what kind. The lookups
 * scan one constant array, and prints() decides which kinds have a screen. Names are compared
 * exactly, case included.
 */
#include "host/program/print_exports.h"

#include "platform/core/exceptions.h"

#include <QStringList>

namespace tavro::host {

namespace {

struct ExportName {
    const char* name;
    const char* kind;
};

// The library's export table, read from the same lines the library is built from.
#define TAVRO_EXPORT(ordinal, name, kind) {#name, kind},
// Each table line shrinks to a name and kind pair: TAVRO_EXPORT(7, ex_a, "certificate") becomes
// {"ex_a", "certificate"}. The ordinal is dropped.
constexpr ExportName kExports[] = {
#include "frame/export_table.inc"
};
#undef TAVRO_EXPORT

// The kinds whose screen the host builds for the export.
bool prints(const char* kind)
{
    const QLatin1String k(kind);
    return k == QLatin1String("outbound note") || k == QLatin1String("service note") || k == QLatin1String("certificate") ||
           k == QLatin1String("transit guide") || k == QLatin1String("standalone note") || k == QLatin1String("return note") ||
           k == QLatin1String("bank slip") || k == QLatin1String("duplicate");
}

}  // namespace

QString exportKind(const QString& exportName)
{
    for (const ExportName& e : kExports)
        if (exportName == QLatin1String(e.name))
            return QString::fromLatin1(e.kind);
    return {};
}

bool IsPrintExport(const QString& exportName)
{
    for (const ExportName& e : kExports)
        if (exportName == QLatin1String(e.name))
            return prints(e.kind);
    return false;
}

QString PrintExportKind(const QString& exportName)
{
    QStringList names;
    for (const ExportName& e : kExports) {
        if (!prints(e.kind))
            continue;
        if (exportName == QLatin1String(e.name))
            return QString::fromLatin1(e.kind);
        // Names passed over are gathered on the way, so a scan that finds nothing already has the
        // full list for the message.
        names << QString::fromLatin1(e.name);
    }
    throw Exception(QStringLiteral("%1 is not a print export of the library; print takes one of: %2")
                        .arg(exportName, names.join(QStringLiteral(", "))));
}

void CheckPrintNumber(const QString& exportName, int number)
{
    // The name is checked even when no number was given, so an unknown export throws here with
    // number 0 too. With number 5 a "duplicate" passes and a "certificate" is refused.
    const QString kind = PrintExportKind(exportName);
    if (number <= 0 || kind == QLatin1String("outbound note") || kind == QLatin1String("duplicate") ||
        kind == QLatin1String("bank slip"))
        return;
    throw Exception(QStringLiteral("%1 prints the numbers of its documents or of the sequence; its screen has no number, "
                                   "so --number does not apply.")
                        .arg(exportName));
}

}  // namespace tavro::host
