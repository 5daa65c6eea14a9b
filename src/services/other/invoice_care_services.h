#pragma once
// Binding of the invoice-data provider: the interface InvoiceCareServicesSoap (document style, in the
// freight platform's service namespace, action that URI + the operation's name) and its two text
// results ObterDadosNFeResult / ObterListagemNFeResult, given to the caller as received.

#include "services/other/servico.h"

namespace tavro::services {

const soap::InterfaceInfo& InvoiceCareServicesSoapDecl();

// A proxy for an endpoint address: Chama(u"ObterDadosNFe", {userName, Password, chaveNFe}),
// Chama(u"ObterListagemNFe", {userName, Password, tipoNfe, PeriodoMesAno}); the result text is
// r.result.scalar. userName and Password are kept out of every error text and sent only over https
// (or to this machine).
std::unique_ptr<TServico> GetInvoiceCareServicesSoap(const QString& Addr, soap::THTTPRIO* HTTPRIO = nullptr);

// The unit initialization of InvoiceCareServices1: the interface, its action, document style, then
// the two result types; once (a counter).
void InitializeInvoiceCareServices1();

}  // namespace tavro::services
