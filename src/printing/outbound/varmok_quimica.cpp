// Varmok's chemicals form (company 6, reached from the varmok export): 66 x 166 pages through the
// spooler on the printer of PrintDialog1, the note's own number, 15 body rows a page with carry-over
// totals, the NCM line and grid, the ICMS observations of the customer's region and the tail by the
// client's state (tax summary, guideline block with reduction and due dates, or abroad the contract,
// the order's text and the exchange rate).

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

#include <vector>

namespace {

using namespace tavro::printing;
using namespace tavro::printing::outbound;

// Put in an SQL comment of this form's own queries and handed to the query helpers.
const QString kTag = QStringLiteral("PRG#6811");
// A seal row without a number: neither counted nor printed after another row.
const QString kLacreVazio = QStringLiteral("NUMERO DO LACRE..........:  .");

// Varmok's form with some header, carrier and volume cells one to three columns to the right and
// the order's number a line down.
const Deslocamento kDeslocamento{{{49, 50}},
                                 {{{9, 2}, 5},
                                  {{9, 49}, 50},
                                  {{12, 2}, 5},
                                  {{12, 104}, 105},
                                  {{14, 4}, 5},
                                  {{16, 4}, 5},
                                  {{16, 95}, 96},
                                  {{44, 2}, 4},
                                  {{44, 98}, 100},
                                  {{44, 99}, 100},
                                  {{44, 102}, 104},
                                  {{46, 2}, 4},
                                  {{46, 82}, 84},
                                  {{46, 120}, 122},
                                  {{48, 20}, 22},
                                  {{48, 50}, 52},
                                  {{48, 116}, 118},
                                  {{48, 142}, 144}}};
const MapaDeslocado<varmok::Mapa> kForma{kDeslocamento, varmok::Desloca};

// A full description ends at column 61 and the classification at 66, right before the tax code at
// 67, so neither cut can grow without moving the next cell.
const Campo kItemProduto[] = {
    {0, 6, "CODIGO_PRODUTO", "#######", 7, Ajuste::Preenche},
    {.linha = 0, .coluna = 22, .campo = "DESCRICAO", .corte = 40},
    {.linha = 0, .coluna = 63, .campo = "CODIGO_CLASSIFICACAO", .corte = 4},
    {0, 67, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 75, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 97, "VALOR_UNITARIO", kValor, 10, Ajuste::Preenche},
    {0, 112, "TOTAL_ITEM", kValor, 10, Ajuste::Preenche},
    {0, 135, "ALIQUOTA_ICMS", "#0"},
    {0, 142, "ALIQUOTA_IPI", "#0"},
    {0, 150, "VALOR_IPI", kValor},
};
const Campo kQuantidade = {0, 82, "QUANTIDADE", "00#.###", 7, Ajuste::Preenche};
// Text rows start at column 12, ten columns left of a product's description, and their total is at
// 120 rather than 112.
const Campo kDescricaoTexto = {.linha = 0, .coluna = 12, .campo = "DESCRICAO", .corte = 40};
const Campo kTotalTexto = {0, 120, "TOTAL_ITEM", kValor, 10, Ajuste::Preenche};
const MapaItem kItem{kItemProduto, kQuantidade, kDescricaoTexto, kTotalTexto, 3};

const FormaTransporte kTransporte{15, 19, kForma.mapa().asteriscos};

// The ICMS observations of the products' groups for the region of the note's customer (A) or of the
// order's customer (B: loads of a marchant or of the distribution).
const QStringList& ObservacoesIcms(bool doPedido)
{
    // Built on the first call and kept. DISTINCT gives a text shared by several items once, and
    // blank texts are left out. The cut at 150 matches the first piece of descricaoLonga. A group
    // row with the decree's regime at 1 needs a customer who also has 1; a row with 0 applies to
    // both kinds of customer.
    static const QStringList a = {
        "SELECT /*" + kTag + "*/ distinct(REPLACE(SUBSTR(ITEM_GRUPO_ICMS.OBSERVACAO,1,150),CHR(13),'')) OBSERVACAO",
        QStringLiteral("  FROM TAVRO_VEN.ITEM_GRUPO_ICMS,"),
        QStringLiteral("       TAVRO_MAT.ESTADO,"),
        QStringLiteral("       TAVRO_VEN.ITEM_SAIDA_PRODUTO,"),
        QStringLiteral("       TAVRO_MAT.NOTA_SAIDA,"),
        QStringLiteral("       TAVRO_VEN.PEDIDO,"),
        QStringLiteral("       TAVRO_FIN.CLIENTE,"),
        QStringLiteral("       TAVRO_VEN.PRODUTO"),
        QStringLiteral(" WHERE ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"),
        QStringLiteral("   AND PRODUTO.SEQUENCIAL_PRODUTO = ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO"),
        QStringLiteral("   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA"),
        QStringLiteral("   AND ESTADO.UF = CLIENTE.UF"),
        QStringLiteral("   AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO"),
        QStringLiteral("   AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = PRODUTO.SEQUENCIAL_GRUPO_ICMS"),
        QStringLiteral("   AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE"),
        QStringLiteral("   AND ITEM_GRUPO_ICMS.DESTINO = ESTADO.CODIGO_REGIAO_UF"),
        QStringLiteral("   AND NOTA_SAIDA.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO"),
        QStringLiteral("   AND RTRIM(ITEM_GRUPO_ICMS.OBSERVACAO) IS NOT NULL"),
        QStringLiteral("  AND (((ITEM_GRUPO_ICMS.REGIME_RICMS_DECRETO_49113 = 1) AND (CLIENTE.REGIME_RICMS_DECRETO_49113 = 1))"),
        QStringLiteral("         OR (ITEM_GRUPO_ICMS.REGIME_RICMS_DECRETO_49113 = 0))"),
    };
    // Differs from the first in its rows only by the customer's join, on PEDIDO.CODIGO_CLIENTE
    // instead of the note's. Both must keep the column OBSERVACAO and the parameter
    // SEQUENCIAL_NOTA_SAIDA, as observacoesIcms treats them alike.
    static const QStringList b = {
        "SELECT /*" + kTag + "*/ DISTINCT REPLACE(SUBSTR(ITEM_GRUPO_ICMS.OBSERVACAO,1,150),CHR(13),'') OBSERVACAO",
        QStringLiteral("  FROM TAVRO_MAT.ESTADO,"),
        QStringLiteral("       TAVRO_VEN.PRODUTO,"),
        QStringLiteral("       TAVRO_FIN.CLIENTE,"),
        QStringLiteral("       TAVRO_VEN.PEDIDO,"),
        QStringLiteral("       TAVRO_MAT.NOTA_SAIDA,"),
        QStringLiteral("       TAVRO_VEN.ITEM_SAIDA_PRODUTO,"),
        QStringLiteral("       TAVRO_VEN.ITEM_GRUPO_ICMS"),
        QStringLiteral(" WHERE ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"),
        QStringLiteral("   AND PRODUTO.SEQUENCIAL_PRODUTO = ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO"),
        QStringLiteral("   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA"),
        QStringLiteral("   AND NOTA_SAIDA.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO"),
        QStringLiteral("   AND ESTADO.UF = CLIENTE.UF"),
        QStringLiteral("   AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO"),
        QStringLiteral("   AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = PRODUTO.SEQUENCIAL_GRUPO_ICMS"),
        QStringLiteral("   AND CLIENTE.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE"),
        QStringLiteral("   AND ITEM_GRUPO_ICMS.DESTINO = ESTADO.CODIGO_REGIAO_UF"),
        QStringLiteral("   AND RTRIM(ITEM_GRUPO_ICMS.OBSERVACAO) IS NOT NULL"),
        QStringLiteral("   AND (((ITEM_GRUPO_ICMS.REGIME_RICMS_DECRETO_49113 = 1) AND (CLIENTE.REGIME_RICMS_DECRETO_49113 = 1))"),
        QStringLiteral("            OR (ITEM_GRUPO_ICMS.REGIME_RICMS_DECRETO_49113 = 0))"),
    };
    return doPedido ? b : a;
}

// Tests for the end first, because percorreItens calls it right after moving on, when there may be
// no row to read. The match is on the whole description, so a seal row that has a number stays.
bool Oculta(const TQuery& itens)
{
    return !itens.Eof() && Texto(itens, "DESCRICAO") == kLacreVazio;
}

// Prints one note, with a running total and page count of its own in `transporte`.
class NotaQuimica {
public:
    // The callbacks capture `this`, so the object must not be moved while `transporte` is in use.
    explicit NotaQuimica(NotaContexto& c)
        : c(c),
          tela(c.tela),
          rd(c.rd),
          nota(c.nota),
          transporte(
              rd, kTransporte, [this](int pagina, int paginas) { continua(pagina, paginas); }, [this] { cabecalho(); })
    {
    }

    void imprime();

private:
    QString numero() const { return FormatFloat(QStringLiteral("000000"), tela.NumeroNota); }
    void cabecalho();
    void canhoto();
    void continua(int pagina, int paginas);
    // The rows the body loop prints: the seal row without a number is skipped after another row.
    template <typename F> void percorreItens(F&& linha);
    void descricaoLonga(const QString& texto);
    void observacoesIcms(double sequencial);
    void caudaExterior();

    NotaContexto& c;
    TF_Nota_Faturada& tela;
    TRDprint& rd;
    const TQuery& nota;
    Transporte transporte;
};

// The same for the first page and the later ones: this form has no seal line, so no flag is needed
// to tell them apart.
void NotaQuimica::cabecalho()
{
    rd.Imp(4, 108, QStringLiteral("XX"));
    rd.ImpF(4, 144, numero(), 8);
    varmok::ImprimeCabecalho(c, kForma.mapa());
}

// Closes each page: called from continua on a page that carries over and at the end of imprime on
// the last.
void NotaQuimica::canhoto()
{
    ImprimeRodapeCliente(rd, nota, 61, 31, 96);
    if (!nota.FieldByName(QStringLiteral("FILIAL_LOCAL_ENTREGA"))->IsNull())
        rd.Imp(62, 31,
               LimpaTextoImpressao((QStringLiteral("Local de Entrega: ") + Texto(nota, "FILIAL_LOCAL_ENTREGA")).left(70)));
    rd.ImpF(62, 142, numero(), 8);
}

// Runs inside the row loop, when `transporte` finds the page full and a further row to come.
void NotaQuimica::continua(int pagina, int paginas)
{
    rd.Imp(56, 3, RotuloFolha(pagina, paginas, true));
    canhoto();
}

// Used for both the dry run and the printing, so that the two see the same rows; if they differed,
// the pages counted would not be those printed. It starts from First each time and leaves the
// cursor at the end.
template <typename F> void NotaQuimica::percorreItens(F&& linha)
{
    TQuery& itens = *tela.Q_Item_Nota;
    for (itens.First(); !itens.Eof();) {
        linha(itens);
        itens.Next();
        // Looks only at the row after one just handled, so an unnumbered seal on the very first
        // row is still passed to `linha`.
        if (Oculta(itens))
            itens.Next();
    }
}

// Characters 1-150 at column 3, 151-295 at column 3 and 296-445 at column 6, each piece on a line.
void NotaQuimica::descricaoLonga(const QString& texto)
{
    // Joined before the cut, so that the offsets below count characters of the continuous text.
    const QString junto = JuntaLinhas(texto);
    // The pieces adjoin: 150 and 145 characters, then 150 more from offset 295. A text of 320
    // characters gives lines of 150, 145 and 25, the last at column 6; what comes after the 445th
    // character is not printed.
    const struct {
        int inicio;
        int tamanho;
        int coluna;
    } pedacos[] = {{0, 150, 3}, {150, 145, 3}, {295, 150, 6}};
    for (const auto& p : pedacos) {
        // mid gives an empty string past the end of the text, so a short text takes no blank lines
        // and c.linha moves only for what was printed.
        const QString pedaco = junto.mid(p.inicio, p.tamanho);
        if (pedaco.isEmpty())
            continue;
        // Prints on c.linha itself and then moves on, so callers set the line of the first piece,
        // not the one before it.
        rd.Imp(c.linha, p.coluna, pedaco);
        ++c.linha;
    }
}

// Prints from c.linha down, which the caller has to set first.
void NotaQuimica::observacoesIcms(double sequencial)
{
    TQuery& obs = *tela.Q_Observacao;
    obs.Close();
    obs.SQL().Clear();
    // Replaces the statement of the host's Q_Observacao, which keeps it afterwards. The kind of
    // load decides whose region counts, the note's customer or the order's. The text must be set
    // before the parameter, which belongs to the new statement.
    obs.SQL().SetText(ObservacoesIcms(CargaMarchantOuDistribuicao(tela)).join(QLatin1Char('\n')));
    obs.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).SetAsFloat(sequencial);
    obs.Open();
    for (obs.First(); !obs.Eof(); obs.Next())
        descricaoLonga(Texto(obs, "OBSERVACAO"));
}

// Tail for a client abroad, in place of the summary, the guideline block and the due dates.
void NotaQuimica::caudaExterior()
{
    const double pedido = Valor(nota, "SEQUENCIAL_PEDIDO");
    rd.Imp(50, 60, NumeroContrato(Valor(nota, "SEQUENCIAL_NOTA_SAIDA"), kTag));
    const QVariant observacao = ObservacaoPedido(pedido, kTag);
    if (!observacao.isNull()) {
        const QString texto = observacao.toString();
        rd.Imp(51, 2, texto.left(73));
        if (texto.size() > 73)
            rd.Imp(52, 2, texto.mid(73, 73));
    }
    const QString cotacao = CotacaoPedido(pedido, kTag);
    if (!cotacao.isEmpty())
        rd.Imp(53, 2, cotacao);
}

// The dry run has to precede the first row, and the tail needs its page count. The first header
// and the last foot are printed here, the others through the callbacks of `transporte`.
void NotaQuimica::imprime()
{
    const double sequencial = Valor(nota, "SEQUENCIAL_NOTA_SAIDA");
    cabecalho();
    const QStringList ncm = ClassificacoesNcm(ItensNcm::Saida, sequencial, "/*" + kTag + "*/");

    AbreItens(tela, tela.Q_Item_Nota_Frig, sequencial);
    // The dry run over the rows the loop prints: each line with what it adds to the total.
    std::vector<double> valores;
    // Adds an entry per printed line and not per row, so a text row with several lines counts for
    // as many in the page's capacity.
    percorreItens([&](TQuery& itens) { AcrescentaLinhasItem(itens, valores); });
    transporte.Prepara(valores);
    const int paginas = transporte.Paginas();
    // ImprimeItem takes the carry-over step before each line, so headers, stars and feet of the
    // inner pages are printed during this loop.
    percorreItens([&](TQuery& itens) { ImprimeItem(rd, transporte, itens, kItem); });

    // The NCM line, the ICMS observations and the order's body observation.
    rd.Imp(transporte.Linha() + 1, 2, LinhaNcm(ncm));
    c.linha = 36;
    observacoesIcms(sequencial);
    const QStringList corpoPedido = CorpoPedido(sequencial, 140, kTag);
    if (!corpoPedido.isEmpty()) {
        c.linha = 37;
        for (const QString& texto : corpoPedido)
            descricaoLonga(texto);
    }

    // Value boxes, carrier and volumes.
    AbreParametrosFrete(tela, sequencial);
    // A NULL field is skipped here, unlike in Varmok's own form, whose settings print the cell
    // regardless. The braces make a span of the single cell.
    if (!nota.FieldByName(QStringLiteral("OBSERVACOES"))->IsNull())
        ImprimeCampos(rd, nota, {&kForma.mapa().observacoes, 1});
    // Needs AbreParametrosFrete to have been called for this note.
    ImprimeCaixasValores(c, kForma.mapa().caixas);

    // The tail by the client's state.
    if (Texto(nota, "UF_CLIENTE").isEmpty()) {
        caudaExterior();
    } else {
        // Stays at 51 when there is no summary, that is, without parameters or with
        // PERCENTUAL_BASE other than 0.
        int resumo = 51;
        if (!tela.Q_Parametros->IsEmpty() && Valor(*tela.Q_Parametros, "PERCENTUAL_BASE") == 0) {
            rd.Imp(51, 3, QStringLiteral("Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"));
            static const int kColunas[] = {2, 11, 24, 49, 66};
            resumo = ResumoFiscal(c, 51, kColunas, 22);
        }
        PautaComReducao(c, resumo == 52 ? 53 : 52, paginas <= 1 ? 56 : 55, kTag);
        // Cut to 60 characters, so from column 5 the due dates end by column 64.
        rd.Imp(56, 5, LinhaVencimentos(Valor(nota, "CODIGO_EMPRESA"), Valor(nota, "SEQUENCIAL_NOTA_SAIDA"), kTag).left(60));
    }
    // The last page's label; the earlier pages got theirs from continua, at column 3. A note of
    // one page has none.
    if (paginas > 1)
        rd.Imp(56, 45, RotuloFolha(paginas, paginas, false));
    static const int kColunasNcm[] = {3, 18, 34, 50};
    GradeNcm(rd, ncm, {57, 58}, kColunasNcm);
    canhoto();
}

}  // namespace

void impressao_nota_saida_varmok_quimica(TF_Nota_Faturada** referencia)
{
    // No printer port is set here, as the printer comes from PrintDialog1. The note keeps its own
    // number.
    PerfilNota perfil;
    perfil.pagina = {66, 166, Seis, S20cpp, true};
    perfil.escolha = Escolha::PrintDialog1;
    perfil.botaoPreview = BotaoPreview::DoHost;
    perfil.numeracao = Numeracao::PropriaNota;
    perfil.limiteCorpo = 0;
    perfil.registro = Registro::Proprio;
    perfil.tag = kTag;
    perfil.serie = VarianteSerie::Estrita;
    perfil.registraSempre = true;
    // Each note gets a new NotaQuimica, so no running total or page number passes from one to the
    // next.
    ImprimeNotas(referencia, perfil, [](NotaContexto& c) { NotaQuimica(c).imprime(); });
}
