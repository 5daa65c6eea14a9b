#pragma once
// Varmok's pre-printed note form, on which its outbound, return and standalone notes print: the
// header cells and the asterisks over the boxes of a page the note goes on from. Each note adds its
// own cells.

#include "printing/common/campos.h"

#include <array>
#include <span>

namespace tavro::printing::formularios::varmok {

// The header; the operation's description in the note's own style.
constexpr std::array<Campo, 10> Cabecalho(int atributoNatureza)
{
    return {{
        {.linha = 9, .coluna = 2, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 40, .atributo = atributoNatureza},
        {12, 2, "NOME_CLIENTE", nullptr},
        {12, 148, "DATA_EMISSAO", nullptr},
        {14, 4, "ENDERECO_CLIENTE", nullptr},
        {14, 90, "BAIRRO_CLIENTE", nullptr},
        {14, 124, "CEP_CLIENTE", nullptr},
        {14, 148, "DATA_SAIDA", nullptr},
        {16, 4, "CIDADE_CLIENTE", nullptr},
        {16, 66, "FONE_CLIENTE", nullptr},
        {16, 95, "UF_CLIENTE", nullptr},
    }};
}

// The boxes of a page the note goes on from: the values of lines 39 and 41, the carrier and the
// volumes.
inline constexpr TextoFixo kAsteriscos[] = {
    {39, 12, "******"},
    {39, 44, "******"},
    {39, 80, "******"},
    {39, 110, "******"},
    {39, 138, "******"},
    {41, 12, "******"},
    {41, 44, "******"},
    {41, 80, "******"},
    {41, 110, "******"},
    {41, 138, "******"},
    {44, 2, "****************"},
    {44, 98, "**"},
    {44, 102, "********"},
    {44, 128, "********"},
    {46, 2, "****************"},
    {46, 82, "****************"},
    {46, 120, "***"},
    {46, 128, "*********"},
    {48, 12, "***"},
    {48, 20, "*****"},
    {48, 116, "*******"},
    {48, 142, "*******"},
};
inline constexpr std::span<const TextoFixo> kAsteriscosValores = std::span(kAsteriscos).first<10>();

}  // namespace tavro::printing::formularios::varmok
