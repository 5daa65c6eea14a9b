#pragma once
// How an entry point of the export table is declared: C names, visible to the host's loader.

#define TAVRO_EXPORT_API extern "C" __attribute__((visibility("default")))
