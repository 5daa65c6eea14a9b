#include "frame/export_table.h"

namespace tavro::frame {

namespace {

constexpr ExportRow kRows[] = {
#define TAVRO_EXPORT(ordinal, name, kind) {ordinal, #name, kind},
#include "frame/export_table.inc"
#undef TAVRO_EXPORT
};

}  // namespace

std::span<const ExportRow> ExportTable()
{
    return kRows;
}

}  // namespace tavro::frame
