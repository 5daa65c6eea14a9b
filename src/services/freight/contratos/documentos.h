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
inline constexpr char16_t nsWebServiceVUR[] = u"VUR.WebService";
inline constexpr char16_t nsMDFe[] = u"Dominio.ObjetosDeValor.MDFe";
inline constexpr char16_t nsEmbEscrituracao[] = u"Dominio.ObjetosDeValor.Embarcador.Escrituracao";
inline constexpr char16_t nsWSNFe[] = u"Dominio.ObjetosDeValor.WebService.NFe";
inline constexpr char16_t nsWSMDFe[] = u"Dominio.ObjetosDeValor.WebService.MDFe";
inline constexpr char16_t nsWSOcorrencia[] = u"Dominio.ObjetosDeValor.WebService.Ocorrencia";
// The stream-message namespace ([freight] message_namespace), which is no data-contract namespace.
inline constexpr char16_t nsMensagem[] = u"Message";

namespace contratos {

// Members of the document services' records.
constexpr Membro Texto(const char16_t* nome) { return {nome, u"string", nullptr, Quando, Nil}; }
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

// A result wrapper of VUR.WebService: a "RetornoOf" one (CodigoMensagem, DataRetorno, Mensagem, Objeto,
// Status) with its payload, or a "PaginacaoOf" page (Itens, NumeroTotalDeRegistro) of payload items.
struct Embrulho {
    enum Familia : unsigned char { Retorno, Pagina };
    const char16_t* nome;
    Familia familia;
    const char16_t* objeto;          // payload type word (for an array or a page, its items')
    const char16_t* objetoNs = nullptr;
    const char16_t* item = nullptr;  // an array payload's item name; a page's is the item type's name
    Nulo nulo = Nil;                 // Objeto's mark: not nillable for int, boolean and enumeration payloads
};

// The contracts of the wrappers, members built from the family (built once, at stable addresses).
class Embrulhos {
public:
    explicit Embrulhos(std::span<const Embrulho> linhas);
    std::span<const Contrato> Contratos() const { return m_contratos; }

private:
    std::vector<std::vector<Membro>> m_membros;
    std::vector<Contrato> m_contratos;
};

// Per service its records, enumerations and byte stream, and its wrappers.
const Grupo& GrupoNFe();
std::span<const Embrulho> EmbrulhosNFe();
const Grupo& GrupoCTe();
std::span<const Embrulho> EmbrulhosCTe();
const Grupo& GrupoMDFe();
std::span<const Embrulho> EmbrulhosMDFe();
// The load service's wrappers that the document services answer with; the catalogue takes those that
// its base, the load service's catalogue, does not declare itself.
std::span<const Embrulho> EmbrulhosCompartilhados();

}  // namespace contratos

}  // namespace tavro::services::freight
