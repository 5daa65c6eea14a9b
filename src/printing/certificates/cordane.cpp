// Cordane's sanitary certificate and transit guide: 22 body lines from row 15, observations as
// "OBS: " lines of 150 padded with "*", then "*" filler; the screen's cordane data block.

#include "printing/certificates/certificado.h"
#include "printing/certificates/layouts.h"

namespace {

using namespace tavro::printing::certificates;

Corpo corpo(bool guia)
{
    return Corpo{
        .B = 15,
        .C = 22,
        .K = -5,
        .descricao = 12,
        .peso = 98,
        .quantidade = 118,
        .natureza = 135,
        .antesItem = {125},
        .aposItens = {125},
        .observacao = Observacao::C,
        .largura = 150,
        .colunaLinha = 12,
        .quebraAposItens = guia,
        .bloco =
            [guia](Contexto& c) {
                if (guia)
                    ImprimeRodapeGuiaCordane(c.tela);
                else
                    ImprimeRodapeCertificadoCordane(c.tela);
            },
        .blocoObservacao = [](Contexto& c) { ImprimeRodapeGuiaCordane(c.tela); },
    };
}

}  // namespace

void impressao_certificado_sanitario_cordane(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    ImprimeCorpo(tela, corpo(false));
}

void impressao_guia_transito_cordane(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    ImprimeCorpo(tela, corpo(true));
}
