// The pelumar plant's continuous standalone note: 88 x 165, body lines 28 to 51 on a note's first
// page and 29 to 51 on a further one, the nature of operation at 20 characters per inch, four bills
// on lines 22 to 25, no amount in words and no CIF freight sentence, the tax lines in the left half
// from line 71 and the classifications one to a line from line 73. Selections of the plants (4, 5)
// go to their own forms.

#include "printing/standalone/continuo.h"
#include "printing/common/orvelo_pelumar.h"
#include "printing/standalone/layouts.h"

#include "platform/report/rdprint.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::standalone;
namespace forma = tavro::printing::formularios::orvelo_pelumar;

const Campo kCabecalho[] = {
    {.linha = 9, .coluna = 2, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 40, .atributo = 128},
    {13, 3, "NOME_CLIENTE", nullptr},
    {13, 150, "DATA_EMISSAO", nullptr},
    {16, 3, "ENDERECO_CLIENTE", nullptr},
    {16, 90, "BAIRRO_CLIENTE", nullptr},
    {16, 119, "CEP_CLIENTE", nullptr},
    {16, 150, "DATA_SAIDA", nullptr},
    {19, 3, "CIDADE_CLIENTE", nullptr},
    {19, 66, "FONE_CLIENTE", nullptr},
    {19, 95, "UF_CLIENTE", nullptr},
    {19, 150, "HORA_SAIDA", nullptr},
};
const Campo kItem[] = {
    {.linha = 0, .coluna = 1, .campo = "CODIGO_PRODUTO", .largura = 8, .ajuste = Ajuste::Preenche},
    {0, 53, "QUANTIDADE", "00#.###", 8, Ajuste::Direita},
    {.linha = 0, .coluna = 64, .campo = "CODIGO_CLASSIFICACAO", .corte = 5},
    {0, 70, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 75, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 79, "PESO", "#####.00", 10, Ajuste::Direita},
    {0, 88, "VALOR_UNITARIO", "###,###,##0.0000", 10, Ajuste::Direita},
    {0, 110, "VALOR_TOTAL", kValor, 10, Ajuste::Direita},
    {0, 132, "ICMS", "#0.0"},
    {0, 136, "IPI", "#0.0"},
};
const TextoFixo kAsteriscos[] = {
    {53, 18, "********"},  {53, 45, "********"},  {53, 80, "********"},  {53, 110, "********"}, {53, 145, "********"},
    {56, 19, "********"},  {56, 45, "********"},  {56, 80, "********"},  {56, 110, "********"}, {56, 145, "********"},
    {60, 2, "********"},   {60, 92, "*"},         {60, 98, "********"},  {60, 133, "********"}, {62, 3, "********"},
    {62, 80, "********"},  {62, 119, "**"},       {62, 133, "********"}, {65, 5, "********"},   {65, 23, "********"},
    {65, 117, "********"}, {65, 145, "********"},
};
// The ICMS boxes.
const Campo kValores[] = {
    {53, 18, "BASE_ICMS", kValor},
    {53, 45, "IMPOSTO_ICMS", kValor},
    {53, 80, "BASE_ICMS_SUBSTITUICAO", kValor},
    {53, 110, "VALOR_ICMS_SUBSTITUICAO", kValor},
    {53, 145, "TOTAL_PRODUTOS", kValor},
};
// The volumes and weights.
const Campo kPesos[] = {
    {65, 117, "PESO_BRUTO", "###.00", 10, Ajuste::Direita},
    {65, 145, "PESO_LIQUIDO", "###.00", 10, Ajuste::Direita},
};
const std::vector<Campo> kTotais = Junta({kValores, forma::kValoresTransportadora, kPesos});
const Campo kTributos[] = {
    {.linha = 0, .coluna = 3, .campo = "CODIGO_NATUREZA_OPERACAO", .largura = 7, .ajuste = Ajuste::Direita},
    {0, 10, "BASE_CALCULO", "#,###,##0.00", 12, Ajuste::Direita},
    {.linha = 0, .coluna = 26, .campo = "OBSERVACAO", .largura = 22, .ajuste = Ajuste::Esquerda},
    {0, 44, "IMPOSTO_DEBITADO", "#,###,##0.00", 12, Ajuste::Direita},
    {0, 60, "ALIQUOTA", "##0.00"},
};

// The bills print from line 22 and stop at line 25: the form's second bill column is never reached.
const FormaContinua kForma{
    kCabecalho,  {3, 104},
    {1, 147},    32,
    {81, 147},   {9, 48},
    {13, 104},   {19, 103},
    27,          24,
    0,           {22, 25, 22, 34, 63},
    kItem,       10,
    10,          0,
    kAsteriscos, kTotais,
    {56, 19},    {56, 45},
    {68, 3},     ProdutorOrvelo,
    {70, 3},     71,
    kTributos,   {73, 3},
    1,           {84, 2},
    {84, 68},    {0, 0},
};

}  // namespace

void impressao_nota_avulsa_orvelo_pelumar(QObject* owner, TRDprint* rdprint)
{
    ExecutaContinua(owner, rdprint, kForma, PlantasOrvelo());
}
