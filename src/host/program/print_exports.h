#pragma once
// The exports that tavro-host may call with `print`: names of the library's export table whose
// kind is a document the host has a screen for.

#include <QString>

namespace tavro::host {

// The kind of the export in the library's export table (empty when it is not there).
QString exportKind(const QString& exportName);

// The kind of a print export in the export table; throws Exception naming the print exports when
// the name is not one of them (whatever else the library or the process may hold by that name).
QString PrintExportKind(const QString& exportName);

// Whether the name is a print export of the export table (the names of the reports a run writes).
bool IsPrintExport(const QString& exportName);

// Refuses a number the user gives (--number N, N > 0) to an export whose screen has no number:
// only the invoiced-notes screen (outbound notes, duplicates) and the slip screen (the first slip's
// number) take one.
void CheckPrintNumber(const QString& exportName, int number);

}  // namespace tavro::host
