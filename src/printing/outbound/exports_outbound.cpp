// The exported entry points of the outbound-note layouts. Each enters as a print export (PrintEntry: the
// settings' refusal first, then its name to the report component) and passes its argument on unchanged.

#include "frame/export_api.h"
#include "printing/outbound/layouts.h"

// Gives callers outside the module their entry points to the layout routines. Every function
// builds a PrintEntry from its own name before it calls the layout, and that object lives until
// the layout has returned or thrown. The arguments are not dereferenced here, so a bad screen
// pointer shows up only in the layout, and no result goes back to the caller.
TAVRO_EXPORT_API void ex_ImpressaoNotaSaidaBrusqal(TF_Nota_Faturada** tela)
{
    // The object has to be named: an unnamed temporary would be destroyed at the end of this
    // statement, before the layout runs. __func__ is the export's own name with its ex_ prefix, so
    // renaming the function also changes what PrintEntry receives.
    const tavro::frame::PrintEntry entry(__func__);
    ImpressaoNotaSaidaBrusqal(tela);
}

TAVRO_EXPORT_API void ex_impressao_nota_saida_orvelo_brenoca(TF_Nota_Faturada** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_saida_orvelo_brenoca(tela);
}

TAVRO_EXPORT_API void ex_impressao_nota_saida_orvelo_taquemo(TF_Nota_Faturada** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_saida_orvelo_taquemo(tela);
}

TAVRO_EXPORT_API void ex_impressao_nota_saida_orvelo(TF_Nota_Faturada** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_saida_orvelo(tela);
}

TAVRO_EXPORT_API void ex_impressao_nota_saida_primora(TF_Nota_Faturada** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_saida_primora(tela);
}

TAVRO_EXPORT_API void ex_impressao_nota_saida_lunavexnorte(TF_Nota_Faturada** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_saida_lunavexnorte(tela);
}

TAVRO_EXPORT_API void ex_impressao_nota_saida_lunavex(TF_Nota_Faturada** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_saida_lunavex(tela);
}

TAVRO_EXPORT_API void ex_impressao_nota_saida_orvelo_sotavi(TF_Nota_Faturada** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_saida_orvelo_sotavi(tela);
}

TAVRO_EXPORT_API void ex_impressao_nota_saida_pelumar(TF_Nota_Faturada** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_saida_pelumar(tela);
}

TAVRO_EXPORT_API void ex_impressao_nota_saida_orvelo_continuo(TF_Nota_Faturada** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_saida_orvelo_continuo(tela);
}

// Shares its code with the export below: both reach executa in lisardo.cpp, this one with novo
// true, which picks the new form's columns and adds the IPI cells.
TAVRO_EXPORT_API void ex_ImpressaoNotaSaidaLisardoNovo(TF_Nota_Faturada** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    ImpressaoNotaSaidaLisardoNovo(tela);
}

// The same path with novo false, which keeps the old form's columns.
TAVRO_EXPORT_API void ex_impressao_nota_saida_lisardo(TF_Nota_Faturada** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_saida_lisardo(tela);
}

TAVRO_EXPORT_API void ex_ImpressaoNotaSaidaTernova(TF_Nota_Faturada** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    ImpressaoNotaSaidaTernova(tela);
}

TAVRO_EXPORT_API void ex_impressao_nota_saida_bolsaro(TF_Nota_Faturada** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_saida_bolsaro(tela);
}

// impressao_nota_saida_varmok_quimica has no entry point of its own here; its runs come in under
// this name.
TAVRO_EXPORT_API void ex_impressao_nota_saida_varmok(TF_Nota_Faturada** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_saida_varmok(tela);
}

// Differs from the other exports in its arguments: the screen comes as a plain pointer instead of
// the address of one, and the caller supplies the report component, which the Lisardo and Gavesto
// layouts take from the screen.
TAVRO_EXPORT_API void ex_impressao_nota_saida_avulsa_servico_Crestais(TF_Nota_Avulsa* tela, TRDprint* rd)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_saida_avulsa_servico_Crestais(tela, rd);
}

TAVRO_EXPORT_API void ex_impressao_nota_saida_tolvane(TF_Nota_Faturada** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_saida_tolvane(tela);
}

TAVRO_EXPORT_API void ex_impressao_nota_saida_tirsana(TF_Nota_Faturada** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_saida_tirsana(tela);
}

TAVRO_EXPORT_API void ex_impressao_nota_saida_altobor(TF_Nota_Faturada** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_saida_altobor(tela);
}

TAVRO_EXPORT_API void ex_impressao_nota_saida_serquim(TF_Nota_Faturada** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_saida_serquim(tela);
}

TAVRO_EXPORT_API void ex_impressao_nota_saida_cambrio(TF_Nota_Faturada** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_saida_cambrio(tela);
}

TAVRO_EXPORT_API void ex_impressao_nota_saida_valdrinense(TF_Nota_Faturada** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_saida_valdrinense(tela);
}

// The layout takes RDprint2 from the screen while it builds its options, so both tela and the
// pointer it holds must be valid.
TAVRO_EXPORT_API void ex_impressao_nota_saida_gavesto(TF_Nota_Faturada** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_saida_gavesto(tela);
}

TAVRO_EXPORT_API void ex_impressao_nota_saida_pradelo(TF_Nota_Faturada** tela)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_saida_pradelo(tela);
}
