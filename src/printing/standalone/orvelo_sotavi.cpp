// The sotavi plant's continuous standalone note: 88 x 165, body lines 27 to 51 on a note's first
// page and 28 to 51 on a further one, the amount in words from line 19 beside six bills, no IPI
// column, company 9 named on the producer line, the tax lines in the left half from line 69, the
// classifications one to a line from line 71 and the number once more at 69, 108. Selections of the
// plants (4, 5) go to their own forms.

#include "printing/standalone/continuo.h"
#include "printing/standalone/layouts.h"

#include "platform/report/rdprint.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::standalone;

const Campo kCabecalho[] = {
    {.linha = 9, .coluna = 3, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 40},
    {12, 3, "NOME_CLIENTE", nullptr},
    {12, 150, "DATA_EMISSAO", nullptr},
    {14, 3, "ENDERECO_CLIENTE", nullptr},
    {14, 90, "BAIRRO_CLIENTE", nullptr},
    {14, 119, "CEP_CLIENTE", nullptr},
    {14, 150, "DATA_SAIDA", nullptr},
    {16, 3, "CIDADE_CLIENTE", nullptr},
    {16, 66, "FONE_CLIENTE", nullptr},
    {16, 95, "UF_CLIENTE", nullptr},
    {16, 150, "HORA_SAIDA", nullptr},
};
// Line 52 is both the carry line and the first totals line: the stars print over the carry text.
const TextoFixo kAsteriscos[] = {
    {52, 19, "********"},  {52, 50, "********"},  {52, 85, "********"},  {52, 115, "********"}, {52, 145, "********"},
    {54, 19, "********"},  {54, 50, "********"},  {54, 85, "********"},  {54, 115, "********"}, {54, 145, "********"},
    {58, 3, "********"},   {58, 99, "*"},         {58, 107, "********"}, {58, 133, "********"}, {60, 3, "********"},
    {60, 96, "********"},  {60, 126, "**"},       {60, 133, "********"}, {62, 11, "********"},  {62, 23, "********"},
    {62, 125, "********"}, {62, 149, "********"},
};
const Campo kTotais[] = {
    {52, 19, "BASE_ICMS", kValor},
    {52, 50, "IMPOSTO_ICMS", kValor},
    {52, 85, "BASE_ICMS_SUBSTITUICAO", kValor},
    {52, 115, "VALOR_ICMS_SUBSTITUICAO", kValor},
    {52, 145, "TOTAL_PRODUTOS", kValor},
    {54, 85, "DESPESAS_ACESSORIAS", kValor},
    {54, 115, "VALOR_TOTAL_IPI", kValor},
    {54, 145, "VALOR_TOTAL", kValor},
    {58, 3, "RAZAO_SOCIAL_TRANSPORTADORA", nullptr},
    {58, 99, "TIPO_FRETE", nullptr},
    {.linha = 58, .coluna = 107, .campo = "PLACA_VEICULO", .atributo = 32},
    {58, 133, "CGC_TRANSPORTADORA", nullptr},
    {60, 3, "ENDERECO_TRANSPORTADORA", nullptr},
    {60, 96, "CIDADE_TRANSPORTADORA", nullptr},
    {60, 127, "UF_TRANSPORTADORA", nullptr},
    {60, 130, "INSCRICAO_ESTADUAL_TRANSP", nullptr},
    {62, 11, "QUANTIDADE_VOLUMES", nullptr},
    {62, 23, "ESPECIE_VOLUMES", nullptr},
    {62, 125, "PESO_BRUTO", "###.00", 10, Ajuste::Direita},
    {62, 149, "PESO_LIQUIDO", "###.00", 10, Ajuste::Direita},
};
const Campo kTributos[] = {
    {.linha = 0, .coluna = 3, .campo = "CODIGO_NATUREZA_OPERACAO", .largura = 7, .ajuste = Ajuste::Direita},
    {0, 12, "BASE_CALCULO", "#,###,##0.00", 12, Ajuste::Direita},
    {.linha = 0, .coluna = 26, .campo = "OBSERVACAO", .largura = 22, .ajuste = Ajuste::Esquerda},
    {0, 46, "IMPOSTO_DEBITADO", "#,###,##0.00", 12, Ajuste::Direita},
    {0, 65, "ALIQUOTA", "##0.00"},
};

// The orvelo rule with the sotavi plant's company 9 named.
QString Produtor(const TDataSet& nota)
{
    return ProdutorOrvelo(nota, QStringLiteral("QUILMARA. IND. COM. ALIM. LTDA."));
}

const FormaContinua kForma{
    kCabecalho,  {2, 102},  {3, 147}, 32,       {83, 147},   {9, 55},
    {12, 104},   {16, 103}, 26,       25,       19,          {19, 24, 107, 130, 149},
    kItemOrvelo, 14,        14,       11,       kAsteriscos, kTotais,
    {54, 19},    {54, 50},  {64, 3},  Produtor, {66, 3},     69,
    kTributos,   {71, 3},   1,        {84, 40}, {84, 108},   {69, 108},
};

}  // namespace

void impressao_nota_avulsa_orvelo_sotavi(QObject* owner, TRDprint* rdprint)
{
    ExecutaContinua(owner, rdprint, kForma, PlantasOrvelo());
}
