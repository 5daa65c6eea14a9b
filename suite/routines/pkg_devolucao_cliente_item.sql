-- Package pkg_devolucao_cliente_item: the returned items.

CREATE OR REPLACE FUNCTION pkg_devolucao_cliente_item.numero_lote(p_id_devolucao_cliente_item numeric) RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT string_agg(numero_lote, ', ' ORDER BY numero_lote)
      FROM tavro_ven.devolucao_cliente_item_lote
     WHERE id_devolucao_cliente_item = p_id_devolucao_cliente_item
$$;
