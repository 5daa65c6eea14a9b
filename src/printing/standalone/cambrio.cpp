// Cambrio's standalone note: the print dialog first, the page the host's component carries with its
// preview, a body carried over in pages of 14 lines (13 after a follow-up line), IPI columns when
// the company's parameters ask for them, the transport-service block or the note's ICMS table below
// the totals, numbered from the sequence when the forms are not numbered elsewhere.

#include "printing/standalone/corrida_avulsas.h"
#include "printing/common/cambrio.h"
#include "printing/standalone/layouts.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/db/query.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"
#include "printing/common/registro.h"
#include "printing/common/textos.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::standalone;
namespace forma = tavro::printing::formularios::cambrio;

// An SQL comment placed after SELECT in the two queries below; the entry point also hands it to
// the run's own query.
const QString kMarca = QStringLiteral("/*PRG# 4453*/");
// The print attribute given to ImpF for the note's number, in the header and at the foot.
constexpr int kNegrito = 8;

const Campo kNatureza = {.linha = 14, .coluna = 5, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 40, .atributo = 64};
// The operation's description is put in front of the shared header because its cut and attribute
// are set here.
const std::vector<Campo> kCabecalho = Junta({{&kNatureza, 1}, forma::kCabecalho});

// Used when the company prints IPI. Two more columns on the right push the others left: the weight
// starts at 70 instead of 77 and the total at 127 instead of 147.
const Campo kItemIpi[] = {
    {.linha = 0, .coluna = 5, .campo = "CODIGO_PRODUTO", .largura = 7, .ajuste = Ajuste::Preenche},
    {0, 70, "PESO", "#,###,###.000", 12, Ajuste::Preenche},
    {0, 86, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 92, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 95, "QUANTIDADE", "00#.###", 7, Ajuste::Preenche},
    {0, 103, "VALOR_UNITARIO", kValor, 10, Ajuste::Preenche},
    {0, 127, "VALOR_TOTAL", kValor, 10, Ajuste::Preenche},
    {0, 142, "ICMS", "##0.00"},
    {0, 148, "IPI", "##0.00"},
    {0, 154, "IPI_VALOR", "##0.00", 8, Ajuste::Direita},
};
// Used without IPI. A column added for both kinds of company has to go into both tables.
const Campo kItem[] = {
    {.linha = 0, .coluna = 5, .campo = "CODIGO_PRODUTO", .largura = 7, .ajuste = Ajuste::Preenche},
    {0, 77, "PESO", "#,###,###.000", 12, Ajuste::Preenche},
    {0, 92, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 97, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 105, "QUANTIDADE", "00#.###", 7, Ajuste::Preenche},
    {0, 121, "VALOR_UNITARIO", kValor, 10, Ajuste::Preenche},
    {0, 147, "VALOR_TOTAL", kValor, 10, Ajuste::Preenche},
    {0, 159, "ICMS", "##0.00"},
};

// The value boxes, the carrier's name and freight type.
const Campo kValores[] = {
    {45, 85, "BASE_ICMS_SUBSTITUICAO", kValor},
    {45, 148, "TOTAL_PRODUTOS", kValor},
    {47, 26, "FRETE", kValor},
    {47, 85, "DESPESAS_ACESSORIAS", kValor},
    {47, 148, "VALOR_TOTAL", kValor},
    {50, 9, "RAZAO_SOCIAL_TRANSPORTADORA", nullptr},
    {50, 94, "TIPO_FRETE", nullptr},
};
// The own ICMS, the substitution ICMS and the IPI total are missing here because their text or
// column depends on the note or the company.
const std::vector<Campo> kTotais = Junta({kValores, forma::kTransportadoraVolumes});

// Printed on a page that is carried over, in the rows where the last page has its totals and
// carrier's data.
const TextoFixo kAsteriscos[] = {
    {45, 26, "******"},
    {45, 60, "******"},
    {45, 90, "******"},
    {45, 120, "******"},
    {45, 148, "******"},
    {47, 26, "******"},
    {47, 60, "******"},
    {47, 90, "******"},
    {47, 120, "******"},
    {47, 148, "******"},
    {50, 9, "****************"},
    {50, 94, "**"},
    {50, 103, "********"},
    {50, 138, "********"},
    {52, 9, "****************"},
    {52, 79, "****************"},
    {52, 122, "***"},
    {52, 138, "*********"},
    {54, 20, "***"},
    {54, 34, "*****"},
    {54, 130, "*******"},
    {54, 152, "*******"},
};

// The first item on row 28 of every page; the follow-up line on row 27.
constexpr Transporte kTransporte{14, 28, 26, 28, 10};

// The company's printing parameters (0 for a company without a row).
struct Parametros {
    // Values 1 and 3 print the "XX" in the header; others leave it out.
    double tipoNota = 0;
    // A value of 1 chooses the item table with IPI and moves two boxes of the totals from column
    // 120 to 116.
    double ipi = 0;
    // A percentage in whole numbers, so 80 means 80 % of the freight.
    double percentualBase = 0;
    // Must be 1, with percentualBase above 0, for the transport-service block to replace the ICMS
    // table.
    double freteNota = 0;
};
Parametros LeParametros(double empresa)
{
    auto q =
        NovaQuery({QStringLiteral(" SELECT ") + kMarca +
                       QStringLiteral(" IMPRIME_TIPO_NOTA, IMPRIME_IPI_NOTA, PERCENTUAL_BASE, IMPRIME_FRETE_NOTA"),
                   QStringLiteral("   FROM TAVRO_VEN.PARAMETROS "), QStringLiteral("  WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA ")});
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(empresa);
    q->Open();
    // The empty result gives zeros: no "XX", no IPI columns and the ICMS table instead of the
    // service block.
    if (q->IsEmpty())
        return {};
    // The values follow the order of the fields in Parametros. All four are double, so a swapped
    // pair would compile and print the wrong blocks.
    return {Valor(*q, "IMPRIME_TIPO_NOTA"), Valor(*q, "IMPRIME_IPI_NOTA"), Valor(*q, "PERCENTUAL_BASE"),
            Valor(*q, "IMPRIME_FRETE_NOTA")};
}

// The note's columns beyond the standalone query: its freight ICMS rate and its rural property.
struct Complemento {
    double aliquotaFrete = 0;
    // Only tells whether the note names a rural property; the identifier itself is not kept.
    bool propriedade = false;
};
Complemento LeComplemento(const NotaAvulsa& n)
{
    auto q = AbreDaNota(n,
                        {QStringLiteral("SELECT ") + kMarca + QStringLiteral(" ALIQUOTA_FRETE, ID_PROPRIEDADE_RURAL"),
                         QStringLiteral("  FROM TAVRO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida")},
                        "sequencial_nota_saida");
    // The value comes first and the null test second, matching the fields of Complemento.
    return {Valor(*q, "ALIQUOTA_FRETE"), !q->FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->IsNull()};
}

// Runs again for each page carried over. The parameters and the complement are passed in, so a new
// page does not read them from the database again.
void Cabecalho(NotaAvulsa& n, const Parametros& p, const Complemento& c)
{
    TRDprint& rd = n.rd;
    if (p.tipoNota == 1 || p.tipoNota == 3)
        rd.Imp(8, 105, QStringLiteral("XX"));
    rd.ImpF(7, 148, FormatFloat(QStringLiteral("000000"), n.numero), kNegrito);
    ImprimeCampos(rd, n.nota, kCabecalho);
    rd.Imp(17, 115, NumeroFiscalCliente(n.nota, false));
    // A person of type F prints as ISENTO unless the note has a rural property; in the other cases
    // the client's registration prints as stored.
    rd.Imp(21, 120,
           Texto(n.nota, "TIPO_PESSOA") == QLatin1String("F") && !c.propriedade ? QStringLiteral("ISENTO")
                                                                                : Texto(n.nota, "INSCRICAO_ESTADUAL_CLIENTE"));
}

// The transport service: the freight, its base by the company's percentage and the ICMS withheld.
void BlocoServico(TRDprint& rd, const NotaAvulsa& n, const Parametros& p, const Complemento& c)
{
    const double frete = Valor(n.nota, "FRETE");
    // With a freight of 1000, a percentage of 80 and a rate of 12, the base is 800 and the ICMS
    // withheld 96.
    const double base = frete * p.percentualBase / 100;
    // One helper gives the three amounts the same mask and width, so they line up under each
    // other.
    auto valor = [](double v) { return AlinhaDireita(Mascara("#,###,##0.00", v), 12); };
    rd.Imp(57, 10, QStringLiteral("SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)"));
    rd.Imp(58, 10, QStringLiteral("VALOR DA PRESTACAO R$        ") + valor(frete));
    rd.Imp(59, 10, QStringLiteral("BASE DE CALCULO    R$        ") + valor(base));
    rd.Imp(60, 10, QStringLiteral("ICMS A SER RETIDO  R$        ") + valor(c.aliquotaFrete * base / 100));
    rd.Imp(61, 10, QStringLiteral("RESPONSAVEL PELO ICMS - SELVINO EXPORT. DE ALIM. E LOGISTICA LTDA."));
}

void TabelaIcms(TRDprint& rd, const NotaAvulsa& n)
{
    // The heading prints even when the note has no tax rows.
    rd.Imp(57, 10, QStringLiteral("Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota"));
    int linha = 58;
    for (auto q = LinhasTributacao(n); !q->Eof(); q->Next(), ++linha) {
        rd.Imp(linha, 10, AlinhaDireita(Texto(*q, "CODIGO_NATUREZA_OPERACAO"), 7));
        rd.Imp(linha, 19, AlinhaDireita(Mascara("#,###,##0.00", Valor(*q, "BASE_CALCULO")), 12));
        // A width of 22 from column 32 ends at 53, which leaves a gap before the tax value at 57.
        rd.Imp(linha, 32, AlinhaEsquerda(Texto(*q, "OBSERVACAO"), 22));
        rd.Imp(linha, 57, AlinhaDireita(Mascara("#,###,##0.00", Valor(*q, "IMPOSTO_DEBITADO")), 12));
        rd.Imp(linha, 74, Mascara("##0.00", Valor(*q, "ALIQUOTA")));
    }
}

// Company 6's ICMS base, when the note debited ICMS.
std::optional<double> BaseIcmsEmpresa6(const NotaAvulsa& n)
{
    // A SUM without GROUP BY returns one row even when nothing matches, with null sums. The outer
    // condition drops that row, so another company or a note without debited ICMS gives an empty
    // result.
    auto q = AbreDaNota(
        n,
        {QStringLiteral("SELECT * FROM (SELECT SUM(t.base_calculo) base_calculo, SUM(t.imposto_debitado) imposto_debitado"),
         QStringLiteral("  FROM tavro_fis.tributacao_saida t, tavro_mat.nota_saida n"),
         QStringLiteral(" WHERE t.sequencial_nota_saida = n.sequencial_nota_saida"),
         QStringLiteral("   AND n.sequencial_nota_saida = :sequencial_nota_saida"),
         QStringLiteral("   AND t.codigo_tipo_imposto   = 1"), QStringLiteral("   AND n.codigo_empresa        = 6"),
         QStringLiteral(") V WHERE imposto_debitado > 0")},
        "sequencial_nota_saida");
    if (q->IsEmpty())
        return std::nullopt;
    return Valor(*q, "BASE_CALCULO");
}

void Imprime(NotaAvulsa& n)
{
    TRDprint& rd = n.rd;
    // The company chooses the parameters here and later decides on the zeroed ICMS boxes and the
    // order number.
    const double empresa = Valor(n.nota, "CODIGO_EMPRESA");
    const Parametros p = LeParametros(empresa);
    const Complemento c = LeComplemento(n);
    // Formatted once, because the foot of each carried page and that of the last one show the same
    // number.
    const QString numero = FormatFloat(QStringLiteral("000000"), n.numero);
    Cabecalho(n, p, c);

    auto itens = Itens(n, FormaItens::LimiteNS);
    // The expected count is the number of items, not of printed lines: further description lines
    // are reported one by one through continuacao.
    CorpoTransportado corpo(
        rd, kTransporte, itens->RecordCount(),
        [&] {
            ImprimeFixos(rd, kAsteriscos);
            rd.ImpF(68, 107, numero, kNegrito);
        },
        [&] { Cabecalho(n, p, c); });
    // Both arms are turned into spans because the two arrays differ in length and could not
    // otherwise share one conditional expression.
    const std::span<const Campo> celulas = p.ipi == 1 ? std::span<const Campo>(kItemIpi) : std::span<const Campo>(kItem);
    // Starts again from the first row, so the loop does not depend on where the cursor stood
    // before.
    for (itens->First(); !itens->Eof(); itens->Next()) {
        // Called before the item's row is asked for, so that the body can settle the row first.
        corpo.item();
        ImprimeCampos(rd, *itens, celulas, corpo.linha());
        // Adds the item to the sum that the body keeps while it prints.
        corpo.soma(Valor(*itens, "VALOR_TOTAL"));
        const QStringList pedacos = Pedacos(DescricaoItem(*itens), 53, 4);
        for (int i = 0; i < pedacos.size(); ++i) {
            // The first piece shares the item's row. For the others continuacao comes first and
            // the row is asked for again, as it may have changed.
            if (i > 0)
                corpo.continuacao();
            rd.Imp(corpo.linha(), 15, pedacos[i]);
        }
        // Called once per item, after its last piece, to leave the row just used.
        corpo.avanca();
    }

    const QString corpoObs = JuntaLinhas(Texto(n.nota, "OBSERVACOES_CORPO"));
    // A text of 130 characters still fits on row 41. One of 200 puts 150 there and the other 50 on
    // row 42.
    if (corpoObs.size() > 120) {
        rd.Imp(41, 9, corpoObs.left(150));
        if (corpoObs.size() > 150)
            rd.Imp(42, 9, corpoObs.mid(150, 300));
    } else if (!corpoObs.isEmpty()) {
        rd.Imp(41, 9, corpoObs);
    }

    // Under tax substitution the own ICMS shows 0,00, but for a company in the "SOAP" line.
    const bool zera = Valor(n.nota, "BASE_ICMS_SUBSTITUICAO") > 0 && GetRamoAtividade(empresa) != QLatin1String("SOAP");
    // The same test governs the base and the tax, so the two boxes never disagree about being
    // zeroed.
    rd.Imp(45, 26, zera ? QStringLiteral("0,00") : Mascara(kValor, Valor(n.nota, "BASE_ICMS")));
    rd.Imp(45, 60, zera ? QStringLiteral("0,00") : Mascara(kValor, Valor(n.nota, "IMPOSTO_ICMS")));
    // Applies to the substitution ICMS and the IPI total, one above the other on rows 45 and 47.
    const int colunaIpi = p.ipi == 1 ? 116 : 120;
    rd.Imp(45, colunaIpi, Mascara(kValor, Valor(n.nota, "IMPOSTO_ICMS_SUBSTITUICAO")));
    rd.Imp(47, colunaIpi, Mascara(kValor, Valor(n.nota, "VALOR_TOTAL_IPI")));
    rd.Imp(47, 60, QStringLiteral("0,00"));
    ImprimeCampos(rd, n.nota, kTotais);

    // Both conditions are needed: a percentage alone, or the freight setting alone, still gives
    // the ICMS table.
    if (p.percentualBase > 0 && p.freteNota == 1)
        BlocoServico(rd, n, p, c);
    else
        TabelaIcms(rd, n);

    // From here on linha holds the last row used by the additional text, or 61 without one, and
    // later lines move down before printing.
    int linha = 61;
    const QString adicionais = JuntaLinhas(Texto(n.nota, "OBSERVACOES_ADICIONAIS"));
    if (adicionais.size() > 80) {
        const QStringList pedacos = Pedacos(adicionais, 80, 4);
        for (int i = 0; i < pedacos.size(); ++i)
            rd.Imp(linha + i, 1, pedacos[i]);
        // Three pieces take rows 61 to 63, and linha ends at 63.
        linha += int(pedacos.size()) - 1;
    } else if (!adicionais.isEmpty()) {
        rd.Imp(linha, 1, adicionais);
    }
    // The row is taken only when there is a base to show, so the request below moves up when there
    // is none.
    if (const auto base = BaseIcmsEmpresa6(n))
        rd.Imp(++linha, 10, QStringLiteral("BASE ICMS(R$ ") + Mascara("##,###,##0.00", *base) + QLatin1Char(')'));
    rd.Imp(++linha, 10, QStringLiteral("FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO."));
    // Carried pages get this number from the body's callback; this call is for the last page.
    rd.ImpF(68, 107, numero, kNegrito);
    // The order number is printed for company 60 alone.
    if (empresa == 60)
        rd.Imp(69, 115, QStringLiteral("Pedido No. - ") + Texto(n.nota, "SEQUENCIAL_PEDIDO"));
}

}  // namespace

void impressao_nota_avulsa_cambrio(QObject* owner, TRDprint* rdprint)
{
    Layout layout;
    // Only the preview is set; size and fonts are not touched here.
    layout.opcoes.pagina.preview = true;
    layout.opcoes.escolha = Escolha::PrintDialog1;
    // The run's query carries the same mark as the ones in this layout.
    layout.opcoes.consulta.marca = kMarca;
    layout.opcoes.numero = Numeracao::Sequencia;
    // Goes with the numbering above: a number drawn from the sequence is to be written back to the
    // note.
    layout.opcoes.gravaNumeroNaNota = true;
    layout.imprime = Imprime;
    ExecutaAvulsas(owner, rdprint, layout);
}
