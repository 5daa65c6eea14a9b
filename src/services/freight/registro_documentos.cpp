// The document services' bindings register themselves when the library takes the session (their
// namespaces are settings: registro_sessao.h), INFe, ICTe and IMDFe in this order: after the load
// service's binding and the units beside it (10), before the invoice-data provider and the route
// planner (12). In a unit of its own, as the load service's, so that the tests register when they
// choose.

#include "platform/soap/registry.h"
#include "services/registro_sessao.h"
#include "services/freight/ws_cte.h"
#include "services/freight/ws_mdfe.h"
#include "services/freight/ws_nfe.h"

namespace tavro::services::freight {

namespace {

TAVRO_SOAP_BINDING(11) const TRegistroNaSessao nfe(RegisterINFe);
TAVRO_SOAP_BINDING(11) const TRegistroNaSessao cte(RegisterICTe);
TAVRO_SOAP_BINDING(11) const TRegistroNaSessao mdfe(RegisterIMDFe);

}  // namespace

}  // namespace tavro::services::freight
