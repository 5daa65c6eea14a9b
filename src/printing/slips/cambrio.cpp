// Cambrio's bank slip on the page the host configured (24 x 82).

#include "printing/slips/boletos.h"

#include "platform/db/dataset.h"
#include "platform/report/rdprint.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::boletos;

const Campo kCampos[] = {
    CampoBoleto(2, 2, "CIDADE"),         CampoBoleto(2, 62, "DATA_VENCIMENTO"),  CampoBoleto(6, 2, "DATA_EMISSAO"),
    CampoBoleto(6, 14, "NUMERO_TITULO"), CampoBoleto(16, 9, "NOME_CGC_CLIENTE"),
};

// The number is left unnamed because this slip does not print it. ImprimeBoletos still counts it
// and records it for the title.
void imprime(TRDprint& rd, const TDataSet& t, double)
{
    ImprimeCampos(rd, t, kCampos);
    rd.Imp(6, 30, QStringLiteral("DUPL."));
    rd.Imp(6, 39, QStringLiteral("N"));
    ImprimeAte(rd, 7, 71, Numero(Valor(t, "VALOR"), 2));
    // MORA is a fraction of the title's value here, not an amount: 1000 at 0.002 prints "R$ 2,00".
    rd.Imp(9, 36, Moeda(Valor(t, "VALOR") * Valor(t, "MORA")));
    rd.Imp(11, 2, QStringLiteral("PROTESTAR APOS 03 DIAS DO VENCIMENTO"));
    rd.Imp(12, 2, QStringLiteral("NAO EFETUAR DEPOSITOS"));
    rd.Imp(17, 9, Texto(t, "ENDERECO") + QStringLiteral(" - ") + Texto(t, "BAIRRO"));
    rd.Imp(18, 9, Texto(t, "CEP") + QStringLiteral(" - ") + Texto(t, "CIDADE"));
}

}  // namespace

void impressao_boleto_cambrio(TDataSet** titulos, TRDprint** rd)
{
    // With nullptr for the page, ImprimeBoletos skips the page set-up and the report keeps the
    // size it already has.
    ImprimeBoletos(titulos, rd, {nullptr, imprime});
}
