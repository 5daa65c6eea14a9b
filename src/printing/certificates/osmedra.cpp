// Osmedra's sanitary certificate: orvelo's full-page form, layout C for edible notes and layout B
// from row 18 for the others.

#include "printing/certificates/certificado.h"
#include "printing/certificates/layouts.h"
#include "printing/certificates/orvelo.h"

namespace {

using namespace tavro::printing::certificates;

// Pairs two full-page forms, this one for edible notes, and prints them through ImprimeCompleto
// with orvelo's footer fields. The form is made on first use inside a function, because a
// namespace-scope object here could be initialised before the field table in orvelo.cpp.
const FormaCompleta& layoutC()
{
    // Columns are those of orvelo's layout A moved four to the right, except in the last footer
    // row. 18 + 16 = 34 ends the body at row 33.
    static const FormaCompleta forma = {
        18, 16, 12, 84, 107, 126, 12, 0, 0, Rodape(CamposCertificadoOrvelo(), {{{35, 34},  {35, 64}, {35, 84},  {35, 107},
                                                                                {35, 126}, {37, 41}, {37, 110}, {39, 41},
                                                                                {39, 110}, {41, 53}, {41, 110}, {43, 40},
                                                                                {43, 110}, {45, 53}, {45, 110}, {47, 103},
                                                                                {49, 57},  {49, 96}, {49, 112}, {49, 146}}})};
    return forma;
}

}  // namespace

void impressao_certificado_sanitario_osmedra(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    // From row 18 the 14 body rows end at row 31, two rows clear of the footer at 34.
    static const FormaCompleta layoutB = OrveloLayoutB(18);
    ImprimeCompleto(tela, {"/*PRG#8156*/", &layoutC(), &layoutB});
}
