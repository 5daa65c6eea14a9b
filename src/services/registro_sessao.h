#pragma once
// The bindings whose registration reads the installation's settings (a namespace, an address):
// each enrols while the library loads, in the order of its number (TAVRO_SOAP_BINDING), as
//   TAVRO_SOAP_BINDING(10) const TRegistroNaSessao cargas(RegisterICargas);
// and registers when the library takes the session (DBSync), after the settings are checked: a
// refused setting is raised there, never while the library loads (where it would end the process).

namespace tavro::services {

struct TRegistroNaSessao {
    explicit TRegistroNaSessao(void (*registra)());
};

// Runs the enrolled registrations in their order, once per process; called once the settings are
// checked (checkInstallationSettings), as DBSync does.
void RegistraNaSessao();

}  // namespace tavro::services
