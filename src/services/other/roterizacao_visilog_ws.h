#pragma once
// Binding of the route planner VisiLog: the interface VisiLog_Rotas_PRO_WSSoap (document style, in
// the freight platform's service namespace, action that URI + the operation's name); every result a
// text, given to the caller as received.

#include "services/other/servico.h"

namespace tavro::services {

const soap::InterfaceInfo& VisiLog_Rotas_PRO_WSSoapDecl();

// A proxy for an endpoint address: getRotas {SeacAut, Lote, status, codRota, date},
// deletePedidosLote {SeacAut, Lote, Justificativa}, getRotasPer {SeacAut, Lote, status, codRota,
// dateI, dateF}. SeacAut is kept out of every error text and sent only over https (or to this
// machine).
std::unique_ptr<TServico> GetVisiLog_Rotas_PRO_WSSoap(const QString& Addr, soap::THTTPRIO* HTTPRIO = nullptr);

// The unit initialization of U_RoterizacaoVisilogWS: interface, action, document style; once.
void InitializeU_RoterizacaoVisilogWS();

}  // namespace tavro::services
