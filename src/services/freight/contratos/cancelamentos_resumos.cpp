// Contracts of load cancellation, load summary and documentation.
// Namespaces: Dominio.ObjetosDeValor.WebService.CargaCancelamento,
// Dominio.ObjetosDeValor.WebService.Carga.Resumo, Dominio.ObjetosDeValor.Embarcador.Documentos.

#include "services/freight/contratos/contratos.h"

namespace tavro::services::freight::contratos {

namespace {

// Rows stand in wire order, which here is ordinal by member name: capitals sort before small
// letters, so CTes precedes CancelarDocumentosEmitidosNoEmbarcador because T comes before a. Place
// a new row by the same rule, since a .NET data contract reader expects elements in that order and
// can silently skip one that arrives late. AverbacaoCTes and CTes are lists, so their rows end
// with an item name, and their items follow the two tables below. Text, date and Justificativa
// members are Nil, while the boolean, int, Situacao and Tipo members are SemNil.
constexpr Membro kEnvioCancelamentoCarga[] = {
    {u"AverbacaoCTes", u"EnvioCancelamentoAverbacaoCTe", {}, Quando, Nil, u"EnvioCancelamentoAverbacaoCTe"},
    {u"CTes", u"EnvioCancelamentoCTe", {}, Quando, Nil, u"EnvioCancelamentoCTe"},
    {u"CancelarDocumentosEmitidosNoEmbarcador", u"boolean", {}, Quando, SemNil},
    {u"DataCancelamento", u"dateTime", {}, Quando, Nil},
    {u"DuplicarCarga", u"boolean", {}, Quando, SemNil},
    {u"EnviouAverbacoesCTesParaCancelamento", u"boolean", {}, Quando, SemNil},
    {u"Justificativa", u"Justificativa", {}, Quando, Nil},
    {u"JustificativaCancelamento", u"JustificativaCancelamento", {}, Quando, Nil},
    {u"LiberarPedidosParaMontagemCarga", u"boolean", {}, Quando, SemNil},
    {u"MotivoCancelamento", u"string", {}, Quando, Nil},
    {u"OperadorResponsavel", u"string", {}, Quando, Nil},
    {u"ProtocoloCarga", u"int", {}, Quando, SemNil},
    {u"Situacao", u"SituacaoCancelamentoCarga", {}, Quando, SemNil},
    {u"SituacaoCargaNoCancelamento", u"SituacaoCarga", {}, Quando, SemNil},
    {u"Tipo", u"TipoCancelamentoCarga", {}, Quando, SemNil},
    {u"Usuario", u"string", {}, Quando, Nil},
};

// Item of the CTes list above. Every row is Nil, the three dates included, so a record can carry a
// cancellation date and leave the annulment date nil. Cancelado and Status are plain strings here,
// not a boolean and an enumeration.
constexpr Membro kEnvioCancelamentoCTe[] = {
    {u"Cancelado", u"string", {}, Quando, Nil},
    {u"ChaveCTe", u"string", {}, Quando, Nil},
    {u"DataAnulacao", u"dateTime", {}, Quando, Nil},
    {u"DataCancelamento", u"dateTime", {}, Quando, Nil},
    {u"DataRetornoSefaz", u"dateTime", {}, Quando, Nil},
    {u"MensagemRetornoSefaz", u"string", {}, Quando, Nil},
    {u"ObservacaoCancelamento", u"string", {}, Quando, Nil},
    {u"ProtocoloCancelamentoInutilizacao", u"string", {}, Quando, Nil},
    {u"Status", u"string", {}, Quando, Nil},
};

// Item of the AverbacaoCTes list. Status has its own type and is SemNil, unlike the nillable
// string Status of the CTes items, so code that handles both lists cannot treat the two alike.
constexpr Membro kEnvioCancelamentoAverbacaoCTe[] = {
    {u"ChaveCTe", u"string", {}, Quando, Nil},
    {u"CodigoIntegracao", u"int", {}, Quando, SemNil},
    {u"CodigoRetorno", u"string", {}, Quando, Nil},
    {u"DataRetorno", u"dateTime", {}, Quando, Nil},
    {u"MensagemRetorno", u"string", {}, Quando, Nil},
    {u"Protocolo", u"string", {}, Quando, Nil},
    {u"Status", u"StatusAverbacaoCTe", {}, Quando, SemNil},
    {u"Tipo", u"TipoAverbacaoCTe", {}, Quando, SemNil},
};

// Has the same three members as kJustificativa in the catalogue group but is a separate contract
// in the cancellation namespace. A change to one does not reach the other, and
// EnvioCancelamentoCarga has a member of each type.
constexpr Membro kJustificativaCancelamento[] = {
    {u"Codigo", u"int", {}, Quando, SemNil},
    {u"CodigoIntegradao", u"string", {}, Quando, Nil},
    {u"Descricao", u"string", {}, Quando, Nil},
};

constexpr Membro kCargaCancelamento[] = {
    {u"DataCancelamento", u"dateTime", {}, Quando, Nil},
    {u"MotivoCancelamento", u"string", {}, Quando, Nil},
    {u"PossuiDocumentoCancelado", u"boolean", {}, Quando, SemNil},
    {u"ProtocoloCancelamento", u"int", {}, Quando, SemNil},
    {u"ProtocoloCarga", u"int", {}, Quando, SemNil},
};

// Pedidos names its namespace because the word Pedido is registered twice, here under
// nsWSCargaResumo and in the loads group under nsWSCarga; the word alone would not tell the short
// order from the full one.
constexpr Membro kCarga[] = {
    {u"NumeroCarga", u"string", {}, Quando, Nil},
    {u"Pedidos", u"Pedido", nsWSCargaResumo, Quando, Nil, u"Pedido"},
    {u"Protocolo", u"int", {}, Quando, SemNil},
    {u"Situacao", u"string", {}, Quando, Nil},
};

// CTe and NFSe are both lists of Documento, and an item has no member that says which kind it is,
// so only the list it sits in tells. NFSe precedes NumeroPedidoEmbarcador because F sorts before
// u.
constexpr Membro kPedido[] = {
    {u"CTe", u"Documento", {}, Quando, Nil, u"Documento"},
    {u"NFSe", u"Documento", {}, Quando, Nil, u"Documento"},
    {u"NumeroPedidoEmbarcador", u"string", {}, Quando, Nil},
    {u"Protocolo", u"int", {}, Quando, SemNil},
};

constexpr Membro kDocumento[] = {
    {u"ChaveCTe", u"string", {}, Quando, Nil},
    {u"CodigoMensagem", u"string", {}, Quando, Nil},
    {u"Mensagem", u"string", {}, Quando, Nil},
    {u"Status", u"string", {}, Quando, Nil},
};

// Protocolo is a long, not the int used for the protocols above, so a value such as 3000000000
// fits here but would overflow an int. DataGeracao travels as a string, so its row imposes no date
// format.
constexpr Membro kDocumentacao[] = {
    {u"CPFOperadorCarga", u"string", {}, Quando, Nil},
    {u"CargaIMO", u"boolean", {}, Quando, SemNil},
    {u"DataGeracao", u"string", {}, Quando, Nil},
    {u"EmailOperadorCarga", u"string", {}, Quando, Nil},
    {u"EmailOperadorTrakingDocumentacao", u"string", {}, Quando, Nil},
    {u"NomeOperadorCarga", u"string", {}, Quando, Nil},
    {u"PortoDestino", u"Porto", {}, Quando, Nil},
    {u"PortoOrigem", u"Porto", {}, Quando, Nil},
    {u"Protocolo", u"long", {}, Quando, SemNil},
    {u"SituacaoTrackingDocumentacao", u"SituacaoTrackingDocumentacao", {}, Quando, SemNil},
    {u"TipoIMO", u"TipoIMO", {}, Quando, SemNil},
    {u"TipoTrackingDocumentacao", u"TipoTrackingDocumentacao", {}, Quando, SemNil},
    {u"Viagem", u"Viagem", {}, Quando, Nil},
};

// Binds each wire name and namespace to its member table. The tables must be defined above this
// array, and a table left out of it never reaches the group, however complete its rows are.
constexpr Contrato kContratos[] = {
    {u"EnvioCancelamentoCarga", nsWSCargaCancelamento, kEnvioCancelamentoCarga},
    {u"EnvioCancelamentoCTe", nsWSCargaCancelamento, kEnvioCancelamentoCTe},
    {u"EnvioCancelamentoAverbacaoCTe", nsWSCargaCancelamento, kEnvioCancelamentoAverbacaoCTe},
    {u"JustificativaCancelamento", nsWSCargaCancelamento, kJustificativaCancelamento},
    {u"CargaCancelamento", nsWSCargaCancelamento, kCargaCancelamento},
    {u"Carga", nsWSCargaResumo, kCarga},
    {u"Pedido", nsWSCargaResumo, kPedido},
    {u"Documento", nsWSCargaResumo, kDocumento},
    {u"Documentacao", nsEmbDocumentos, kDocumentacao},
};

}  // namespace

const Grupo& GrupoCancelamentosResumos()
{
    // Initialised at compile time with static storage, so the returned reference stays valid for
    // the whole run and the function can be called even while other static objects are still being
    // initialised.
    static constexpr Grupo g{u"Cancelamentos, resumos e documentação", kContratos};
    return g;
}

}  // namespace tavro::services::freight::contratos
