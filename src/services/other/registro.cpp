// The other bindings register themselves in the order of their units: the delivery-tracking binding
// and the traceability binding beside the load service's binding, then, after the freight
// platform's document services, the invoice-data provider and the route planner; these read their
// namespaces and addresses from the settings, so they register when the library takes the session
// (registro_sessao.h). The production label's critical section is made when the library loads (the
// query texts are constants: nothing to do). The insurer and ISDM follow the bank-slip maps
// (frame/startup_block.cpp). In a unit of its own, so that a program that uses the bindings' parts
// without loading the library (the tests) registers when it chooses.

#include "platform/soap/registry.h"
#include "services/registro_sessao.h"
#include "services/other/gera_etiqueta_producao.h"
#include "services/other/invoice_care_services.h"
#include "services/other/roterizacao_visilog_ws.h"
#include "services/other/ws_integracao_ravex.h"
#include "services/other/ws_integracao_safe_trace.h"

namespace tavro::services {

namespace {

using soap::TRegistroBinding;

TAVRO_SOAP_BINDING(10) const TRegistroNaSessao ravex(InitializeWSIntegracaoRavex);
TAVRO_SOAP_BINDING(10) const TRegistroNaSessao safeTrace(InitializeWSIntegracaoSafeTrace);
TAVRO_SOAP_BINDING(10) const TRegistroBinding etiqueta(InitializeU_GeraEtiquetaProducao);
TAVRO_SOAP_BINDING(12) const TRegistroNaSessao invoiceCare(InitializeInvoiceCareServices1);
TAVRO_SOAP_BINDING(12) const TRegistroNaSessao visilog(InitializeU_RoterizacaoVisilogWS);

}  // namespace

}  // namespace tavro::services
