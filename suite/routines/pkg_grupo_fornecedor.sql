-- Package pkg_grupo_fornecedor: the families and groups a supplier delivers.

-- Links the supplier to a group of a family; group 0 links every active group of the family,
-- family 0 every active group of every family. Links the supplier already has stay as they are.
CREATE OR REPLACE FUNCTION pkg_grupo_fornecedor.incluir(p_codigo_familia numeric, p_codigo_fornecedor numeric,
                                                        p_codigo_grupo numeric) RETURNS void
LANGUAGE sql AS $$
    INSERT INTO tavro_mat.grupo_fornecedor (codigo_fornecedor, codigo_familia, codigo_grupo)
    SELECT p_codigo_fornecedor, g.codigo_familia, g.codigo_grupo
      FROM tavro_mat.grupo g
     WHERE coalesce(g.ativo, 1) = 1
       AND (coalesce(p_codigo_familia, 0) = 0 OR g.codigo_familia = p_codigo_familia)
       AND (coalesce(p_codigo_familia, 0) = 0 OR coalesce(p_codigo_grupo, 0) = 0 OR g.codigo_grupo = p_codigo_grupo)
    ON CONFLICT DO NOTHING
$$;
