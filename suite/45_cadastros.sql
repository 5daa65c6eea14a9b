-- Postal codes and cities, the taxpayer-registry cache and the invoice manager's settings.

CREATE TABLE IF NOT EXISTS tavro_fin.cidade (
    id_cidade numeric(10) NOT NULL,
    CONSTRAINT pk_cidade PRIMARY KEY (id_cidade)
);
ALTER TABLE tavro_fin.cidade ADD COLUMN IF NOT EXISTS codigo numeric(10);
ALTER TABLE tavro_fin.cidade ADD COLUMN IF NOT EXISTS descricao varchar(100);
ALTER TABLE tavro_fin.cidade ADD COLUMN IF NOT EXISTS uf varchar(2);
ALTER TABLE tavro_fin.cidade ADD COLUMN IF NOT EXISTS codigo_municipio_ibge numeric(10);
CREATE SEQUENCE IF NOT EXISTS tavro_fin.sq_cidade START WITH 1000;

CREATE TABLE IF NOT EXISTS tavro_fin.cep (
    cep varchar(9) NOT NULL,
    CONSTRAINT pk_cep PRIMARY KEY (cep)
);
ALTER TABLE tavro_fin.cep ADD COLUMN IF NOT EXISTS logradouro varchar(100);
ALTER TABLE tavro_fin.cep ADD COLUMN IF NOT EXISTS codigo_cidade numeric(10);
ALTER TABLE tavro_fin.cep ADD COLUMN IF NOT EXISTS bairro varchar(100);

-- Replies of the taxpayer registry, one per document and state, kept a day.
CREATE TABLE IF NOT EXISTS tavro.cache_cadastro (
    cnpj varchar(20) NOT NULL,
    uf   varchar(2) NOT NULL
);
ALTER TABLE tavro.cache_cadastro ADD COLUMN IF NOT EXISTS xml varchar(4000);
ALTER TABLE tavro.cache_cadastro ADD COLUMN IF NOT EXISTS data timestamp(0) DEFAULT clock_timestamp();
ALTER TABLE tavro.cache_cadastro ALTER COLUMN data SET DEFAULT clock_timestamp();

-- The electronic-invoice manager of each company (its password is the installation's to keep).
CREATE TABLE IF NOT EXISTS tavro_nfe.parametros (
    codigo_empresa numeric(6) NOT NULL,
    CONSTRAINT pk_parametros PRIMARY KEY (codigo_empresa)
);
ALTER TABLE tavro_nfe.parametros ADD COLUMN IF NOT EXISTS edoc_host varchar(200);
ALTER TABLE tavro_nfe.parametros ADD COLUMN IF NOT EXISTS edoc_porta varchar(10);
ALTER TABLE tavro_nfe.parametros ADD COLUMN IF NOT EXISTS edoc_grupo varchar(60);
ALTER TABLE tavro_nfe.parametros ADD COLUMN IF NOT EXISTS edoc_usuario varchar(60);
ALTER TABLE tavro_nfe.parametros ADD COLUMN IF NOT EXISTS edoc_senha varchar(100);

ALTER TABLE tavro_fis.empresa ADD COLUMN IF NOT EXISTS cgc varchar(20);

-- The digits of a text.
CREATE OR REPLACE FUNCTION tavro.so_numero(p_texto text) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$ SELECT regexp_replace(coalesce(p_texto, ''), '[^0-9]', '', 'g') $$;

-- Price-table types and the approval levels they refer to.
CREATE SCHEMA IF NOT EXISTS tavro_ger;
CREATE TABLE IF NOT EXISTS tavro_ger.tipo_alcada (
    id_tipo_alcada numeric(10) NOT NULL,
    CONSTRAINT pk_tipo_alcada PRIMARY KEY (id_tipo_alcada)
);
ALTER TABLE tavro_ger.tipo_alcada ADD COLUMN IF NOT EXISTS descricao varchar(60);

CREATE TABLE IF NOT EXISTS tavro_ven.tipo_tabela (
    id_tipo_tabela numeric(10) NOT NULL,
    CONSTRAINT pk_tipo_tabela PRIMARY KEY (id_tipo_tabela)
);
ALTER TABLE tavro_ven.tipo_tabela ADD COLUMN IF NOT EXISTS descricao varchar(60);
ALTER TABLE tavro_ven.tipo_tabela ADD COLUMN IF NOT EXISTS necessita_aprovacao numeric(1);
ALTER TABLE tavro_ven.tipo_tabela ADD COLUMN IF NOT EXISTS necessita_permissao numeric(1);
ALTER TABLE tavro_ven.tipo_tabela ADD COLUMN IF NOT EXISTS id_tipo_alcada numeric(10);
ALTER TABLE tavro_ven.tipo_tabela ADD COLUMN IF NOT EXISTS permitir_alterar_preco numeric(1);
ALTER TABLE tavro_ven.tipo_tabela ADD COLUMN IF NOT EXISTS tabela_custo numeric(1);
ALTER TABLE tavro_ven.tipo_tabela ADD COLUMN IF NOT EXISTS tabela_venda numeric(1);
ALTER TABLE tavro_ven.tipo_tabela ADD COLUMN IF NOT EXISTS campanha_venda numeric(1);
CREATE SEQUENCE IF NOT EXISTS tavro_ven.sq_tipo_tabela START WITH 100;

-- Units of measure and the CT-e code list they may be linked to.
CREATE TABLE IF NOT EXISTS tavro_mat.unidade_medida (
    codigo_unidade_medida varchar(6) NOT NULL,
    CONSTRAINT pk_unidade_medida PRIMARY KEY (codigo_unidade_medida)
);
ALTER TABLE tavro_mat.unidade_medida ADD COLUMN IF NOT EXISTS descricao varchar(60);
ALTER TABLE tavro_mat.unidade_medida ADD COLUMN IF NOT EXISTS fator char(1);
ALTER TABLE tavro_mat.unidade_medida ADD COLUMN IF NOT EXISTS unidade_medida_cte varchar(6);

CREATE TABLE IF NOT EXISTS tavro_fis.cte_unidade_medida (
    codigo_unidade_medida varchar(6) NOT NULL,
    CONSTRAINT pk_cte_unidade_medida PRIMARY KEY (codigo_unidade_medida)
);
ALTER TABLE tavro_fis.cte_unidade_medida ADD COLUMN IF NOT EXISTS descricao varchar(60);
CREATE OR REPLACE VIEW tavro_fis.v_cte_unidade_medida AS
    SELECT codigo_unidade_medida, descricao FROM tavro_fis.cte_unidade_medida;
-- The code list of the CT-e units is the tax authority's.
INSERT INTO tavro_fis.cte_unidade_medida (codigo_unidade_medida, descricao) VALUES
    ('00', 'M3'), ('01', 'KG'), ('02', 'TON'), ('03', 'UNIDADE'), ('04', 'LITROS'), ('05', 'MMBTU')
ON CONFLICT (codigo_unidade_medida) DO NOTHING;
