/*
 * Expands the binding macro over IMDFe's operation table, with no null-value entries listed.
 */
#include "services/freight/ws_mdfe.h"

#include "services/freight/contratos/documentos.h"

namespace tavro::services::freight {

TAVRO_DOC_BINDING(IMDFe, TAVRO_OPERACOES_IMDFE, "Endereço do serviço de manifestos de carga não informado.", {})

}  // namespace tavro::services::freight
