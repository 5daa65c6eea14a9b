#pragma once
// Binding of the freight platform's load service (module WSCargas): the registration of its data
// contracts with the type registry. The contracts are the tables of contratos/, read through the
// catalogue (catalogo.h); their namespaces come from the settings (espacos.h).
//
// The enumeration TipoIntegracao (member TipoIntegradora of ValePedagio) is registered with no listed
// values until the platform's list of its partner integrations is agreed: any trimmed name is read
// and written as it is.

namespace tavro::services::freight {

// Registers every contract (its type entry, then its element entry, one type in the registry), every
// array, every enumeration and the item name of every array member. Runs once; a unit counter makes
// a later call do nothing.
void RegisterWSCargasTypes();

}  // namespace tavro::services::freight
