// The load service's wrappers that the document services answer with. Namespace: VUR.WebService.

#include "services/freight/contratos/documentos.h"

namespace tavro::services::freight::contratos {

namespace {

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

std::span<const Embrulho> EmbrulhosCompartilhados() { return kCompartilhados; }

}  // namespace tavro::services::freight::contratos
