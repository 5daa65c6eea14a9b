#pragma once
// The contracts that the freight platform's document services (INFe, ICTe, IMDFe) have beside the
// load service's: their records, enumerations, byte stream and result wrappers, in the tables' form
// of contratos.h. Every member of these services is optional; string, record and array members are
// nillable, value members only where the row says so.

#include "services/freight/contratos/contratos.h"

#include <vector>

namespace tavro::services::freight {

using soap::Fluxo;
using soap::Nulo;

// The platform namespaces (N) that only the document services use.
inline constexpr char16_t nsMDFe[] = u"Dominio.ObjetosDeValor.MDFe";
inline constexpr char16_t nsEmbEscrituracao[] = u"Dominio.ObjetosDeValor.Embarcador.Escrituracao";
inline constexpr char16_t nsWSNFe[] = u"Dominio.ObjetosDeValor.WebService.NFe";
inline constexpr char16_t nsWSMDFe[] = u"Dominio.ObjetosDeValor.WebService.MDFe";
inline constexpr char16_t nsWSOcorrencia[] = u"Dominio.ObjetosDeValor.WebService.Ocorrencia";
// The stream-message namespace ([freight] message_namespace), which is no data-contract namespace.
inline constexpr char16_t nsMensagem[] = u"Message";

namespace contratos {

// Members of the document services' records.
constexpr Membro Texto(const char16_t* nome)
{
    return {nome, u"string", nullptr, Quando, Nil};
}
constexpr Membro Valor(const char16_t* nome, const char16_t* tipo, Nulo nulo = SemNil)
{
    return {nome, tipo, nullptr, Quando, nulo};
}
constexpr Membro Registro(const char16_t* nome, const char16_t* tipo, const char16_t* ns = nullptr)
{
    return {nome, tipo, ns, Quando, Nil};
}
constexpr Membro Lista(const char16_t* nome, const char16_t* item, const char16_t* ns = nullptr)
{
    return {nome, item, ns, Quando, Nil, item};
}

// Per service its records, enumerations and byte stream, and its wrappers.
const Grupo& GrupoNFe();
std::span<const Embrulho> EmbrulhosNFe();
const Grupo& GrupoCTe();
std::span<const Embrulho> EmbrulhosCTe();
const Grupo& GrupoMDFe();
std::span<const Embrulho> EmbrulhosMDFe();

}  // namespace contratos

}  // namespace tavro::services::freight
