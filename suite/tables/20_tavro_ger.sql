-- Schema tavro_ger: approval levels.

CREATE TABLE IF NOT EXISTS tavro_ger.tipo_alcada (
    id_tipo_alcada numeric(10) NOT NULL,
    CONSTRAINT pk_tipo_alcada PRIMARY KEY (id_tipo_alcada)
);
ALTER TABLE tavro_ger.tipo_alcada ADD COLUMN IF NOT EXISTS descricao varchar(60);

-- Cost objects.
CREATE TABLE IF NOT EXISTS tavro_ger.objeto_custo (
    codigo_objeto_custo numeric(10) NOT NULL,
    CONSTRAINT pk_objeto_custo PRIMARY KEY (codigo_objeto_custo)
);
ALTER TABLE tavro_ger.objeto_custo ADD COLUMN IF NOT EXISTS descricao varchar(100);
ALTER TABLE tavro_ger.objeto_custo ADD COLUMN IF NOT EXISTS ativo numeric(1) DEFAULT 1;
ALTER TABLE tavro_ger.objeto_custo ADD COLUMN IF NOT EXISTS classificacao varchar(30);
