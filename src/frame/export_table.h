#pragma once
// The table of the library's exports: ordinal, exact name and the kind of document or service.

#include <span>

namespace tavro::frame {

struct ExportRow {
    int ordinal;
    const char* name;
    const char* kind;
};

std::span<const ExportRow> ExportTable();

}  // namespace tavro::frame
