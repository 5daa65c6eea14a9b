#pragma once
// Binding of the delivery-tracking service (Ravex, "/sivirafull/Service.asmx"): the ports
// SiviraFullWebServiceSoap (document style, 27 operations), SiviraFullWebServiceHttpGet and
// SiviraFullWebServiceHttpPost (rpc, empty action, the same 11 operations each, every parameter a
// text), and the 35 message records and 16 lists as tables (platform/soap/tabelas.h).
//
// The service URL, which is also the namespace of the ports and of every type and the stem of the
// SOAP action, is TAVRO_TRACKING_HOST or [tracking] host (scheme, host and port) followed by
// "/sivirafull/Service.asmx"; it is read when the binding registers at library load.
//
// Records are read and written by member name (platform/soap/xs_types.h): texts, records and lists are
// sent once assigned (an empty text too); numbers, booleans, dates and amounts in every message, the
// nillable dates and amounts as nil while they hold none. Several classes share an XML name
// (Retorno2 / Retorno both "Retorno"): a reply is read into the type the operation declares.
// Calls on the HTTP ports go, like those on the SOAP port, as SOAP POST bodies: no argument reaches
// a URL.

#include "services/other/servico.h"

namespace tavro::services {

// The binding's 35 message records and 16 lists, by class name.
const soap::Catalogo& CatalogoRavex();

// The message record or list of a class name ("Viagem", "Retorno2", "ArrayOfAnomalia2"); raises
// ESoapError for a name the binding lacks.
soap::XsType TipoRavex(QStringView classe);
// A new, empty message record of a class name.
std::unique_ptr<soap::TRemotable> NovoRavex(QStringView classe);

// The service URL from the setting ("" when unset).
QString RavexServiceUrl();

const soap::InterfaceInfo& SiviraFullWebServiceSoapDecl();
const soap::InterfaceInfo& SiviraFullWebServiceHttpGetDecl();
const soap::InterfaceInfo& SiviraFullWebServiceHttpPostDecl();

// Proxies for an endpoint address; every operation takes Login and Senha first, which are kept out
// of every error text and sent only over https (or to this machine). Results: the record or list of
// the declared type in r.result (object or items), none for GravarLog.
std::unique_ptr<TServico> GetSiviraFullWebServiceSoap(const QString& Addr, soap::THTTPRIO* HTTPRIO = nullptr);
std::unique_ptr<TServico> GetSiviraFullWebServiceHttpGet(const QString& Addr, soap::THTTPRIO* HTTPRIO = nullptr);
std::unique_ptr<TServico> GetSiviraFullWebServiceHttpPost(const QString& Addr, soap::THTTPRIO* HTTPRIO = nullptr);

// The unit initialization of WSIntegracaoRavex: the three ports, then the types in the order of the
// service's registration list with the six item names; once (a counter).
void InitializeWSIntegracaoRavex();

}  // namespace tavro::services
