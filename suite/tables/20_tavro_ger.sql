-- Schema tavro_ger: approval levels.

CREATE TABLE IF NOT EXISTS tavro_ger.tipo_alcada (
    id_tipo_alcada numeric(10) NOT NULL,
    CONSTRAINT pk_tipo_alcada PRIMARY KEY (id_tipo_alcada)
);
ALTER TABLE tavro_ger.tipo_alcada ADD COLUMN IF NOT EXISTS descricao varchar(60);

-- Cost objects, and those each employee's user may use.
CREATE TABLE IF NOT EXISTS tavro_ger.objeto_custo (
    codigo_objeto_custo numeric(10) NOT NULL,
    descricao           varchar(100),
    classificacao       varchar(30),
    ativo               numeric(1) DEFAULT 1,
    CONSTRAINT pk_objeto_custo PRIMARY KEY (codigo_objeto_custo)
);
CREATE SEQUENCE IF NOT EXISTS tavro_ger.sq_objeto_funcionario;
CREATE TABLE IF NOT EXISTS tavro_ger.objeto_custo_funcionario (
    sequencial_objeto_funcionario numeric(10) NOT NULL,
    codigo_objeto_custo           numeric(10) NOT NULL,
    codigo_funcionario            numeric(10) NOT NULL,
    CONSTRAINT pk_objeto_custo_funcionario PRIMARY KEY (sequencial_objeto_funcionario)
);
CREATE INDEX IF NOT EXISTS objeto_custo_funcionario_func ON tavro_ger.objeto_custo_funcionario (codigo_funcionario);
-- One row per permitted pair.
SELECT tavro.adiciona_restricao('tavro_ger.objeto_custo_funcionario', 'uk_objeto_custo_funcionario_par',
    'UNIQUE (codigo_objeto_custo, codigo_funcionario)',
    'SELECT ''codigo_objeto_custo '' || codigo_objeto_custo || '', codigo_funcionario '' || codigo_funcionario '
    'FROM tavro_ger.objeto_custo_funcionario GROUP BY codigo_objeto_custo, codigo_funcionario HAVING count(*) > 1');
-- Ledger items (empenhos) and their groups ('R' and 'I' groups take payable titles); a supplier row
-- and a carrier's payable title name one by its code, the ledger account's code.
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
