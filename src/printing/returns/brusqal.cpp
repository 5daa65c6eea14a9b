// Brusqal's return note: an entry-note form of 66 x 160 at six lines per inch and 20 characters per
// inch, items from row 22, at most 13 counted lines, no reference notes.

#include "printing/returns/corrida_devolucoes.h"
#include "printing/common/brusqal.h"
#include "printing/returns/layouts.h"

#include "platform/report/rdprint.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::returns;
namespace forma = tavro::printing::formularios::brusqal;

const Campo kCabecalho[] = {
    {.linha = 9, .coluna = 1, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 40, .atributo = 64},
    {9, 52, "CODIGO_NATUREZA_OPERACAO", nullptr},
    {12, 1, "RAZAO_SOCIAL_CLIENTE", nullptr},
    {12, 138, "DATA_EMISSAO", nullptr},
    {14, 1, "ENDERECO_CLIENTE", nullptr},
    {14, 83, "BAIRRO_CLIENTE", nullptr},
    {14, 111, "CEP_CLIENTE", nullptr},
    {14, 138, "DATA_ENTRADA", nullptr},
    {16, 1, "CIDADE_CLIENTE", nullptr},
    {16, 68, "FONE_CLIENTE", nullptr},
    {16, 89, "UF_CLIENTE", nullptr},
    {16, 96, "INSCRICAO_ESTADUAL_CLIENTE", nullptr},
};

// The weight is the only quantity the form shows.
const Campo kProduto[] = {
    {0, 1, "CODIGO_PRODUTO", "#####", 5, Ajuste::Preenche},
    {.linha = 0, .coluna = 9, .campo = "DESCRICAO_PRODUTO", .corte = 40},
    {.linha = 0, .coluna = 76, .campo = "CLASSIFICACAO_FISCAL", .corte = 5},
    {0, 84, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 93, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 97, "PESO", "#,###,###.000", 7, Ajuste::Preenche},
    {0, 108, "VALOR_UNITARIO", kValor, 10, Ajuste::Preenche},
    {0, 127, "VALOR_TOTAL_PRODUTO", kValor, 10, Ajuste::Preenche},
    {0, 145, "ALIQUOTA_ICMS", "#0.0"},
};

// A single cell, passed to Junta below as a span of one.
const Campo kFrete = {43, 19, "FRETE", kValor};
// The volumes and weights.
const Campo kVolumes[] = {
    {50, 11, "QUANTIDADE_VOLUMES", nullptr},
    {50, 20, "ESPECIE_VOLUMES", nullptr},
    {50, 105, "PESO_BRUTO", "#,##0.000", 9, Ajuste::Direita},
    {50, 138, "PESO_LIQUIDO", "#,##0.000", 9, Ajuste::Direita},
};
// PaginaPadrao takes one list for the totals, so the shared tables and this form's own are joined
// here. ImprimeCelulas prints the cells one by one in the order of the list.
const std::vector<Campo> kTotais = Junta({forma::kImpostos, {&kFrete, 1}, forma::kValoresTransportadora, kVolumes});

// Written on each page whatever the data holds; the zero at 43/54 shares its line with the freight
// of kFrete at 43/19.
const TextoFixo kLiterais[] = {
    {4, 96, "XX"},
    {41, 85, "0,00"},
    {41, 115, "0,00"},
    {43, 54, "0,00"},
};

const PaginaPadrao kPagina = {
    {4, 128},
    kCabecalho,
    {12, 96},
    BlocoItens{21,
               kProduto,
               {.linha = 0, .coluna = 11, .campo = "DESCRICAO_PRODUTO", .corte = 40},
               {0, 135, "VALOR_DESCONTO", "#,0.00;0", 10, Ajuste::Preenche},
               8,
               11,
               141,
               13},
    kTotais,
    kLiterais,
    {},
};

}  // namespace

void ImpressaoNotaDevolucaoBrusqal(TF_Devolucao_Nota_Saida* tela, TRDprint* rd)
{
    Membro membro;
    membro.pagina = {66, 160, Seis, S20cpp, true};
    membro.imprime = [](Devolucao& d) { ImprimePaginaPadrao(d, kPagina); };
    // No query hook, guard or numbering is set above, so Executa goes by Membro's defaults for
    // them.
    Executa(tela, rd, membro);
}
