-- Routines of schema tavro_pcp: the export contracts of the notes.

-- The contract number of an outbound note; null when it has none.
CREATE OR REPLACE FUNCTION tavro_pcp.numero_contrato(p_sequencial_nota_saida numeric) RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT numero_contrato FROM tavro_pcp.contrato_nota WHERE sequencial_nota_saida = p_sequencial_nota_saida
$$;
