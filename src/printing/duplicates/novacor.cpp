// Novacor's duplicate: 36 lines of text on the continuous pre-printed form.

#include "printing/duplicates/duplicatas.h"

namespace {

using namespace tavro::printing::duplicatas;
using C = Conteudo;

const std::vector<LinhaTexto> kLinhas = {
    {6, {{90, C::Data, "data_emissao"}}},
    {10,
     {{38, C::Nota, "nota_saida"}, {17, C::Valor, "valor"}, {17, C::Texto, "numero_titulo"}, {9, C::Data, "data_vencimento"}}},
    {17, {{47, C::Texto, "razao_social"}}},
    {18, {{47, C::Texto, "endereco"}}},
    {19, {{47, C::Aparado, "descricao"}, {54, C::Texto, "uf"}}},
    {20, {{47, C::Texto, "descricao"}, {0, C::Literal, " - "}, {0, C::Texto, "uf"}, {43, C::Texto, "cep"}}},
    {21, {{47, C::Texto, "endereco"}}},
    {22, {{47, C::Texto, "cgc"}, {43, C::Texto, "inscricao_estadual"}}},
    {25, {{47, C::Extenso1}}},
    {26, {{47, C::Extenso2}}},
    {27, {{47, C::Extenso3}}},
};

}  // namespace

void impressao_duplicata_novacor(TF_Nota_Faturada** tela)
{
    // Rows come from AbreDuplicatas, and the titles sent are marked.
    ImprimeDuplicatasTexto(tela, {&kLinhas, nullptr, true});
}
