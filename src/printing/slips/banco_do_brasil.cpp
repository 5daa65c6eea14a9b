// Banco do Brasil's pre-printed slip: 24 x 82 at 12 characters per inch.

#include "printing/slips/boletos.h"

#include "platform/db/dataset.h"
#include "platform/report/rdprint.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::boletos;

const Campo kCampos[] = {
    CampoBoleto(2, 67, "DATA_VENCIMENTO", 33), CampoBoleto(5, 2, "DATA_EMISSAO"),      CampoBoleto(5, 14, "NUMERO_TITULO"),
    CampoBoleto(5, 51, "DATA_EMISSAO"),        CampoBoleto(15, 6, "NOME_CGC_CLIENTE"),
};

void imprime(TRDprint& rd, const TDataSet& t, double numero)
{
    ImprimeCampos(rd, t, kCampos);
    rd.Imp(5, 38, QStringLiteral("DM"));
    rd.Imp(5, 47, QStringLiteral("N"));
    // Placed by its last column, so amounts of different lengths stay flush right: "1.234,56"
    // takes columns 73 to 80.
    ImprimeAte(rd, 6, 80, Numero(Valor(t, "VALOR"), 2));
    rd.Imp(8, 2, Numero(numero, 0));
    rd.Imp(9, 2, QStringLiteral("Permanencia por dia: ") + Moeda(Valor(t, "MORA_DIARIA")));
    rd.Imp(10, 2, QStringLiteral("Apos o vencimento pagar somente no Banco do Brasil."));
    rd.Imp(11, 2, QStringLiteral("CNPJ cedente : ") + Texto(t, "CNPJ"));
    rd.Imp(12, 2, QStringLiteral("PROTESTAR 05 DIAS APÓS O VENCIMENTO"));
    rd.Imp(16, 6, Texto(t, "ENDERECO") + QStringLiteral(" - ") + Texto(t, "BAIRRO"));
    rd.Imp(17, 6, Texto(t, "CEP") + QStringLiteral(" - ") + Texto(t, "CIDADE"));
    ImprimeAte(rd, 17, 80, Texto(t, "CODIGO_CLIENTE_REPRESENTANTE"));
}

}  // namespace

// Hands over just the page and the slip's map; opening, numbering, paging and recording happen in
// ImprimeBoletos.
void imprime_boletos_nota_saida_banco_do_brasil(TDataSet** titulos, TRDprint** rd)
{
    ImprimeBoletos(titulos, rd, {Pagina24x82, imprime});
}
