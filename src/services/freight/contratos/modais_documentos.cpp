// Contracts of the transport modes and the documents a CT-e carries.
// Namespaces: Dominio.ObjetosDeValor.Embarcador.CTe.

#include "services/freight/contratos/contratos.h"

namespace tavro::services::freight::contratos {

namespace {

// Each entry gives name, type, type namespace, occurrence, nillability and, for a list, the item
// name. Rows hold two entries, so read across before going down: CIOT, DataEntrega, Lotacao.
// Motoristas and Veiculos name their namespaces because those types live outside nsEmbCTe, the
// namespace this contract is registered under.
constexpr Membro kModalRodoviario[] = {
    {u"CIOT", u"string", {}, Quando, Nil},        {u"DataEntrega", u"string", {}, Quando, Nil},
    {u"Lotacao", u"boolean", {}, Quando, SemNil}, {u"Motoristas", u"Motorista", nsObjetosDeValor, Quando, Nil, u"Motorista"},
    {u"RNTRC", u"string", {}, Quando, Nil},       {u"Veiculos", u"Veiculo", nsEmbFrota, Quando, Nil, u"Veiculo"},
};

// Nillability does not follow from the type. NumeroMinuta and ValorTarifa are numbers yet marked
// Nil, while DataPrevistaEntrega is SemNil, so copy the flag member by member when editing.
constexpr Membro kModalAereo[] = {
    {u"ClasseTarifa", u"string", {}, Quando, Nil},
    {u"CodigoTarifa", u"string", {}, Quando, Nil},
    {u"DataPrevistaEntrega", u"dateTime", {}, Quando, SemNil},
    {u"Dimensao", u"string", {}, Quando, Nil},
    {u"Manuseios", u"ModalAereoManuseio", {}, Quando, Nil, u"ModalAereoManuseio"},
    {u"NumeroMinuta", u"long", {}, Quando, Nil},
    {u"NumeroOperacionalConhecimentoAereo", u"long", {}, Quando, Nil},
    {u"ValorTarifa", u"decimal", {}, Quando, Nil},
};

// Balsas leaves its namespace empty although ModalAquaviarioBalsa is a contract of this group: the
// empty value goes with types of the owner's own namespace as well as with plain ones such as
// string. Navio is an int marked SemNil, whereas both Afrmm amounts may be nil.
constexpr Membro kModalAquaviario[] = {
    {u"Balsas", u"ModalAquaviarioBalsa", {}, Quando, Nil, u"ModalAquaviarioBalsa"},
    {u"Direcao", u"string", {}, Quando, Nil},
    {u"Navio", u"int", {}, Quando, SemNil},
    {u"NumeroViagem", u"string", {}, Quando, Nil},
    {u"ValorAdicionalAfrmm", u"decimal", {}, Quando, Nil},
    {u"ValorPrestacaoAfrmm", u"decimal", {}, Quando, Nil},
};

// Wraps a single string in a record of its own, so the Balsas list holds records and not bare
// strings.
constexpr Membro kModalAquaviarioBalsa[] = {
    {u"Balsa", u"string", {}, Quando, Nil},
};

// Container is an int and NumeroContainer a separate string; they are distinct members and neither
// replaces the other. The three Lacre members are fixed slots, not a list, so a fourth would need
// a new entry.
constexpr Membro kModalAquaviarioContainer[] = {
    {u"Container", u"int", {}, Quando, SemNil},
    {u"Documentos", u"ModalAquaviarioContainerDocumento", {}, Quando, Nil, u"ModalAquaviarioContainerDocumento"},
    {u"Lacre1", u"string", {}, Quando, Nil},
    {u"Lacre2", u"string", {}, Quando, Nil},
    {u"Lacre3", u"string", {}, Quando, Nil},
    {u"NumeroContainer", u"string", {}, Quando, Nil},
};

// TipoDocumento refers to its type by name only. A misspelt type string still compiles, because
// nothing in these tables ties it to a C++ symbol.
constexpr Membro kModalAquaviarioContainerDocumento[] = {
    {u"Chave", u"string", {}, Quando, Nil},
    {u"Numero", u"string", {}, Quando, Nil},
    {u"Serie", u"string", {}, Quando, Nil},
    {u"TipoDocumento", u"TipoDocumentoCTe", {}, Quando, SemNil},
    {u"UnidadeMedidaRateada", u"decimal", {}, Quando, SemNil},
};

// FerroviaEmitente and ResponsavelFaturamento share the type FerroviaResponsavel, so a change to
// that type reaches both. Ferrovias has an item name because it is a list; the two single records
// have none.
constexpr Membro kModalFerroviario[] = {
    {u"ChaveCTeFerroviaOrigem", u"string", {}, Quando, Nil},
    {u"FerroviaEmitente", u"FerroviaResponsavel", {}, Quando, Nil},
    {u"Ferrovias", u"ModalFerroviarioFerrovia", {}, Quando, Nil, u"ModalFerroviarioFerrovia"},
    {u"NumeroFluxoFerroviario", u"string", {}, Quando, Nil},
    {u"ResponsavelFaturamento", u"FerroviaResponsavel", {}, Quando, Nil},
    {u"TipoTrafego", u"TipoTrafego", {}, Quando, SemNil},
    {u"ValorFrete", u"decimal", {}, Quando, SemNil},
};

// The one member is a double, not a string or int, and is marked SemNil.
constexpr Membro kModalFerroviarioFerrovia[] = {
    {u"Ferrovia", u"double", {}, Quando, SemNil},
};

// Both dates are dateTime marked Nil, unlike DataPrevistaEntrega in kModalAereo, which has the
// same type but is SemNil.
constexpr Membro kModalDutoviario[] = {
    {u"DataFimPrestacaoServico", u"dateTime", {}, Quando, Nil},
    {u"DataInicioPrestacaoServico", u"dateTime", {}, Quando, Nil},
    {u"ValorTarifa", u"decimal", {}, Quando, Nil},
};

// IndicadorNegociavel is marked Nil, while TipoTrafego in kModalFerroviario and TipoDocumento in
// the container documents are SemNil.
constexpr Membro kModalMultimodal[] = {
    {u"Containers", u"ModalMultimodalContainer", {}, Quando, Nil, u"ModalMultimodalContainer"},
    {u"IndicadorNegociavel", u"OpcaoSimNao", {}, Quando, Nil},
    {u"NumeroCOTM", u"string", {}, Quando, Nil},
};

// Close to kModalAquaviarioContainer but without NumeroContainer, and its Documentos points to the
// multimodal document type. The two tables are therefore not interchangeable.
constexpr Membro kModalMultimodalContainer[] = {
    {u"Container", u"int", {}, Quando, SemNil},
    {u"Documentos", u"ModalMultimodalContainerDocumento", {}, Quando, Nil, u"ModalMultimodalContainerDocumento"},
    {u"Lacre1", u"string", {}, Quando, Nil},
    {u"Lacre2", u"string", {}, Quando, Nil},
    {u"Lacre3", u"string", {}, Quando, Nil},
};

// Holds the same five entries as kModalAquaviarioContainerDocumento. They stay separate because
// each is registered under its own contract name; a change meant for both has to be made twice.
constexpr Membro kModalMultimodalContainerDocumento[] = {
    {u"Chave", u"string", {}, Quando, Nil},
    {u"Numero", u"string", {}, Quando, Nil},
    {u"Serie", u"string", {}, Quando, Nil},
    {u"TipoDocumento", u"TipoDocumentoCTe", {}, Quando, SemNil},
    {u"UnidadeMedidaRateada", u"decimal", {}, Quando, SemNil},
};

// Entries are sorted by character code, capitals before lowercase, which is why CFOP precedes
// Chave and PINSuframa precedes Peso. A new member goes in its sorted place. Volumes is a plain
// decimal here, while the member of the same name in the NotaFiscal of notas_fiscais.cpp is a list
// of Volume records.
constexpr Membro kNFe[] = {
    {u"CFOP", u"string", {}, Quando, Nil},
    {u"Chave", u"string", {}, Quando, Nil},
    {u"DataEmissao", u"dateTime", {}, Quando, SemNil},
    {u"NCMPredominante", u"string", {}, Quando, Nil},
    {u"Numero", u"int", {}, Quando, SemNil},
    {u"NumeroControleCliente", u"string", {}, Quando, Nil},
    {u"NumeroPedido", u"string", {}, Quando, Nil},
    {u"NumeroReferenciaEDI", u"string", {}, Quando, Nil},
    {u"NumeroRomaneio", u"string", {}, Quando, Nil},
    {u"PINSuframa", u"string", {}, Quando, Nil},
    {u"Peso", u"decimal", {}, Quando, SemNil},
    {u"PesoCubado", u"decimal", {}, Quando, SemNil},
    {u"Protocolo", u"string", {}, Quando, Nil},
    {u"Transportador", u"Empresa", nsEmbPessoas, Quando, Nil},
    {u"Valor", u"decimal", {}, Quando, SemNil},
    {u"Volumes", u"decimal", {}, Quando, SemNil},
};

// Numero is a string here but an int in kNFe, so code that handles both records cannot treat the
// number alike. This record is also distinct from the larger NotaFiscal in notas_fiscais.cpp: the
// contract name is shared, and only the namespace, nsEmbCTe against nsEmbNFe, tells them apart.
constexpr Membro kNotaFiscal[] = {
    {u"BaseCalculoICMS", u"decimal", {}, Quando, SemNil},
    {u"BaseCalculoICMSST", u"decimal", {}, Quando, SemNil},
    {u"CFOP", u"string", {}, Quando, Nil},
    {u"DataEmissao", u"dateTime", {}, Quando, SemNil},
    {u"ModeloNotaFiscal", u"ModeloNotaFiscal", {}, Quando, SemNil},
    {u"NCMPredominante", u"string", {}, Quando, Nil},
    {u"Numero", u"string", {}, Quando, Nil},
    {u"NumeroControleCliente", u"string", {}, Quando, Nil},
    {u"NumeroReferenciaEDI", u"string", {}, Quando, Nil},
    {u"PIN", u"string", {}, Quando, Nil},
    {u"PINSuframa", u"string", {}, Quando, Nil},
    {u"Peso", u"decimal", {}, Quando, SemNil},
    {u"Serie", u"string", {}, Quando, Nil},
    {u"Valor", u"decimal", {}, Quando, SemNil},
    {u"ValorICMS", u"decimal", {}, Quando, SemNil},
    {u"ValorICMSST", u"decimal", {}, Quando, SemNil},
    {u"ValorProdutos", u"decimal", {}, Quando, SemNil},
};

// Tipo, with its own type TipoOutroDocumento, and a free Descricao take the place of the
// ModeloNotaFiscal member found in kNotaFiscal. There are no tax amounts and no Serie.
constexpr Membro kOutroDocumento[] = {
    {u"CFOP", u"string", {}, Quando, Nil},
    {u"DataEmissao", u"dateTime", {}, Quando, SemNil},
    {u"Descricao", u"string", {}, Quando, Nil},
    {u"NCMPredominante", u"string", {}, Quando, Nil},
    {u"Numero", u"string", {}, Quando, Nil},
    {u"NumeroControleCliente", u"string", {}, Quando, Nil},
    {u"NumeroReferenciaEDI", u"string", {}, Quando, Nil},
    {u"PINSuframa", u"string", {}, Quando, Nil},
    {u"Peso", u"decimal", {}, Quando, SemNil},
    {u"Tipo", u"TipoOutroDocumento", {}, Quando, SemNil},
    {u"Valor", u"decimal", {}, Quando, SemNil},
};

// Identifies the earlier document by its access key plus the issuer.
constexpr Membro kDocumentoAnterior[] = {
    {u"ChaveAcesso", u"string", {}, Quando, Nil},
    {u"Emitente", u"Pessoa", {}, Quando, Nil},
};

// Has no key member, so number, series, date and issuer do the identifying. The type member is a
// plain string, not an enumeration type as in the container documents.
constexpr Membro kDocumentoAnteriorPapel[] = {
    {u"DataEmissao", u"dateTime", {}, Quando, SemNil},
    {u"Emitente", u"Pessoa", {}, Quando, Nil},
    {u"Numero", u"string", {}, Quando, Nil},
    {u"Serie", u"string", {}, Quando, Nil},
    {u"TipoDocumentoTransportaAnteriorPapel", u"string", {}, Quando, Nil},
};

// Binds each public name and namespace to its member table. It must come after the tables it uses.
// A table left out here still compiles but does not become part of the group, and pairing a name
// with the wrong table is not caught either, since all the tables have the same element type.
constexpr Contrato kContratos[] = {
    {u"ModalRodoviario", nsEmbCTe, kModalRodoviario},
    {u"ModalAereo", nsEmbCTe, kModalAereo},
    {u"ModalAquaviario", nsEmbCTe, kModalAquaviario},
    {u"ModalAquaviarioBalsa", nsEmbCTe, kModalAquaviarioBalsa},
    {u"ModalAquaviarioContainer", nsEmbCTe, kModalAquaviarioContainer},
    {u"ModalAquaviarioContainerDocumento", nsEmbCTe, kModalAquaviarioContainerDocumento},
    {u"ModalFerroviario", nsEmbCTe, kModalFerroviario},
    {u"ModalFerroviarioFerrovia", nsEmbCTe, kModalFerroviarioFerrovia},
    {u"ModalDutoviario", nsEmbCTe, kModalDutoviario},
    {u"ModalMultimodal", nsEmbCTe, kModalMultimodal},
    {u"ModalMultimodalContainer", nsEmbCTe, kModalMultimodalContainer},
    {u"ModalMultimodalContainerDocumento", nsEmbCTe, kModalMultimodalContainerDocumento},
    {u"NFe", nsEmbCTe, kNFe},
    {u"NotaFiscal", nsEmbCTe, kNotaFiscal},
    {u"OutroDocumento", nsEmbCTe, kOutroDocumento},
    {u"DocumentoAnterior", nsEmbCTe, kDocumentoAnterior},
    {u"DocumentoAnteriorPapel", nsEmbCTe, kDocumentoAnteriorPapel},
};

}  // namespace

// GruposCargas stores the address of this result, so it has to return a reference to one lasting
// object, not a copy.
const Grupo& GrupoModaisDocumentos()
{
    // Being constexpr, the object is built at compile time, so the function can be called even
    // while other static objects are being initialised. This also requires kContratos to be a
    // constant with static storage.
    static constexpr Grupo g{u"Modais e documentos transportados", kContratos};
    return g;
}

}  // namespace tavro::services::freight::contratos
