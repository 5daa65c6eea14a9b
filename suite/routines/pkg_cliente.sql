-- Package pkg_cliente (stand-in): credit, debt and pending orders per customer (0 when unknown),
-- the customer's situation, the SIF codes refused for a product line.

CREATE OR REPLACE FUNCTION pkg_cliente.limite_credito(p_cliente numeric) RETURNS numeric LANGUAGE sql STABLE AS
    $$ SELECT coalesce((SELECT limite_credito FROM pkg_cliente.credito_cliente WHERE codigo_cliente = p_cliente), 0) $$;

CREATE OR REPLACE FUNCTION pkg_cliente.valor_debito(p_cliente numeric) RETURNS numeric LANGUAGE sql STABLE AS
    $$ SELECT coalesce((SELECT valor_debito FROM pkg_cliente.credito_cliente WHERE codigo_cliente = p_cliente), 0) $$;

CREATE OR REPLACE FUNCTION pkg_cliente.pedidos_pendentes(p_cliente numeric, p_pedido numeric, p_categoria numeric)
    RETURNS numeric LANGUAGE sql STABLE AS
    $$ SELECT coalesce((SELECT pedidos_pendentes FROM pkg_cliente.credito_cliente WHERE codigo_cliente = p_cliente), 0) $$;

CREATE OR REPLACE FUNCTION pkg_cliente.descricao_situacao(p_cliente numeric) RETURNS varchar LANGUAGE sql STABLE AS
    $$ SELECT coalesce((SELECT descricao_situacao FROM pkg_cliente.credito_cliente WHERE codigo_cliente = p_cliente), 'NORMAL') $$;

DROP FUNCTION IF EXISTS pkg_cliente.sif_bloqueado(numeric);
CREATE FUNCTION pkg_cliente.sif_bloqueado(p_id_linha_cliente numeric) RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT string_agg(r.codigo_sif, ', ' ORDER BY r.id_restricao_sif_cliente)::varchar
      FROM tavro_ven.restricao_sif_cliente r
     WHERE r.id_linha_cliente = p_id_linha_cliente
$$;
