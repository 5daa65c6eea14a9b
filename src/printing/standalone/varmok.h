#pragma once
// Varmok's standalone form, whose blocks tolvane's form prints lower down and its chemicals form a
// few columns to the right: the header, the value
// boxes with the carrier and volumes, the boxes always "0,00" and the asterisks of a page that goes on.

#include "printing/common/campos.h"

#include <span>

namespace tavro::printing::standalone::varmok {

struct Mapa {
    std::span<const Campo> cabecalho;
    std::span<const Campo> totais;
    std::span<const TextoFixo> zeros;
    std::span<const TextoFixo> asteriscos;
};
extern const Mapa kVarmok;

}  // namespace tavro::printing::standalone::varmok
