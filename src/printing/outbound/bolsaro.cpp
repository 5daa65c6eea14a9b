// Bolsaro's and ternova's outbound notes: one form of 100 x 165 at eight lines per inch, 20 body
// lines, numbered from the note sequence. Ternova's form has most rows higher: its positions are
// bolsaro's through the table of differences below. Tirsana's form is built on the same map.

#include "printing/outbound/layouts.h"
#include "printing/common/bolsaro.h"
#include "printing/outbound/blocos.h"
#include "printing/outbound/bolsaro.h"
#include "printing/outbound/skeleton.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"

#include <vector>

namespace {

using namespace tavro::printing;
using namespace tavro::printing::outbound;
namespace forma = tavro::printing::formularios::bolsaro;

// PautaFiscal gets this as it stands, and ClassificacoesNcm gets it wrapped in comment marks.
const QString kTag = QStringLiteral("PRG#7869");

// ----- bolsaro's page map

const int kColunasTitulos[] = {59, 85, 113, 139};

// Row 0 here is relative: the real row is given when an item is printed. The columns reach
// ImprimeItensFixos without passing through the shift, so a change here moves the items of
// ternova's form as well.
const Campo kItemProduto[] = {
    {0, 11, "CODIGO_PRODUTO", "#######", 7, Ajuste::Preenche},
    {.linha = 0, .coluna = 20, .campo = "DESCRICAO", .corte = 45},
    {0, 91, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 99, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 109, "PESO_LIQUIDO", "#####.00", 7, Ajuste::Preenche},
    {0, 124, "VALOR_UNITARIO", kValor, 10, Ajuste::Preenche},
    {0, 145, "TOTAL_ITEM", kValor, 10, Ajuste::Preenche},
};
const Campo kQuantidade = {0, 79, "QUANTIDADE", "00#.###", 7, Ajuste::Preenche};
const Campo kAliquota = {0, 157, "ALIQUOTA_ICMS", "#0.0"};
const Campo kDescricaoTexto = {.linha = 0, .coluna = 20, .campo = "DESCRICAO", .corte = 40};
const Campo kTotalTexto = {0, 145, "TOTAL_ITEM", kValor, 10, Ajuste::Preenche};
const Campo kDescontoSuframa = {0, 145, "DESCONTO_SUFRAMA", kValor, 10, Ajuste::Preenche};

const Campo kValores[] = {
    {61, 23, "BASE_ICMS", kValor},           {61, 52, "IMPOSTO_ICMS", kValor},     {61, 141, "TOTAL_PRODUTOS", kValor},
    {64, 83, "DESPESAS_ACESSORIAS", kValor}, {64, 111, "VALOR_TOTAL_IPI", kValor}, {64, 141, "VALOR_TOTAL", kValor},
};
// Fixed text, so these boxes show 0,00 whatever the note holds.
const TextoFixo kSubstituicao[] = {{61, 83, "0,00"}, {61, 111, "0,00"}};
const TextoFixo kZeros[] = {{64, 52, "0,00"}};
const Campo kVeiculo[] = {
    {68, 99, "TIPO_FRETE", nullptr},
    {.linha = 68, .coluna = 104, .campo = "PLACA_VEICULO", .atributo = 32},
};
const Campo kTransportadora[] = {
    {68, 12, "RAZAO_SOCIAL_TRANSPORTADORA", nullptr},
    {.linha = 68, .coluna = 133, .campo = "CGC_TRANSPORTADORA", .comoGravado = true},
    {71, 12, "ENDERECO_TRANSPORTADORA", nullptr},
    {71, 87, "CIDADE_TRANSPORTADORA", nullptr},
    {71, 127, "UF_TRANSPORTADORA", nullptr},
    {71, 133, "INSCRICAO_ESTADUAL_TRANSP", nullptr},
};
const Campo kVolumes[] = {
    {73, 28, "ESPECIE_VOLUMES", nullptr},
    {73, 120, "PESO_BRUTO", "###.00"},
    {73, 141, "PESO_LIQUIDO", "###.00"},
};
const Pos kSuframa{79, 12};
const Pos kCabecalhoResumo{78, 97};
const int kColunasResumo[] = {98, 104, 117, 135, 152};
const QString kTextoResumo = QStringLiteral("Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota");
// Two rows by four columns give the eight places for classifications. Only the rows go through the
// shift.
const int kLinhasNcm[] = {85, 86};
const int kColunasNcm[] = {97, 113, 129, 145};

}  // namespace

namespace tavro::printing::outbound::bolsaro {

// tirsana.cpp builds its shifted cells from this map in statics set up in no fixed order with this
// file's; constinit keeps this one constant-initialised, ahead of them.
constinit const Mapa kBolsaro = {
    .cabecalho = forma::kCabecalho,
    .operacao = {14, 58},
    .fiscal = {18, 110},
    .inscricao = {23, 104},
    .titulos = 26,
    .colunasTitulos = kColunasTitulos,
    .itens = {kItemProduto, kQuantidade, kAliquota, kDescricaoTexto, kTotalTexto, kDescontoSuframa, 20},
    .primeiraLinha = 34,
    .valores = kValores,
    .substituicao = kSubstituicao,
    .zeros = kZeros,
    .frete = {64, 23},
    .veiculo = kVeiculo,
    .transportadora = kTransportadora,
    .volumes = kVolumes,
    .marca = {73, 59, "MARCA"},
    .quantidadeVolumes = {73, 15},
    .pedido = {75, 23},
};

// The rows and the heading cell go through the shift, while 12, 21 and 24 stay the same for each
// form. With ternova's table, rows 79 and 85 become 76 and 82, and the cell {78, 12} moves to row
// 75.
Pauta PautaFiscalForma(const Deslocamento& d)
{
    return Pauta{d.l(79), d.l(85), d.l(79), 12, 21, 24, d.p({78, 12})};
}

}  // namespace tavro::printing::outbound::bolsaro

namespace {

// ----- ternova's differences: rows, and columns of given cells

struct Forma : Deslocamento {
    // The form's real position, printed without the shift, so it must not be given in bolsaro's
    // coordinates.
    Pos numero;
    bool xx;         // bolsaro's "XX" at 6, 108
    // Counted from the shifted title row: bolsaro's 26 + 2 gives row 28, ternova's 23 + 1 gives
    // row 24.
    int vencimento;  // due-date lines below the title number
    int valor;       // value lines below it
};

// The table of differences is empty because kBolsaro already holds this form's own positions.
const Forma kBolsaroForma{{}, {4, 106}, true, 2, 3};
// The first list pairs a row of bolsaro's with ternova's; the second gives a new column to single
// cells. The order's number at {75, 23} thus lands on row 71, column 43. The cells of the second
// list are named by their place in kBolsaro, so moving the freight type, the plate or the order
// there means changing the key here too. The rows don't all rise by the same amount (14 goes up
// three, 71 goes up four), so one offset could not replace the table.
const Forma kTernova{{{{14, 11},
                       {18, 15},
                       {20, 18},
                       {21, 18},
                       {23, 20},
                       {26, 23},
                       {34, 31},
                       {61, 58},
                       {64, 61},
                       {68, 65},
                       {71, 67},
                       {73, 70},
                       {75, 71},
                       {78, 75},
                       {79, 76},
                       {80, 77},
                       {85, 82},
                       {86, 83}},
                      {{{68, 99}, 102}, {{68, 104}, 107}, {{75, 23}, 43}}},
                     {1, 127},
                     false,
                     1,
                     3};

// The one body for both forms. Positions from kBolsaro pass through f before they are printed, and
// what a shift can't express (the number's cell, the XX, the due-date distance) is read from f
// itself. A new cell printed without f would keep bolsaro's row on ternova's paper.
void corpo(NotaContexto& c, const Forma& f)
{
    using bolsaro::kBolsaro;
    TF_Nota_Faturada& tela = c.tela;
    TRDprint& rd = c.rd;
    const TQuery& nota = c.nota;
    const double sequencial = Valor(nota, "SEQUENCIAL_NOTA_SAIDA");

    // Number and header.
    if (f.xx)
        rd.Imp(6, 108, QStringLiteral("XX"));
    // Padded with zeros to six digits: 1234 prints as 001234.
    ImprimeEm(rd, f.numero, FormatFloat(QStringLiteral("000000"), tela.NumeroNota), 8);
    ImprimeCampos(rd, nota, f.campos(kBolsaro.cabecalho));
    ImprimeEm(rd, f.p(kBolsaro.operacao), CodigoOperacao(nota));
    ImprimeEm(rd, f.p(kBolsaro.fiscal), NumeroFiscalCliente(nota));
    ImprimeEm(rd, f.p(kBolsaro.inscricao), InscricaoCliente(nota));

    // Titles renumbered, then the first four.
    c.AtualizaTitulos();
    // Must follow AtualizaTitulos, or the blocks could show the titles' numbers from before the
    // renumbering.
    c.ImprimeFaturas(f.l(kBolsaro.titulos), kBolsaro.colunasTitulos, f.vencimento);

    // Items and observations.
    const bool suframa = SuframaValido(nota);
    // The row passed is the one before the first item: 34 puts bolsaro's first item on row 35, and
    // ternova's 31 puts it on row 32.
    ImprimeItensFixos(c, kBolsaro.itens, f.l(kBolsaro.primeiraLinha));

    // Totals, carrier, volumes and order.
    AbreParametrosFrete(tela, sequencial);
    ImprimeCampos(rd, nota, f.campos(kBolsaro.valores));
    ImprimeCampos(rd, nota, f.campos(kBolsaro.veiculo));
    ImprimeCampos(rd, nota, f.campos(kBolsaro.transportadora));
    ImprimeCampos(rd, nota, f.campos(kBolsaro.volumes));
    // The shifted cell needs a name of its own, since ImprimeCampos takes a pointer and a count
    // and the cell must live through the call.
    const Campo marca = f.campo(kBolsaro.marca);
    ImprimeCampos(rd, nota, {&marca, 1});
    ImprimeFixos(rd, f.textos(kBolsaro.substituicao));
    ImprimeFixos(rd, f.textos(kBolsaro.zeros));
    ImprimeEm(rd, f.p(kBolsaro.frete), TextoFrete(tela, nota));
    // A note with no volumes leaves the box blank instead of showing a zero.
    if (Valor(nota, "QUANTIDADE_VOLUMES") != 0)
        ImprimeEm(rd, f.p(kBolsaro.quantidadeVolumes), Texto(nota, "QUANTIDADE_VOLUMES"));
    ImprimeEm(rd, f.p(kBolsaro.pedido), QStringLiteral("Pedido No. - ") + Texto(nota, "NUMERO_PEDIDO"));

    // SUFRAMA line, or the tax summary and the price guideline of a customer in the country.
    if (suframa) {
        // A valid SUFRAMA registration takes the place of both the summary and the guideline.
        // Without one, a note whose UF_CLIENTE is empty prints none of the three.
        ImprimeEm(rd, f.p(kSuframa), QStringLiteral("CADASTRO SUFRAMA Nº ") + Texto(nota, "SUFRAMA"));
    } else if (!Texto(nota, "UF_CLIENTE").isEmpty()) {
        // The heading's row is shifted twice from the same constant, once as the block's row and
        // once inside the heading's cell, so both stay on one line: 78 for bolsaro, 75 for
        // ternova.
        ResumoFiscal(c, f.l(kCabecalhoResumo.linha), kColunasResumo, 22, kTextoResumo, f.p(kCabecalhoResumo));
        PautaFiscal(c, bolsaro::PautaFiscalForma(f), kTag);
    }

    // Classifications, eight at most.
    int linhasNcm[2] = {f.l(kLinhasNcm[0]), f.l(kLinhasNcm[1])};
    // The rows are shifted into a local array first: 85 and 86 become 82 and 83 for ternova.
    GradeNcm(rd, ClassificacoesNcm(ItensNcm::Saida, sequencial, "/*" + kTag + "*/"), linhasNcm, kColunasNcm);
}

PerfilNota perfil()
{
    // Both forms share this profile, so a change to the page, the numbering or the record applies
    // to both.
    PerfilNota p;
    p.pagina = {100, 165, Oito, S20cpp, true};
    p.escolha = Escolha::Setup;
    p.numeracao = Numeracao::Sequencia;
    // The same 20 closes the item settings in kBolsaro; keep the two in step.
    p.limiteCorpo = 20;
    p.registro = Registro::NotaC;
    return p;
}

}  // namespace

void impressao_nota_saida_bolsaro(TF_Nota_Faturada** tela)
{
    // The lambda binds the form, because the cycle calls a body that takes only the note's
    // context.
    ImprimeNotas(tela, perfil(), [](NotaContexto& c) { corpo(c, kBolsaroForma); });
}

void ImpressaoNotaSaidaTernova(TF_Nota_Faturada** tela)
{
    ImprimeNotas(tela, perfil(), [](NotaContexto& c) { corpo(c, kTernova); });
}
