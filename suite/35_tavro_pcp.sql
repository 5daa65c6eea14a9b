-- Schema tavro_pcp: the export contracts of the notes.
CREATE SCHEMA IF NOT EXISTS tavro_pcp;

CREATE TABLE IF NOT EXISTS tavro_pcp.contrato_nota (
    sequencial_nota_saida numeric(12) NOT NULL,
    numero_contrato       varchar(30) NOT NULL,
    CONSTRAINT pk_contrato_nota PRIMARY KEY (sequencial_nota_saida)
);

-- The contract number of an outbound note; null when it has none.
CREATE OR REPLACE FUNCTION tavro_pcp.numero_contrato(p_sequencial_nota_saida numeric) RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT numero_contrato FROM tavro_pcp.contrato_nota WHERE sequencial_nota_saida = p_sequencial_nota_saida
$$;
