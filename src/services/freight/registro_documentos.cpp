// The document services' bindings register themselves when the library loads, INFe, ICTe and IMDFe in
// this order: after the load service's binding and the units that load beside it (10), before the
// invoice-data provider and the route planner (12) and the library's start-up block, which builds the
// slip service's column maps. In a unit of its own, as the load service's, so that the tests register
// when they choose.

#include "platform/soap/registry.h"
#include "services/freight/ws_cte.h"
#include "services/freight/ws_mdfe.h"
#include "services/freight/ws_nfe.h"

namespace tavro::services::freight {

namespace {

TAVRO_SOAP_BINDING(11) const soap::TRegistroBinding nfe(RegisterINFe);
TAVRO_SOAP_BINDING(11) const soap::TRegistroBinding cte(RegisterICTe);
TAVRO_SOAP_BINDING(11) const soap::TRegistroBinding mdfe(RegisterIMDFe);

}  // namespace

}  // namespace tavro::services::freight
