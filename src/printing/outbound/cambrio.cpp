// Cambrio's outbound form: after the print dialog, every note of the run in one report on RDprint
// as the host set it, numbered from the sequence (or the user's number) and recorded as the host's
// Q_Atualiza_NotaC records. Items one a line from 28 in the layout the company's IPI parameter
// chooses, the promotional discount block, the ICMS summary or the freight service block, and the
// firm's closing texts.

#include "printing/outbound/layouts.h"
#include "printing/common/cambrio.h"
#include "printing/outbound/skeleton.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"

#include <vector>

namespace {

using namespace tavro::printing;
using namespace tavro::printing::outbound;
namespace forma = tavro::printing::formularios::cambrio;

// The first item's row. After the loop in corpo, linha is this plus the number of items.
constexpr int kLinhaItens = 28;

// The item line: layout A (IMPRIME_IPI_NOTA 1) with the IPI columns, layout B without them.
const std::vector<Campo>& itemLinha(bool comIpi)
{
    // Both lists are static, so they are built on the first call and the returned reference stays
    // valid. Without the IPI columns, layout B spreads the figures from the weight onwards to the
    // right. The item columns don't depend on the row, which the caller adds.
    static const std::vector<Campo> a = {
        Preenchido(5, "CODIGO_PRODUTO", "#######", 7),
        Campo{.linha = 0, .coluna = 15, .campo = "DESCRICAO", .corte = 40},
        Preenchido(60, "CODIGO_NCM", nullptr, 8),
        Preenchido(70, "PESO_LIQUIDO", "#,###,###.000", 12),
        Campo{0, 86, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
        Campo{.linha = 0, .coluna = 92, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
        Preenchido(95, "QUANTIDADE", "00#.###", 7),
        Preenchido(103, "VALOR_UNITARIO", kValor, 10),
        Preenchido(127, "TOTAL_ITEM", kValor, 10),
        Campo{0, 142, "ALIQUOTA_ICMS", "##0.00"},
        Campo{0, 148, "ALIQUOTA_IPI", "##0.00"},
        Campo{0, 154, "VALOR_IPI", "##0.00", 8, Ajuste::Direita},
    };
    static const std::vector<Campo> b = {
        Preenchido(5, "CODIGO_PRODUTO", "#######", 7),
        Campo{.linha = 0, .coluna = 15, .campo = "DESCRICAO", .corte = 40},
        Preenchido(60, "CODIGO_NCM", nullptr, 8),
        Preenchido(77, "PESO_LIQUIDO", "#,###,###.000", 12),
        Campo{0, 92, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
        Campo{.linha = 0, .coluna = 97, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
        Preenchido(105, "QUANTIDADE", "00#.###", 7),
        Preenchido(121, "VALOR_UNITARIO", kValor, 10),
        Preenchido(147, "TOTAL_ITEM", kValor, 10),
        Campo{0, 159, "ALIQUOTA_ICMS", "##0.00"},
    };
    return comIpi ? a : b;
}

// The ICMS base and tax of company 6's note when its ICMS is above 0.
bool baseEmpresa6(double sequencial, double& base)
{
    // A SUM without GROUP BY returns one row even when nothing matches, with nulls in it. The
    // outer condition on the tax drops that row, as it drops a tax of zero, and that is why
    // IsEmpty is enough of a test below. The company is checked in the query itself, so the caller
    // may ask for a note of any company.
    auto q = NovaQuery(
        {QStringLiteral("SELECT *"), QStringLiteral("  FROM(SELECT SUM(base_calculo) base_calculo,"),
         QStringLiteral("              SUM(t.imposto_debitado) imposto_debitado"),
         QStringLiteral("         FROM tavro_mat.nota_saida n,"), QStringLiteral("              tavro_fis.tributacao_saida t"),
         QStringLiteral("        WHERE n.sequencial_nota_saida = t.sequencial_nota_saida"),
         QStringLiteral("          AND t.codigo_tipo_imposto   = 1"), QStringLiteral("          AND n.codigo_empresa        = 6"),
         QStringLiteral("          AND n.sequencial_nota_saida = :sequencial_nota_saida"),
         QStringLiteral(") soma WHERE imposto_debitado > 0")});
    q->ParamByName(QStringLiteral("sequencial_nota_saida")).SetAsFloat(sequencial);
    q->Open();
    if (q->IsEmpty())
        return false;
    // Set only on success; on a false return the caller's value is untouched.
    base = Valor(*q, "BASE_CALCULO");
    return true;
}

// The discount block from `linha`; the line of its last row.
int blocoDesconto(TRDprint& rd, const TQuery& nota, const TQuery& itens, int linha)
{
    // Read from the current row of the items, so the caller must have placed the query on a row
    // before calling.
    const double produtos = Valor(itens, "TOTAL_PRODUTOS");
    const double desconto = Valor(nota, "DESCONTO_PROMOCIONAL");
    auto valor = [](double v) { return PreencheEsquerda(nullptr, Mascara(kValor, v), 10); };
    rd.Imp(linha, 121, QStringLiteral("SUBTOTAL.........: "));
    rd.Imp(linha, 147, valor(produtos));
    rd.Imp(++linha, 121, QStringLiteral("DESCONTO (") + Mascara("##0.00", desconto) + QStringLiteral("%) :"));
    // The discount is a percentage: products of 200,00 at 10 give 20,00. The total further down is
    // the note's own VALOR_TOTAL, not this subtraction, so other amounts in the note can make the
    // two differ.
    rd.Imp(linha, 147, valor(produtos * desconto / 100));
    rd.Imp(++linha, 147, QStringLiteral("................. "));
    rd.Imp(++linha, 121, QStringLiteral("VALOR TOTAL......: "));
    rd.Imp(linha, 147, valor(Valor(nota, "VALOR_TOTAL")));
    // The block takes four rows, so a start on 35 returns 38.
    return linha;
}

// Each non-empty slice of `tamanho` characters of the joined text, at column 9 from `linha` down.
void imprimeFatias(TRDprint& rd, int& linha, const QString& texto, int tamanho)
{
    // Advances the caller's linha past each slice and leaves it on the next free row, so
    // successive calls stack. With slices of 139, a text of 300 characters takes three rows. The
    // cleaning comes after the cut, so the slice lengths are measured on the raw text.
    for (const QString& fatia : Pedacos(JuntaLinhas(texto), tamanho, 3))
        rd.Imp(linha++, 9, LimpaTextoImpressao(fatia));
}

// One note from header to stub. Header, totals and carrier sit on fixed rows, while linha carries
// the flowing parts: items, observations, ICMS block and closing texts. Through the items and
// observations linha is the next free row; from the ICMS block on it is the last row used, hence
// the ++linha before each print. Keep to the convention of the part being changed.
void corpo(NotaContexto& ctx, bool metodoC)
{
    TF_Nota_Faturada& tela = ctx.tela;
    TRDprint& rd = ctx.rd;
    const TQuery& nota = ctx.nota;
    const double sequencial = Valor(nota, "SEQUENCIAL_NOTA_SAIDA");
    const double empresa = Valor(nota, "CODIGO_EMPRESA");
    const QString ramo = GetRamoAtividade(empresa);
    const bool juridica = Texto(nota, "TIPO_PESSOA") == QLatin1String("J");

    // Header (the sales parameters as the host left them).
    const double tipoNota = ValorAberto(tela.Q_Parametros, "IMPRIME_TIPO_NOTA");
    // Read before AbreParametrosFrete, which opens the parameters of the session's company. Moving
    // this below that call could change which company's setting decides the mark.
    if (tipoNota == 1 || tipoNota == 3)
        rd.Imp(8, 105, QStringLiteral("XX"));
    rd.ImpF(7, 148, FormatFloat(QStringLiteral("000000"), tela.NumeroNota), 8);
    // Cut to 40 characters first and cleaned afterwards.
    rd.ImpF(14, 5, LimpaTextoImpressao(Texto(nota, "DESCRICAO_NATUREZA_OPERACAO").left(40)), 64);
    ImprimeCampos(rd, nota, forma::kCabecalho);
    rd.Imp(17, 115, NumeroFiscalCliente(nota, false));
    // Only a customer of TIPO_PESSOA J shows a state registration; anyone else gets ISENTO,
    // whatever the field holds.
    rd.Imp(21, 120, juridica ? LimpaTextoImpressao(Texto(nota, "INSCRICAO_ESTADUAL_CLIENTE")) : QStringLiteral("ISENTO"));
    if (ValorAberto(tela.Q_Parametros, "UTILIZA_SELO_FISCAL") == 1)
        rd.Imp(24, 9, QStringLiteral("ESTA NF ACOMPANHA SELO FISCAL N. ") + Texto(nota, "SELO_FISCAL"));

    // Items.
    const bool comIpi = ValorAberto(tela.Q_Parametros, "IMPRIME_IPI_NOTA") == 1;
    // metodoC changes only which item query is used; the loop and the discount block read
    // Q_Item_Nota in both cases.
    AbreItens(tela, metodoC ? tela.Q_Item_Nota_MetodoC : tela.Q_Item_Nota, sequencial);
    TQuery& itens = *tela.Q_Item_Nota;
    rd.Imp(26, 65, QStringLiteral("NCM"));
    int linha = kLinhaItens;
    int contagem = 0;
    // Row and count advance together, so ten items fill rows 28 to 37 and leave linha at 38.
    for (itens.First(); !itens.Eof(); itens.Next(), ++linha, ++contagem)
        ImprimeCampos(rd, itens, itemLinha(comIpi), linha);
    // The loop leaves the query past its end, and blocoDesconto reads TOTAL_PRODUTOS from the
    // current row, so it goes back to the last item.
    if (!itens.IsEmpty())
        itens.Last();

    // The discount block and the observations' line by the item count (ten items: where they ended).
    if (Valor(nota, "DESCONTO_PROMOCIONAL") > 0) {
        // Ten items are the only count for which the block starts where the items ended, on row
        // 38. Other counts use fixed rows: with eight items it starts on 35 and ends on 38, and
        // the observations begin on 39.
        const int inicio = contagem == 10 ? linha : contagem < 10 ? 35 : contagem <= 12 ? 36 : 37;
        const int fim = blocoDesconto(rd, nota, itens, inicio);
        // Only the ten-item case keeps the block's last row, since the other counts have linha set
        // anew just below.
        if (contagem == 10)
            linha = fim;
    }
    if (contagem != 10)
        linha = contagem > 12 ? 41 : 39;
    // An empty text is skipped. Otherwise its slices move linha on, and the observations from the
    // query continue below them.
    if (!Texto(nota, "OBSERVACOES_CORPO").isEmpty())
        imprimeFatias(rd, linha, Texto(nota, "OBSERVACOES_CORPO"), 150);
    AbreObservacoes(tela, sequencial);
    for (tela.Q_Observacao->First(); !tela.Q_Observacao->Eof(); tela.Q_Observacao->Next())
        imprimeFatias(rd, linha, Texto(*tela.Q_Observacao, "OBSERVACAO"), 139);

    // The parameters of the session's company, the freight, the weight and the two states.
    AbreParametrosFrete(tela, sequencial);
    // Closed, given this note's number and reopened, so the weight is not the one of the note
    // printed before.
    TQuery& peso = *tela.Q_PesoNota;
    peso.Close();
    peso.ParamByName(QStringLiteral("sequencial_nota_saida")).SetAsFloat(sequencial);
    peso.Open();
    // Gives the company's state and the note's state, compared further down in the freight service
    // block.
    TQuery& estados = *tela.Q_PesquisaEmpresa;
    estados.Close();
    estados.ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(empresa);
    estados.ParamByName(QStringLiteral("sequencial_nota_saida")).SetAsFloat(sequencial);
    estados.Open();
    const double frete = Valor(nota, "FRETE");
    // From here the values come from the queries opened by AbreParametrosFrete. This rate is a
    // percentage, so the uses below divide by 100.
    const double aliquotaFrete = ValorAberto(tela.Q_Frete, "ALIQUOTA_ICMS");
    const double imprimeFrete = ValorAberto(tela.Q_Parametros, "IMPRIME_FRETE_NOTA");
    const double percentualBase = ValorAberto(tela.Q_Parametros, "PERCENTUAL_BASE");
    const bool serosa = Valor(nota, "CATEGORIA_SEROSA") == 1;

    // Totals, carrier and volumes.
    auto valor = [&](const char* campo) { return Mascara(kValor, Valor(nota, campo)); };
    if (!Texto(nota, "OBSERVACOES").isEmpty())
        rd.Imp(43, 45, LimpaTextoImpressao(Texto(nota, "OBSERVACOES")));
    // With a substitution base, outside the SOAP branch of business, the note's own base and tax
    // both show 0,00 and the amounts stay in the substitution boxes. Without it the base is
    // printed, but the tax still needs DESTACA_ICMS at 1.
    const bool st = Valor(nota, "BASE_ICMS_SUBSTITUICAO") > 0 && ramo != QLatin1String("SOAP");
    rd.Imp(45, 26, st ? QStringLiteral("0,00") : valor("BASE_ICMS"));
    rd.Imp(45, 60, !st && Valor(nota, "DESTACA_ICMS") == 1 ? valor("IMPOSTO_ICMS") : QStringLiteral("0,00"));
    rd.Imp(45, 85, valor("BASE_ICMS_SUBSTITUICAO"));
    // The IPI column follows the item layout: 116 under layout A, 120 under B.
    const int colunaIpi = comIpi ? 116 : 120;
    rd.Imp(45, colunaIpi, valor("IMPOSTO_ICMS_SUBSTITUICAO"));
    rd.Imp(45, 148, valor("TOTAL_PRODUTOS"));
    // The freight amount fills its box only when CATEGORIA_SEROSA is 1; for other notes the box
    // shows 0,00.
    rd.Imp(47, 26, serosa ? Mascara(kValor, frete) : QStringLiteral("0,00"));
    rd.Imp(47, 60, QStringLiteral("0,00"));
    rd.Imp(47, 85, valor("DESPESAS_ACESSORIAS"));
    rd.Imp(47, colunaIpi, valor("VALOR_TOTAL_IPI"));
    rd.Imp(47, 148, valor("VALOR_TOTAL"));
    const Campo transporte[] = {
        {50, 9, "RAZAO_SOCIAL_TRANSPORTADORA", nullptr},
        {50, 94, "TIPO_FRETE", nullptr},
        {.linha = 50, .coluna = 103, .campo = "PLACA_VEICULO", .atributo = 32},
        {.linha = 50, .coluna = 138, .campo = "CGC_TRANSPORTADORA", .comoGravado = true},
        {52, 9, "ENDERECO_TRANSPORTADORA", nullptr},
        {52, 79, "CIDADE_TRANSPORTADORA", nullptr},
        {52, 124, "UF_TRANSPORTADORA", nullptr},
        {52, 138, "INSCRICAO_ESTADUAL_TRANSP", nullptr},
        {54, 20, "QUANTIDADE_VOLUMES", nullptr},
    };
    ImprimeCampos(rd, nota, transporte);
    // Trimmed so that a field of blanks also counts as empty and prints DIVERSOS.
    const QString especie = Texto(nota, "ESPECIE_VOLUMES").trimmed();
    rd.Imp(54, 34, especie.isEmpty() ? QStringLiteral("DIVERSOS") : LimpaTextoImpressao(Texto(nota, "ESPECIE_VOLUMES")));
    rd.Imp(54, 130, Mascara("###.000", Valor(nota, "PESO_BRUTO")));
    // The weight found by the query wins when it is above zero; otherwise the note's own net
    // weight is printed.
    const double pesoLiquido = ValorAberto(&peso, "PESO_LIQUIDO");
    rd.Imp(54, 152, Mascara("###.000", pesoLiquido > 0 ? pesoLiquido : Valor(nota, "PESO_LIQUIDO")));

    // ICMS block: the summary per operation code, or the freight service.
    if (percentualBase == 0) {
        linha = 57;
        rd.Imp(linha, 10, QStringLiteral("Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota"));
        // True when the summary's figures go out as read, false when the freight is taken out of
        // them. For CATEGORIA_SEROSA 1 the choice hangs on CALCULA_ICMS_SOBRE_FRETE alone, for
        // other notes on IMPRIME_FRETE_NOTA alone.
        const bool bruto = (imprimeFrete != 1 && !serosa) || (serosa && Valor(nota, "CALCULA_ICMS_SOBRE_FRETE") == 0);
        // A freight of 200,00 at 12 gives 24,00. When bruto is false, a summary row of base
        // 1.200,00 and tax 144,00 then prints 1.000,00 and 120,00.
        const double icmsFrete = aliquotaFrete * frete / 100;
        TQuery& resumo = *tela.Q_Resumo;
        resumo.Close();
        resumo.ParamByName(QStringLiteral("Sequencial_nota_saida")).SetAsFloat(sequencial);
        resumo.Open();
        for (resumo.First(); !resumo.Eof(); resumo.Next()) {
            // The heading is on row 57, so the first summary row is 58.
            ++linha;
            const double base = Valor(resumo, "BASE_CALCULO") - (bruto ? 0 : frete);
            const double imposto = Valor(resumo, "IMPOSTO_DEBITADO") - (bruto ? 0 : icmsFrete);
            rd.Imp(linha, 10, AlinhaDireita(Texto(resumo, "CODIGO_NATUREZA_OPERACAO"), 7));
            rd.Imp(linha, 19, AlinhaDireita(Mascara("#,###,##0.00", base), 12));
            rd.Imp(linha, 32, AlinhaEsquerda(LimpaTextoImpressao(Texto(resumo, "OBSERVACAO")), 22));
            rd.Imp(linha, 57, AlinhaDireita(Mascara("#,###,##0.00", imposto), 12));
            rd.Imp(linha, 74, Mascara("##0.00", Valor(resumo, "ALIQUOTA")));
        }
        // The freight gets a line of its own with its base, tax and rate, on the row after the
        // last summary row.
        if (imprimeFrete == 1 || serosa) {
            ++linha;
            rd.Imp(linha, 10, QStringLiteral("Base Cálculo FRETE:"));
            rd.Imp(linha, 30, AlinhaDireita(Mascara("##,##0.00", frete), 9));
            rd.Imp(linha, 42, QStringLiteral("Valor ICMS Frete:"));
            rd.Imp(linha, 58, AlinhaDireita(Mascara("##,##0.00", icmsFrete), 9));
            rd.Imp(linha, 67, QStringLiteral(" Aliq:"));
            rd.Imp(linha, 74, Mascara("##0.00", aliquotaFrete));
        }
    } else if (percentualBase > 0 && imprimeFrete == 1) {
        auto reais = [](double v) { return AlinhaDireita(Mascara("#,###,##0.00", v), 12); };
        rd.Imp(57, 10, QStringLiteral("SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)"));
        linha = 58;
        rd.Imp(linha, 10, QStringLiteral("VALOR DA PRESTACAO R$        ") + reais(frete));
        // Base and retained tax appear only when the company's state differs from the note's. With
        // a percentage of 80, a freight of 500,00 and a rate of 12, the base is 400,00 and the tax
        // 48,00.
        if (Texto(estados, "UF_EMPRESA") != Texto(estados, "UF_NOTA")) {
            const double base = percentualBase * frete / 100;
            rd.Imp(++linha, 10, QStringLiteral("BASE DE CALCULO    R$        ") + reais(base));
            rd.Imp(++linha, 10, QStringLiteral("ICMS A SER RETIDO  R$        ") + reais(aliquotaFrete * base / 100));
        }
        TQuery& lista = *tela.Q_Nota_Fiscal;
        // Taken from the current row of the host's list, not from the note. A closed or empty list
        // counts as not F, so the responsibility line is printed. With F a blank is printed, and
        // the row is used up all the same.
        const bool fob = lista.Active() && !lista.IsEmpty() && Texto(lista, "TIPO_FRETE") == QLatin1String("F");
        rd.Imp(++linha, 10,
               fob ? QStringLiteral(" ") : QStringLiteral("RESPONSAVEL PELO ICMS - SELVINO EXPORT. DE ALIM. E LOGISTICA LTDA"));
    }

    // Closing texts.
    double base6 = 0;
    // The row advances only when a base was found, so other notes have no gap here.
    if (baseEmpresa6(sequencial, base6))
        rd.Imp(++linha, 10, QStringLiteral("BASE ICMS(R$ ") + Mascara("##,###,##0.00", base6) + QStringLiteral(")"));
    if (ramo == QLatin1String("SOAP")) {
        rd.Imp(++linha, 10, QStringLiteral("O DESTINATARIO DEVERA, COM RELACAO AS OPERACOES C/ MERCADORIAS RECEBIDAS"));
        rd.Imp(++linha, 10, QStringLiteral("COM IMPOSTO RETIDO, ESCRITURAR O DOCUMENTO FISCAL NOS TERMOS DO ARTIGO 278"));
        rd.Imp(++linha, 10, QStringLiteral("DO RICMS."));
    }
    rd.Imp(++linha, 10, QStringLiteral("FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO."));
    const QString pedido = QStringLiteral("Pedido No. - ") + Texto(nota, "NUMERO_PEDIDO");
    rd.Imp(++linha, 10, pedido);
    // Shares the row of the order's number. The fixed text takes 13 characters from column 10,
    // which leaves ten for the number before column 33, and the region has two before the date's
    // part at 38.
    rd.Imp(linha, 33, QStringLiteral(" - ") + Texto(nota, "SEQUENCIAL_REGIAO_VENDA"));
    rd.Imp(linha, 38, QStringLiteral(" - ") + Texto(nota, "DATA_PEDIDO"));

    // Stub.
    rd.ImpF(68, 107, FormatFloat(QStringLiteral("000000"), tela.NumeroNota), 8);
    // Company 60 has the order's number repeated on the stub, with the same text as above.
    if (empresa == 60)
        rd.Imp(69, 115, pedido);
}

}  // namespace

void impressao_nota_saida_cambrio(TF_Nota_Faturada** tela)
{
    // Read once before the run, so one choice of item query holds for all its notes.
    const QString metodo = GetConfiguracao(QStringLiteral("calculo_faturamento")).toString();
    const bool metodoC = metodo == QLatin1String("METODO_C") || metodo == QLatin1String("METODO_F");
    // The empty page leaves RDprint as the host set it. The lambda carries metodoC, since the
    // cycle passes only the note's context.
    CicloRelatorioUnico(tela,
                        {.rd = (*tela)->RDprint,
                         .pagina = {},
                         .escolha = Escolha::PrintDialog1,
                         .registro = Registro::NotaC,
                         .ajustaNumero = nullptr,
                         .registroProprio = nullptr},
                        [metodoC](NotaContexto& c) { corpo(c, metodoC); });
}
