#pragma once
// What the novacor certificate takes of lunavex's: its body and its certificate block.

#include "printing/certificates/certificado.h"

namespace tavro::printing::certificates {

extern const Celula kBlocoLunavex[16];
Corpo CorpoLunavex(std::span<const Celula> bloco);

}  // namespace tavro::printing::certificates
