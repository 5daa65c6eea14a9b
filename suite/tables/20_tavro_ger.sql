-- Schema tavro_ger: approval levels.

CREATE TABLE IF NOT EXISTS tavro_ger.tipo_alcada (
    id_tipo_alcada numeric(10) NOT NULL,
    CONSTRAINT pk_tipo_alcada PRIMARY KEY (id_tipo_alcada)
);
ALTER TABLE tavro_ger.tipo_alcada ADD COLUMN IF NOT EXISTS descricao varchar(60);
