// Tolvane's outbound note: 66 x 166 pages on the printer port of the note's invoicing type after the
// setup, the note's own number, 13 item rows a page with carry-over totals, the NCM line and grid,
// and the tail by the client's state (tax summary and the firm's fixed lines or the guideline block
// with reduction, or abroad the contract, the order's text and the exchange rate).

#include "printing/outbound/layouts.h"
#include "printing/outbound/blocos.h"
#include "printing/outbound/skeleton.h"
#include "printing/outbound/transporte.h"
#include "printing/outbound/varmok.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"
#include "printing/common/registro.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::outbound;

const QString kTag = QStringLiteral("PRG#6721");

// Varmok's form with the header five lines down (the district at column 79), the value boxes,
// carrier and volumes three lines down.
const Deslocamento kDeslocamento{
    {{9, 14}, {12, 17}, {14, 19}, {16, 21}, {17, 22}, {39, 42}, {41, 44}, {44, 47}, {46, 49}, {48, 51}, {49, 52}},
    {{{14, 90}, 79}}};
// Stays above kTransporte, which reads the moved map's asterisks while the constants are
// initialised in the order they stand.
const MapaDeslocado<varmok::Mapa> kForma{kDeslocamento, varmok::Desloca};

const Campo kItemProduto[] = {
    {0, 2, "CODIGO_PRODUTO", "#######", 7, Ajuste::Preenche},
    {.linha = 0, .coluna = 12, .campo = "DESCRICAO", .corte = 40},
    {0, 72, "PESO_LIQUIDO", "#####.00", 7, Ajuste::Preenche},
    {.linha = 0, .coluna = 83, .campo = "CODIGO_CLASSIFICACAO", .corte = 4},
    {0, 88, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 94, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 119, "VALOR_UNITARIO", kValor, 10, Ajuste::Preenche},
    {0, 145, "TOTAL_ITEM", kValor, 10, Ajuste::Preenche},
    {0, 156, "ALIQUOTA_ICMS", "#0.0"},
};
const Campo kQuantidade = {0, 99, "QUANTIDADE", "00#.###", 7, Ajuste::Preenche};
const Campo kDescricaoTexto = {.linha = 0, .coluna = 12, .campo = "DESCRICAO", .corte = 40};
// For a row without a product code; ImprimeItem prints it only above 0, so a plain text row shows
// no amount.
const Campo kTotalTexto = {0, 120, "TOTAL_ITEM", kValor, 10, Ajuste::Preenche};
const MapaItem kItem{kItemProduto, kQuantidade, kDescricaoTexto, kTotalTexto, 3};

const FormaTransporte kTransporte{13, 24, kForma.mapa().asteriscos};
const varmok::Corpo kCorpo{37, 39, 3, true, false};

// Prints one note over one or more pages: imprime drives it from header to foot, and transporte
// calls back cabecalho and continua at each page turn.
class NotaTolvane {
public:
    // The callbacks capture this, so the object must stay where it was built: a copy or move would
    // leave them on the old one.
    explicit NotaTolvane(NotaContexto& c)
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
    void canhoto(const QString& rotuloTotal);
    void continua(int pagina, int paginas);
    void caudaExterior();
    void caudaNacional(int paginas);

    NotaContexto& c;
    TF_Nota_Faturada& tela;
    TRDprint& rd;
    const TQuery& nota;
    // Declared after rd, since members are initialised in declaration order and the constructor
    // hands rd to it.
    Transporte transporte;
};

void NotaTolvane::cabecalho(bool primeira)
{
    rd.ImpF(4, 144, numero(), 8);
    rd.Imp(8, 102, QStringLiteral("XX"));
    varmok::ImprimeCabecalho(c, kForma.mapa());
    // Continuation pages leave this out: transporte calls with primeira false.
    if (primeira)
        varmok::ImprimeSelo(c, kForma.mapa());
}

// VALOR_TOTAL is the whole note's on every page, not the page's share. The cuts count the labels
// too: "Cliente: " takes 9 of the 50 characters and leaves 41 for the name, and the delivery place
// keeps 52 of 70.
void NotaTolvane::canhoto(const QString& rotuloTotal)
{
    rd.Imp(63, 63, (QStringLiteral("Cliente: ") + Texto(nota, "NOME_CLIENTE")).left(50));
    rd.Imp(63, 115, rotuloTotal + Mascara(kValor, Valor(nota, "VALOR_TOTAL")));
    rd.ImpF(63, 144, numero(), 8);
    if (!nota.FieldByName(QStringLiteral("FILIAL_LOCAL_ENTREGA"))->IsNull())
        rd.Imp(64, 30,
               LimpaTextoImpressao((QStringLiteral("Local de Entrega: ") + Texto(nota, "FILIAL_LOCAL_ENTREGA")).left(70)));
}

// Called by Passo on the page being left, before the new one opens, so pagina is still that page's
// number.
void NotaTolvane::continua(int pagina, int paginas)
{
    rd.Imp(39, 12, kAutorizacao);
    rd.Imp(52, 2, RotuloFolha(pagina, paginas, true));
    canhoto(QStringLiteral("Valor Total: "));
}

void NotaTolvane::caudaExterior()
{
    const double pedido = Valor(nota, "SEQUENCIAL_PEDIDO");
    rd.Imp(52, 60, NumeroContrato(Valor(nota, "SEQUENCIAL_NOTA_SAIDA"), kTag));
    const QVariant observacao = ObservacaoPedido(pedido, kTag);
    if (!observacao.isNull()) {
        const QString texto = observacao.toString();
        for (int i = 0; i < 7 && (i == 0 || i * 73 < texto.size()); ++i)
            rd.Imp(53 + i, 2, texto.mid(i * 73, 73));
    }
    const QString cotacao = CotacaoPedido(pedido, kTag);
    if (!cotacao.isEmpty())
        rd.Imp(55, 2, cotacao);
}

// The tax summary, then the firm's fixed lines for a service note of category 99 or the guideline
// block with reduction.
void NotaTolvane::caudaNacional(int paginas)
{
    int linha = c.linha;
    // Q_Parametros is read as it stands, so it must be open before the tail is printed; without a
    // row the summary is left out.
    if (!tela.Q_Parametros->IsEmpty() && Valor(*tela.Q_Parametros, "PERCENTUAL_BASE") == 0) {
        rd.Imp(53, 2, QStringLiteral("Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"));
        static const int kColunas[] = {2, 11, 24, 49, 66};
        linha = ResumoFiscal(c, 53, kColunas, 22);
    }
    if (Texto(nota, "ESPECIE") == QLatin1String("NS") && Valor(nota, "CATEGORIA_PEDIDO_NOTA") == 99) {
        for (const QString& texto : TextosLayout(QStringLiteral("tolvane"), 3))
            rd.Imp(++linha, 2, texto);
        // Such a note gets no guideline block.
        return;
    }
    PautaComReducao(c, linha == 55 ? 56 : 55, paginas <= 1 ? 60 : 59, kTag);
}

// The order matters: transporte prints a header only after a page turn, so the first one is
// printed here; the body and the grid share the NCM list; and the tail needs the page count that
// the body returns.
void NotaTolvane::imprime()
{
    const double sequencial = Valor(nota, "SEQUENCIAL_NOTA_SAIDA");
    cabecalho(true);
    const QStringList ncm = ClassificacoesNcm(ItensNcm::Saida, sequencial, "/*" + kTag + "*/");

    const int paginas = varmok::ImprimeCorpo(c, transporte, kItem, kForma.mapa(), kCorpo, ncm, kTag);

    // The tail by the client's state.
    if (Texto(nota, "UF_CLIENTE").isEmpty())
        caudaExterior();
    else
        caudaNacional(paginas);
    // Earlier pages got their sheet label from continua; the last gets it here, and a single page
    // has none.
    if (paginas > 1)
        rd.Imp(52, 2, RotuloFolha(paginas, paginas, false));
    static const int kColunasNcm[] = {2, 18, 34, 50};
    GradeNcm(rd, ncm, {60, 61}, kColunasNcm);
    canhoto(QStringLiteral("Total: "));
}

}  // namespace

void impressao_nota_saida_tolvane(TF_Nota_Faturada** referencia)
{
    PerfilNota perfil;
    perfil.pagina = {66, 166, Seis, S20cpp, true};
    perfil.escolha = Escolha::Setup;
    perfil.portaFaturamento = true;
    perfil.botaoPreview = BotaoPreview::DoHost;
    perfil.tagPorta = kTag;
    // The number is the note's stored one, and a note without it is refused instead of drawing
    // from the sequence.
    perfil.numeracao = Numeracao::PropriaNota;
    // No body limit, because the rows carry over to further pages.
    perfil.limiteCorpo = 0;
    perfil.registro = Registro::Proprio;
    perfil.tag = kTag;
    perfil.serie = VarianteSerie::Estrita;
    perfil.registraSempre = true;
    ImprimeNotas(referencia, perfil, [](NotaContexto& c) { NotaTolvane(c).imprime(); });
}
