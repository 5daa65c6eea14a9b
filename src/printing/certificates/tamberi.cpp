// Tamberi's transit guide: ten body lines from row 14, an asterisk rule of 74 and chunks of 119, the
// screen's tamberi data block; "CONTINUA..." moves with the point of the break.

#include "printing/certificates/certificado.h"
#include "printing/certificates/layouts.h"

using namespace tavro::printing::certificates;

void impressao_guia_transito_tamberi(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    ImprimeCorpo(tela, Corpo{
                           .B = 14,
                           .C = 10,
                           .K = -3,
                           .descricao = 8,
                           .peso = 73,
                           .quantidade = 89,
                           .natureza = 113,
                           .antesItem = {125},
                           .aposItens = {63},
                           .antesObservacao = {100},
                           .outraObservacao = {90},
                           .observacao = Observacao::T,
                           .regra = 74,
                           .colunaRegra = 8,
                           .atributoRegra = kP10,
                           .pedaco = 119,
                           .colunaPedaco = 15,
                           .bloco = [](Contexto& c) { ImprimeRodapeGuiaTamberi(c.tela); },
                       });
}
