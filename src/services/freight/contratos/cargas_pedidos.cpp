// Contracts of loads and orders as the load service sends and returns them.
// Namespaces: Dominio.ObjetosDeValor.WebService.Carga.

#include "services/freight/contratos/contratos.h"

namespace tavro::services::freight::contratos {

namespace {

// Pedidos carries nsWSCarga, which selects the full order below and not the summary order of the
// same name. Motoristas, Transportador and Veiculo likewise name the namespace of their types,
// since those lie outside nsWSCarga. The two dates are strings, so the contract itself does not
// check them as dates. This kCarga is local to its source file and separate from the kCarga of the
// summary contracts.
constexpr Membro kCarga[] = {
    {u"CargaDePreCarga", u"boolean", {}, Quando, SemNil},
    {u"DataCriacaoCarga", u"string", {}, Quando, Nil},
    {u"DataPrevisaoEntrega", u"string", {}, Quando, Nil},
    {u"Destino", u"string", {}, Quando, Nil},
    {u"FilialOrigem", u"string", {}, Quando, Nil},
    {u"Motoristas", u"Motorista", nsEmbCarga, Quando, Nil, u"Motorista"},
    {u"NumeroCarga", u"string", {}, Quando, Nil},
    {u"Origem", u"string", {}, Quando, Nil},
    {u"Pedidos", u"Pedido", nsWSCarga, Quando, Nil, u"Pedido"},
    {u"Protocolo", u"int", {}, Quando, SemNil},
    {u"TipoCarga", u"TipoCargaEmbarcador", {}, Quando, Nil},
    {u"Transportador", u"Empresa", nsEmbPessoas, Quando, Nil},
    {u"Veiculo", u"Veiculo", nsEmbFrota, Quando, Nil},
};

// Rows keep ordinal name order, with a shorter name before a longer one that starts with it:
// Produtos, then ProdutosPedido, then PropostaComercial. Look at the type and namespace columns
// before reusing a row. EmpresaResponsavel and TransportadoraEmitente are Empresa of
// nsObjetosDeValor, but TransportadoraEmitentePedido is Empresa of nsEmbPessoas. Produtos holds
// CargaPedidoProduto items, while ProdutosPedido holds Produto items of nsEmbPedido. ExecaoCap is
// the one boolean here marked Nil, so it can be nil as well as true or false; ValorFreteCalculado
// is a boolean despite its prefix, and ValorFrete is a FreteValor object, not a number.
constexpr Membro kPedido[] = {
    {u"CNPJsDestinatariosNaoAutorizados", u"string", {}, Quando, Nil, u"string"},
    {u"CargaRefrigeradaPrecisaEnergia", u"boolean", {}, Quando, SemNil},
    {u"CentroCusto", u"CentroCusto", {}, Quando, Nil},
    {u"CodigoBooking", u"int", {}, Quando, SemNil},
    {u"CodigoOrdemServico", u"int", {}, Quando, SemNil},
    {u"Container", u"Container", {}, Quando, Nil},
    {u"ContainerADefinir", u"boolean", {}, Quando, SemNil},
    {u"ContemCargaPerigosa", u"boolean", {}, Quando, SemNil},
    {u"ContemCargaRefrigerada", u"boolean", {}, Quando, SemNil},
    {u"CubagemTotal", u"decimal", {}, Quando, SemNil},
    {u"DataFinalCarregamento", u"string", {}, Quando, Nil},
    {u"DataInicioCarregamento", u"string", {}, Quando, Nil},
    {u"DataPrevisaoEntrega", u"string", {}, Quando, Nil},
    {u"DescricaoCarrierNavioViagem", u"string", {}, Quando, Nil},
    {u"DescricaoTipoPropostaFeeder", u"string", {}, Quando, Nil},
    {u"Destinatario", u"Pessoa", {}, Quando, Nil},
    {u"Destino", u"Endereco", {}, Quando, Nil},
    {u"Embarcador", u"Pessoa", {}, Quando, Nil},
    {u"EmpresaResponsavel", u"Empresa", nsObjetosDeValor, Quando, Nil},
    {u"ExecaoCap", u"boolean", {}, Quando, Nil},
    {u"Expedidor", u"Pessoa", {}, Quando, Nil},
    {u"FormaAverbacaoCTE", u"FormaAverbacaoCTE", {}, Quando, SemNil},
    {u"NecessitaAverbacao", u"boolean", {}, Quando, SemNil},
    {u"NotasFiscais", u"NotaFiscal", nsWSCarga, Quando, Nil, u"NotaFiscal"},
    {u"NumeroBL", u"string", {}, Quando, Nil},
    {u"NumeroBooking", u"string", {}, Quando, Nil},
    {u"NumeroLacre1", u"string", {}, Quando, Nil},
    {u"NumeroLacre2", u"string", {}, Quando, Nil},
    {u"NumeroLacre3", u"string", {}, Quando, Nil},
    {u"NumeroOrdemServico", u"string", {}, Quando, Nil},
    {u"NumeroPedido", u"string", {}, Quando, Nil},
    {u"NumeroPedidoEmbarcador", u"string", {}, Quando, Nil},
    {u"Observacao", u"string", {}, Quando, Nil},
    {u"ObservacaoLocalEntrega", u"string", {}, Quando, Nil},
    {u"ObservacaoProposta", u"string", {}, Quando, Nil},
    {u"Ordem", u"string", {}, Quando, Nil},
    {u"Origem", u"Endereco", {}, Quando, Nil},
    {u"PalletAgrupamento", u"string", {}, Quando, Nil},
    {u"PedidoCancelado", u"boolean", {}, Quando, SemNil},
    {u"PercentualADValorem", u"decimal", {}, Quando, SemNil},
    {u"PesoBruto", u"decimal", {}, Quando, SemNil},
    {u"PortoDestino", u"Porto", {}, Quando, Nil},
    {u"PortoOrigem", u"Porto", {}, Quando, Nil},
    {u"PossuiCTe", u"boolean", {}, Quando, SemNil},
    {u"PossuiNFS", u"boolean", {}, Quando, SemNil},
    {u"PossuiNFSManual", u"boolean", {}, Quando, SemNil},
    {u"Produtos", u"CargaPedidoProduto", {}, Quando, Nil, u"CargaPedidoProduto"},
    {u"ProdutosPedido", u"Produto", nsEmbPedido, Quando, Nil, u"Produto"},
    {u"PropostaComercial", u"PropostaComercial", {}, Quando, Nil},
    {u"Protocolo", u"int", {}, Quando, SemNil},
    {u"ProvedorOS", u"Pessoa", {}, Quando, Nil},
    {u"QuantidadeConhecimentosTaxaDocumentacao", u"int", {}, Quando, SemNil},
    {u"QuantidadeContainerBooking", u"int", {}, Quando, SemNil},
    {u"QuantidadeTipoContainerReserva", u"int", {}, Quando, SemNil},
    {u"QuantidadeVolumes", u"int", {}, Quando, SemNil},
    {u"RealizarCobrancaTaxaDocumentacao", u"boolean", {}, Quando, SemNil},
    {u"Recebedor", u"Pessoa", {}, Quando, Nil},
    {u"Remetente", u"Pessoa", {}, Quando, Nil},
    {u"TaraContainer", u"int", {}, Quando, SemNil},
    {u"Temperatura", u"string", {}, Quando, Nil},
    {u"TemperaturaObservacao", u"string", {}, Quando, Nil},
    {u"TerminalPortoDestino", u"TerminalPorto", {}, Quando, Nil},
    {u"TerminalPortoOrigem", u"TerminalPorto", {}, Quando, Nil},
    {u"TipoCargaEmbarcador", u"TipoCargaEmbarcador", {}, Quando, Nil},
    {u"TipoContainerReserva", u"TipoContainer", {}, Quando, Nil},
    {u"TipoDocumentoAverbacao", u"TipoDocumentoAverbacao", {}, Quando, SemNil},
    {u"TipoOperacao", u"TipoOperacao", {}, Quando, Nil},
    {u"TipoPagamento", u"TipoPagamento", {}, Quando, SemNil},
    {u"TipoPropostaFeeder", u"TipoPropostaFeeder", {}, Quando, SemNil},
    {u"TipoRateio", u"TipoEmissaoCTeDocumentos", {}, Quando, SemNil},
    {u"TipoServicoCarga", u"TipoServicoCarga", {}, Quando, Nil},
    {u"TipoTomador", u"TipoTomador", {}, Quando, SemNil},
    {u"Tomador", u"Pessoa", {}, Quando, Nil},
    {u"Transbordo", u"Transbordo", {}, Quando, Nil, u"Transbordo"},
    {u"TransportadoraEmitente", u"Empresa", nsObjetosDeValor, Quando, Nil},
    {u"TransportadoraEmitentePedido", u"Empresa", nsEmbPessoas, Quando, Nil},
    {u"UsarOutroEnderecoDestino", u"boolean", {}, Quando, SemNil},
    {u"UsarOutroEnderecoOrigem", u"boolean", {}, Quando, SemNil},
    {u"ValidarNumeroContainer", u"boolean", {}, Quando, SemNil},
    {u"ValorDescarga", u"decimal", {}, Quando, SemNil},
    {u"ValorFrete", u"FreteValor", {}, Quando, Nil},
    {u"ValorFreteCalculado", u"boolean", {}, Quando, SemNil},
    {u"ValorPedagio", u"decimal", {}, Quando, SemNil},
    {u"ValorTaxaDocumento", u"decimal", {}, Quando, SemNil},
    {u"ValorTotalPaletes", u"decimal", {}, Quando, SemNil},
    {u"Viagem", u"Viagem", {}, Quando, Nil},
    {u"ViagemJaFoiFinalizada", u"boolean", {}, Quando, SemNil},
    {u"ViagemLongoCurso", u"Viagem", {}, Quando, Nil},
};

// Item of the order's NotasFiscais list. DataEmissao is a dateTime marked SemNil, so unlike the
// nillable dates of the cancellation contracts it cannot be sent as nil. Produtos has the type of
// the order's ProdutosPedido, not that of the order's own Produtos, and ValorFrete is a plain
// decimal here where the order has a FreteValor object. Code that copies members between order and
// invoice by name would therefore mix types.
constexpr Membro kNotaFiscal[] = {
    {u"Chave", u"string", {}, Quando, Nil},
    {u"DataEmissao", u"dateTime", {}, Quando, SemNil},
    {u"Destinatario", u"Pessoa", {}, Quando, Nil},
    {u"Emitente", u"Pessoa", {}, Quando, Nil},
    {u"Numero", u"int", {}, Quando, SemNil},
    {u"Peso", u"decimal", {}, Quando, SemNil},
    {u"PossuiCTe", u"boolean", {}, Quando, SemNil},
    {u"PossuiNFS", u"boolean", {}, Quando, SemNil},
    {u"PossuiNFSManual", u"boolean", {}, Quando, SemNil},
    {u"Produtos", u"Produto", nsEmbPedido, Quando, Nil, u"Produto"},
    {u"Serie", u"string", {}, Quando, Nil},
    {u"TipoOperacaoNotaFiscal", u"TipoOperacaoNotaFiscal", {}, Quando, SemNil},
    {u"Valor", u"decimal", {}, Quando, SemNil},
    {u"ValorFrete", u"decimal", {}, Quando, SemNil},
    {u"Volumes", u"int", {}, Quando, SemNil},
};

// Two rows share each line, and the wire order runs left to right, then down: DataCriacaoCarga,
// FecharCargaAutomaticamente, Filial and so on. Keep that reading order when adding or
// reformatting rows. FecharCargaAutomaticamente is a nillable boolean, so a receiver has three
// cases to handle: true, false and nil. Pedidos reuses the full order of nsWSCarga, so a change to
// kPedido alters this message as well as Carga.
constexpr Membro kCargaIntegracaoCompleta[] = {
    {u"DataCriacaoCarga", u"string", {}, Quando, Nil}, {u"FecharCargaAutomaticamente", u"boolean", {}, Quando, Nil},
    {u"Filial", u"Filial", nsEmbFilial, Quando, Nil},  {u"NumeroCarga", u"string", {}, Quando, Nil},
    {u"NumeroPreCarga", u"string", {}, Quando, Nil},   {u"Pedidos", u"Pedido", nsWSCarga, Quando, Nil, u"Pedido"},
};

// The name in the first column is what member rows use as their type word: the Pedidos rows above
// refer to Pedido and the order's NotasFiscais refers to NotaFiscal. Renaming a contract here
// therefore means changing those rows too. All four share nsWSCarga; moving one to another
// namespace means changing the rows that name nsWSCarga for it.
constexpr Contrato kContratos[] = {
    {u"Carga", nsWSCarga, kCarga},
    {u"Pedido", nsWSCarga, kPedido},
    {u"NotaFiscal", nsWSCarga, kNotaFiscal},
    {u"CargaIntegracaoCompleta", nsWSCarga, kCargaIntegracaoCompleta},
};

}  // namespace

// Hands out this source file's tables, which are otherwise local to it. The group covers only
// nsWSCarga, so types the rows borrow from elsewhere, such as TipoCargaEmbarcador or
// CargaPedidoProduto, are described by the catalogue group and must be available alongside it.
const Grupo& GrupoCargasPedidos()
{
    // The group refers to kContratos, which has static storage too, so both last until the program
    // ends. Being constexpr, it needs no work on first call, and a table that cannot be built as a
    // constant fails at compile time.
    static constexpr Grupo g{u"Cargas e pedidos", kContratos};
    return g;
}

}  // namespace tavro::services::freight::contratos
