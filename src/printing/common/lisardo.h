#pragma once
// Lisardo's pre-printed note form, on which its return and standalone notes print: the header
// cells both notes fill alike. Each note adds its own cells.

#include "printing/common/campos.h"

namespace tavro::printing::formularios::lisardo {

// The operation, the client's document, the issue date and the address.
inline constexpr Campo kOperacaoCliente[] = {
    {.linha = 8, .coluna = 24, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 25},
    {8, 50, "CODIGO_NATUREZA_OPERACAO", nullptr},
    {11, 101, "CGC_CLIENTE", nullptr},
    {11, 126, "DATA_EMISSAO", nullptr},
    {13, 24, "ENDERECO_CLIENTE", nullptr},
    {13, 81, "BAIRRO_CLIENTE", nullptr},
};

// The client's city line.
inline constexpr Campo kCidade[] = {
    {15, 24, "CIDADE_CLIENTE", nullptr},
    {15, 75, "FONE_CLIENTE", nullptr},
    {15, 92, "UF_CLIENTE", nullptr},
    {15, 102, "INSCRICAO_ESTADUAL_CLIENTE", nullptr},
};

}  // namespace tavro::printing::formularios::lisardo
