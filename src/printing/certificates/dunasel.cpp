// Dunasel's transit guide: the full-page form with the product's S.I.F. code before the description
// and the brand in the footer. The edible form holds 13 body lines (fill lines stop at the 12th
// without observations); the other holds 12, its footer starting at row 27.

#include "printing/certificates/certificado.h"
#include "printing/certificates/layouts.h"

namespace {

using namespace tavro::printing::certificates;
using namespace tavro::printing::certificates::campos;

// The series "1" prints as "3" at column 60 in the edible page-break footer, any other at 53.
QString serieNaoUm(const Contexto& c)
{
    return serie(c) == QLatin1String("1") ? QString() : serie(c);
}
QString tresParaUm(const Contexto& c)
{
    return serie(c) == QLatin1String("1") ? QStringLiteral("3") : QString();
}

const Campos20 kCampos = {notas,
                          serieTres,
                          pesoPagina,
                          quantidadePagina,
                          temperaturaSeNaoZero,
                          pontoEmbarque,
                          remetente,
                          marca,
                          consignatarioPrimeiro,
                          sifLinhaColuna,
                          embarcadorPrimeiro,
                          transporteOuPlaca,
                          destino,
                          horaLacreSeNaoZero,
                          numeroLacre,
                          vias,
                          pontoEmbarque30,
                          dia,
                          mes,
                          ano2};
constexpr Posicoes20 kPos = {{{27, 26},  {27, 53},  {27, 80}, {27, 101}, {27, 116}, {29, 40},  {29, 104},
                              {30, 40},  {30, 104}, {31, 40}, {31, 104}, {32, 40},  {32, 104}, {33, 40},
                              {33, 104}, {34, 89},  {40, 49}, {40, 99},  {40, 113}, {40, 143}}};

std::vector<Celula> quebraComestivel()
{
    std::vector<Celula> celulas = Rodape(kCampos, kPos);
    celulas[1].texto = serieNaoUm;
    celulas.insert(celulas.begin() + 2, Celula{27, 60, tresParaUm});
    return celulas;
}
Posicoes20 fechaOutro()
{
    Posicoes20 p = kPos;
    p[15].coluna = 104;
    return p;
}

const FormaCompleta kComestivel = {15, 13, 20, 80, 101, 122, 8, 7, 7, Rodape(kCampos, kPos), quebraComestivel(), 12};
const FormaCompleta kOutro = {15, 12, 20, 80, 101, 122, 8, 7, 0, Rodape(kCampos, fechaOutro()), Rodape(kCampos, kPos)};

}  // namespace

void impressao_guia_transito_dunasel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    ImprimeCompleto(tela, {nullptr, &kComestivel, &kOutro, 120, false});
}
