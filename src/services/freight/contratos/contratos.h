#pragma once
// The freight platform's data contracts as data, in the binding tables' form (platform/soap/tabelas.h):
// per type one table of members in wire order with their rules, per enumeration its value names. A
// namespace is named by its platform name N (the .NET namespace); its URI comes from the settings
// (espacos.h). The catalogue (catalogo.h) builds the run time's type descriptions from these tables.

#include "platform/soap/tabelas.h"

#include <vector>

namespace tavro::services::freight {

using soap::Contrato;
using soap::Enumeracao;
using soap::Grupo;
using soap::Membro;
using soap::Nil;
using soap::Nulo;
using soap::Quando;
using soap::SemNil;
using soap::Sempre;

// The platform namespaces (N).
inline constexpr char16_t nsEnumeradores[] = u"Dominio.Enumeradores";
inline constexpr char16_t nsObjetosDeValor[] = u"Dominio.ObjetosDeValor";
inline constexpr char16_t nsCTe[] = u"Dominio.ObjetosDeValor.CTe";
inline constexpr char16_t nsEmbCTe[] = u"Dominio.ObjetosDeValor.Embarcador.CTe";
inline constexpr char16_t nsEmbCarga[] = u"Dominio.ObjetosDeValor.Embarcador.Carga";
inline constexpr char16_t nsEmbCargaMontagemCarga[] = u"Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga";
inline constexpr char16_t nsEmbConfiguracaoContabil[] = u"Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil";
inline constexpr char16_t nsEmbDocumentos[] = u"Dominio.ObjetosDeValor.Embarcador.Documentos";
inline constexpr char16_t nsEmbEnumeradores[] = u"Dominio.ObjetosDeValor.Embarcador.Enumeradores";
inline constexpr char16_t nsEmbFilial[] = u"Dominio.ObjetosDeValor.Embarcador.Filial";
inline constexpr char16_t nsEmbFinanceiro[] = u"Dominio.ObjetosDeValor.Embarcador.Financeiro";
inline constexpr char16_t nsEmbFrete[] = u"Dominio.ObjetosDeValor.Embarcador.Frete";
inline constexpr char16_t nsEmbFrota[] = u"Dominio.ObjetosDeValor.Embarcador.Frota";
inline constexpr char16_t nsEmbICMS[] = u"Dominio.ObjetosDeValor.Embarcador.ICMS";
inline constexpr char16_t nsEmbISS[] = u"Dominio.ObjetosDeValor.Embarcador.ISS";
inline constexpr char16_t nsEmbLocalidade[] = u"Dominio.ObjetosDeValor.Embarcador.Localidade";
inline constexpr char16_t nsEmbLogistica[] = u"Dominio.ObjetosDeValor.Embarcador.Logistica";
inline constexpr char16_t nsEmbNFe[] = u"Dominio.ObjetosDeValor.Embarcador.NFe";
inline constexpr char16_t nsEmbPedido[] = u"Dominio.ObjetosDeValor.Embarcador.Pedido";
inline constexpr char16_t nsEmbPessoas[] = u"Dominio.ObjetosDeValor.Embarcador.Pessoas";
inline constexpr char16_t nsEmbProdutos[] = u"Dominio.ObjetosDeValor.Embarcador.Produtos";
inline constexpr char16_t nsEmbUsuarios[] = u"Dominio.ObjetosDeValor.Embarcador.Usuarios";
inline constexpr char16_t nsEnumerador[] = u"Dominio.ObjetosDeValor.Enumerador";
inline constexpr char16_t nsWS[] = u"Dominio.ObjetosDeValor.WebService";
inline constexpr char16_t nsWSCTe[] = u"Dominio.ObjetosDeValor.WebService.CTe";
inline constexpr char16_t nsWSCarga[] = u"Dominio.ObjetosDeValor.WebService.Carga";
inline constexpr char16_t nsWSCargaAgrupamento[] = u"Dominio.ObjetosDeValor.WebService.Carga.Agrupamento";
inline constexpr char16_t nsWSCargaResumo[] = u"Dominio.ObjetosDeValor.WebService.Carga.Resumo";
inline constexpr char16_t nsWSCargaCancelamento[] = u"Dominio.ObjetosDeValor.WebService.CargaCancelamento";
inline constexpr char16_t nsWSCarregamentoEncaixeRetira[] = u"Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira";
inline constexpr char16_t nsWSGestaoPatio[] = u"Dominio.ObjetosDeValor.WebService.GestaoPatio";
inline constexpr char16_t nsWSPedido[] = u"Dominio.ObjetosDeValor.WebService.Pedido";
inline constexpr char16_t nsWSRest[] = u"Dominio.ObjetosDeValor.WebService.Rest";
inline constexpr char16_t nsWSRestZivivari[] = u"Dominio.ObjetosDeValor.WebService.Rest.Zivivari";
inline constexpr char16_t nsWebServiceVUR[] = u"VUR.WebService";

namespace contratos {

// A result wrapper of VUR.WebService: a "RetornoOf" one (CodigoMensagem, DataRetorno, Mensagem, Objeto,
// Status) with its payload, or a "PaginacaoOf" page (Itens, NumeroTotalDeRegistro) of payload items.
struct Embrulho {
    enum Familia : unsigned char { Retorno, Pagina };
    const char16_t* nome;
    Familia familia;
    const char16_t* objeto;  // payload type word (for an array or a page, its items')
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

// The load service's 38 wrappers.
const Grupo& GrupoRetornos();
const Grupo& GrupoCargaIntegracao();
const Grupo& GrupoBooking();
const Grupo& GrupoCargasPedidos();
const Grupo& GrupoProtocolosConsultas();
const Grupo& GrupoCTeRegistros();
const Grupo& GrupoModaisDocumentos();
const Grupo& GrupoCTeEnvio();
const Grupo& GrupoNotasFiscais();
const Grupo& GrupoPessoasLugares();
const Grupo& GrupoPartesRaiz();
const Grupo& GrupoFrota();
const Grupo& GrupoPortos();
const Grupo& GrupoCatalogoCargas();
const Grupo& GrupoPedidosProdutos();
const Grupo& GrupoCancelamentosResumos();
const Grupo& GrupoFreteImpostos();
const Grupo& GrupoTransporteAgrupamento();
const Grupo& GrupoEnumeracoes();

// Every group of the load service, in the order above.
std::span<const Grupo* const> GruposCargas();

}  // namespace contratos

}  // namespace tavro::services::freight
