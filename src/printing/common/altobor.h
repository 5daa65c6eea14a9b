#pragma once
// Altobor's wide pre-printed note form, on which its outbound, return and standalone notes print:
// the header cells, the value and carrier boxes every note fills alike and the asterisks over the
// boxes of a page the note goes on from. Each note adds its own cells.

#include "printing/common/campos.h"

#include <array>

namespace tavro::printing::formularios::altobor {

// The header: the client's name and the date of the address line are the note's own fields.
constexpr std::array<Campo, 10> Cabecalho(const char* cliente, const char* data)
{
    return {{
        {.linha = 11, .coluna = 2, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 40},
        {15, 2, cliente, nullptr},
        {15, 151, "DATA_EMISSAO", nullptr},
        {17, 2, "ENDERECO_CLIENTE", nullptr},
        {17, 90, "BAIRRO_CLIENTE", nullptr},
        {17, 130, "CEP_CLIENTE", nullptr},
        {17, 151, data, nullptr},
        {20, 2, "CIDADE_CLIENTE", nullptr},
        {20, 75, "FONE_CLIENTE", nullptr},
        {20, 103, "UF_CLIENTE", nullptr},
    }};
}

// Line 63's IPI and total, lines 67 and 69's carrier.
inline constexpr Campo kValoresTransportadora[] = {
    {63, 110, "VALOR_TOTAL_IPI", kValor, 10, Ajuste::Preenche},
    {63, 145, "VALOR_TOTAL", kValor, 10, Ajuste::Preenche},
    {67, 2, "RAZAO_SOCIAL_TRANSPORTADORA", nullptr},
    {67, 89, "TIPO_FRETE", nullptr},
    {67, 105, "PLACA_VEICULO", nullptr},
    {69, 2, "ENDERECO_TRANSPORTADORA", nullptr},
    {69, 75, "CIDADE_TRANSPORTADORA", nullptr},
    {69, 124, "UF_TRANSPORTADORA", nullptr},
};

// The boxes of a page the note goes on from.
inline constexpr TextoFixo kAsteriscos[] = {
    {60, 3, "**********"},
    {60, 40, "**********"},
    {60, 77, "**********"},
    {60, 115, "**********"},
    {60, 145, "**********"},
    {63, 3, "**********"},
    {63, 40, "**********"},
    {63, 77, "**********"},
    {63, 115, "**********"},
    {63, 145, "**********"},
    {67, 3, "********************"},
    {67, 89, "**"},
    {67, 105, "**********"},
    {67, 124, "**"},
    {67, 135, "**********"},
    {69, 3, "********************"},
    {69, 75, "********************"},
    {69, 124, "**"},
    {69, 135, "**********"},
    {72, 3, "**"},
    {72, 30, "**********"},
    {72, 45, "**********"},
    {72, 75, "**********"},
    {72, 105, "**********"},
    {72, 150, "**********"},
};

}  // namespace tavro::printing::formularios::altobor
