#pragma once
// Bolsaro's pre-printed note form, on which its outbound and standalone notes print (and ternova's
// notes, its rows moved): the header cells both notes fill alike. Each note adds its own cells.

#include "printing/common/campos.h"

namespace tavro::printing::formularios::bolsaro {

inline constexpr Campo kCabecalho[] = {
    {.linha = 14, .coluna = 12, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 40},
    {18, 12, "NOME_CLIENTE", nullptr},
    {18, 149, "DATA_EMISSAO", nullptr},
    {20, 149, "DATA_SAIDA", nullptr},
    {21, 12, "ENDERECO_CLIENTE", nullptr},
    {21, 86, "BAIRRO_CLIENTE", nullptr},
    {21, 120, "CEP_CLIENTE", nullptr},
    {23, 12, "CIDADE_CLIENTE", nullptr},
    {23, 66, "FONE_CLIENTE", nullptr},
    {23, 97, "UF_CLIENTE", nullptr},
};

}  // namespace tavro::printing::formularios::bolsaro
