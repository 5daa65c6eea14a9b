/*
 * Gathers the contract groups into one list by calling each group function and keeping the address
 * of the object it returns.
 */
#include "services/freight/contratos/contratos.h"

namespace tavro::services::freight::contratos {

std::span<const Grupo* const> GruposCargas()
{
    // Static storage keeps the array alive after the call; with an automatic array the returned
    // span would dangle.
    static const Grupo* const grupos[] = {
        &GrupoRetornos(),
        &GrupoCargaIntegracao(),
        &GrupoBooking(),
        &GrupoCargasPedidos(),
        &GrupoProtocolosConsultas(),
        &GrupoCTeRegistros(),
        &GrupoModaisDocumentos(),
        &GrupoCTeEnvio(),
        &GrupoNotasFiscais(),
        &GrupoPessoasLugares(),
        &GrupoPartesRaiz(),
        &GrupoFrota(),
        &GrupoPortos(),
        &GrupoCatalogoCargas(),
        &GrupoPedidosProdutos(),
        &GrupoCancelamentosResumos(),
        &GrupoFreteImpostos(),
        &GrupoTransporteAgrupamento(),
        &GrupoEnumeracoes(),
    };
    return grupos;
}

}  // namespace tavro::services::freight::contratos
