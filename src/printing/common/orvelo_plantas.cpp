/*
 * Holds one table of form cells for each of two plant layouts and publishes both as spans, so the
 * code that prints them needs neither the arrays nor their lengths. The arrays stay private to
 * this file and have static storage, which the spans rely on because they only point at them.
 */
#include "printing/common/orvelo_plantas.h"

namespace {

using namespace tavro::printing;

const Campo kCaixasTaquemo[] = {
    {43, 21, "BASE_ICMS", kValor},
    {43, 46, "IMPOSTO_ICMS", kValor},
    {43, 75, "BASE_ICMS_SUBSTITUICAO", kValor},
    {43, 101, "IMPOSTO_ICMS_SUBSTITUICAO", kValor},
    {43, 126, "TOTAL_PRODUTOS", kValor},
    {45, 75, "DESPESAS_ACESSORIAS", kValor},
    {45, 101, "VALOR_TOTAL_IPI", kValor},
    {45, 126, "VALOR_TOTAL", kValor},
    {48, 5, "RAZAO_SOCIAL_TRANSPORTADORA"},
    {48, 89, "TIPO_FRETE"},
    {.linha = 48, .coluna = 92, .campo = "PLACA_VEICULO", .atributo = 32},
    {48, 120, "CGC_TRANSPORTADORA"},
    {50, 5, "ENDERECO_TRANSPORTADORA"},
    {50, 74, "CIDADE_TRANSPORTADORA"},
    {50, 102, "UF_TRANSPORTADORA"},
    {50, 120, "INSCRICAO_ESTADUAL_TRANSP"},
    {52, 11, "QUANTIDADE_VOLUMES"},
    {52, 32, "ESPECIE_VOLUMES"},
};

const Campo kCaixasBrenoca[] = {
    {39, 21, "BASE_ICMS", kValor},
    {39, 46, "IMPOSTO_ICMS", kValor},
    {39, 126, "TOTAL_PRODUTOS", kValor},
    {41, 75, "DESPESAS_ACESSORIAS", kValor},
    {41, 101, "VALOR_TOTAL_IPI", kValor},
    {41, 126, "VALOR_TOTAL", kValor},
    {44, 5, "RAZAO_SOCIAL_TRANSPORTADORA"},
    {45, 89, "TIPO_FRETE"},
    {.linha = 45, .coluna = 91, .campo = "PLACA_VEICULO", .atributo = 32},
    {45, 120, "CGC_TRANSPORTADORA"},
    {46, 5, "ENDERECO_TRANSPORTADORA"},
    {47, 74, "CIDADE_TRANSPORTADORA"},
    {47, 102, "UF_TRANSPORTADORA"},
    {47, 120, "INSCRICAO_ESTADUAL_TRANSP"},
    {48, 11, "QUANTIDADE_VOLUMES"},
    {48, 32, "ESPECIE_VOLUMES"},
};

}  // namespace

namespace tavro::printing::orvelo_plantas {

// The return and standalone layouts join these into statics of their own, set up in no fixed order
// with this file's; constinit keeps these constant-initialised, ahead of them.
constinit const std::span<const Campo> kTaquemo = kCaixasTaquemo;
// The span takes its length from the array, so adding a cell needs no change here.
constinit const std::span<const Campo> kBrenoca = kCaixasBrenoca;

}  // namespace tavro::printing::orvelo_plantas
