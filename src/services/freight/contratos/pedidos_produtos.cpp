// Contracts of order and product contracts.
// Namespaces: Dominio.ObjetosDeValor.Embarcador.Pedido, Dominio.ObjetosDeValor.WebService.Pedido.

#include "services/freight/contratos/contratos.h"

namespace tavro::services::freight::contratos {

namespace {

// These compile-time tables describe the order and product messages of the freight service as
// data: a row gives a member's name, type, optional namespace and nil rule, and list rows add an
// item name. Nested types are named by string, so one table can refer to another declared further
// down. kContratos ties each table to its contract name and namespace, and GrupoPedidosProdutos
// hands the whole set out as one Grupo. The tables have internal linkage, so a contract that isn't
// listed in kContratos can't be reached from outside. Nothing here changes at run time, and no
// call order is needed.
constexpr Membro kProduto[] = {
    {u"Altura", u"decimal", {}, Quando, SemNil},
    {u"AlturaCM", u"decimal", {}, Quando, SemNil},
    {u"Atualizar", u"boolean", {}, Quando, SemNil},
    {u"CSTICMS", u"string", {}, Quando, Nil},
    {u"Camada", u"decimal", {}, Quando, SemNil},
    {u"Canal", u"string", {}, Quando, Nil},
    {u"CanalDistribuicao", u"string", {}, Quando, Nil},
    {u"ClasseLogistica", u"string", {}, Quando, Nil},
    {u"Codigo", u"int", {}, Quando, SemNil},
    {u"CodigoDocumentacao", u"string", {}, Quando, Nil},
    {u"CodigoEAN", u"string", {}, Quando, Nil},
    {u"CodigoGrupoProduto", u"string", {}, Quando, Nil},
    {u"CodigoNCM", u"string", {}, Quando, Nil},
    {u"CodigoNFCI", u"string", {}, Quando, Nil},
    {u"CodigoOrganizacao", u"string", {}, Quando, Nil},
    {u"CodigoProduto", u"string", {}, Quando, Nil},
    {u"CodigocEAN", u"string", {}, Quando, Nil},
    {u"Comprimento", u"decimal", {}, Quando, SemNil},
    {u"ComprimentoCM", u"decimal", {}, Quando, SemNil},
    {u"DescricaoGrupoProduto", u"string", {}, Quando, Nil},
    {u"DescricaoProduto", u"string", {}, Quando, Nil},
    {u"EnderecoProduto", u"EnderecoProduto", {}, Quando, Nil},
    {u"Filiais", u"Filiais", {}, Quando, Nil, u"Filiais"},
    {u"FinalidadeProduto", u"FinalidadeProduto", {}, Quando, Nil},
    {u"IdDemanda", u"string", {}, Quando, Nil},
    {u"Imuno", u"int", {}, Quando, Nil},
    {u"InativarCadastro", u"boolean", {}, Quando, SemNil},
    {u"Largura", u"decimal", {}, Quando, SemNil},
    {u"LarguraCM", u"decimal", {}, Quando, SemNil},
    {u"Lastro", u"decimal", {}, Quando, SemNil},
    {u"LinhaSeparacao", u"LinhaSeparacao", {}, Quando, Nil},
    {u"MarcaProduto", u"MarcaProduto", {}, Quando, Nil},
    {u"MetroCubito", u"decimal", {}, Quando, SemNil},
    {u"Observacao", u"string", {}, Quando, Nil},
    {u"ObservacaoCarga", u"string", {}, Quando, Nil},
    {u"Organizacao", u"Organizacao", {}, Quando, Nil, u"Organizacao"},
    {u"OrigemMercadoria", u"string", {}, Quando, Nil},
    {u"PalletFechado", u"boolean", {}, Quando, SemNil},
    {u"PesoLiquidoUnitario", u"decimal", {}, Quando, SemNil},
    {u"PesoTotalEmbalagem", u"decimal", {}, Quando, SemNil},
    {u"PesoUnitario", u"decimal", {}, Quando, SemNil},
    {u"ProdutoDivisoesCapacidade", u"ProdutoDivisaoCapacidade", {}, Quando, Nil, u"ProdutoDivisaoCapacidade"},
    {u"ProdutoLotes", u"Lote", {}, Quando, Nil, u"Lote"},
    {u"QtdPalet", u"decimal", {}, Quando, SemNil},
    {u"Quantidade", u"decimal", {}, Quando, SemNil},
    {u"QuantidadeCaixa", u"int", {}, Quando, SemNil},
    {u"QuantidadeCaixaPorPallet", u"int", {}, Quando, SemNil},
    {u"QuantidadeCaixasVazias", u"int", {}, Quando, SemNil},
    {u"QuantidadeCaixasVaziasPlanejadas", u"int", {}, Quando, SemNil},
    {u"QuantidadeEmbalagem", u"decimal", {}, Quando, SemNil},
    {u"QuantidadePallet", u"decimal", {}, Quando, SemNil},
    {u"QuantidadePlanejada", u"decimal", {}, Quando, SemNil},
    {u"QuantidadePorCaixa", u"int", {}, Quando, SemNil},
    {u"Setor", u"string", {}, Quando, Nil},
    {u"SetorLogistica", u"string", {}, Quando, Nil},
    {u"SiglaModalidade", u"string", {}, Quando, Nil},
    {u"SiglaUnidade", u"string", {}, Quando, Nil},
    {u"TemperaturaTransporte", u"string", {}, Quando, Nil},
    {u"TipoEmbalagem", u"TipoEmbalagem", {}, Quando, Nil},
    {u"UnidadeMedida", u"string", {}, Quando, Nil},
    {u"ValorDesconto", u"decimal", {}, Quando, SemNil},
    {u"ValorTotal", u"decimal", {}, Quando, SemNil},
    {u"ValorUnitario", u"decimal", {}, Quando, SemNil},
};

// PlanoContaCredito and PlanoContaDebito share the type PlanoDeConta, so only the member name
// tells the two roles apart. Swapping the names would still compile and would exchange the
// accounts without any type mismatch.
constexpr Membro kFinalidadeProduto[] = {
    {u"CodigoIntegracao", u"string", {}, Quando, Nil},
    {u"Descricao", u"string", {}, Quando, Nil},
    {u"PlanoContaCredito", u"PlanoDeConta", {}, Quando, Nil},
    {u"PlanoContaDebito", u"PlanoDeConta", {}, Quando, Nil},
};

// The same two text rows also make up kTipoEmbalagem and kDeposito. The tables stay separate
// because each contract has its own entry in kContratos, so a member can be added to one without
// changing the others.
constexpr Membro kMarcaProduto[] = {
    {u"CodigoIntegracao", u"string", {}, Quando, Nil},
    {u"Descricao", u"string", {}, Quando, Nil},
};

// Filial carries nsEmbFilial explicitly, since that contract is registered under a different
// namespace from LinhaSeparacao. Two rows share a source line in places; the order to keep runs
// left to right, then down.
constexpr Membro kLinhaSeparacao[] = {
    {u"CodigoIntegracao", u"string", {}, Quando, Nil}, {u"Descricao", u"string", {}, Quando, Nil},
    {u"Filial", u"Filial", nsEmbFilial, Quando, Nil},  {u"NivelPrioridade", u"int", {}, Quando, SemNil},
    {u"Roteiriza", u"boolean", {}, Quando, SemNil},
};

// kProduto refers to this contract through its TipoEmbalagem row, as a single value and not as a
// list. Renaming the contract therefore means changing the type string there as well as the entry
// in kContratos.
constexpr Membro kTipoEmbalagem[] = {
    {u"CodigoIntegracao", u"string", {}, Quando, Nil},
    {u"Descricao", u"string", {}, Quando, Nil},
};

// Coluna and Piso are int rows marked Nil, unlike the two quantities and Capacidade, which are
// SemNil. A division can thus leave its position open while its amounts have no nil form. kProduto
// holds these divisions as a list, through ProdutoDivisoesCapacidade.
constexpr Membro kProdutoDivisaoCapacidade[] = {
    {u"Capacidade", u"decimal", {}, Quando, SemNil},
    {u"Coluna", u"int", {}, Quando, Nil},
    {u"Descricao", u"string", {}, Quando, Nil},
    {u"Piso", u"int", {}, Quando, Nil},
    {u"Quantidade", u"decimal", {}, Quando, SemNil},
    {u"QuantidadePlanejada", u"decimal", {}, Quando, SemNil},
    {u"UnidadeDeMedida", u"UnidadeDeMedida", {}, Quando, Nil},
};

// The rows equal those of kCanalVenda, but the two are distinct contracts. A change meant for both
// has to be made twice, because neither table is built from the other.
constexpr Membro kCanalEntrega[] = {
    {u"CodigoIntegracao", u"string", {}, Quando, Nil},
    {u"Descricao", u"string", {}, Quando, Nil},
    {u"Filial", u"Filial", nsEmbFilial, Quando, Nil},
};

constexpr Membro kCanalVenda[] = {
    {u"CodigoIntegracao", u"string", {}, Quando, Nil},
    {u"Descricao", u"string", {}, Quando, Nil},
    {u"Filial", u"Filial", nsEmbFilial, Quando, Nil},
};

// Both rows are text, so a code such as 007 keeps its zeros and stays different from 7. An int row
// would lose that distinction.
constexpr Membro kDeposito[] = {
    {u"CodigoIntegracao", u"string", {}, Quando, Nil},
    {u"Descricao", u"string", {}, Quando, Nil},
};

// The blocks are a list whose item name is given in the sixth field, and their type comes from the
// load assembly namespace. ProtocoloPedido sits beside the list, so one order number covers all
// blocks in the message.
constexpr Membro kBlocosPedidosCarregamento[] = {
    {u"BlocosCarregamento", u"BlocoCarregamento", nsEmbCargaMontagemCarga, Quando, Nil, u"BlocoCarregamento"},
    {u"ProtocoloPedido", u"int", {}, Quando, SemNil},
};

// The amounts here and the amounts in ListaRateioComponentes are independent fields. The table
// holds no rule that ties them: with components of 30 and 20, nothing here makes ValorRateado 50,
// so that agreement is up to whoever fills the message.
constexpr Membro kRateioFreteProduto[] = {
    {u"ChaveNFe", u"string", {}, Quando, Nil},
    {u"CodigoProduto", u"string", {}, Quando, Nil},
    {u"DescricaoProduto", u"string", {}, Quando, Nil},
    {u"ListaRateioComponentes", u"RateioFreteProdutoComponentes", {}, Quando, Nil, u"RateioFreteProdutoComponentes"},
    {u"NumeroCarga", u"string", {}, Quando, Nil},
    {u"NumeroPedido", u"string", {}, Quando, Nil},
    {u"ValorRateado", u"decimal", {}, Quando, SemNil},
    {u"ValorRateadoFreteLiquido", u"decimal", {}, Quando, SemNil},
    {u"ValorRateadoICMS", u"decimal", {}, Quando, SemNil},
    {u"ValorRateadoValePedagio", u"decimal", {}, Quando, SemNil},
};

// This is the item type of ListaRateioComponentes, named there both as type and as item name. The
// string ValorRateadoComponete is the member's name exactly as spelled, so writing it differently
// would define another member.
constexpr Membro kRateioFreteProdutoComponentes[] = {
    {u"CodigoIntegracaoComponente", u"string", {}, Quando, Nil},
    {u"DescricaoComponente", u"string", {}, Quando, Nil},
    {u"ValorRateadoComponete", u"decimal", {}, Quando, SemNil},
};

// Filiais describes one item, although its name is plural; the list is the Filiais row in
// kProduto, which uses the same word for member, type and item. It is also a different contract
// from Filial, which has its own rows and namespace.
constexpr Membro kFiliais[] = {
    {u"CodigoIntegracao", u"string", {}, Quando, Nil},
    {u"NCM", u"string", {}, Quando, Nil},
    {u"Situacao", u"SituacaoFilial", {}, Quando, SemNil},
    {u"UsoMaterial", u"UsoMaterial", {}, Quando, SemNil},
};

// kProduto uses this contract as a list even though its member name, Organizacao, is singular. The
// sixth field in that row is what marks the list. Nivel is text here, so levels sort as strings:
// 10 comes before 9.
constexpr Membro kOrganizacao[] = {
    {u"Canal", u"string", {}, Quando, Nil},
    {u"CodigoIntegracao", u"string", {}, Quando, Nil},
    {u"DescricaoHierarquia", u"string", {}, Quando, Nil},
    {u"Hierarquia", u"string", {}, Quando, Nil},
    {u"Nivel", u"string", {}, Quando, Nil},
    {u"Setor", u"string", {}, Quando, Nil},
};

// Destinatario, Recebedor and Remetente are three roles of one type, Pessoa. Their namespace is
// left empty although Pessoa is registered under nsEmbPessoas, so empty braces must not be read as
// the owner's namespace. DataPrevisaoEntrega and ETA are text, and this table sets no date format
// for them.
constexpr Membro kAlteracaoPedido[] = {
    {u"Companhia", u"string", {}, Quando, Nil},
    {u"DataPrevisaoEntrega", u"string", {}, Quando, Nil},
    {u"Destinatario", u"Pessoa", {}, Quando, Nil},
    {u"ETA", u"string", {}, Quando, Nil},
    {u"Navio", u"string", {}, Quando, Nil},
    {u"Ordem", u"string", {}, Quando, Nil},
    {u"PesoBrutoTotal", u"decimal", {}, Quando, SemNil},
    {u"PortoChegada", u"string", {}, Quando, Nil},
    {u"PortoSaida", u"string", {}, Quando, Nil},
    {u"ProtocoloIntegracaoPedido", u"int", {}, Quando, SemNil},
    {u"Recebedor", u"Pessoa", {}, Quando, Nil},
    {u"Remetente", u"Pessoa", {}, Quando, Nil},
    {u"Reserva", u"string", {}, Quando, Nil},
    {u"Resumo", u"string", {}, Quando, Nil},
    {u"Temperatura", u"string", {}, Quando, Nil},
    {u"TipoEmbarque", u"string", {}, Quando, Nil},
    {u"Vendedor", u"string", {}, Quando, Nil},
};

// ProtocoloIntegracaoPedido has the same name and int type as in kAlteracaoPedido, which lets an
// answer be matched to its request. MotivoRejeicao may be nil, while Situacao is SemNil, so the
// outcome should be read from Situacao and not from whether a reason is present.
constexpr Membro kRetornoAlteracaoPedido[] = {
    {u"MotivoRejeicao", u"string", {}, Quando, Nil},
    {u"ProtocoloIntegracaoPedido", u"int", {}, Quando, SemNil},
    {u"Situacao", u"SituacaoAlteracaoPedido", {}, Quando, SemNil},
};

// The first twelve entries belong to nsEmbPedido and the last four to nsWSPedido, so a new
// contract needs the right namespace as well as a name. The names must match the type strings used
// in the rows letter for letter, because the compiler checks the table identifiers but not those
// strings.
constexpr Contrato kContratos[] = {
    {u"Produto", nsEmbPedido, kProduto},
    {u"FinalidadeProduto", nsEmbPedido, kFinalidadeProduto},
    {u"MarcaProduto", nsEmbPedido, kMarcaProduto},
    {u"LinhaSeparacao", nsEmbPedido, kLinhaSeparacao},
    {u"TipoEmbalagem", nsEmbPedido, kTipoEmbalagem},
    {u"ProdutoDivisaoCapacidade", nsEmbPedido, kProdutoDivisaoCapacidade},
    {u"CanalEntrega", nsEmbPedido, kCanalEntrega},
    {u"CanalVenda", nsEmbPedido, kCanalVenda},
    {u"Deposito", nsEmbPedido, kDeposito},
    {u"BlocosPedidosCarregamento", nsEmbPedido, kBlocosPedidosCarregamento},
    {u"RateioFreteProduto", nsEmbPedido, kRateioFreteProduto},
    {u"RateioFreteProdutoComponentes", nsEmbPedido, kRateioFreteProdutoComponentes},
    {u"Filiais", nsWSPedido, kFiliais},
    {u"Organizacao", nsWSPedido, kOrganizacao},
    {u"AlteracaoPedido", nsWSPedido, kAlteracaoPedido},
    {u"RetornoAlteracaoPedido", nsWSPedido, kRetornoAlteracaoPedido},
};

}  // namespace

// This is the only way out of the unnamed namespace above. It returns a reference to one shared
// constant, so callers neither own nor free it, and repeated calls give the same object.
const Grupo& GrupoPedidosProdutos()
{
    // Being constexpr, g is built during compilation, so the first call does no set-up and other
    // static initialisers may call this function early. It needs static storage too, as the
    // returned reference would otherwise dangle.
    static constexpr Grupo g{u"Pedidos e produtos", kContratos};
    return g;
}

}  // namespace tavro::services::freight::contratos
