#pragma once
// Pradelo's pre-printed note form, on which its outbound, return and standalone notes print: the
// carrier boxes the notes fill alike and the asterisks over the boxes of a page the note goes on
// from. Each note adds its own cells.

#include "printing/common/campos.h"

#include <array>

namespace tavro::printing::formularios::pradelo {

// Line 44's IPI and total, line 47's carrier (the return and standalone notes).
inline constexpr Campo kValoresTransportadora[] = {
    {44, 70, "VALOR_TOTAL_IPI", kValor}, {44, 82, "VALOR_TOTAL", kValor},    {47, 4, "RAZAO_SOCIAL_TRANSPORTADORA", nullptr},
    {47, 58, "TIPO_FRETE", nullptr},     {47, 60, "PLACA_VEICULO", nullptr}, {47, 75, "CGC_TRANSPORTADORA", nullptr},
};

// Line 49's carrier address.
inline constexpr Campo kEndereco[] = {
    {49, 4, "ENDERECO_TRANSPORTADORA", nullptr},
    {49, 48, "CIDADE_TRANSPORTADORA", nullptr},
    {49, 71, "UF_TRANSPORTADORA", nullptr},
    {49, 75, "INSCRICAO_ESTADUAL_TRANSP", nullptr},
};

// The boxes of a page the note goes on from; the freight type's box is the note's own.
constexpr std::array<TextoFixo, 22> Asteriscos(const char* tipoFrete)
{
    return {{
        {42, 8, "******"},
        {42, 24, "******"},
        {42, 50, "******"},
        {42, 70, "******"},
        {42, 82, "******"},
        {44, 8, "******"},
        {44, 24, "******"},
        {44, 50, "******"},
        {44, 70, "******"},
        {44, 82, "******"},
        {47, 4, "****************"},
        {47, 58, tipoFrete},
        {47, 60, "********"},
        {47, 75, "***"},
        {49, 4, "****************"},
        {49, 48, "****************"},
        {49, 71, "***"},
        {49, 75, "*********"},
        {51, 10, "***"},
        {51, 20, "*****"},
        {51, 72, "*******"},
        {51, 85, "*******"},
    }};
}

}  // namespace tavro::printing::formularios::pradelo
