// Bradesco's pre-printed slip: 24 x 82 at 12 characters per inch.

#include "printing/slips/boletos.h"

#include "platform/db/dataset.h"
#include "platform/report/rdprint.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::boletos;

const Campo kCampos[] = {
    CampoBoleto(1, 68, "DATA_VENCIMENTO", 33), CampoBoleto(2, 1, "CIDADE"),        CampoBoleto(5, 1, "DATA_EMISSAO"),
    CampoBoleto(5, 13, "NUMERO_TITULO"),       CampoBoleto(5, 43, "DATA_EMISSAO"), CampoBoleto(8, 23, "DATA_DESCONTO"),
    CampoBoleto(14, 1, "observacao_especie"),
};

void imprime(TRDprint& rd, const TDataSet& t, double numero)
{
    ImprimeCampos(rd, t, kCampos);
    // Ends at column 77, where Banco do Brasil's slip ends its amount at 80.
    ImprimeAte(rd, 6, 77, Numero(Valor(t, "VALOR"), 2));
    rd.Imp(8, 1, Moeda(Valor(t, "VALOR_DESCONTO")));
    rd.Imp(8, 35, Moeda(Valor(t, "MORA_DIARIA")));
    rd.Imp(10, 1, Numero(numero, 0));
    rd.Imp(11, 1, QStringLiteral("CNPJ cedente: ") + Texto(t, "CNPJ"));
    rd.Imp(12, 1, QStringLiteral("PROTESTAR 05 DIAS APÓS O VENCIMENTO"));
    // The extra fee shows just for titles strictly below the minimum: with a minimum of 100, a
    // title of 80 gets the line and one of exactly 100 does not.
    if (Valor(t, "VALOR") < Valor(t, "VALOR_MINIMO_BOLETO"))
        rd.Imp(13, 1, QStringLiteral("Taxa Adicional: ") + Mascara("###,##0.00", Valor(t, "TAXA_ADICIONAL")));
    rd.Imp(15, 5, Texto(t, "RAZAO_SOCIAL") + QStringLiteral(" - ") + Texto(t, "CNPJ_CLIENTE"));
    rd.Imp(16, 5, Texto(t, "ENDERECO") + QStringLiteral(" - ") + Texto(t, "BAIRRO"));
    rd.Imp(17, 5, Texto(t, "CEP") + QStringLiteral(" - ") + Texto(t, "CIDADE") + QStringLiteral(" - ") + Texto(t, "UF"));
    ImprimeAte(rd, 17, 77, Texto(t, "CODIGO_CLIENTE") + QStringLiteral("/") + Texto(t, "CODIGO_REPRESENTANTE"));
}

}  // namespace

void imprime_boletos_nota_saida_bradesco(TDataSet** titulos, TRDprint** rd)
{
    ImprimeBoletos(titulos, rd, {Pagina24x82, imprime});
}
