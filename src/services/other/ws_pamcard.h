#pragma once
// Binding of the freight-payment card service: the interface WSTransacional (document/literal,
// wrapped) with its one operation execute, the types requestTO / fieldTO / responseTO as member
// tables, their registration and the proxy factory.
// Settings, read per call, no default built in: TAVRO_PAMCARD_HOST or [pamcard] host (scheme, host and
// port of the service), TAVRO_PAMCARD_NAMESPACE or [pamcard] namespace (the service's target
// namespace). Nothing is sent but over https or to this machine (the other bindings' refusal); no
// user, password or header is sent; time-outs, reply limit and TLS are the SOAP
// layer's settings.

#include "platform/soap/rio.h"

#include <memory>
#include <vector>

namespace tavro::services {

// requestTO: members context (text) and fields (the fieldTO items), each written once set.
using requestTO = soap::TRemotable;
// fieldTO: members key and value (texts), each written once set.
using fieldTO = soap::TRemotable;
// responseTO: the reply's fieldTO items in the service's order.
using responseTO = std::vector<std::unique_ptr<fieldTO>>;

const soap::ContratoInfo& requestTOInfo();
const soap::ContratoInfo& fieldTOInfo();
const soap::ArranjoInfo& responseTOInfo();
const soap::InterfaceInfo& WSTransacionalDecl();

// Member indexes of the two types.
enum : int { kRequestContext = 0, kRequestFields = 1 };
enum : int { kFieldKey = 0, kFieldValue = 1 };

// A request of the context with the (key, value) pairs as its fields; no pairs: no fields.
std::unique_ptr<requestTO> NovoRequest(const QString& context, const std::vector<std::pair<QString, QString>>& pairs);

class WSTransacional {
public:
    virtual ~WSTransacional() = default;
    virtual responseTO execute(const requestTO& arg0) = 0;
};

// The configured service host and target namespace ("" when unset).
QString PamCardServiceHost();
QString PamCardNamespace();

// A proxy: with an empty address the configured endpoint (or, with UseWSDL, the description with
// service and port "WSTransacional"). A given HTTPRIO is used and stays the caller's. Raises an error
// naming the setting when the host (with an empty address) or the namespace is not configured; then
// nothing is sent.
std::unique_ptr<WSTransacional> CreateWSTransacional(bool UseWSDL = false, const QString& Addr = {},
                                                     soap::THTTPRIO* HTTPRIO = nullptr);

// The unit initialization: registers the three types once; never undone. It runs at library load
// (the binding registers itself). The interface is registered under its target namespace when a
// call first uses that namespace (the namespace is a setting read per call).
void InitializeWS_PamCard();

}  // namespace tavro::services
