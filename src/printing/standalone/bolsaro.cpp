// Bolsaro's and ternova's standalone notes, on the forms of their outbound notes: 100 x 165 at eight
// lines and 20 characters per inch, the set-up once, a body of at most 20 lines (items, their
// further description lines and the observations). A selection whose highest company is 3 prints
// on pelvo's form. Ternova's form has most rows higher: its positions are bolsaro's through the
// table of differences below.

#include "printing/standalone/corrida_avulsas.h"
#include "printing/common/bolsaro.h"
#include "printing/standalone/layouts.h"

#include "frame/rotinas.h"
#include "platform/db/query.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"

#include <vector>

namespace {

using namespace tavro::printing;
using namespace tavro::printing::standalone;
namespace forma = tavro::printing::formularios::bolsaro;

// ----- bolsaro's page map

const Pos kOperacao{14, 58};
// Positions in this map are bolsaro's own. Imprime passes them through f.p, f.l or f.campos, and a
// new one must go the same way to land correctly on ternova's form.
const Pos kNumeroFiscal{18, 110};
const Pos kInscricao{23, 104};
// Each of the three rows is looked up on its own: ternova gets 23, 25 and 26 for 26, 28 and 29.
const int kTitulos = 26;  // number; due date two lines below, value three
const int kColunasTitulos[] = {59, 85, 113, 139};

const Campo kItem[] = {
    {.linha = 0, .coluna = 11, .campo = "CODIGO_PRODUTO", .largura = 7, .ajuste = Ajuste::Preenche},
    {0, 79, "QUANTIDADE", "00#.###", 7, Ajuste::Preenche},
    {0, 91, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 99, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 109, "PESO", "#####.00", 6, Ajuste::Preenche},
    {0, 124, "VALOR_UNITARIO", "###,###,##0.0000", 10, Ajuste::Preenche},
    {0, 145, "VALOR_TOTAL", kValor, 10, Ajuste::Preenche},
    {0, 157, "ICMS", "#0.0"},
};
constexpr int kColunaDescricao = 20;
// From column 20, a width of 45 ends at column 64, before the quantity at 79.
constexpr int kLarguraDescricao = 45;
constexpr int kPedacosDescricao = 4;
constexpr int kColunaObservacao = 20;
// The row goes through f.l, so ternova's body is placed from 31 instead of 34.
constexpr int kLinhaAntesItens = 34;
constexpr int kLimiteCorpo = 20;

const Campo kTotais[] = {
    {61, 23, "BASE_ICMS", kValor},
    {61, 52, "IMPOSTO_ICMS", kValor},
    {61, 141, "TOTAL_PRODUTOS", kValor},
    {64, 83, "DESPESAS_ACESSORIAS", kValor},
    {64, 111, "VALOR_TOTAL_IPI", kValor},
    {64, 141, "VALOR_TOTAL", kValor},
    {68, 12, "RAZAO_SOCIAL_TRANSPORTADORA", nullptr},
    {68, 99, "TIPO_FRETE", nullptr},
    {.linha = 68, .coluna = 104, .campo = "PLACA_VEICULO", .atributo = 32},
    {.linha = 68, .coluna = 133, .campo = "CGC_TRANSPORTADORA", .comoGravado = true},
    {71, 12, "ENDERECO_TRANSPORTADORA", nullptr},
    {71, 87, "CIDADE_TRANSPORTADORA", nullptr},
    {71, 127, "UF_TRANSPORTADORA", nullptr},
    {71, 133, "INSCRICAO_ESTADUAL_TRANSP", nullptr},
    {73, 15, "QUANTIDADE_VOLUMES", nullptr},
    {73, 28, "ESPECIE_VOLUMES", nullptr},
    {73, 120, "PESO_BRUTO", "###.000"},
    {73, 141, "PESO_LIQUIDO", "###.000"},
};
// These boxes show a fixed 0,00 on both forms, whatever the note holds.
const Pos kZeros[] = {{61, 83}, {61, 111}, {64, 52}};
const Pos kFrete{64, 23};
const Pos kObservacoesAdicionais{79, 12};
const Pos kCabecalhoResumo{78, 97};
const int kColunasResumo[] = {98, 104, 117, 135, 152};
const QString kTextoResumo = QStringLiteral("Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota");
const int kLinhaNcm = 85;  // four a line
// The NCM grid has these four columns on two rows, which makes eight places.
const int kColunasNcm[] = {91, 107, 123, 139};

// ----- ternova's differences

struct Forma : Deslocamento {
    // Already the form's own position, so it is printed without passing through the differences.
    Pos numero;
    int atributoNumero;
    bool xx;  // bolsaro's "XX" at 6, 108
};

// An empty table of differences leaves bolsaro's positions as they stand.
const Forma kBolsaro{{}, {4, 106}, 32, true};
// The first list pairs a bolsaro row with ternova's, the second a bolsaro position with a new
// column. The vehicle plate at 68, 104 thus prints at 65, 107. Keys are bolsaro's numbers, so
// moving a row in the map above means changing its key here.
const Forma kTernova{{{{14, 11},
                       {18, 15},
                       {20, 18},
                       {21, 18},
                       {23, 20},
                       {26, 23},
                       {28, 25},
                       {29, 26},
                       {34, 31},
                       {61, 58},
                       {64, 61},
                       {68, 65},
                       {71, 67},
                       {73, 70},
                       {78, 75},
                       {79, 76},
                       {85, 82}},
                      {{{68, 99}, 102}, {{68, 104}, 107}}},
                     {1, 127},
                     8,
                     false};

// The body lines: each item and its further description lines, then the note's observation (two
// slices of 133) and the ICMS groups' (three each), from the line after the last item line.
CorpoLimitado Corpo(const NotaAvulsa& n, const Forma& f)
{
    // Builds the lines without printing. The check and the printing both start from this function,
    // so they count the same lines.
    CorpoLimitado corpo({kLimiteCorpo, f.l(kLinhaAntesItens), 0}, n.nota);
    for (auto itens = Itens(n, FormaItens::LimiteNS); !itens->Eof(); itens->Next()) {
        const QStringList pedacos = Pedacos(DescricaoItem(*itens), kLarguraDescricao, kPedacosDescricao);
        LinhaCorpo linha = Celulas(*itens, kItem);
        // An item without a description still takes its line, and the test keeps front() from
        // being called on an empty list.
        if (!pedacos.isEmpty())
            linha.push_back({kColunaDescricao, pedacos.front()});
        corpo.linha(std::move(linha));
        // The first piece is already on the item's line, so only the rest follow. An item with
        // three pieces takes three of the 20 lines.
        corpo.texto(kColunaDescricao, pedacos.mid(1));
    }
    corpo.texto(kColunaObservacao, PedacosJuntos(Texto(n.nota, "OBSERVACOES_CORPO"), 133, 2));
    for (const QString& texto : ObservacoesGrupo(n))
        corpo.texto(kColunaObservacao, PedacosJuntos(texto, 133, 3));
    return corpo;
}

void Imprime(NotaAvulsa& n, const Forma& f)
{
    TRDprint& rd = n.rd;
    const TQuery& nota = n.nota;
    if (f.xx)
        rd.Imp(6, 108, QStringLiteral("XX"));
    ImprimeEm(rd, f.numero, FormatFloat(QStringLiteral("000000"), n.numero), f.atributoNumero);
    ImprimeCampos(rd, nota, f.campos(forma::kCabecalho));
    ImprimeEm(rd, f.p(kOperacao), CodigoOperacao(nota));
    ImprimeEm(rd, f.p(kNumeroFiscal), NumeroFiscalCliente(nota));
    ImprimeEm(rd, f.p(kInscricao), InscricaoCliente(nota));

    // The first four titles.
    const std::vector<Titulo> titulos = Titulos(n);
    // The limit of four matches the four entries of kColunasTitulos; raising it alone would read
    // past the array.
    for (std::size_t i = 0; i < titulos.size() && i < 4; ++i) {
        rd.Imp(f.l(kTitulos), kColunasTitulos[i], AlinhaDireita(titulos[i].numero, 20));
        rd.Imp(f.l(kTitulos + 2), kColunasTitulos[i], AlinhaDireita(titulos[i].vencimento, 20));
        rd.Imp(f.l(kTitulos + 3), kColunasTitulos[i], AlinhaDireita(Mascara(kValor, titulos[i].valor), 20));
    }

    // The body is built again here and its queries run a second time, since the check keeps
    // nothing for the printing.
    Corpo(n, f).imprime(rd);

    ImprimeCampos(rd, nota, f.campos(kTotais));
    for (Pos z : kZeros)
        ImprimeEm(rd, f.p(z), QStringLiteral("0,00"));
    ImprimeEm(rd, f.p(kFrete), FreteItemLimite(nota));

    // Only the row is translated; the column is the same on both forms. Six slices take rows 79 to
    // 84 and stop just before the NCM grid at 85, or 76 to 81 before 82 on ternova's form.
    int linha = f.l(kObservacoesAdicionais.linha);
    for (const QString& p : PedacosJuntos(Texto(nota, "OBSERVACOES_ADICIONAIS"), 70, 6))
        rd.Imp(linha++, kObservacoesAdicionais.coluna, p);

    // The tax summary, its header again for every row.
    linha = f.l(kCabecalhoResumo.linha);
    for (auto resumo = LinhasTributacao(n); !resumo->Eof(); resumo->Next()) {
        // The row moves on before printing, so the first summary line falls just below the
        // heading.
        ++linha;
        // The heading goes to the same place each time. Being inside the loop, it is not printed
        // at all for a note without tax rows.
        ImprimeEm(rd, f.p(kCabecalhoResumo), kTextoResumo);
        ImprimeLinhaResumoIcms(rd, *resumo, linha, kColunasResumo, 22);
    }

    // The second row is taken as one below the translated first, because 86 has no entry in
    // ternova's table: 85 and 86 become 82 and 83.
    GradeNcm(rd, ClassificacoesNcm(ItensNcm::Avulsa, Valor(nota, "SEQUENCIAL_NOTA_SAIDA"), n.marca),
             {f.l(kLinhaNcm), f.l(kLinhaNcm) + 1}, kColunasNcm);
}

// Pairs a company number with the layout that takes over the run.
const Repasse kRepasses[] = {{3, impressao_nota_avulsa_pelvo}};

void Executa(QObject* owner, TRDprint* rdprint, const Forma& f)
{
    Layout layout;
    layout.opcoes.repasses = kRepasses;
    layout.opcoes.pagina = {100, 165, Oito, S20cpp, std::nullopt};
    layout.opcoes.escolha = Escolha::Setup;
    layout.opcoes.consulta = {QString(), false, false, false};
    // Both functions keep a reference to f, which holds because the two forms are constants that
    // live as long as the program.
    layout.confere = [&f](NotaAvulsa& n) { Corpo(n, f).confere(); };
    layout.imprime = [&f](NotaAvulsa& n) { Imprime(n, f); };
    ExecutaAvulsas(owner, rdprint, layout);
}

}  // namespace

void impressao_nota_avulsa_bolsaro(QObject* owner, TRDprint* rdprint)
{
    Executa(owner, rdprint, kBolsaro);
}

void ImpressaoNotaAvulsaTernova(QObject* owner, TRDprint* rdprint)
{
    // Shares the whole run with bolsaro; only the table of differences, the number's place and
    // attribute and the "XX" set the two apart.
    Executa(owner, rdprint, kTernova);
}
