// WQV Alimentos' sanitary certificate and transit guide with their own data blocks (the guide's two
// forms print alike).

#include "printing/certificates/certificado.h"
#include "printing/certificates/layouts.h"

namespace {

using namespace tavro::printing::certificates;

// The five places of row 24 are on that row in both tables; from there on the guide's rows are one
// less, 25 for 26 down to 33 for 34. The seventeenth place is {0, 0} here and {33, 38} in kGuia.
constexpr Posicoes20 kCertificado = {{{24, 25}, {24, 55}, {24, 75}, {24, 95}, {24, 120}, {26, 25}, {26, 87},
                                      {27, 23}, {27, 89}, {28, 32}, {28, 88}, {29, 25},  {29, 84}, {30, 32},
                                      {30, 87}, {31, 64}, {0, 0},   {34, 87}, {34, 95},  {34, 132}}};
constexpr Posicoes20 kGuia = {{{24, 33},  {24, 64},  {24, 75}, {24, 95},  {24, 119}, {25, 36}, {25, 100},
                               {26, 34},  {26, 104}, {27, 44}, {27, 102}, {28, 36},  {28, 97}, {29, 45},
                               {29, 101}, {30, 87},  {33, 38}, {33, 84},  {33, 95},  {33, 132}}};

}  // namespace

void impressao_certificado_sanitario_wqv_alimentos(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    // Called for its effect, as the value is dropped, and before the body is printed. The guide
    // below makes no such call.
    ValorComestivel(**tela, "/*PRG#8990*/");
    // Made once, at the first print, and shared by later ones; it must hold only what is the same
    // for every note.
    static const Corpo corpo =
        CorpoProprio(false, 12, 11, 0, {7, 75, 95, 120}, 130, 7, 25, Rodape(CamposBlocoCertificado(), kCertificado, kP10));
    ImprimeCorpo(tela, corpo);
}

void impressao_guia_transito_wqv_alimentos(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    static const Corpo corpo =
        CorpoProprio(true, 12, 12, 0, {13, 75, 95, 119}, 125, 13, 125, Rodape(CamposBlocoGuia(), kGuia, kP10));
    ImprimeCorpo(tela, corpo);
}
