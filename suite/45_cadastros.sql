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
