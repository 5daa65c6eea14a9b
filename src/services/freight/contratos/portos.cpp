// Contracts of ports, ships, voyages and containers.
// Namespaces: Dominio.ObjetosDeValor.Embarcador.Carga.

#include "services/freight/contratos/contratos.h"

namespace tavro::services::freight::contratos {

namespace {

// Shipping data is modelled here as constant contract tables that build on each other: a terminal
// belongs to a port, a voyage names a ship and its stops, and a transshipment joins ship, port,
// terminal and voyage. Containers form a second branch with their own type. The links are type
// names in strings, and GrupoPortos exposes the tables through kContratos. CodigoIntegracao is an
// int in this group wherever it occurs, whereas in the person and order tables it is text, so
// values can't be passed between them without conversion.
constexpr Membro kPorto[] = {
    {u"AtivarDespachanteComoConsignatario", u"boolean", {}, Quando, SemNil},
    {u"Atualizar", u"boolean", {}, Quando, SemNil},
    {u"Codigo", u"int", {}, Quando, SemNil},
    {u"CodigoDocumento", u"string", {}, Quando, Nil},
    {u"CodigoIATA", u"string", {}, Quando, Nil},
    {u"CodigoIntegracao", u"int", {}, Quando, SemNil},
    {u"CodigoMercante", u"string", {}, Quando, Nil},
    {u"Descricao", u"string", {}, Quando, Nil},
    {u"DiasAntesDoPodParaEnvioDaDocumentacao", u"int", {}, Quando, Nil},
    {u"Empresa", u"Empresa", nsEmbPessoas, Quando, Nil},
    {u"InativarCadastro", u"boolean", {}, Quando, SemNil},
    {u"Localidade", u"Endereco", {}, Quando, Nil},
    {u"QuantidadeHorasFaturamentoAutomatico", u"int", {}, Quando, SemNil},
};

// Terminal is a Pessoa, so the terminal's operator data comes from the person contract, while the
// enclosing TerminalPorto has its own codes. Porto is nested in full and may be nil.
constexpr Membro kTerminalPorto[] = {
    {u"Atualizar", u"boolean", {}, Quando, SemNil},
    {u"Codigo", u"int", {}, Quando, SemNil},
    {u"CodigoDocumento", u"string", {}, Quando, Nil},
    {u"CodigoIntegracao", u"int", {}, Quando, SemNil},
    {u"CodigoMercante", u"string", {}, Quando, Nil},
    {u"CodigoObservacaoContribuinte", u"string", {}, Quando, Nil},
    {u"CodigoTerminal", u"string", {}, Quando, Nil},
    {u"Descricao", u"string", {}, Quando, Nil},
    {u"InativarCadastro", u"boolean", {}, Quando, SemNil},
    {u"Porto", u"Porto", {}, Quando, Nil},
    {u"QuantidadeDiasEnvioDocumentacao", u"int", {}, Quando, SemNil},
    {u"Terminal", u"Pessoa", {}, Quando, Nil},
};

// Codigo and CodigoIntegracao are SemNil ints, while the other codes are text and may be nil. A
// message can therefore omit CodigoIMO, but it has no nil form for the two numeric keys.
constexpr Membro kNavio[] = {
    {u"Atualizar", u"boolean", {}, Quando, SemNil},
    {u"Codigo", u"int", {}, Quando, SemNil},
    {u"CodigoDocumento", u"string", {}, Quando, Nil},
    {u"CodigoEmbarcacao", u"string", {}, Quando, Nil},
    {u"CodigoIMO", u"string", {}, Quando, Nil},
    {u"CodigoIRIN", u"string", {}, Quando, Nil},
    {u"CodigoIntegracao", u"int", {}, Quando, SemNil},
    {u"Descricao", u"string", {}, Quando, Nil},
    {u"InativarCadastro", u"boolean", {}, Quando, SemNil},
    {u"TipoEmbarcacao", u"TipoEmbarcacao", {}, Quando, SemNil},
};

// Port, terminal, dates and confirmation flags appear both here and in each Schedule. The table
// sets no precedence between the two levels, so code that changes a stop must decide which one it
// means. Schedules is a list, with Schedule as its item name.
constexpr Membro kViagem[] = {
    {u"Atualizar", u"boolean", {}, Quando, SemNil},
    {u"Codigo", u"int", {}, Quando, SemNil},
    {u"CodigoIntegracao", u"int", {}, Quando, SemNil},
    {u"DataDeadLine", u"string", {}, Quando, Nil},
    {u"DataPrevisaoChegadaNavio", u"string", {}, Quando, Nil},
    {u"DataPrevisaoSaidaNavio", u"string", {}, Quando, Nil},
    {u"Descricao", u"string", {}, Quando, Nil},
    {u"Direcao", u"DirecaoViagemMultimodal", {}, Quando, SemNil},
    {u"ETAConfirmado", u"boolean", {}, Quando, SemNil},
    {u"ETSConfirmado", u"boolean", {}, Quando, SemNil},
    {u"InativarCadastro", u"boolean", {}, Quando, SemNil},
    {u"Navio", u"Navio", {}, Quando, Nil},
    {u"NumeroViagem", u"int", {}, Quando, SemNil},
    {u"PortoAtracacao", u"Porto", {}, Quando, Nil},
    {u"Schedules", u"Schedule", {}, Quando, Nil, u"Schedule"},
    {u"TerminalAtracacao", u"TerminalPorto", {}, Quando, Nil},
};

// A stop has no sequence number and no link back to its voyage. Its position in the Schedules list
// is thus the only order the contract carries, unlike kTransbordo, which has Sequencia.
constexpr Membro kSchedule[] = {
    {u"Atualizar", u"boolean", {}, Quando, SemNil},
    {u"DataDeadLine", u"string", {}, Quando, Nil},
    {u"DataPrevisaoChegadaNavio", u"string", {}, Quando, Nil},
    {u"DataPrevisaoSaidaNavio", u"string", {}, Quando, Nil},
    {u"ETAConfirmado", u"boolean", {}, Quando, SemNil},
    {u"ETSConfirmado", u"boolean", {}, Quando, SemNil},
    {u"InativarCadastro", u"boolean", {}, Quando, SemNil},
    {u"PortoAtracacao", u"Porto", {}, Quando, Nil},
    {u"TerminalAtracacao", u"TerminalPorto", {}, Quando, Nil},
};

// Sequencia gives the order of transshipments explicitly, so it can be used whatever the list
// order is. Navio appears here and again inside Viagem, and both may be nil; nothing here forces
// them to agree.
constexpr Membro kTransbordo[] = {
    {u"CodigoIntegracao", u"int", {}, Quando, SemNil},
    {u"Navio", u"Navio", {}, Quando, Nil},
    {u"Porto", u"Porto", {}, Quando, Nil},
    {u"Sequencia", u"int", {}, Quando, SemNil},
    {u"Terminal", u"TerminalPorto", {}, Quando, Nil},
    {u"Viagem", u"Viagem", {}, Quando, Nil},
};

// The seals are three fixed fields and not a list, so a fourth has no place in the contract. Tara
// is an int here but a decimal in kTipoContainer: 2200.5 fits the type's row but must be made
// whole before it fits this one.
constexpr Membro kContainer[] = {
    {u"Atualizar", u"boolean", {}, Quando, SemNil},
    {u"Codigo", u"int", {}, Quando, SemNil},
    {u"CodigoIntegracao", u"int", {}, Quando, SemNil},
    {u"DencidadeProduto", u"decimal", {}, Quando, SemNil},
    {u"Descricao", u"string", {}, Quando, Nil},
    {u"InativarCadastro", u"boolean", {}, Quando, SemNil},
    {u"Lacre1", u"string", {}, Quando, Nil},
    {u"Lacre2", u"string", {}, Quando, Nil},
    {u"Lacre3", u"string", {}, Quando, Nil},
    {u"Numero", u"string", {}, Quando, Nil},
    {u"PesoLiquido", u"decimal", {}, Quando, SemNil},
    {u"Tara", u"int", {}, Quando, SemNil},
    {u"TipoContainer", u"TipoContainer", {}, Quando, Nil},
    {u"TipoPropriedade", u"TipoPropriedadeContainer", {}, Quando, SemNil},
    {u"Volume", u"decimal", {}, Quando, SemNil},
};

// TEU and FFE are strings although the weights and Valor are decimals, so arithmetic on them needs
// parsing first. PesoLiquido also exists in kContainer, where it belongs to the single container
// and not to its type.
constexpr Membro kTipoContainer[] = {
    {u"Atualizar", u"boolean", {}, Quando, SemNil},
    {u"Codigo", u"int", {}, Quando, SemNil},
    {u"CodigoDocumento", u"string", {}, Quando, Nil},
    {u"CodigoIntegracao", u"int", {}, Quando, SemNil},
    {u"Descricao", u"string", {}, Quando, Nil},
    {u"FFE", u"string", {}, Quando, Nil},
    {u"InativarCadastro", u"boolean", {}, Quando, SemNil},
    {u"MetrosCubicos", u"decimal", {}, Quando, SemNil},
    {u"PesoLiquido", u"decimal", {}, Quando, SemNil},
    {u"PesoMaximo", u"decimal", {}, Quando, SemNil},
    {u"TEU", u"string", {}, Quando, Nil},
    {u"Tara", u"decimal", {}, Quando, SemNil},
    {u"Valor", u"decimal", {}, Quando, SemNil},
};

// All eight contracts share nsEmbCarga. Other groups refer to Porto, Viagem, Container and similar
// types by these exact names, so renaming an entry means searching the type strings there as well.
constexpr Contrato kContratos[] = {
    {u"Porto", nsEmbCarga, kPorto},         {u"TerminalPorto", nsEmbCarga, kTerminalPorto},
    {u"Navio", nsEmbCarga, kNavio},         {u"Viagem", nsEmbCarga, kViagem},
    {u"Schedule", nsEmbCarga, kSchedule},   {u"Transbordo", nsEmbCarga, kTransbordo},
    {u"Container", nsEmbCarga, kContainer}, {u"TipoContainer", nsEmbCarga, kTipoContainer},
};

}  // namespace

// The result is the same constant object on every call, so holding the reference for the program's
// whole life is fine. Changes to the group are made in the tables above and take effect only after
// a rebuild.
const Grupo& GrupoPortos()
{
    // The first string is a label for the group, while the contracts' own names come from
    // kContratos. Editing the label leaves those names untouched.
    static constexpr Grupo g{u"Portos, navios, viagens e containers", kContratos};
    return g;
}

}  // namespace tavro::services::freight::contratos
