// Serquim's sanitary certificate: a page of 44 lines of 94 columns at pitch 10, set on the open
// report; ten body lines from row 12, chunks of 86, most texts plain.

#include "printing/certificates/certificado.h"
#include "printing/certificates/layouts.h"

namespace {

using namespace tavro::printing::certificates;
using namespace tavro::printing::certificates::campos;

// The screen's Diversos flag decides: when it is set the name in the report's CONSIGNATARIO field
// is not read at all.
QString consignatarioAtual(const Contexto& c)
{
    return c.tela.Diversos ? QStringLiteral("DIVERSOS") : Texto(c.rel, "CONSIGNATARIO");
}
QString serquimSif(const Contexto& c)
{
    // With a sif text of 123 the cell reads "SERQUIM - SIF 123"; the label is printed even when
    // the number is empty.
    return QStringLiteral("SERQUIM - SIF ") + sif(c);
}
QString serquim(const Contexto&)
{
    return QStringLiteral("SERQUIM");
}
QString pontoEmbarque21(const Contexto& c)
{
    // The text starts at column 47 of row 34, where the day follows at 66, so its length is
    // bounded; a name of 21 characters or fewer stays whole.
    return pontoEmbarque(c).left(21);
}

// Zero attribute bits, written out in the cells and in the Corpo because a member left out would
// take its type's own default instead.
constexpr int kPlano = 0;

// Rows run to 34 and starting columns to 89, inside the 44 by 94 page that preparo sets. The
// sender appears twice, at rows 26 and 28, so a change to remetente shows in both places.
const Celula kBloco[] = {
    {24, 12, notas, kPlano},
    {24, 45, serie, kPlano},
    {24, 75, temperatura, kPlano},
    {26, 18, remetente, kPlano},
    {26, 56, consignatarioAtual, kPlano},
    {27, 17, serquimSif, kPlano},
    {28, 23, serquim, kPlano},
    {28, 56, remetente, kPlano},
    {29, 18, placa, kPlano},
    {29, 53, destinoDiversos, kPlano},
    {30, 24, horaLacreSeNaoZero, kPlano},
    {31, 13, numeroLacre, kPlano},
    {32, 55, viasTexto, kPlano},
    {34, 47, pontoEmbarque21, kP17},
    {34, 66, dia, kPlano},
    {34, 71, mes, kPlano},
    {34, 89, ano2, kPlano},
};

}  // namespace

void impressao_certificado_sanitario_serquim(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    // The columns leave room for the widths: a description from 4 cut to 50 ends at 53, before the
    // weight at 55, whose 10 end at 64, before the quantity at 66. The chunks of 86 from column 4
    // end at 89 and the rule of 90 from column 3 ends at 92, within the 94 columns. Widening one
    // means moving those after it.
    ImprimeCorpo(tela, Corpo{
                           .B = 12,
                           .C = 10,
                           .K = 0,
                           .descricao = 4,
                           .peso = 55,
                           .quantidade = 66,
                           .natureza = 78,
                           .larguraPeso = 10,
                           .larguraQuantidade = 7,
                           .corteDescricao = 50,
                           .atributoNumeros = kPlano,
                           .guardaNaTela = false,
                           .antesItem = {4, 0, 1},
                           .aposItens = {4, 0, 1},
                           .antesObservacao = {4, 0, 1},
                           .outraObservacao = {4, 0, 1},
                           .observacao = Observacao::T,
                           .regra = 90,
                           .colunaRegra = 3,
                           .atributoRegra = kPlano,
                           .pedaco = 86,
                           .colunaPedaco = 4,
                           .atributoPedaco = kPlano,
                           .atributoContinua = kPlano,
                           .preparo =
                               [](Tela& t) {
                                   // These sizes are set on the screen's own report component, not
                                   // on a copy, so they stay in force until something sets them
                                   // again.
                                   t.RDprint1->TamanhoQteLinhas = 44;
                                   t.RDprint1->TamanhoQteColunas = 94;
                                   t.RDprint1->FonteTamanhoPadrao = S10cpp;
                               },
                           .bloco = [](Contexto& c) { ImprimeCelulas(c, kBloco); },
                       });
}
