// Contracts of the transport document (CT-e) records.
// Namespaces: Dominio.ObjetosDeValor.Embarcador.CTe.

#include "services/freight/contratos/contratos.h"

namespace tavro::services::freight::contratos {

namespace {

// Describes, as constant tables, the CT-e record and the smaller records it is built from, so that
// one table-driven reader or writer can serve them. Each row gives a member's name, its type, an
// optional namespace, its presence and whether it may be nil; a sixth field, where given, is the
// element name of a list's items. kContratos binds each member table to a contract name and
// namespace, and GrupoCTeRegistros hands the set out. Rows stand in ordinal order, capitals before
// small letters (CFOP, CTeAnulacao, Chave), the order in which a data contract expects its members
// by default; a new row belongs at its sorted place.
constexpr Membro kCTe[] = {
    {u"CFOP", u"int", {}, Quando, SemNil},
    {u"CTeAnulacao", u"CTeAnulacao", {}, Quando, Nil},
    {u"CTeComplementar", u"CTeComplementar", {}, Quando, Nil},
    {u"CTeSubstituicao", u"CTeSubstituicao", {}, Quando, Nil},
    {u"Chave", u"string", {}, Quando, Nil},
    {u"ChaveCTEReferenciado", u"string", {}, Quando, Nil},
    {u"ChaveCTeComplementado", u"string", {}, Quando, Nil},
    {u"Codigo", u"int", {}, Quando, SemNil},
    {u"CodigoDuplicado", u"int", {}, Quando, SemNil},
    {u"Containers", u"ModalAquaviarioContainer", {}, Quando, Nil, u"ModalAquaviarioContainer"},
    {u"DataCancelamento", u"dateTime", {}, Quando, Nil},
    {u"DataEmissao", u"dateTime", {}, Quando, SemNil},
    {u"Destinatario", u"Pessoa", {}, Quando, Nil},
    {u"DetalhesRetira", u"string", {}, Quando, Nil},
    {u"DocumentosAnteriores", u"DocumentoAnterior", {}, Quando, Nil, u"DocumentoAnterior"},
    {u"DocumentosAnterioresDePapel", u"DocumentoAnteriorPapel", {}, Quando, Nil, u"DocumentoAnteriorPapel"},
    {u"Duplicata", u"Duplicata", {}, Quando, Nil},
    {u"Emitente", u"Empresa", nsEmbPessoas, Quando, Nil},
    {u"Expedidor", u"Pessoa", {}, Quando, Nil},
    {u"IndicadorGlobalizado", u"OpcaoSimNao", {}, Quando, SemNil},
    {u"IndicadorIETomador", u"IndicadorIE", {}, Quando, Nil},
    {u"InformacaoAdicionalContribuinte", u"string", {}, Quando, Nil},
    {u"InformacaoAdicionalFisco", u"string", {}, Quando, Nil},
    {u"InformacaoCarga", u"InformacaoCarga", {}, Quando, Nil},
    {u"InformacaoModal", u"InformacaoModal", {}, Quando, Nil},
    {u"LocalidadeFimPrestacao", u"Localidade", {}, Quando, Nil},
    {u"LocalidadeInicioPrestacao", u"Localidade", {}, Quando, Nil},
    {u"MensagemRetornoSefaz", u"string", {}, Quando, Nil},
    {u"ModalAereo", u"ModalAereo", {}, Quando, Nil},
    {u"ModalAquaviario", u"ModalAquaviario", {}, Quando, Nil},
    {u"ModalDutoviario", u"ModalDutoviario", {}, Quando, Nil},
    {u"ModalFerroviario", u"ModalFerroviario", {}, Quando, Nil},
    {u"ModalMultimodal", u"ModalMultimodal", {}, Quando, Nil},
    {u"ModalRodoviario", u"ModalRodoviario", {}, Quando, Nil},
    {u"NFEs", u"NFe", {}, Quando, Nil, u"NFe"},
    {u"NaturezaOP", u"string", {}, Quando, Nil},
    {u"NotasFiscais", u"NotaFiscal", nsEmbCTe, Quando, Nil, u"NotaFiscal"},
    {u"Numero", u"int", {}, Quando, SemNil},
    {u"NumeroPedido", u"string", {}, Quando, Nil},
    {u"NumeroRomaneio", u"string", {}, Quando, Nil},
    {u"NumeroViagem", u"string", {}, Quando, Nil},
    {u"ObservacoesContribuinte", u"Observacao", nsEmbCTe, Quando, Nil, u"Observacao"},
    {u"ObservacoesFisco", u"Observacao", nsEmbCTe, Quando, Nil, u"Observacao"},
    {u"ObservacoesGeral", u"Observacao", nsEmbCTe, Quando, Nil},
    {u"OutrosDocumentos", u"OutroDocumento", {}, Quando, Nil, u"OutroDocumento"},
    {u"PesoTotal", u"decimal", {}, Quando, SemNil},
    {u"ProdutosPerigosos", u"ProdutoPerigoso", {}, Quando, Nil, u"ProdutoPerigoso"},
    {u"Protocolo", u"string", {}, Quando, Nil},
    {u"ProtocoloCancelamentoInutilizacao", u"string", {}, Quando, Nil},
    {u"QuantidadesCarga", u"QuantidadeCarga", {}, Quando, Nil, u"QuantidadeCarga"},
    {u"Recebedor", u"Pessoa", {}, Quando, Nil},
    {u"Remetente", u"Pessoa", {}, Quando, Nil},
    {u"Retira", u"boolean", {}, Quando, SemNil},
    {u"Seguros", u"Seguro", {}, Quando, Nil, u"Seguro"},
    {u"Serie", u"string", {}, Quando, Nil},
    {u"SituacaoCTeSefaz", u"SituacaoCTeSefaz", {}, Quando, SemNil},
    {u"TipoAmbiente", u"TipoAmbiente", {}, Quando, SemNil},
    {u"TipoCTE", u"TipoCTE", {}, Quando, SemNil},
    {u"TipoImpressao", u"TipoImpressao", {}, Quando, SemNil},
    {u"TipoModal", u"TipoModal", {}, Quando, SemNil},
    {u"TipoPagamento", u"TipoPagamento", {}, Quando, SemNil},
    {u"TipoServico", u"TipoServico", {}, Quando, SemNil},
    {u"TipoTomador", u"TipoTomador", {}, Quando, SemNil},
    {u"Tomador", u"Pessoa", {}, Quando, Nil},
    {u"ValorFrete", u"FreteValor", {}, Quando, Nil},
    {u"Versao", u"string", {}, Quando, Nil},
    {u"Xml", u"string", {}, Quando, Nil},
};

// DataAnulacao may be left out but not sent as nil, unlike DataCancelamento in kCTe, which is a
// nillable dateTime.
constexpr Membro kCTeAnulacao[] = {
    {u"ChaveCTeAnulado", u"string", {}, Quando, Nil},
    {u"DataAnulacao", u"dateTime", {}, Quando, SemNil},
};

// Another contract named CTeComplementar exists in the web service namespace with other members;
// the pair of name and namespace tells them apart, and the unnamed namespace keeps the two equally
// named arrays separate.
constexpr Membro kCTeComplementar[] = {
    {u"ChaveCTeComplementado", u"string", {}, Quando, Nil},
};

// Members named as in kCTe have other types here: Emitente is a double instead of an Empresa
// record, and Numero is text instead of an int. Rows cannot be copied between the two tables.
constexpr Membro kCTeSubstituicao[] = {
    {u"Chave", u"string", {}, Quando, Nil},
    {u"ChaveCTeSubstituido", u"string", {}, Quando, Nil},
    {u"ContribuinteICMS", u"OpcaoSimNao", {}, Quando, SemNil},
    {u"DataEmissao", u"dateTime", {}, Quando, SemNil},
    {u"Emitente", u"double", {}, Quando, SemNil},
    {u"ModeloDocumentoFiscal", u"int", {}, Quando, SemNil},
    {u"Numero", u"string", {}, Quando, Nil},
    {u"Serie", u"string", {}, Quando, Nil},
    {u"Subserie", u"string", {}, Quando, Nil},
    {u"Tipo", u"TipoDocumentoAnulacao", {}, Quando, SemNil},
    {u"Valor", u"decimal", {}, Quando, SemNil},
};

// kCTe holds this as a single record, not a list, so one CT-e carries at most one Parcela with its
// date and value.
constexpr Membro kDuplicata[] = {
    {u"DataDuplicata", u"dateTime", {}, Quando, SemNil},
    {u"Parcela", u"int", {}, Quando, SemNil},
    {u"ValorDuplicata", u"decimal", {}, Quando, SemNil},
};

// kCTe uses this record in two shapes: ObservacoesContribuinte and ObservacoesFisco are lists of
// it, while ObservacoesGeral is a single one in spite of its plural name.
constexpr Membro kObservacao[] = {
    {u"Campo", u"string", {}, Quando, Nil},
    {u"Texto", u"string", {}, Quando, Nil},
};

// Container is plain text here, whereas Containers in kCTe is a list of records. The value
// members, both decimals and the date, cannot be nil, so an unknown value is expressed by leaving
// the member out.
constexpr Membro kInformacaoCarga[] = {
    {u"CaracteristicaServico", u"string", {}, Quando, Nil},
    {u"CaracteristicaTransporte", u"string", {}, Quando, Nil},
    {u"Container", u"string", {}, Quando, Nil},
    {u"DataEntregaContainer", u"dateTime", {}, Quando, SemNil},
    {u"NumeroLacreContainer", u"string", {}, Quando, Nil},
    {u"OutrasCaracteristicas", u"string", {}, Quando, Nil},
    {u"ProdutoPredominante", u"string", {}, Quando, Nil},
    {u"ValorCargaAverbacao", u"decimal", {}, Quando, SemNil},
    {u"ValorTotalCarga", u"decimal", {}, Quando, SemNil},
};

// Sorting is by spelling, so the numbered port calls run Cinco, Dois, Quatro, Tres, Um: the fifth
// comes first and the first last. Each call is split over two members, a text code
// (CodigoDocumentacaoPortoPassagemUm) and an int (PortoPassagemUm), so adding or removing a call
// touches both runs.
constexpr Membro kInformacaoModal[] = {
    {u"CodigoDocumentacaoPortoDestino", u"string", {}, Quando, Nil},
    {u"CodigoDocumentacaoPortoOrigem", u"string", {}, Quando, Nil},
    {u"CodigoDocumentacaoPortoPassagemCinco", u"string", {}, Quando, Nil},
    {u"CodigoDocumentacaoPortoPassagemDois", u"string", {}, Quando, Nil},
    {u"CodigoDocumentacaoPortoPassagemQuatro", u"string", {}, Quando, Nil},
    {u"CodigoDocumentacaoPortoPassagemTres", u"string", {}, Quando, Nil},
    {u"CodigoDocumentacaoPortoPassagemUm", u"string", {}, Quando, Nil},
    {u"CodigoDocumentacaoTerminalDestino", u"string", {}, Quando, Nil},
    {u"CodigoDocumentacaoTerminalOrigem", u"string", {}, Quando, Nil},
    {u"DescricaoCarrier", u"string", {}, Quando, Nil},
    {u"DescricaoViagem", u"string", {}, Quando, Nil},
    {u"NumeroBooking", u"string", {}, Quando, Nil},
    {u"NumeroControle", u"string", {}, Quando, Nil},
    {u"OcorreuSinistroAvaria", u"boolean", {}, Quando, SemNil},
    {u"PortoDestino", u"int", {}, Quando, SemNil},
    {u"PortoOrigem", u"int", {}, Quando, SemNil},
    {u"PortoPassagemCinco", u"int", {}, Quando, SemNil},
    {u"PortoPassagemDois", u"int", {}, Quando, SemNil},
    {u"PortoPassagemQuatro", u"int", {}, Quando, SemNil},
    {u"PortoPassagemTres", u"int", {}, Quando, SemNil},
    {u"PortoPassagemUm", u"int", {}, Quando, SemNil},
    {u"TerminalDestino", u"int", {}, Quando, SemNil},
    {u"TerminalOrigem", u"int", {}, Quando, SemNil},
    {u"TipoPropostaFeeder", u"TipoPropostaFeeder", {}, Quando, SemNil},
    {u"Viagem", u"int", {}, Quando, SemNil},
};

// Unidade and UnidadeMedida share the type name UnidadeMedida but not the type: the first is the
// enumeration of nsEnumeradores, the second the record of nsEmbCTe. Both rows therefore spell out
// the namespace, and nil follows the kind: refused for the enumeration, allowed for the record.
constexpr Membro kQuantidadeCarga[] = {
    {u"Medida", u"string", {}, Quando, Nil},
    {u"Quantidade", u"decimal", {}, Quando, SemNil},
    {u"Unidade", u"UnidadeMedida", nsEnumeradores, Quando, SemNil},
    {u"UnidadeMedida", u"UnidadeMedida", nsEmbCTe, Quando, Nil},
};

// The record behind QuantidadeCarga.UnidadeMedida, a code with a description; the enumeration of
// the same name lists fixed unit names instead.
constexpr Membro kUnidadeMedida[] = {
    {u"Codigo", u"int", {}, Quando, SemNil},
    {u"Descricao", u"string", {}, Quando, Nil},
};

// Two rows share each line, so the sorted order reads left to right and then down.
// ResponsavelSeguro takes its values from TipoSeguro, not from the enumeration that is itself
// called ResponsavelSeguro.
constexpr Membro kSeguro[] = {
    {u"Apolice", u"string", {}, Quando, Nil},        {u"Averbacao", u"string", {}, Quando, Nil},
    {u"CNPJSeguradora", u"string", {}, Quando, Nil}, {u"ResponsavelSeguro", u"TipoSeguro", {}, Quando, SemNil},
    {u"Seguradora", u"string", {}, Quando, Nil},     {u"Valor", u"decimal", {}, Quando, SemNil},
};

// Quantidade is text while QuantidadeTotal is a decimal. QuantidadeTotal and the enumeration
// UnidadeDeMedida accept nil, which value members of these records mostly do not, so their Nil
// must survive any tidying.
constexpr Membro kProdutoPerigoso[] = {
    {u"ClasseRisco", u"string", {}, Quando, Nil},      {u"Grupo", u"string", {}, Quando, Nil},
    {u"NomeApropriado", u"string", {}, Quando, Nil},   {u"NumeroONU", u"int", {}, Quando, SemNil},
    {u"PontoFulgor", u"string", {}, Quando, Nil},      {u"Quantidade", u"string", {}, Quando, Nil},
    {u"QuantidadeTotal", u"decimal", {}, Quando, Nil}, {u"UnidadeDeMedida", u"UnidadeDeMedidaCTeAereo", {}, Quando, Nil},
    {u"Volumes", u"string", {}, Quando, Nil},
};

// A member table takes effect through its row here. Row order follows no sorting; what identifies
// a contract is its name with its namespace, and all of these lie in nsEmbCTe. Types such as
// Pessoa or TipoServico are named by members above but have no row in this table.
constexpr Contrato kContratos[] = {
    {u"CTe", nsEmbCTe, kCTe},
    {u"CTeAnulacao", nsEmbCTe, kCTeAnulacao},
    {u"CTeComplementar", nsEmbCTe, kCTeComplementar},
    {u"CTeSubstituicao", nsEmbCTe, kCTeSubstituicao},
    {u"Duplicata", nsEmbCTe, kDuplicata},
    {u"Observacao", nsEmbCTe, kObservacao},
    {u"InformacaoCarga", nsEmbCTe, kInformacaoCarga},
    {u"InformacaoModal", nsEmbCTe, kInformacaoModal},
    {u"QuantidadeCarga", nsEmbCTe, kQuantidadeCarga},
    {u"UnidadeMedida", nsEmbCTe, kUnidadeMedida},
    {u"Seguro", nsEmbCTe, kSeguro},
    {u"ProdutoPerigoso", nsEmbCTe, kProdutoPerigoso},
};

}  // namespace

// The reference points at an object that lives until the program ends, so callers may keep it and
// must not free it.
const Grupo& GrupoCTeRegistros()
{
    // Being constexpr, the group is built at compile time and can be used even while other static
    // objects are initialised. It refers to the tables above, which also have static storage.
    // Enumerations are not passed, because this group has none of its own.
    static constexpr Grupo g{u"Registros do CT-e", kContratos};
    return g;
}

}  // namespace tavro::services::freight::contratos
