#pragma once
// Binding of the freight platform's cargo-manifest service IMDFe (unit WSMDFe): its 11 operations
// (below, in slot order), registered at library load with the types they reach, and the proxy a caller
// obtains for an address of its own. Every call answers a new result wrapper of VUR.WebService, the caller's;
// the platform's outcome (Status, CodigoMensagem, Mensagem) stays in it.

#include "services/freight/servicos_documentos.h"

// The operations in slot order, one row each (the row form: servicos_documentos.h).
#define TAVRO_MDFE_TIPO_RETORNO Enum(tipoDocumentoRetorno, TipoDocumentoRetorno, nsEmbEnumeradores)

#define TAVRO_OPERACOES_IMDFE(X, C) \
    X(C, BuscarMDFes, RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU, Int(protocoloIntegracaoCarga), TAVRO_MDFE_TIPO_RETORNO, \
      Int(inicio), Int(limite)) \
    X(C, BuscarMDFesPorCarga, RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU, Int(protocoloIntegracaoCarga), TAVRO_MDFE_TIPO_RETORNO, \
      Int(inicio), Int(limite)) \
    X(C, BuscarMDFesPorPeriodo, RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU, Str(dataInicial), Str(dataFinal), \
      TAVRO_MDFE_TIPO_RETORNO, Int(inicio), Int(limite)) \
    X(C, BuscarMDFePorProtocolo, RetornoOfMDFeUBGeyIFJ, Int(protocoloMDFe), TAVRO_MDFE_TIPO_RETORNO) \
    X(C, SolicitarEncerramentoMDFePorChaveCTe, RetornoOfboolean, Str(chaveCTe)) \
    X(C, EnviarArquivoXMLMDFe, RetornoOfstring, Bytes(arquivo)) \
    X(C, ConsultaStatusMDFePorChaveCTe, RetornoOfStatusMDFeCgwIm_SdB, Str(chaveCTe)) \
    X(C, SolicitarEmissaoMDFe, RetornoOfProtocoloMDFeManualUBGeyIFJ, Reg(mdfeManual, MDFeManual, nsWSMDFe)) \
    X(C, BuscarMDFesPorMDFeManual, RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU, Int(protocoloIntegracaoMDFeManual), \
      TAVRO_MDFE_TIPO_RETORNO, Int(inicio), Int(limite)) \
    X(C, EnviarMDFeAquaviario, RetornoOfboolean, Reg(mdfeAquaviario, MDFeAquaviario, nsWSMDFe)) \
    X(C, AtualizarSituacaoMDFeAquaviario, RetornoOfboolean, Str(chaveMDFe), Enum(statusMDFe, StatusMDFe, nsEnumeradores), \
      Str(protocolo), Data(dataEvento), Str(mensagemRetornoSefaz), Str(motivo))

namespace tavro::services::freight {

class IMDFe : public ClienteDocumentos {
public:
    IMDFe(const QString& Addr, soap::THTTPRIO* HTTPRIO);

    TAVRO_OPERACOES_IMDFE(TAVRO_DOC_METODO, IMDFe)
};

// The service for the caller's address; a given HTTPRIO stays the caller's (its time-outs, TLS,
// headers). Refuses an empty address and unset namespace settings.
std::unique_ptr<IMDFe> GetIMDFe(const QString& Addr, soap::THTTPRIO* HTTPRIO = nullptr);

// The service as data, and its registration (once: a unit counter makes a second call do nothing).
const ServicoDocumentos& ServicoIMDFe();
void RegisterIMDFe();

}  // namespace tavro::services::freight
