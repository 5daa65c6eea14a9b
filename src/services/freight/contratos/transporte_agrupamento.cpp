// Contracts of transport documents, groupings and loading plans.
// Namespaces: Dominio.ObjetosDeValor.WebService.Rest, Dominio.ObjetosDeValor.WebService.Rest.Zivivari,
// Dominio.ObjetosDeValor.WebService, Dominio.ObjetosDeValor.WebService.Carga.Agrupamento,
// Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira,
// Dominio.ObjetosDeValor.WebService.GestaoPatio, Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga.

#include "services/freight/contratos/contratos.h"

namespace tavro::services::freight::contratos {

namespace {

// Columns are member name, type word, namespace of the type, presence rule, nil mark and, for
// arrays, the item name. Lacres is therefore an array of string with items named string, while
// NumeroCarga, without a sixth column, is a single string. Filial is the one of nsObjetosDeValor
// here, whereas kCarregamento uses the one of nsEmbFilial. Members stand in alphabetical order,
// the default order of .NET data contracts; keep it when adding one. This is the record that
// SalvarDocumentoTransporte sends.
constexpr Membro kDocumentoTransporte[] = {
    {u"DataCriacaoCarga", u"string", {}, Quando, Nil},
    {u"DataInicioCarregamento", u"string", {}, Quando, Nil},
    {u"DataTerminoCarregamento", u"string", {}, Quando, Nil},
    {u"DocumentoGlobalizado", u"boolean", {}, Quando, SemNil},
    {u"ExternalID1", u"string", {}, Quando, Nil},
    {u"ExternalID2", u"string", {}, Quando, Nil},
    {u"Filial", u"Filial", nsObjetosDeValor, Quando, Nil},
    {u"InformacoesAdicionais", u"InformacoesAdicionais", {}, Quando, Nil},
    {u"Lacres", u"string", {}, Quando, Nil, u"string"},
    {u"Motoristas", u"Motorista", nsWSRest, Quando, Nil, u"Motorista"},
    {u"NumeroCarga", u"string", {}, Quando, Nil},
    {u"Pedido", u"Pedido", nsWSRestZivivari, Quando, Nil, u"Pedido"},
    {u"TipoCargaEmbarcador", u"TipoCargaEmbarcador", {}, Quando, Nil},
    {u"TipoDT", u"TipoDT", {}, Quando, Nil},
    {u"TipoOperacao", u"TipoOperacao", {}, Quando, Nil},
    {u"TransportadoraEmitente", u"Empresa", nsEmbPessoas, Quando, Nil},
    {u"UnidadeNegocio", u"UnidadeNegocio", {}, Quando, Nil},
    {u"Veiculo", u"Veiculo", nsWSRest, Quando, Nil},
};

// The contract refers to itself: Reboques is an array of the same Veiculo. The reference is by
// word and namespace, so the table needs no pointer to itself, and the nillable mark lets the
// nesting end. The Veiculo of kAgrupador and kCarregamento is another type, from nsEmbFrota.
constexpr Membro kVeiculo[] = {
    {u"Placa", u"string", {}, Quando, Nil},
    {u"Reboques", u"Veiculo", nsWSRest, Quando, Nil, u"Veiculo"},
};

// This is the nsWSRest type used by kDocumentoTransporte; kCarregamento takes its Motorista from
// nsEmbCarga.
constexpr Membro kMotorista[] = {
    {u"CPF", u"string", {}, Quando, Nil},
    {u"Nome", u"string", {}, Quando, Nil},
};

// The suffix in the table's name separates it from the other Pedido, which has the same word but
// different members and another namespace.
constexpr Membro kPedido_WSRestZivivari[] = {
    {u"ProtocoloPedido", u"string", {}, Quando, Nil},
    {u"Stage", u"Stage", {}, Quando, Nil, u"Stage"},
    {u"TipoPercurso", u"TipoPercurso", {}, Quando, Nil},
};

// TipoPercurso has the type word Vazio and may not be nil here, while the member of the same name
// in kPedido_WSRestZivivari is the nillable TipoPercurso contract. Do not copy one row over the
// other. Expedidor and Recebedor are Cliente, not the Pessoa used in kPedidoAgrupamento.
constexpr Membro kStage[] = {
    {u"Agrupamento", u"string", {}, Quando, Nil},
    {u"CanalEntrega", u"CanalEntrega", {}, Quando, Nil},
    {u"CanalVenda", u"CanalVenda", {}, Quando, Nil},
    {u"Distancia", u"decimal", {}, Quando, SemNil},
    {u"Expedidor", u"Cliente", {}, Quando, Nil},
    {u"ModeloVeicular", u"ModeloVeicular", {}, Quando, Nil},
    {u"NaoPossuiValePedagio", u"boolean", {}, Quando, SemNil},
    {u"NumeroStage", u"string", {}, Quando, Nil},
    {u"NumeroVeiculo", u"int", {}, Quando, SemNil},
    {u"OrdemEntrega", u"int", {}, Quando, SemNil},
    {u"Recebedor", u"Cliente", {}, Quando, Nil},
    {u"RelevanciaCusto", u"boolean", {}, Quando, SemNil},
    {u"TipoModal", u"TipoModal", {}, Quando, SemNil},
    {u"TipoPercurso", u"Vazio", {}, Quando, SemNil},
};

constexpr Membro kInformacoesAdicionais[] = {
    {u"GlobalStatus", u"string", {}, Quando, Nil},
};

// Same two members as kUnidadeNegocio and kMesoRegiao, but a contract of its own, so a member
// added to one is not added to the others.
constexpr Membro kTipoDT[] = {
    {u"CodigoIntegracao", u"string", {}, Quando, Nil},
    {u"Descricao", u"string", {}, Quando, Nil},
};

constexpr Membro kUnidadeNegocio[] = {
    {u"CodigoIntegracao", u"string", {}, Quando, Nil},
    {u"Descricao", u"string", {}, Quando, Nil},
};

// Unlike the tables around it, this one is keyed by an int Codigo that may not be nil.
constexpr Membro kTipoPercurso[] = {
    {u"Codigo", u"int", {}, Quando, SemNil},
    {u"Descricao", u"string", {}, Quando, Nil},
};

constexpr Membro kMesoRegiao[] = {
    {u"CodigoIntegracao", u"string", {}, Quando, Nil},
    {u"Descricao", u"string", {}, Quando, Nil},
};

// Root of the grouping that AdicionarAgrupamentoDeCargas sends. Pedidos and Roteirizacao are
// arrays whose items carry the name of their own type, and both element types are listed in
// kContratos under the same namespace as this one.
constexpr Membro kAgrupador[] = {
    {u"CodigoAgrupador", u"string", {}, Quando, Nil},
    {u"DataPrevisaoInicioViagem", u"string", {}, Quando, Nil},
    {u"Pedidos", u"PedidoAgrupamento", {}, Quando, Nil, u"PedidoAgrupamento"},
    {u"Roteirizacao", u"Roteirizacao", {}, Quando, Nil, u"Roteirizacao"},
    {u"TipoViagem", u"string", {}, Quando, Nil},
    {u"Transportadora", u"Empresa", nsEmbPessoas, Quando, Nil},
    {u"Veiculo", u"Veiculo", nsEmbFrota, Quando, Nil},
};

// NotasFiscal is an array although its items are named NotaFiscal; the member name and the item
// name are separate columns and both appear in the message.
constexpr Membro kPedidoAgrupamento[] = {
    {u"DataCarregamento", u"string", {}, Quando, Nil},
    {u"DataPrevisaoEntrega", u"string", {}, Quando, Nil},
    {u"Expedidor", u"Pessoa", {}, Quando, Nil},
    {u"IDIntegracao", u"int", {}, Quando, SemNil},
    {u"NotasFiscal", u"NotaFiscal", nsEmbNFe, Quando, Nil, u"NotaFiscal"},
    {u"NumeroCarga", u"string", {}, Quando, Nil},
    {u"NumeroPedido", u"string", {}, Quando, Nil},
    {u"PedidoDeEncaixe", u"boolean", {}, Quando, SemNil},
    {u"Recebedor", u"Pessoa", {}, Quando, Nil},
    {u"Reentrega", u"boolean", {}, Quando, SemNil},
};

constexpr Membro kRoteirizacao[] = {
    {u"DataInicioDescarregamento", u"string", {}, Quando, Nil},
    {u"DataPrevisaoChegada", u"string", {}, Quando, Nil},
    {u"Destinatario", u"Pessoa", {}, Quando, Nil},
    {u"IdEntrega", u"string", {}, Quando, Nil},
    {u"JanelaDeRecebimento", u"string", {}, Quando, Nil},
    {u"Sequencia", u"int", {}, Quando, SemNil},
    {u"TempoDescarregamentoMinutos", u"int", {}, Quando, SemNil},
};

// Sent by GerarEncaixeRetira. GerarCarregamento takes a Carregamento too, but the one of
// nsEmbCarga, so changing this table does not affect that call.
constexpr Membro kCarregamento[] = {
    {u"DataHoraEncaixe", u"string", {}, Quando, Nil},
    {u"Filial", u"Filial", nsEmbFilial, Quando, Nil},
    {u"ModeloVeicular", u"ModeloVeicular", {}, Quando, Nil},
    {u"Motorista", u"Motorista", nsEmbCarga, Quando, Nil},
    {u"Pedidos", u"Pedido", nsWSCarregamentoEncaixeRetira, Quando, Nil, u"Pedido"},
    {u"TipoCarga", u"TipoCargaEmbarcador", {}, Quando, Nil},
    {u"TipoOperacao", u"TipoOperacao", {}, Quando, Nil},
    {u"Transportador", u"Empresa", nsEmbPessoas, Quando, Nil},
    {u"Veiculo", u"Veiculo", nsEmbFrota, Quando, Nil},
};

// CodigoIntegracao is an int that may not be nil here, while in kProduto the member of the same
// name is a nillable string.
constexpr Membro kPedido_WSCarregamentoEncaixeRetira[] = {
    {u"CodigoIntegracao", u"int", {}, Quando, SemNil},
    {u"IdLote", u"int", {}, Quando, SemNil},
    {u"IdProposta", u"int", {}, Quando, SemNil},
    {u"Produtos", u"Produto", nsWSCarregamentoEncaixeRetira, Quando, Nil, u"Produto"},
};

constexpr Membro kProduto[] = {
    {u"CodigoIntegracao", u"string", {}, Quando, Nil},
    {u"Peso", u"decimal", {}, Quando, SemNil},
    {u"Quantidade", u"decimal", {}, Quando, SemNil},
};

// Element type of the etapas array in AtualizarStatusPreCarga. Date and time travel as two
// separate strings.
constexpr Membro kAtualizacaoStatusEtapa[] = {
    {u"Data", u"string", {}, Quando, Nil},
    {u"Hora", u"string", {}, Quando, Nil},
    {u"Status", u"string", {}, Quando, Nil},
};

constexpr Membro kBlocoCarregamento[] = {
    {u"Bloco", u"string", {}, Quando, Nil},
    {u"Codigo", u"int", {}, Quando, SemNil},
};

// Ties each member table to its word and namespace. The pair is what must be unique: Pedido occurs
// twice, under nsWSRestZivivari and nsWSCarregamentoEncaixeRetira, with different tables. A new
// table takes effect only once it has a row here, and a row with the wrong namespace would still
// compile.
constexpr Contrato kContratos[] = {
    {u"DocumentoTransporte", nsWSRest, kDocumentoTransporte},
    {u"Veiculo", nsWSRest, kVeiculo},
    {u"Motorista", nsWSRest, kMotorista},
    {u"Pedido", nsWSRestZivivari, kPedido_WSRestZivivari},
    {u"Stage", nsWSRestZivivari, kStage},
    {u"InformacoesAdicionais", nsWS, kInformacoesAdicionais},
    {u"TipoDT", nsWS, kTipoDT},
    {u"UnidadeNegocio", nsWS, kUnidadeNegocio},
    {u"TipoPercurso", nsWS, kTipoPercurso},
    {u"MesoRegiao", nsWS, kMesoRegiao},
    {u"Agrupador", nsWSCargaAgrupamento, kAgrupador},
    {u"PedidoAgrupamento", nsWSCargaAgrupamento, kPedidoAgrupamento},
    {u"Roteirizacao", nsWSCargaAgrupamento, kRoteirizacao},
    {u"Carregamento", nsWSCarregamentoEncaixeRetira, kCarregamento},
    {u"Pedido", nsWSCarregamentoEncaixeRetira, kPedido_WSCarregamentoEncaixeRetira},
    {u"Produto", nsWSCarregamentoEncaixeRetira, kProduto},
    {u"AtualizacaoStatusEtapa", nsWSGestaoPatio, kAtualizacaoStatusEtapa},
    {u"BlocoCarregamento", nsEmbCargaMontagemCarga, kBlocoCarregamento},
};

}  // namespace

const Grupo& GrupoTransporteAgrupamento()
{
    // Can be constexpr because the tables it refers to are constants with static storage; the
    // group costs nothing at the first call and its reference stays valid for the whole run.
    static constexpr Grupo g{u"Documento de transporte, agrupamento e montagem", kContratos};
    return g;
}

}  // namespace tavro::services::freight::contratos
