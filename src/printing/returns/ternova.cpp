// Ternova's return note: a form of 86 x 160 at eight lines per inch and 20 characters per inch,
// items from row 26, at most 20 counted lines, eleven reference notes.

#include "printing/returns/corrida_devolucoes.h"
#include "printing/returns/layouts.h"

#include "platform/report/rdprint.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::returns;

// Lines and columns are places on the page. Cutting the operation's description to 40 characters
// keeps it within columns 12 to 51, clear of its code at column 59.
const Campo kCabecalho[] = {
    {.linha = 11, .coluna = 12, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 40},
    {11, 59, "CODIGO_NATUREZA_OPERACAO", nullptr},
    {15, 12, "RAZAO_SOCIAL_CLIENTE", nullptr},
    {15, 149, "DATA_EMISSAO", nullptr},
    {17, 12, "ENDERECO_CLIENTE", nullptr},
    {17, 89, "BAIRRO_CLIENTE", nullptr},
    {17, 121, "CEP_CLIENTE", nullptr},
    {17, 149, "DATA_ENTRADA", nullptr},
    {20, 12, "CIDADE_CLIENTE", nullptr},
    {20, 66, "FONE_CLIENTE", nullptr},
    {20, 98, "UF_CLIENTE", nullptr},
    {20, 106, "INSCRICAO_ESTADUAL_CLIENTE", nullptr},
};

const Campo kProduto[] = {
    {0, 11, "CODIGO_PRODUTO", "#######", 7, Ajuste::Preenche},
    {.linha = 0, .coluna = 21, .campo = "DESCRICAO_PRODUTO", .corte = 40},
    {0, 79, "QUANTIDADE", "00#.###", 7, Ajuste::Preenche},
    {0, 91, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 99, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 109, "PESO", "#,###,###.000", 7, Ajuste::Preenche},
    {0, 124, "VALOR_UNITARIO", kValor, 10, Ajuste::Preenche},
    {0, 145, "VALOR_TOTAL_PRODUTO", kValor, 10, Ajuste::Preenche},
    {0, 157, "ALIQUOTA_ICMS", "#0.0"},
};

const Campo kTotais[] = {
    {58, 23, "BASE_ICMS", kValor},
    {58, 52, "IMPOSTO_ICMS", kValor},
    {58, 141, "TOTAL_PRODUTOS", kValor},
    {61, 23, "FRETE", kValor},
    {61, 83, "DESPESAS_ACESSORIAS", kValor},
    {61, 111, "VALOR_TOTAL_IPI", kValor},
    {61, 141, "VALOR_TOTAL", kValor},
    {65, 12, "RAZAO_SOCIAL_TRANSPORTADORA", nullptr},
    {65, 102, "TIPO_FRETE", nullptr},
    {.linha = 65, .coluna = 107, .campo = "PLACA_VEICULO", .atributo = 32},
    {65, 133, "CGC_TRANSPORTADORA", nullptr},
    {67, 12, "ENDERECO_TRANSPORTADORA", nullptr},
    {67, 87, "CIDADE_TRANSPORTADORA", nullptr},
    {67, 128, "UF_TRANSPORTADORA", nullptr},
    {67, 133, "INSCRICAO_ESTADUAL_TRANSP", nullptr},
    {70, 15, "QUANTIDADE_VOLUMES", nullptr},
    {70, 28, "ESPECIE_VOLUMES", nullptr},
    {70, 120, "PESO_BRUTO", "#,##0.000", 9, Ajuste::Direita},
    {70, 141, "PESO_LIQUIDO", "#,##0.000", 9, Ajuste::Direita},
};

const TextoFixo kLiterais[] = {
    {58, 83, "0,00"},
    {58, 111, "0,00"},
    {61, 52, "0,00"},
};

// The discount amount stands at column 133, left of the item total's column.
const PaginaPadrao kPagina = {
    {1, 127},
    kCabecalho,
    {15, 114},
    BlocoItens{25,
               kProduto,
               {.linha = 0, .coluna = 20, .campo = "DESCRICAO_PRODUTO", .corte = 40},
               {0, 133, "VALOR_DESCONTO", "#,0.00;0", 10, Ajuste::Preenche},
               8,
               22,
               133,
               20},
    kTotais,
    kLiterais,
    {74, 86, 12},
};

}  // namespace

// Sets only the page and the print step; the other settings of Membro keep their defaults. The
// lambda needs no capture because kPagina is a constant of this file.
void ImpressaoNotaDevolucaoTernova(TF_Devolucao_Nota_Saida* tela, TRDprint* rd)
{
    Membro membro;
    membro.pagina = {86, 160, Oito, S20cpp};
    membro.imprime = [](Devolucao& d) { ImprimePaginaPadrao(d, kPagina); };
    Executa(tela, rd, membro);
}
