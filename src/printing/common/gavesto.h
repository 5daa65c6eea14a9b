#pragma once
// Gavesto's pre-printed note form, on which its outbound, return and standalone notes print: the
// client's header cells, the carrier's address line and the volumes, and the asterisks over the
// boxes of a page the note goes on from. Each note adds its own cells.

#include "printing/common/campos.h"

namespace tavro::printing::formularios::gavesto {

// The header but the operation's description.
inline constexpr Campo kCabecalho[] = {
    {7, 47, "CODIGO_NATUREZA_OPERACAO", nullptr},
    {10, 2, "RAZAO_SOCIAL_CLIENTE", nullptr},
    {10, 125, "DATA_EMISSAO", nullptr},
    {12, 2, "ENDERECO_CLIENTE", nullptr},
    {12, 65, "BAIRRO_CLIENTE", nullptr},
    {12, 104, "CEP_CLIENTE", nullptr},
    {.linha = 12, .coluna = 125, .campo = "DATA_SAIDA", .corte = 10},
    {14, 2, "CIDADE_CLIENTE", nullptr},
    {14, 84, "UF_CLIENTE", nullptr},
    {14, 90, "INSCRICAO_ESTADUAL_CLIENTE", nullptr},
};

// Line 49's carrier address, line 51's volumes and weights.
inline constexpr Campo kEnderecoVolumes[] = {
    {49, 2, "ENDERECO_TRANSPORTADORA", nullptr},
    {49, 64, "CIDADE_TRANSPORTADORA", nullptr},
    {49, 101, "UF_TRANSPORTADORA", nullptr},
    {49, 107, "INSCRICAO_ESTADUAL_TRANSP", nullptr},
    {51, 4, "QUANTIDADE_VOLUMES", nullptr},
    {51, 21, "ESPECIE_VOLUMES", nullptr},
    {51, 103, "PESO_BRUTO", "#,##0.000", 9, Ajuste::Direita},
    {51, 126, "PESO_LIQUIDO", "#,##0.000", 9, Ajuste::Direita},
};

// The boxes of a page the note goes on from.
inline constexpr TextoFixo kAsteriscos[] = {
    {42, 14, "******"},
    {42, 40, "******"},
    {42, 63, "******"},
    {42, 93, "******"},
    {42, 123, "******"},
    {44, 14, "******"},
    {44, 40, "******"},
    {44, 63, "******"},
    {44, 93, "******"},
    {44, 123, "******"},
    {47, 6, "****************"},
    {47, 82, "***"},
    {47, 87, "********"},
    {47, 102, "***"},
    {47, 114, "********"},
    {49, 6, "****************"},
    {49, 65, "****************"},
    {49, 102, "***"},
    {49, 114, "*********"},
    {51, 6, "***"},
    {51, 28, "*****"},
    {51, 103, "*******"},
    {51, 127, "*******"},
};

}  // namespace tavro::printing::formularios::gavesto
