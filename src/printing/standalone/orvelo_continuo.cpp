// orvelo's continuous standalone note: 88 x 165, body lines 28 to 52 on a note's first page and 29
// to 52 on a further one, the amount in words from line 20 beside four bills, the tax lines in the
// right half and the classifications four to a line. Selections of the plants (4, 5) go to their
// own forms.

#include "printing/standalone/continuo.h"
#include "printing/standalone/layouts.h"

#include "platform/report/rdprint.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::standalone;

// The description stops at 40 characters, so from column 3 it ends at column 42 at the latest.
const Campo kCabecalho[] = {
    {.linha = 10, .coluna = 3, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 40},
    {13, 3, "NOME_CLIENTE", nullptr},
    {13, 150, "DATA_EMISSAO", nullptr},
    {15, 3, "ENDERECO_CLIENTE", nullptr},
    {15, 90, "BAIRRO_CLIENTE", nullptr},
    {15, 119, "CEP_CLIENTE", nullptr},
    {15, 150, "DATA_SAIDA", nullptr},
    {17, 3, "CIDADE_CLIENTE", nullptr},
    {17, 66, "FONE_CLIENTE", nullptr},
    {17, 95, "UF_CLIENTE", nullptr},
    {17, 150, "HORA_SAIDA", nullptr},
};
const Campo kIpi = {0, 157, "IPI", "#0.0"};
// Adds the IPI rate to the shared item cells; the pointer with a count of 1 presents the single
// kIpi as a table.
const std::vector<Campo> kItem = Junta({kItemOrvelo, {&kIpi, 1}});
const TextoFixo kAsteriscos[] = {
    {57, 19, "********"},  {57, 50, "********"},  {57, 85, "********"},  {57, 115, "********"}, {57, 145, "********"},
    {59, 19, "********"},  {59, 50, "********"},  {59, 85, "********"},  {59, 115, "********"}, {59, 145, "********"},
    {63, 3, "********"},   {63, 99, "*"},         {63, 107, "********"}, {63, 133, "********"}, {65, 3, "********"},
    {65, 96, "********"},  {65, 126, "**"},       {65, 133, "********"}, {67, 5, "********"},   {67, 23, "********"},
    {67, 128, "********"}, {67, 151, "********"},
};
// Does not follow kAsteriscos box for box. The volumes have asterisks at column 5 and their value
// at 11, and the boxes at 59, 19 and 59, 50 are absent here because kForma places them, so check
// both tables and kForma when moving a field.
const Campo kTotais[] = {
    {57, 19, "BASE_ICMS", kValor},
    {57, 50, "IMPOSTO_ICMS", kValor},
    {57, 85, "BASE_ICMS_SUBSTITUICAO", kValor},
    {57, 115, "VALOR_ICMS_SUBSTITUICAO", kValor},
    {57, 145, "TOTAL_PRODUTOS", kValor},
    {59, 85, "DESPESAS_ACESSORIAS", kValor},
    {59, 115, "VALOR_TOTAL_IPI", kValor},
    {59, 145, "VALOR_TOTAL", kValor},
    {63, 3, "RAZAO_SOCIAL_TRANSPORTADORA", nullptr},
    {63, 99, "TIPO_FRETE", nullptr},
    {.linha = 63, .coluna = 107, .campo = "PLACA_VEICULO", .atributo = 32},
    {63, 133, "CGC_TRANSPORTADORA", nullptr},
    {65, 3, "ENDERECO_TRANSPORTADORA", nullptr},
    {65, 96, "CIDADE_TRANSPORTADORA", nullptr},
    {65, 127, "UF_TRANSPORTADORA", nullptr},
    {65, 130, "INSCRICAO_ESTADUAL_TRANSP", nullptr},
    {67, 11, "QUANTIDADE_VOLUMES", nullptr},
    {67, 23, "ESPECIE_VOLUMES", nullptr},
    {67, 125, "PESO_BRUTO", "###.00", 10, Ajuste::Direita},
    {67, 149, "PESO_LIQUIDO", "###.00", 10, Ajuste::Direita},
};
const Campo kTributos[] = {
    {.linha = 0, .coluna = 87, .campo = "CODIGO_NATUREZA_OPERACAO", .largura = 7, .ajuste = Ajuste::Direita},
    {0, 93, "BASE_CALCULO", "#,###,##0.00", 12, Ajuste::Direita},
    {.linha = 0, .coluna = 110, .campo = "OBSERVACAO", .largura = 22, .ajuste = Ajuste::Esquerda},
    {0, 125, "IMPOSTO_DEBITADO", "#,###,##0.00", 12, Ajuste::Direita},
    {0, 143, "ALIQUOTA", "##0.00"},
};

// The values are matched by position to the members of FormaContinua. Many neighbours are plain
// numbers or line and column pairs, so two swapped entries can still compile and merely print in
// the wrong place. It must also stay below kItem, which is filled at program start in order of
// definition.
const FormaContinua kForma{
    kCabecalho,  {3, 103},
    {4, 149},    32,
    {85, 149},   {10, 55},
    {13, 104},   {17, 103},
    27,          25,
    20,          {21, 24, 107, 130, 149},
    kItem,       14,
    14,          11,
    kAsteriscos, kTotais,
    {59, 19},    {59, 50},
    {71, 3},     ProdutorOrvelo,
    {72, 3},     72,
    kTributos,   {76, 88},
    4,           {85, 40},
    {85, 108},   {0, 0},
};

}  // namespace

// Nothing is drawn here: the form is described as data in kForma, and ExecutaContinua does the
// printing. The plants go in as an argument, where the single-form note sets them in its layout
// options.
void impressao_nota_avulsa_orvelo_continuo(QObject* owner, TRDprint* rdprint)
{
    ExecutaContinua(owner, rdprint, kForma, PlantasOrvelo());
}
