#pragma once
// The query texts of the trip-monitoring integration (PostgreSQL, named parameters). Their trip,
// stop, note and line columns are the members of the tracking service's Viagem, Entrega, NotaFiscal
// and Item (ws_integracao_ravex.h) in upper case with words joined by "_". No code of the library
// runs them. The estimates they select are the database's local times.
//
// The trip set of a trip: the trip itself unless it has a transshipment trip, and every load
// transshipment whose master it is; only its printed notes (situacao "I") count.

#include <QString>

namespace tavro::services {

// :codigo_empresa. The company's monitoring settings, its service password included.
extern const QString SQL_PARAMETROS_MONITORAMENTO;
// :sequencial_romaneio. One trip, its company, region, driver, weighing and settings.
extern const QString SQL_VIAGEM;
// :sequencial_romaneio. The delivery stops of the trip set (per order location, else per
// customer: key "C" + customer), by loading order.
extern const QString SQL_ENTREGAS;
// :sequencial_romaneio, :sequencial_local_entrega (null for a customer's stop), :codigo_cliente.
// The printed notes of the trip set that go to one stop.
extern const QString SQL_NOTAS_FISCAIS;
// :SEQUENCIAL_NOTA_SAIDA. The product lines of one note with the data of the boxes shipped.
extern const QString SQL_ITENS_NOTA;

}  // namespace tavro::services
