// Varmok's standalone note, on the form of its outbound notes: 66 x 166 at six lines and 20
// characters per inch, the print dialog and then the set-up, the note's own number, 12 body lines
// on a first page and 11 on a following one (carried over). A product line (a quantity, TIPO 'P',
// at most 200 characters) prints its values and description slices of 40; any other row is a text
// line of slices of 140. A selection whose highest company is 6 prints on the chemicals form.

#include "printing/standalone/corrida_avulsas.h"
#include "printing/common/varmok.h"
#include "printing/standalone/layouts.h"
#include "printing/standalone/varmok.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/db/query.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::standalone;
namespace forma = tavro::printing::formularios::varmok;

// Prints a note whose rows may run over several pages, and lends its blocks to other forms. In its
// own run Imprime prints the first header, sends the rows through CorpoTransportado, which calls
// back for the foot of a full page and the header of the next, and then fills in the last page.
// Other forms use the functions of the varmok namespace with a Mapa, which says where each cell
// goes. Both ways read the same tables, so an edit to a table reaches those forms too.
const QString kTag = QStringLiteral("/*PRG#6201*/");
constexpr int kCpp12 = 32;

constexpr auto kCabecalho = forma::Cabecalho(0);

// Kept out of kProduto because text lines can carry a code as well, while the other cells belong
// to product lines only.
const Campo kCodigo = {.linha = 0, .coluna = 2, .campo = "CODIGO_PRODUTO", .largura = 7, .ajuste = Ajuste::Preenche};
const Campo kProduto[] = {
    {0, 58, "PESO", "#####.00", 6, Ajuste::Preenche},
    {.linha = 0, .coluna = 70, .campo = "CODIGO_CLASSIFICACAO", .corte = 4},
    {0, 75, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 81, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 87, "QUANTIDADE", "00#.###", 7, Ajuste::Preenche},
    {0, 100, "VALOR_UNITARIO", "###,###,##0.0000", 10, Ajuste::Preenche},
    {0, 120, "VALOR_TOTAL", kValor, 10, Ajuste::Preenche},
    {0, 136, "ICMS", "#0.0"},
    {0, 142, "IPI", "#0.0"},
    {0, 150, "IPI_VALOR", kValor, 8, Ajuste::Preenche},
};
constexpr int kColunaDescricao = 12;
constexpr int kLarguraProduto = 40;
// From column 12 a text slice can reach column 151, across the value columns, which a text line
// leaves empty. A product slice of 40 ends by column 51, before the weight at 58.
constexpr int kLarguraTexto = 140;
constexpr int kMaiorProduto = 200;
constexpr int kPedacos = 10;
constexpr Transporte kTransporte{12, 20, 20};

// Other forms shift these cells by their position here: tolvane moves row 39 to 42, and the
// chemicals form moves the cell at {44, 98} to column 100. A cell moved here needs its key in
// those shifts changed as well.
const Campo kTotais[] = {
    {39, 12, "BASE_ICMS", kValor},
    {39, 44, "IMPOSTO_ICMS", kValor},
    {39, 138, "TOTAL_PRODUTOS", kValor},
    {41, 12, "FRETE", kValor},
    {41, 80, "DESPESAS_ACESSORIAS", kValor},
    {41, 110, "VALOR_TOTAL_IPI", kValor},
    {41, 138, "VALOR_TOTAL", kValor},
    {44, 2, "RAZAO_SOCIAL_TRANSPORTADORA", nullptr},
    {44, 98, "TIPO_FRETE", nullptr},
    {.linha = 44, .coluna = 102, .campo = "PLACA_VEICULO", .atributo = kCpp12},
    {.linha = 44, .coluna = 128, .campo = "CGC_TRANSPORTADORA", .comoGravado = true},
    {46, 2, "ENDERECO_TRANSPORTADORA", nullptr},
    {46, 82, "CIDADE_TRANSPORTADORA", nullptr},
    {46, 120, "UF_TRANSPORTADORA", nullptr},
    {46, 128, "INSCRICAO_ESTADUAL_TRANSP", nullptr},
    {48, 12, "QUANTIDADE_VOLUMES", nullptr},
    {48, 20, "ESPECIE_VOLUMES", nullptr},
    {48, 116, "PESO_BRUTO", "###.000"},
    {48, 142, "PESO_LIQUIDO", "###.000"},
};
const TextoFixo kZeros[] = {{39, 80, "0,00"}, {39, 110, "0,00"}, {41, 44, "0,00"}};

const Cauda kCauda{{35, 2}, {50, 2}, 53, 2, 57, {2, 18, 34, 50}, 61, 30, 95, {62, 142}};

void Cabecalho(NotaAvulsa& n)
{
    TRDprint& rd = n.rd;
    rd.ImpF(4, 106, QStringLiteral("XX"), kCpp12);
    rd.ImpF(4, 144, NumeroZeros(n.numero), kCpp12);
    varmok::ImprimeCabecalho(n, varmok::kVarmok);
}

// Product and text lines through the carry-over pages; only product lines add to the running total.
void ImprimeItens(NotaAvulsa& n, TQuery& itens, CorpoTransportado& corpo)
{
    TRDprint& rd = n.rd;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        corpo.item();
        if (!itens.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull())
            ImprimeEm(rd, {corpo.linha(), kCodigo.coluna}, TextoCampo(itens, kCodigo));
        const QString descricao = DescricaoItem(itens);
        // All three conditions must hold. With a quantity of 2 and TIPO 'P', a description of 200
        // characters is a product line; at 201 it becomes a text line, and its value is neither
        // printed nor added to the running total.
        const bool produto =
            Valor(itens, "QUANTIDADE") != 0 && Texto(itens, "TIPO") == QLatin1String("P") && descricao.size() <= kMaiorProduto;
        if (produto) {
            ImprimeCampos(rd, itens, kProduto, corpo.linha());
            // Added before the description is sliced, so a page that ends among the continuation
            // lines already counts this row, whose values stand on its first line.
            corpo.soma(Valor(itens, "VALOR_TOTAL"));
        }
        const QStringList pedacos = Pedacos(descricao, produto ? kLarguraProduto : kLarguraTexto, kPedacos);
        // The first slice shares the line of the values, and only later ones ask for a new line. A
        // product description of 90 characters takes at least three lines; an empty one skips the
        // loop and the row still advances.
        for (int i = 0; i < pedacos.size(); ++i) {
            if (i > 0)
                corpo.continuacao();
            rd.Imp(corpo.linha(), kColunaDescricao, pedacos[i]);
        }
        corpo.avanca();
    }
}

void Imprime(NotaAvulsa& n)
{
    TRDprint& rd = n.rd;
    const TQuery& nota = n.nota;
    auto itens = Itens(n, FormaItens::LimiteTipo);
    // The first page's header is printed here, because the body's callback serves only the pages
    // that follow.
    Cabecalho(n);
    CorpoTransportado corpo(
        rd, kTransporte, itens->RecordCount(),
        [&] {
            ImprimeFixos(rd, forma::kAsteriscos);
            ImprimeNumeroCauda(rd, n, kCauda);
        },
        [&] { Cabecalho(n); });
    ImprimeItens(n, *itens, corpo);

    ImprimeObservacoesIcms(rd, ObservacoesGrupo(n), 32, 6);
    // These boxes wait until the rows are done, because only then is the printer on the last page;
    // the earlier pages got asterisks from the callback.
    ImprimeCampos(rd, nota, kTotais);
    ImprimeFixos(rd, kZeros);
    ImprimeCauda(rd, n, kCauda);
}

const Repasse kRepasses[] = {{6, impressao_nota_avulsa_varmok_quimica}};

}  // namespace

namespace tavro::printing::standalone::varmok {

// tolvane.cpp shifts this map into a static of its own, set up in no fixed order with this file's;
// constinit keeps this one constant-initialised, ahead of them.
constinit const Mapa kVarmok = {
    .cabecalho = kCabecalho,
    .operacao = {9, 49},
    .fiscal = {12, 104},
    .inscricao = {16, 106},
    .totais = kTotais,
    .zeros = kZeros,
    .asteriscos = forma::kAsteriscos,
};

// The values follow the member order of Mapa. With tolvane's shift of row 9 to 14, operacao goes
// from {9, 49} to {14, 49}. The result holds only spans, so the shifted tables must outlive it.
Mapa Desloca(TabelasDeslocadas& t)
{
    const Deslocamento& d = t.deslocamento();
    return {t.campos(kVarmok.cabecalho), d.p(kVarmok.operacao),   d.p(kVarmok.fiscal),         d.p(kVarmok.inscricao),
            t.campos(kVarmok.totais),    t.textos(kVarmok.zeros), t.textos(kVarmok.asteriscos)};
}

void ImprimeCabecalho(NotaAvulsa& n, const Mapa& m)
{
    ImprimeCampos(n.rd, n.nota, m.cabecalho);
    ImprimeEm(n.rd, m.operacao, CodigoOperacao(n.nota));
    ImprimeEm(n.rd, m.fiscal, NumeroFiscalCliente(n.nota));
    ImprimeEm(n.rd, m.inscricao, InscricaoCliente(n.nota));
}

// The chemicals form uses the returned line to place its ICMS observations: after a last row at 21
// they start at 22, and from 23 on they go to row 35.
int ImprimeItens(NotaAvulsa& n, const Forma& f)
{
    auto itens = Itens(n, FormaItens::LimiteNS);
    f.cabecalho(n);
    CorpoTransportado corpo(
        n.rd, f.transporte, itens->RecordCount(),
        [&] {
            ImprimeFixos(n.rd, f.mapa.asteriscos);
            ImprimeNumeroCauda(n.rd, n, f.cauda);
        },
        [&] { f.cabecalho(n); });
    ImprimeItensTransportados(n.rd, *itens, corpo, f.itens);
    return corpo.linha();
}

void ImprimeTotais(NotaAvulsa& n, const Mapa& m)
{
    ImprimeCampos(n.rd, n.nota, m.totais);
    ImprimeFixos(n.rd, m.zeros);
}

}  // namespace tavro::printing::standalone::varmok

void impressao_nota_avulsa_varmok(QObject* owner, TRDprint* rdprint)
{
    Layout layout;
    layout.opcoes.repasses = kRepasses;
    layout.opcoes.pagina = {66, 166, Seis, S20cpp, std::nullopt};
    layout.opcoes.escolha = Escolha::PrintDialog1Setup;
    layout.opcoes.consulta = {kTag, false, false, false};
    layout.imprime = Imprime;
    ExecutaAvulsas(owner, rdprint, layout);
}
