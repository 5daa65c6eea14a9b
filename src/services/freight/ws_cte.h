#pragma once
// Binding of the freight platform's transport-document service ICTe (unit WSCTe): its 42 operations
// (below, in slot order), registered at library load with the types they reach, and the proxy a caller
// obtains for an address of its own. Every call answers a new result wrapper of VUR.WebService, the caller's;
// the platform's outcome (Status, CodigoMensagem, Mensagem) stays in it.

#include "services/freight/servicos_documentos.h"

// The operations in slot order, one row each (the row form: servicos_documentos.h); "Sustituicao" as
// the platform spells it.
#define TAVRO_CTE_TIPO_RETORNO Enum(tipoDocumentoRetorno, TipoDocumentoRetorno, nsEmbEnumeradores)
#define TAVRO_CTE_PROTOCOLO Reg(protocolo, Protocolos, nsWSCarga)

#define TAVRO_OPERACOES_ICTE(X, C) \
    X(C, BuscarAverbacaoCTes, RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU, TAVRO_CTE_PROTOCOLO, TAVRO_CTE_TIPO_RETORNO, \
      Int(inicio), Int(limite)) \
    X(C, BuscarCTes, RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU, TAVRO_CTE_PROTOCOLO, TAVRO_CTE_TIPO_RETORNO, Int(inicio), \
      Int(limite)) \
    X(C, BuscarCTesTk, RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU, TAVRO_CTE_PROTOCOLO, TAVRO_CTE_TIPO_RETORNO, Str(token), \
      Int(inicio), Int(limite)) \
    X(C, BuscarCTesPorCarga, RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU, Int(protocoloIntegracaoCarga), TAVRO_CTE_TIPO_RETORNO, \
      Int(inicio), Int(limite)) \
    X(C, BuscarCTesPorOcorrencia, RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU, Int(protocoloIntegracaoOcorrencia), \
      TAVRO_CTE_TIPO_RETORNO, Int(inicio), Int(limite)) \
    X(C, BuscarCTesPorBoleto, RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU, Str(nossoNumeroBoleto), Str(numeroBanco), \
      TAVRO_CTE_TIPO_RETORNO, Int(inicio), Int(limite)) \
    X(C, BuscarCTesPorPeriodo, RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU, Str(dataInicial), Str(dataFinal), \
      TAVRO_CTE_TIPO_RETORNO, Int(inicio), Int(limite), Str(codigoTipoOperacao), Str(situacao)) \
    X(C, BuscarCTesPorPeriodoTk, RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU, Str(dataInicial), Str(dataFinal), \
      TAVRO_CTE_TIPO_RETORNO, Int(inicio), Int(limite), Str(codigoTipoOperacao), Str(situacao), Str(token)) \
    X(C, BuscarCTesComplementaresAguardandoIntegracao, RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU, \
      TAVRO_CTE_TIPO_RETORNO, Str(codificarUTF8), Int(inicio), Int(limite)) \
    X(C, ConfirmarIntegracaoCTeComplementar, RetornoOfboolean, Int(protocoloCTe)) \
    X(C, GerarCCe, RetornoOfboolean, Reg(camposCCe, CamposCCe, nsWSCTe), Int(protocoloCTe)) \
    X(C, EnviarCCe, RetornoOfboolean, Reg(cce, CCe, nsWSCTe)) \
    X(C, ConfirmarRecebimentoCancelamentoCTeComplementar, RetornoOfboolean, Int(protocoloCTe)) \
    X(C, BuscarCTePorProtocolo, RetornoOfCTepIzbOyUQ, Int(protocoloCTe), TAVRO_CTE_TIPO_RETORNO) \
    X(C, InformarPrevisaoPagamentoCTe, RetornoOfboolean, Int(protocoloCTe), Str(dataPrevisaoPagamento), Str(observacao)) \
    X(C, ConfirmarPagamentoCTe, RetornoOfboolean, Int(protocoloCTe), Str(dataPagamento), Str(observacao)) \
    X(C, BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta, RetornoOfPaginacaoOfint51p1vPsU, Int(inicio), Int(limite)) \
    X(C, BuscarTitulosPorPeriodo, RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU, Int(inicio), Int(limite), Str(dataInicial), \
      Str(dataFinal)) \
    X(C, BuscarCTeCanceladoPorProtocolo, RetornoOfCTepIzbOyUQ, Int(protocoloCTe), Str(statusCTe)) \
    X(C, ConfirmarConsultaCTeCancelado, RetornoOfboolean, Int(protocoloCTe)) \
    X(C, BuscarOutrosDocsPorPeriodo, RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU, Str(dataInicial), Str(dataFinal), \
      TAVRO_CTE_TIPO_RETORNO, Int(inicio), Int(limite)) \
    X(C, BuscarFaturaCTes, RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU, TAVRO_CTE_PROTOCOLO, TAVRO_CTE_TIPO_RETORNO, \
      Int(inicio), Int(limite)) \
    X(C, QuitarTituloCTe, RetornoOfboolean, Int(codigoTitulo), Str(dataPagamento), Str(observacao), Dec(valorAcrescimo), \
      Dec(valorDesconto)) \
    X(C, BuscarFaturasCTePorProtocolo, RetornoOfFaturasCTepIzbOyUQ, Int(protocoloCTe)) \
    X(C, BuscarNotaFiscal, RetornoOfDocumentosCTepIzbOyUQ, Str(chaveNFe)) \
    X(C, BuscarCTesFaturadosPendenteDeIntegracao, RetornoOfPaginacaoOfint51p1vPsU, Int(inicio), Int(limite)) \
    X(C, ConfirmarIntegracaoCTeFaturado, RetornoOfboolean, Int(protocoloCTe)) \
    X(C, VerificarSituacaoCTe, RetornoOfArrayOfSituacaoCTepIzbOyUQ, Strs(chavesCTe)) \
    X(C, EnviarArquivoXMLCTe, RetornoOfstring, Bytes(arquivo)) \
    X(C, AnularCTe, RetornoOfboolean, Int(protocoloCTe), Str(dataEventoDesacordo), Dec(valorCTeSustituicao), Str(cnpjTomador), \
      Str(observacaoCTeAnulacao), Str(observacaoCTeSustituicao)) \
    X(C, IntegrarDadosCTesAnteriores, RetornoOfboolean, TAVRO_CTE_PROTOCOLO, Regs(Ctes, CTe, nsEmbCTe)) \
    X(C, IntegrarCTesAnteriores, RetornoOfboolean, TAVRO_CTE_PROTOCOLO, Regs(TokensXMLCtes, TokenCte, nsEmbCTe)) \
    X(C, ReemitirCTesRejeitados, RetornoOfboolean, Int(protocoloCarga)) \
    X(C, RetornarIntegracaoPagamento, RetornoOfboolean, \
      Reg(retornoIntegracaoPagamento, RetornoIntegracaoPagamento, nsEmbEscrituracao)) \
    X(C, BuscarCTePorChave, RetornoOfCTe_S2VakUsz, Str(chaveCTe)) \
    X(C, EnviarCTeAnterior, RetornoOfboolean, Reg(cte, CTe, nsEmbCTe), Str(numeroCarga), Str(numeroBooking), Str(numeroOS)) \
    X(C, EnviarDadosAverbacao, RetornoOfboolean, Reg(dadosAverbacao, DadosAverbacao, nsEmbCTe), Str(numeroCarga), \
      Str(numeroBooking), Str(numeroOS)) \
    X(C, BuscarDadosAverbacao, RetornoOfArrayOfDadosAverbacao_S2VakUsz, Str(chaveCTe)) \
    X(C, SalvarDadosDoMercante, RetornoOfboolean, Reg(dadosDoMercante, DadosDoMercante, nsWSCTe)) \
    X(C, IntegrarDadosCTeAnteriores, RetornoOfboolean, Reg(dadosCtes, DadosCTes, nsWSCTe)) \
    X(C, RealizarAnulacaoGerencial, RetornoOfboolean, Reg(requestAnulacao, RequestAnulacaoGerencial, nsWSCTe)) \
    X(C, EnviarCTe, RetornoOfboolean, Reg(cte, CTe, nsEmbCTe), Int(protocoloCarga))

namespace tavro::services::freight {

class ICTe : public ClienteDocumentos {
public:
    ICTe(const QString& Addr, soap::THTTPRIO* HTTPRIO);

    TAVRO_OPERACOES_ICTE(TAVRO_DOC_METODO, ICTe)
};

// The service for the caller's address; a given HTTPRIO stays the caller's (its time-outs, TLS,
// headers). Refuses an empty address and unset namespace settings.
std::unique_ptr<ICTe> GetICTe(const QString& Addr, soap::THTTPRIO* HTTPRIO = nullptr);

// The service as data, and its registration (once: a unit counter makes a second call do nothing).
const ServicoDocumentos& ServicoICTe();
void RegisterICTe();

}  // namespace tavro::services::freight
