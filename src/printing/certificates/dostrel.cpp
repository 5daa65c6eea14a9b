// Dostrel's sanitary certificate and transit guide, each with its own data block; the firm's fixed
// inspection text stands for a blank brand.

#include "printing/certificates/certificado.h"
#include "printing/certificates/layouts.h"

#include "frame/rotinas.h"

namespace {

using namespace tavro::printing::certificates;
using namespace tavro::printing::certificates::campos;

QString marcaOuInspecao(const Contexto& c)
{
    // Blank is judged on the trimmed brand, yet a brand with text is returned untrimmed.
    const QString m = marca(c);
    return m.trimmed().isEmpty() ? TextoFirma("texto_inspecao_dostrel") : m;
}
QString cidadeVirgula30(const Contexto& c)
{
    // The comma joins before aligning, so it ends the 30 columns: "SANTOS" becomes 23 blanks and
    // "SANTOS,".
    return AlinhaDireita(cidade(c) + QLatin1Char(','), 30);
}

// The certificate's block: rows after R, its first row; columns after the base -1. Edible notes
// move the numbers four columns left and print the origin lines, copies and place.
const Celula kBlocoCertificado[] = {
    {0, 23, notas},
    {0, 56, serie},
    {0, 73, pesoTela, kP17, comestivel},
    {0, 93, quantidadeTela000, kP17, comestivel},
    {0, 110, temperatura, kP17, comestivel},
    {0, 77, pesoTela, kP17, naoComestivel},
    {0, 97, quantidadeTela000, kP17, naoComestivel},
    {0, 114, temperatura, kP17, naoComestivel},
    {2, 34, pontoEmbarque, kP17, comestivel},
    {3, 34, marcaOuInspecao, kP17, comestivel},
    {4, 34, inspecao, kP17, comestivel},
    {5, 34, transporteRodoviario, kP17, comestivel},
    {6, 34, horaLacreSeNaoZero},
    {6, 90, numeroLacre},
    {2, 90, remetente},
    {3, 90, consignatarioDiversos},
    {4, 90, embarcador},
    {5, 90, destinoDiversos},
    {8, 72, vias, kP17, comestivel},
    {10, 63, cidadeVirgula30, kP17, comestivel},
    {10, 95, dia, kP10, comestivel},
    {10, 108, mes, kP10, comestivel},
    {10, 131, ano2, kP10, comestivel},
    {10, 76, dia, kP10, naoComestivel},
    {10, 104, mes, kP10, naoComestivel},
    {10, 122, ano2, kP10, naoComestivel},
};

// Positions pair with CamposBlocoGuia by index; the {0, 0} entry holds its slot so the three after
// it keep theirs.
constexpr Posicoes20 kGuia = {{{26, 19}, {26, 52}, {26, 76}, {26, 96}, {26, 113}, {28, 33}, {28, 89},
                               {29, 33}, {29, 89}, {30, 33}, {30, 89}, {31, 33},  {31, 89}, {32, 33},
                               {32, 89}, {34, 69}, {0, 0},   {36, 94}, {36, 107}, {36, 130}}};

}  // namespace

void impressao_certificado_sanitario_dostrel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    // Three cases count: 1 is edible, while 0 and any other value share the inedible layout, but 0
    // lowers the block by one row.
    const int valor = ValorComestivel(**tela);
    const bool come = valor == 1;
    // Keeps the item columns over the totals: weight 77 - 4 = 73, the column of the edible
    // pesoTela cell, with base -1 on both.
    const int desloca = come ? -4 : 0;
    const int B = come ? 15 : 12;
    // The body takes rows 15 to 24 when edible and 12 to 23 otherwise, so the row after it is 25
    // or 24.
    const int C = come ? 10 : 12;
    // The block stands on the current row, one lower for COMESTIVEL 0.
    const int linhaBloco = B + C + (valor == 0 ? 1 : 0);
    // The temporary Corpo and its lambda live until ImprimeCorpo returns, which covers the whole
    // run.
    ImprimeCorpo(tela, Corpo{
                           .B = B,
                           .C = C,
                           .K = -1,
                           .descricao = 5,
                           .peso = desloca + 77,
                           .quantidade = desloca + 97,
                           .natureza = desloca + 114,
                           .antesItem = {125},
                           .antesObservacao = {125, linhaBloco},
                           .observacao = Observacao::C,
                           .largura = 132,
                           .colunaLinha = 5,
                           .bloco =
                               [come, valor](Contexto& c) {
                                   c.comestivel = come;
                                   // The block prints with the body full, since a break needs a
                                   // full page and Observacao::C fills the last one; the base row
                                   // is therefore B + C, plus one for 0.
                                   c.linha = c.corrente + (valor == 0 ? 1 : 0);
                                   c.coluna = -1;
                                   ImprimeCelulas(c, kBlocoCertificado);
                                   // Put back because the run goes on using this Contexto for the
                                   // next page.
                                   c.linha = 0;
                                   c.coluna = 0;
                               },
                       });
}

void ImpressaoGuiaTransitoDostrel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    ValorComestivel(**tela);
    // Built at the first call and reused, which works because nothing in it depends on the screen.
    static const Corpo corpo =
        CorpoProprio(true, 15, 10, -1, {5, 77, 97, 114}, 133, 5, 140, Rodape(CamposBlocoGuia(marcaOuInspecao), kGuia, kP10));
    ImprimeCorpo(tela, corpo);
}
