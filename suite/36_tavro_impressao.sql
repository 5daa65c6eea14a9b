-- Functions of schema tavro that the printed notes call.

-- The state registration as a note prints it: "ISENTO" for an exempt person (TIPO_PESSOA 'E') or an
-- empty registration, otherwise the registration as stored, in capitals.
CREATE OR REPLACE FUNCTION tavro.formata_rg_inscricao(p_inscricao varchar, p_tipo_pessoa varchar, p_uf varchar)
RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN p_tipo_pessoa = 'E' OR trim(coalesce(p_inscricao, '')) = '' THEN 'ISENTO'
                ELSE upper(trim(p_inscricao)) END
$$;
