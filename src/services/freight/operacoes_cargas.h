/*
 * Holds the service's operations as preprocessor data that other files expand with their own
 * macro. The row list hands that macro the number, name, result wrapper and parameter tuples of
 * each operation. TAVRO_ICARGAS_MAP then counts the tuples and places a per-parameter macro in
 * front of each one, so that the tuple's parentheses become its argument list. The first word of a
 * tuple, its kind, is pasted onto a prefix to choose the final text. Nothing is included here, so
 * the expanding file must have in scope whatever names its own macros leave in the result, such as
 * the namespace constants or the soap types.
 */
#pragma once
// The operations of the load service ICargas, one row each in the interface's order (No. 1 to 101):
//   OP(No., operation, result wrapper of VUR.WebService, parameters in wire order...)
// a parameter as (kind, name) or (kind, name, type word, N):
//   Texto       string, nillable
//   Inteiro     int
//   Logico      boolean; LogicoNil: a boolean the contract lets be nil
//   Decimal     decimal; DecimalNil: a decimal the contract lets be nil
//   Enumeracao  an enumeration (word, N), not nillable
//   Registro    a contract (word, N), nillable
//   Lista       an array of word (N of the element; none for plain values), items named by the word,
//               nillable
// The operations' data table, their registrations and the methods of the proxy are expanded from it.

#define TAVRO_ICARGAS_OPERACOES(OP) \
    OP(1, GerarEncaixeRetira, RetornoOfArrayOfProtocolosVQbIXuKl, \
       (Registro, carregamentoIntegracao, u"Carregamento", nsWSCarregamentoEncaixeRetira)) \
    OP(2, AtualizarPLPeObejtoPostalCorreios, RetornoOfboolean, (Lista, postagensCorreios, u"PostagemCorreios", nsWSCarga)) \
    OP(3, RecebimentoBooking, RetornoOfboolean, (Registro, booking, u"Booking", nsWSCarga)) \
    OP(4, SolicitarPreCalculoCarga, RetornoOfboolean, (Registro, cargaIntegracaoPreCalculo, u"CargaPreCalculoFrete", nsWSCarga)) \
    OP(5, InformarRotaCarga, RetornoOfboolean, (Registro, rotaFrete, u"CargaRotaFrete", nsWSCarga)) \
    OP(6, IntegrarValePedagioCarga, RetornoOfboolean, (Registro, integracaoValePedagio, u"ValePedagio", nsWSCarga)) \
    OP(7, InformarDadosTransporteCarga, RetornoOfboolean, (Registro, dadosTransporte, u"DadosTransporte", nsWSCarga)) \
    OP(8, InformarEmbarqueContainer, RetornoOfboolean, (Registro, embarqueContainer, u"EmbarqueContainer", nsWSCarga)) \
    OP(9, GerarCarregamento, RetornoOfint, (Registro, carregamento, u"Carregamento", nsEmbCarga)) \
    OP(10, AjustarDatasPedido, RetornoOfboolean, (Registro, ajusteDatasPedido, u"AjusteDatasPedido", nsWSCarga)) \
    OP(11, CallbackIntegracaoBooking, RetornoOfboolean, (Registro, retornoBooking, u"RetornoBooking", nsWSCarga)) \
    OP(12, SalvarDocumentoTransporte, RetornoOfint, (Registro, documentoTransporte, u"DocumentoTransporte", nsWSRest)) \
    OP(13, AdicionarCargaCompleta, RetornoOfint, (Registro, cargaIntegracaoCompleta, u"CargaIntegracaoCompleta", nsWSCarga)) \
    OP(14, EnviarCancelamentoCarga, RetornoOfboolean, \
       (Registro, envioCancelamentoCarga, u"EnvioCancelamentoCarga", nsWSCargaCancelamento)) \
    OP(15, EnviarCargaDocumentos, RetornoOfboolean, (Registro, cargaDocumentos, u"CargaDocumentos", nsWSCarga)) \
    OP(16, ConfirmarFrete, RetornoOfboolean, (Registro, protocolo, u"Protocolos", nsWSCarga)) \
    OP(17, InformarSeparacaoMercadoria, RetornoOfboolean, (Inteiro, protocolo), (Inteiro, percentualSeparacao), \
       (Logico, separacaoMercadoriaConfirmada)) \
    OP(18, SalvarNavioViagemDirecao, RetornoOfboolean, (Registro, viagem, u"Viagem", nsEmbCarga)) \
    OP(19, AlterarQuantidadeContainerBooking, RetornoOfboolean, (Inteiro, novaQuantidade), (Texto, numeroBooking)) \
    OP(20, BuscarCargasPorTransportador, RetornoOfArrayOfCargaVQbIXuKl) \
    OP(21, BuscarCargasPorTransportadorV2, RetornoOfArrayOfCargaVQbIXuKl, (LogicoNil, naoRetornarCargasComplementares)) \
    OP(22, ConfirmarIntegracaoCargaTransportador, RetornoOfstring, (Inteiro, protocolo)) \
    OP(23, EncerrarCarga, RetornoOfboolean, (Inteiro, protocoloIntegracaoCarga), (Texto, ObservacaoEncerramento)) \
    OP(24, BuscaTiposDeOperacao, RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU, (Inteiro, inicio), (Inteiro, limite)) \
    OP(25, BuscarModelosVeiculares, RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU, (Inteiro, inicio), (Inteiro, limite)) \
    OP(26, BuscarTiposDeCargaEmbarcador, RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU, (Inteiro, inicio), \
       (Inteiro, limite)) \
    OP(27, ConsultarCargaAtivaPorNumero, RetornoOfProtocolosVQbIXuKl, (Texto, numeroCarga)) \
    OP(28, AtualizarPedido, RetornoOfboolean, (Registro, dadosIntegracao, u"CargaIntegracao", nsWSCarga), \
       (Inteiro, protocoloCarga), (Inteiro, protocoloPedido)) \
    OP(29, AdicionarCarga, RetornoOfProtocolosVQbIXuKl, (Registro, cargaIntegracao, u"CargaIntegracao", nsWSCarga)) \
    OP(30, AdicionarAgrupamentoDeCargas, RetornoOfint, (Registro, Agrupador, u"Agrupador", nsWSCargaAgrupamento)) \
    OP(31, AgruparCargas, RetornoOfint, (Lista, ProtocoloCargas, u"int", nullptr)) \
    OP(32, AtualizarCarga, RetornoOfboolean, (Registro, cargaIntegracao, u"CargaIntegracao", nsWSCarga), \
       (Registro, protocolo, u"Protocolos", nsWSCarga)) \
    OP(33, AtualizarValorFrete, RetornoOfboolean, (Registro, protocolo, u"Protocolos", nsWSCarga), \
       (Registro, valorFrete, u"FreteValor", nsEmbFrete)) \
    OP(34, AtualizarStatusPreCarga, RetornoOfboolean, (Registro, protocolo, u"Protocolos", nsWSCarga), \
       (Lista, etapas, u"AtualizacaoStatusEtapa", nsWSGestaoPatio)) \
    OP(35, AtualizarRolagemCarga, RetornoOfboolean, (Registro, cargaAtualizacaoRolagem, u"CargaAtualizacaoRolagem", nsWSCarga), \
       (Registro, protocolo, u"Protocolos", nsWSCarga)) \
    OP(36, BuscarCarga, RetornoOfArrayOfCargaIntegracaoVQbIXuKl, (Registro, protocolo, u"Protocolos", nsWSCarga)) \
    OP(37, BuscarCargasAgrupadasAguardandoIntegracao, RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl) \
    OP(38, ConfirmarIntegracaoCargasAgrupadas, RetornoOfboolean, (Lista, ListaProtocoloCarga, u"int", nullptr)) \
    OP(39, BuscarSituacaoCarga, RetornoOfArrayOfCargaSituacaoVQbIXuKl, (Registro, protocolo, u"Protocolos", nsWSCarga)) \
    OP(40, BuscarDocumentacao, RetornoOfArrayOfDocumentacaooGuvdyq5, (Registro, protocolo, u"Protocolos", nsEmbDocumentos)) \
    OP(41, BuscarDocumentacoesPendentesIntegracao, RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU, (Inteiro, inicio), \
       (Inteiro, limite)) \
    OP(42, BuscarCargasPendentesIntegracao, RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU, (Inteiro, inicio), \
       (Inteiro, limite), (Texto, codigoIntegracaoTipoOperacao), (Texto, codigoIntegracaoFilial)) \
    OP(43, BuscarCargasRedespachoPendenteIntegracao, RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU, (Inteiro, inicio), \
       (Inteiro, limite)) \
    OP(44, AdicionarPedido, RetornoOfProtocolosVQbIXuKl, (Registro, protocolo, u"Protocolos", nsWSCarga), \
       (Registro, cargaIntegracao, u"CargaIntegracao", nsWSCarga)) \
    OP(45, TransferirPedidoEntreCargas, RetornoOfboolean, (Registro, protocoloOriginal, u"Protocolos", nsWSCarga), \
       (Registro, protocoloFinal, u"Protocolos", nsWSCarga)) \
    OP(46, RemoverPedido, RetornoOfboolean, (Registro, protocolo, u"Protocolos", nsWSCarga)) \
    OP(47, ConfirmarIntegracaoCarga, RetornoOfboolean, (Registro, protocolo, u"Protocolos", nsWSCarga)) \
    OP(48, FecharCarga, RetornoOfboolean, (Inteiro, protocoloIntegracaoCarga)) \
    OP(49, AverbarCarga, RetornoOfboolean, (Inteiro, protocoloIntegracaoCarga), (Inteiro, codigoBooking), \
       (Texto, numeroBooking), (Inteiro, codigoOrdemServico), (Texto, numeroOrgemServico), \
       (Enumeracao, forma, u"FormaAverbacaoCTE", nsEnumeradores), (Decimal, novoValorMercadoria)) \
    OP(50, BloquearCancelamentoCarga, RetornoOfboolean, (Inteiro, protocoloIntegracaoCarga), (Inteiro, codigoBooking), \
       (Texto, numeroBooking), (Inteiro, codigoOrdemServico), (Texto, numeroOrgemServico)) \
    OP(51, InformarSinitroAvariaCarga, RetornoOfboolean, (Inteiro, protocoloIntegracaoCarga), (Inteiro, codigoBooking), \
       (Texto, numeroBooking), (Inteiro, codigoOrdemServico), (Texto, numeroOrgemServico), (Texto, chaveCTe)) \
    OP(52, BuscarCargasAguardandoConfirmacaoCancelamento, RetornoOfPaginacaoOfint51p1vPsU, (Inteiro, inicio), (Inteiro, limite)) \
    OP(53, ConfirmarRecebimentoCancelamentoCarga, RetornoOfboolean, (Inteiro, protocoloIntegracaoCarga)) \
    OP(54, SolicitarCancelamentoDaCarga, RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX, (Inteiro, protocoloIntegracaoCarga), \
       (Texto, motivoDoCancelamento), (Texto, usuarioERPSolicitouCancelamento)) \
    OP(55, SolicitarCancelamentoDosDocumentosDaCarga, RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX, \
       (Inteiro, protocoloIntegracaoCarga), (Texto, motivoDoCancelamento), (Texto, usuarioERPSolicitouCancelamento)) \
    OP(56, SolicitarCancelamentoDoPedido, RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX, (Inteiro, protocoloIntegracaoPedido), \
       (Texto, motivoDoCancelamento)) \
    OP(57, ConsultarDetalhesCancelamentoDaCarga, RetornoOfCargaCancelamentoVQbIXuKl, (Inteiro, protocoloIntegracaoCarga)) \
    OP(58, ConsultarDetalhesCancelamentoDocumentosDaCarga, RetornoOfCargaCancelamentoVQbIXuKl, \
       (Inteiro, protocoloIntegracaoCarga)) \
    OP(59, ConsultarRateioFreteProdutos, RetornoOfArrayOfRateioFreteProdutoknUzgH84, \
       (Registro, protocolo, u"Protocolos", nsWSCarga)) \
    OP(60, BuscarCargaPorCodigosIntegracao, RetornoOfArrayOfCargaIntegracaoVQbIXuKl, \
       (Registro, codigosIntegracao, u"CodigosIntegracao", nsWSCarga)) \
    OP(61, BuscarResumoCargaPorCodigosIntegracao, RetornoOfCargapqvO6z3K, \
       (Registro, codigosIntegracao, u"CodigosIntegracao", nsWSCarga)) \
    OP(62, BuscarCarregamentoEmMontagemPendenteIntegracao, RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU, (Inteiro, inicio), \
       (Inteiro, limite)) \
    OP(63, BuscarCarregamentosPendentesIntegracao, RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU, (Inteiro, inicio), \
       (Inteiro, limite)) \
    OP(64, BuscarPreCarga, RetornoOfCarregamentoPreCargaYCIsJlsP, (Inteiro, protocoloPreCarga)) \
    OP(65, ConfirmarIntegracaoCarregamento, RetornoOfboolean, (Inteiro, protocolo)) \
    OP(66, ConfirmarIntegracaoCarregamentoEmMontagem, RetornoOfboolean, (Inteiro, protocolo)) \
    OP(67, VincularCargas, RetornoOfboolean, (Lista, protocolos, u"Protocolos", nsWSCarga)) \
    OP(68, BloquearCargaFilaCarregamento, RetornoOfboolean, (Inteiro, protocolo)) \
    OP(69, LiberarCargaFilaCarregamento, RetornoOfboolean, (Inteiro, protocolo)) \
    OP(70, LiberarEmissaoSemNFe, RetornoOfboolean, (Inteiro, protocoloIntegracaoCarga)) \
    OP(71, SolicitarEnvioEmailDocumentosDaCarga, RetornoOfboolean, (Inteiro, protocoloIntegracaoCarga), (Texto, emails)) \
    OP(72, ConfirmarImpressaoCarga, RetornoOfboolean, (Inteiro, protocolo)) \
    OP(73, ConfirmarIntegracaoCargaComCanhotosDigitalizados, RetornoOfboolean, (Inteiro, protocolo)) \
    OP(74, AlterarNumeroCarga, RetornoOfboolean, (Inteiro, protocoloCarga), (Texto, numeroCarga)) \
    OP(75, RemoverOutrosNumerosCarga, RetornoOfboolean, (Inteiro, protocoloCarga), (Texto, numeroCarga)) \
    OP(76, ConsultarCargaPedido, RetornoOfboolean, (Inteiro, protocoloPedido)) \
    OP(77, InformarInicioViagemCarga, RetornoOfboolean, (Inteiro, protocoloCarga), (Texto, dataHora)) \
    OP(78, BuscarCargasCanceladasPorTransportador, RetornoOfArrayOfCargaCancelamentog6I2ue_Sm) \
    OP(79, ConfirmarIntegracaoCancelamentoTransportador, RetornoOfstring, (Inteiro, protocolo)) \
    OP(80, BuscarDiarioBordo, RetornoOfstring, (Inteiro, protocoloCarga)) \
    OP(81, AlterarPedido, RetornoOfboolean, (Registro, alteracaoPedido, u"AlteracaoPedido", nsWSPedido)) \
    OP(82, AtualizarModeloVeicularCarga, RetornoOfboolean, (Registro, modeloVeicular, u"ModeloVeicular", nsEmbCarga), \
       (Registro, protocolo, u"Protocolos", nsWSCarga)) \
    OP(83, BuscarReciboValePedagio, RetornoOfstring, (Inteiro, protocoloCarga)) \
    OP(84, BuscarListaReciboValePedagio, RetornoOfArrayOfstringuHEDJ7Dj, (Inteiro, protocoloCarga)) \
    OP(85, BuscarDocumentoCIOT, RetornoOfstring, (Inteiro, protocoloCarga)) \
    OP(86, ConsultarAlteracoesPedidosFinalizadas, RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU, (Inteiro, inicio), \
       (Inteiro, limite)) \
    OP(87, BuscarCargasComCanhotosDigitalizados, RetornoOfPaginacaoOfint51p1vPsU, (Inteiro, inicio), (Inteiro, limite)) \
    OP(88, CriarFaixaTemperatura, RetornoOfboolean, (Texto, codigoIntegracao), (Texto, descricao), (Decimal, faixaInicial), \
       (Decimal, faixaFinal)) \
    OP(89, AtualizarFaixaTemperatura, RetornoOfboolean, (Texto, codigoIntegracao), (Texto, descricao), \
       (DecimalNil, faixaInicial), (DecimalNil, faixaFinal)) \
    OP(90, BuscarEDINotfisCargas, RetornoOfArrayOfEDINotfisYCIsJlsP, (Texto, dataHoraInicio)) \
    OP(91, BuscarAgrupamentoCarga, RetornoOfAgrupamentoCargaYCIsJlsP, (Inteiro, protocoloCarga)) \
    OP(92, ConfirmarConsultaAlteracoesPedidosFinalizadas, RetornoOfboolean, \
       (Lista, protocolosIntegracaoPedido, u"int", nullptr)) \
    OP(93, BuscarCargaPedidoDestinado, RetornoOfArrayOfCargaVQbIXuKl) \
    OP(94, BuscarDetalhesValePedagio, RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU, (Inteiro, protocoloCarga)) \
    OP(95, ConfirmarIntegracaoCargaPedidoDestinado, RetornoOfboolean, (Inteiro, protocolo)) \
    OP(96, DisponibilizarCargaPedidosDestinadoParaSeparacao, RetornoOfboolean, (Lista, pedidos, u"Pedido", nsWSCarga)) \
    OP(97, BuscarCargaPorTransportador, RetornoOfCargaVQbIXuKl, (Inteiro, protocoloCarga)) \
    OP(98, SalvarProduto, RetornoOfboolean, (Registro, produto, u"Produto", nsEmbPedido)) \
    OP(99, IniciarViagem, RetornoOfboolean, (Texto, chaveCTe), (Texto, dataInicioViagem), (Texto, nomeEmpurrador)) \
    OP(100, FinalizarViagem, RetornoOfboolean, (Texto, chaveCTe), (Texto, dataFinalViagem)) \
    OP(101, AtualizarPrevisaoEntrega, RetornoOfboolean, (Texto, chaveCTe), (Texto, dataPrevisaoEntrega))

// TAVRO_ICARGAS_MAP(m, p...): m applied to each parameter tuple, the results separated by commas.
#define TAVRO_ICARGAS_MAP(m, ...) \
    TAVRO_ICARGAS_CAT(TAVRO_ICARGAS_MAP_, TAVRO_ICARGAS_CONTA(__VA_ARGS__))(m __VA_OPT__(, ) __VA_ARGS__)
// Counts the tuples by pushing a countdown to the right. With three tuples the argument list is
// the three tuples followed by 8, 7, 6, 5, 4, 3, and the ninth argument is 3. With none, the list
// is the countdown alone and the ninth argument is 0. The comma is optional for that case: a fixed
// one would leave an empty first argument and give 1. Commas inside a tuple do not count, because
// its parentheses protect them.
#define TAVRO_ICARGAS_CONTA(...) TAVRO_ICARGAS_CONTA_(__VA_ARGS__ __VA_OPT__(, ) 8, 7, 6, 5, 4, 3, 2, 1, 0)
// Returns its ninth argument, which sets the limit of eight parameters per operation. A ninth
// tuple would itself land in n, and pasting it onto TAVRO_ICARGAS_MAP_ would not give a macro
// name, so the build stops. Raising the limit takes three changes together: one more placeholder
// before n, a 9 at the head of the countdown, and a TAVRO_ICARGAS_MAP_9.
#define TAVRO_ICARGAS_CONTA_(a1, a2, a3, a4, a5, a6, a7, a8, n, ...) n
// The extra level lets the arguments expand before they are joined. TAVRO_ICARGAS_MAP passes the
// count as a macro call; joined directly, it would give TAVRO_ICARGAS_MAP_TAVRO_ICARGAS_CONTA
// instead of, say, TAVRO_ICARGAS_MAP_3.
#define TAVRO_ICARGAS_CAT(a, b) TAVRO_ICARGAS_CAT_(a, b)
// Operands of ## are taken as written, so call this through TAVRO_ICARGAS_CAT whenever an argument
// is itself a macro.
#define TAVRO_ICARGAS_CAT_(a, b) a##b
// Chosen for an operation without parameters, such as No. 20, and expands to nothing. It accepts
// the macro name alone, which is why TAVRO_ICARGAS_MAP drops its comma when there are no tuples.
#define TAVRO_ICARGAS_MAP_0(m)
// Writing the macro name next to the tuple makes a call once the text is scanned again:
// TAVRO_ICARGAS_PARAM followed by (Inteiro, protocolo) becomes the Parametro for protocolo. The
// name must therefore be that of a function-like macro, which stays unexpanded while it is passed
// along without parentheses. This step ends every non-empty chain and adds no comma, so the result
// has none at its end.
#define TAVRO_ICARGAS_MAP_1(m, a) m a
// Handles the first tuple, adds the separating comma and passes the rest to the step below. Each
// count needs a macro of its own because the preprocessor does not expand a macro again inside its
// own expansion, so a single recursive one would stop after the first tuple.
#define TAVRO_ICARGAS_MAP_2(m, a, ...) m a, TAVRO_ICARGAS_MAP_1(m, __VA_ARGS__)
// For No. 17 this emits protocolo, the next step percentualSeparacao and the last
// separacaoMercadoriaConfirmada, so the parameters keep the order of the row, which is the wire
// order.
#define TAVRO_ICARGAS_MAP_3(m, a, ...) m a, TAVRO_ICARGAS_MAP_2(m, __VA_ARGS__)
// Entry point for rows of four, such as No. 88, whose two texts come out before its two decimals.
#define TAVRO_ICARGAS_MAP_4(m, a, ...) m a, TAVRO_ICARGAS_MAP_3(m, __VA_ARGS__)
// Entry point for rows of five, such as No. 50.
#define TAVRO_ICARGAS_MAP_5(m, a, ...) m a, TAVRO_ICARGAS_MAP_4(m, __VA_ARGS__)
// Entry point for rows of six, such as No. 51, which is No. 50 with chaveCTe at the end.
#define TAVRO_ICARGAS_MAP_6(m, a, ...) m a, TAVRO_ICARGAS_MAP_5(m, __VA_ARGS__)
// Entry point for No. 49, the longest row, with seven parameters.
#define TAVRO_ICARGAS_MAP_7(m, a, ...) m a, TAVRO_ICARGAS_MAP_6(m, __VA_ARGS__)
// Top of the chain; its number has to agree with the first value of the countdown in
// TAVRO_ICARGAS_CONTA.
#define TAVRO_ICARGAS_MAP_8(m, a, ...) m a, TAVRO_ICARGAS_MAP_7(m, __VA_ARGS__)

// The C++ type of a parameter of each kind in the proxy's methods: records, arrays and decimals are
// borrowed (null: nil).
#define TAVRO_ICARGAS_CPP(kind, nome, ...) TAVRO_ICARGAS_CPP_##kind nome
// The kinds from here on are plain replacements without an argument list, because
// TAVRO_ICARGAS_CPP writes the parameter name right after them: (Texto, numeroCarga) becomes const
// QString& numeroCarga. The type word and namespace of longer tuples are dropped there and live
// only in the data table.
#define TAVRO_ICARGAS_CPP_Texto const QString&
// Fixed at 32 bits, the range of the schema type int: -2147483648 to 2147483647.
#define TAVRO_ICARGAS_CPP_Inteiro qint32
#define TAVRO_ICARGAS_CPP_Logico bool
// A bool has two states, so although the contract allows nil, the method's signature offers no
// value for it. The caller of No. 21 states true or false for naoRetornarCargasComplementares.
#define TAVRO_ICARGAS_CPP_LogicoNil bool
// Has the same C++ type as DecimalNil, so the compiler does not tell the two apart; only the data
// table marks this one as not nillable. A caller of No. 88 has to pass an actual decimal for both
// faixaInicial and faixaFinal.
#define TAVRO_ICARGAS_CPP_Decimal const ::tavro::soap::TXSDecimal*
// In No. 89 either limit can be null on its own, for instance a null faixaInicial with a value in
// faixaFinal.
#define TAVRO_ICARGAS_CPP_DecimalNil const ::tavro::soap::TXSDecimal*
// The value is passed as text, so the compiler does not check it against the enumeration. In No.
// 49 the tuple names FormaAverbacaoCTE for forma, but the method takes whatever string the caller
// gives.
#define TAVRO_ICARGAS_CPP_Enumeracao const QString&
// All records share the base type, so the signature neither shows nor checks which contract is
// expected; the word and namespace of the row say it. Order needs care where an operation takes
// two records: No. 32 wants cargaIntegracao first and then protocolo, while No. 44 wants protocolo
// first and then cargaIntegracao. Swapped arguments compile in both cases.
#define TAVRO_ICARGAS_CPP_Registro const ::tavro::soap::TRemotable*
// The element type is not part of the signature either: No. 31 expects int values and No. 67
// Protocolos records, both passed as SoapValue. Being a pointer, it lets a caller tell a nil list
// (null) from a vector without elements.
#define TAVRO_ICARGAS_CPP_Lista const std::vector<::tavro::soap::SoapValue>*
