// Valdrinense's outbound form: after the print dialog, every note of the run in one report on
// RDprint (66 x 166 at 12 characters per inch), numbered from the sequence (or the user's number)
// and recorded as the host's Q_Atualiza_Nota records. Items one a line from 23, observations
// wrapped at 61 characters from column 11, and the ICMS summary or the freight service tail.

#include "printing/outbound/layouts.h"
#include "printing/outbound/skeleton.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::outbound;

// Pieces start at column 11, so a full one ends at column 71.
constexpr int kLarguraObservacao = 61;

const Campo kItem[] = {
    Preenchido(1, "CODIGO_PRODUTO", "#####", 5),
    Campo{.linha = 0, .coluna = 7, .campo = "DESCRICAO", .corte = 40},
    Campo{0, 51, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    Campo{.linha = 0, .coluna = 55, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    Preenchido(57, "QUANTIDADE", "00#.###", 7),
    Preenchido(65, "PESO_LIQUIDO", "#####.00", 6),
    Preenchido(72, "VALOR_UNITARIO", "###,##0.00", 8),
    Preenchido(83, "TOTAL_ITEM", kValor, 10),
    Campo{0, 94, "ALIQUOTA_ICMS", "#0"},
};

const Campo kCabecalho[] = {
    {10, 2, "NOME_ENTIDADE_CLIENTE", nullptr}, {10, 86, "DATA_EMISSAO", nullptr}, {12, 2, "ENDERECO_CLIENTE", nullptr},
    {12, 53, "BAIRRO_CLIENTE", nullptr},       {12, 73, "CEP_CLIENTE", nullptr},  {12, 86, "DATA_SAIDA", nullptr},
    {14, 2, "CIDADE_CLIENTE", nullptr},        {14, 37, "FONE_CLIENTE", nullptr}, {14, 57, "UF_CLIENTE", nullptr},
};

// Unlike the item cells these have fixed lines. TIPO_FRETE at column 57 has two columns before the
// vehicle's plate at 59, so a longer value would run into it.
const Campo kTotais[] = {
    {40, 14, "BASE_ICMS", kValor},
    {40, 30, "IMPOSTO_ICMS", kValor},
    {40, 82, "TOTAL_PRODUTOS", kValor},
    {42, 55, "DESPESAS_ACESSORIAS", kValor},
    {42, 70, "VALOR_TOTAL_IPI", kValor},
    {42, 82, "VALOR_TOTAL", kValor},
    {45, 2, "RAZAO_SOCIAL_TRANSPORTADORA", nullptr},
    {45, 57, "TIPO_FRETE", nullptr},
    {45, 59, "PLACA_VEICULO", nullptr},
    {.linha = 45, .coluna = 75, .campo = "CGC_TRANSPORTADORA", .comoGravado = true},
    {47, 2, "ENDERECO_TRANSPORTADORA", nullptr},
    {47, 48, "CIDADE_TRANSPORTADORA", nullptr},
    {47, 70, "UF_TRANSPORTADORA", nullptr},
    {47, 75, "INSCRICAO_ESTADUAL_TRANSP", nullptr},
    {49, 10, "QUANTIDADE_VOLUMES", nullptr},
};

// The text joined and wrapped, one line a row at column 11 from `linha` down.
void imprimeQuebrado(TRDprint& rd, int& linha, const QString& texto)
{
    for (const QString& l : QuebraTextoAspas(JuntaLinhas(texto), kLarguraObservacao))
        rd.Imp(linha++, 11, LimpaTextoImpressao(l));
}

// Prints one note on its page. `metodoJ` only changes which item query is opened; the cells and
// the rest of the page are the same for both.
void corpo(NotaContexto& ctx, bool metodoJ)
{
    TF_Nota_Faturada& tela = ctx.tela;
    TRDprint& rd = ctx.rd;
    const TQuery& nota = ctx.nota;
    const double sequencial = Valor(nota, "SEQUENCIAL_NOTA_SAIDA");
    // Padded to six digits, 123 giving 000123, and printed both in the header and in the foot.
    const QString numero = FormatFloat(QStringLiteral("000000"), tela.NumeroNota);

    // Header (the seal by the sales parameters as they stand).
    rd.Imp(2, 61, QStringLiteral("XX"));
    rd.Imp(2, 88, numero);
    // Cut to 28 characters before the cleaning, so from column 2 the description ends by column
    // 29, ahead of the operation's code at 31.
    rd.Imp(7, 2, LimpaTextoImpressao(Texto(nota, "DESCRICAO_NATUREZA_OPERACAO").left(28)));
    rd.Imp(7, 31, Texto(nota, "CODIGO_NATUREZA_OPERACAO"));
    ImprimeCampos(rd, nota, kCabecalho);
    rd.Imp(10, 62, NumeroFiscalCliente(nota, false));
    rd.Imp(14, 62, InscricaoFormatada(nota));
    // Read before AbreParametrosFrete is called further down; moving that call above this test
    // could change which parameters decide the seal.
    if (ValorAberto(tela.Q_Parametros, "UTILIZA_SELO_FISCAL") == 1)
        rd.Imp(15, 10, QStringLiteral("ESTA NF ACOMPANHA SELO FISCAL N. ") + Texto(nota, "SELO_FISCAL"));

    // Items, then the observations from the line their count gives (ten: where they ended).
    AbreItens(tela, metodoJ ? tela.Q_Item_Nota_MetodoC : tela.Q_Item_Nota, sequencial);
    // Whichever query AbreItens was given, the rows are walked through Q_Item_Nota, so this comes
    // after that call.
    TQuery& itens = *tela.Q_Item_Nota;
    int linha = 23;
    int contagem = 0;
    for (itens.First(); !itens.Eof(); itens.Next(), ++linha, ++contagem)
        ImprimeCampos(rd, itens, kItem, linha);
    // The comma expression moves the cursor to the last row before reading it, so this is that
    // row's quantity and not a sum. A note without items gives 0. It is used below for the kind of
    // volumes.
    const double ultimaQuantidade = itens.IsEmpty() ? 0 : (itens.Last(), Valor(itens, "QUANTIDADE"));
    if (contagem < 10)
        linha = 34;
    else if (contagem > 10)
        linha = contagem <= 12 ? 35 : 36;
    if (!Texto(nota, "OBSERVACOES_CORPO").isEmpty())
        imprimeQuebrado(rd, linha, Texto(nota, "OBSERVACOES_CORPO"));
    AbreObservacoes(tela, sequencial);
    // Goes on from where the note's own body text left `linha`, so the two kinds of observation
    // follow one another without overlapping.
    for (tela.Q_Observacao->First(); !tela.Q_Observacao->Eof(); tela.Q_Observacao->Next())
        imprimeQuebrado(rd, linha, Texto(*tela.Q_Observacao, "OBSERVACAO"));

    // Totals, carrier and volumes.
    AbreParametrosFrete(tela, sequencial);
    TQuery& peso = *tela.Q_PesoNota;
    // Closed before the new key is set so that Open fetches this note's weight; the same query
    // serves every note of the run.
    peso.Close();
    peso.ParamByName(QStringLiteral("sequencial_nota_saida")).SetAsFloat(sequencial);
    peso.Open();
    const double frete = Valor(nota, "FRETE");
    const double imprimeFrete = ValorAberto(tela.Q_Parametros, "IMPRIME_FRETE_NOTA");
    const double percentualBase = ValorAberto(tela.Q_Parametros, "PERCENTUAL_BASE");
    const double aliquotaFrete = ValorAberto(tela.Q_Frete, "ALIQUOTA_ICMS");
    if (!Texto(nota, "OBSERVACOES").isEmpty())
        rd.Imp(38, 40, LimpaTextoImpressao(Texto(nota, "OBSERVACOES")));
    ImprimeCampos(rd, nota, kTotais);
    rd.Imp(40, 55, QStringLiteral("0,00"));
    rd.Imp(40, 70, QStringLiteral("0,00"));
    // The freight box shows zero only when both conditions hold: with IMPRIME_FRETE_NOTA at 0 but
    // TIPO_FRETE at 1, the freight is still printed.
    const bool semFrete = imprimeFrete == 0 && ValorAberto(tela.Q_Frete, "TIPO_FRETE") != 1;
    rd.Imp(42, 14, semFrete ? QStringLiteral("0,00") : Mascara(kValor, frete));
    rd.Imp(42, 30, QStringLiteral("0,00"));
    // A last quantity of 1 or less, which includes a note without items, prints the note's own
    // kind of volumes.
    rd.Imp(49, 20, ultimaQuantidade <= 1 ? LimpaTextoImpressao(Texto(nota, "ESPECIE_VOLUMES")) : QStringLiteral("DIVERSOS"));
    rd.Imp(49, 67, Mascara("###.000", Valor(nota, "PESO_BRUTO")));
    // The net weight comes from Q_PesoNota, opened above for this note, while the gross weight is
    // a field of the note.
    rd.Imp(49, 84, Mascara("###.000", ValorAberto(&peso, "PESO_LIQUIDO")));
    rd.Imp(51, 20, QStringLiteral("Pedido No. - ") + Texto(nota, "NUMERO_PEDIDO"));

    // Tail: the ICMS summary by operation code, or the freight service.
    auto reais = [](double v) { return AlinhaDireita(Mascara("#,###,##0.00", v), 12); };
    // A freight of 500.00 at a rate of 12 gives 60.00. Only the summary's net layout uses it; the
    // freight service works from its reduced base.
    const double icmsFrete = aliquotaFrete * frete / 100;
    if (percentualBase == 0) {
        rd.Imp(52, 2, QStringLiteral("Nat Op Base Calc ICMS  Valor do ICMS Aliq"));
        const bool liquido = imprimeFrete == 1;
        TQuery& resumo = *tela.Q_Resumo;
        resumo.Close();
        resumo.ParamByName(QStringLiteral("Sequencial_nota_saida")).SetAsFloat(sequencial);
        resumo.Open();
        int l = 52;
        for (resumo.First(); !resumo.Eof(); resumo.Next()) {
            ++l;
            rd.Imp(l, 2, AlinhaDireita(Texto(resumo, "CODIGO_NATUREZA_OPERACAO"), 7));
            // The net layout takes the freight out of the row: a base of 1,000.00 with a freight
            // of 200.00 at 12 prints 800.00, and a tax of 120.00 prints 96.00. It also shows the
            // row's observation, hence the different columns.
            if (liquido) {
                rd.Imp(l, 11, reais(Valor(resumo, "BASE_CALCULO") - frete));
                rd.Imp(l, 24, AlinhaEsquerda(LimpaTextoImpressao(Texto(resumo, "OBSERVACAO")), 22));
                rd.Imp(l, 49, reais(Valor(resumo, "IMPOSTO_DEBITADO") - icmsFrete));
                rd.Imp(l, 66, Mascara("##0.00", Valor(resumo, "ALIQUOTA")));
            } else {
                rd.Imp(l, 10, reais(Valor(resumo, "BASE_CALCULO")));
                rd.Imp(l, 25, reais(Valor(resumo, "IMPOSTO_DEBITADO")));
                rd.Imp(l, 39, Mascara("##0.00", Valor(resumo, "ALIQUOTA")));
            }
        }
        if (liquido) {
            ++l;
            rd.Imp(l, 2, QStringLiteral("Base de Cálculo do Frete: "));
            rd.Imp(l, 31, reais(frete));
            rd.Imp(l, 57, QStringLiteral("ICMS Frete: "));
            rd.Imp(l, 66, reais(icmsFrete));
        }
    } else if (percentualBase > 0 && imprimeFrete == 1) {
        // With PERCENTUAL_BASE 80, a freight of 500.00 and a rate of 12, the base is 400.00 and
        // the tax withheld 48.00.
        const double base = percentualBase * frete / 100;
        rd.Imp(52, 2, QStringLiteral("SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)"));
        rd.Imp(53, 5, QStringLiteral("VALOR DA PRESTACAO R$        ") + reais(frete));
        rd.Imp(54, 5, QStringLiteral("BASE DE CALCULO    R$        ") + reais(base));
        rd.Imp(55, 5, QStringLiteral("ICMS A SER RETIDO  R$        ") + reais(aliquotaFrete * base / 100));
    }

    // Foot.
    rd.Imp(61, 86, numero);
    rd.Imp(63, 20, LimpaTextoImpressao(Texto(nota, "NOME_CLIENTE")));
    rd.Imp(63, 75, QStringLiteral("R$ ") + Mascara(kValor, Valor(nota, "VALOR_TOTAL")));
}

}  // namespace

void impressao_nota_saida_valdrinense(TF_Nota_Faturada** tela)
{
    // Read once and captured by value, so all notes of the run use the same item query.
    const bool metodoJ = GetConfiguracao(QStringLiteral("calculo_faturamento")).toString() == QLatin1String("METODO_J");
    CicloRelatorioUnico(tela,
                        {.rd = (*tela)->RDprint,
                         .pagina = {.linhas = 66, .colunas = 166, .fonte = S12cpp},
                         .escolha = Escolha::PrintDialog1,
                         .registro = Registro::Nota,
                         .ajustaNumero = nullptr,
                         .registroProprio = nullptr},
                        [metodoJ](NotaContexto& c) { corpo(c, metodoJ); });
}
