#pragma once
// Binding of the freight platform's load service (module WSCargas): the interface ICargas, whose
// operations are the table of operacoes_cargas.h, the registration of the interface and of its data
// contracts, and the proxy for an endpoint. The contracts are the tables of contratos/, read through
// the catalogue (catalogo.h); their namespaces come from the settings (espacos.h).
//
// The enumeration TipoIntegracao (member TipoIntegradora of ValePedagio) is registered with no listed
// values until the platform's list of its partner integrations is agreed: any trimmed name is read
// and written as it is.

#include "platform/soap/rio.h"
#include "services/freight/operacoes_cargas.h"

#include <memory>

namespace tavro::services::freight {

// A result wrapper of VUR.WebService (RetornoOf...), read by member name: Status, CodigoMensagem,
// Mensagem, DataRetorno and the payload Objeto (a page wrapper's Itens and NumeroTotalDeRegistro).
// It owns its payload. Null when the reply carries the result as nil.
using RetornoCargas = std::unique_ptr<soap::TRemotable>;

// The load service. Each operation sends its parameters in the listed order and returns the reply's
// wrapper. A SOAP fault raises soap::ESoapFault (code, text and detail, secrets removed), an HTTP
// error soap::ESoapHttpError, a broken, foreign or refused reply and a refused argument soap::ESoapError;
// the platform's own outcome stays inside the wrapper (Status, Mensagem).
class ICargas {
public:
    virtual ~ICargas() = default;

#define TAVRO_ICARGAS_METODO(no, nome, resultado, ...) \
    virtual RetornoCargas nome(TAVRO_ICARGAS_MAP(TAVRO_ICARGAS_CPP, __VA_ARGS__)) = 0;
    TAVRO_ICARGAS_OPERACOES(TAVRO_ICARGAS_METODO)
#undef TAVRO_ICARGAS_METODO
};

// A proxy for the endpoint Addr (the caller's: there is no configured or built-in endpoint). A given
// HTTPRIO is used with its time-outs, TLS and headers and stays the caller's; it must outlive the
// proxy. Raises soap::ESoapError without an address or while the platform's namespaces are unset.
std::unique_ptr<ICargas> GetICargas(const QString& Addr, soap::THTTPRIO* HTTPRIO = nullptr);

// The interface as the table declares it, its operations in interface order.
const soap::InterfaceInfo& ICargasDecl();

// One registration of an operation's parameter or result, as RegisterICargas passes it.
struct RegistroParametro {
    QString operacao;
    QString parametro;  // the result by its return name
    QString texto;      // "[Namespace=\"...\"]", with ", ArrayItemName=\"...\"" for arrays; empty for none
    int flags;
};

// The parameter and result registrations in their order: per operation its registered parameters,
// then its result.
std::vector<RegistroParametro> RegistrosParametros();

// Registers the interface (namespace, encoding "utf-8", default SOAP action, document style), each
// operation with its return name, flags and registered parameters, then the contracts
// (RegisterWSCargasTypes). Runs once; a unit counter makes a later call do nothing. Runs at library
// load, after the postal-code binding and before the document services' bindings.
void RegisterICargas();

// Registers every contract (its type entry, then its element entry, one type in the registry), every
// array, every enumeration and the item name of every array member. Runs once; a unit counter makes
// a later call do nothing.
void RegisterWSCargasTypes();

}  // namespace tavro::services::freight
