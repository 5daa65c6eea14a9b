#pragma once
// Brusqal's pre-printed note form, on which its outbound, return and standalone notes print: the
// client's header cells and the value and carrier boxes every note fills alike. Each note adds its
// own cells.

#include "printing/common/campos.h"

namespace tavro::printing::formularios::brusqal {

// The client's lines of the header but the state (the outbound and standalone notes).
inline constexpr Campo kCliente[] = {
    {12, 1, "NOME_CLIENTE", nullptr},    {12, 138, "DATA_EMISSAO", nullptr}, {14, 1, "ENDERECO_CLIENTE", nullptr},
    {14, 83, "BAIRRO_CLIENTE", nullptr}, {14, 111, "CEP_CLIENTE", nullptr},  {14, 138, "DATA_SAIDA", nullptr},
    {16, 1, "CIDADE_CLIENTE", nullptr},  {16, 68, "FONE_CLIENTE", nullptr},
};

// Line 41's ICMS base, ICMS and products' total.
inline constexpr Campo kImpostos[] = {
    {41, 19, "BASE_ICMS", kValor},
    {41, 50, "IMPOSTO_ICMS", kValor},
    {41, 140, "TOTAL_PRODUTOS", kValor},
};

// Line 43's expenses, IPI and total, lines 46 and 48's carrier.
inline constexpr Campo kValoresTransportadora[] = {
    {43, 85, "DESPESAS_ACESSORIAS", kValor},
    {43, 115, "VALOR_TOTAL_IPI", kValor},
    {43, 140, "VALOR_TOTAL", kValor},
    {46, 2, "RAZAO_SOCIAL_TRANSPORTADORA", nullptr},
    {46, 73, "TIPO_FRETE", nullptr},
    {.linha = 46, .coluna = 79, .campo = "PLACA_VEICULO", .atributo = 32},
    {46, 105, "CGC_TRANSPORTADORA", nullptr},
    {48, 2, "ENDERECO_TRANSPORTADORA", nullptr},
    {48, 70, "CIDADE_TRANSPORTADORA", nullptr},
    {48, 97, "UF_TRANSPORTADORA", nullptr},
    {48, 105, "INSCRICAO_ESTADUAL_TRANSP", nullptr},
};

}  // namespace tavro::printing::formularios::brusqal
