// The result and page wrappers of namespace VUR.WebService: one row per instantiation with its
// payload and, for a result wrapper, whether Objeto may be nil; the members are those of the two
// families.

#include "services/freight/contratos/contratos.h"

namespace tavro::services::freight::contratos {

namespace {

using E = Embrulho;

// Columns are wrapper name, family, payload word, payload namespace, item name and nil mark;
// shorter rows leave the rest to the defaults of Embrulho. The payload word alone does not
// identify a type: Carga is taken from nsWSCarga in one row and from nsWSCargaResumo in another,
// so word and namespace must be changed together. A RetornoOfPaginacaoOf row must spell its
// payload exactly like the name of a page row above it. For example,
// RetornoOfPaginacaoOfint51p1vPsU carries PaginacaoOfint in Objeto, and that row in turn makes
// Itens an array of int.
constexpr Embrulho kRetornos[] = {
    // Page wrappers: Itens is an array of the payload.
    {u"PaginacaoOfCarregamentoYCIsJlsP", E::Pagina, u"Carregamento", nsEmbCarga},
    {u"PaginacaoOfModeloVeicularYCIsJlsP", E::Pagina, u"ModeloVeicular", nsEmbCarga},
    {u"PaginacaoOfProtocolosVQbIXuKl", E::Pagina, u"Protocolos", nsWSCarga},
    {u"PaginacaoOfProtocolosoGuvdyq5", E::Pagina, u"Protocolos", nsEmbDocumentos},
    {u"PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H", E::Pagina, u"RetornoAlteracaoPedido", nsWSPedido},
    {u"PaginacaoOfTipoCargaEmbarcadorYCIsJlsP", E::Pagina, u"TipoCargaEmbarcador", nsEmbCarga},
    {u"PaginacaoOfTipoOperacaoYCIsJlsP", E::Pagina, u"TipoOperacao", nsEmbCarga},
    {u"PaginacaoOfValePedagioVQbIXuKl", E::Pagina, u"ValePedagio", nsWSCarga},
    {u"PaginacaoOfint", E::Pagina, u"int"},
    // Result wrappers: Objeto is the payload (an array of it with an item name).
    {u"RetornoOfAgrupamentoCargaYCIsJlsP", E::Retorno, u"AgrupamentoCarga", nsEmbCarga},
    {u"RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl", E::Retorno, u"CargaAgrupadaAguardandoIntegracao", nsWSCarga,
     u"CargaAgrupadaAguardandoIntegracao"},
    {u"RetornoOfArrayOfCargaCancelamentog6I2ue_Sm", E::Retorno, u"CargaCancelamento", nsWSCargaCancelamento,
     u"CargaCancelamento"},
    {u"RetornoOfArrayOfCargaIntegracaoVQbIXuKl", E::Retorno, u"CargaIntegracao", nsWSCarga, u"CargaIntegracao"},
    {u"RetornoOfArrayOfCargaSituacaoVQbIXuKl", E::Retorno, u"CargaSituacao", nsWSCarga, u"CargaSituacao"},
    {u"RetornoOfArrayOfCargaVQbIXuKl", E::Retorno, u"Carga", nsWSCarga, u"Carga"},
    {u"RetornoOfArrayOfDocumentacaooGuvdyq5", E::Retorno, u"Documentacao", nsEmbDocumentos, u"Documentacao"},
    {u"RetornoOfArrayOfEDINotfisYCIsJlsP", E::Retorno, u"EDINotfis", nsEmbCarga, u"EDINotfis"},
    {u"RetornoOfArrayOfProtocolosVQbIXuKl", E::Retorno, u"Protocolos", nsWSCarga, u"Protocolos"},
    {u"RetornoOfArrayOfRateioFreteProdutoknUzgH84", E::Retorno, u"RateioFreteProduto", nsEmbPedido, u"RateioFreteProduto"},
    {u"RetornoOfArrayOfstringuHEDJ7Dj", E::Retorno, u"string", nullptr, u"string"},
    {u"RetornoOfCargaCancelamentoVQbIXuKl", E::Retorno, u"CargaCancelamento", nsWSCarga},
    {u"RetornoOfCargaVQbIXuKl", E::Retorno, u"Carga", nsWSCarga},
    {u"RetornoOfCargapqvO6z3K", E::Retorno, u"Carga", nsWSCargaResumo},
    {u"RetornoOfCarregamentoPreCargaYCIsJlsP", E::Retorno, u"CarregamentoPreCarga", nsEmbCarga},
    {u"RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU", E::Retorno, u"PaginacaoOfCarregamentoYCIsJlsP", nsWebServiceVUR},
    {u"RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU", E::Retorno, u"PaginacaoOfModeloVeicularYCIsJlsP", nsWebServiceVUR},
    {u"RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU", E::Retorno, u"PaginacaoOfProtocolosVQbIXuKl", nsWebServiceVUR},
    {u"RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU", E::Retorno, u"PaginacaoOfProtocolosoGuvdyq5", nsWebServiceVUR},
    {u"RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU", E::Retorno, u"PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H",
     nsWebServiceVUR},
    {u"RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU", E::Retorno, u"PaginacaoOfTipoCargaEmbarcadorYCIsJlsP",
     nsWebServiceVUR},
    {u"RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU", E::Retorno, u"PaginacaoOfTipoOperacaoYCIsJlsP", nsWebServiceVUR},
    {u"RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU", E::Retorno, u"PaginacaoOfValePedagioVQbIXuKl", nsWebServiceVUR},
    {u"RetornoOfPaginacaoOfint51p1vPsU", E::Retorno, u"PaginacaoOfint", nsWebServiceVUR},
    {u"RetornoOfProtocolosVQbIXuKl", E::Retorno, u"Protocolos", nsWSCarga},
    {u"RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX", E::Retorno, u"RetornoSolicitacaoCancelamento", nsEmbEnumeradores,
     nullptr, SemNil},
    {u"RetornoOfboolean", E::Retorno, u"boolean", nullptr, nullptr, SemNil},
    {u"RetornoOfint", E::Retorno, u"int", nullptr, nullptr, SemNil},
    {u"RetornoOfstring", E::Retorno, u"string"},
};

}  // namespace

// Turns each row into one member list and one contract, in row order, so the two lists run in
// parallel. The payload columns reach only Itens or Objeto; the remaining members are fixed by the
// family.
Embrulhos::Embrulhos(std::span<const Embrulho> linhas)
{
    // Each row pushes exactly one member list, so this capacity keeps the outer list from
    // reallocating while contracts are being built from its elements.
    m_membros.reserve(linhas.size());
    for (const Embrulho& e : linhas) {
        // Pages name their array items by the payload word and do not read the row's item or nil
        // columns: the ModeloVeicular row gives Itens with items called ModeloVeicular. A family
        // other than Pagina takes the result shape, where the item name decides between a single
        // payload and an array, so a new family needs its own branch here.
        if (e.familia == Embrulho::Pagina)
            m_membros.push_back({
                {u"Itens", e.objeto, e.objetoNs, Quando, Nil, e.objeto},
                {u"NumeroTotalDeRegistro", u"int", nullptr, Quando, SemNil},
            });
        else
            m_membros.push_back({
                {u"CodigoMensagem", u"int", nullptr, Quando, SemNil},
                {u"DataRetorno", u"string", nullptr, Quando, Nil},
                {u"Mensagem", u"string", nullptr, Quando, Nil},
                {u"Objeto", e.objeto, e.objetoNs, Quando, e.nulo, e.item},
                {u"Status", u"boolean", nullptr, Quando, SemNil},
            });
        // Must follow the push, since back() is the list just built for this row. The wrapper
        // itself is filed under nsWebServiceVUR whatever the namespace of its payload; that is the
        // namespace the RetornoOfPaginacaoOf rows refer to.
        m_contratos.push_back(Contrato{e.nome, nsWebServiceVUR, m_membros.back()});
    }
}

const Grupo& GrupoRetornos()
{
    // Declared before the group because the group is made from its contracts. Both are built once,
    // on the first call, and last until program exit, so the returned reference stays valid for
    // callers.
    static const Embrulhos e(kRetornos);
    static const Grupo g{u"Retornos e paginações", e.Contratos()};
    return g;
}

}  // namespace tavro::services::freight::contratos
