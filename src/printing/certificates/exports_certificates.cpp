// The exported entry points of the certificate and transit-guide layouts. Each enters as a print
// export (PrintEntry: the settings' refusal first, then its name to the report component) and passes
// its argument on unchanged.

#include "frame/export_api.h"
#include "printing/certificates/layouts.h"

// Gives each certificate and transit-guide layout a function that outside callers can reach. Each
// one takes two steps in a fixed order: a local PrintEntry is built from __func__, then the layout
// with the same name, less the ex_ prefix, runs. The entry is a named local, so it lives until the
// layout has returned, and a constructor that threw would keep the layout from starting. The
// functions share no state of their own here. The argument is a pointer to the screen's pointer;
// layouts such as orvelo's and kzdbeef's dereference it twice, so both levels must be set before
// the call.
TAVRO_EXPORT_API void ex_impressao_certificado_sanitario_orvelo(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    // __func__ is the enclosing function's own name, with the ex_ prefix, so renaming an export
    // also changes the name that PrintEntry receives.
    const tavro::frame::PrintEntry entry(__func__);
    impressao_certificado_sanitario_orvelo(tela);
}

TAVRO_EXPORT_API void ex_impressao_certificado_sanitario_orvelo_pelumar(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    // Has to stay a named object: a bare temporary would be destroyed at the end of its own
    // statement, before the layout starts.
    const tavro::frame::PrintEntry entry(__func__);
    impressao_certificado_sanitario_orvelo_pelumar(tela);
}

TAVRO_EXPORT_API void ex_impressao_certificado_sanitario_orvelo_sotavi(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_certificado_sanitario_orvelo_sotavi(tela);
}

// Names are case-sensitive: this export and its layout are in mixed case, unlike the neighbouring
// ones, and callers must spell it the same way.
TAVRO_EXPORT_API void ex_ImpressaoCertificadoSanitarioOrveloDunasel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    ImpressaoCertificadoSanitarioOrveloDunasel(tela);
}

// Depends on orvelo.cpp too: osmedra's layout takes the footer fields and layout B from there, so
// a change to either shows up under this export.
TAVRO_EXPORT_API void ex_impressao_certificado_sanitario_osmedra(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_certificado_sanitario_osmedra(tela);
}

TAVRO_EXPORT_API void ex_impressao_guia_transito_crestal(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_guia_transito_crestal(tela);
}

TAVRO_EXPORT_API void ex_impressao_guia_transito_orvelo(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_guia_transito_orvelo(tela);
}

TAVRO_EXPORT_API void ex_impressao_guia_transito_orvelo_pelumar(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_guia_transito_orvelo_pelumar(tela);
}

TAVRO_EXPORT_API void ex_ImpressaoGuiaTransitoOrveloDunasel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    ImpressaoGuiaTransitoOrveloDunasel(tela);
}

// Not the same as ex_ImpressaoGuiaTransitoOrveloDunasel above: the names differ by more than case,
// and each calls a different layout.
TAVRO_EXPORT_API void ex_impressao_guia_transito_dunasel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_guia_transito_dunasel(tela);
}

TAVRO_EXPORT_API void ex_impressao_certificado_sanitario_cordane(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_certificado_sanitario_cordane(tela);
}

TAVRO_EXPORT_API void ex_impressao_certificado_sanitario_cambrio(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_certificado_sanitario_cambrio(tela);
}

TAVRO_EXPORT_API void ex_impressao_certificado_sanitario_dostrel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_certificado_sanitario_dostrel(tela);
}

TAVRO_EXPORT_API void ex_impressao_certificado_sanitario_lunavex(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_certificado_sanitario_lunavex(tela);
}

TAVRO_EXPORT_API void ex_impressao_certificado_sanitario_lunavexnorte(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_certificado_sanitario_lunavexnorte(tela);
}

// Novacor starts from lunavex's body and block, so an edit to CorpoLunavex or kBlocoLunavex
// reaches this export as well as the lunavex one.
TAVRO_EXPORT_API void ex_impressao_certificado_sanitario_novacor(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_certificado_sanitario_novacor(tela);
}

TAVRO_EXPORT_API void ex_impressao_certificado_sanitario_varmok(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_certificado_sanitario_varmok(tela);
}

TAVRO_EXPORT_API void ex_impressao_certificado_sanitario_serquim(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_certificado_sanitario_serquim(tela);
}

// The layout rewrites the SQL of the screen's Q_Relatorio and reopens it, so after the call the
// query holds the wrapped text and its rows are in product order.
TAVRO_EXPORT_API void ex_impressao_guia_transito_lunavex(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_guia_transito_lunavex(tela);
}

TAVRO_EXPORT_API void ex_impressao_guia_transito_tamberi(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_guia_transito_tamberi(tela);
}

TAVRO_EXPORT_API void ex_impressaoGuiaTransitoSelvino(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressaoGuiaTransitoSelvino(tela);
}

TAVRO_EXPORT_API void ex_impressao_guia_transito_cordane(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_guia_transito_cordane(tela);
}

TAVRO_EXPORT_API void ex_ImpressaoGuiaTransitoDostrel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    ImpressaoGuiaTransitoDostrel(tela);
}

TAVRO_EXPORT_API void ex_impressao_guia_transito_selvino_marivel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_guia_transito_selvino_marivel(tela);
}

TAVRO_EXPORT_API void ex_impressao_certificado_sanitario_touro_serra(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_certificado_sanitario_touro_serra(tela);
}

TAVRO_EXPORT_API void ex_impressao_guia_transito_touro_serra(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_guia_transito_touro_serra(tela);
}

TAVRO_EXPORT_API void ex_impressao_certificado_sanitario_avulso_kzdbeef(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_certificado_sanitario_avulso_kzdbeef(tela);
}

// ColunaBase must have its value before this call, because the layout reads it to choose between
// its two forms.
TAVRO_EXPORT_API void ex_impressao_guia_transito_avulso_kzdbeef(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_guia_transito_avulso_kzdbeef(tela);
}

TAVRO_EXPORT_API void ex_impressao_certificado_sanitario_wqv_alimentos(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_certificado_sanitario_wqv_alimentos(tela);
}

TAVRO_EXPORT_API void ex_impressao_guia_transito_wqv_alimentos(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_guia_transito_wqv_alimentos(tela);
}
