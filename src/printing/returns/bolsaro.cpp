// Bolsaro's return note: a form of 86 x 160 at eight lines per inch and 20 characters per inch,
// items from row 29, at most 20 counted lines, six reference notes.

#include "printing/returns/corrida_devolucoes.h"
#include "printing/returns/layouts.h"

#include "platform/report/rdprint.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::returns;

// Filled from the return's own row, so each name here has to be an alias of LinhasSelecao. The
// client's document is not among them because it comes from DocumentoCliente; kPagina gives its
// place, 18/101, apart.
const Campo kCabecalho[] = {
    {.linha = 14, .coluna = 12, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 40},
    {14, 56, "CODIGO_NATUREZA_OPERACAO", nullptr},
    {18, 12, "RAZAO_SOCIAL_CLIENTE", nullptr},
    {18, 140, "DATA_EMISSAO", nullptr},
    {20, 12, "ENDERECO_CLIENTE", nullptr},
    {20, 83, "BAIRRO_CLIENTE", nullptr},
    {20, 112, "CEP_CLIENTE", nullptr},
    {20, 140, "DATA_ENTRADA", nullptr},
    {23, 12, "CIDADE_CLIENTE", nullptr},
    {23, 65, "FONE_CLIENTE", nullptr},
    {23, 91, "UF_CLIENTE", nullptr},
    {23, 98, "INSCRICAO_ESTADUAL_CLIENTE", nullptr},
};

const Campo kProduto[] = {
    {0, 12, "CODIGO_PRODUTO", "#######", 7, Ajuste::Preenche},
    {.linha = 0, .coluna = 22, .campo = "DESCRICAO_PRODUTO", .corte = 40},
    {0, 73, "QUANTIDADE", "00#.###", 7, Ajuste::Preenche},
    {0, 85, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 91, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 96, "PESO", "#,###,###.000", 7, Ajuste::Preenche},
    {0, 109, "VALOR_UNITARIO", kValor, 10, Ajuste::Preenche},
    {0, 133, "VALOR_TOTAL_PRODUTO", kValor, 10, Ajuste::Preenche},
    {0, 147, "ALIQUOTA_ICMS", "#0.0"},
};

const Campo kTotais[] = {
    {57, 23, "BASE_ICMS", kValor},
    {57, 52, "IMPOSTO_ICMS", kValor},
    {57, 141, "TOTAL_PRODUTOS", kValor},
    {59, 23, "FRETE", kValor},
    {59, 83, "DESPESAS_ACESSORIAS", kValor},
    {59, 111, "VALOR_TOTAL_IPI", kValor},
    {59, 141, "VALOR_TOTAL", kValor},
    {63, 12, "RAZAO_SOCIAL_TRANSPORTADORA", nullptr},
    {63, 93, "TIPO_FRETE", nullptr},
    {.linha = 63, .coluna = 100, .campo = "PLACA_VEICULO", .atributo = 32},
    {63, 126, "CGC_TRANSPORTADORA", nullptr},
    {65, 12, "ENDERECO_TRANSPORTADORA", nullptr},
    {65, 85, "CIDADE_TRANSPORTADORA", nullptr},
    {65, 118, "UF_TRANSPORTADORA", nullptr},
    {65, 124, "INSCRICAO_ESTADUAL_TRANSP", nullptr},
    {68, 15, "QUANTIDADE_VOLUMES", nullptr},
    {68, 38, "ESPECIE_VOLUMES", nullptr},
    {68, 120, "PESO_BRUTO", "#,##0.000", 9, Ajuste::Direita},
    {68, 141, "PESO_LIQUIDO", "#,##0.000", 9, Ajuste::Direita},
};

const TextoFixo kLiterais[] = {
    {57, 83, "0,00"},
    {57, 111, "0,00"},
    {59, 52, "0,00"},
};

const PaginaPadrao kPagina = {
    {6, 113},
    kCabecalho,
    {18, 101},
    BlocoItens{28,
               kProduto,
               {.linha = 0, .coluna = 22, .campo = "DESCRICAO_PRODUTO", .corte = 40},
               {0, 133, "VALOR_DESCONTO", "#,0.00;0", 10, Ajuste::Preenche},
               8,
               22,
               133,
               20},
    kTotais,
    kLiterais,
    {72, 79, 12},
};

}  // namespace

void impressao_nota_devolucao_bolsaro(TF_Devolucao_Nota_Saida* tela, TRDprint* rd)
{
    Membro membro;
    membro.pagina = {86, 160, Oito, S20cpp};
    // Called once per return in each build of the pages, so it keeps nothing between calls.
    membro.imprime = [](Devolucao& d) { ImprimePaginaPadrao(d, kPagina); };
    Executa(tela, rd, membro);
}
