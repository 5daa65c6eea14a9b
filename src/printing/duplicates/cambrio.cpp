// Cambrio's duplicate: 36 lines of text on the continuous pre-printed form.

#include "printing/duplicates/duplicatas.h"

namespace {

using namespace tavro::printing::duplicatas;
using C = Conteudo;

const std::vector<LinhaTexto> kLinhas = {
    {8, {{90, C::Data, "data_emissao"}}},
    {11,
     {{38, C::Nota, "nota_saida"}, {17, C::Valor, "valor"}, {17, C::Texto, "numero_titulo"}, {9, C::Data, "data_vencimento"}}},
    {16, {{47, C::Texto, "razao_social"}}},
    {17, {{47, C::Texto, "endereco"}}},
    {18, {{47, C::Aparado, "descricao"}, {11, C::Texto, "uf"}, {8, C::Texto, "cep"}}},
    {19, {{47, C::Texto, "descricao"}, {0, C::Literal, " - "}, {0, C::Texto, "uf"}}},
    {20, {{47, C::Texto, "cgc"}, {43, C::Texto, "inscricao_estadual"}}},
    {22, {{47, C::Extenso1}}},
    {23, {{47, C::Extenso2}}},
    {24, {{47, C::Extenso3}}},
};

}  // namespace

void impressao_duplicata_cambrio(TF_Nota_Faturada** tela)
{
    // The null opener selects AbreDuplicatas, and true has the sent titles marked.
    ImprimeDuplicatasTexto(tela, {&kLinhas, nullptr, true});
}
