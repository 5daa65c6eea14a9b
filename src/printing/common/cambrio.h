#pragma once
// Cambrio's pre-printed note form, on which its outbound, return and standalone notes print: the
// header cells and the carrier and volume boxes the notes fill alike. Each note adds its own cells.

#include "printing/common/campos.h"

namespace tavro::printing::formularios::cambrio {

// The header but the operation's description (the outbound and standalone notes).
inline constexpr Campo kCabecalho[] = {
    {14, 48, "CODIGO_NATUREZA_OPERACAO", nullptr},
    {17, 5, "NOME_CLIENTE", nullptr},
    {17, 150, "DATA_EMISSAO", nullptr},
    {19, 5, "ENDERECO_CLIENTE", nullptr},
    {19, 85, "BAIRRO_CLIENTE", nullptr},
    {19, 128, "CEP_CLIENTE", nullptr},
    {19, 150, "DATA_SAIDA", nullptr},
    {21, 5, "CIDADE_CLIENTE", nullptr},
    {21, 70, "FONE_CLIENTE", nullptr},
    {21, 98, "UF_CLIENTE", nullptr},
};

// Line 50's plate and carrier document, line 52's carrier address, line 54's volumes and weights
// (the return and standalone notes).
inline constexpr Campo kTransportadoraVolumes[] = {
    {.linha = 50, .coluna = 103, .campo = "PLACA_VEICULO", .atributo = 32},
    {50, 138, "CGC_TRANSPORTADORA", nullptr},
    {52, 9, "ENDERECO_TRANSPORTADORA", nullptr},
    {52, 79, "CIDADE_TRANSPORTADORA", nullptr},
    {52, 122, "UF_TRANSPORTADORA", nullptr},
    {52, 138, "INSCRICAO_ESTADUAL_TRANSP", nullptr},
    {54, 20, "QUANTIDADE_VOLUMES", nullptr},
    {54, 34, "ESPECIE_VOLUMES", nullptr},
    {54, 130, "PESO_BRUTO", "###.000"},
    {54, 152, "PESO_LIQUIDO", "###.000"},
};

}  // namespace tavro::printing::formularios::cambrio
