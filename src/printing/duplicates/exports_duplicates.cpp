// The exported entry points of the duplicate layouts. Each enters as a print export (PrintEntry: the
// settings' refusal first, then its name to the report component) and passes its argument on unchanged.

#include "frame/export_api.h"
#include "printing/duplicates/duplicatas.h"

TAVRO_EXPORT_API void ex_impressao_duplicata_cambrio(TF_Nota_Faturada** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_duplicata_cambrio(tela);
}

TAVRO_EXPORT_API void ex_impressao_duplicata_novacor(TF_Nota_Faturada** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_duplicata_novacor(tela);
}

TAVRO_EXPORT_API void ex_impressao_duplicata_valdrinense(TF_Nota_Faturada** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_duplicata_valdrinense(tela);
}

TAVRO_EXPORT_API void ex_impressao_duplicata_pradelo(TF_Nota_Faturada** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_duplicata_pradelo(tela);
}

TAVRO_EXPORT_API void ex_impressao_duplicata_lisardo(TF_Nota_Faturada** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_duplicata_lisardo(tela);
}
