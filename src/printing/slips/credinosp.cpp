// Credinosp's pre-printed slip: 32 x 82 at 12 characters per inch and 8 lines per inch.

#include "printing/slips/boletos.h"

#include "platform/db/dataset.h"
#include "platform/report/rdprint.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::boletos;

// DATA_EMISSAO feeds two places on row 7, at columns 1 and 44, so a change to that column's name
// belongs in both entries.
const Campo kCampos[] = {
    CampoBoleto(3, 62, "DATA_VENCIMENTO", 33),
    CampoBoleto(7, 1, "DATA_EMISSAO"),
    CampoBoleto(7, 13, "NUMERO_TITULO"),
    CampoBoleto(7, 44, "DATA_EMISSAO", 64),
};

void pagina(TRDprint& rd)
{
    // At 8 lines and 12 characters per inch, 32 rows are 4 inches of paper.
    rd.TamanhoQteLinhas = 32;
    rd.TamanhoQteColunas = 82;
    rd.FonteTamanhoPadrao = S12cpp;
    rd.TamanhoQteLPP = Oito;
}

void imprime(TRDprint& rd, const TDataSet& t, double)
{
    ImprimeCampos(rd, t, kCampos);
    ImprimeAte(rd, 9, 69, Numero(Valor(t, "VALOR"), 2));
    // One sentence runs over rows 12 and 13, so the two calls must stay on neighbouring rows.
    rd.ImpF(12, 1, QStringLiteral("APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA"), 32);
    rd.ImpF(13, 1, QStringLiteral("DE 5% AO MES"), 32);
    ImprimeNotasESacado(rd, t, 15, 21, 3);
}

}  // namespace

void imprime_boletos_nota_saida_credinosp(TDataSet** titulos, TRDprint** rd)
{
    ImprimeBoletos(titulos, rd, {pagina, imprime});
}
