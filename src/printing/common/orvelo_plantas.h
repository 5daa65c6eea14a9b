#pragma once
// The pre-printed form of orvelo's taquemo and brenoca plants, on which their return and standalone
// notes print: the value boxes, the carrier and the volumes, the cells both notes fill alike. Each
// note adds its own cells (its freight, its weights' mask, the ICMS substitution boxes).

#include "printing/common/campos.h"

#include <span>

namespace tavro::printing::orvelo_plantas {

extern const std::span<const Campo> kTaquemo;
extern const std::span<const Campo> kBrenoca;

}  // namespace tavro::printing::orvelo_plantas
