// Cambrio's sanitary certificate: ten body lines, an asterisk rule and up to three chunks of 126,
// the screen's cambrio data block. The billing method "METODO_C" moves the body a row down and ten
// columns left.

#include "printing/certificates/certificado.h"
#include "printing/certificates/layouts.h"

using namespace tavro::printing::certificates;

void impressao_certificado_sanitario_cambrio(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    const bool metodoC = MetodoC();
    ImprimeCorpo(tela, Corpo{
                           .B = metodoC ? 13 : 12,
                           .C = 10,
                           .K = metodoC ? -10 : 0,
                           .descricao = 15,
                           .peso = 76,
                           .quantidade = 97,
                           .natureza = 113,
                           .antesItem = {125},
                           .aposItens = {125},
                           .antesObservacao = {125},
                           .outraObservacao = {125},
                           .observacao = Observacao::T,
                           .regra = 70,
                           .colunaRegra = 15,
                           .atributoRegra = kP10,
                           .pedaco = 126,
                           .colunaPedaco = 15,
                           .bloco = [](Contexto& c) { ImprimeRodapeCertificadoCambrio(c.tela); },
                       });
}
