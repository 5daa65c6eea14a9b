// Contracts of tax invoice records.
// Namespaces: Dominio.ObjetosDeValor.Embarcador.NFe.

#include "services/freight/contratos/contratos.h"

namespace tavro::services::freight::contratos {

namespace {

// Date members of this record are strings, DataEmissao included, while the CT-e NotaFiscal
// declares DataEmissao as dateTime; a reader must not expect one date form from both. Several
// names lie close together but differ in type: TipoOperacao is a string and TipoOperacaoNotaFiscal
// a type of its own, TipoCarga is a TipoCargaEmbarcador and TipoDeCarga a string, Volumes is a
// list and VolumesTotal a decimal. PesoMiligrama is a string although the other weights are
// decimals. Transportador must name nsEmbPessoas, because partes_raiz.cpp registers another
// Empresa under nsObjetosDeValor.
constexpr Membro kNotaFiscal[] = {
    {u"AliquotaICMS", u"decimal", {}, Quando, SemNil},
    {u"BaseCalculoICMS", u"decimal", {}, Quando, SemNil},
    {u"BaseCalculoST", u"decimal", {}, Quando, SemNil},
    {u"CFOPPredominante", u"string", {}, Quando, Nil},
    {u"Canhoto", u"Canhoto", {}, Quando, Nil},
    {u"Chave", u"string", {}, Quando, Nil},
    {u"ChaveCTe", u"string", {}, Quando, Nil},
    {u"ClassificacaoNFe", u"ClassificacaoNFe", {}, Quando, Nil},
    {u"CodigoIntegracaoCliente", u"string", {}, Quando, Nil},
    {u"CodigoProduto", u"string", {}, Quando, Nil},
    {u"Contabilizacao", u"NotaFiscalContabilizacao", {}, Quando, Nil},
    {u"Containeres", u"Container", {}, Quando, Nil, u"Container"},
    {u"Cubagem", u"decimal", {}, Quando, SemNil},
    {u"DataEmissao", u"string", {}, Quando, Nil},
    {u"DataEmissaoDT", u"string", {}, Quando, Nil},
    {u"DataHoraCriacaoEmbrcador", u"string", {}, Quando, Nil},
    {u"DataPrevisao", u"string", {}, Quando, Nil},
    {u"DescricaoMercadoria", u"string", {}, Quando, Nil},
    {u"Destinatario", u"Pessoa", {}, Quando, Nil},
    {u"DocumentoRecebidoViaNOTFIS", u"boolean", {}, Quando, SemNil},
    {u"Emitente", u"Pessoa", {}, Quando, Nil},
    {u"Expedidor", u"Pessoa", {}, Quando, Nil},
    {u"GrauRisco", u"string", {}, Quando, Nil},
    {u"IBGEInicioPrestacao", u"string", {}, Quando, Nil},
    {u"InformacoesComplementares", u"string", {}, Quando, Nil},
    {u"KMRota", u"decimal", {}, Quando, SemNil},
    {u"MasterBL", u"string", {}, Quando, Nil},
    {u"MetroCubico", u"decimal", {}, Quando, SemNil},
    {u"ModalidadeFrete", u"ModalidadePagamentoFrete", {}, Quando, SemNil},
    {u"Modelo", u"string", {}, Quando, Nil},
    {u"ModeloVeicular", u"string", {}, Quando, Nil},
    {u"NCMPredominante", u"string", {}, Quando, Nil},
    {u"NaturezaOP", u"string", {}, Quando, Nil},
    {u"Numero", u"int", {}, Quando, SemNil},
    {u"NumeroCanhoto", u"string", {}, Quando, Nil},
    {u"NumeroCarregamento", u"string", {}, Quando, Nil},
    {u"NumeroControleCliente", u"string", {}, Quando, Nil},
    {u"NumeroDT", u"string", {}, Quando, Nil},
    {u"NumeroDocumentoEmbarcador", u"string", {}, Quando, Nil},
    {u"NumeroOutroDocumento", u"string", {}, Quando, Nil},
    {u"NumeroPedido", u"string", {}, Quando, Nil},
    {u"NumeroReferenciaEDI", u"string", {}, Quando, Nil},
    {u"NumeroRomaneio", u"string", {}, Quando, Nil},
    {u"NumeroSolicitacao", u"string", {}, Quando, Nil},
    {u"NumeroTransporte", u"string", {}, Quando, Nil},
    {u"ObsPlaca", u"string", {}, Quando, Nil},
    {u"ObsTransporte", u"string", {}, Quando, Nil},
    {u"Observacao", u"string", {}, Quando, Nil},
    {u"PINSuframa", u"string", {}, Quando, Nil},
    {u"PesoAferido", u"decimal", {}, Quando, SemNil},
    {u"PesoBruto", u"decimal", {}, Quando, SemNil},
    {u"PesoLiquido", u"decimal", {}, Quando, SemNil},
    {u"PesoMiligrama", u"string", {}, Quando, Nil},
    {u"Produtos", u"Produto", nsEmbPedido, Quando, Nil, u"Produto"},
    {u"Protocolo", u"int", {}, Quando, SemNil},
    {u"QuantidadePallets", u"decimal", {}, Quando, SemNil},
    {u"Recebedor", u"Pessoa", {}, Quando, Nil},
    {u"Rota", u"string", {}, Quando, Nil},
    {u"Serie", u"string", {}, Quando, Nil},
    {u"SituacaoNFeSefaz", u"SituacaoNFeSefaz", {}, Quando, SemNil},
    {u"SubRota", u"string", {}, Quando, Nil},
    {u"TipoCarga", u"TipoCargaEmbarcador", {}, Quando, Nil},
    {u"TipoDeCarga", u"string", {}, Quando, Nil},
    {u"TipoDocumento", u"string", {}, Quando, Nil},
    {u"TipoOperacao", u"string", {}, Quando, Nil},
    {u"TipoOperacaoNotaFiscal", u"TipoOperacaoNotaFiscal", {}, Quando, SemNil},
    {u"Tomador", u"Pessoa", {}, Quando, Nil},
    {u"Transportador", u"Empresa", nsEmbPessoas, Quando, Nil},
    {u"Ultimos7DigitosNumeroPedido", u"string", {}, Quando, Nil},
    {u"Valor", u"decimal", {}, Quando, SemNil},
    {u"ValorCOFINS", u"decimal", {}, Quando, SemNil},
    {u"ValorComponenteAdValorem", u"decimal", {}, Quando, SemNil},
    {u"ValorComponenteAdicionalEntrega", u"decimal", {}, Quando, SemNil},
    {u"ValorComponenteDescarga", u"decimal", {}, Quando, SemNil},
    {u"ValorComponenteFreteCrossDocking", u"decimal", {}, Quando, SemNil},
    {u"ValorComponentePedagio", u"decimal", {}, Quando, SemNil},
    {u"ValorDesconto", u"decimal", {}, Quando, SemNil},
    {u"ValorFrete", u"decimal", {}, Quando, SemNil},
    {u"ValorFreteLiquido", u"decimal", {}, Quando, SemNil},
    {u"ValorICMS", u"decimal", {}, Quando, SemNil},
    {u"ValorIPI", u"decimal", {}, Quando, SemNil},
    {u"ValorImpostoImportacao", u"decimal", {}, Quando, SemNil},
    {u"ValorOutros", u"decimal", {}, Quando, SemNil},
    {u"ValorPIS", u"decimal", {}, Quando, SemNil},
    {u"ValorST", u"decimal", {}, Quando, SemNil},
    {u"ValorSeguro", u"decimal", {}, Quando, SemNil},
    {u"ValorTotalProdutos", u"decimal", {}, Quando, SemNil},
    {u"Veiculo", u"Veiculo", nsEmbFrota, Quando, Nil},
    {u"Volumes", u"Volume", {}, Quando, Nil, u"Volume"},
    {u"VolumesTotal", u"decimal", {}, Quando, SemNil},
};

// Latitude and Longitude are strings here, whereas Cliente in partes_raiz.cpp holds them as
// doubles, so moving a position between the two records needs a conversion. The strings can be
// nil, but Protocolo and the three members with types of their own cannot. Base64 turns every 3
// bytes into 4 characters, so a 300,000-byte image takes 400,000 characters in
// ImagemCanhotoBase64.
constexpr Membro kCanhoto[] = {
    {u"ChaveAcesso", u"string", {}, Quando, Nil},
    {u"DataEntregaNota", u"string", {}, Quando, Nil},
    {u"DataEnvioCanhoto", u"string", {}, Quando, Nil},
    {u"ImagemCanhotoBase64", u"string", {}, Quando, Nil},
    {u"Latitude", u"string", {}, Quando, Nil},
    {u"Longitude", u"string", {}, Quando, Nil},
    {u"NomeImagemCanhoto", u"string", {}, Quando, Nil},
    {u"Observacao", u"string", {}, Quando, Nil},
    {u"Protocolo", u"int", {}, Quando, SemNil},
    {u"SituacaoCanhoto", u"SituacaoCanhoto", {}, Quando, SemNil},
    {u"SituacaoDigitalizacaoCanhoto", u"SituacaoDigitalizacaoCanhoto", {}, Quando, SemNil},
    {u"TipoCanhoto", u"TipoCanhoto", {}, Quando, SemNil},
};

// Reached through the Contabilizacao member of NotaFiscal, which is a single record marked Nil, so
// a whole invoice may come without this data. Inside it the booleans and ints are SemNil: once the
// record is present, those members cannot be nil, while the strings, dates among them, still can.
// CodigoEmpresa is an int, but the other Codigo members are strings.
constexpr Membro kNotaFiscalContabilizacao[] = {
    {u"CFOPEntrada", u"string", {}, Quando, Nil},
    {u"CalcularPisCofins", u"boolean", {}, Quando, SemNil},
    {u"CodigoEmpresa", u"int", {}, Quando, SemNil},
    {u"CodigoTransacaoRecebimento", u"string", {}, Quando, Nil},
    {u"CodigoUnicoNF", u"string", {}, Quando, Nil},
    {u"ContaTransacao", u"string", {}, Quando, Nil},
    {u"DataContabilizacao", u"string", {}, Quando, Nil},
    {u"DataOrdemVenda", u"string", {}, Quando, Nil},
    {u"DataRecebimentoFisico", u"string", {}, Quando, Nil},
    {u"Especie", u"string", {}, Quando, Nil},
    {u"EstruturaVenda", u"string", {}, Quando, Nil},
    {u"ItemFrete", u"string", {}, Quando, Nil},
    {u"NomeEmpresa", u"string", {}, Quando, Nil},
    {u"NumeroRecebimento", u"int", {}, Quando, SemNil},
    {u"OrdemVenda", u"string", {}, Quando, Nil},
    {u"ReversaoRecebimento", u"boolean", {}, Quando, SemNil},
    {u"TransacaoRecebimento", u"string", {}, Quando, Nil},
    {u"UC", u"string", {}, Quando, Nil},
};

// Item type of the Volumes list in NotaFiscal, whose item name repeats this contract name;
// renaming the contract means changing the type and item strings there too. Entries run two to a
// row, so the order is Especie, MarcaVolume, Numeracao, NumeroLacre and so on. Quantidade is an
// int, so a fractional count does not fit, while the weights are decimals.
constexpr Membro kVolume[] = {
    {u"Especie", u"string", {}, Quando, Nil},       {u"MarcaVolume", u"string", {}, Quando, Nil},
    {u"Numeracao", u"string", {}, Quando, Nil},     {u"NumeroLacre", u"string", {}, Quando, Nil},
    {u"PesoBruto", u"decimal", {}, Quando, SemNil}, {u"PesoLiquido", u"decimal", {}, Quando, SemNil},
    {u"Quantidade", u"int", {}, Quando, SemNil},
};

// Dates are dateTime and SemNil, unlike the nillable string dates of NotaFiscal and Canhoto.
// QuantidadeLote is a decimal, not an int as Quantidade is in kVolume.
constexpr Membro kLote[] = {
    {u"DataFabricacao", u"dateTime", {}, Quando, SemNil},
    {u"DataValidade", u"dateTime", {}, Quando, SemNil},
    {u"NumeroLote", u"string", {}, Quando, Nil},
    {u"QuantidadeLote", u"decimal", {}, Quando, SemNil},
};

// kNotaFiscal and kContratos also exist in modais_documentos.cpp. The unnamed namespace gives each
// source file its own copy, so they do not clash at link time, but including both sources in one
// translation unit would define them twice. The namespace column is what keeps this NotaFiscal
// apart from the CT-e one.
constexpr Contrato kContratos[] = {
    {u"NotaFiscal", nsEmbNFe, kNotaFiscal},
    {u"Canhoto", nsEmbNFe, kCanhoto},
    {u"NotaFiscalContabilizacao", nsEmbNFe, kNotaFiscalContabilizacao},
    {u"Volume", nsEmbNFe, kVolume},
    {u"Lote", nsEmbNFe, kLote},
};

}  // namespace

// Declared outside the unnamed namespace so that grupos.cpp can link to it; kContratos stays
// private and is reached only through the returned group.
const Grupo& GrupoNotasFiscais()
{
    // A single object serves all calls, so its address is the same each time and can be kept. The
    // title describes the group and is separate from the contract names.
    static constexpr Grupo g{u"Notas fiscais", kContratos};
    return g;
}

}  // namespace tavro::services::freight::contratos
