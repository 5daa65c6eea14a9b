// Serquim's standalone note, on the form of its outbound notes: 72 x 83 at six lines and 10
// characters per inch, the set-up once (the preview box on, its print button disabled), products
// from line 25 and services from line 39 of every sheet, both carried over (10 product lines a
// sheet, 5 service lines a pass), then the tax lines: for a sale to a public body the ICMS left out
// of the price, otherwise the reduced ICMS bases.

#include "printing/standalone/corrida_avulsas.h"
#include "printing/standalone/layouts.h"
#include "printing/common/serquim.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/db/query.h"
#include "platform/format/format_datetime.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"
#include "printing/common/registro.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::standalone;
namespace forma = tavro::printing::formularios::serquim;

constexpr int kExpandido = 8;
using forma::kCpp12;
using forma::kCpp17;
constexpr int kCpp20 = 128;

// Qualified because this file declares its own Cabecalho further down, which prints the fields
// built here; the two names passed are the columns of the note's query that fill the client and
// date boxes on this form.
constexpr auto kCabecalho = forma::Cabecalho("NOME_CLIENTE", "DATA_SAIDA");
// Starting columns of the three bills on a line. The value goes 11 columns to the right of its due
// date, so at 19, 45 and 71.
constexpr int kColunasVencimento[] = {8, 34, 60};

// Row 0 is relative: the line is supplied for each item when ImprimeProduto is called. The fields
// read the columns selected in ItensDoTipo, so an alias renamed there must be renamed here too.
// The description is not in this list, since its width and column belong to Areas.
const Campo kProduto[] = {
    {.linha = 0, .coluna = 31, .campo = "CODIGO_NATUREZA_OPERACAO", .corte = 25, .atributo = kCpp12},
    {.linha = 0, .coluna = 36, .campo = "CODIGO_CLASSIFICACAO", .corte = 4, .atributo = kCpp12},
    {.linha = 0, .coluna = 40, .campo = "CODIGO_SITUACAO_TRIBUTARIA", .atributo = kCpp12},
    {.linha = 0, .coluna = 44, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3, .atributo = kCpp12},
    {.linha = 0,
     .coluna = 46,
     .campo = "QUANTIDADE",
     .mascara = "00#.###",
     .largura = 7,
     .ajuste = Ajuste::Preenche,
     .atributo = kCpp12},
    forma::kValorUnitario,
    forma::Total("VALOR_TOTAL"),
    {.linha = 0, .coluna = 76, .campo = "ICMS", .mascara = "#0", .atributo = kCpp12},
};

// Geometry handed to CorpoDuasAreas. The widths count characters at 12 per inch while the columns
// count 10 per inch: 27 characters take 22.5 columns, so a description starting at column 8 ends
// just before the operation code at column 31. The following pieces can be 32 wide because no item
// fields stand beside them.
DuasAreas Areas()
{
    DuasAreas d{25, 25, 39};
    d.larguraProduto = 27;
    d.larguraProdutoSeguinte = 32;
    d.pedacosProduto = 7;
    d.colunaProduto = 8;
    d.larguraServico = 27;
    d.colunaServico = 8;
    d.atributoProduto = kCpp12;
    d.atributoServico = kCpp12;
    d.retidoComAliquota = false;
    return d;
}

// The same two boxes that Imprime fills with the ISS and the services total on the last sheet. A
// sheet the note goes on from gets asterisks there instead, so a position moved in one place must
// be moved in the other.
const TextoFixo kAsteriscosServicos[] = {{42, 70, "******"}, {44, 70, "******"}};

const Campo kImpostos[] = {
    {47, 3, "BASE_ICMS", kValor, 10, Ajuste::Preenche},
    {47, 20, "IMPOSTO_ICMS", kValor, 10, Ajuste::Preenche},
    {49, 3, "FRETE", kValor, 10, Ajuste::Preenche},
};
// The carrier's state and document, the volumes and the stub.
const Campo kVolumes[] = {
    {54, 62, "UF_TRANSPORTADORA", nullptr},
    {54, 66, "INSCRICAO_ESTADUAL_TRANSP", nullptr},
    {56, 6, "QUANTIDADE_VOLUMES", nullptr},
    {56, 19, "ESPECIE_VOLUMES", nullptr},
    {56, 33, "MARCA", nullptr},
    {56, 56, "PESO_BRUTO", "###.00", 10, Ajuste::Preenche},
    {56, 70, "PESO_LIQUIDO", "###.00", 10, Ajuste::Preenche},
    {.linha = 69, .coluna = 24, .campo = "NOME_CLIENTE", .corte = 60, .atributo = kCpp17},
    {69, 57, "VALOR_TOTAL", "#0.00", 10, Ajuste::Preenche},
};
// Joined once, when the program starts, so that Imprime can print the stored values of the last
// sheet in a single call. Only fields of the note's own record belong here; the calculated totals
// are printed separately.
const std::vector<Campo> kTotais = Junta({kImpostos, forma::kValoresTransportadora, kVolumes});

// The ICMS, IPI (when the configuration recovers it) and ISS of the items, less the base reduction
// and the note's discounts: what a sale to a public body leaves out of the price.
const QStringList kDescontoIcms = {
    QStringLiteral("SELECT SUM(X.VALOR_ICMS) VALOR_ICMS FROM ("),
    QStringLiteral(" SELECT (ROUND(V.BASE_CALCULO * V.ALIQUOTA) / 100) VALOR_ICMS FROM ("),
    QStringLiteral(
        "  SELECT (I.VALOR_TOTAL - (I.VALOR_TOTAL * (I.REDUCAO_BASE_ICMS/100)) - (I.VALOR_TOTAL * (D.DESCONTO/100))) BASE_CALCULO,"),
    QStringLiteral("         I.ICMS ALIQUOTA"),
    QStringLiteral("    FROM TAVRO_MAT.ITEM_NOTA_SERVICO I, TAVRO_FIS.SITUACAO_TRIBUTARIA S,"),
    QStringLiteral("         (SELECT COALESCE(SUM(A.PERCENTUAL),0) DESCONTO FROM TAVRO_MAT.NOTA_SAIDA_DESCONTO A"),
    QStringLiteral("           WHERE A.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida) D"),
    QStringLiteral("   WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"),
    QStringLiteral("     AND I.CODIGO_SITUACAO_TRIBUTARIA = S.CODIGO_SITUACAO_TRIBUTARIA"),
    QStringLiteral("  UNION ALL"),
    QStringLiteral("  SELECT (ITEM.VALOR_TOTAL - (ITEM.VALOR_TOTAL * (D.DESCONTO/100))) BASE_CALCULO, ITEM.IPI ALIQUOTA"),
    QStringLiteral("    FROM TAVRO_MAT.ITEM_NOTA_SERVICO ITEM, TAVRO.CONFIG_TAVRO, TAVRO_FIS.SITUACAO_TRIBUTARIA S,"),
    QStringLiteral("         (SELECT COALESCE(SUM(A.PERCENTUAL),0) DESCONTO FROM TAVRO_MAT.NOTA_SAIDA_DESCONTO A"),
    QStringLiteral("           WHERE A.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida) D"),
    QStringLiteral("   WHERE ITEM.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"),
    QStringLiteral("     AND ITEM.VALOR_TOTAL > 0"),
    QStringLiteral("     AND CONFIG_TAVRO.RECUPERA_IPI = 1"),
    QStringLiteral("     AND ITEM.CODIGO_SITUACAO_TRIBUTARIA = S.CODIGO_SITUACAO_TRIBUTARIA"),
    QStringLiteral("  UNION ALL"),
    QStringLiteral(
        "  SELECT (I.VALOR_TOTAL - (I.VALOR_TOTAL * (I.REDUCAO_BASE_ICMS/100)) - (I.VALOR_TOTAL * (D.DESCONTO/100))) BASE_CALCULO,"),
    QStringLiteral("         I.ISS ALIQUOTA"),
    QStringLiteral("    FROM TAVRO_MAT.ITEM_NOTA_SERVICO I, TAVRO_FIS.SITUACAO_TRIBUTARIA S,"),
    QStringLiteral("         (SELECT COALESCE(SUM(A.PERCENTUAL),0) DESCONTO FROM TAVRO_MAT.NOTA_SAIDA_DESCONTO A"),
    QStringLiteral("           WHERE A.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida) D"),
    QStringLiteral("   WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"),
    QStringLiteral("     AND I.CODIGO_SITUACAO_TRIBUTARIA = S.CODIGO_SITUACAO_TRIBUTARIA"),
    QStringLiteral("     AND I.ISS > 0"),
    QStringLiteral(" ) V"),
    QStringLiteral(") X"),
};

// The reduced ICMS bases by rate (the rate as the database writes a number: no trailing zeros).
const QStringList kBasesReduzidas = {
    QStringLiteral("SELECT V.ALIQUOTA,"),
    QStringLiteral("       'Base Calc.Reduzida' || RTRIM(RTRIM(V.ALIQUOTA::TEXT, '0'), '.') || '%.R$' OBSERVACAO,"),
    QStringLiteral("       SUM(V.BASE_CALCULO) BASE_CALCULO"),
    QStringLiteral("  FROM ("),
    QStringLiteral("         SELECT DISTINCT TRIBUTACAO_SAIDA.ALIQUOTA, TRIBUTACAO_SAIDA.BASE_CALCULO"),
    QStringLiteral("           FROM TAVRO_VEN.ITEM_GRUPO_ICMS, TAVRO_VEN.GRUPO_ICMS, TAVRO_MAT.ESTADO,"),
    QStringLiteral("                TAVRO_MAT.ITEM_NOTA_SERVICO, TAVRO_MAT.NOTA_SAIDA, TAVRO_FIN.CLIENTE,"),
    QStringLiteral("                TAVRO_VEN.PRODUTO, TAVRO_FIS.TRIBUTACAO_SAIDA"),
    QStringLiteral("          WHERE ESTADO.UF                                   = CLIENTE.UF"),
    QStringLiteral("            AND GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS            = PRODUTO.SEQUENCIAL_GRUPO_ICMS"),
    QStringLiteral("            AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS       = GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS"),
    QStringLiteral("            AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA            = :sequencial_nota"),
    QStringLiteral("            AND CLIENTE.CODIGO_CLIENTE                      = NOTA_SAIDA.CODIGO_CLIENTE"),
    QStringLiteral("            AND NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO      = ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO"),
    QStringLiteral("            AND ITEM_NOTA_SERVICO.SEQUENCIAL_NOTA_SAIDA     = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA"),
    QStringLiteral("            AND PRODUTO.CODIGO_PRODUTO                      = ITEM_NOTA_SERVICO.CODIGO_PRODUTO"),
    QStringLiteral("            AND ITEM_GRUPO_ICMS.DESTINO                     = ESTADO.CODIGO_REGIAO_UF"),
    QStringLiteral("            AND ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA  = ITEM_NOTA_SERVICO.CODIGO_SITUACAO_TRIBUTARIA"),
    QStringLiteral("            AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA            = TRIBUTACAO_SAIDA.SEQUENCIAL_NOTA_SAIDA"),
    QStringLiteral("            AND ITEM_NOTA_SERVICO.REDUCAO_BASE_ICMS > 0"),
    QStringLiteral("            AND TRIBUTACAO_SAIDA.ALIQUOTA > 0"),
    QStringLiteral("            AND ITEM_GRUPO_ICMS.REDUCAO > 0"),
    QStringLiteral("       ) V GROUP BY ALIQUOTA ORDER BY ALIQUOTA"),
};

// An existence test rather than a list: it gives one row when some item of the note has its code
// in PRODUTO, and none otherwise. DISTINCT reduces the one row per item to the single note number.
// ImprimeImpostos looks only at whether that number is null.
const QStringList kProdutoCadastrado = {
    QStringLiteral("SELECT DISTINCT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA"),
    QStringLiteral("  FROM TAVRO_MAT.NOTA_SAIDA, TAVRO_MAT.ITEM_NOTA_SERVICO, TAVRO_FIN.CLIENTE, TAVRO_VEN.PRODUTO"),
    QStringLiteral(" WHERE CLIENTE.CODIGO_CLIENTE                  = NOTA_SAIDA.CODIGO_CLIENTE"),
    QStringLiteral("   AND ITEM_NOTA_SERVICO.SEQUENCIAL_NOTA_SAIDA = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA"),
    QStringLiteral("   AND PRODUTO.CODIGO_PRODUTO                  = ITEM_NOTA_SERVICO.CODIGO_PRODUTO"),
    QStringLiteral("   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA        = :sequencial_nota"),
};

// The note's products (TIPO 'P') or services ('S') with the item's own operation code.
std::unique_ptr<TQuery> ItensDoTipo(const NotaAvulsa& n, const char* tipo)
{
    // An item with unit '0' comes out with quantity and unit price zero, but keeps its total. The
    // operation code gets a decimal only when its first decimal is not zero: 5102 is written as
    // 5102 and 5102.5 as 5102.5. The left joins keep items whose code is not in PRODUTO or that
    // have no fiscal classification; inner joins would drop them from the printed note.
    auto q = NovaQuery(
        {QStringLiteral("SELECT NS.ID_ITEM_NOTA_SERVICO::TEXT SEQUENCIAL_ITEM_NOTA_SERVICO, 'I' TIPO,"),
         QStringLiteral("       NS.CODIGO_PRODUTO, NS.DESCRICAO,"),
         QStringLiteral("       CASE WHEN NS.CODIGO_UNIDADE_MEDIDA = '0' THEN 0 ELSE NS.QUANTIDADE END QUANTIDADE,"),
         QStringLiteral("       CASE WHEN TRUNC(NS.CODIGO_NATUREZA_OPERACAO - TRUNC(NS.CODIGO_NATUREZA_OPERACAO), 1) = 0"),
         QStringLiteral("            THEN TO_CHAR(NS.CODIGO_NATUREZA_OPERACAO, '9999')"),
         QStringLiteral("            ELSE TO_CHAR(NS.CODIGO_NATUREZA_OPERACAO, '9999.9') END CODIGO_NATUREZA_OPERACAO,"),
         QStringLiteral("       NS.PESO,"),
         QStringLiteral("       (CASE WHEN (NS.CODIGO_UNIDADE_MEDIDA <> '0') THEN NS.VALOR_UNITARIO ELSE 0 END) VALOR_UNITARIO,"),
         QStringLiteral("       NS.VALOR_TOTAL, NS.INSS, NS.IRRF, NS.IPI, NS.IPI_VALOR, NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA,"),
         QStringLiteral("       NS.CODIGO_UNIDADE_MEDIDA, CF.CODIGO_CLASSIFICACAO, P.CLASSIFICACAO_FISCAL"),
         QStringLiteral("  FROM TAVRO_MAT.ITEM_NOTA_SERVICO NS"),
         QStringLiteral("  LEFT JOIN TAVRO_VEN.PRODUTO P ON P.CODIGO_PRODUTO = NS.CODIGO_PRODUTO"),
         QStringLiteral(
             "  LEFT JOIN TAVRO_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL"),
         QStringLiteral(" WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA AND NS.TIPO = :TIPO"),
         QStringLiteral(" ORDER BY NS.ID_ITEM_NOTA_SERVICO")});
    // Both parameters must have their values before Open runs the statement.
    q->ParamByName(QStringLiteral("SEQ_NOTA")).SetAsFloat(Valor(n.nota, "SEQUENCIAL_NOTA_SAIDA"));
    q->ParamByName(QStringLiteral("TIPO")).SetAsString(QString::fromLatin1(tipo));
    q->Open();
    q->First();
    // The caller owns the query and must keep it alive until the body is printed, because
    // CorpoDuasAreas and its callbacks work on this same object and read its current row.
    return q;
}

// Runs once for the first sheet and again after each page change, so whatever is printed here
// appears on all sheets of the note. Nothing in it may depend on the current item row.
void Cabecalho(NotaAvulsa& n, bool seguinte)
{
    TRDprint& rd = n.rd;
    rd.Imp(6, 52, QStringLiteral("XX"));
    // Zero-padded to six digits: note 1234 prints as 001234. A longer number is not cut by this
    // mask.
    rd.ImpF(6, 70, FormatFloat(QStringLiteral("000000"), n.numero), kExpandido);
    ImprimeCampos(rd, n.nota, kCabecalho);
    rd.ImpF(11, 28, CodigoOperacao(n.nota), kCpp20);
    rd.Imp(14, 53, NumeroFiscalCliente(n.nota));
    rd.Imp(18, 53, InscricaoCliente(n.nota));
    // Only a continuation sheet carries the time, read from the server rather than from the
    // workstation. In this format notation nn stands for minutes, mm being the month.
    if (seguinte)
        rd.Imp(18, 74, FormatDateTime(QStringLiteral("hh:nn:ss"), GetDataServidor()));
}

// Three bills a line from line 21: the due date and the value.
void ImprimeTitulos(NotaAvulsa& n)
{
    const std::vector<Titulo> titulos = Titulos(n);
    for (std::size_t i = 0; i < titulos.size(); ++i) {
        const int linha = 21 + int(i / 3);
        const int coluna = kColunasVencimento[i % 3];
        n.rd.Imp(linha, coluna, titulos[i].vencimento);
        n.rd.Imp(linha, coluna + 11, AlinhaDireita(Mascara(kValor, titulos[i].valor), 10));
    }
}

// From line 59: the ICMS left out of a public body's price, or the reduced bases; the additional
// observation; the ICMS-group texts.
void ImprimeImpostos(NotaAvulsa& n)
{
    TRDprint& rd = n.rd;
    // The next free line, shared by all the blocks below. Each block advances it only for what it
    // prints, so a missing block leaves no gap.
    int linha = 59;
    // Stays true for a sale to a public body; only the branch for other sales can turn the
    // additional observation off.
    bool adicional = true;
    if (Valor(n.nota, "VENDA_ORGAO_PUBLICO") != 0) {
        // The query rounds each item to the cent before adding up. An item of 200.00 with a base
        // reduction of 10% and a discount of 5% has a base of 200 - 20 - 10 = 170, both
        // percentages being taken from the full total; at a rate of 18 it adds ROUND(3060) / 100 =
        // 30.60. The IPI part takes off the discount but not the base reduction.
        const double icms = Valor(*AbreDaNota(n, kDescontoIcms, "sequencial_nota_saida"), "VALOR_ICMS");
        if (icms > 0)
            rd.ImpF(linha++, 2, QStringLiteral("Valor do ICMS descontado R$ ") + Mascara("#,###,##0.00", icms), kCpp12);
    } else {
        // The join to the items repeats each tax row once per matching item. The inner DISTINCT
        // removes those repetitions before the sum; without it, a note with three reduced items
        // would show three times the base.
        auto bases = AbreDaNota(n, kBasesReduzidas, "sequencial_nota");
        for (bases->First(); !bases->Eof(); bases->Next()) {
            rd.ImpF(linha, 2, Texto(*bases, "OBSERVACAO"), kCpp17);
            // The label and its base share a line, so only this second print advances it.
            rd.ImpF(linha++, 29, PreencheEsquerda(nullptr, Mascara(kValor, Valor(*bases, "BASE_CALCULO")), 10), kCpp17);
        }
        // The additional observation gives way to the reduced bases, and also to any item
        // registered as a product. An empty result yields a null field, which is what lets the
        // text through. The second query runs only when the first found nothing.
        adicional = bases->IsEmpty() && AbreDaNota(n, kProdutoCadastrado, "sequencial_nota")->Fields(0)->Value().isNull();
    }
    if (adicional && !n.nota.FieldByName(QStringLiteral("OBSERVACOES_ADICIONAIS"))->IsNull()) {
        for (const QString& p : PedacosJuntos(Texto(n.nota, "OBSERVACOES_ADICIONAIS"), 70, 4))
            rd.ImpF(linha++, 2, p, kCpp17);
        // A blank line separates the observation from the ICMS-group texts.
        ++linha;
    }
    // Each text is cut on its own, so a long one uses up its own four pieces and takes none from
    // the next.
    for (const QString& texto : ObservacoesGrupo(n))
        for (const QString& p : PedacosJuntos(texto, 70, 4))
            rd.ImpF(linha++, 2, p, kCpp17);
}

void Imprime(NotaAvulsa& n)
{
    TRDprint& rd = n.rd;
    const TQuery& nota = n.nota;
    auto produtos = ItensDoTipo(n, "P");
    auto servicos = ItensDoTipo(n, "S");
    // Read before the body walks the query, and needed in two places: the page change and the
    // totals of the last sheet.
    const bool temServicos = !servicos->IsEmpty();
    Cabecalho(n, false);
    ImprimeTitulos(n);

    // The callbacks capture local variables by reference, which holds because the body is printed
    // before this function returns. The service callback is empty because this form prints no
    // fields beside a service description.
    CorpoDuasAreas corpo(
        rd, Areas(), *produtos, *servicos, [&](int linha) { ImprimeProduto(rd, *produtos, kProduto, forma::kCodigo, linha); },
        [](int) {},
        [&](bool) {
            // All of this must come before NovaPagina, since it completes the sheet being left:
            // the asterisks say the totals are further on, and the number identifies its stub. The
            // header comes after, on the new sheet.
            if (temServicos)
                ImprimeFixos(rd, kAsteriscosServicos);
            ImprimeFixos(rd, forma::kAsteriscos);
            rd.ImpF(69, 71, FormatFloat(QStringLiteral("000000"), n.numero), kExpandido);
            rd.NovaPagina();
            Cabecalho(n, true);
        });
    corpo.imprime();

    // From here on the output goes to the last sheet, the body having made all its page changes.
    ImprimeImpostos(n);
    const QString observacao = JuntaLinhas(Texto(nota, "OBSERVACOES_CORPO"));
    rd.ImpF(36, 2, observacao.mid(0, 95), kCpp12);
    rd.ImpF(37, 2, observacao.mid(95, 95), kCpp12);
    auto valor = [](double v) { return PreencheEsquerda(nullptr, Mascara(kValor, v), 10); };
    // A note without services leaves both boxes blank instead of showing zeros.
    if (temServicos) {
        rd.Imp(44, 70, valor(TotalServicos(n)));
        rd.Imp(42, 70, valor(IssDebitado(n)));
    }
    ImprimeCampos(rd, nota, kTotais);
    rd.Imp(47, 70, valor(TotalProdutos(n)));
    if (!Texto(nota, "CGC_TRANSPORTADORA").isEmpty())
        rd.Imp(52, 65, DocumentoTransportadora(nota));
    // The page change numbers the stubs of the sheets left behind; this one numbers the last, so
    // every sheet carries the number.
    rd.ImpF(69, 71, FormatFloat(QStringLiteral("000000"), n.numero), kExpandido);
}

}  // namespace

// Only fills in the options and hands over the printing function; ExecutaAvulsas does the rest
// with them.
void impressao_nota_avulsa_serquim(QObject* owner, TRDprint* rdprint)
{
    Layout layout;
    layout.opcoes.pagina = {72, 83, Seis, S10cpp, true, true};
    layout.opcoes.escolha = Escolha::Setup;
    // Filled by position, so a field inserted or reordered in this structure would silently shift
    // these values.
    layout.opcoes.consulta = {QString(), false, false, false, QString(), true, true};
    layout.opcoes.botaoPreview = BotaoPreview::SemImpressao;
    layout.imprime = Imprime;
    ExecutaAvulsas(owner, rdprint, layout);
}
