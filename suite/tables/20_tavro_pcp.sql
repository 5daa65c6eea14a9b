-- Schema tavro_pcp: the export contracts of the notes.

CREATE TABLE IF NOT EXISTS tavro_pcp.contrato_nota (
    sequencial_nota_saida numeric(12) NOT NULL,
    numero_contrato       varchar(30) NOT NULL,
    CONSTRAINT pk_contrato_nota PRIMARY KEY (sequencial_nota_saida)
);
