// Banco Real's pre-printed slip: 24 x 82 at 12 characters per inch.

#include "printing/slips/boletos.h"

#include "platform/db/dataset.h"
#include "platform/report/rdprint.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::boletos;

// Rows here are those of the 24-line page, with both issue dates on row 6.
const Campo kCampos[] = {
    CampoBoleto(2, 1, "CIDADE"),         CampoBoleto(2, 68, "DATA_VENCIMENTO", 33), CampoBoleto(6, 1, "DATA_EMISSAO"),
    CampoBoleto(6, 13, "NUMERO_TITULO"), CampoBoleto(6, 47, "DATA_EMISSAO"),
};

void imprime(TRDprint& rd, const TDataSet& t, double)
{
    ImprimeCampos(rd, t, kCampos);
    ImprimeAte(rd, 7, 77, Numero(Valor(t, "VALOR"), 2));
    // The sentence breaks after 54 characters, within the 82 columns, and reads on from row 10.
    rd.Imp(9, 1, QStringLiteral("APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA DE 5%"));
    rd.Imp(10, 1, QStringLiteral("AO MES"));
    ImprimeNotasESacado(rd, t, 12, 15, 5);
}

}  // namespace

void imprime_boletos_nota_saida_real(TDataSet** titulos, TRDprint** rd)
{
    // The page set-up comes from the ready-made Pagina24x82, so a different form size needs a
    // set-up function of its own here.
    ImprimeBoletos(titulos, rd, {Pagina24x82, imprime});
}
