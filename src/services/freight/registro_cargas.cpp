// The load service's binding registers itself when the library takes the session (its namespaces are
// settings: registro_sessao.h), before the document services' bindings. In a unit of its own, so that
// a program that uses the binding's parts without loading the library (the tests) registers when it
// chooses.

#include "platform/soap/registry.h"
#include "services/registro_sessao.h"
#include "services/freight/ws_cargas.h"

namespace tavro::services::freight {

namespace {

TAVRO_SOAP_BINDING(10) const TRegistroNaSessao cargas(RegisterICargas);

}  // namespace

}  // namespace tavro::services::freight
