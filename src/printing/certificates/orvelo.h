#pragma once
// What the osmedra certificate takes of orvelo's: the footer fields and layout B.

#include "printing/certificates/certificado.h"

namespace tavro::printing::certificates {

// The certificate footer's fields, with the firm word "ORVELO".
const Campos20& CamposCertificadoOrvelo();
// Layout B (14 body rows from F) with its footer.
FormaCompleta OrveloLayoutB(int F);

}  // namespace tavro::printing::certificates
