// The enumerations of the freight platform's contracts: value names in declaration order, exactly as the
// platform spells them. Namespaces: Dominio.Enumeradores, Dominio.ObjetosDeValor.Embarcador.Enumeradores,
// Dominio.ObjetosDeValor.Enumerador.

#include "services/freight/contratos/contratos.h"

namespace tavro::services::freight::contratos {

namespace {

// Lists the value names of the platform's general enumerations and binds each list to its type
// name and namespace. The arrays hold names only, without numbers, because a data contract sends
// an enumeration value by name. kEnumeracoes collects the arrays, and GrupoEnumeracoes gives them
// out as a group without records; member tables elsewhere refer to a type by its name. A new type
// needs both an array and a row, while a new value needs only its place in the array. Many lists
// look alike but differ in case, gender or one letter, so none can stand in for another.
constexpr const char16_t* vFormaAverbacaoCTE[] = {u"Definitiva", u"Provisoria"};
// Has a third value, so it does not map onto a boolean. IndicadorGlobalizado of the CT-e and
// ContribuinteICMS of its substitution use it, and Nao comes before Sim.
constexpr const char16_t* vOpcaoSimNao[] = {u"Nao", u"Sim", u"Todos"};
constexpr const char16_t* vStatusAverbacaoCTe[] = {u"Pendente",  u"Sucesso",        u"Cancelado", u"Enviado",
                                                   u"AgEmissao", u"AgCancelamento", u"Rejeicao",  u"Todos"};
// Used by the manifest record and also returned alone by the wrapper RetornoOfStatusMDFeCgwIm_SdB,
// so a new state reaches both answers.
constexpr const char16_t* vStatusMDFe[] = {u"Todos",
                                           u"EmDigitacao",
                                           u"Pendente",
                                           u"Enviado",
                                           u"Autorizado",
                                           u"EmEncerramento",
                                           u"Encerrado",
                                           u"EmCancelamento",
                                           u"Cancelado",
                                           u"Rejeicao",
                                           u"EmitidoContingencia",
                                           u"AguardandoCompraValePedagio",
                                           u"EventoInclusaoMotoristaEnviado"};
// The CT-e's TipoAmbiente cannot be nil, so an unset environment is either Nenhum or an omitted
// member.
constexpr const char16_t* vTipoAmbiente[] = {u"Nenhum", u"Producao", u"Homologacao"};
// Tells in DadosAverbacao.Tipo whether an entry registers a document or withdraws it.
constexpr const char16_t* vTipoAverbacaoCTe[] = {u"Autorizacao", u"Cancelamento"};
// The type name ends in a capital E. The tables tie none of these kinds to the optional
// CTeAnulacao, CTeComplementar and CTeSubstituicao members, so a reader cannot conclude from the
// kind that such a record is present.
constexpr const char16_t* vTipoCTE[] = {u"Todos", u"Normal", u"Complemento", u"Anulacao", u"Substituto"};
// Used by CTeSubstituicao.Tipo. CTouNF is a single value for either document, not a combination of
// two.
constexpr const char16_t* vTipoDocumentoAnulacao[] = {u"NFe", u"CTe", u"CTouNF"};
// Names the insured document in words; the lists around it use abbreviations such as CTe and NFe.
constexpr const char16_t* vTipoDocumentoAverbacao[] = {u"Conhecimento", u"OrdemServico"};
// NFe and NF are two values that differ by one letter, so a comparison must cover the whole name.
constexpr const char16_t* vTipoDocumentoCTe[] = {u"NFe", u"NF", u"Outros"};
// The page orientation of the printed CT-e, portrait or landscape, and not a paper size.
constexpr const char16_t* vTipoImpressao[] = {u"Retrato", u"Paisagem"};
// The underscore in A_Pagar is part of the name. ModalidadePagamentoFrete repeats these three and
// adds NaoDefinido, in another namespace.
constexpr const char16_t* vTipoPagamento[] = {u"Pago", u"A_Pagar", u"Outros"};
constexpr const char16_t* vTipoPessoa[] = {u"Fisica", u"Juridica"};
// Used by InformacaoModal, where the member cannot be nil and is left out when no proposal
// applies.
constexpr const char16_t* vTipoPropostaFeeder[] = {u"Mercosul", u"Alianca", u"HSBR", u"Outros"};
// Two kinds of independent carrier and a remainder; it describes the owner of a vehicle, while
// TipoPropriedadeVeiculo only separates own from third-party vehicles.
constexpr const char16_t* vTipoProprietarioVeiculo[] = {u"TACAgregado", u"TACIndependente", u"Outros"};
// Nenhum means that nothing is apportioned; the other two name the basis. ParametroRateioFormula
// is the longer list for formulas.
constexpr const char16_t* vTipoRateioProdutos[] = {u"Nenhum", u"Peso", u"Valor"};
// The type of Seguro.ResponsavelSeguro. Emitente_CTE and Tomador_Servico keep their underscores,
// although the same parties are written without them elsewhere.
constexpr const char16_t* vTipoSeguro[] = {u"Remetente",    u"Expedidor",    u"Recebedor",
                                           u"Destinatario", u"Emitente_CTE", u"Tomador_Servico"};
// Service kinds of the CT-e. Similar kinds are spelled differently in TipoServicoCarga and
// TipoServicoMultimodal: RedIntermediario here is RedespachoIntermediario in both, so converting
// between them needs an explicit mapping.
constexpr const char16_t* vTipoServico[] = {u"Normal",
                                            u"SubContratacao",
                                            u"Redespacho",
                                            u"RedIntermediario",
                                            u"ServVinculadoMultimodal",
                                            u"TransporteDePessoas",
                                            u"TransporteDeValores",
                                            u"ExcessoDeBagagem"};
// TipoTomador of the CT-e cannot be nil, and NaoInformado lets a sender state that the payer is
// unknown.
constexpr const char16_t* vTipoTomador[] = {u"NaoInformado", u"Remetente",     u"Expedidor", u"Recebedor",
                                            u"Destinatario", u"Intermediario", u"Outros"};
// Shares its type name with the record UnidadeMedida of nsEmbCTe, so a reference needs the
// namespace. M3 and M3_ST are separate units, and matching by prefix would confuse them.
constexpr const char16_t* vUnidadeMedida[] = {u"M3", u"KG", u"TON", u"UN", u"LT", u"MMBTU", u"M3_ST"};
// Ways of packing a load; NaoDefinido says that none was chosen, while Outros says that one was
// chosen which is not in the list.
constexpr const char16_t* vAcondicionamentoCarga[] = {u"NaoDefinido", u"Paletizado", u"Estivado",
                                                      u"Pendurado",   u"Granel",     u"Outros"};
constexpr const char16_t* vClassificacaoNFe[] = {u"Todos",        u"SemClassificacao", u"Revenda",
                                                 u"NaoRevenda",   u"NFEletronicos",    u"GrandesVolumes",
                                                 u"MateriaPrima", u"Retira",           u"VM"};
// The week starts on Sunday. Terca and Sabado are written without cedilla or accent, unlike
// Poupança further down, so spelling rules cannot be applied across the lists.
constexpr const char16_t* vDiaSemana[] = {u"Domingo", u"Segunda", u"Terca", u"Quarta", u"Quinta", u"Sexta", u"Sabado"};
constexpr const char16_t* vDirecaoViagemMultimodal[] = {u"Todos", u"Norte", u"Sul", u"Leste", u"Oeste"};
// Runs from no formal schooling up to the doctorate, so the list order is also the order of rank.
constexpr const char16_t* vEscolaridade[] = {u"SemInstrucaoFormal", u"EnsinoFundamental", u"EnsinoMedio", u"EnsinoSuperior",
                                             u"PosGraduacao",       u"Mestrado",          u"Doutorado"};
// Outros opens the list here, while in many others it stands at the end; position says nothing
// about its meaning.
constexpr const char16_t* vEstadoCivil[] = {u"Outros", u"Solteiro", u"Casado", u"Divorciado", u"Desquitado", u"Viuvo"};
// Names which of the two railways answers for the transport, the one at the origin or the one at
// the destination.
constexpr const char16_t* vFerroviaResponsavel[] = {u"FerroviaOrigem", u"FerroviaDestino"};
// PagamentoMaritimo holds the same three names after a leading NaoDefinido. This list has no such
// value.
constexpr const char16_t* vFretePrepaid[] = {u"Collect", u"Prepaid", u"PrepaidAbroad"};
// The CT-e's IndicadorIETomador uses this type and accepts nil, which serves as the unknown state
// that the list itself does not offer.
constexpr const char16_t* vIndicadorIE[] = {u"ContribuinteICMS", u"ContribuinteIsento", u"NaoContribuinte"};
// NaoInformado comes first, so the two real directions start at the second place.
constexpr const char16_t* vIndicativoColetaEntrega[] = {u"NaoInformado", u"Coleta", u"Entrega"};
// The codes run from Im01 to Im15 and then jump to Im99, which makes sixteen values. They must not
// be generated by counting.
constexpr const char16_t* vInformacaoManuseio[] = {u"Im01", u"Im02", u"Im03", u"Im04", u"Im05", u"Im06", u"Im07", u"Im08",
                                                   u"Im09", u"Im10", u"Im11", u"Im12", u"Im13", u"Im14", u"Im15", u"Im99"};
// TipoPagamento plus NaoDefinido. Every TipoPagamento name is valid here, but not the other way
// round.
constexpr const char16_t* vModalidadePagamentoFrete[] = {u"Pago", u"A_Pagar", u"Outros", u"NaoDefinido"};
// PortoPorta and PortaPorto are opposite routes, port to door and door to port, and differ only in
// the order of the words.
constexpr const char16_t* vModalPropostaMultimodal[] = {u"Nenhum", u"PortoPorta", u"PortaPorto", u"PortaPorta", u"PortoPorto"};
// Covers paper forms alone; electronic invoices do not appear in this list.
constexpr const char16_t* vModeloNotaFiscal[] = {u"NFModelo01Avulsa", u"Produtor"};
// Ways to buy a toll voucher through one provider; TipoCompraValePedagio is the general list.
constexpr const char16_t* vModoCompraValePedagioTarget[] = {u"CartaoTarget", u"PedagioTagViaFacil", u"PedagioTagVeloe",
                                                            u"PedagioTagMoveMais"};
// FretePrepaid with NaoDefinido in front, so the shared names sit one place later here.
constexpr const char16_t* vPagamentoMaritimo[] = {u"NaoDefinido", u"Collect", u"Prepaid", u"PrepaidAbroad"};
constexpr const char16_t* vParametroRateioFormula[] = {
    u"todos",       u"peso",        u"distancia",   u"porNotaFiscal",         u"ValorMercadoria",
    u"porCTe",      u"porValorCTe", u"MetroCubico", u"porFracionadaTonelada", u"porFracionadaMetroCubico",
    u"PesoLiquido", u"Volume"};
// NaoInformado marks an unknown tax regime, so that it is not taken for one of the three real
// ones.
constexpr const char16_t* vRegimeTributario[] = {u"NaoInformado", u"SimplesNacional", u"LucroReal", u"LucroPresumido"};
// The answer to a cancellation request. It may already be final (Cancelada), still running
// (EmCancelamento), refused, or waiting for approval, so a caller cannot treat an answer as the
// end of the matter.
constexpr const char16_t* vRetornoSolicitacaoCancelamento[] = {u"Cancelada", u"EmCancelamento", u"CancelamentoRejeitado",
                                                               u"AguardandoAprovacao"};
// Approval has two waiting states, one general and one for the carrier, before it ends in Aprovada
// or Reprovada.
constexpr const char16_t* vSituacaoAlteracaoPedido[] = {u"AguardandoAprovacao", u"AguardandoAprovacaoTransportador", u"Aprovada",
                                                        u"Reprovada"};
// Cancelling a load waits separately for the manifest, the CT-e and the insurance registration of
// each, hence the four AgCancelamento names. RejeicaoCancelamento, Reprovada and
// SolicitacaoReprovada are three distinct negative states, and a test for failure has to consider
// each.
constexpr const char16_t* vSituacaoCancelamentoCarga[] = {u"AgConfirmacao",
                                                          u"EmCancelamento",
                                                          u"Cancelada",
                                                          u"RejeicaoCancelamento",
                                                          u"Anulada",
                                                          u"Reprovada",
                                                          u"AgCancelamentoMDFe",
                                                          u"AgCancelamentoAverbacaoMDFe",
                                                          u"AgCancelamentoCTe",
                                                          u"AgCancelamentoAverbacaoCTe",
                                                          u"AgIntegracao",
                                                          u"FinalizandoCancelamento",
                                                          u"AgAprovacaoSolicitacao",
                                                          u"SolicitacaoReprovada"};
// Used by CanhotoAvulso.SituacaoCanhoto. It follows the paper receipt; the state of its scanned
// image has its own type, SituacaoDigitalizacaoCanhoto.
constexpr const char16_t* vSituacaoCanhoto[] = {u"Todas",      u"Pendente",          u"Justificado",    u"RecebidoFisicamente",
                                                u"Extraviado", u"EntregueMotorista", u"EnviadoCliente", u"RecebidoCliente",
                                                u"Cancelado"};
// PendeciaDocumentos is the platform's spelling and must stay. Todas is not the last entry, since
// PermiteCTeManual follows it, so the catch-all cannot be found by position. Cancelada and Anulada
// are separate ends of a load.
constexpr const char16_t* vSituacaoCarga[] = {u"NaLogistica",
                                              u"Nova",
                                              u"CalculoFrete",
                                              u"AgTransportador",
                                              u"AgNFe",
                                              u"PendeciaDocumentos",
                                              u"AgImpressaoDocumentos",
                                              u"ProntoTransporte",
                                              u"EmTransporte",
                                              u"LiberadoPagamento",
                                              u"Encerrada",
                                              u"Cancelada",
                                              u"AgIntegracao",
                                              u"EmTransbordo",
                                              u"Anulada",
                                              u"Todas",
                                              u"PermiteCTeManual"};
// Used by the CT-e, where it cannot be nil. Requests in progress (EmCancelamento, EmInutilizacao)
// and documents waiting for a signature have states beside the final ones. Anulado and
// AnuladoGerencialmente differ, so a comparison must take the whole name.
constexpr const char16_t* vSituacaoCTeSefaz[] = {u"Autorizada",
                                                 u"Cancelada",
                                                 u"Denegada",
                                                 u"Rejeitada",
                                                 u"Pendente",
                                                 u"Enviada",
                                                 u"Inutilizada",
                                                 u"EmDigitacao",
                                                 u"EmCancelamento",
                                                 u"EmInutilizacao",
                                                 u"Anulado",
                                                 u"AguardandoAssinatura",
                                                 u"AguardandoAssinaturaCancelamento",
                                                 u"AguardandoAssinaturaInutilizacao",
                                                 u"AguardandoEmissaoEmail",
                                                 u"AguardandoNFSe",
                                                 u"ContingenciaFSDA",
                                                 u"AnuladoGerencialmente"};
// AgAprovocao is written as the platform has it. Cancelada here is Cancelado in SituacaoCanhoto,
// so the two receipt states cannot be compared by name.
constexpr const char16_t* vSituacaoDigitalizacaoCanhoto[] = {u"Todas",        u"PendenteDigitalizacao",  u"AgAprovocao",
                                                             u"Digitalizado", u"DigitalizacaoRejeitada", u"Cancelada"};
// SemSitaucao and RecibidoDeMRDR are kept letter for letter; a respelled name would not be the
// platform's.
constexpr const char16_t* vSituacaoFilial[] = {u"SemSitaucao",         u"RecibidoDeMRDR",      u"RequisitoDeCompra",
                                               u"PrecoPadraoEstimado", u"ProntoTodosUsuarios", u"IntencaoDescontinuar",
                                               u"EmDescontinuacao",    u"Descontinuado",       u"DesativadoCriadoComErro"};
// The same names as the first three of SituacaoCTeSefaz, but a type for invoices and without any
// pending state.
constexpr const char16_t* vSituacaoNFeSefaz[] = {u"Autorizada", u"Cancelada", u"Denegada"};
// FreteValido is the one success; the values after it give the reason why no rate was found.
// MaisQueUmaTabelaParaRota means that several tables matched, which also leaves the route without
// a rate.
constexpr const char16_t* vSituacaoRetornoFreteRota[] = {u"Todos",
                                                         u"FreteValido",
                                                         u"TabelaNaoEncontrada",
                                                         u"NaoEncontrouTipoCarga",
                                                         u"NaoEncontrouModeloVeicularCarga",
                                                         u"MaisQueUmaTabelaParaRota"};
constexpr const char16_t* vSituacaoTrackingDocumentacao[] = {u"Todos", u"SemRegistros", u"TodosRegistros"};
// EXPEXPParcialDistrib has its prefix doubled, and the name is used in that form. PEGerado and
// PEParcialGerado tell full from partial.
constexpr const char16_t* vStatusEXP[] = {u"NaoDefinido",     u"AguardandoDistrib",    u"PEGerado", u"EXPCancelada",
                                          u"PEParcialGerado", u"EXPEXPParcialDistrib", u"Distrib",  u"PVGerado"};
constexpr const char16_t* vStatusPedidoEmbarcador[] = {
    u"Todos",    u"NaoDefinido", u"Aberto", u"BloqueadoPorRegra", u"BloqueadoPorVerba", u"AguardandoSalesForce",
    u"Liberado", u"Encerrado"};
// The shape of a geographic area: a circle given by its radius, a polygon or a single point.
constexpr const char16_t* vTipoArea[] = {u"Raio", u"Poligono", u"Ponto"};
// MetroCubito is spelled with a t here but MetroCubico in ParametroRateioFormula, so the names do
// not match across the two lists.
constexpr const char16_t* vTipoCalculoCargaFracionada[] = {u"Nenhum", u"Tonelada", u"MetroCubito"};
// Matches the two ends Cancelada and Anulada that SituacaoCarga knows for a load.
constexpr const char16_t* vTipoCancelamentoCarga[] = {u"Cancelamento", u"Anulacao"};
// CTe and CTeSubcontratacao are separate receipt kinds. Avulso is the one that belongs to no
// fiscal document by name.
constexpr const char16_t* vTipoCanhoto[] = {u"Todos", u"NFe", u"Avulso", u"CTeSubcontratacao", u"CTe"};
constexpr const char16_t* vTipoCarroceria[] = {u"NaoAplicavel",   u"Aberta",     u"FechadaBau", u"Graneleira",
                                               u"PortaContainer", u"Utilitario", u"Sider",      u"Todos"};
// CTEAquaviario has a capital E, while CTeRodoviario and CTeMultimodal beside it do not. Names are
// compared with their case.
constexpr const char16_t* vTipoCobrancaMultimodal[] = {u"Nenhum",        u"BLLongoCurso",  u"NotaFiscalServico",
                                                       u"CTeRodoviario", u"CTeMultimodal", u"CTEAquaviario"};
// NaoComercial marks a person outside the sales staff and comes first. The manager ranks are
// values of their own and not variants of Gerente.
constexpr const char16_t* vTipoComercial[] = {u"NaoComercial", u"Vendedor",        u"Gerente",
                                              u"Supervisor",   u"GerenteNacional", u"GerenteRede",
                                              u"GerenteArea",  u"Promotor",        u"SupervisorZozovi"};
constexpr const char16_t* vTipoComponenteFrete[] = {u"TODOS",     u"ICMS",      u"PEDAGIO",      u"DESCARGA", u"FRETE",
                                                    u"ADVALOREM", u"ISS",       u"OUTROS",       u"ValorKM",  u"ValorKMExcedente",
                                                    u"CLIENTE",   u"PISCONFIS", u"INCONSISTENTE"};
// Poupança holds a letter outside ASCII, so the file must be compiled in the encoding it is saved
// in; otherwise the name changes without any error.
constexpr const char16_t* vTipoContaBanco[] = {u"Nenhum", u"Corrente", u"Poupança", u"Salario"};
// The longest list here. Outros stands in the middle, before Balsa, so it does not mark the end.
// LançamentoDeLinhas contains a cedilla and depends on the source encoding as Poupança does. Pairs
// such as Balsa and BalsaMotorizada, or Barcaca and BarcacaPropulsada, rule out matching by
// prefix.
constexpr const char16_t* vTipoEmbarcacao[] = {u"Nenhum",
                                               u"Alvarenga",
                                               u"Barcaca",
                                               u"BarcacaPropulsada",
                                               u"Cargueiro",
                                               u"CatamaraMisto",
                                               u"CatamaraPassageiros",
                                               u"ChataCargueira",
                                               u"ChataGraneleira",
                                               u"ChataMista",
                                               u"ChataTanque",
                                               u"Empurrador",
                                               u"Estimulacao",
                                               u"FerryBoat",
                                               u"Flotel",
                                               u"Flutuante",
                                               u"CabreaGuindaste",
                                               u"LanchaMista",
                                               u"LanchaPassageiros",
                                               u"LanchaPratico",
                                               u"ManuseioDeEspias",
                                               u"Pesquisa",
                                               u"Rebocador",
                                               u"Suprimento",
                                               u"Transbordador",
                                               u"CargaPesada",
                                               u"Frigorifico",
                                               u"Glp",
                                               u"Graneleiro",
                                               u"MineroPetroleiro",
                                               u"MultiProposito",
                                               u"NavioCisterna",
                                               u"Passageiros",
                                               u"Petroleiro",
                                               u"PortaConteiner",
                                               u"TanqueQuimico",
                                               u"RoRo",
                                               u"Draga",
                                               u"Outros",
                                               u"Balsa",
                                               u"Dsv",
                                               u"Swath",
                                               u"Rov",
                                               u"Ahts",
                                               u"Ut4000",
                                               u"Ut750",
                                               u"Rsv",
                                               u"TanqueGlp",
                                               u"PatrolVessel",
                                               u"TanqueGnl",
                                               u"LançamentoDeLinhas",
                                               u"BarcoAMotor",
                                               u"BalsaMotorizada",
                                               u"Mpsv",
                                               u"Pesqueiro",
                                               u"Psv"};
// Two choices are folded into each name: the basis, order or invoice, and whether documents are
// grouped or issued one by one. The last value extends invoice grouping across several orders.
constexpr const char16_t* vTipoEmissaoCTeDocumentos[] = {u"NaoInformado",
                                                         u"EmitePorPedidoAgrupado",
                                                         u"EmitePorNotaFiscalAgrupada",
                                                         u"EmitePorNotaFiscalIndividual",
                                                         u"EmitePorPedidoIndividual",
                                                         u"EmitePorNotaFiscalAgrupadaEntrePedidos"};
// Who receives the payment under a CIOT, the carrier or the driver.
constexpr const char16_t* vTipoFavorecidoCIOT[] = {u"Transportador", u"Motorista"};
// Filial comes before Matriz, so the head office is not the first value.
constexpr const char16_t* vTipoFilial[] = {u"Filial", u"Matriz", u"Agencia"};
constexpr const char16_t* vTipoIMO[] = {u"Todos", u"ApenasIMO", u"TodosDocumentos"};
// UsarPadrao defers to a setting made elsewhere, while the other two override it in one direction
// or the other.
constexpr const char16_t* vTipoInclusaoPedagioBaseCalculoICMS[] = {u"UsarPadrao", u"SempreIncluir", u"NuncaIncluir"};
constexpr const char16_t* vTipoModal[] = {u"Todos",       u"Rodoviario", u"Aereo",     u"Aquaviario",
                                          u"Ferroviario", u"Dutoviario", u"Multimodal"};
constexpr const char16_t* vTipoModeloVeicularCarga[] = {u"SemModeloVeicular", u"Todos", u"Geral", u"Reboque", u"Tracao"};
// Terceiro is singular, while TipoPropriedadeVeiculo has Terceiros; the two lists describe drivers
// and vehicles.
constexpr const char16_t* vTipoMotorista[] = {u"Todos", u"Proprio", u"Terceiro"};
// Direction of the invoice, inbound or outbound, seen from the company that issues it.
constexpr const char16_t* vTipoOperacaoNotaFiscal[] = {u"Entrada", u"Saida"};
// Kinds of paper that are neither invoice nor CT-e. Dutoviario is a document kind here and a
// transport mode in TipoModal.
constexpr const char16_t* vTipoOutroDocumento[] = {u"Declaracao", u"Dutoviario", u"Outros"};
// SemPgto is the abbreviated name of the case without payment; the rest name the means of payment.
constexpr const char16_t* vTipoPagamentoCIOT[] = {u"SemPgto", u"Cartao", u"Deposito", u"Transferencia"};
// Nenhum means no relation, Outro a relation that is not in the list. Filhos is the one plural
// among the names.
constexpr const char16_t* vTipoParentesco[] = {u"Nenhum", u"Outro",   u"Pai",     u"Mae",      u"Filhos",       u"Irmao",
                                               u"Avo",    u"Neto",    u"Tio",     u"Sobrinho", u"Bisavo",       u"Bisneto",
                                               u"Primo",  u"Trisavo", u"Trineto", u"TioAvo",   u"SobrinhoNeto", u"Esposo"};
// Reentrega is an order type of its own and not a flag on Entrega.
constexpr const char16_t* vTipoPedido[] = {u"Entrega", u"Coleta", u"Reentrega"};
// Probe is both a value and part of the type's name; NaoDefinido covers an order for which no
// device was chosen.
constexpr const char16_t* vTipoProbe[] = {u"NaoDefinido", u"Probe", u"Termografo"};
// TAkePayCabotagem has a capital A, TakePayFeeder does not. Both forms are the platform's own and
// are matched as written.
constexpr const char16_t* vTipoPropostaMultimodal[] = {
    u"Nenhum",           u"CargaFechada",    u"CargaFracionada",         u"Feeder", u"VAS", u"TakePayFeeder",
    u"TAkePayCabotagem", u"NoShowCabotagem", u"FaturamentoContabilidade"};
// Tells a carrier's own container from one marked Soc; Nenhum says that no ownership is stated.
constexpr const char16_t* vTipoPropriedadeContainer[] = {u"Nenhum", u"Proprio", u"Soc"};
// Has no neutral value, so a vehicle of unknown ownership can only be expressed by the member that
// uses this type.
constexpr const char16_t* vTipoPropriedadeVeiculo[] = {u"Proprio", u"Terceiros"};
// VAN is in capitals, unlike its neighbours. Utilitario also occurs in TipoCarroceria, where it
// names a body and not a wheel layout.
constexpr const char16_t* vTipoRodado[] = {u"NaoAplicavel", u"Truck",      u"Toco",  u"CavaloMecanico",
                                           u"VAN",          u"Utilitario", u"Outros"};
// Describes the service of a whole load. NormalESubContratada is one value for loads that mix both
// kinds, and NaoInformado stands last here.
constexpr const char16_t* vTipoServicoCarga[] = {
    u"Normal",      u"SubContratada", u"NormalESubContratada", u"Redespacho", u"RedespachoIntermediario", u"SVMProprio",
    u"SVMTerceiro", u"Feeder",        u"NaoInformado"};
// Subcontratacao has a small c here but SubContratacao in TipoServico. The linked multimodal
// service is split by operator into Terceiro and Proprio.
constexpr const char16_t* vTipoServicoMultimodal[] = {u"Nenhum",
                                                      u"Normal",
                                                      u"Subcontratacao",
                                                      u"RedespachoIntermediario",
                                                      u"VinculadoMultimodalTerceiro",
                                                      u"VinculadoMultimodalProprio",
                                                      u"Redespacho"};
// The doubled Tipo belongs to the type's name, and its row below repeats it.
constexpr const char16_t* vTipoTipoSubareaCliente[] = {u"Portaria", u"Patio",        u"Estacionamento",
                                                       u"Balanca",  u"Carregamento", u"Descarregamento"};
// Cabotagem is coastal shipping, and Feeder the leg that links a port to the main line.
constexpr const char16_t* vTipoTrackingDocumentacao[] = {u"Todos", u"Cabotagem", u"Feeder"};
// Rodoferroviario combines the two modes and is distinct from Rodoviario, which ends in the same
// letters.
constexpr const char16_t* vTipoTrafego[] = {u"Proprio", u"Mutuo", u"Rodoferroviario", u"Rodoviario"};
// Decides where a planned route ends: back at the start, on the way up to the origin, or at the
// farthest stop.
constexpr const char16_t* vTipoUltimoPontoRoteirizacao[] = {u"Todos", u"Retornando", u"AteOrigem", u"PontoMaisDistante"};
// Has just the two roles of a vehicle, pulling or being pulled; TipoModeloVeicularCarga adds the
// general cases.
constexpr const char16_t* vTipoVeiculo[] = {u"Tracao", u"Reboque"};
// Used by ProdutoPerigoso.UnidadeDeMedida, which accepts nil. Quilograma and QuilogramaBruto
// differ, the second being gross weight.
constexpr const char16_t* vUnidadeDeMedidaCTeAereo[] = {u"Quilograma", u"QuilogramaBruto", u"Litros", u"TI", u"Unidades"};
// The purpose for which goods are bought: resale, further processing, consumption or fixed assets.
constexpr const char16_t* vUsoMaterial[] = {u"Revenda", u"ContinuacaoProcessamento", u"Consumo", u"Imobilizado"};
// Vazio is the type's name and does not mark an empty list; the type has three values. The list
// that is really empty is that of TipoIntegracao.
constexpr const char16_t* vVazio[] = {u"Todos", u"Ida", u"Volta"};
// Issuers of identity documents, by abbreviation. Several are close (SJ and SJS, IFP and IPF), and
// SJS comes before SJ, so a search by prefix would pick the wrong one.
constexpr const char16_t* vOrgaoEmissorRG[] = {u"Nenhum", u"SSP", u"CNH", u"MMA", u"DIC", u"POF",  u"IFP",  u"POM",   u"IPF",
                                               u"SES",    u"MAE", u"MEX", u"SJS", u"SJ",  u"SPTC", u"SECC", u"SEJUSP"};

// Each row joins a type name and a namespace to one of the arrays above, and an array without a
// row has no effect. Rows are grouped by namespace, and a new one goes under the matching heading,
// because a type is identified by both parts: UnidadeMedida here is the enumeration, while the
// record of that name lies in nsEmbCTe. Enumerations that belong to one document service are
// registered in that service's own table.
constexpr Enumeracao kEnumeracoes[] = {
    // Dominio.Enumeradores
    {u"FormaAverbacaoCTE", nsEnumeradores, vFormaAverbacaoCTE},
    {u"OpcaoSimNao", nsEnumeradores, vOpcaoSimNao},
    {u"StatusAverbacaoCTe", nsEnumeradores, vStatusAverbacaoCTe},
    {u"StatusMDFe", nsEnumeradores, vStatusMDFe},
    {u"TipoAmbiente", nsEnumeradores, vTipoAmbiente},
    {u"TipoAverbacaoCTe", nsEnumeradores, vTipoAverbacaoCTe},
    {u"TipoCTE", nsEnumeradores, vTipoCTE},
    {u"TipoDocumentoAnulacao", nsEnumeradores, vTipoDocumentoAnulacao},
    {u"TipoDocumentoAverbacao", nsEnumeradores, vTipoDocumentoAverbacao},
    {u"TipoDocumentoCTe", nsEnumeradores, vTipoDocumentoCTe},
    {u"TipoImpressao", nsEnumeradores, vTipoImpressao},
    {u"TipoPagamento", nsEnumeradores, vTipoPagamento},
    {u"TipoPessoa", nsEnumeradores, vTipoPessoa},
    {u"TipoPropostaFeeder", nsEnumeradores, vTipoPropostaFeeder},
    {u"TipoProprietarioVeiculo", nsEnumeradores, vTipoProprietarioVeiculo},
    {u"TipoRateioProdutos", nsEnumeradores, vTipoRateioProdutos},
    {u"TipoSeguro", nsEnumeradores, vTipoSeguro},
    {u"TipoServico", nsEnumeradores, vTipoServico},
    {u"TipoTomador", nsEnumeradores, vTipoTomador},
    {u"UnidadeMedida", nsEnumeradores, vUnidadeMedida},
    // Dominio.ObjetosDeValor.Embarcador.Enumeradores
    {u"AcondicionamentoCarga", nsEmbEnumeradores, vAcondicionamentoCarga},
    {u"ClassificacaoNFe", nsEmbEnumeradores, vClassificacaoNFe},
    {u"DiaSemana", nsEmbEnumeradores, vDiaSemana},
    {u"DirecaoViagemMultimodal", nsEmbEnumeradores, vDirecaoViagemMultimodal},
    {u"Escolaridade", nsEmbEnumeradores, vEscolaridade},
    {u"EstadoCivil", nsEmbEnumeradores, vEstadoCivil},
    {u"FerroviaResponsavel", nsEmbEnumeradores, vFerroviaResponsavel},
    {u"FretePrepaid", nsEmbEnumeradores, vFretePrepaid},
    {u"IndicadorIE", nsEmbEnumeradores, vIndicadorIE},
    {u"IndicativoColetaEntrega", nsEmbEnumeradores, vIndicativoColetaEntrega},
    {u"InformacaoManuseio", nsEmbEnumeradores, vInformacaoManuseio},
    {u"ModalidadePagamentoFrete", nsEmbEnumeradores, vModalidadePagamentoFrete},
    {u"ModalPropostaMultimodal", nsEmbEnumeradores, vModalPropostaMultimodal},
    {u"ModeloNotaFiscal", nsEmbEnumeradores, vModeloNotaFiscal},
    {u"ModoCompraValePedagioTarget", nsEmbEnumeradores, vModoCompraValePedagioTarget},
    {u"PagamentoMaritimo", nsEmbEnumeradores, vPagamentoMaritimo},
    {u"ParametroRateioFormula", nsEmbEnumeradores, vParametroRateioFormula},
    {u"RegimeTributario", nsEmbEnumeradores, vRegimeTributario},
    {u"RetornoSolicitacaoCancelamento", nsEmbEnumeradores, vRetornoSolicitacaoCancelamento},
    {u"SituacaoAlteracaoPedido", nsEmbEnumeradores, vSituacaoAlteracaoPedido},
    {u"SituacaoCancelamentoCarga", nsEmbEnumeradores, vSituacaoCancelamentoCarga},
    {u"SituacaoCanhoto", nsEmbEnumeradores, vSituacaoCanhoto},
    {u"SituacaoCarga", nsEmbEnumeradores, vSituacaoCarga},
    {u"SituacaoCTeSefaz", nsEmbEnumeradores, vSituacaoCTeSefaz},
    {u"SituacaoDigitalizacaoCanhoto", nsEmbEnumeradores, vSituacaoDigitalizacaoCanhoto},
    {u"SituacaoFilial", nsEmbEnumeradores, vSituacaoFilial},
    {u"SituacaoNFeSefaz", nsEmbEnumeradores, vSituacaoNFeSefaz},
    {u"SituacaoRetornoFreteRota", nsEmbEnumeradores, vSituacaoRetornoFreteRota},
    {u"SituacaoTrackingDocumentacao", nsEmbEnumeradores, vSituacaoTrackingDocumentacao},
    {u"StatusEXP", nsEmbEnumeradores, vStatusEXP},
    {u"StatusPedidoEmbarcador", nsEmbEnumeradores, vStatusPedidoEmbarcador},
    {u"TipoArea", nsEmbEnumeradores, vTipoArea},
    {u"TipoCalculoCargaFracionada", nsEmbEnumeradores, vTipoCalculoCargaFracionada},
    {u"TipoCancelamentoCarga", nsEmbEnumeradores, vTipoCancelamentoCarga},
    {u"TipoCanhoto", nsEmbEnumeradores, vTipoCanhoto},
    {u"TipoCarroceria", nsEmbEnumeradores, vTipoCarroceria},
    {u"TipoCobrancaMultimodal", nsEmbEnumeradores, vTipoCobrancaMultimodal},
    {u"TipoComercial", nsEmbEnumeradores, vTipoComercial},
    {u"TipoComponenteFrete", nsEmbEnumeradores, vTipoComponenteFrete},
    {u"TipoContaBanco", nsEmbEnumeradores, vTipoContaBanco},
    {u"TipoEmbarcacao", nsEmbEnumeradores, vTipoEmbarcacao},
    {u"TipoEmissaoCTeDocumentos", nsEmbEnumeradores, vTipoEmissaoCTeDocumentos},
    {u"TipoFavorecidoCIOT", nsEmbEnumeradores, vTipoFavorecidoCIOT},
    {u"TipoFilial", nsEmbEnumeradores, vTipoFilial},
    {u"TipoIMO", nsEmbEnumeradores, vTipoIMO},
    {u"TipoInclusaoPedagioBaseCalculoICMS", nsEmbEnumeradores, vTipoInclusaoPedagioBaseCalculoICMS},
    // Partner integrations of toll vouchers: the platform's list of names is not agreed yet, so the
    // list is open (any trimmed name is read and written as it is).
    {u"TipoIntegracao", nsEmbEnumeradores, {}},
    {u"TipoModal", nsEmbEnumeradores, vTipoModal},
    {u"TipoModeloVeicularCarga", nsEmbEnumeradores, vTipoModeloVeicularCarga},
    {u"TipoMotorista", nsEmbEnumeradores, vTipoMotorista},
    {u"TipoOperacaoNotaFiscal", nsEmbEnumeradores, vTipoOperacaoNotaFiscal},
    {u"TipoOutroDocumento", nsEmbEnumeradores, vTipoOutroDocumento},
    {u"TipoPagamentoCIOT", nsEmbEnumeradores, vTipoPagamentoCIOT},
    {u"TipoParentesco", nsEmbEnumeradores, vTipoParentesco},
    {u"TipoPedido", nsEmbEnumeradores, vTipoPedido},
    {u"TipoProbe", nsEmbEnumeradores, vTipoProbe},
    {u"TipoPropostaMultimodal", nsEmbEnumeradores, vTipoPropostaMultimodal},
    {u"TipoPropriedadeContainer", nsEmbEnumeradores, vTipoPropriedadeContainer},
    {u"TipoPropriedadeVeiculo", nsEmbEnumeradores, vTipoPropriedadeVeiculo},
    {u"TipoRodado", nsEmbEnumeradores, vTipoRodado},
    {u"TipoServicoCarga", nsEmbEnumeradores, vTipoServicoCarga},
    {u"TipoServicoMultimodal", nsEmbEnumeradores, vTipoServicoMultimodal},
    {u"TipoTipoSubareaCliente", nsEmbEnumeradores, vTipoTipoSubareaCliente},
    {u"TipoTrackingDocumentacao", nsEmbEnumeradores, vTipoTrackingDocumentacao},
    {u"TipoTrafego", nsEmbEnumeradores, vTipoTrafego},
    {u"TipoUltimoPontoRoteirizacao", nsEmbEnumeradores, vTipoUltimoPontoRoteirizacao},
    {u"TipoVeiculo", nsEmbEnumeradores, vTipoVeiculo},
    {u"UnidadeDeMedidaCTeAereo", nsEmbEnumeradores, vUnidadeDeMedidaCTeAereo},
    {u"UsoMaterial", nsEmbEnumeradores, vUsoMaterial},
    {u"Vazio", nsEmbEnumeradores, vVazio},
    // Dominio.ObjetosDeValor.Enumerador
    {u"OrgaoEmissorRG", nsEnumerador, vOrgaoEmissorRG},
};

}  // namespace

// Returns the one shared group, which lives for the whole run; callers keep the reference without
// owning it.
const Grupo& GrupoEnumeracoes()
{
    // The empty braces stand for the contracts, since this group has no records; without them the
    // enumerations would land in the wrong position. The title contains letters outside ASCII.
    static constexpr Grupo g{u"Enumerações", {}, kEnumeracoes};
    return g;
}

}  // namespace tavro::services::freight::contratos
