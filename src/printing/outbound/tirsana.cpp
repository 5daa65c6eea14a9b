// Tirsana's outbound note: bolsaro's form of 100 x 165 at eight lines per inch on its own map, 20
// body lines, numbered from the note sequence; the ICMS substitution totals, the load's driver in
// place of the carrier, neither tax summary nor classification grid.

#include "printing/outbound/layouts.h"
#include "printing/outbound/blocos.h"
#include "printing/outbound/skeleton.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::outbound;

constexpr const char* kValor = "###,###,##0.00";
const QString kTag = QStringLiteral("PRG#8163");

const Campo kCabecalho[] = {
    {.linha = 13, .coluna = 12, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 40},
    {17, 12, "NOME_CLIENTE", nullptr},
    {17, 149, "DATA_EMISSAO", nullptr},
    {19, 12, "ENDERECO_CLIENTE", nullptr},
    {19, 86, "BAIRRO_CLIENTE", nullptr},
    {19, 120, "CEP_CLIENTE", nullptr},
    {19, 149, "DATA_SAIDA", nullptr},
    {22, 12, "CIDADE_CLIENTE", nullptr},
    {22, 66, "FONE_CLIENTE", nullptr},
    {22, 97, "UF_CLIENTE", nullptr},
};
const int kColunasTitulos[] = {59, 85, 113, 139};

const Campo kItemProduto[] = {
    {0, 10, "CODIGO_PRODUTO", "#######", 7, Ajuste::Preenche},
    {.linha = 0, .coluna = 20, .campo = "DESCRICAO", .corte = 45},
    {0, 91, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 98, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 109, "PESO_LIQUIDO", "#####.00", 7, Ajuste::Preenche},
    {0, 115, "VALOR_UNITARIO", kValor, 10, Ajuste::Preenche},
    {0, 143, "TOTAL_ITEM", kValor, 10, Ajuste::Preenche},
};
const Campo kQuantidade = {0, 79, "QUANTIDADE", "00#.###", 7, Ajuste::Preenche};
const Campo kAliquota = {0, 156, "ALIQUOTA_ICMS", "#0.0"};
const Campo kDescricaoTexto = {.linha = 0, .coluna = 20, .campo = "DESCRICAO", .corte = 40};
const Campo kTotalTexto = {0, 145, "TOTAL_ITEM", kValor, 10, Ajuste::Preenche};
const Campo kDescontoSuframa = {0, 145, "DESCONTO_SUFRAMA", kValor, 10, Ajuste::Preenche};
const ItensFixos kItens{kItemProduto, kQuantidade, kAliquota, kDescricaoTexto, kTotalTexto, kDescontoSuframa, 20};

const Campo kTotais[] = {
    {60, 23, "BASE_ICMS", kValor},
    {60, 52, "IMPOSTO_ICMS", kValor},
    {60, 83, "BASE_ICMS_SUBSTITUICAO", kValor},
    {60, 111, "IMPOSTO_ICMS_SUBSTITUICAO", kValor},
    {60, 141, "TOTAL_PRODUTOS", kValor},
    {63, 83, "DESPESAS_ACESSORIAS", kValor},
    {63, 111, "VALOR_TOTAL_IPI", kValor},
    {63, 141, "VALOR_TOTAL", kValor},
    {67, 99, "TIPO_FRETE", nullptr},
    {.linha = 67, .coluna = 104, .campo = "PLACA_VEICULO", .atributo = 32},
    {72, 45, "ESPECIE_VOLUMES", nullptr},
    {72, 125, "PESO_BRUTO", "###.00"},
    {72, 145, "PESO_LIQUIDO", "###.00"},
};
// Below the order number, on the line the left-out price guideline would have headed.
const Pos kSuframa{77, 10};

// The load's driver: name and document ("J": the company pattern, else the person's), when the load
// has one.
void ImprimeMotorista(TRDprint& rd, const TDataSet& nota)
{
    auto q = NovaQuery({QStringLiteral(" SELECT /*") + kTag + QStringLiteral("*/ R.SEQUENCIAL_ROMANEIO, "),
                        QStringLiteral("        R.CODIGO_MOTORISTA, F.NOME NOME_MOTORISTA, E.CPF_CNPJ, E.TIPO_ENTIDADE "),
                        QStringLiteral("   FROM TAVRO_VEN.ROMANEIO R, "),
                        QStringLiteral("        TAVRO_RH.FUNCIONARIO F,"),
                        QStringLiteral("        TAVRO_VEN.ENTIDADE E"),
                        QStringLiteral("  WHERE R.CODIGO_MOTORISTA     = F.CODIGO_FUNCIONARIO "),
                        QStringLiteral("    AND R.SEQUENCIAL_ROMANEIO  = :SEQUENCIAL_ROMANEIO "),
                        QStringLiteral("    AND F.ID_ENTIDADE  = E.ID_ENTIDADE ")});
    q->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).SetAsFloat(Valor(nota, "SEQUENCIAL_ROMANEIO"));
    q->Open();
    if (q->IsEmpty())
        return;
    rd.Imp(67, 12, Texto(*q, "NOME_MOTORISTA"));
    rd.Imp(67, 133, FormataNumeroFiscal(Texto(*q, "CPF_CNPJ"), Texto(*q, "TIPO_ENTIDADE") == QLatin1String("J")));
}

void corpo(NotaContexto& c)
{
    TF_Nota_Faturada& tela = c.tela;
    TRDprint& rd = c.rd;
    const TQuery& nota = c.nota;
    const double sequencial = Valor(nota, "SEQUENCIAL_NOTA_SAIDA");

    rd.ImpF(7, 106, FormatFloat(QStringLiteral("000000"), tela.NumeroNota), 8);
    ImprimeCampos(rd, nota, kCabecalho);
    rd.Imp(13, 58, CodigoOperacao(nota));
    rd.Imp(17, 110, NumeroFiscalCliente(nota));
    rd.Imp(22, 104, InscricaoCliente(nota));

    c.AtualizaTitulos();
    c.ImprimeFaturas(25, kColunasTitulos, 2);

    const bool suframa = SuframaValido(nota);
    ImprimeItensFixos(c, kItens, 33);

    // Totals, driver, volumes and order.
    AbreParametrosFrete(tela, sequencial);
    ImprimeCampos(rd, nota, kTotais);
    rd.Imp(63, 23, TextoFrete(tela, nota));
    rd.Imp(63, 52, QStringLiteral("0,00"));
    ImprimeMotorista(rd, nota);
    if (Valor(nota, "QUANTIDADE_VOLUMES") != 0)
        rd.Imp(72, 15, Texto(nota, "QUANTIDADE_VOLUMES"));
    rd.Imp(76, 10, QStringLiteral("Pedido No. - ") + Texto(nota, "NUMERO_PEDIDO"));

    if (suframa) {
        if (!nota.FieldByName(QStringLiteral("SUFRAMA"))->IsNull())
            ImprimeEm(rd, kSuframa, QStringLiteral("CADASTRO SUFRAMA Nº ") + Texto(nota, "SUFRAMA"));
    } else if (!Texto(nota, "UF_CLIENTE").isEmpty()) {
        PautaFiscal(c, Pauta{79, 85, 79, 12, 21, 24, {78, 12}}, kTag);
    }
}

}  // namespace

void impressao_nota_saida_tirsana(TF_Nota_Faturada** tela)
{
    PerfilNota p;
    p.pagina = {100, 165, Oito, S20cpp, true};
    p.escolha = Escolha::Setup;
    p.numeracao = Numeracao::Sequencia;
    p.limiteCorpo = 20;
    p.registro = Registro::NotaC;
    ImprimeNotas(tela, p, corpo);
}
