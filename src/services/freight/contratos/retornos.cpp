// The result and page wrappers of namespace VUR.WebService: one row per instantiation, its payload
// and, for a result wrapper, whether Objeto may be nil. The members are those of the two families.

#include "services/freight/contratos/contratos.h"

#include <array>

namespace tavro::services::freight::contratos {

namespace {

struct Instancia {
    const char16_t* nome;
    const char16_t* tipo;           // the payload's type word; for an array payload its item's
    const char16_t* ns = nullptr;   // N of the payload's type
    const char16_t* item = nullptr; // set for an array payload
    Nulo objetoNulo = Nil;          // result wrappers: whether Objeto may carry nil
};

// Page wrappers: Itens is an array of tipo.
constexpr Instancia kPaginas[] = {
    {u"PaginacaoOfCarregamentoYCIsJlsP", u"Carregamento", nsEmbCarga, u"Carregamento"},
    {u"PaginacaoOfModeloVeicularYCIsJlsP", u"ModeloVeicular", nsEmbCarga, u"ModeloVeicular"},
    {u"PaginacaoOfProtocolosVQbIXuKl", u"Protocolos", nsWSCarga, u"Protocolos"},
    {u"PaginacaoOfProtocolosoGuvdyq5", u"Protocolos", nsEmbDocumentos, u"Protocolos"},
    {u"PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H", u"RetornoAlteracaoPedido", nsWSPedido, u"RetornoAlteracaoPedido"},
    {u"PaginacaoOfTipoCargaEmbarcadorYCIsJlsP", u"TipoCargaEmbarcador", nsEmbCarga, u"TipoCargaEmbarcador"},
    {u"PaginacaoOfTipoOperacaoYCIsJlsP", u"TipoOperacao", nsEmbCarga, u"TipoOperacao"},
    {u"PaginacaoOfValePedagioVQbIXuKl", u"ValePedagio", nsWSCarga, u"ValePedagio"},
    {u"PaginacaoOfint", u"int", nullptr, u"int"},
};

// Result wrappers: Objeto is tipo (an array of it with item).
constexpr Instancia kRetornos[] = {
    {u"RetornoOfAgrupamentoCargaYCIsJlsP", u"AgrupamentoCarga", nsEmbCarga},
    {u"RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl", u"CargaAgrupadaAguardandoIntegracao", nsWSCarga,
     u"CargaAgrupadaAguardandoIntegracao"},
    {u"RetornoOfArrayOfCargaCancelamentog6I2ue_Sm", u"CargaCancelamento", nsWSCargaCancelamento, u"CargaCancelamento"},
    {u"RetornoOfArrayOfCargaIntegracaoVQbIXuKl", u"CargaIntegracao", nsWSCarga, u"CargaIntegracao"},
    {u"RetornoOfArrayOfCargaSituacaoVQbIXuKl", u"CargaSituacao", nsWSCarga, u"CargaSituacao"},
    {u"RetornoOfArrayOfCargaVQbIXuKl", u"Carga", nsWSCarga, u"Carga"},
    {u"RetornoOfArrayOfDocumentacaooGuvdyq5", u"Documentacao", nsEmbDocumentos, u"Documentacao"},
    {u"RetornoOfArrayOfEDINotfisYCIsJlsP", u"EDINotfis", nsEmbCarga, u"EDINotfis"},
    {u"RetornoOfArrayOfProtocolosVQbIXuKl", u"Protocolos", nsWSCarga, u"Protocolos"},
    {u"RetornoOfArrayOfRateioFreteProdutoknUzgH84", u"RateioFreteProduto", nsEmbPedido, u"RateioFreteProduto"},
    {u"RetornoOfArrayOfstringuHEDJ7Dj", u"string", nullptr, u"string"},
    {u"RetornoOfCargaCancelamentoVQbIXuKl", u"CargaCancelamento", nsWSCarga},
    {u"RetornoOfCargaVQbIXuKl", u"Carga", nsWSCarga},
    {u"RetornoOfCargapqvO6z3K", u"Carga", nsWSCargaResumo},
    {u"RetornoOfCarregamentoPreCargaYCIsJlsP", u"CarregamentoPreCarga", nsEmbCarga},
    {u"RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU", u"PaginacaoOfCarregamentoYCIsJlsP", nsVUR},
    {u"RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU", u"PaginacaoOfModeloVeicularYCIsJlsP", nsVUR},
    {u"RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU", u"PaginacaoOfProtocolosVQbIXuKl", nsVUR},
    {u"RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU", u"PaginacaoOfProtocolosoGuvdyq5", nsVUR},
    {u"RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU", u"PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H", nsVUR},
    {u"RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU", u"PaginacaoOfTipoCargaEmbarcadorYCIsJlsP", nsVUR},
    {u"RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU", u"PaginacaoOfTipoOperacaoYCIsJlsP", nsVUR},
    {u"RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU", u"PaginacaoOfValePedagioVQbIXuKl", nsVUR},
    {u"RetornoOfPaginacaoOfint51p1vPsU", u"PaginacaoOfint", nsVUR},
    {u"RetornoOfProtocolosVQbIXuKl", u"Protocolos", nsWSCarga},
    {u"RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX", u"RetornoSolicitacaoCancelamento", nsEmbEnumeradores, nullptr,
     SemNil},
    {u"RetornoOfboolean", u"boolean", nullptr, nullptr, SemNil},
    {u"RetornoOfint", u"int", nullptr, nullptr, SemNil},
    {u"RetornoOfstring", u"string"},
};

struct Tabelas {
    std::array<std::array<Membro, 2>, std::size(kPaginas)> paginas;
    std::array<std::array<Membro, 5>, std::size(kRetornos)> retornos;
    std::array<Contrato, std::size(kPaginas) + std::size(kRetornos)> contratos;

    Tabelas()
    {
        size_t c = 0;
        for (size_t i = 0; i < std::size(kPaginas); ++i) {
            const Instancia& p = kPaginas[i];
            paginas[i] = {{
                {u"Itens", p.tipo, p.ns, Quando, Nil, p.item},
                {u"NumeroTotalDeRegistro", u"int", {}, Quando, SemNil},
            }};
            contratos[c++] = {p.nome, nsVUR, paginas[i]};
        }
        for (size_t i = 0; i < std::size(kRetornos); ++i) {
            const Instancia& r = kRetornos[i];
            retornos[i] = {{
                {u"CodigoMensagem", u"int", {}, Quando, SemNil},
                {u"DataRetorno", u"string", {}, Quando, Nil},
                {u"Mensagem", u"string", {}, Quando, Nil},
                {u"Objeto", r.tipo, r.ns, Quando, r.objetoNulo, r.item},
                {u"Status", u"boolean", {}, Quando, SemNil},
            }};
            contratos[c++] = {r.nome, nsVUR, retornos[i]};
        }
    }
};

}  // namespace

const Grupo& GrupoRetornos()
{
    static const Tabelas t;
    static const Grupo g{u"Retornos e paginações", t.contratos};
    return g;
}

}  // namespace tavro::services::freight::contratos
