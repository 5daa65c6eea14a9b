// Altobor's return note: the wide form of 96 x 175 at eight lines per inch and 20 characters per
// inch, always in the component's preview after the set-up; serquim's statements and sheets with
// 15 rows a sheet, the weight and the quantity in columns of their own, no print styles, the item
// rows in the database's order and no ICMS texts; the sheet count "s / t" at line 89 and N at 90.

#include "printing/returns/serquim.h"
#include "printing/returns/layouts.h"

#include "platform/report/rdprint.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::returns;

constexpr const char* kValor = "###,###,##0.00";

const Campo kCabecalho[] = {
    {.linha = 11, .coluna = 2, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 40},
    {15, 2, "RAZAO_SOCIAL_CLIENTE", nullptr},
    {15, 151, "DATA_EMISSAO", nullptr},
    {17, 2, "ENDERECO_CLIENTE", nullptr},
    {17, 90, "BAIRRO_CLIENTE", nullptr},
    {17, 130, "CEP_CLIENTE", nullptr},
    {17, 151, "DATA_ENTRADA", nullptr},
    {20, 2, "CIDADE_CLIENTE", nullptr},
    {20, 75, "FONE_CLIENTE", nullptr},
    {20, 103, "UF_CLIENTE", nullptr},
};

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

const Campo kTotais[] = {
    {60, 3, "BASE_ICMS", kValor, 10, Ajuste::Preenche},
    {60, 40, "IMPOSTO_ICMS", kValor, 10, Ajuste::Preenche},
    {60, 145, "TOTAL_PRODUTOS", kValor, 10, Ajuste::Preenche},
    {63, 3, "FRETE", kValor, 10, Ajuste::Preenche},
    {63, 40, "DESPESAS_ACESSORIAS", kValor, 10, Ajuste::Preenche},
    {63, 110, "VALOR_TOTAL_IPI", kValor, 10, Ajuste::Preenche},
    {63, 145, "VALOR_TOTAL", kValor, 10, Ajuste::Preenche},
    {67, 2, "RAZAO_SOCIAL_TRANSPORTADORA", nullptr},
    {67, 89, "TIPO_FRETE", nullptr},
    {67, 105, "PLACA_VEICULO", nullptr},
    {69, 2, "ENDERECO_TRANSPORTADORA", nullptr},
    {69, 75, "CIDADE_TRANSPORTADORA", nullptr},
    {69, 124, "UF_TRANSPORTADORA", nullptr},
    {69, 135, "INSCRICAO_ESTADUAL_TRANSP", nullptr},
    {72, 6, "QUANTIDADE_VOLUMES", nullptr},
    {72, 30, "ESPECIE_VOLUMES", nullptr},
    {72, 150, "PESO_LIQUIDO", "###.00", 10, Ajuste::Preenche},
};

const TextoFixo kContinua[] = {
    {60, 3, "**********"},
    {60, 40, "**********"},
    {60, 77, "**********"},
    {60, 115, "**********"},
    {60, 145, "**********"},
    {63, 3, "**********"},
    {63, 40, "**********"},
    {63, 77, "**********"},
    {63, 115, "**********"},
    {63, 145, "**********"},
    {67, 3, "********************"},
    {67, 89, "**"},
    {67, 105, "**********"},
    {67, 124, "**"},
    {67, 135, "**********"},
    {69, 3, "********************"},
    {69, 75, "********************"},
    {69, 124, "**"},
    {69, 135, "**********"},
    {72, 3, "**"},
    {72, 30, "**********"},
    {72, 45, "**********"},
    {72, 75, "**********"},
    {72, 105, "**********"},
    {72, 150, "**********"},
};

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
    kContinua,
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
