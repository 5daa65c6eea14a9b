#pragma once
// Binding of the cargo insurer's endorsement service: the interface ATMWebSvrPortType (rpc,
// SOAP-encoded, "urn:ATMWebSvr", ISO-8859-1, action "urn:ATMWebSvr#" + the operation's name). Every
// parameter and result is a text; every operation begins with usuario, senha, codatm.

#include "services/other/servico.h"

namespace tavro::services {

const soap::InterfaceInfo& ATMWebSvrPortTypeDecl();

// A proxy for an endpoint address: averbaCTe / averbaCTe20 {usuario, senha, codatm, xmlCTe},
// averbaNFe / averbaNFe20 {..., xmlNFe}, averbaATM {usuario, senha, codatm and its 46 fields},
// listaErros {usuario, senha, codatm}, AddBackMail {..., aplicacao, assunto, remetentes,
// destinatarios, corpo, chave, chaveresp}; the result text is r.result.scalar. The three credentials
// are kept out of every error text and sent only over https (or to this machine).
std::unique_ptr<TServico> GetATMWebSvrPortType(const QString& Addr, soap::THTTPRIO* HTTPRIO = nullptr);

// The unit initialization of U_AverbacaoSeguroATM: interface and action; once (a counter).
void InitializeU_AverbacaoSeguroATM();

}  // namespace tavro::services
