// The exported entry points of the standalone-note layouts. Each enters as a print export (PrintEntry: the
// settings' refusal first, then its name to the report component) and passes its arguments on unchanged.

#include "frame/export_api.h"
#include "printing/standalone/layouts.h"

// Every export in this group has the same two steps: it builds a PrintEntry from its own name,
// then calls the layout function of the same name without the ex_ prefix. Neither pointer is
// tested, copied or stored on the way, so null arguments reach the layout as they came. A new
// layout needs its own wrapper of this shape.
TAVRO_EXPORT_API void ex_impressao_nota_avulsa_orvelo(QObject* owner, TRDprint* rdprint)
{
    // The object needs a name: an unnamed temporary would be destroyed at the end of this
    // statement, while a named local lasts until the layout below has returned or thrown. __func__
    // yields the wrapper's own name, here ex_impressao_nota_avulsa_orvelo, so the prefix is part
    // of what PrintEntry receives.
    const tavro::frame::PrintEntry entry(__func__);
    // Runs after the entry has been built, so an exception thrown by PrintEntry's constructor
    // leaves the layout uncalled. With no catch here, an exception of the layout passes on to the
    // caller.
    impressao_nota_avulsa_orvelo(owner, rdprint);
}

TAVRO_EXPORT_API void ex_impressao_nota_avulsa_orvelo_taquemo(QObject* owner, TRDprint* rdprint)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_avulsa_orvelo_taquemo(owner, rdprint);
}

TAVRO_EXPORT_API void ex_impressao_nota_avulsa_orvelo_brenoca(QObject* owner, TRDprint* rdprint)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_avulsa_orvelo_brenoca(owner, rdprint);
}

// The mixed case belongs to the exported name. __func__ repeats the spelling exactly, so renaming
// the wrapper also changes the name given to PrintEntry.
TAVRO_EXPORT_API void ex_ImpressaoNotaAvulsaBrusqal(QObject* owner, TRDprint* rdprint)
{
    const tavro::frame::PrintEntry entry(__func__);
    ImpressaoNotaAvulsaBrusqal(owner, rdprint);
}

TAVRO_EXPORT_API void ex_impressao_nota_avulsa_lunavex(QObject* owner, TRDprint* rdprint)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_avulsa_lunavex(owner, rdprint);
}

TAVRO_EXPORT_API void ex_impressao_nota_avulsa_lunavexnorte(QObject* owner, TRDprint* rdprint)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_avulsa_lunavexnorte(owner, rdprint);
}

// This layout takes the report pointer but leaves it unused, since it builds raw printer bytes
// itself. The owner does matter: a null one makes the layout throw.
TAVRO_EXPORT_API void ex_impressao_nota_avulsa_grafelo(QObject* owner, TRDprint* rdprint)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_avulsa_grafelo(owner, rdprint);
}

TAVRO_EXPORT_API void ex_impressao_nota_avulsa_pelvo(QObject* owner, TRDprint* rdprint)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_avulsa_pelvo(owner, rdprint);
}

TAVRO_EXPORT_API void ex_impressao_nota_avulsa_orvelo_continuo(QObject* owner, TRDprint* rdprint)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_avulsa_orvelo_continuo(owner, rdprint);
}

TAVRO_EXPORT_API void ex_impressao_nota_avulsa_orvelo_pelumar(QObject* owner, TRDprint* rdprint)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_avulsa_orvelo_pelumar(owner, rdprint);
}

TAVRO_EXPORT_API void ex_impressao_nota_avulsa_orvelo_sotavi(QObject* owner, TRDprint* rdprint)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_avulsa_orvelo_sotavi(owner, rdprint);
}

// The layout behind this wrapper hands a constant table of positions to ExecutaContinua, so a
// change of position belongs in that table and not here.
TAVRO_EXPORT_API void ex_ImpressaoNotaAvulsaCrestaisJorvina(QObject* owner, TRDprint* rdprint)
{
    const tavro::frame::PrintEntry entry(__func__);
    ImpressaoNotaAvulsaCrestaisJorvina(owner, rdprint);
}

TAVRO_EXPORT_API void ex_impressao_nota_avulsa_primora(QObject* owner, TRDprint* rdprint)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_avulsa_primora(owner, rdprint);
}

TAVRO_EXPORT_API void ex_ImpressaoNotaAvulsaLisardoNovo(QObject* owner, TRDprint* rdprint)
{
    const tavro::frame::PrintEntry entry(__func__);
    ImpressaoNotaAvulsaLisardoNovo(owner, rdprint);
}

TAVRO_EXPORT_API void ex_impressao_nota_avulsa_lisardo(QObject* owner, TRDprint* rdprint)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_avulsa_lisardo(owner, rdprint);
}

TAVRO_EXPORT_API void ex_impressao_nota_avulsa_novacor(QObject* owner, TRDprint* rdprint)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_avulsa_novacor(owner, rdprint);
}

TAVRO_EXPORT_API void ex_impressao_nota_avulsa_pradelo(QObject* owner, TRDprint* rdprint)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_avulsa_pradelo(owner, rdprint);
}

TAVRO_EXPORT_API void ex_impressao_nota_avulsa_tirsana(QObject* owner, TRDprint* rdprint)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_avulsa_tirsana(owner, rdprint);
}

TAVRO_EXPORT_API void ex_impressao_nota_avulsa_cambrio(QObject* owner, TRDprint* rdprint)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_avulsa_cambrio(owner, rdprint);
}

TAVRO_EXPORT_API void ex_impressao_nota_avulsa_bolsaro(QObject* owner, TRDprint* rdprint)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_avulsa_bolsaro(owner, rdprint);
}

TAVRO_EXPORT_API void ex_ImpressaoNotaAvulsaTernova(QObject* owner, TRDprint* rdprint)
{
    const tavro::frame::PrintEntry entry(__func__);
    ImpressaoNotaAvulsaTernova(owner, rdprint);
}

TAVRO_EXPORT_API void ex_impressao_nota_avulsa_varmok(QObject* owner, TRDprint* rdprint)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_avulsa_varmok(owner, rdprint);
}

TAVRO_EXPORT_API void ex_impressao_nota_avulsa_tolvane(QObject* owner, TRDprint* rdprint)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_avulsa_tolvane(owner, rdprint);
}

// The layout fills a Layout with its statement, numbering rules and page callback, and
// ExecutaAvulsas receives the same owner and report pointers that came in here.
TAVRO_EXPORT_API void ex_impressao_nota_avulsa_gavesto(QObject* owner, TRDprint* rdprint)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_avulsa_gavesto(owner, rdprint);
}

TAVRO_EXPORT_API void ex_impressao_nota_avulsa_serquim(QObject* owner, TRDprint* rdprint)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_avulsa_serquim(owner, rdprint);
}

TAVRO_EXPORT_API void ex_impressao_nota_avulsa_altobor(QObject* owner, TRDprint* rdprint)
{
    const tavro::frame::PrintEntry entry(__func__);
    impressao_nota_avulsa_altobor(owner, rdprint);
}

TAVRO_EXPORT_API void ex_impressao_nota_avulsa_tipomax(QObject* owner, TRDprint* rdprint)
{
    const tavro::frame::PrintEntry entry(__func__);
    // As in the other wrappers, entry is still alive during this call and is destroyed after it,
    // also when the call ends in an exception.
    impressao_nota_avulsa_tipomax(owner, rdprint);
}
