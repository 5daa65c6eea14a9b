// Crestal's transit guide: the full-page form with slices of 131 and the firm word "MORVANTO".

#include "printing/certificates/certificado.h"
#include "printing/certificates/layouts.h"

namespace {

using namespace tavro::printing::certificates;
using namespace tavro::printing::certificates::campos;

// Fills the eighth slot of kCampos, so it prints at row 38, column 22, whatever the report holds.
QString morvanto(const Contexto&)
{
    return QStringLiteral("MORVANTO");
}

// Rodape pairs these texts with the positions in kGuia by index: notas goes to row 33, column 18,
// and ano, the twentieth, to row 49, column 123. Both lists must keep the same order, or texts
// print in each other's places.
const Campos20 kCampos = {notas,
                          serie,
                          pesoPagina,
                          quantidadePagina,
                          temperaturaSeNaoZero,
                          pontoEmbarque,
                          remetente,
                          morvanto,
                          consignatarioPrimeiro,
                          sifLinha,
                          embarcadorPrimeiro,
                          transporteOuPlaca,
                          destino,
                          horaLacreSeNaoZero,
                          numeroLacre,
                          vias,
                          pontoEmbarque30,
                          dia,
                          mes,
                          ano};

const FormaCompleta kGuia = {
    17, 14, 1, 68, 86, 108, 1, 0, 0, Rodape(kCampos, {{{33, 18}, {33, 41}, {33, 68}, {33, 86}, {33, 115}, {36, 22}, {36, 83},
                                                       {38, 22}, {38, 83}, {40, 32}, {40, 83}, {42, 25},  {42, 83}, {44, 42},
                                                       {44, 83}, {46, 81}, {49, 33}, {49, 73}, {49, 83},  {49, 123}}})};

}  // namespace

void impressao_guia_transito_crestal(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    // The same form is given twice, where Dunasel passes an edible and another one, so the kind of
    // product does not change the layout.
    ImprimeCompleto(tela, {nullptr, &kGuia, &kGuia, 131, true});
}
