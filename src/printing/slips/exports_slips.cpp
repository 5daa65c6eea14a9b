// The exported entry points of the bank-slip layouts. Each enters as a print export (PrintEntry: the
// settings' refusal first, then its name to the report component) and passes its arguments on unchanged.

#include "frame/export_api.h"
#include "printing/slips/boletos.h"

TAVRO_EXPORT_API void ex_impressao_boleto_cambrio(TDataSet** titulos, TRDprint** rd)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_boleto_cambrio(titulos, rd);
}

TAVRO_EXPORT_API void ex_imprime_boletos_nota_saida_banco_do_brasil(TDataSet** titulos, TRDprint** rd)
{
    const tavro::frame::PrintEntry entry(__func__);
    imprime_boletos_nota_saida_banco_do_brasil(titulos, rd);
}

TAVRO_EXPORT_API void ex_imprime_boletos_nota_saida_bradesco(TDataSet** titulos, TRDprint** rd)
{
    const tavro::frame::PrintEntry entry(__func__);
    imprime_boletos_nota_saida_bradesco(titulos, rd);
}

TAVRO_EXPORT_API void ex_imprime_boletos_nota_saida_credinosp(TDataSet** titulos, TRDprint** rd)
{
    const tavro::frame::PrintEntry entry(__func__);
    imprime_boletos_nota_saida_credinosp(titulos, rd);
}

TAVRO_EXPORT_API void ex_imprime_boletos_nota_saida_real(TDataSet** titulos, TRDprint** rd)
{
    const tavro::frame::PrintEntry entry(__func__);
    imprime_boletos_nota_saida_real(titulos, rd);
}
