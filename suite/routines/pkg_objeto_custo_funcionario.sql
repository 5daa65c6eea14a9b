-- Package pkg_objeto_custo_funcionario: the cost objects an employee may use.

-- The level of a cost object by its classification: the number of its dot-separated parts
-- ("1" is 1, "1.02.003" is 3); 0 for an empty classification.
CREATE OR REPLACE FUNCTION pkg_objeto_custo_funcionario.nivel(p_classificacao text) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
    SELECT count(*)::numeric
      FROM regexp_split_to_table(coalesce(trim(p_classificacao), ''), '\.') AS parte
     WHERE parte <> ''
$$;
