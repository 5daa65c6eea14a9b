#pragma once
// How an entry point of the export table is declared: C names, visible to the host's loader.

#define TAVRO_EXPORT_API extern "C" __attribute__((visibility("default")))

namespace tavro::frame {

// What every export but LibExit runs first: raises the refusal of a setting or of tavro.ini that
// refused DBSync (checkInstallationSettings), the same text at every call, before the export does
// anything.
void RefuseWhileSettingsRefused();

}  // namespace tavro::frame
