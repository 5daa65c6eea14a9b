// The exported entry points of the return-note layouts. Each enters as a print export (PrintEntry: the
// settings' refusal first, then its name to the report component) and passes its arguments on unchanged.

#include "frame/export_api.h"
#include "printing/returns/layouts.h"

// Gives callers outside the module one entry point for each return-note layout, all built on the
// same two steps. A local PrintEntry is constructed first, then the layout of the matching name
// runs while that object is still in scope. The functions keep no state of their own and return
// nothing, so whatever a run produces comes from the layout and the two objects passed in. A new
// layout needs its own function here with the same order of steps.
TAVRO_EXPORT_API void ex_impressao_nota_devolucao_bolsaro(TF_Devolucao_Nota_Saida* tela, TRDprint* rd)
{
    // __func__ expands to the name of the enclosing function, here
    // "ex_impressao_nota_devolucao_bolsaro" with its prefix. It has to stay in each export's own
    // body, since in a shared helper it would give the helper's name for every layout.
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_devolucao_bolsaro(tela, rd);
}

TAVRO_EXPORT_API void ex_ImpressaoNotaDevolucaoTernova(TF_Devolucao_Nota_Saida* tela, TRDprint* rd)
{
    // The object needs a name: an unnamed temporary would be destroyed at the semicolon, before
    // the layout starts.
    const tavro::frame::PrintEntry entry(__func__);
    ImpressaoNotaDevolucaoTernova(tela, rd);
}

TAVRO_EXPORT_API void ex_ImpressaoNotaDevolucaoBrusqal(TF_Devolucao_Nota_Saida* tela, TRDprint* rd)
{
    const tavro::frame::PrintEntry entry(__func__);
    ImpressaoNotaDevolucaoBrusqal(tela, rd);
}

TAVRO_EXPORT_API void ex_impressao_nota_devolucao_lunavexnorte(TF_Devolucao_Nota_Saida* tela, TRDprint* rd)
{
    // Nothing in the body tests entry, so a refusal can keep the layout from running only by
    // leaving the constructor, as an exception does.
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_devolucao_lunavexnorte(tela, rd);
}

TAVRO_EXPORT_API void ex_impressao_nota_devolucao_orvelo_taquemo(TF_Devolucao_Nota_Saida* tela, TRDprint* rd)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_devolucao_orvelo_taquemo(tela, rd);
}

TAVRO_EXPORT_API void ex_impressao_nota_devolucao_orvelo_bernoca(TF_Devolucao_Nota_Saida* tela, TRDprint* rd)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_devolucao_orvelo_bernoca(tela, rd);
}

TAVRO_EXPORT_API void ex_impressao_nota_devolucao_orvelo(TF_Devolucao_Nota_Saida* tela, TRDprint* rd)
{
    const tavro::frame::PrintEntry entry(__func__);
    // The plain orvelo layout is a separate function from the variants with a suffix, so the
    // caller picks the variant by the export it calls and nothing here chooses between them.
    impressao_nota_devolucao_orvelo(tela, rd);
}

TAVRO_EXPORT_API void ex_impressao_nota_devolucao_orvelo_continuo(TF_Devolucao_Nota_Saida* tela, TRDprint* rd)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_devolucao_orvelo_continuo(tela, rd);
}

TAVRO_EXPORT_API void ex_impressao_nota_devolucao_orvelo_pelumar(TF_Devolucao_Nota_Saida* tela, TRDprint* rd)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_devolucao_orvelo_pelumar(tela, rd);
}

TAVRO_EXPORT_API void ex_impressao_nota_devolucao_orvelo_sotavi(TF_Devolucao_Nota_Saida* tela, TRDprint* rd)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_devolucao_orvelo_sotavi(tela, rd);
}

TAVRO_EXPORT_API void ex_impressao_nota_devolucao_primora(TF_Devolucao_Nota_Saida* tela, TRDprint* rd)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_devolucao_primora(tela, rd);
}

TAVRO_EXPORT_API void ex_impressao_nota_devolucao_varmok(TF_Devolucao_Nota_Saida* tela, TRDprint* rd)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_devolucao_varmok(tela, rd);
}

TAVRO_EXPORT_API void ex_impressao_nota_devolucao_serquim(TF_Devolucao_Nota_Saida* tela, TRDprint* rd)
{
    const tavro::frame::PrintEntry entry(__func__);
    // The pointers are not examined on the way through, so what a null one does is decided in the
    // layout.
    impressao_nota_devolucao_serquim(tela, rd);
}

TAVRO_EXPORT_API void ex_impressao_nota_devolucao_altobor(TF_Devolucao_Nota_Saida* tela, TRDprint* rd)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_devolucao_altobor(tela, rd);
}

TAVRO_EXPORT_API void ex_impressao_nota_devolucao_tolvane(TF_Devolucao_Nota_Saida* tela, TRDprint* rd)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_devolucao_tolvane(tela, rd);
}

TAVRO_EXPORT_API void ex_impressao_nota_devolucao_cambrio(TF_Devolucao_Nota_Saida* tela, TRDprint* rd)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_devolucao_cambrio(tela, rd);
}

TAVRO_EXPORT_API void ex_impressao_nota_devolucao_gavestoe(TF_Devolucao_Nota_Saida* tela, TRDprint* rd)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_devolucao_gavestoe(tela, rd);
}

TAVRO_EXPORT_API void ex_impressao_nota_devolucao_pradelo(TF_Devolucao_Nota_Saida* tela, TRDprint* rd)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_devolucao_pradelo(tela, rd);
}

TAVRO_EXPORT_API void ex_ImpressaoNotaDevolucaoLisardoNovo(TF_Devolucao_Nota_Saida* tela, TRDprint* rd)
{
    const tavro::frame::PrintEntry entry(__func__);
    // Destruction runs in reverse: entry ends only after the layout has returned or thrown.
    ImpressaoNotaDevolucaoLisardoNovo(tela, rd);
}

// Renaming this function changes both the symbol callers look up and the text __func__ passes to
// PrintEntry.
TAVRO_EXPORT_API void ex_impressao_nota_devolucao_lisardo(TF_Devolucao_Nota_Saida* tela, TRDprint* rd)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_devolucao_lisardo(tela, rd);
}
