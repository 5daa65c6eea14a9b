// KZD Beef's sanitary certificate and transit guide with their own data blocks. The guide's first
// form is taken when the screen's ColunaBase is not zero.

#include "printing/certificates/certificado.h"
#include "printing/certificates/layouts.h"

namespace {

using namespace tavro::printing::certificates;

// Prints a sanitary certificate and a transit guide, each as a Corpo built from a field list and a
// table of twenty row and column pairs. Entry n of a table places field n of the list, so the {0,
// 0} in the seventeenth place has to stay for the last three to keep their fields. Both functions
// hand the finished form to ImprimeCorpo.
constexpr Posicoes20 kCertificado = {{{24, 20}, {24, 54}, {24, 78}, {24, 95}, {24, 111}, {26, 25}, {26, 93},
                                      {27, 24}, {27, 94}, {28, 28}, {28, 93}, {29, 25},  {29, 92}, {30, 29},
                                      {30, 93}, {31, 61}, {0, 0},   {33, 95}, {33, 105}, {33, 134}}};
constexpr Posicoes20 kGuiaZero = {{{25, 25}, {25, 57}, {25, 70}, {25, 90}, {25, 110}, {27, 32}, {27, 92},
                                   {28, 30}, {28, 97}, {29, 37}, {29, 95}, {31, 30},  {31, 90}, {32, 39},
                                   {32, 92}, {34, 78}, {36, 50}, {36, 95}, {36, 108}, {36, 134}}};
constexpr Posicoes20 kGuiaOutra = {{{29, 32},  {29, 63},  {29, 70}, {29, 90},  {29, 114}, {31, 27}, {31, 98},
                                    {33, 26},  {33, 103}, {35, 35}, {35, 102}, {37, 28},  {37, 97}, {39, 36},
                                    {39, 100}, {41, 75},  {49, 50}, {49, 92},  {49, 103}, {49, 134}}};

}  // namespace

void impressao_certificado_sanitario_avulso_kzdbeef(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    ValorComestivel(**tela, "/*PRG#8938*/");
    // Built on the first call and kept, so nothing read from tela may go into it.
    static const Corpo corpo =
        CorpoProprio(false, 14, 10, 0, {5, 78, 95, 111}, 132, 5, 25, Rodape(CamposBlocoCertificado(), kCertificado, kP10));
    ImprimeCorpo(tela, corpo);
}

void impressao_guia_transito_avulso_kzdbeef(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    // Both forms are built on the first call, whichever is needed. Each table belongs with its own
    // numbers: kGuiaOutra starts at row 29, kGuiaZero at row 25.
    static const Corpo primeira =
        CorpoProprio(true, 16, 12, 0, {8, 70, 90, 114}, 128, 8, 125, Rodape(CamposBlocoGuia(), kGuiaOutra, kP10));
    static const Corpo zero =
        CorpoProprio(true, 15, 9, 0, {8, 70, 90, 110}, 128, 8, 125, Rodape(CamposBlocoGuia(), kGuiaZero, kP10));
    // ColunaBase is read on each call, so successive prints may take different forms.
    ImprimeCorpo(tela, (*tela)->ColunaBase != 0 ? primeira : zero);
}
