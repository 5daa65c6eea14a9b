// The result wrappers' members, built from their family, and the load service's wrappers that the
// document services answer with. Namespace: VUR.WebService.

#include "services/freight/contratos/documentos.h"

namespace tavro::services::freight::contratos {

namespace {

// Payload namespaces are given only for Protocolos here; the rows that carry a page or
// RetornoSolicitacaoCancelamento leave theirs out. The last row needs two nullptr placeholders to
// reach the nil column.
constexpr Embrulho kCompartilhados[] = {
    {u"PaginacaoOfint", Embrulho::Pagina, u"int"},
    {u"PaginacaoOfProtocolosVQbIXuKl", Embrulho::Pagina, u"Protocolos", nsWSCarga},
    {u"RetornoOfboolean", Embrulho::Retorno, u"boolean", nullptr, nullptr, SemNil},
    {u"RetornoOfint", Embrulho::Retorno, u"int", nullptr, nullptr, SemNil},
    {u"RetornoOfstring", Embrulho::Retorno, u"string"},
    {u"RetornoOfPaginacaoOfint51p1vPsU", Embrulho::Retorno, u"PaginacaoOfint"},
    {u"RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU", Embrulho::Retorno, u"PaginacaoOfProtocolosVQbIXuKl"},
    {u"RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX", Embrulho::Retorno, u"RetornoSolicitacaoCancelamento",
     nullptr, nullptr, SemNil},
};

}  // namespace

Embrulhos::Embrulhos(std::span<const Embrulho> linhas)
{
    // One member list is pushed per row, so the outer list does not reallocate during the loop.
    m_membros.reserve(linhas.size());
    for (const Embrulho& e : linhas) {
        // Only the payload member varies by row: Itens for a page, Objeto for a result. Objeto is
        // written out in full because its nil mark and item name come from the row.
        if (e.familia == Embrulho::Pagina)
            m_membros.push_back({Lista(u"Itens", e.objeto, e.objetoNs), Valor(u"NumeroTotalDeRegistro", u"int")});
        else
            m_membros.push_back({
                Valor(u"CodigoMensagem", u"int"),
                Texto(u"DataRetorno"),
                Texto(u"Mensagem"),
                {u"Objeto", e.objeto, e.objetoNs, Quando, e.nulo, e.item},
                Valor(u"Status", u"boolean"),
            });
        // Reads the list pushed just above, so it has to stay after both branches.
        m_contratos.push_back(Contrato{e.nome, nsWebServiceVUR, m_membros.back()});
    }
}

std::span<const Embrulho> EmbrulhosCompartilhados() { return kCompartilhados; }

}  // namespace tavro::services::freight::contratos
