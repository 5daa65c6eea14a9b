// The exported entry points of the duplicate layouts. Each raises the settings' refusal first
// (RefuseWhileSettingsRefused), names itself to the report component and passes its argument on
// unchanged.

#include "frame/export_api.h"
#include "platform/report/rdprint.h"
#include "printing/duplicates/duplicatas.h"

TAVRO_EXPORT_API void ex_impressao_duplicata_cambrio(TF_Nota_Faturada** tela)
{
    tavro::frame::RefuseWhileSettingsRefused();
    const tavro::report::ScopedExportName named(__func__);
    impressao_duplicata_cambrio(tela);
}

TAVRO_EXPORT_API void ex_impressao_duplicata_novacor(TF_Nota_Faturada** tela)
{
    tavro::frame::RefuseWhileSettingsRefused();
    const tavro::report::ScopedExportName named(__func__);
    impressao_duplicata_novacor(tela);
}

TAVRO_EXPORT_API void ex_impressao_duplicata_valdrinense(TF_Nota_Faturada** tela)
{
    tavro::frame::RefuseWhileSettingsRefused();
    const tavro::report::ScopedExportName named(__func__);
    impressao_duplicata_valdrinense(tela);
}

TAVRO_EXPORT_API void ex_impressao_duplicata_pradelo(TF_Nota_Faturada** tela)
{
    tavro::frame::RefuseWhileSettingsRefused();
    const tavro::report::ScopedExportName named(__func__);
    impressao_duplicata_pradelo(tela);
}

TAVRO_EXPORT_API void ex_impressao_duplicata_lisardo(TF_Nota_Faturada** tela)
{
    tavro::frame::RefuseWhileSettingsRefused();
    const tavro::report::ScopedExportName named(__func__);
    impressao_duplicata_lisardo(tela);
}
