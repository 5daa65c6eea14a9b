// Varmok's sanitary certificate: ten body lines from row 14, lunavex's observations at column 6,
// its own block without totals, copies or means of transport.

#include "printing/certificates/certificado.h"
#include "printing/certificates/layouts.h"

namespace {

using namespace tavro::printing::certificates;
using namespace tavro::printing::certificates::campos;

// The label is joined to the value here, so both move with the single cell at row 24, and the
// label is printed even when the temperature is empty.
QString temperaturaRotulo(const Contexto& c)
{
    return QStringLiteral("Temp.: ") + temperatura(c);
}
QString cidadeVirgula(const Contexto& c)
{
    // The comma is part of the cell's text, so it follows the last letter of a city of whatever
    // length; an empty city still prints the comma.
    return cidade(c) + QLatin1Char(',');
}

// Cells are read across and then down. Only the city and date cells of row 34 name an attribute,
// kP10; the others take Celula's default, so a cell moved to or from that row needs its attribute
// looked at too.
const Celula kBloco[] = {
    {24, 22, notas},      {24, 52, serie},       {24, 110, temperaturaRotulo},
    {26, 90, remetente},  {27, 35, marca},       {27, 90, consignatarioDiversos},
    {28, 90, embarcador}, {29, 50, placa},       {29, 90, destinoDiversos},
    {30, 35, horaLacre},  {30, 90, numeroLacre}, {34, 55, cidadeVirgula, kP10},
    {34, 88, dia, kP10},  {34, 102, mes, kP10},  {34, 129, ano2, kP10},
};

}  // namespace

void impressao_certificado_sanitario_varmok(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    // The description, the rule and the chunks all start at column 6, so the left margin is moved
    // by changing the three together. Chunks of 126 from there end at column 131. No preparo is
    // given, unlike Serquim's certificate, so no page size is set here. The four break settings,
    // from antesItem to outraObservacao, hold the same 124.
    ImprimeCorpo(tela, Corpo{
                           .B = 14,
                           .C = 10,
                           .K = 0,
                           .descricao = 6,
                           .peso = 70,
                           .quantidade = 83,
                           .natureza = 102,
                           .guardaNaTela = false,
                           .antesItem = {124},
                           .aposItens = {124},
                           .antesObservacao = {124},
                           .outraObservacao = {124},
                           .observacao = Observacao::T,
                           .regra = 73,
                           .colunaRegra = 6,
                           .atributoRegra = kP10,
                           .pedaco = 126,
                           .colunaPedaco = 6,
                           .bloco = [](Contexto& c) { ImprimeCelulas(c, kBloco); },
                       });
}
