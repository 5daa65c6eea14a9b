#pragma once
// Binding of the freight platform's tax-invoice and delivery-receipt service INFe: its 34 operations
// (below, in slot order), registered at library load with the types they reach, and the proxy a caller
// obtains for an address of its own. Every call answers a new result wrapper of VUR.WebService, the caller's;
// the platform's outcome (Status, CodigoMensagem, Mensagem) stays in it.

#include "services/freight/servicos_documentos.h"

// The operations in slot order, one row each (the row form: servicos_documentos.h).

#define TAVRO_OPERACOES_INFE(X, C) \
    X(C, BuscarNotasFiscaisVinculadas, RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU, Int(protocoloCarga), \
      Int(protocoloPedido), Str(chaveCTe), Int(inicio), Int(limite)) \
    X(C, EnviarStreamImagemCanhoto, RetornoOfstring, Bytes(imagem)) \
    X(C, EnviarImagemCanhotoLeituraOCR, RetornoOfboolean, Int(usuario), Str(tokenImagem)) \
    X(C, EnviarImagemCanhoto, RetornoOfboolean, Str(latitude), Str(longitude), Int(usuario), Int(canhoto), Str(tokenImagem), \
      Data(dataEntregaNotaCliente), Str(chaveNFe), Int(numeroNota), Int(serieNota), Str(cnpjCpfEmissor)) \
    X(C, BuscarCargasAguardandoNotasFiscais, RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU, Int(inicio), Int(limite), \
      Str(codigoTipoOperacao)) \
    X(C, ConfirmarRecebimentoCargaAguardandoNotasFiscais, RetornoOfboolean, Reg(protocolo, Protocolos, nsWSCarga)) \
    X(C, EnviarArquivoXMLNFe, RetornoOfstring, Bytes(arquivo)) \
    X(C, IntegrarNotasFiscais, RetornoOfboolean, Reg(protocolo, Protocolos, nsWSCarga), \
      Regs(TokensXMLNotasFiscais, TokenNF, nsEmbNFe)) \
    X(C, IntegrarNotasFiscaisComAverbacaoeValePedagio, RetornoOfboolean, Reg(protocolo, Protocolos, nsWSCarga), \
      Regs(TokensXMLNotasFiscais, TokenNF, nsEmbNFe), Reg(Averbacao, Averbacao, nsEmbCarga), \
      Reg(ValePedagio, ValePedagio, nsMDFe)) \
    X(C, IntegrarNotaFiscal, RetornoOfint, Reg(tokenXML, TokenNF, nsEmbNFe)) \
    X(C, InformarCancelamentoNotaFiscal, RetornoOfboolean, Int(protocoloNFe)) \
    X(C, IntegrarNotaFiscalPorPedido, RetornoOfboolean, Reg(Pedido, Pedido, nsWSCarga), \
      Reg(TokenXMLNotaFiscal, TokenNF, nsEmbNFe)) \
    X(C, SolicitarNotasFiscais, RetornoOfboolean, Int(protocoloCarga)) \
    X(C, BuscarCanhotosAvulsos, RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU, Int(protocoloIntegracaoCarga), Int(inicio), \
      Int(limite)) \
    X(C, BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario, RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU, Int(inicio), \
      Int(limite)) \
    X(C, ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario, RetornoOfboolean, Int(protocoloNFe)) \
    X(C, ExcluirNotaFiscalPorChave, RetornoOfboolean, Reg(protocolo, Protocolos, nsWSCarga), Str(chaveNFe)) \
    X(C, ExcluirNotaFiscal, RetornoOfboolean, Reg(protocolo, Protocolos, nsWSCarga), Int(protocoloNotaFiscal)) \
    X(C, RemoverNotaFiscal, RetornoOfboolean, Reg(notaFiscal, NotaFiscal, nsWSCarga)) \
    X(C, InformarNotasFiscaisPorNumeroControle, RetornoOfboolean, Regs(notasFiscais, NotaFiscal, nsEmbNFe), Str(NumeroControle)) \
    X(C, InformarDadosContabeisNotaFiscal, RetornoOfboolean, Regs(notasFiscais, NotaFiscal, nsEmbNFe)) \
    X(C, IntegrarDadosNotasFiscais, RetornoOfboolean, Reg(protocolo, Protocolos, nsWSCarga), \
      Regs(notasFiscais, NotaFiscal, nsEmbNFe)) \
    X(C, EnviarStreamImagemOcorrencia, RetornoOfstring, Bytes(imagem)) \
    X(C, EnviarDigitalizacaoCanhoto, RetornoOfboolean, Reg(canhotoIntegracao, Canhoto, nsEmbNFe)) \
    X(C, EnviarImagemOcorrencia, RetornoOfboolean, Int(usuario), Int(ocorrencia), Str(tokenImagem)) \
    X(C, BuscarCanhotosNotasFiscaisDigitalizados, RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU, Int(inicio), Int(limite)) \
    X(C, ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais, RetornoOfboolean, Int(protocolo)) \
    X(C, BuscarCanhoto, RetornoOfCanhotoNotaFiscal6G1AQy_Sx, Int(protocolo)) \
    X(C, BuscarCanhotoPorChaveNFe, RetornoOfCanhotoNotaFiscal6G1AQy_Sx, Str(chaveNFe)) \
    X(C, SolicitarCancelamentoDoPedido, RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX, Int(protocoloIntegracaoPedido), \
      Str(motivoDoCancelamento)) \
    X(C, EnvioNFeColeta, RetornoOfboolean, Str(numeroOS), Str(numeroContainer), Dec(taraContainer), Strs(listaLacres), \
      Strs(listaChaves)) \
    X(C, BuscarNotasPorNumeroCarga, RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU, Strs(numerosCarga), \
      Str(dataCriacaoCargaInicial), Str(dataCriacaoCargaFinal), Str(codigoIntegracaoFilial), Str(destinatario), \
      Str(codigoTipoOperacao)) \
    X(C, EnviarXMLNotaFiscal, RetornoOfstring, Bytes(arquivo)) \
    X(C, VincularNotaFiscal, RetornoOfboolean, Reg(protocolo, Protocolos, nsWSCarga), \
      Regs(listaNotasFiscaisChaves, NotaFiscalChave, nsEmbNFe))

namespace tavro::services::freight {

class INFe : public ClienteDocumentos {
public:
    INFe(const QString& Addr, soap::THTTPRIO* HTTPRIO);

    TAVRO_OPERACOES_INFE(TAVRO_DOC_METODO, INFe)
};

// The service for the caller's address; a given HTTPRIO stays the caller's (its time-outs, TLS,
// headers). Refuses an empty address and unset namespace settings.
std::unique_ptr<INFe> GetINFe(const QString& Addr, soap::THTTPRIO* HTTPRIO = nullptr);

// The service as data, and its registration (once: a unit counter makes a second call do nothing).
const ServicoDocumentos& ServicoINFe();
void RegisterINFe();

}  // namespace tavro::services::freight
