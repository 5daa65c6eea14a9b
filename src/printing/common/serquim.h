#pragma once
// Serquim's pre-printed note form, on which its outbound, return and standalone notes print: the
// item cells of pitch 12, the value and carrier boxes every note fills alike and the asterisks over
// the boxes of a sheet the note goes on from. Each note adds its own cells.

#include "printing/common/campos.h"

#include <array>

namespace tavro::printing::formularios::serquim {

inline constexpr int kCpp12 = 32;
inline constexpr int kCpp17 = 64;

// The header: the client's name and the date of the address line are the note's own fields.
constexpr std::array<Campo, 10> Cabecalho(const char* cliente, const char* data)
{
    return {{
        {.linha = 11, .coluna = 2, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 40, .atributo = kCpp17},
        {.linha = 14, .coluna = 2, .campo = cliente, .corte = 94, .atributo = kCpp17},
        {14, 73, "DATA_EMISSAO", nullptr},
        {.linha = 16, .coluna = 2, .campo = "ENDERECO_CLIENTE", .corte = 77, .atributo = kCpp17},
        {.linha = 16, .coluna = 49, .campo = "BAIRRO_CLIENTE", .corte = 23, .atributo = kCpp17},
        {16, 62, "CEP_CLIENTE", nullptr},
        {16, 73, data, nullptr},
        {18, 2, "CIDADE_CLIENTE", nullptr},
        {.linha = 18, .coluna = 38, .campo = "FONE_CLIENTE", .atributo = kCpp17},
        {18, 49, "UF_CLIENTE", nullptr},
    }};
}

inline constexpr Campo kCodigo = {.linha = 0,
                                  .coluna = 2,
                                  .campo = "CODIGO_PRODUTO",
                                  .mascara = "#####",
                                  .largura = 5,
                                  .ajuste = Ajuste::Preenche,
                                  .atributo = kCpp12};
inline constexpr Campo kValorUnitario = {.linha = 0,
                                         .coluna = 55,
                                         .campo = "VALOR_UNITARIO",
                                         .mascara = kValor,
                                         .largura = 9,
                                         .ajuste = Ajuste::Preenche,
                                         .atributo = kCpp12};
// The quantity column (the weight or the quantity).
constexpr Campo Quantidade(const char* campo)
{
    return {.linha = 0,
            .coluna = 45,
            .campo = campo,
            .mascara = "##,###.000",
            .largura = 12,
            .ajuste = Ajuste::Preenche,
            .atributo = kCpp12};
}
// The total column (the item's total or a discount).
constexpr Campo Total(const char* campo)
{
    return {.linha = 0,
            .coluna = 65,
            .campo = campo,
            .mascara = kValor,
            .largura = 10,
            .ajuste = Ajuste::Preenche,
            .atributo = kCpp12};
}

// Line 49's expenses, IPI and total, lines 52 and 54's carrier but its state.
inline constexpr Campo kValoresTransportadora[] = {
    {49, 36, "DESPESAS_ACESSORIAS", kValor, 10, Ajuste::Preenche},
    {49, 50, "VALOR_TOTAL_IPI", kValor, 10, Ajuste::Preenche},
    {49, 70, "VALOR_TOTAL", kValor, 10, Ajuste::Preenche},
    {52, 2, "RAZAO_SOCIAL_TRANSPORTADORA", nullptr},
    {52, 50, "TIPO_FRETE", nullptr},
    {.linha = 52, .coluna = 53, .campo = "PLACA_VEICULO", .atributo = kCpp12},
    {54, 2, "ENDERECO_TRANSPORTADORA", nullptr},
    {54, 44, "CIDADE_TRANSPORTADORA", nullptr},
};

// The boxes of a sheet the note goes on from.
inline constexpr TextoFixo kAsteriscos[] = {
    {47, 2, "**********"},
    {47, 20, "**********"},
    {47, 36, "**********"},
    {47, 50, "**********"},
    {47, 67, "**********"},
    {49, 2, "**********"},
    {49, 20, "**********"},
    {49, 36, "**********"},
    {49, 50, "**********"},
    {49, 67, "**********"},
    {52, 2, "********************"},
    {52, 53, "**********"},
    {52, 63, "**"},
    {52, 67, "**********"},
    {54, 2, "********************"},
    {54, 44, "********************"},
    {54, 63, "**"},
    {54, 67, "**********"},
    {56, 2, "**"},
    {56, 15, "**********"},
    {56, 33, "**********"},
    {56, 44, "**********"},
    {56, 57, "**********"},
    {56, 71, "**********"},
};

}  // namespace tavro::printing::formularios::serquim
