#pragma once
// Serquim's return statements, which altobor's form shares: the item query of three parts
// (returned products with their order item's description and unit, discounts, the Suframa line)
// and the ICMS texts of an outbound note's products.

#include <QStringList>

namespace tavro::printing::returns::serquim {

QStringList ConsultaItens();          // parameter ID_DEVOLUCAO_CLIENTE
QStringList ConsultaObservacoes();    // parameter SEQUENCIAL_NOTA_SAIDA
// The return query's changes: the return's own observation and the client's Suframa validity.
void AjustaConsulta(QStringList& selecao, QStringList& origem);

}  // namespace tavro::printing::returns::serquim
