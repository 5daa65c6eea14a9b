#pragma once
// Binding of the meat-traceability service SafeTrace: the interface LeitorCarnesWS (document style,
// "UTF-8", empty SOAP action) with its one operation xml {xml, codigoEmpresa, senha} answering a text.
// Its namespace is TAVRO_TRACEABILITY_NAMESPACE or [traceability] namespace, read when the binding
// registers at library load.

#include "services/other/servico.h"

namespace tavro::services {

const soap::InterfaceInfo& LeitorCarnesWSDecl();

// A proxy for an endpoint address: Chama(u"xml", {documento, codigoEmpresa, senha}); the answer is
// r.result.scalar. codigoEmpresa and senha are kept out of every error text and sent only over https
// (or to this machine).
std::unique_ptr<TServico> GetLeitorCarnesWS(const QString& Addr, soap::THTTPRIO* HTTPRIO = nullptr);

// The unit initialization of WSIntegracaoSafeTrace: the interface, its empty action, document style;
// once (a counter).
void InitializeWSIntegracaoSafeTrace();

}  // namespace tavro::services
