#pragma once
// Orvelo's pelumar plant's pre-printed note form, on which its return and standalone notes print: the value and
// carrier boxes both notes fill alike. Each note adds its own cells.

#include "printing/common/campos.h"

namespace tavro::printing::formularios::orvelo_pelumar {

// Line 56's expenses, IPI and total, lines 60 and 62's carrier, line 65's volumes.
inline constexpr Campo kValoresTransportadora[] = {
    {56, 80, "DESPESAS_ACESSORIAS", kValor},
    {56, 110, "VALOR_TOTAL_IPI", kValor},
    {56, 145, "VALOR_TOTAL", kValor},
    {60, 3, "RAZAO_SOCIAL_TRANSPORTADORA", nullptr},
    {60, 92, "TIPO_FRETE", nullptr},
    {.linha = 60, .coluna = 98, .campo = "PLACA_VEICULO", .atributo = 32},
    {60, 133, "CGC_TRANSPORTADORA", nullptr},
    {62, 3, "ENDERECO_TRANSPORTADORA", nullptr},
    {62, 80, "CIDADE_TRANSPORTADORA", nullptr},
    {62, 119, "UF_TRANSPORTADORA", nullptr},
    {62, 133, "INSCRICAO_ESTADUAL_TRANSP", nullptr},
    {65, 11, "QUANTIDADE_VOLUMES", nullptr},
    {65, 23, "ESPECIE_VOLUMES", nullptr},
};

}  // namespace tavro::printing::formularios::orvelo_pelumar
