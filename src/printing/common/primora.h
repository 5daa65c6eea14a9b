#pragma once
// Primora's pre-printed note form, on which its outbound, return and standalone notes print: the
// client's header cells, the value and carrier boxes every note fills alike and the asterisks over
// the boxes of a page the note goes on from. Each note adds its own cells.

#include "printing/common/campos.h"

namespace tavro::printing::formularios::primora {

// The client's lines of the header (the outbound and standalone notes).
inline constexpr Campo kCliente[] = {
    {11, 1, "NOME_CLIENTE", nullptr},    {11, 146, "DATA_EMISSAO", nullptr}, {13, 1, "ENDERECO_CLIENTE", nullptr},
    {13, 80, "BAIRRO_CLIENTE", nullptr}, {13, 124, "CEP_CLIENTE", nullptr},  {13, 146, "DATA_SAIDA", nullptr},
    {15, 1, "CIDADE_CLIENTE", nullptr},  {15, 66, "FONE_CLIENTE", nullptr},  {15, 97, "UF_CLIENTE", nullptr},
};

// Line 42's ICMS base, ICMS and products' total.
inline constexpr Campo kImpostos[] = {
    {42, 12, "BASE_ICMS", kValor},
    {42, 44, "IMPOSTO_ICMS", kValor},
    {42, 138, "TOTAL_PRODUTOS", kValor},
};

// Line 44's expenses, IPI and total, lines 47 and 49's carrier.
inline constexpr Campo kValoresTransportadora[] = {
    {44, 80, "DESPESAS_ACESSORIAS", kValor},
    {44, 110, "VALOR_TOTAL_IPI", kValor},
    {44, 138, "VALOR_TOTAL", kValor},
    {47, 1, "RAZAO_SOCIAL_TRANSPORTADORA", nullptr},
    {47, 94, "TIPO_FRETE", nullptr},
    {.linha = 47, .coluna = 102, .campo = "PLACA_VEICULO", .atributo = 32},
    {49, 1, "ENDERECO_TRANSPORTADORA", nullptr},
    {49, 82, "CIDADE_TRANSPORTADORA", nullptr},
    {49, 120, "UF_TRANSPORTADORA", nullptr},
    {49, 128, "INSCRICAO_ESTADUAL_TRANSP", nullptr},
};

// The boxes of a page the note goes on from.
inline constexpr TextoFixo kAsteriscos[] = {
    {42, 12, "******"},
    {42, 44, "******"},
    {42, 80, "******"},
    {42, 110, "******"},
    {42, 138, "******"},
    {44, 12, "******"},
    {44, 44, "******"},
    {44, 80, "******"},
    {44, 110, "******"},
    {44, 138, "******"},
    {47, 2, "****************"},
    {47, 94, "**"},
    {47, 102, "********"},
    {47, 128, "********"},
    {49, 2, "****************"},
    {49, 82, "****************"},
    {49, 120, "***"},
    {49, 128, "*********"},
    {51, 5, "***"},
    {51, 20, "*****"},
    {51, 116, "*******"},
    {51, 142, "*******"},
};

}  // namespace tavro::printing::formularios::primora
