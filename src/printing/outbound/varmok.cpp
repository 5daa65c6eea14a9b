// Varmok's outbound note: 66 x 166 pages sent to the printer port of the note's invoicing type, the
// note's own number, 14 item rows a page with carry-over totals, the NCM line and grid, and the tail
// by the client's state (tax summary and guideline block with reduction, or abroad the contract,
// the order's text and the exchange rate).

#include "printing/outbound/layouts.h"
#include "printing/common/varmok.h"
#include "printing/outbound/blocos.h"
#include "printing/outbound/skeleton.h"
#include "printing/outbound/transporte.h"
#include "printing/outbound/varmok.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"
#include "printing/common/registro.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::outbound;
namespace forma = tavro::printing::formularios::varmok;

// kVarmok holds spans over this and the two tables below, not copies, so they must keep static
// storage.
constexpr auto kCabecalho = forma::Cabecalho(64);

// Lines and columns are those of Varmok's own paper. Desloca derives the shifted forms from these
// cells, so a change here moves them too.
const Campo kTotais[] = {
    {39, 12, "BASE_ICMS", kValor},
    {39, 44, "IMPOSTO_ICMS", kValor},
    {39, 138, "TOTAL_PRODUTOS", kValor},
    {41, 80, "DESPESAS_ACESSORIAS", kValor},
    {41, 110, "VALOR_TOTAL_IPI", kValor},
    {41, 138, "VALOR_TOTAL", kValor},
    {44, 2, "RAZAO_SOCIAL_TRANSPORTADORA", nullptr},
    {44, 99, "TIPO_FRETE", nullptr},
    {.linha = 44, .coluna = 102, .campo = "PLACA_VEICULO", .atributo = 32},
    {.linha = 44, .coluna = 128, .campo = "CGC_TRANSPORTADORA", .comoGravado = true},
    {46, 2, "ENDERECO_TRANSPORTADORA", nullptr},
    {46, 82, "CIDADE_TRANSPORTADORA", nullptr},
    {46, 120, "UF_TRANSPORTADORA", nullptr},
    {46, 128, "INSCRICAO_ESTADUAL_TRANSP", nullptr},
    {48, 20, "ESPECIE_VOLUMES", nullptr},
    {48, 116, "PESO_BRUTO", "###.00"},
    {48, 142, "PESO_LIQUIDO", "###.00"},
};
const TextoFixo kZeros[] = {{39, 80, "0,00"}, {39, 110, "0,00"}, {41, 44, "0,00"}};

}  // namespace

namespace tavro::printing::outbound::varmok {

// tolvane.cpp shifts this map into a static of its own, set up in no fixed order with this file's;
// constinit keeps this one constant-initialised, ahead of them.
constinit const Mapa kVarmok = {
    .cabecalho = kCabecalho,
    .operacao = {9, 49},
    .fiscal = {12, 104},
    .inscricao = {16, 106},
    .selo = {17, 10},
    .observacoes = {38, 40, "OBSERVACOES"},
    .caixas = {kTotais, kZeros, {41, 12}, {48, 12}, {48, 50, "MARCA"}, {49, 30}},
    .asteriscos = forma::kAsteriscos,
};

// The initialiser is positional and must follow the field order of Mapa. Four neighbouring fields
// are all Pos, so swapping two of them would still compile and print values in the wrong cells.
// The result holds spans of the shifted tables, whose storage has to outlive it.
Mapa Desloca(TabelasDeslocadas& t)
{
    const Deslocamento& d = t.deslocamento();
    return {t.campos(kVarmok.cabecalho),
            d.p(kVarmok.operacao),
            d.p(kVarmok.fiscal),
            d.p(kVarmok.inscricao),
            d.p(kVarmok.selo),
            d.campo(kVarmok.observacoes),
            {t.campos(kVarmok.caixas.campos), t.textos(kVarmok.caixas.zeros), d.p(kVarmok.caixas.frete),
             d.p(kVarmok.caixas.volumes), d.campo(kVarmok.caixas.marca), d.p(kVarmok.caixas.pedido)},
            t.textos(kVarmok.asteriscos)};
}

// Takes the cells from `m` rather than from kVarmok, so that a shifted form can use it with its
// own map.
void ImprimeCabecalho(NotaContexto& c, const Mapa& m)
{
    ImprimeCampos(c.rd, c.nota, m.cabecalho);
    ImprimeEm(c.rd, m.operacao, CodigoOperacao(c.nota));
    ImprimeEm(c.rd, m.fiscal, NumeroFiscalCliente(c.nota));
    ImprimeEm(c.rd, m.inscricao, InscricaoCliente(c.nota));
}

void ImprimeSelo(NotaContexto& c, const Mapa& m)
{
    // The query is tested for rows first, so without parameters no seal line is printed.
    if (!c.tela.Q_Parametros->IsEmpty() && Valor(*c.tela.Q_Parametros, "UTILIZA_SELO_FISCAL") == 1)
        ImprimeEm(c.rd, m.selo, QStringLiteral("ESTA NF ACOMPANHA SELO FISCAL N. ") + Texto(c.nota, "SELO_FISCAL"));
}

// The caller prints the first header and the last foot; the pages in between are closed and opened
// by `transporte` while the rows print. The cursor of Q_Item_Nota and c.linha are both moved here.
int ImprimeCorpo(NotaContexto& c, Transporte& transporte, const MapaItem& item, const Mapa& m, const Corpo& corpo,
                 const QStringList& ncm, const QString& tag)
{
    TF_Nota_Faturada& tela = c.tela;
    const TQuery& nota = c.nota;
    const double sequencial = Valor(nota, "SEQUENCIAL_NOTA_SAIDA");
    AbreItens(tela, tela.Q_Item_Nota_Frig, sequencial);
    TQuery& itens = *tela.Q_Item_Nota;
    // Has to come before the first ImprimeItem: the carry-over steps rely on the dry run to know
    // whether a further row follows and how many pages there are.
    transporte.Prepara(LinhasDaBanda(itens));
    const int paginas = transporte.Paginas();
    for (itens.First(); !itens.Eof(); itens.Next())
        ImprimeItem(c.rd, transporte, itens, item);

    // Linha() is still on the last row printed, so the NCM line goes right below it, wherever the
    // rows ended.
    c.rd.Imp(transporte.Linha() + 1, 2, LinhaNcm(ncm));
    // Set to a fixed line, not to where the rows ended; ImprimeDescricaoLonga then works from
    // c.linha.
    c.linha = corpo.linhaObservacoes;
    // Without observacoesSempre, a note whose products' total equals its ICMS base gets no ICMS
    // observations: 1,000.00 against a base of 1,000.00 skips them, against 600.00 prints them.
    if (corpo.observacoesSempre || Valor(nota, "TOTAL_PRODUTOS") != Valor(nota, "BASE_ICMS")) {
        AbreObservacoes(tela, sequencial);
        for (tela.Q_Observacao->First(); !tela.Q_Observacao->Eof(); tela.Q_Observacao->Next())
            c.ImprimeDescricaoLonga(Texto(*tela.Q_Observacao, "OBSERVACAO"), 143, corpo.coluna, false);
    }
    const QStringList corpoPedido = CorpoPedido(sequencial, 85, tag);
    if (!corpoPedido.isEmpty()) {
        // The line is set afresh, so the order's text has the same place whether or not ICMS
        // observations were printed.
        c.linha = corpo.linhaPedido;
        for (const QString& texto : corpoPedido)
            c.ImprimeDescricaoLonga(texto, 143, corpo.coluna, false);
    }
    // Only the last page gets it here, as the rows are finished by now; this is the same text that
    // NotaVarmok::continua prints on the pages that carry over.
    if (paginas > 1)
        c.rd.Imp(corpo.linhaPedido, 88, kAutorizacao);

    // Comes before the value boxes, and before the callers read PERCENTUAL_BASE for the tail once
    // this has returned.
    AbreParametrosFrete(tela, sequencial);
    if (corpo.observacoesVazias || !nota.FieldByName(QStringLiteral("OBSERVACOES"))->IsNull())
        ImprimeCampos(c.rd, nota, {&m.observacoes, 1});
    ImprimeCaixasValores(c, m.caixas);
    return paginas;
}

}  // namespace tavro::printing::outbound::varmok

namespace {

using namespace tavro::printing;
using namespace tavro::printing::outbound;
// Identifies this form in its queries: it is put in an SQL comment for the NCM query and handed to
// the other query helpers.
const QString kTag = QStringLiteral("PRG#6197");

const Campo kItemProduto[] = {
    {0, 2, "CODIGO_PRODUTO", "#######", 7, Ajuste::Preenche},
    {.linha = 0, .coluna = 12, .campo = "DESCRICAO", .corte = 40},
    {0, 58, "PESO_LIQUIDO", "#####.00", 7, Ajuste::Preenche},
    {.linha = 0, .coluna = 70, .campo = "CODIGO_CLASSIFICACAO", .corte = 4},
    {0, 75, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 81, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 100, "VALOR_UNITARIO", kValor, 10, Ajuste::Preenche},
    {0, 120, "TOTAL_ITEM", kValor, 10, Ajuste::Preenche},
    {0, 136, "ALIQUOTA_ICMS", "#0.0"},
};
const Campo kQuantidade = {0, 87, "QUANTIDADE", "00#.###", 7, Ajuste::Preenche};
// Same column and cut as a product's description, and the total below shares the product's column
// too, so text rows line up with the others.
const Campo kDescricaoTexto = {.linha = 0, .coluna = 12, .campo = "DESCRICAO", .corte = 40};
const Campo kTotalTexto = {0, 120, "TOTAL_ITEM", kValor, 10, Ajuste::Preenche};
// Keeps a span and references to the constants above, not copies, so they must live as long as it
// does.
const MapaItem kItem{kItemProduto, kQuantidade, kDescricaoTexto, kTotalTexto, 2};

const FormaTransporte kTransporte{14, 19, varmok::kVarmok.asteriscos};
const varmok::Corpo kCorpo{34, 36, 2, false, true};

// Prints one note. It holds the running total and page count through `transporte`, so an object
// can't be used again for another note.
class NotaVarmok {
public:
    // Both callbacks capture `this`, so the object must stay where it was built while `transporte`
    // is in use. Later headers pass false, which keeps the seal on the first page alone.
    explicit NotaVarmok(NotaContexto& c)
        : c(c),
          tela(c.tela),
          rd(c.rd),
          nota(c.nota),
          transporte(
              rd, kTransporte, [this](int pagina, int paginas) { continua(pagina, paginas); }, [this] { cabecalho(false); })
    {
    }

    void imprime();

private:
    QString numero() const { return FormatFloat(QStringLiteral("000000"), tela.NumeroNota); }
    void cabecalho(bool primeira);
    void canhoto();
    void continua(int pagina, int paginas);
    void caudaExterior();

    NotaContexto& c;
    TF_Nota_Faturada& tela;
    TRDprint& rd;
    const TQuery& nota;
    Transporte transporte;
};

void NotaVarmok::cabecalho(bool primeira)
{
    rd.Imp(4, 106, QStringLiteral("XX"));
    rd.ImpF(4, 144, numero(), 8);
    varmok::ImprimeCabecalho(c, varmok::kVarmok);
    if (primeira)
        varmok::ImprimeSelo(c, varmok::kVarmok);
}

void NotaVarmok::canhoto()
{
    ImprimeRodapeCliente(rd, nota, 61, 30, 95);
    // The cut at 70 includes the 18 characters of the label, so 52 are left for the place itself.
    if (!nota.FieldByName(QStringLiteral("FILIAL_LOCAL_ENTREGA"))->IsNull())
        rd.Imp(62, 30,
               LimpaTextoImpressao((QStringLiteral("Local de Entrega: ") + Texto(nota, "FILIAL_LOCAL_ENTREGA")).left(70)));
    rd.ImpF(62, 144, numero(), 8);
}

// Called by `transporte` in the middle of the row loop, after the stars. It closes a page that
// carries over; the last page gets its own label and foot in imprime.
void NotaVarmok::continua(int pagina, int paginas)
{
    rd.Imp(36, 12, kAutorizacao);
    rd.Imp(56, 2, RotuloFolha(pagina, paginas, true));
    canhoto();
}

void NotaVarmok::caudaExterior()
{
    const double pedido = Valor(nota, "SEQUENCIAL_PEDIDO");
    rd.Imp(49, 60, NumeroContrato(Valor(nota, "SEQUENCIAL_NOTA_SAIDA"), kTag));
    int linha = 50;
    for (const QString& pedaco : Pedacos(ObservacaoPedido(pedido, kTag).toString(), 73, 3))
        rd.Imp(linha++, 2, pedaco);
    const QString cotacao = CotacaoPedido(pedido, kTag);
    if (!cotacao.isEmpty())
        rd.Imp(53, 2, cotacao);
}

void NotaVarmok::imprime()
{
    const double sequencial = Valor(nota, "SEQUENCIAL_NOTA_SAIDA");
    cabecalho(true);
    // Fetched once for two uses: the line below the rows and the grid above the foot.
    const QStringList ncm = ClassificacoesNcm(ItensNcm::Saida, sequencial, "/*" + kTag + "*/");

    const int paginas = varmok::ImprimeCorpo(c, transporte, kItem, varmok::kVarmok, kCorpo, ncm, kTag);

    // The tail by the client's state.
    int l;
    if (Texto(nota, "UF_CLIENTE").isEmpty()) {
        caudaExterior();
        // The page label's line, with the grid on the two lines after it: 59 and 60 here, 57 and
        // 58 for a client with a state. Both end before the foot at 61.
        l = 58;
    } else {
        // Stays at 50 when the summary is not printed; otherwise ResumoFiscal's result replaces
        // it.
        int resumo = 50;
        if (!tela.Q_Parametros->IsEmpty() && Valor(*tela.Q_Parametros, "PERCENTUAL_BASE") == 0) {
            rd.Imp(50, 2, QStringLiteral("Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"));
            static const int kColunas[] = {2, 11, 24, 49, 66};
            resumo = ResumoFiscal(c, 50, kColunas, 22);
        }
        PautaComReducao(c, resumo == 52 ? 53 : 52, paginas <= 1 ? 56 : 55, kTag);
        l = 56;
    }
    if (paginas > 1)
        rd.Imp(l, 2, RotuloFolha(paginas, paginas, false));
    static const int kColunasNcm[] = {2, 18, 34, 50};
    GradeNcm(rd, ncm, {l + 1, l + 2}, kColunasNcm);
    canhoto();
}

}  // namespace

void impressao_nota_saida_varmok(TF_Nota_Faturada** referencia)
{
    // A run standing on a note of company 6 is the chemicals form's, whatever the selection holds.
    if (EmpresaNotaCursor(**referencia) == 6) {
        impressao_nota_saida_varmok_quimica(referencia);
        // The chemicals form has already handled the run; Abort raises an exception, so the
        // profile below is not used to print the notes again.
        Abort();
    }
    PerfilNota perfil;
    perfil.pagina = {66, 166, Seis, S20cpp, false};
    perfil.escolha = Escolha::Nenhuma;
    perfil.portaFaturamento = true;
    perfil.botaoPreview = BotaoPreview::DoHost;
    perfil.tagPorta = kTag;
    perfil.numeracao = Numeracao::PropriaNota;
    perfil.limiteCorpo = 0;
    perfil.registro = Registro::Proprio;
    perfil.tag = kTag;
    perfil.serie = VarianteSerie::Estrita;
    perfil.registraSempre = true;
    // A new NotaVarmok for each note starts the running total and the page count from zero.
    ImprimeNotas(referencia, perfil, [](NotaContexto& c) { NotaVarmok(c).imprime(); });
}
