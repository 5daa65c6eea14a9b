// Brusqal's outbound note: a fixed body of 66 x 160 whose item band holds at most 13 lines.

#include "printing/outbound/layouts.h"
#include "printing/common/brusqal.h"
#include "printing/outbound/skeleton.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::outbound;
namespace forma = tavro::printing::formularios::brusqal;

// Counts band lines, not items: extra lines of a text, pieces of observations and the freight line
// count too. The band runs from row 22, so 13 lines end on row 34.
constexpr int kLimiteItens = 13;

const Campo kNatureza = {.linha = 9, .coluna = 1, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 40, .atributo = 64};
const Campo kUf = {16, 90, "UF_CLIENTE", nullptr};
// Joined once into a single list, so that corpo prints the header's three groups in one call.
const std::vector<Campo> kCabecalho = Junta({{&kNatureza, 1}, forma::kCliente, {&kUf, 1}});

// Row 0 is relative; corpo passes the current row when it prints the cells.
const Campo kItemProduto[] = {
    {0, 1, "CODIGO_PRODUTO", "#####", 5, Ajuste::Preenche},
    {.linha = 0, .coluna = 9, .campo = "DESCRICAO", .corte = 40},
    {.linha = 0, .coluna = 76, .campo = "CODIGO_CLASSIFICACAO", .corte = 5},
    {0, 84, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 93, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 97, "PESO_LIQUIDO", "#####.00", 7, Ajuste::Preenche},
    {0, 108, "VALOR_UNITARIO", kValor, 10, Ajuste::Preenche},
    {0, 127, "TOTAL_ITEM", kValor, 10, Ajuste::Preenche},
};
const Campo kAliquota = {0, 145, "ALIQUOTA_ICMS", "#0.0"};
const Campo kDescricaoTexto = {.linha = 0, .coluna = 9, .campo = "DESCRICAO", .corte = 40};
const Campo kTotalTexto = {0, 135, "TOTAL_ITEM", kValor, 10, Ajuste::Preenche};
const Campo kDescontoSuframa = {0, 135, "DESCONTO_SUFRAMA", kValor, 10, Ajuste::Preenche};

// The volumes, weights and mark.
const Campo kVolumes[] = {
    {50, 20, "ESPECIE_VOLUMES", nullptr},
    {50, 51, "MARCA", nullptr},
    {50, 105, "PESO_BRUTO", "###.00"},
    {50, 138, "PESO_LIQUIDO", "###.00"},
};
const std::vector<Campo> kTotais = Junta({forma::kImpostos, forma::kValoresTransportadora, kVolumes});

// Titles from row 18: number, due date and value, ten columns apart, wrapping before column 146.
void imprimeTitulos(NotaContexto& c)
{
    // Closed before the parameter is set, so that opening it reads this note's titles and not
    // those of the note before.
    TQuery* fatura = c.tela.Q_Fatura;
    fatura->Close();
    fatura->ParamByName(QStringLiteral("Sequencial_Nota_Saida")).SetAsFloat(Valor(c.nota, "SEQUENCIAL_NOTA_SAIDA"));
    fatura->Open();
    int linha = 18;
    int coluna = 1;
    for (fatura->First(); !fatura->Eof(); fatura->Next()) {
        const QString titulo = Texto(*fatura, "NUMERO_TITULO") + QStringLiteral("  ") + Texto(*fatura, "DATA_VENCIMENTO") +
                               QStringLiteral("  ") + Mascara(kValor, Valor(*fatura, "VALOR"));
        // The test comes before printing, so a title is never split between rows. With titles of
        // 40 characters, three fit at columns 1, 51 and 101; the fourth would start at 151, and 40
        // + 151 exceeds 146, so it goes to column 1 of the next row.
        if (titulo.size() + coluna > 146) {
            ++linha;
            coluna = 1;
        }
        c.rd.Imp(linha, coluna, titulo);
        coluna += titulo.size() + 10;
    }
    fatura->Close();
}

// Header, totals and carrier have fixed rows; only the item band flows. In it linha is the row on
// paper and contador the number of lines used. They advance together except for the empty row
// before the freight line, which moves linha alone. A count above kLimiteItens calls Recusa.
void corpo(NotaContexto& c)
{
    TF_Nota_Faturada& tela = c.tela;
    TRDprint& rd = c.rd;
    const TQuery& nota = c.nota;
    const double sequencial = Valor(nota, "SEQUENCIAL_NOTA_SAIDA");

    // Header.
    rd.Imp(4, 96, QStringLiteral("XX"));
    rd.ImpF(4, 128, FormatFloat(QStringLiteral("000000"), tela.NumeroNota), 8);
    ImprimeCampos(rd, nota, kCabecalho);
    rd.Imp(9, 52, CodigoOperacao(nota));
    rd.Imp(12, 96, NumeroFiscalCliente(nota));
    rd.Imp(16, 96, InscricaoCliente(nota));

    // Titles, renumbered first.
    c.AtualizaTitulos();
    // Opens its query only after the renumbering, so the new numbers are the ones read.
    imprimeTitulos(c);

    // Items.
    const bool suframa = SuframaValido(nota);
    // The rows are then read through Q_Item_Nota, although Q_Item_Nota_Frig is the query named
    // here.
    AbreItens(tela, tela.Q_Item_Nota_Frig, sequencial);
    TQuery& itens = *tela.Q_Item_Nota;
    // The loop advances before printing, so the first item falls on row 22.
    int linha = 21;
    int contador = 0;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        ++linha;
        ++contador;
        // Three kinds of row share the query: a product has a code; a row without code or body
        // text prints its description, with a total only above zero; a row with body text prints
        // that text.
        if (!itens.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull()) {
            ImprimeCampos(rd, itens, kItemProduto, linha);
            // The ICMS rate is left out for a customer with a valid SUFRAMA registration.
            if (!suframa)
                ImprimeCampos(rd, itens, {&kAliquota, 1}, linha);
            continue;
        }
        const QString corpoTexto = Texto(itens, "OBSERVACAO_CORPO");
        if (corpoTexto.isEmpty()) {
            ImprimeCampos(rd, itens, {&kDescricaoTexto, 1}, linha);
            if (Valor(itens, "TOTAL_ITEM") > 0)
                ImprimeCampos(rd, itens, {&kTotalTexto, 1}, linha);
            continue;
        }
        const QStringList partes = LinhasTextoCorpo(corpoTexto);
        for (int i = 0; i < partes.size(); ++i) {
            rd.Imp(linha, 11, partes[i]);
            // The first line of the text uses the row already counted above, so only the following
            // ones add to the counters. A text of three lines starting on row 25 ends on 27 with
            // contador two higher, and linha stays on the last line, where the discount is
            // printed.
            if (i + 1 < partes.size()) {
                ++linha;
                ++contador;
            }
        }
        if (Valor(itens, "DESCONTO_SUFRAMA") != 0)
            ImprimeCampos(rd, itens, {&kDescontoSuframa, 1}, linha);
    }

    // Observations, three pieces of 143 characters at most.
    AbreObservacoes(tela, sequencial);
    for (tela.Q_Observacao->First(); !tela.Q_Observacao->Eof(); tela.Q_Observacao->Next()) {
        // A joined text of 300 characters gives pieces of 143, 143 and 14, each taking one line of
        // the band.
        for (const QString& pedaco : Pedacos(JuntaLinhas(Texto(*tela.Q_Observacao, "OBSERVACAO")), 143, 3)) {
            ++linha;
            ++contador;
            rd.Imp(linha, 11, pedaco);
        }
    }

    // An empty row on a short band, then the freight line.
    if (contador < 12)
        ++linha;
    // Eight lines end on row 29, so row 30 stays empty and the freight goes on 31, with contador
    // at 9. Twelve lines end on row 33, the freight follows directly on 34, and contador reaches
    // 13, still within the limit. After thirteen lines the freight line makes 14 and the note is
    // refused.
    if (Valor(nota, "FRETE") > 0) {
        ++linha;
        ++contador;
        rd.Imp(linha, 11,
               QStringLiteral("VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ ") +
                   Mascara("#,###,##0.00", Valor(nota, "FRETE")));
    }

    // The limit.
    if (contador > kLimiteItens)
        c.Recusa();

    // Totals, carrier, volumes and order.
    AbreParametrosFrete(tela, sequencial);
    ImprimeCampos(rd, nota, kTotais);
    // This box, the next one and the one at row 43, column 50 are constants, not read from the
    // note.
    rd.Imp(41, 85, QStringLiteral("0,00"));
    rd.Imp(41, 115, QStringLiteral("0,00"));
    rd.Imp(43, 19, TextoFrete(tela, nota));
    rd.Imp(43, 50, QStringLiteral("0,00"));
    // Zero volumes leave the box blank.
    if (Valor(nota, "QUANTIDADE_VOLUMES") != 0)
        rd.Imp(50, 11, Texto(nota, "QUANTIDADE_VOLUMES"));
    rd.Imp(51, 23, QStringLiteral("Pedido No. - ") + Texto(nota, "NUMERO_PEDIDO"));
}

}  // namespace

void ImpressaoNotaSaidaBrusqal(TF_Nota_Faturada** tela)
{
    // The body needs no form or option bound to it, so it is passed directly.
    CicloPadrao(tela, Pagina{66, 160, Seis, S20cpp, true}, corpo);
}
