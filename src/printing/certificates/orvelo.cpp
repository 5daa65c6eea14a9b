// Orvelo's sanitary certificates (orvelo, pelumar, sotavi, dunasel plants) and transit guides
// (orvelo, pelumar, dunasel plants): full-page forms.

#include "printing/certificates/certificado.h"
#include "printing/certificates/layouts.h"
#include "printing/certificates/orvelo.h"

namespace {

using namespace tavro::printing::certificates;
using namespace tavro::printing::certificates::campos;

// Builds full-page forms, each pairing the body's rows and columns with a footer that Rodape makes
// from twenty fields and twenty positions matched by index. The printing functions pass
// ImprimeCompleto two forms, the first for edible notes and the second for the rest, and it
// carries out the whole page run. The namespace-scope forms are made from the field tables, which
// therefore stand above them. A body covers R rows from F, so F + R must not pass the footer's
// first row. Functions such as this one give a footer text that does not depend on the note.
QString orvelo(const Contexto&)
{
    return QStringLiteral("ORVELO");
}
// Asks TextoFirma each time the cell is printed, so the guides show whatever it returns for this
// key, where the certificates have the fixed word of orvelo().
QString nomeCurto(const Contexto&)
{
    return TextoFirma("nome_curto_orvelo");
}

// ----- certificates

const Campos20 kCampos = {notas,
                          serie,
                          pesoPagina,
                          quantidadePagina,
                          temperaturaSeNaoZero,
                          pontoEmbarque,
                          remetente,
                          orvelo,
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
// sotavi: "XXXXXX" for a zero seal time, the year in two digits.
const Campos20 kCamposSotavi = {notas,
                                serie,
                                pesoPagina,
                                quantidadePagina,
                                temperaturaSeNaoZero,
                                pontoEmbarque,
                                remetente,
                                orvelo,
                                consignatarioPrimeiro,
                                sifLinha,
                                embarcadorPrimeiro,
                                transporteOuPlaca,
                                destino,
                                horaLacreOuX,
                                numeroLacre,
                                vias,
                                pontoEmbarque30,
                                dia,
                                mes,
                                ano2};

// The body takes rows 16 to 33 (16 + 18 = 34 is the first row below it) and the footer starts at
// row 35. The footer's columns 80 and 103 repeat the body's weight and quantity columns, so the
// totals stand under the figures they belong to; move both together.
const FormaCompleta kLayoutA = {
    16, 18, 8, 80, 103, 122, 8, 0, 0, Rodape(kCampos, {{{35, 30},  {35, 60},  {35, 80},  {35, 103}, {35, 122},
                                                        {37, 37},  {37, 106}, {39, 37},  {39, 106}, {41, 49},
                                                        {41, 106}, {43, 36},  {43, 106}, {45, 49},  {45, 106},
                                                        {47, 99},  {50, 64},  {50, 101}, {50, 115}, {50, 150}}})};
// 17 + 12 = 29, so the body ends at row 28 and the footer begins on row 29 itself: one more body
// row would print into it.
const FormaCompleta kLayoutP = {
    17, 12, 8, 85, 106, 130, 8, 0, 0, Rodape(kCampos, {{{29, 30},  {29, 60},  {29, 85},  {29, 106}, {29, 132},
                                                        {33, 37},  {33, 106}, {35, 37},  {35, 106}, {37, 40},
                                                        {37, 106}, {39, 34},  {39, 106}, {41, 49},  {41, 106},
                                                        {43, 85},  {47, 62},  {47, 101}, {47, 117}, {47, 150}}})};
// 20 + 16 = 36 ends the body at row 35, two rows clear of the footer at row 38. The positions fit
// kCamposSotavi because it keeps the order of kCampos and replaces only the seal time and the
// year.
const FormaCompleta kLayoutT = {
    20, 16, 8, 77, 100, 130, 8, 0, 0, Rodape(kCamposSotavi, {{{38, 30},  {38, 60},  {38, 77},  {38, 100}, {38, 130},
                                                              {40, 37},  {40, 115}, {42, 37},  {42, 115}, {44, 40},
                                                              {44, 115}, {46, 34},  {46, 115}, {48, 49},  {48, 115},
                                                              {50, 90},  {53, 62},  {53, 101}, {53, 117}, {53, 150}}})};

// ----- guides: the series "1" prints as "3", the firm's short name

const Campos20 kCamposGuia = {notas,
                              serieTres,
                              pesoPagina,
                              quantidadePagina,
                              temperaturaSeNaoZero,
                              pontoEmbarque,
                              remetente,
                              nomeCurto,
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
// Differs from kCamposGuia in the second field only: serie stands in place of serieTres, so this
// plant's guide does not turn series "1" into "3".
const Campos20 kCamposGuiaDunasel = {notas,
                                     serie,
                                     pesoPagina,
                                     quantidadePagina,
                                     temperaturaSeNaoZero,
                                     pontoEmbarque,
                                     remetente,
                                     nomeCurto,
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

// The edible form has 18 body rows from row 17 and its footer from row 36. kGuiaN, for the other
// notes, has one body row fewer and its footer starts one row higher, so each needs its own
// positions.
const FormaCompleta kGuiaE = {
    17, 18, 8, 80, 103, 122, 8, 0, 0, Rodape(kCamposGuia, {{{36, 30},  {36, 60},  {36, 80},  {36, 103}, {36, 122},
                                                            {38, 37},  {38, 107}, {40, 37},  {40, 107}, {42, 49},
                                                            {42, 107}, {44, 37},  {44, 107}, {46, 49},  {46, 107},
                                                            {49, 104}, {51, 64},  {51, 101}, {51, 115}, {51, 150}}})};
const FormaCompleta kGuiaN = {
    17, 17, 8, 80, 103, 122, 8, 0, 0, Rodape(kCamposGuia, {{{35, 30},  {35, 60},  {35, 80},  {35, 103}, {35, 122},
                                                            {37, 37},  {37, 107}, {39, 37},  {39, 107}, {42, 49},
                                                            {42, 107}, {44, 36},  {44, 107}, {46, 49},  {46, 107},
                                                            {48, 104}, {50, 64},  {50, 101}, {50, 115}, {50, 150}}})};
// Rows are those of kLayoutP. The right-hand fields on rows 33 to 41 move from column 106 to 107,
// while the quantity total on row 29 stays at 106, under its body column.
const FormaCompleta kGuiaPelumar = {
    17, 12, 8, 85, 106, 130, 8, 0, 0, Rodape(kCamposGuia, {{{29, 30},  {29, 60},  {29, 85},  {29, 106}, {29, 132},
                                                            {33, 37},  {33, 107}, {35, 37},  {35, 107}, {37, 40},
                                                            {37, 107}, {39, 34},  {39, 107}, {41, 49},  {41, 107},
                                                            {43, 85},  {47, 62},  {47, 101}, {47, 117}, {47, 150}}})};

// The dunasel plant's guide: the consignee at column 107 in the page-break footers, the sender too
// in the non-edible one.
constexpr Posicoes20 kGuiaDunaselPos = {{{35, 30},  {35, 60},  {35, 80}, {35, 103}, {35, 122}, {37, 37},  {37, 106},
                                         {39, 37},  {39, 106}, {41, 49}, {41, 106}, {43, 36},  {43, 106}, {45, 49},
                                         {45, 106}, {47, 99},  {50, 64}, {50, 101}, {50, 115}, {50, 150}}};
// Works on a copy, so the ordinary footer keeps kGuiaDunaselPos. Index 8 is consignatarioPrimeiro
// and index 6 is remetente in kCamposGuiaDunasel, so reordering that list means changing these
// indexes. {39, 106} becomes {39, 107} and, with remetenteTambem, {37, 106} becomes {37, 107}.
Posicoes20 quebraDunasel(bool remetenteTambem)
{
    Posicoes20 p = kGuiaDunaselPos;
    p[8].coluna = 107;
    if (remetenteTambem)
        p[6].coluna = 107;
    return p;
}
// The extra last member is the footer ImprimeCompleto prints when another item finds the body full
// and a page is broken. Breaks inside the observations and the last page take the ordinary footer,
// and a form that leaves this member empty uses one footer for both.
const FormaCompleta kGuiaDunaselE = {16,
                                     18,
                                     8,
                                     80,
                                     103,
                                     122,
                                     8,
                                     0,
                                     0,
                                     Rodape(kCamposGuiaDunasel, kGuiaDunaselPos),
                                     Rodape(kCamposGuiaDunasel, quebraDunasel(false))};
const FormaCompleta kGuiaDunaselN = {16,
                                     18,
                                     8,
                                     80,
                                     103,
                                     122,
                                     8,
                                     0,
                                     0,
                                     Rodape(kCamposGuiaDunasel, kGuiaDunaselPos),
                                     Rodape(kCamposGuiaDunasel, quebraDunasel(true))};

}  // namespace

// Layout B of the certificates, from first body row F.
FormaCompleta tavro::printing::certificates::OrveloLayoutB(int F)
{
    return {F, 14, 8, 78, 100, 119, 8, 0, 0, Rodape(kCampos, {{{34, 30},  {34, 60},  {34, 78},  {34, 100}, {34, 120},
                                                               {36, 37},  {36, 106}, {38, 37},  {38, 106}, {40, 49},
                                                               {40, 106}, {42, 36},  {42, 106}, {45, 49},  {45, 106},
                                                               {47, 95},  {49, 62},  {49, 101}, {49, 115}, {49, 150}}})};
}

// Gives other files access to a table that is private to this one. The reference stays valid
// because kCampos lives as long as the program.
const Campos20& tavro::printing::certificates::CamposCertificadoOrvelo()
{
    return kCampos;
}

void impressao_certificado_sanitario_orvelo(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    // Static so that the form is built once and its address can be passed on; starting at 19
    // leaves row 33 empty above the footer.
    static const FormaCompleta layoutB = OrveloLayoutB(19);
    ImprimeCompleto(tela, {nullptr, &kLayoutA, &layoutB});
}

void impressao_certificado_sanitario_orvelo_pelumar(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    // The same form stands in both places, so the edible check does not change the layout here;
    // its result still goes into the Contexto that the footer cells receive.
    ImprimeCompleto(tela, {nullptr, &kLayoutP, &kLayoutP});
}

void impressao_certificado_sanitario_orvelo_sotavi(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    ImprimeCompleto(tela, {nullptr, &kLayoutT, &kLayoutT});
}

void ImpressaoCertificadoSanitarioOrveloDunasel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    ImprimeCompleto(tela, {"/*PRG#8276*/", &kLayoutA, &kLayoutA});
}

// 120 is the length of an observation slice, and false turns off the cut at 8 * 120 = 960
// characters. For a short edible note with 250 characters, (250 + 119) / 120 reserves 3 lines: the
// first row below the body is 35, so items and fill lines take rows 17 to 31 and the slices rows
// 32 to 34. Above 960 characters nothing is reserved; the text follows the items and runs on to
// further pages when it has to.
void impressao_guia_transito_orvelo(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    ImprimeCompleto(tela, {nullptr, &kGuiaE, &kGuiaN, 120, false});
}

// With only 12 body rows the reserve weighs more: 900 characters take 8 lines, since (900 + 119) /
// 120 = 8, which leaves rows 17 to 20 for items on the page that carries the text.
void impressao_guia_transito_orvelo_pelumar(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    ImprimeCompleto(tela, {nullptr, &kGuiaPelumar, &kGuiaPelumar, 120, false});
}

// The two forms differ only in the page-break footer, which a note of up to 18 items does not
// reach; the nineteenth item is the first to cause that break.
void ImpressaoGuiaTransitoOrveloDunasel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    ImprimeCompleto(tela, {"/*PRG#8275*/", &kGuiaDunaselE, &kGuiaDunaselN, 120, false});
}
