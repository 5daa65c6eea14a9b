#pragma once
// How an entry point of the export table is declared: C names, visible to the host's loader.

#include "platform/report/rdprint.h"

#define TAVRO_EXPORT_API extern "C" __attribute__((visibility("default")))

namespace tavro::frame {

// What every export but LibExit runs first: raises the refusal of a setting or of tavro.ini that
// refused DBSync (checkInstallationSettings), the same text at every call, before the export does
// anything.
void RefuseWhileSettingsRefused();

// What a print export holds while it runs: the settings' refusal raised first, then the export's
// name given to the report component (ScopedExportName) until it returns.
class PrintEntry {
public:
    explicit PrintEntry(const char* name) : m_named((RefuseWhileSettingsRefused(), name)) {}

private:
    report::ScopedExportName m_named;
};

}  // namespace tavro::frame
