// Contracts of the transport-document service (ICTe). Namespaces: Dominio.ObjetosDeValor.WebService.CTe,
// Dominio.ObjetosDeValor.WebService.Ocorrencia, Dominio.ObjetosDeValor.Embarcador.CTe,
// Dominio.ObjetosDeValor.Embarcador.Escrituracao, the enumerations', VUR.WebService. Names as the
// platform spells them ("NummeroBooking", "ProtolocoIntegracao", "tentativasIntegracao", ChaveCte beside
// ChaveCTe, "EmAntamento", "Atrazada").

#include "services/freight/contratos/documentos.h"

namespace tavro::services::freight::contratos {

namespace {

// Dominio.ObjetosDeValor.WebService.CTe
constexpr Membro kCamposCCe[] = {Lista(u"CampoCCe", u"CampoCCe")};
// ValorAlterado is text whatever TipoCampo says: a field of kind Decimal still carries its new
// value as a string. The record is reached as a list item both from CamposCCe and from CCe.
constexpr Membro kCampoCCe[] = {
    Texto(u"Descricao"),
    Texto(u"GrupoCampo"),
    Valor(u"IndicadorRepeticao", u"boolean"),
    Texto(u"NomeCampo"),
    Valor(u"NumeroItemAlterado", u"int"),
    Valor(u"QuantidadeCaracteres", u"int"),
    Valor(u"QuantidadeDecimais", u"int"),
    Valor(u"QuantidadeInteiros", u"int"),
    Valor(u"TipoCampo", u"TipoCampoCCe"),
    Texto(u"ValorAlterado"),
};
// Both dates are nillable, so a letter without an answer can say so explicitly; Status and the int
// members can only be left out. Protocolo is text here, while several other records of this
// service hold an int under that name.
constexpr Membro kCCe[] = {
    Lista(u"CampoCCe", u"CampoCCe"),
    Texto(u"ChaveCTe"),
    Valor(u"CodigoErroSefaz", u"int"),
    Valor(u"CodigoIntegrador", u"int"),
    Valor(u"DataEmissao", u"dateTime", Nil),
    Valor(u"DataRetornoSefaz", u"dateTime", Nil),
    Texto(u"Log"),
    Texto(u"MensagemRetornoSefaz"),
    Valor(u"NumeroSequencialEvento", u"int"),
    Texto(u"Protocolo"),
    Valor(u"Status", u"StatusCCe"),
};
// The key is spelled ChaveCte here and ChaveCTe in kCCe. Names are case-sensitive in XML, so the
// two spellings are not interchangeable.
constexpr Membro kDadosDoMercante[] = {
    Texto(u"ChaveCte"),
    Texto(u"NumeroCe"),
    Texto(u"NumeroManifesto"),
    Texto(u"NumeroManifestoTransbordo"),
};
// ListaCte holds the CTe of nsEmbCTe, the large record with its cargo and modal parts, not the CTe
// of nsWSCTe that kTitulo uses. Without the namespace the row would not say which one is meant.
constexpr Membro kDadosCTes[] = {Lista(u"ListaCte", u"CTe", nsEmbCTe), Valor(u"ProtocoloDaCarga", u"int")};
// The load is called ProtocoloCarga here but ProtocoloDaCarga in kDadosCTes.
constexpr Membro kRequestAnulacaoGerencial[] = {Texto(u"ChaveCte"), Texto(u"Motivo"), Valor(u"ProtocoloCarga", u"int")};
// Both XML members are strings, so the documents travel as text inside the record rather than as
// nested elements of it.
constexpr Membro kCTeAverbacao[] = {
    Texto(u"Chave"),
    Valor(u"Numero", u"int"),
    Texto(u"NumeroControle"),
    Valor(u"Protocolo", u"int"),
    Texto(u"XMLAverbacaoDefinitiva"),
    Texto(u"XMLAverbacaoProvisoria"),
};
// Refers to the complemented document by an int protocol, whereas the contract of the same name in
// nsEmbCTe refers to it by a text key. CTe is the web service's own record here.
constexpr Membro kCTeComplementar[] = {
    Registro(u"CTe", u"CTe", nsWSCTe),
    Registro(u"Ocorrencia", u"Ocorrencia", nsWSOcorrencia),
    Valor(u"ProtocoloCTeComplementado", u"int"),
};
// One flat record for a document and its invoice. Dates come in two forms: DataEmissaoFatura is a
// nillable dateTime with a text twin ending in Formatado, while DataEmissao and DataVencimento are
// text in both forms. SituacaoFatura is an enumeration that accepts nil, so the Nil argument must
// stay.
constexpr Membro kCTeFatura[] = {
    Texto(u"Banco"),
    Texto(u"Chave"),
    Texto(u"DataEmissao"),
    Valor(u"DataEmissaoFatura", u"dateTime", Nil),
    Texto(u"DataEmissaoFaturaFormatado"),
    Texto(u"DataEmissaoFormatado"),
    Texto(u"DataVencimento"),
    Texto(u"DataVencimentoFormatado"),
    Valor(u"Desconto", u"decimal"),
    Registro(u"Empresa", u"Empresa", nsEmbPessoas),
    Registro(u"Favorecido", u"Pessoa"),
    Valor(u"Numero", u"int"),
    Texto(u"NumeroBoleto"),
    Texto(u"NumeroControle"),
    Valor(u"NumeroFaturaAgrupado", u"int"),
    Valor(u"NumeroFaturaIndividual", u"int"),
    Texto(u"PDFBoleto"),
    Texto(u"PDFCTe"),
    Texto(u"PDFFatura"),
    Valor(u"Protocolo", u"int"),
    Valor(u"SituacaoFatura", u"SituacaoFatura", Nil),
    Valor(u"ValorAgrupado", u"decimal"),
    Valor(u"ValorIndividual", u"decimal"),
    Valor(u"ValorTotal", u"decimal"),
    Registro(u"Viagem", u"Viagem", nsEmbCarga),
};
// Holds the six members of kCTeFatura that belong to the grouped invoice, with the same types and
// the same nil rules. A change to one of them usually concerns both tables.
constexpr Membro kFaturas[] = {
    Valor(u"DataEmissaoFatura", u"dateTime", Nil),    Texto(u"DataEmissaoFaturaFormatado"),
    Valor(u"NumeroFaturaAgrupado", u"int"),           Texto(u"PDFFatura"),
    Valor(u"SituacaoFatura", u"SituacaoFatura", Nil), Valor(u"ValorAgrupado", u"decimal"),
};
// The counterpart of kCTeFatura for several invoices: the six members of kFaturas are replaced by
// the list Faturas, and the other nineteen are repeated unchanged. NumeroFaturaIndividual and
// ValorIndividual therefore stay on the document, while NumeroFaturaAgrupado and ValorAgrupado
// move into each list item.
constexpr Membro kFaturasCTe[] = {
    Texto(u"Banco"),
    Texto(u"Chave"),
    Texto(u"DataEmissao"),
    Texto(u"DataEmissaoFormatado"),
    Texto(u"DataVencimento"),
    Texto(u"DataVencimentoFormatado"),
    Valor(u"Desconto", u"decimal"),
    Registro(u"Empresa", u"Empresa", nsEmbPessoas),
    Lista(u"Faturas", u"Faturas"),
    Registro(u"Favorecido", u"Pessoa"),
    Valor(u"Numero", u"int"),
    Texto(u"NumeroBoleto"),
    Texto(u"NumeroControle"),
    Valor(u"NumeroFaturaIndividual", u"int"),
    Texto(u"PDFBoleto"),
    Texto(u"PDFCTe"),
    Valor(u"Protocolo", u"int"),
    Valor(u"ValorIndividual", u"decimal"),
    Valor(u"ValorTotal", u"decimal"),
    Registro(u"Viagem", u"Viagem", nsEmbCarga),
};
// Travels as an array: the wrapper RetornoOfArrayOfSituacaoCTepIzbOyUQ names it both as type and
// as item.
constexpr Membro kSituacaoCTe[] = {
    Texto(u"ChaveCTe"),
    Valor(u"ProtocoloCTe", u"int"),
    Valor(u"SituacaoDocumento", u"SituacaoDocumento"),
};
// StatusPagamento is typed by the enumeration StatusTitulo, so member and type names differ. Both
// dates are text and take no dateTime format.
constexpr Membro kTitulo[] = {
    Registro(u"CTe", u"CTe", nsWSCTe),          Texto(u"DataPagamento"),           Texto(u"DataVencimento"),
    Valor(u"StatusPagamento", u"StatusTitulo"), Valor(u"ValorTitulo", u"decimal"),
};

// Dominio.ObjetosDeValor.WebService.Ocorrencia
constexpr Membro kOcorrencia[] = {
    Texto(u"CPFResponsavel"),
    Texto(u"CodigoIntegracao"),
    Texto(u"Descricao"),
    Texto(u"NomeResponsavel"),
    Texto(u"NumeroCargaEmbarcador"),
    Valor(u"NumeroOcorrencia", u"int"),
    Lista(u"Pedidos", u"Pedido", nsWSOcorrencia),
    Valor(u"Protocolo", u"int"),
    Valor(u"ProtocoloCarga", u"int"),
};
// The item of Ocorrencia.Pedidos, whose row names nsWSOcorrencia explicitly because Pedido is a
// common record name.
constexpr Membro kPedido[] = {Texto(u"NumeroEmbarcador"), Valor(u"Protocolo", u"int")};

// Dominio.ObjetosDeValor.Embarcador.CTe
constexpr Membro kDadosAverbacao[] = {
    Valor(u"Adicional", u"decimal"),
    Registro(u"ApoliceSeguroAverbacao", u"ApoliceSeguro"),
    Texto(u"Averbacao"),
    Registro(u"CTe", u"CTe", nsEmbCTe),
    Texto(u"ChaveCTe"),
    Texto(u"ChaveNFe"),
    Valor(u"CodigoIntegracao", u"int"),
    Texto(u"CodigoRetorno"),
    Valor(u"DataRetorno", u"dateTime", Nil),
    Valor(u"Desconto", u"decimal"),
    Valor(u"Forma", u"FormaAverbacaoCTE"),
    Valor(u"IOF", u"decimal"),
    Texto(u"MensagemRetorno"),
    Texto(u"NumeroCarga"),
    Texto(u"NumeroOS"),
    Texto(u"NummeroBooking"),
    Valor(u"Percentual", u"decimal", Nil),
    Texto(u"Protocolo"),
    Valor(u"SeguradoraAverbacao", u"IntegradoraAverbacao"),
    Valor(u"SituacaoFechamento", u"SituacaoAverbacaoFechamento"),
    Valor(u"Status", u"StatusAverbacaoCTe"),
    Valor(u"Tipo", u"TipoAverbacaoCTe"),
    Valor(u"tentativasIntegracao", u"int"),
};
// The start and the end of the term cannot be nil, but DataUltimoAlerta can, as a policy may never
// have raised an alert. SeguradoraAverbacao has the enumeration of its own name here, while the
// member of that name in kDadosAverbacao is typed IntegradoraAverbacao.
constexpr Membro kApoliceSeguro[] = {
    Valor(u"DataUltimoAlerta", u"dateTime", Nil),
    Registro(u"Empresa", u"Empresa", nsEmbPessoas),
    Valor(u"FimVigencia", u"dateTime"),
    Registro(u"GrupoPessoa", u"GrupoPessoa"),
    Valor(u"InicioVigencia", u"dateTime"),
    Texto(u"NumeroApolice"),
    Texto(u"NumeroAverbacao"),
    Texto(u"Observacao"),
    Registro(u"Pessoa", u"Pessoa"),
    Valor(u"Responsavel", u"ResponsavelSeguro"),
    Registro(u"Seguradora", u"Seguradora"),
    Valor(u"SeguradoraAverbacao", u"SeguradoraAverbacao"),
    Valor(u"ValorLimiteApolice", u"decimal"),
};
// Reached from ApoliceSeguro.Seguradora. The insurer's own data sit one level deeper, in the
// Pessoa record ClienteSeguradora.
constexpr Membro kSeguradora[] = {Registro(u"ClienteSeguradora", u"Pessoa"), Texto(u"Nome"), Texto(u"Observacao")};
// A record with a single text member, so the token arrives wrapped in an element and not as a bare
// string.
constexpr Membro kTokenCte[] = {Texto(u"Token")};

// Dominio.ObjetosDeValor.Embarcador.Escrituracao
constexpr Membro kRetornoIntegracaoPagamento[] = {
    Texto(u"MensagemRetorno"),
    Valor(u"ProcessadoSucesso", u"boolean"),
    Valor(u"ProtolocoIntegracao", u"int"),
};

// Contracts of four namespaces share this table, so the middle column matters: CTeComplementar is
// registered here under nsWSCTe and in the CT-e records under nsEmbCTe, and the two have different
// members.
constexpr Contrato kContratos[] = {
    {u"CamposCCe", nsWSCTe, kCamposCCe},
    {u"CampoCCe", nsWSCTe, kCampoCCe},
    {u"CCe", nsWSCTe, kCCe},
    {u"DadosDoMercante", nsWSCTe, kDadosDoMercante},
    {u"DadosCTes", nsWSCTe, kDadosCTes},
    {u"RequestAnulacaoGerencial", nsWSCTe, kRequestAnulacaoGerencial},
    {u"CTeAverbacao", nsWSCTe, kCTeAverbacao},
    {u"CTeComplementar", nsWSCTe, kCTeComplementar},
    {u"CTeFatura", nsWSCTe, kCTeFatura},
    {u"Faturas", nsWSCTe, kFaturas},
    {u"FaturasCTe", nsWSCTe, kFaturasCTe},
    {u"SituacaoCTe", nsWSCTe, kSituacaoCTe},
    {u"Titulo", nsWSCTe, kTitulo},
    {u"Ocorrencia", nsWSOcorrencia, kOcorrencia},
    {u"Pedido", nsWSOcorrencia, kPedido},
    {u"DadosAverbacao", nsEmbCTe, kDadosAverbacao},
    {u"ApoliceSeguro", nsEmbCTe, kApoliceSeguro},
    {u"Seguradora", nsEmbCTe, kSeguradora},
    {u"TokenCte", nsEmbCTe, kTokenCte},
    {u"RetornoIntegracaoPagamento", nsEmbEscrituracao, kRetornoIntegracaoPagamento},
};

constexpr const char16_t* vTipoDocumentoRetorno[] = {u"Nenhum", u"PDF", u"XML", u"Todos"};
// These five names also occur in StatusMDFe, but the two types are separate and a change to one
// does not carry over.
constexpr const char16_t* vStatusCCe[] = {u"EmDigitacao", u"Pendente", u"Enviado", u"Autorizado", u"Rejeicao"};
// Gives the kind of a corrected field; the value itself still travels as text in
// CampoCCe.ValorAlterado.
constexpr const char16_t* vTipoCampoCCe[] = {u"Texto", u"Inteiro", u"Decimal", u"Selecao", u"Data"};
// Differs from vSeguradoraAverbacao in the third name alone. The two lists belong to different
// types in different namespaces and cannot be merged.
constexpr const char16_t* vIntegradoraAverbacao[] = {u"NaoDefinido", u"ATM", u"Quorum", u"PortoSeguro", u"ELT", u"Senig"};
// Used by ApoliceSeguro; DadosAverbacao has a member of this name but types it with the list
// above.
constexpr const char16_t* vSeguradoraAverbacao[] = {u"NaoDefinido", u"ATM", u"Bradesco", u"PortoSeguro", u"ELT", u"Senig"};
constexpr const char16_t* vSituacaoAverbacaoFechamento[] = {u"Todas", u"EmAberto", u"EmFechamento", u"Finalizada"};
// Two parties only; the insurance record of the CT-e uses the longer list TipoSeguro under a
// member called ResponsavelSeguro.
constexpr const char16_t* vResponsavelSeguro[] = {u"Transportador", u"Embarcador"};
// EmAntamento has to stay as written: the name itself is what goes over the wire, and a respelled
// one would be unknown to the platform. SituacaoFatura members accept nil, so no value for an
// unknown state is needed here.
constexpr const char16_t* vSituacaoFatura[] = {
    u"EmAntamento",    u"Fechado",           u"Cancelado",           u"Liquidado",          u"EmFechamento",
    u"EmCancelamento", u"SemRegraAprovacao", u"AguardandoAprovacao", u"AprovacaoRejeitada",
};
// Atrazada is the platform's name and must not be respelled. Endings vary within the list
// (Quitada, Cancelado), so none can be derived from another.
constexpr const char16_t* vStatusTitulo[] = {
    u"Todos", u"EmAberto", u"Atrazada", u"Quitada", u"Cancelado", u"EmNegociacao", u"Bloqueado",
};
// NaoLocalizado gives a queried document that was not found a value of its own, so SituacaoCTe can
// answer for it without an omitted member.
constexpr const char16_t* vSituacaoDocumento[] = {u"NaoLocalizado", u"Aprovado", u"Rejeitado", u"Inconsistente"};
// Ties each name list to its type name and namespace. Three of the types lie in nsEnumeradores and
// the rest in nsEmbEnumeradores, so the namespace cannot be assumed for a new row.
// FormaAverbacaoCTE, StatusAverbacaoCTe and TipoAverbacaoCTe, which DadosAverbacao uses, are
// registered with the general enumerations instead.
constexpr Enumeracao kEnumeracoes[] = {
    {u"TipoDocumentoRetorno", nsEmbEnumeradores, vTipoDocumentoRetorno},  // IMDFe's too
    {u"StatusCCe", nsEnumeradores, vStatusCCe},
    {u"TipoCampoCCe", nsEnumeradores, vTipoCampoCCe},
    {u"IntegradoraAverbacao", nsEnumeradores, vIntegradoraAverbacao},
    {u"SeguradoraAverbacao", nsEmbEnumeradores, vSeguradoraAverbacao},
    {u"SituacaoAverbacaoFechamento", nsEmbEnumeradores, vSituacaoAverbacaoFechamento},
    {u"ResponsavelSeguro", nsEmbEnumeradores, vResponsavelSeguro},
    {u"SituacaoFatura", nsEmbEnumeradores, vSituacaoFatura},
    {u"StatusTitulo", nsEmbEnumeradores, vStatusTitulo},
    {u"SituacaoDocumento", nsEmbEnumeradores, vSituacaoDocumento},
};

// Wrappers nest by name: a Pagina holds records, and a Retorno holds a record, a page or an array.
// For example, RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU names PaginacaoOfTitulopIzbOyUQ, which
// names Titulo, so renaming a page means changing two rows. The suffixes are part of the names.
// CTe occurs with two namespaces and so needs its fourth field; the two array rows put nullptr
// there to reach the fifth, the item name.
constexpr Embrulho kEmbrulhos[] = {
    {u"PaginacaoOfCTeAverbacaopIzbOyUQ", Embrulho::Pagina, u"CTeAverbacao"},
    {u"PaginacaoOfCTepIzbOyUQ", Embrulho::Pagina, u"CTe", nsWSCTe},
    {u"PaginacaoOfCTeComplementarpIzbOyUQ", Embrulho::Pagina, u"CTeComplementar", nsWSCTe},
    {u"PaginacaoOfCTeFaturapIzbOyUQ", Embrulho::Pagina, u"CTeFatura"},
    {u"PaginacaoOfTitulopIzbOyUQ", Embrulho::Pagina, u"Titulo"},
    {u"RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU", Embrulho::Retorno, u"PaginacaoOfCTeAverbacaopIzbOyUQ"},
    {u"RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU", Embrulho::Retorno, u"PaginacaoOfCTepIzbOyUQ"},
    {u"RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU", Embrulho::Retorno, u"PaginacaoOfCTeComplementarpIzbOyUQ"},
    {u"RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU", Embrulho::Retorno, u"PaginacaoOfCTeFaturapIzbOyUQ"},
    {u"RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU", Embrulho::Retorno, u"PaginacaoOfTitulopIzbOyUQ"},
    {u"RetornoOfCTepIzbOyUQ", Embrulho::Retorno, u"CTe", nsWSCTe},
    {u"RetornoOfCTe_S2VakUsz", Embrulho::Retorno, u"CTe", nsEmbCTe},
    {u"RetornoOfDocumentosCTepIzbOyUQ", Embrulho::Retorno, u"DocumentosCTe", nsWSCTe},
    {u"RetornoOfFaturasCTepIzbOyUQ", Embrulho::Retorno, u"FaturasCTe"},
    {u"RetornoOfArrayOfSituacaoCTepIzbOyUQ", Embrulho::Retorno, u"SituacaoCTe", nullptr, u"SituacaoCTe"},
    {u"RetornoOfArrayOfDadosAverbacao_S2VakUsz", Embrulho::Retorno, u"DadosAverbacao", nullptr, u"DadosAverbacao"},
};

}  // namespace

// Returns the same long-lived object on each call; the wrappers are not part of it and come from
// EmbrulhosCTe.
const Grupo& GrupoCTe()
{
    // The arguments are positional: title, contracts, enumerations. The byte stream is left empty,
    // since the StreamBody row that this service also uses is registered once, in the group of the
    // NF-e service.
    static constexpr Grupo g{u"Conhecimentos de transporte", kContratos, kEnumeracoes};
    return g;
}

// Gives a view and not a copy; it stays valid because the array has static storage.
std::span<const Embrulho> EmbrulhosCTe()
{
    // The array converts to a span that takes its length from the array type, so a new row is
    // counted without further change.
    return kEmbrulhos;
}

}  // namespace tavro::services::freight::contratos
