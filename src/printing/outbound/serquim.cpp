// Serquim's outbound note: 72 x 83 sheets at ten characters per inch on the printer port of the
// note's invoicing type after the setup, the note's own number, bills three a line, 11 body rows a
// sheet with carried totals, the tax line of a public-body sale or of the reduced bases, and the stub.

#include "printing/outbound/layouts.h"
#include "printing/common/serquim.h"
#include "printing/outbound/blocos.h"
#include "printing/outbound/skeleton.h"
#include "printing/outbound/transporte.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::outbound;
namespace forma = tavro::printing::formularios::serquim;

// The shared form supplies the positions; this layout only names its own columns for the customer
// and the date.
constexpr auto kCabecalho = forma::Cabecalho("NOME_CLIENTE", "DATA_SAIDA");

// Bills: due date and value of the three places of a line.
const int kColunasFatura[3][2] = {{8, 19}, {34, 45}, {60, 71}};

// Fields that product rows have in common, on a line relative to the current one. Description,
// quantity and rate are kept apart because linha chooses them by unit and by the SUFRAMA flag. The
// classification is cut to 4 characters, columns 36 to 39, so that it ends before the tax
// situation at 40.
const Campo kProduto[] = {
    forma::kCodigo,
    {.linha = 0, .coluna = 31, .campo = "CODIGO_NATUREZA_OPERACAO", .corte = 25, .atributo = 32},
    {.linha = 0, .coluna = 36, .campo = "CODIGO_CLASSIFICACAO", .corte = 4, .atributo = 32},
    {.linha = 0, .coluna = 40, .campo = "CODIGO_SITUACAO_TRIBUTARIA", .atributo = 32},
    {.linha = 0, .coluna = 44, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3, .atributo = 32},
    forma::kValorUnitario,
    forma::Total("TOTAL_ITEM"),
};
const Campo kDescricao = {.linha = 0, .coluna = 8, .campo = "DESCRICAO", .corte = 27, .atributo = 32};
constexpr Campo kQuantidade = forma::Quantidade("QUANTIDADE");
// Built by the same helper as the quantity, so on KG rows the weight falls in the quantity's
// place.
constexpr Campo kPeso = forma::Quantidade("PESO_LIQUIDO");
// Kept out of kProduto because a note under a valid SUFRAMA registration prints no rate.
const Campo kAliquota = {.linha = 0,
                         .coluna = 76,
                         .campo = "ALIQUOTA_ICMS",
                         .mascara = "#0",
                         .largura = 2,
                         .ajuste = Ajuste::Preenche,
                         .atributo = 32};
// Uses the shape of the item totals, so the discount lines up under them.
constexpr Campo kDesconto = forma::Total("DESCONTO_SUFRAMA");
// Text rows have no codes to the right of the description, so 40 characters are allowed here
// against 27 on product rows.
const Campo kTexto = {.linha = 0, .coluna = 8, .campo = "DESCRICAO", .corte = 40, .atributo = 32};
constexpr Campo kTotalTexto = forma::Total("TOTAL_ITEM");
// The seal prints as a text row.
const MapaTextoCorpo kTextoCorpo{64, kDesconto, kTexto, kTexto, kTotalTexto};

const Campo kImpostos[] = {
    {47, 3, "BASE_ICMS", kValor, 10, Ajuste::Preenche},
    {47, 20, "IMPOSTO_ICMS", kValor, 10, Ajuste::Preenche},
    {47, 70, "TOTAL_PRODUTOS", kValor, 10, Ajuste::Preenche},
};
// The carrier's state, the volumes and the order.
const Campo kVolumes[] = {
    {54, 63, "UF_TRANSPORTADORA", nullptr},
    {56, 6, "QUANTIDADE_VOLUMES", nullptr},
    {56, 19, "ESPECIE_VOLUMES", nullptr},
    {56, 33, "MARCA", nullptr},
    {56, 70, "PESO_LIQUIDO", "###.00", 10, Ajuste::Preenche},
    {.linha = 58, .coluna = 7, .campo = "NUMERO_PEDIDO", .atributo = 64},
    {.linha = 58, .coluna = 28, .campo = "CODIGO_REPRESENTANTE", .atributo = 64},
};
const std::vector<Campo> kTotais = Junta({kImpostos, forma::kValoresTransportadora, kVolumes});
const CaixasTransportadora kCaixas{kTotais,
                                   {49, 3},
                                   {52, 65},
                                   {54, 66, "INSCRICAO_ESTADUAL_TRANSP", nullptr},
                                   {56, 56, "PESO_BRUTO", "###.00", 10, Ajuste::Preenche}};

// A sheet that brought a total in and goes on holds ten rows, so that its carry line stays off the
// authorisation text of line 37.
const FormaTransporte kTransporte{
    11, 24, forma::kAsteriscos, 0, 0, PaginaTrazida::UmaMenosSeguir, &kTransportarPontos, &kDeTransportePontos};

// Prints one note, with two positions kept between the methods: transporte holds the body line and
// the carried total, and c.linha holds the next free line under the tax line. observacoes sets
// c.linha and imprime goes on from it for the classifications, so their order matters.
class NotaSerquim {
public:
    // transporte keeps callbacks that point to this object, so it must stay where it was built
    // until imprime returns. It is initialised last because the callbacks use the references above
    // it.
    explicit NotaSerquim(NotaContexto& c)
        : c(c),
          tela(c.tela),
          rd(c.rd),
          nota(c.nota),
          transporte(
              rd, kTransporte, [this](int folha, int folhas) { continua(folha, folhas); }, [this] { cabecalho(false); })
    {
    }
    void imprime();

private:
    // Padded with zeros to six digits: number 1234 prints as "001234", in the header and on the
    // stub alike.
    QString numero() const { return FormatFloat(QStringLiteral("000000"), tela.NumeroNota); }
    void cabecalho(bool primeira);
    void faturas();
    void linha(const TQuery& itens, bool suframa);
    void continua(int folha, int folhas);
    void canhoto();
    void linhaImposto();
    void observacoes();
    void caixas();

    NotaContexto& c;
    TF_Nota_Faturada& tela;
    TRDprint& rd;
    const TQuery& nota;
    Transporte transporte;
};

// Runs for the first sheet from imprime and for continued sheets from transporte. The part after
// the early return, the time and the fiscal seal, belongs to the first sheet only.
void NotaSerquim::cabecalho(bool primeira)
{
    rd.Imp(6, 52, QStringLiteral("XX"));
    rd.ImpF(6, 70, numero(), 8);
    ImprimeCampos(rd, nota, kCabecalho);
    rd.ImpF(11, 28, CodigoOperacao(nota), 128);
    rd.Imp(14, 53, NumeroFiscalCliente(nota));
    rd.Imp(18, 53, InscricaoCliente(nota));
    if (!primeira)
        return;
    // The time is taken while printing, from GetDataServidor, not from the note's row.
    rd.Imp(18, 74, GetDataServidor().toString(QStringLiteral("HH:mm:ss")));
    if (!tela.Q_Parametros->IsEmpty() && Valor(*tela.Q_Parametros, "UTILIZA_SELO_FISCAL") == 1)
        rd.Imp(19, 14, QStringLiteral("ESTA NF ACOMPANHA SELO FISCAL N. ") + Texto(nota, "SELO_FISCAL"));
}

void NotaSerquim::faturas()
{
    TQuery* fatura = tela.Q_Fatura;
    // The query belongs to the form and can still be open from the note before, so it is closed
    // before the new key is bound.
    fatura->Close();
    fatura->ParamByName(QStringLiteral("Sequencial_Nota_Saida")).SetAsFloat(Valor(nota, "SEQUENCIAL_NOTA_SAIDA"));
    fatura->Open();
    int l = 21;
    int i = 0;
    for (fatura->First(); !fatura->Eof(); fatura->Next(), ++i) {
        if (i > 0 && i % 3 == 0)
            ++l;
        const int* col = kColunasFatura[i % 3];
        rd.Imp(l, col[0], Texto(*fatura, "DATA_VENCIMENTO"));
        rd.Imp(l, col[1], AlinhaDireita(Mascara(kValor, Valor(*fatura, "VALOR")), 10));
    }
    fatura->Close();
}

// Prints one body row on the line where transporte stands. It does not advance, so the step must
// have been taken before the call.
void NotaSerquim::linha(const TQuery& itens, bool suframa)
{
    const int l = transporte.Linha();
    // A true result means that the row was a text row and has been printed; the product columns
    // must not be laid over it.
    if (ImprimeLinhaTexto(rd, nota, itens, l, kTextoCorpo))
        return;
    ImprimeCampos(rd, itens, kProduto, l);
    // Blanks around the unit are ignored, but the comparison is case-sensitive.
    if (Texto(itens, "CODIGO_UNIDADE_MEDIDA").trimmed() == QLatin1String("KG")) {
        // The description is cut to 20 characters here, instead of 27, to leave room for the
        // quantity that is appended to it.
        rd.ImpF(l, 8,
                LimpaTextoImpressao(Texto(itens, "DESCRICAO").left(20)) + QStringLiteral(" - ") +
                    Mascara("00#.###", Valor(itens, "QUANTIDADE")),
                32);
        ImprimeCampos(rd, itens, {&kPeso, 1}, l);
    } else {
        ImprimeCampos(rd, itens, {&kDescricao, 1}, l);
        ImprimeCampos(rd, itens, {&kQuantidade, 1}, l);
    }
    if (!suframa)
        ImprimeCampos(rd, itens, {&kAliquota, 1}, l);
}

// Needed on every sheet: continua prints it on those that go on, imprime on the last. The value is
// the total of the whole note, not of the sheet.
void NotaSerquim::canhoto()
{
    rd.ImpF(69, 24, LimpaTextoImpressao(Texto(nota, "NOME_CLIENTE").left(60)), 64);
    rd.Imp(69, 57, PreencheEsquerda(nullptr, Mascara("#0.00", Valor(nota, "VALOR_TOTAL")), 10));
    rd.ImpF(69, 71, numero(), 8);
}

// Called by transporte when a sheet is full and another follows. The last sheet gets its label
// from imprime, which passes false to RotuloFolha where this passes true.
void NotaSerquim::continua(int folha, int folhas)
{
    rd.ImpF(37, 8, kAutorizacao, 32);
    rd.Imp(65, 13, RotuloFolha(folha, folhas, true));
    canhoto();
}

// Line 59: the ICMS a public body is spared, or the reduced bases by rate.
void NotaSerquim::linhaImposto()
{
    const double sequencial = Valor(nota, "SEQUENCIAL_NOTA_SAIDA");
    // This branch returns even when it prints nothing, so a sale to a public body never shows the
    // reduced bases.
    if (Valor(nota, "VENDA_ORGAO_PUBLICO") != 0) {
        // The tax is worked out and rounded item by item, then summed. An item with base 1000,
        // reduction 30 and rate 18 gives 1000 - 300 = 700, and 18% of that is 126.00. Rounding
        // only the sum could differ by cents.
        auto q = NovaQuery({
            " SELECT SUM(V.VALOR_ICMS) VALOR_ICMS",
            "   FROM (",
            "          SELECT ROUND(((IP.BASE_CALCULO - ROUND((IP.BASE_CALCULO * (IG.REDUCAO/100)),2)) * (IG.ALIQUOTA / 100 )),2) VALOR_ICMS",
            "            FROM TAVRO_VEN.ITEM_GRUPO_ICMS IG,   ",
            "                 TAVRO_MAT.ESTADO ES,            ",
            "                 TAVRO_VEN.ITEM_SAIDA_PRODUTO IP,",
            "                 TAVRO_MAT.NOTA_SAIDA NS,        ",
            "                 TAVRO_VEN.PEDIDO PE,            ",
            "                 TAVRO_FIN.CLIENTE CL,           ",
            "                 TAVRO_VEN.PRODUTO PR            ",
            "           WHERE IP.SEQUENCIAL_NOTA_SAIDA       = :sequencial_nota_saida         ",
            "             AND PR.SEQUENCIAL_PRODUTO          = IP.SEQUENCIAL_PRODUTO          ",
            "             AND NS.SEQUENCIAL_NOTA_SAIDA       = IP.SEQUENCIAL_NOTA_SAIDA       ",
            "             AND ES.UF                          = CL.UF                          ",
            "             AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = PE.SEQUENCIAL_CATEGORIA_PEDIDO ",
            "             AND IG.SEQUENCIAL_GRUPO_ICMS       = PR.SEQUENCIAL_GRUPO_ICMS       ",
            "             AND CL.CODIGO_CLIENTE              = NS.CODIGO_CLIENTE              ",
            "             AND IG.DESTINO                     = ES.CODIGO_REGIAO_UF            ",
            "             AND NS.SEQUENCIAL_PEDIDO           = PE.SEQUENCIAL_PEDIDO           ",
            "             AND IG.ALIQUOTA                     > 0 ",
            "        )V",
        });
        q->ParamByName(QStringLiteral("sequencial_nota_saida")).SetAsFloat(sequencial);
        q->Open();
        // A SUM without GROUP BY returns one row even when no item matches, with NULL in it. The
        // test on the value is therefore what keeps the line blank, not IsEmpty.
        if (!q->IsEmpty() && Valor(*q, "VALOR_ICMS") > 0)
            rd.ImpF(59, 2, QStringLiteral("Valor do ICMS descontado R$ ") + Mascara("#,###,##0.00", Valor(*q, "VALOR_ICMS")), 32);
        return;
    }
    // The joins repeat a tax row for each matching item, and DISTINCT brings the repeats back to
    // one: a row of rate 18 and base 500 in a note with three such items adds 500, not 1500.
    // TRIM_SCALE drops trailing zeros, so 18.00 reads "Base C.Reduz.18%.R$".
    auto q = NovaQuery({
        " SELECT V.ALIQUOTA,",
        "        'Base C.Reduz.' || TRIM_SCALE(V.aliquota) || '%.R$' OBSERVACAO, ",
        "        SUM(V.BASE_CALCULO) BASE_CALCULO",
        "   FROM (",
        "          SELECT DISTINCT TRIBUTACAO_SAIDA.ALIQUOTA,TRIBUTACAO_SAIDA.BASE_CALCULO",
        "            FROM TAVRO_VEN.ITEM_GRUPO_ICMS,",
        "                 TAVRO_MAT.ESTADO,",
        "                 TAVRO_VEN.ITEM_SAIDA_PRODUTO,",
        "                 TAVRO_MAT.NOTA_SAIDA,",
        "                 TAVRO_VEN.PEDIDO,",
        "                 TAVRO_FIN.CLIENTE,",
        "                 TAVRO_VEN.PRODUTO,",
        "                 TAVRO_FIS.TRIBUTACAO_SAIDA ",
        "           WHERE ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
        "             AND PRODUTO.SEQUENCIAL_PRODUTO                  = ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO ",
        "             AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA            = ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA ",
        "             AND ESTADO.UF                                   = CLIENTE.UF ",
        "             AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO ",
        "             AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS       = PRODUTO.SEQUENCIAL_GRUPO_ICMS ",
        "             AND CLIENTE.CODIGO_CLIENTE                      = NOTA_SAIDA.CODIGO_CLIENTE ",
        "             AND ITEM_GRUPO_ICMS.DESTINO                     = ESTADO.CODIGO_REGIAO_UF ",
        "             AND NOTA_SAIDA.SEQUENCIAL_PEDIDO                = PEDIDO.SEQUENCIAL_PEDIDO ",
        "             AND RTRIM(TRIBUTACAO_SAIDA.OBSERVACOES) IS NOT NULL ",
        "             AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA            = TRIBUTACAO_SAIDA.SEQUENCIAL_NOTA_SAIDA ",
        "             AND TRIBUTACAO_SAIDA.ALIQUOTA > 0 ",
        "             AND ITEM_GRUPO_ICMS.REDUCAO   > 0 ",
        "        )V GROUP BY ALIQUOTA ",
        " ORDER BY ALIQUOTA ",
    });
    q->ParamByName(QStringLiteral("sequencial_nota_saida")).SetAsFloat(sequencial);
    q->Open();
    // Two rate groups fit the line; a further one would print over the second.
    static const int kColunas[2][2] = {{2, 15}, {27, 40}};
    int i = 0;
    // The query is ordered by rate, so with more than two groups the two lowest rates are the ones
    // printed.
    for (q->First(); !q->Eof() && i < 2; q->Next(), ++i) {
        rd.ImpF(59, kColunas[i][0], Texto(*q, "OBSERVACAO"), 64);
        rd.ImpF(59, kColunas[i][1], PreencheEsquerda(nullptr, Mascara(kValor, Valor(*q, "BASE_CALCULO")), 10), 64);
    }
}

// The note's observations, 70 characters a line from line 60, when the products' total is not the
// ICMS base.
void NotaSerquim::observacoes()
{
    // Set before the early return, because imprime places the classifications from c.linha even
    // when no observation is printed.
    c.linha = 60;
    AbreObservacoes(tela, Valor(nota, "SEQUENCIAL_NOTA_SAIDA"), true);
    // An exact comparison: a difference of one cent is enough to print the observations.
    if (Valor(nota, "TOTAL_PRODUTOS") == Valor(nota, "BASE_ICMS"))
        return;
    for (tela.Q_Observacao->First(); !tela.Q_Observacao->Eof(); tela.Q_Observacao->Next()) {
        for (const QString& pedaco : Pedacos(JuntaLinhas(Texto(*tela.Q_Observacao, "OBSERVACAO")), 70, 3))
            rd.ImpF(c.linha++, 2, LimpaTextoImpressao(pedaco), 64);
    }
}

void NotaSerquim::caixas()
{
    ImprimeCaixasTransportadora(c, kCaixas);
    // Only the representative's name is cut, at 30 characters; the phone follows it directly, with
    // no separator.
    rd.ImpF(57, 13,
            LimpaTextoImpressao(QStringLiteral("Vendedor: ") + Texto(nota, "NOME_FANTASIA_REPRESENTANTE").left(30) +
                                Texto(nota, "FONE_REPRESENTANTE")),
            64);
    rd.Imp(58, 35, QStringLiteral("Seq.") + Mascara("000", Valor(nota, "ORDEM_CARREGAMENTO")));
}

// The header and the bills come before the body because the body can turn the sheet, and they
// belong on the first one. What follows the body lands on the last sheet, with the totals, the
// observations and the classifications.
void NotaSerquim::imprime()
{
    const double sequencial = Valor(nota, "SEQUENCIAL_NOTA_SAIDA");
    cabecalho(true);
    // Worked out once for the note and handed to each row, where it suppresses the rate.
    const bool suframa = SuframaValido(nota);
    faturas();

    AbreItens(tela, tela.Q_Item_Nota_Serquim, sequencial);
    // Q_Item_Nota is dereferenced only after AbreItens, which was handed Q_Item_Nota_Serquim. The
    // call takes the rows through transporte, has linha print them and returns the number of
    // sheets, which decides the labels below.
    const int folhas = ImprimeLinhasCorpo(transporte, *tela.Q_Item_Nota, [&](const TQuery& itens) { linha(itens, suframa); });

    linhaImposto();
    // Must run before the classifications, which start at the line it leaves behind.
    observacoes();
    if (folhas > 1)
        rd.Imp(37, 8, kAutorizacao);
    caixas();
    if (folhas > 1)
        rd.Imp(65, 13, RotuloFolha(folhas, folhas, false));

    // Classifications, four a line, eight at most.
    const QStringList ncm = ClassificacoesNcm(ItensNcm::Saida, sequencial, QStringLiteral("/*PRG#6197*/"));
    if (folhas > 1)
        ++c.linha;
    static const int kColunasNcm[] = {2, 18, 34, 50};
    for (int i = 0; i < ncm.size() && i < 8; ++i) {
        // The fifth entry opens the second line and i % 4 starts the columns again, so the sixth
        // stands at column 18 of that line. Entries past the eighth are dropped.
        if (i == 4)
            ++c.linha;
        rd.ImpF(c.linha, kColunasNcm[i % 4], ncm[i], 64);
    }
    canhoto();
}

}  // namespace

void impressao_nota_saida_serquim(TF_Nota_Faturada** referencia)
{
    PerfilNota perfil;
    perfil.pagina = {72, 83, Seis, S10cpp, true};
    perfil.escolha = Escolha::Setup;
    perfil.portaFaturamento = true;
    perfil.botaoPreview = BotaoPreview::DoHost;
    // Has to follow the assignment of the whole page above, which would otherwise overwrite it.
    perfil.pagina.preview = true;
    perfil.numeracao = Numeracao::PropriaNota;
    perfil.limiteCorpo = 0;
    perfil.registro = Registro::Proprio;
    perfil.serie = VarianteSerie::ControleNumeracao;
    // Each note gets its own object, so the body line and the carried total start afresh.
    ImprimeNotas(referencia, perfil, [](NotaContexto& c) { NotaSerquim(c).imprime(); });
}
