-- Schema tavro_ger: approval levels.

CREATE TABLE IF NOT EXISTS tavro_ger.tipo_alcada (
    id_tipo_alcada numeric(10) NOT NULL,
    CONSTRAINT pk_tipo_alcada PRIMARY KEY (id_tipo_alcada)
);
ALTER TABLE tavro_ger.tipo_alcada ADD COLUMN IF NOT EXISTS descricao varchar(60);

-- Ledger items (empenhos) and their groups ('R' and 'I' groups take payable titles).
CREATE TABLE IF NOT EXISTS tavro_ger.grupo_empenho (
    codigo_grupo_empenho numeric(10) NOT NULL,
    CONSTRAINT pk_grupo_empenho PRIMARY KEY (codigo_grupo_empenho)
);
ALTER TABLE tavro_ger.grupo_empenho ADD COLUMN IF NOT EXISTS descricao varchar(100);
ALTER TABLE tavro_ger.grupo_empenho ADD COLUMN IF NOT EXISTS tipo char(1);

CREATE TABLE IF NOT EXISTS tavro_ger.empenho (
    codigo_empenho varchar(30) NOT NULL,
    CONSTRAINT pk_empenho PRIMARY KEY (codigo_empenho)
);
ALTER TABLE tavro_ger.empenho ADD COLUMN IF NOT EXISTS descricao varchar(100);
ALTER TABLE tavro_ger.empenho ADD COLUMN IF NOT EXISTS codigo_grupo_empenho numeric(10);
ALTER TABLE tavro_ger.empenho ADD COLUMN IF NOT EXISTS ativo numeric(1) DEFAULT 1;
ALTER TABLE tavro_ger.empenho ADD COLUMN IF NOT EXISTS tipo_empenho_financeiro numeric(1);
