#pragma once
// Binding of the suite's own server module U_SDM: the interface ISDM (rpc, SOAP-encoded), its
// remote data-provider operations (the AS_ rows, which the postal-code service's interface shares),
// XmlArmazenado and ConsultaNotasDestinadas, and the types NFeStruct / NFeStructArray in "urn:U_SDM".
//
// CommandText of AS_GetRecords and AS_Execute and customwhere of ConsultaNotasDestinadas are SQL text
// that the server runs as given: the binding passes them on as the server must receive them. Never
// build them from what a user typed; no code of the library calls these operations.

#include "services/other/servico.h"

namespace tavro::services {

// An NFeStruct: chave, situacao, serie, dtautorizacao, dtemissao, dtcancelamento, docdestinatario,
// nomedestinatario, cnpj (texts), nnf, codnf (int), xmldestinatario (text), eventos (int), email
// (text); every member written in every message. Read by name (GetString(u"chave")).
using NFeStruct = soap::TRemotable;

// The seven operations of a remote data provider (AS_ApplyUpdates ... AS_Execute), in slot order.
std::span<const soap::Operacao> OperacoesProvedorRemoto();

const soap::ContratoInfo& NFeStructInfo();
const soap::ArranjoInfo& NFeStructArrayInfo();
const soap::InterfaceInfo& ISDMDecl();

// A proxy of ISDM for an endpoint address; a given HTTPRIO is used and stays the caller's.
// Operations by name: Chama(u"AS_GetRecords", {ProviderName, Count, Options, CommandText, Params,
// OwnerData}) reads back Params, OwnerData and RecsOut with Out(u"..."); ConsultaNotasDestinadas
// answers an array of NFeStruct (soap::TakeObjects<NFeStruct>(r.result)).
std::unique_ptr<TServico> GetISDM(const QString& Addr, soap::THTTPRIO* HTTPRIO = nullptr);

// The unit initialization of WS_MDE: registers the interface ("urn:U_SDM-ISDM", "utf-8", action
// "urn:U_SDM-ISDM#%operationName%", rpc), then NFeStruct and NFeStructArray; once (a counter).
void InitializeWS_MDE();

}  // namespace tavro::services
