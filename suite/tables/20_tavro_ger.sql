-- Schema tavro_ger: approval levels.

CREATE TABLE IF NOT EXISTS tavro_ger.tipo_alcada (
    id_tipo_alcada numeric(10) NOT NULL,
    CONSTRAINT pk_tipo_alcada PRIMARY KEY (id_tipo_alcada)
);
ALTER TABLE tavro_ger.tipo_alcada ADD COLUMN IF NOT EXISTS descricao varchar(60);

-- Commitments a supplier row names (read only by the supplier screen).
CREATE TABLE IF NOT EXISTS tavro_ger.empenho (
    codigo_empenho numeric(10) NOT NULL,
    descricao      varchar(60),
    CONSTRAINT pk_empenho PRIMARY KEY (codigo_empenho)
);
