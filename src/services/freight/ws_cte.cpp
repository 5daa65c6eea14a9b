/*
 * Expands the binding macro over ICTe's operation table, with no null-value entries listed.
 */
#include "services/freight/ws_cte.h"

#include "services/freight/contratos/documentos.h"

namespace tavro::services::freight {

TAVRO_DOC_BINDING(ICTe, TAVRO_OPERACOES_ICTE, "Endereço do serviço de conhecimentos de transporte não informado.", {})

}  // namespace tavro::services::freight
