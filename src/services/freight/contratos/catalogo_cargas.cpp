// Contracts of the load catalogue, loading plans and the small shared namespaces.
// Namespaces: Dominio.ObjetosDeValor.Embarcador.Carga, Dominio.ObjetosDeValor.Embarcador.Financeiro,
// Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil, Dominio.ObjetosDeValor.Embarcador.ISS,
// Dominio.ObjetosDeValor.Embarcador.Usuarios, Dominio.ObjetosDeValor.Embarcador.Produtos,
// Dominio.ObjetosDeValor.Embarcador.Documentos.

#include "services/freight/contratos/contratos.h"

namespace tavro::services::freight::contratos {

namespace {

// CNPJsDoTipoCargaNoEmbarcador is a list of plain strings: the type word and the item name are
// both string, and the trailing item name is what marks the row as a list. It precedes ClasseONU
// because N sorts before l.
constexpr Membro kTipoCargaEmbarcador[] = {
    {u"CNPJsDoTipoCargaNoEmbarcador", u"string", {}, Quando, Nil, u"string"},
    {u"ClasseONU", u"string", {}, Quando, Nil},
    {u"CodigoIntegracao", u"string", {}, Quando, Nil},
    {u"CodigoPSNONU", u"string", {}, Quando, Nil},
    {u"Descricao", u"string", {}, Quando, Nil},
    {u"ObservacaoONU", u"string", {}, Quando, Nil},
    {u"SequenciaONU", u"string", {}, Quando, Nil},
};

// Both CNPJ lists hold string items and are Nil as lists. CNPJsDaOperacao comes before
// CNPJsDestinatariosNaoAutorizados since a sorts before e after the shared prefix. The four
// Multimodal members are SemNil, so a sender always needs a real value for them when it writes
// them.
constexpr Membro kTipoOperacao[] = {
    {u"Atualizar", u"boolean", {}, Quando, SemNil},
    {u"BloquearEmissaoDeEntidadeSemCadastro", u"boolean", {}, Quando, SemNil},
    {u"BloquearEmissaoDosDestinatario", u"boolean", {}, Quando, SemNil},
    {u"CNPJsDaOperacao", u"string", {}, Quando, Nil, u"string"},
    {u"CNPJsDestinatariosNaoAutorizados", u"string", {}, Quando, Nil, u"string"},
    {u"CodigoIntegracao", u"string", {}, Quando, Nil},
    {u"Descricao", u"string", {}, Quando, Nil},
    {u"ModalPropostaMultimodal", u"ModalPropostaMultimodal", {}, Quando, SemNil},
    {u"TipoCobrancaMultimodal", u"TipoCobrancaMultimodal", {}, Quando, SemNil},
    {u"TipoPropostaMultimodal", u"TipoPropostaMultimodal", {}, Quando, SemNil},
    {u"TipoServicoMultimodal", u"TipoServicoMultimodal", {}, Quando, SemNil},
};

// CodigoIntegracao is an int marked SemNil here, whereas the code and description tables that
// follow use a nillable string for it. Do not merge this table with them.
constexpr Membro kPropostaComercial[] = {
    {u"CodigoIntegracao", u"int", {}, Quando, SemNil},
    {u"Descricao", u"string", {}, Quando, Nil},
};

// Has the same rows as TipoDetalhe, FaixaTemperatura, EmpresaResponsavel and BlocoCarregamento
// below. Each keeps its own table, so a member can be added to one contract without changing the
// messages of the others.
constexpr Membro kCentroCusto[] = {
    {u"CodigoIntegracao", u"string", {}, Quando, Nil},
    {u"Descricao", u"string", {}, Quando, Nil},
};

constexpr Membro kTipoDetalhe[] = {
    {u"CodigoIntegracao", u"string", {}, Quando, Nil},
    {u"Descricao", u"string", {}, Quando, Nil},
};

constexpr Membro kFaixaTemperatura[] = {
    {u"CodigoIntegracao", u"string", {}, Quando, Nil},
    {u"Descricao", u"string", {}, Quando, Nil},
};

// This contract is not the type of the order's EmpresaResponsavel member, which is an Empresa of
// nsObjetosDeValor.
constexpr Membro kEmpresaResponsavel[] = {
    {u"CodigoIntegracao", u"string", {}, Quando, Nil},
    {u"Descricao", u"string", {}, Quando, Nil},
};

constexpr Membro kDoca[] = {
    {u"CodigoIntegracao", u"string", {}, Quando, Nil},
};

constexpr Membro kBlocoCarregamento[] = {
    {u"CodigoIntegracao", u"string", {}, Quando, Nil},
    {u"Descricao", u"string", {}, Quando, Nil},
};

constexpr Membro kAverbacao[] = {
    {u"CNPJResponsavel", u"string", {}, Quando, Nil}, {u"CNPJSeguradora", u"string", {}, Quando, Nil},
    {u"NomeSeguradora", u"string", {}, Quando, Nil},  {u"NumeroApolice", u"string", {}, Quando, Nil},
    {u"NumeroAverbacao", u"string", {}, Quando, Nil},
};

// Aprovadores is a list whose items follow the next table. The item name equals the type name, so
// each approver travels as a FreteNegociadoAprovador element inside Aprovadores.
constexpr Membro kFreteNegociado[] = {
    {u"Aprovadores", u"FreteNegociadoAprovador", {}, Quando, Nil, u"FreteNegociadoAprovador"},
    {u"CPFOperador", u"string", {}, Quando, Nil},
    {u"NomeOperador", u"string", {}, Quando, Nil},
};

constexpr Membro kFreteNegociadoAprovador[] = {
    {u"CPF", u"string", {}, Quando, Nil},
    {u"Nome", u"string", {}, Quando, Nil},
};

// Ordinal order puts CNPJ, then CPF, then CodigoIntegracao, because N and P sort before o.
// PerfilAcesso gives no namespace although its contract belongs to nsEmbUsuarios, registered
// further down in this group.
constexpr Membro kFuncionario[] = {
    {u"CNPJ", u"string", {}, Quando, Nil},
    {u"CPF", u"string", {}, Quando, Nil},
    {u"CodigoIntegracao", u"string", {}, Quando, Nil},
    {u"Email", u"string", {}, Quando, Nil},
    {u"Login", u"string", {}, Quando, Nil},
    {u"Nome", u"string", {}, Quando, Nil},
    {u"PerfilAcesso", u"PerfilAcesso", {}, Quando, Nil},
    {u"RG", u"string", {}, Quando, Nil},
    {u"Telefone", u"string", {}, Quando, Nil},
    {u"TipoComercial", u"TipoComercial", {}, Quando, SemNil},
};

// Item of the order's Produtos list. Produto is a string here, not a nested Produto object, and
// Quantidade is a decimal, so a fractional amount such as 2.5 can be carried. The number members
// are SemNil: zero and nil cannot be told apart by sending nil.
constexpr Membro kCargaPedidoProduto[] = {
    {u"NumeroLotePedidoProdutoLote", u"string", {}, Quando, Nil},
    {u"PesoTotalEmbalagem", u"decimal", {}, Quando, SemNil},
    {u"PesoUnitario", u"decimal", {}, Quando, SemNil},
    {u"Produto", u"string", {}, Quando, Nil},
    {u"Quantidade", u"decimal", {}, Quando, SemNil},
    {u"QuantidadePlanejada", u"decimal", {}, Quando, SemNil},
    {u"Valor", u"decimal", {}, Quando, SemNil},
    {u"ValorUnitario", u"decimal", {}, Quando, SemNil},
};

constexpr Membro kDistribuicao[] = {
    {u"TipoOperacao", u"TipoOperacao", {}, Quando, Nil},
    {u"TransportadorDistribuidor", u"Empresa", nsEmbPessoas, Quando, Nil},
    {u"Veiculo", u"Veiculo", nsEmbFrota, Quando, Nil},
};

// Most references here are codes or protocols, not nested objects. ProtocoloPreCarga is a string
// while ProtocoloCarregamento and ProtocoloIntegracaoCarga are ints. ProtocolosPedidos is a list
// of ints and is Nil although a single int is SemNil, because the mark belongs to the list and not
// to its items. Reboque1 and Veiculo share one type, Veiculo of nsEmbFrota. It sorts after
// ProtocoloPreCarga because P comes before s.
constexpr Membro kCarregamento[] = {
    {u"BlocosPedidosCarregamento", u"BlocosPedidosCarregamento", {}, Quando, Nil, u"BlocosPedidosCarregamento"},
    {u"CodigoIntegracaoFilial", u"string", {}, Quando, Nil},
    {u"CodigoIntegracaoTipoCarga", u"string", {}, Quando, Nil},
    {u"CodigoIntegracaoTipoOperacao", u"string", {}, Quando, Nil},
    {u"CodigoModeloVeicular", u"string", {}, Quando, Nil},
    {u"Motorista", u"Motorista", nsEmbCarga, Quando, Nil},
    {u"NumeroCarregamento", u"string", {}, Quando, Nil},
    {u"Observacao", u"string", {}, Quando, Nil},
    {u"ProtocoloCarregamento", u"int", {}, Quando, SemNil},
    {u"ProtocoloIntegracaoCarga", u"int", {}, Quando, SemNil},
    {u"ProtocoloPreCarga", u"string", {}, Quando, Nil},
    {u"ProtocolosPedidos", u"int", {}, Quando, Nil, u"int"},
    {u"Reboque1", u"Veiculo", nsEmbFrota, Quando, Nil},
    {u"Veiculo", u"Veiculo", nsEmbFrota, Quando, Nil},
};

// Motoristas is a list here, while Carregamento has a single Motorista of the same type, so the
// two cannot be filled by the same code without wrapping or picking a driver.
constexpr Membro kCarregamentoPreCarga[] = {
    {u"Motoristas", u"Motorista", nsEmbCarga, Quando, Nil, u"Motorista"},
    {u"NumeroPreCarga", u"string", {}, Quando, Nil},
    {u"Transportador", u"Empresa", nsEmbPessoas, Quando, Nil},
    {u"Veiculo", u"Veiculo", nsEmbFrota, Quando, Nil},
};

// The near-identical names differ in shape: ProtocoloCargaAgrupadora is one int,
// ProtocoloCargasAgrupadas a list of ints. A sorts before s, which fixes their order.
constexpr Membro kAgrupamentoCarga[] = {
    {u"ProtocoloCargaAgrupadora", u"int", {}, Quando, SemNil},
    {u"ProtocoloCargasAgrupadas", u"int", {}, Quando, Nil, u"int"},
};

constexpr Membro kEDINotfis[] = {
    {u"DataCriacaoEDI", u"string", {}, Quando, Nil},
    {u"EDI", u"string", {}, Quando, Nil},
    {u"ProtocoloCarga", u"int", {}, Quando, SemNil},
};

// The suffix keeps this table apart from the other CentroResultado below. Both use the same wire
// name, but this one, under nsEmbFinanceiro, has Codigo and Descricao, and the other has
// CodigoIntegracao and Valor.
constexpr Membro kCentroResultado_EmbFinanceiro[] = {
    {u"Codigo", u"int", {}, Quando, SemNil},
    {u"Descricao", u"string", {}, Quando, Nil},
};

constexpr Membro kPlanoDeConta[] = {
    {u"Codigo", u"int", {}, Quando, SemNil},
    {u"CodigoIntegracao", u"string", {}, Quando, Nil},
    {u"Descricao", u"string", {}, Quando, Nil},
    {u"Plano", u"string", {}, Quando, Nil},
};

// Type of the Justificativa member in EnvioCancelamentoCarga, so editing these rows also changes
// the cancellation message, although that table lives in another group.
constexpr Membro kJustificativa[] = {
    {u"Codigo", u"int", {}, Quando, SemNil},
    {u"CodigoIntegradao", u"string", {}, Quando, Nil},
    {u"Descricao", u"string", {}, Quando, Nil},
};

constexpr Membro kContaContabil[] = {
    {u"CodigoIntegracao", u"string", {}, Quando, Nil},
};

constexpr Membro kCentroResultado_EmbConfiguracaoContabil[] = {
    {u"CodigoIntegracao", u"string", {}, Quando, Nil},
    {u"Valor", u"decimal", {}, Quando, SemNil},
};

// Rows are paired on each line and are read left to right, then down, so IncluirISSBaseCalculo
// follows Aliquota on the wire. All are SemNil, so no amount or rate can be sent as nil.
constexpr Membro kISS[] = {
    {u"Aliquota", u"decimal", {}, Quando, SemNil},           {u"IncluirISSBaseCalculo", u"boolean", {}, Quando, SemNil},
    {u"PercentualRetencao", u"decimal", {}, Quando, SemNil}, {u"ValorBaseCalculoISS", u"decimal", {}, Quando, SemNil},
    {u"ValorISS", u"decimal", {}, Quando, SemNil},           {u"ValorRetencaoISS", u"decimal", {}, Quando, SemNil},
};

// Wire order again runs across each line before going down. The two access times are strings, so
// the contract does not enforce a time format; HorarioFinalAcesso precedes HorarioInicioAcesso by
// name, not by time of day.
constexpr Membro kPerfilAcesso[] = {
    {u"CodigoIntegracao", u"string", {}, Quando, Nil},   {u"Descricao", u"string", {}, Quando, Nil},
    {u"HorarioFinalAcesso", u"string", {}, Quando, Nil}, {u"HorarioInicioAcesso", u"string", {}, Quando, Nil},
    {u"Protocolo", u"int", {}, Quando, SemNil},          {u"Situacao", u"string", {}, Quando, Nil},
};

constexpr Membro kEnderecoProduto[] = {
    {u"CodigoIntegracao", u"string", {}, Quando, Nil},
    {u"Descricao", u"string", {}, Quando, Nil},
    {u"Filial", u"Filial", nsEmbFilial, Quando, Nil},
    {u"NivelPrioridade", u"int", {}, Quando, SemNil},
};

// Despite the plural name this holds one long, not a list: its row has no item name.
constexpr Membro kProtocolos[] = {
    {u"Protocolo", u"long", {}, Quando, SemNil},
};

// Entries are told apart by name and namespace together: CentroResultado appears twice, under
// nsEmbFinanceiro and nsEmbConfiguracaoContabil, each with its own table. Searching by name alone
// would find whichever comes first. When adding a contract, check that the pair is new and that
// the table named in the third column is the matching one, since a wrong table of the same type
// still compiles.
constexpr Contrato kContratos[] = {
    {u"TipoCargaEmbarcador", nsEmbCarga, kTipoCargaEmbarcador},
    {u"TipoOperacao", nsEmbCarga, kTipoOperacao},
    {u"PropostaComercial", nsEmbCarga, kPropostaComercial},
    {u"CentroCusto", nsEmbCarga, kCentroCusto},
    {u"TipoDetalhe", nsEmbCarga, kTipoDetalhe},
    {u"FaixaTemperatura", nsEmbCarga, kFaixaTemperatura},
    {u"EmpresaResponsavel", nsEmbCarga, kEmpresaResponsavel},
    {u"Doca", nsEmbCarga, kDoca},
    {u"BlocoCarregamento", nsEmbCarga, kBlocoCarregamento},
    {u"Averbacao", nsEmbCarga, kAverbacao},
    {u"FreteNegociado", nsEmbCarga, kFreteNegociado},
    {u"FreteNegociadoAprovador", nsEmbCarga, kFreteNegociadoAprovador},
    {u"Funcionario", nsEmbCarga, kFuncionario},
    {u"CargaPedidoProduto", nsEmbCarga, kCargaPedidoProduto},
    {u"Distribuicao", nsEmbCarga, kDistribuicao},
    {u"Carregamento", nsEmbCarga, kCarregamento},
    {u"CarregamentoPreCarga", nsEmbCarga, kCarregamentoPreCarga},
    {u"AgrupamentoCarga", nsEmbCarga, kAgrupamentoCarga},
    {u"EDINotfis", nsEmbCarga, kEDINotfis},
    {u"CentroResultado", nsEmbFinanceiro, kCentroResultado_EmbFinanceiro},
    {u"PlanoDeConta", nsEmbFinanceiro, kPlanoDeConta},
    {u"Justificativa", nsEmbFinanceiro, kJustificativa},
    {u"ContaContabil", nsEmbConfiguracaoContabil, kContaContabil},
    {u"CentroResultado", nsEmbConfiguracaoContabil, kCentroResultado_EmbConfiguracaoContabil},
    {u"ISS", nsEmbISS, kISS},
    {u"PerfilAcesso", nsEmbUsuarios, kPerfilAcesso},
    {u"EnderecoProduto", nsEmbProdutos, kEnderecoProduto},
    {u"Protocolos", nsEmbDocumentos, kProtocolos},
};

}  // namespace

// Gathers several small namespaces with the load catalogue, so the group is not tied to one
// namespace; each contract states its own. The Protocolos entry shares nsEmbDocumentos with
// Documentacao, which the cancellation group supplies.
const Grupo& GrupoCatalogoCargas()
{
    // Both the group and the array it refers to have static storage, so callers may keep the
    // returned reference without copying the tables.
    static constexpr Grupo g{u"Catálogo de cargas, montagem e espaços pequenos", kContratos};
    return g;
}

}  // namespace tavro::services::freight::contratos
