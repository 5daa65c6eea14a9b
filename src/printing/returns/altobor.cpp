// Altobor's return note: the wide form of 96 x 175 at eight lines per inch and 20 characters per
// inch, always in the component's preview after the set-up; serquim's statements and sheets with
// 15 rows a sheet, the weight and the quantity in columns of their own, no print styles, the item
// rows in the database's order and no ICMS texts; the sheet count "s / t" at line 89 and N at 90.

#include "printing/returns/serquim.h"
#include "printing/common/altobor.h"
#include "printing/returns/layouts.h"

#include "platform/report/rdprint.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::returns;
namespace forma = tavro::printing::formularios::altobor;

constexpr auto kCabecalho = forma::Cabecalho("RAZAO_SOCIAL_CLIENTE", "DATA_ENTRADA");

// Cells of every row (null on the rows without code).
const Campo kLinha[] = {
    {.linha = 0, .coluna = 87, .campo = "CLASSIFICACAO_FISCAL", .corte = 4},
    {0, 93, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 100, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 2},
};
const Campo kProduto[] = {
    {0, 1, "CODIGO_PRODUTO", "#####", 5, Ajuste::Preenche},
    {0, 122, "VALOR_UNITARIO", kValor, 9, Ajuste::Preenche},
    {0, 145, "VALOR_TOTAL_PRODUTO", kValor, 10, Ajuste::Preenche},
};

// The ICMS and value boxes.
const Campo kValores[] = {
    {60, 3, "BASE_ICMS", kValor, 10, Ajuste::Preenche},
    {60, 40, "IMPOSTO_ICMS", kValor, 10, Ajuste::Preenche},
    {60, 145, "TOTAL_PRODUTOS", kValor, 10, Ajuste::Preenche},
    {63, 3, "FRETE", kValor, 10, Ajuste::Preenche},
    {63, 40, "DESPESAS_ACESSORIAS", kValor, 10, Ajuste::Preenche},
};
// The carrier's registration, the volumes and weights.
const Campo kVolumes[] = {
    {69, 135, "INSCRICAO_ESTADUAL_TRANSP", nullptr},
    {72, 6, "QUANTIDADE_VOLUMES", nullptr},
    {72, 30, "ESPECIE_VOLUMES", nullptr},
    {72, 150, "PESO_LIQUIDO", "###.00", 10, Ajuste::Preenche},
};
const std::vector<Campo> kTotais = Junta({kValores, forma::kValoresTransportadora, kVolumes});

const serquim::Forma kAltobor = {
    96,
    175,
    Oito,
    S20cpp,
    Escolha::Setup,
    true,
    15,
    31,
    false,
    {4, 125},
    {4, 155},
    0,
    kCabecalho,
    {11, 62},
    0,
    {15, 110},
    {20, 115},
    kLinha,
    kProduto,
    {0, 11},
    0,
    false,
    {0, 69, "PESO", "##,###.000", 12, Ajuste::Preenche},
    {0, 103, "QUANTIDADE", "##,###.000", 12, Ajuste::Preenche},
    false,
    {0, 160, "ALIQUOTA_ICMS", "#0"},
    {0, 145, "VALOR_TOTAL_PRODUTO", kValor, 10, Ajuste::Preenche},
    kTotais,
    {72, 90, "PESO_BRUTO", "###.00", 10, Ajuste::Preenche},
    {67, 135},
    forma::kAsteriscos,
    {89, 153},
    false,
    {8, "DE TRANSPORTE...........................................", kValor, 65, 10},
    {8, "A TRANSPORTAR...........................................", "##,###,##0.00", 66, 9},
    50,
    57,
    false,
    {},
    {90, 151},
    0,
};

}  // namespace

void impressao_nota_devolucao_altobor(TF_Devolucao_Nota_Saida* tela, TRDprint* rd)
{
    serquim::Imprime(tela, rd, kAltobor);
}
