// Contracts of protocols, queries and small requests of the load service.
// Namespaces: Dominio.ObjetosDeValor.WebService.Carga.

#include "services/freight/contratos/contratos.h"

namespace tavro::services::freight::contratos {

namespace {

// Small load-service messages are declared here as constant tables: identifiers, status answers,
// cancellations, toll vouchers, transport data and similar requests. Many refer to a load by an
// int ProtocoloCarga, while larger parts such as people, vehicles, ports and containers are
// borrowed by type name from other contracts. GrupoProtocolosConsultas returns them as one
// constant group. In this first table the two protocol members begin with a small letter; they
// come last because rows sort by character code, and p follows R. Changing that letter would
// change both the name and its place.
constexpr Membro kProtocolos[] = {
    {u"Destinatario", u"Pessoa", {}, Quando, Nil},
    {u"ParametroIdentificacaoCliente", u"string", {}, Quando, Nil},
    {u"RastreamentoPedido", u"string", {}, Quando, Nil},
    {u"Remetente", u"Pessoa", {}, Quando, Nil},
    {u"protocoloIntegracaoCarga", u"int", {}, Quando, SemNil},
    {u"protocoloIntegracaoPedido", u"int", {}, Quando, SemNil},
};

// All three keys are text and may be nil, so the contract itself does not demand that one be
// present. As strings, 00123 and 123 are different load numbers and must not be compared after
// conversion to numbers.
constexpr Membro kCodigosIntegracao[] = {
    {u"CodigoIntegracaoFilial", u"string", {}, Quando, Nil},
    {u"NumeroCarga", u"string", {}, Quando, Nil},
    {u"NumeroPedidoEmbarcador", u"string", {}, Quando, Nil},
};

constexpr Membro kCargaSituacao[] = {
    {u"Mensagem", u"string", {}, Quando, Nil},
    {u"NumeroCarga", u"string", {}, Quando, Nil},
    {u"ProtocoloCarga", u"int", {}, Quando, SemNil},
    {u"SituacaoCarga", u"SituacaoCarga", {}, Quando, SemNil},
};

// The parent load is given by its protocol and its children by a list. For a parent 10 with
// children 11 and 12, the message holds ProtocoloCarga 10 and two items, each with its own
// ProtocoloCarga.
constexpr Membro kCargaAgrupadaAguardandoIntegracao[] = {
    {u"CargasFilhas", u"CargaFilhaAguardandoIntegracao", {}, Quando, Nil, u"CargaFilhaAguardandoIntegracao"},
    {u"ProtocoloCarga", u"int", {}, Quando, SemNil},
};

// A child is a contract with one row instead of a bare int, so the list items are named elements
// that can gain members later. It has no child list of its own, which limits the grouping to two
// levels.
constexpr Membro kCargaFilhaAguardandoIntegracao[] = {
    {u"ProtocoloCarga", u"int", {}, Quando, SemNil},
};

// MotivoCancelamento and MotivoRejeicaoCancelamento are separate texts: one for why the
// cancellation was asked, one for why it was refused. Both may be nil, so SituacaoCancelamento,
// which is SemNil, is the member that tells the state.
constexpr Membro kCargaCancelamento[] = {
    {u"DataCancelamento", u"string", {}, Quando, Nil},
    {u"MotivoCancelamento", u"string", {}, Quando, Nil},
    {u"MotivoRejeicaoCancelamento", u"string", {}, Quando, Nil},
    {u"SituacaoCancelamento", u"RetornoSolicitacaoCancelamento", {}, Quando, SemNil},
    {u"UsuarioERP", u"string", {}, Quando, Nil},
    {u"UsuarioVerezizerevaz", u"string", {}, Quando, Nil},
};

// Conhecimentos names nsWSCTe because its item type lies outside the load namespace. The freight
// values are parallel totals with no formula here, so ValorFreteAPagar must be filled in by the
// sender and is not derived from the others.
constexpr Membro kCargaDocumentos[] = {
    {u"Conhecimentos", u"CTe", nsWSCTe, Quando, Nil, u"CTe"},
    {u"PesoBruto", u"decimal", {}, Quando, SemNil},
    {u"PesoLiquido", u"decimal", {}, Quando, SemNil},
    {u"ProtocoloCarga", u"int", {}, Quando, SemNil},
    {u"ValorFrete", u"decimal", {}, Quando, SemNil},
    {u"ValorFreteAPagar", u"decimal", {}, Quando, SemNil},
    {u"ValorFreteEmbarcador", u"decimal", {}, Quando, SemNil},
    {u"ValorFreteLiquido", u"decimal", {}, Quando, SemNil},
    {u"ValorICMS", u"decimal", {}, Quando, SemNil},
};

// Lacre1 to Lacre3 occur here and also inside the nested Container, so one message can carry two
// sets of seals. The table doesn't say which set wins. Transbordo is a list despite its singular
// name, as the sixth field shows.
constexpr Membro kCargaAtualizacaoRolagem[] = {
    {u"Container", u"Container", {}, Quando, Nil},
    {u"Lacre1", u"string", {}, Quando, Nil},
    {u"Lacre2", u"string", {}, Quando, Nil},
    {u"Lacre3", u"string", {}, Quando, Nil},
    {u"NumeroCarga", u"string", {}, Quando, Nil},
    {u"PortoDestino", u"Porto", {}, Quando, Nil},
    {u"PortoOrigem", u"Porto", {}, Quando, Nil},
    {u"ProtocoloCarga", u"int", {}, Quando, SemNil},
    {u"TerminalPortoDestino", u"TerminalPorto", {}, Quando, Nil},
    {u"TerminalPortoOrigem", u"TerminalPorto", {}, Quando, Nil},
    {u"Transbordo", u"Transbordo", {}, Quando, Nil, u"Transbordo"},
    {u"Viagem", u"Viagem", {}, Quando, Nil},
};

constexpr Membro kAjusteDatasPedido[] = {
    {u"DataPrevisaoEntrega", u"string", {}, Quando, Nil},
    {u"DataValidade", u"string", {}, Quando, Nil},
    {u"ProtocoloPedido", u"int", {}, Quando, SemNil},
};

// ProtocoloTipoOperacao is text although ProtocoloCarga beside it is an int. The weights are not
// at this level but in DadosPedidos, one item per order, so two orders of 100 and 250 are sent as
// two items and not as 350.
constexpr Membro kCargaPreCalculoFrete[] = {
    {u"DadosPedidos", u"CargaPreCalculoFreteDadosPedido", {}, Quando, Nil, u"CargaPreCalculoFreteDadosPedido"},
    {u"ProtocoloCarga", u"int", {}, Quando, SemNil},
    {u"ProtocoloTipoOperacao", u"string", {}, Quando, Nil},
};

constexpr Membro kCargaPreCalculoFreteDadosPedido[] = {
    {u"PesoCargaPedido", u"decimal", {}, Quando, SemNil},
    {u"ProtocoloPedido", u"int", {}, Quando, SemNil},
};

// TempoViagemMinutos is a whole number of minutes, so a trip of two and a half hours is 150.
// TipoUltimoPontoRoteirizacao may be nil, unlike the int rows, so a reader has to handle a route
// that doesn't state it.
constexpr Membro kCargaRotaFrete[] = {
    {u"Polilinha", u"string", {}, Quando, Nil},
    {u"ProtocoloCarga", u"int", {}, Quando, SemNil},
    {u"TempoViagemMinutos", u"int", {}, Quando, SemNil},
    {u"TipoUltimoPontoRoteirizacao", u"TipoUltimoPontoRoteirizacao", {}, Quando, Nil},
};

// TipoIntegradora has the type TipoIntegracao, so looking for a type by the member's name will
// fail. ValorTotalValePedagio stands apart from the Valor of each plaza: plazas of 10 and 15 do
// not make it 25 unless the sender sets it.
constexpr Membro kValePedagio[] = {
    {u"CompraComEixosSuspensos", u"boolean", {}, Quando, SemNil},
    {u"NumeroValePedagio", u"string", {}, Quando, Nil},
    {u"Observacao", u"string", {}, Quando, Nil},
    {u"PracasValePedagio", u"PracaValePedagio", {}, Quando, Nil, u"PracaValePedagio"},
    {u"ProtocoloCarga", u"int", {}, Quando, SemNil},
    {u"QuantidadeEixos", u"int", {}, Quando, SemNil},
    {u"TipoIntegradora", u"TipoIntegracao", {}, Quando, SemNil},
    {u"ValorTotalValePedagio", u"decimal", {}, Quando, SemNil},
};

constexpr Membro kPracaValePedagio[] = {
    {u"CodigoPraca", u"int", {}, Quando, SemNil},        {u"ConcessionariaCodigo", u"int", {}, Quando, SemNil},
    {u"ConcessionariaNome", u"string", {}, Quando, Nil}, {u"NomePraca", u"string", {}, Quando, Nil},
    {u"NomeRodovia", u"string", {}, Quando, Nil},        {u"Valor", u"decimal", {}, Quando, SemNil},
};

// A load has one Veiculo and two fixed trailer fields, so three vehicles at most fit in this
// message. Drivers are a list and have no such limit. Each nested type here gives its namespace
// explicitly, since they come from three different ones.
constexpr Membro kDadosTransporte[] = {
    {u"Motoristas", u"Motorista", nsEmbCarga, Quando, Nil, u"Motorista"},
    {u"NumeroCarga", u"string", {}, Quando, Nil},
    {u"ProtocoloCarga", u"int", {}, Quando, SemNil},
    {u"Reboque1", u"Veiculo", nsEmbFrota, Quando, Nil},
    {u"Reboque2", u"Veiculo", nsEmbFrota, Quando, Nil},
    {u"Transportador", u"Empresa", nsEmbPessoas, Quando, Nil},
    {u"Veiculo", u"Veiculo", nsEmbFrota, Quando, Nil},
};

// CodigoIntegracaoContainer is text, while CodigoIntegracao in the Container contract is an int.
// Matching the two needs a conversion that can fail on text that isn't a number.
constexpr Membro kEmbarqueContainer[] = {
    {u"CodigoIntegracaoContainer", u"string", {}, Quando, Nil},
    {u"DataEmbarque", u"string", {}, Quando, Nil},
    {u"Descricao", u"string", {}, Quando, Nil},
};

constexpr Membro kPostagemCorreios[] = {
    {u"NumeroEtiqueta", u"string", {}, Quando, Nil},
    {u"NumeroPedidoEmbarcador", u"string", {}, Quando, Nil},
    {u"PLP", u"string", {}, Quando, Nil},
};

// Every entry uses nsWSCarga, including the item types that exist only for a list, such as
// PracaValePedagio. Those need an entry of their own, because the list row holds just their name
// and not a pointer to their table.
constexpr Contrato kContratos[] = {
    {u"Protocolos", nsWSCarga, kProtocolos},
    {u"CodigosIntegracao", nsWSCarga, kCodigosIntegracao},
    {u"CargaSituacao", nsWSCarga, kCargaSituacao},
    {u"CargaAgrupadaAguardandoIntegracao", nsWSCarga, kCargaAgrupadaAguardandoIntegracao},
    {u"CargaFilhaAguardandoIntegracao", nsWSCarga, kCargaFilhaAguardandoIntegracao},
    {u"CargaCancelamento", nsWSCarga, kCargaCancelamento},
    {u"CargaDocumentos", nsWSCarga, kCargaDocumentos},
    {u"CargaAtualizacaoRolagem", nsWSCarga, kCargaAtualizacaoRolagem},
    {u"AjusteDatasPedido", nsWSCarga, kAjusteDatasPedido},
    {u"CargaPreCalculoFrete", nsWSCarga, kCargaPreCalculoFrete},
    {u"CargaPreCalculoFreteDadosPedido", nsWSCarga, kCargaPreCalculoFreteDadosPedido},
    {u"CargaRotaFrete", nsWSCarga, kCargaRotaFrete},
    {u"ValePedagio", nsWSCarga, kValePedagio},
    {u"PracaValePedagio", nsWSCarga, kPracaValePedagio},
    {u"DadosTransporte", nsWSCarga, kDadosTransporte},
    {u"EmbarqueContainer", nsWSCarga, kEmbarqueContainer},
    {u"PostagemCorreios", nsWSCarga, kPostagemCorreios},
};

}  // namespace

// This accessor gives access to the tables without exposing their identifiers, so they can be
// split or renamed here without touching callers, provided the contract names and rows stay the
// same.
const Grupo& GrupoProtocolosConsultas()
{
    // The object refers to data fixed at compile time and is never written afterwards, so several
    // threads can read it at once without a lock.
    static constexpr Grupo g{u"Protocolos, consultas e pedidos pequenos", kContratos};
    return g;
}

}  // namespace tavro::services::freight::contratos
