// Selvino's transit guides: the Selvino form on the screen's selvino data block (a row up and five
// columns left under the billing method "METODO_C"), and the marivel plant's form with its own.

#include "printing/certificates/certificado.h"
#include "printing/certificates/layouts.h"

#include "frame/u_tavro.h"
#include "platform/db/query.h"

namespace {

using namespace tavro::printing::certificates;
using namespace tavro::printing::certificates::campos;

// The context goes unused, but the parameter stays so that the function can stand in a Celula
// table beside those that read it; the text depends only on the key given to TextoFirma.
QString nomeFirma(const Contexto&)
{
    return TextoFirma("nome_firma_selvino_marivel");
}
QString embarcador35(const Contexto& c)
{
    return embarcador(c).left(35);
}
// The note's company name, printed over the inspection text.
QString nomeEmpresa35(const Contexto& c)
{
    // The company code is taken from the screen's query when the cell is printed, so that query
    // has to be on the note's row by then. In kBlocoMarivel this cell has the same place as
    // origem, row 28 column 27, and comes after it.
    return GetNomeEmpresa(Valor(*c.tela.Q_Verifica_Imprime_Dados, "CODIGO_EMPRESA")).left(35);
}
// The road wording and the plate go out only when ImprimeDados holds for the screen; otherwise the
// cell falls back on the plain transporte text. The prefix is printed even if the plate is empty.
QString transporteMarivel(const Contexto& c)
{
    return ImprimeDados(c.tela) ? QStringLiteral("Rodoviário - ") + placa(c) : transporte(c);
}

// Columns after the column base -5.
const Celula kBlocoMarivel[] = {
    {24, 25, notas},
    {24, 55, serie},
    {24, 73, pesoTela},
    {24, 96, quantidadeTela},
    {24, 112, temperatura},
    {26, 26, pontoEmbarque},
    {26, 89, remetente},
    {27, 25, nomeFirma},
    {27, 90, consignatarioDiversos},
    {28, 89, embarcador35},
    {28, 27, origem},
    {28, 37, cidade, kP17, dados1},
    {28, 27, nomeEmpresa35, kP17, dados1},
    {29, 26, transporteMarivel},
    {29, 87, destinoDiversos},
    {30, 36, horaLacre},
    {30, 87, numeroLacre},
    {31, 60, vias},
    {34, 25, cidadeVirgula24, kP10},
    {34, 75, dia, kP10},
    {34, 95, mes, kP10},
    {34, 120, ano2, kP10},
};

}  // namespace

// MetodoC() is asked once per call and its answer sets both B and K: 11 and -5 when it holds, 12
// and 0 when it does not. The two belong together, so a change to one branch has to look at both
// lines.
void impressaoGuiaTransitoSelvino(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    const bool metodoC = MetodoC();
    // Designated initializers must follow the order in which Corpo declares its members, and a
    // member left out takes Corpo's default. A new setting therefore has to be put in at its
    // declared place, not at the end.
    ImprimeCorpo(tela, Corpo{
                           .B = metodoC ? 11 : 12,
                           .C = 12,
                           .K = metodoC ? -5 : 0,
                           .descricao = 15,
                           .peso = 76,
                           .quantidade = 97,
                           .natureza = 113,
                           .antesItem = {125},
                           .aposItens = {125},
                           .antesObservacao = {125},
                           .outraObservacao = {125},
                           .observacao = Observacao::T,
                           .regra = 70,
                           .colunaRegra = 15,
                           .atributoRegra = kP10,
                           .pedaco = 126,
                           .colunaPedaco = 15,
                           .bloco = [](Contexto& c) { ImprimeRodapeGuiaSelvino(c.tela); },
                       });
}

// B and K are fixed here at the values Selvino's guide takes only under METODO_C. The description
// stands further left, at 7 instead of 15, the weight at 73 instead of 76 and the rule at 8
// instead of 15.
void impressao_guia_transito_selvino_marivel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    ImprimeCorpo(tela, Corpo{
                           .B = 11,
                           .C = 12,
                           .K = -5,
                           .descricao = 7,
                           .peso = 73,
                           .quantidade = 97,
                           .natureza = 113,
                           .antesItem = {125},
                           .aposItens = {125},
                           .antesObservacao = {125},
                           .outraObservacao = {125},
                           .observacao = Observacao::T,
                           .regra = 70,
                           .colunaRegra = 8,
                           .atributoRegra = kP10,
                           .pedaco = 126,
                           .colunaPedaco = 15,
                           .bloco =
                               [](Contexto& c) {
                                   // The columns of kBlocoMarivel are stated against a base of -5,
                                   // so the base must be set before the cells are printed. Every
                                   // cell of the table depends on it.
                                   c.coluna = -5;
                                   ImprimeCelulas(c, kBlocoMarivel);
                                   // The context came in by reference, so the base outlives this
                                   // lambda. It is set to 0, not to the value it had before, so
                                   // that what prints next with the same context does not start
                                   // from -5.
                                   c.coluna = 0;
                               },
                       });
}
