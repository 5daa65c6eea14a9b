#pragma once
// The titles lisardo's duplicates print, unpaid ones with their customer: the layout's statement
// filters them by the selection, the host's key check reads each selected key by the same lines.

#include <QStringList>

namespace tavro::printing::duplicatas::lisardo {

// The statement's FROM and WHERE part (the alias titulo), without the selection's condition.
inline const QStringList kTitulosOrigem = {
    "  from tavro_fin.titulo_receber titulo",
    "  left join tavro_fin.relacionamento_titulo_receber rel on rel.sequencial_titulo_receber = titulo.sequencial_titulo_receber",
    "  left join tavro_ven.pedido ped on ped.sequencial_pedido = rel.sequencial_pedido",
    "  left join tavro_mat.nota_saida ns on ns.sequencial_pedido = ped.sequencial_pedido",
    "   and coalesce(rel.sequencial_nota_saida, ns.sequencial_nota_saida) = ns.sequencial_nota_saida",
    "  join tavro_fin.cliente cli on cli.codigo_cliente = coalesce(ns.codigo_cliente, ped.codigo_cliente)",
    "  left join tavro_ven.representante rep on rep.codigo_representante = ped.codigo_representante",
    "  left join tavro_fin.especie_cobranca ec on ec.codigo_especie_cobranca = ped.codigo_especie_cobranca",
    "  left join tavro.config_tavro c on true",
    " where titulo.data_baixa is null",
};

}  // namespace tavro::printing::duplicatas::lisardo
