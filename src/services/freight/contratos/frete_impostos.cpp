// Contracts of freight values, freight routes, taxes and CT-e details.
// Namespaces: Dominio.ObjetosDeValor.Embarcador.Frete, Dominio.ObjetosDeValor.Embarcador.ICMS,
// Dominio.ObjetosDeValor.CTe, Dominio.ObjetosDeValor.Embarcador.CTe.

#include "services/freight/contratos/contratos.h"

namespace tavro::services::freight::contratos {

namespace {

// Rows stand in ordinal name order, uppercase before lowercase, as in the other member tables
// here, so a new row belongs at its sorted place. Decimals are SemNil while the nested contracts
// are Nil. ComponentesAdicionais is the one list, and its sixth value repeats the element type
// name.
constexpr Membro kFreteValor[] = {
    {u"ComponentesAdicionais", u"ComponenteAdicional", {}, Quando, Nil, u"ComponenteAdicional"},
    {u"FreteFilialEmissora", u"decimal", {}, Quando, SemNil},
    {u"FreteProprio", u"decimal", {}, Quando, SemNil},
    {u"ICMS", u"ICMS", {}, Quando, Nil},
    {u"ISS", u"ISS", {}, Quando, Nil},
    {u"ValorAReceberSemImpostoIncluso", u"decimal", {}, Quando, SemNil},
    {u"ValorPrestacaoServico", u"decimal", {}, Quando, SemNil},
    {u"ValorTotalAReceber", u"decimal", {}, Quando, SemNil},
};

// ValorComponente is held here and not in Componente, so the same component description can recur
// with different amounts and flags.
constexpr Membro kComponenteAdicional[] = {
    {u"Componente", u"Componente", {}, Quando, Nil},
    {u"DescontarValorTotalAReceber", u"boolean", {}, Quando, SemNil},
    {u"IncluirBaseCalculoICMS", u"boolean", {}, Quando, SemNil},
    {u"ValorComponente", u"decimal", {}, Quando, SemNil},
};

// Both strings accept nil but TipoComponenteFrete does not, so an entry may lack its code or text
// yet cannot carry a nil type.
constexpr Membro kComponente[] = {
    {u"CodigoIntegracao", u"string", {}, Quando, Nil},
    {u"Descricao", u"string", {}, Quando, Nil},
    {u"TipoComponenteFrete", u"TipoComponenteFrete", {}, Quando, SemNil},
};

// Only CST and ObservacaoCTe accept nil. Rates, bases and amounts are SemNil, so the absence of
// the tax can be shown by nil only on the whole ICMS member of FreteValor.
constexpr Membro kICMS[] = {
    {u"Aliquota", u"decimal", {}, Quando, SemNil},
    {u"CST", u"string", {}, Quando, Nil},
    {u"ExibirNaDacte", u"boolean", {}, Quando, SemNil},
    {u"IncluirICMSBC", u"boolean", {}, Quando, SemNil},
    {u"ObservacaoCTe", u"string", {}, Quando, Nil},
    {u"PercentualInclusaoBC", u"decimal", {}, Quando, SemNil},
    {u"PercentualReducaoBC", u"decimal", {}, Quando, SemNil},
    {u"SimplesNacional", u"boolean", {}, Quando, SemNil},
    {u"ValorBaseCalculoICMS", u"decimal", {}, Quando, SemNil},
    {u"ValorCreditoPresumido", u"decimal", {}, Quando, SemNil},
    {u"ValorICMS", u"decimal", {}, Quando, SemNil},
    {u"ValorTotalTributos", u"decimal", {}, Quando, SemNil},
};

// Casing matters when matching names: Tabela is a string, while tabelas is a variant. The three
// lowercase names come last because ordinal order puts V (0x56) before r (0x72).
constexpr Membro kFreteRota[] = {
    {u"Codigo", u"string", {}, Quando, Nil},
    {u"DescricaoDestinos", u"string", {}, Quando, Nil},
    {u"Destino", u"string", {}, Quando, Nil},
    {u"ModeloVeicularCarga", u"string", {}, Quando, Nil},
    {u"Origem", u"string", {}, Quando, Nil},
    {u"Tabela", u"string", {}, Quando, Nil},
    {u"TipoCarga", u"string", {}, Quando, Nil},
    {u"ValorFrete", u"decimal", {}, Quando, SemNil},
    {u"ValorFreteAPagar", u"decimal", {}, Quando, SemNil},
    {u"ValorFreteLeilao", u"decimal", {}, Quando, SemNil},
    {u"ValorFreteOperador", u"decimal", {}, Quando, SemNil},
    {u"ValorFreteTabelaFrete", u"decimal", {}, Quando, SemNil},
    {u"ValorPedagio", u"decimal", {}, Quando, SemNil},
    {u"rotaSemFrete", u"variant", {}, Quando, Nil},
    {u"situacao", u"SituacaoRetornoFreteRota", {}, Quando, SemNil},
    {u"tabelas", u"variant", {}, Quando, Nil},
};

constexpr Membro kObservacao[] = {
    {u"Descricao", u"string", {}, Quando, Nil},
    {u"Identificador", u"string", {}, Quando, Nil},
};

// A single row is still kept as an array, the form in which kContratos takes its member lists.
constexpr Membro kModalAereoManuseio[] = {
    {u"InformacaoManuseio", u"InformacaoManuseio", {}, Quando, SemNil},
};

// Members point to contracts by name text, not by pointer, so the compiler does not catch a
// mismatch. Renaming ComponenteAdicional here, for example, also means changing both its type and
// its sixth value in kFreteValor.
constexpr Contrato kContratos[] = {
    {u"FreteValor", nsEmbFrete, kFreteValor},
    {u"ComponenteAdicional", nsEmbFrete, kComponenteAdicional},
    {u"Componente", nsEmbFrete, kComponente},
    {u"ICMS", nsEmbICMS, kICMS},
    {u"FreteRota", nsEmbFrete, kFreteRota},
    {u"Observacao", nsCTe, kObservacao},
    {u"ModalAereoManuseio", nsEmbCTe, kModalAereoManuseio},
};

}  // namespace

const Grupo& GrupoFreteImpostos()
{
    // The static object outlives the call, which keeps the returned reference valid, and constexpr
    // has it built at compile time, with no work on first use.
    static constexpr Grupo g{u"Valores de frete, rotas, impostos e detalhes do CT-e", kContratos};
    return g;
}

}  // namespace tavro::services::freight::contratos
