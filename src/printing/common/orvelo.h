#pragma once
// Orvelo's pre-printed note form, on which its return and standalone notes print: the value and
// carrier boxes both notes fill alike. Each note adds its own cells.

#include "printing/common/campos.h"

namespace tavro::printing::formularios::orvelo {

// Line 59's expenses, IPI and total, lines 63 and 65's carrier, line 68's volumes.
inline constexpr Campo kValoresTransportadora[] = {
    {59, 85, "DESPESAS_ACESSORIAS", kValor},
    {59, 115, "VALOR_TOTAL_IPI", kValor},
    {59, 145, "VALOR_TOTAL", kValor},
    {63, 2, "RAZAO_SOCIAL_TRANSPORTADORA", nullptr},
    {63, 95, "TIPO_FRETE", nullptr},
    {.linha = 63, .coluna = 100, .campo = "PLACA_VEICULO", .atributo = 32},
    {63, 126, "CGC_TRANSPORTADORA", nullptr},
    {65, 2, "ENDERECO_TRANSPORTADORA", nullptr},
    {65, 90, "CIDADE_TRANSPORTADORA", nullptr},
    {65, 120, "UF_TRANSPORTADORA", nullptr},
    {65, 126, "INSCRICAO_ESTADUAL_TRANSP", nullptr},
    {68, 11, "QUANTIDADE_VOLUMES", nullptr},
    {68, 20, "ESPECIE_VOLUMES", nullptr},
};

}  // namespace tavro::printing::formularios::orvelo
