// Touro Serra's sanitary certificate and transit guide: 16 body lines from row 14, "OBS: " lines of
// 132, their own data block; the firm's fixed inspection text stands for a blank brand.

#include "printing/certificates/certificado.h"
#include "printing/certificates/layouts.h"

namespace {

using namespace tavro::printing::certificates;

QString marcaOuInspecao(const Contexto& c)
{
    // Trimming serves only the test: a brand of blanks gives way to the firm's fixed text, while "
    // X " is returned with its blanks.
    const QString m = campos::marca(c);
    return m.trimmed().isEmpty() ? TextoFirma("texto_inspecao_touro_serra") : m;
}

// The first sixteen places equal kGuia's. The seventeenth is {0, 0} here and {44, 39} there, and
// the last three share row 44 but not their columns. The pairs carry no field names, so their
// order must be kept.
constexpr Posicoes20 kCertificado = {{{31, 22}, {31, 53}, {31, 76}, {31, 97}, {31, 110}, {34, 34}, {34, 90},
                                      {35, 34}, {35, 90}, {36, 34}, {36, 90}, {38, 34},  {38, 90}, {39, 34},
                                      {39, 90}, {40, 61}, {0, 0},   {44, 76}, {44, 100}, {44, 120}}};
constexpr Posicoes20 kGuia = {{{31, 22}, {31, 53}, {31, 76}, {31, 97}, {31, 110}, {34, 34}, {34, 90},
                               {35, 34}, {35, 90}, {36, 34}, {36, 90}, {38, 34},  {38, 90}, {39, 34},
                               {39, 90}, {40, 61}, {44, 39}, {44, 84}, {44, 105}, {44, 130}}};

}  // namespace

void impressao_certificado_sanitario_touro_serra(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    // The returned value is not used. The call stands outside the static below, so it runs at each
    // print and not only at the first.
    ValorComestivel(**tela, "/*PRG#8938*/");
    // Built on the first call and reused afterwards, so nothing that changes from note to note may
    // go into these arguments. The brand can still vary because marcaOuInspecao is passed as a
    // function that needs a Contexto, not as a finished text.
    static const Corpo corpo = CorpoProprio(false, 14, 16, 0, {5, 76, 97, 110}, 132, 5, 33,
                                            Rodape(CamposBlocoCertificado(marcaOuInspecao), kCertificado, kP10));
    ImprimeCorpo(tela, corpo);
}

void impressao_guia_transito_touro_serra(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    ValorComestivel(**tela, "/*PRG#8939*/");
    static const Corpo corpo =
        CorpoProprio(true, 14, 16, 0, {5, 76, 97, 110}, 132, 5, 125, Rodape(CamposBlocoGuia(marcaOuInspecao), kGuia, kP10));
    ImprimeCorpo(tela, corpo);
}
