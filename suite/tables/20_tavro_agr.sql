-- Schema tavro_agr: rural properties of customers with their crops, plots, partners, tenancy
-- contracts and land registrations, and the collection posts.

CREATE TABLE IF NOT EXISTS tavro_agr.posto_coleta (
    id_posto_coleta numeric(10) NOT NULL,
    CONSTRAINT pk_posto_coleta PRIMARY KEY (id_posto_coleta)
);
ALTER TABLE tavro_agr.posto_coleta ADD COLUMN IF NOT EXISTS codigo_posto_coleta varchar(10);
ALTER TABLE tavro_agr.posto_coleta ADD COLUMN IF NOT EXISTS nome_posto varchar(60);

CREATE TABLE IF NOT EXISTS tavro_agr.cultura (
    id_cultura numeric(10) NOT NULL,
    CONSTRAINT pk_cultura PRIMARY KEY (id_cultura)
);
ALTER TABLE tavro_agr.cultura ADD COLUMN IF NOT EXISTS codigo_cultura numeric(10);
ALTER TABLE tavro_agr.cultura ADD COLUMN IF NOT EXISTS descricao varchar(60);
ALTER TABLE tavro_agr.cultura ADD COLUMN IF NOT EXISTS codigo_unidade_medida varchar(6);
ALTER TABLE tavro_agr.cultura ADD COLUMN IF NOT EXISTS media_produtividade_ha numeric(15,4) DEFAULT 0;
ALTER TABLE tavro_agr.cultura ADD COLUMN IF NOT EXISTS fator_conversao_kg numeric(15,4) DEFAULT 0;

CREATE TABLE IF NOT EXISTS tavro_agr.variedade (
    id_variedade numeric(10) NOT NULL,
    CONSTRAINT pk_variedade PRIMARY KEY (id_variedade)
);
ALTER TABLE tavro_agr.variedade ADD COLUMN IF NOT EXISTS codigo_variedade numeric(10);
ALTER TABLE tavro_agr.variedade ADD COLUMN IF NOT EXISTS descricao varchar(60);

CREATE SEQUENCE IF NOT EXISTS tavro_agr.sq_propriedade_rural;
CREATE TABLE IF NOT EXISTS tavro_agr.propriedade_rural (
    id_propriedade_rural numeric(12) NOT NULL,
    CONSTRAINT pk_propriedade_rural PRIMARY KEY (id_propriedade_rural)
);
ALTER TABLE tavro_agr.propriedade_rural ADD COLUMN IF NOT EXISTS id_entidade numeric(10);
ALTER TABLE tavro_agr.propriedade_rural ADD COLUMN IF NOT EXISTS codigo_propriedade_rural numeric(10);
ALTER TABLE tavro_agr.propriedade_rural ADD COLUMN IF NOT EXISTS nome varchar(100);
ALTER TABLE tavro_agr.propriedade_rural ADD COLUMN IF NOT EXISTS cep varchar(9);
ALTER TABLE tavro_agr.propriedade_rural ADD COLUMN IF NOT EXISTS cidade varchar(60);
ALTER TABLE tavro_agr.propriedade_rural ADD COLUMN IF NOT EXISTS endereco varchar(100);
ALTER TABLE tavro_agr.propriedade_rural ADD COLUMN IF NOT EXISTS uf varchar(2);
ALTER TABLE tavro_agr.propriedade_rural ADD COLUMN IF NOT EXISTS fone varchar(20);
ALTER TABLE tavro_agr.propriedade_rural ADD COLUMN IF NOT EXISTS complemento varchar(60);
ALTER TABLE tavro_agr.propriedade_rural ADD COLUMN IF NOT EXISTS celular varchar(20);
ALTER TABLE tavro_agr.propriedade_rural ADD COLUMN IF NOT EXISTS inscricao_estadual varchar(20);
ALTER TABLE tavro_agr.propriedade_rural ADD COLUMN IF NOT EXISTS tipo_posse char(1);
ALTER TABLE tavro_agr.propriedade_rural ADD COLUMN IF NOT EXISTS id_posto_coleta numeric(10);
ALTER TABLE tavro_agr.propriedade_rural ADD COLUMN IF NOT EXISTS cartorio varchar(60);
ALTER TABLE tavro_agr.propriedade_rural ADD COLUMN IF NOT EXISTS cidade_cartorio varchar(60);
ALTER TABLE tavro_agr.propriedade_rural ADD COLUMN IF NOT EXISTS uf_cartorio varchar(2);
ALTER TABLE tavro_agr.propriedade_rural ADD COLUMN IF NOT EXISTS fone_cartorio varchar(20);
ALTER TABLE tavro_agr.propriedade_rural ADD COLUMN IF NOT EXISTS unidade_area varchar(6);
ALTER TABLE tavro_agr.propriedade_rural ADD COLUMN IF NOT EXISTS area_propria numeric(15,2);
ALTER TABLE tavro_agr.propriedade_rural ADD COLUMN IF NOT EXISTS area_arrendada numeric(15,2);
ALTER TABLE tavro_agr.propriedade_rural ADD COLUMN IF NOT EXISTS area_total numeric(15,2);
ALTER TABLE tavro_agr.propriedade_rural ADD COLUMN IF NOT EXISTS coordenada_geo_referenciada varchar(60);
ALTER TABLE tavro_agr.propriedade_rural ADD COLUMN IF NOT EXISTS unidade_produtividade varchar(6);
ALTER TABLE tavro_agr.propriedade_rural ADD COLUMN IF NOT EXISTS produtividade numeric(15,2);
ALTER TABLE tavro_agr.propriedade_rural ADD COLUMN IF NOT EXISTS nivel_tecnologico varchar(30);
ALTER TABLE tavro_agr.propriedade_rural ADD COLUMN IF NOT EXISTS plantio_direto numeric(1);
ALTER TABLE tavro_agr.propriedade_rural ADD COLUMN IF NOT EXISTS possui_agricultura_precisao numeric(1);
ALTER TABLE tavro_agr.propriedade_rural ADD COLUMN IF NOT EXISTS agricultura_precisao varchar(60);
ALTER TABLE tavro_agr.propriedade_rural ADD COLUMN IF NOT EXISTS produtos_usados varchar(400);
ALTER TABLE tavro_agr.propriedade_rural ADD COLUMN IF NOT EXISTS agronomo varchar(60);
ALTER TABLE tavro_agr.propriedade_rural ADD COLUMN IF NOT EXISTS fone_agronomo varchar(20);
ALTER TABLE tavro_agr.propriedade_rural ADD COLUMN IF NOT EXISTS celular_agronomo varchar(20);
ALTER TABLE tavro_agr.propriedade_rural ADD COLUMN IF NOT EXISTS contato_agronomo varchar(60);
ALTER TABLE tavro_agr.propriedade_rural ADD COLUMN IF NOT EXISTS responsavel_tecnico varchar(60);
ALTER TABLE tavro_agr.propriedade_rural ADD COLUMN IF NOT EXISTS fone_responsavel_tecnico varchar(20);
ALTER TABLE tavro_agr.propriedade_rural ADD COLUMN IF NOT EXISTS administrador varchar(60);
ALTER TABLE tavro_agr.propriedade_rural ADD COLUMN IF NOT EXISTS fone_administrador varchar(20);
ALTER TABLE tavro_agr.propriedade_rural ADD COLUMN IF NOT EXISTS comprador varchar(60);
ALTER TABLE tavro_agr.propriedade_rural ADD COLUMN IF NOT EXISTS fone_comprador varchar(20);
ALTER TABLE tavro_agr.propriedade_rural ADD COLUMN IF NOT EXISTS nome_grupo varchar(60);

CREATE SEQUENCE IF NOT EXISTS tavro_agr.sq_propriedade_rural_cultura;
CREATE TABLE IF NOT EXISTS tavro_agr.propriedade_rural_cultura (
    id_propriedade_rural_cultura numeric(12) NOT NULL,
    CONSTRAINT pk_propriedade_rural_cultura PRIMARY KEY (id_propriedade_rural_cultura)
);
ALTER TABLE tavro_agr.propriedade_rural_cultura ADD COLUMN IF NOT EXISTS id_propriedade_rural numeric(12);
ALTER TABLE tavro_agr.propriedade_rural_cultura ADD COLUMN IF NOT EXISTS id_cultura numeric(10);
ALTER TABLE tavro_agr.propriedade_rural_cultura ADD COLUMN IF NOT EXISTS id_variedade numeric(10);
ALTER TABLE tavro_agr.propriedade_rural_cultura ADD COLUMN IF NOT EXISTS safra_safrinha numeric(1);
ALTER TABLE tavro_agr.propriedade_rural_cultura ADD COLUMN IF NOT EXISTS area_plantio numeric(15,2);
ALTER TABLE tavro_agr.propriedade_rural_cultura ADD COLUMN IF NOT EXISTS unidade_plantio varchar(6);
ALTER TABLE tavro_agr.propriedade_rural_cultura ADD COLUMN IF NOT EXISTS produtividade_estimada numeric(15,2);
ALTER TABLE tavro_agr.propriedade_rural_cultura ADD COLUMN IF NOT EXISTS unidade_produtividade varchar(6);

CREATE SEQUENCE IF NOT EXISTS tavro_agr.sq_talhao;
CREATE TABLE IF NOT EXISTS tavro_agr.talhao (
    id_talhao numeric(12) NOT NULL,
    CONSTRAINT pk_talhao PRIMARY KEY (id_talhao)
);
ALTER TABLE tavro_agr.talhao ADD COLUMN IF NOT EXISTS id_propriedade_rural numeric(12);
ALTER TABLE tavro_agr.talhao ADD COLUMN IF NOT EXISTS nome varchar(60);
ALTER TABLE tavro_agr.talhao ADD COLUMN IF NOT EXISTS area numeric(15,2);
ALTER TABLE tavro_agr.talhao ADD COLUMN IF NOT EXISTS unidade_area varchar(6);
ALTER TABLE tavro_agr.talhao ADD COLUMN IF NOT EXISTS id_cultura_anterior numeric(10);
ALTER TABLE tavro_agr.talhao ADD COLUMN IF NOT EXISTS id_variedade_anterior numeric(10);
ALTER TABLE tavro_agr.talhao ADD COLUMN IF NOT EXISTS id_cultura_atual numeric(10);
ALTER TABLE tavro_agr.talhao ADD COLUMN IF NOT EXISTS id_variedade_atual numeric(10);
ALTER TABLE tavro_agr.talhao ADD COLUMN IF NOT EXISTS coordenada_geo_referenciada varchar(60);

CREATE SEQUENCE IF NOT EXISTS tavro_agr.sq_socio;
CREATE TABLE IF NOT EXISTS tavro_agr.socio (
    id_socio numeric(12) NOT NULL,
    CONSTRAINT pk_socio PRIMARY KEY (id_socio)
);
ALTER TABLE tavro_agr.socio ADD COLUMN IF NOT EXISTS id_propriedade_rural numeric(12);
ALTER TABLE tavro_agr.socio ADD COLUMN IF NOT EXISTS nome varchar(100);
ALTER TABLE tavro_agr.socio ADD COLUMN IF NOT EXISTS documento varchar(20);
ALTER TABLE tavro_agr.socio ADD COLUMN IF NOT EXISTS percentual_capital numeric(7,2);

CREATE SEQUENCE IF NOT EXISTS tavro_agr.sq_propriedade_rural_arrendat;
CREATE TABLE IF NOT EXISTS tavro_agr.propriedade_rural_arrendat (
    id_propriedade_rural_arrendat numeric(12) NOT NULL,
    CONSTRAINT pk_propriedade_rural_arrendat PRIMARY KEY (id_propriedade_rural_arrendat)
);
ALTER TABLE tavro_agr.propriedade_rural_arrendat ADD COLUMN IF NOT EXISTS id_propriedade_rural numeric(12);
ALTER TABLE tavro_agr.propriedade_rural_arrendat ADD COLUMN IF NOT EXISTS validade_contrato numeric(4);
ALTER TABLE tavro_agr.propriedade_rural_arrendat ADD COLUMN IF NOT EXISTS data_vencimento date;
ALTER TABLE tavro_agr.propriedade_rural_arrendat ADD COLUMN IF NOT EXISTS numero_registro varchar(30);
ALTER TABLE tavro_agr.propriedade_rural_arrendat ADD COLUMN IF NOT EXISTS nome_proprietario_arrendatario varchar(100);
ALTER TABLE tavro_agr.propriedade_rural_arrendat ADD COLUMN IF NOT EXISTS valor_custo_contrato numeric(15,2);

CREATE SEQUENCE IF NOT EXISTS tavro_agr.sq_propriedade_rural_matricula;
CREATE TABLE IF NOT EXISTS tavro_agr.propriedade_rural_matricula (
    id_propriedade_rural_matricula numeric(12) NOT NULL,
    CONSTRAINT pk_propriedade_rural_matricula PRIMARY KEY (id_propriedade_rural_matricula)
);
ALTER TABLE tavro_agr.propriedade_rural_matricula ADD COLUMN IF NOT EXISTS id_propriedade_rural numeric(12);
ALTER TABLE tavro_agr.propriedade_rural_matricula ADD COLUMN IF NOT EXISTS numero_matricula varchar(30);
ALTER TABLE tavro_agr.propriedade_rural_matricula ADD COLUMN IF NOT EXISTS area_plantada numeric(15,2);
ALTER TABLE tavro_agr.propriedade_rural_matricula ADD COLUMN IF NOT EXISTS area_total numeric(15,2);

CREATE TABLE IF NOT EXISTS tavro_agr.cultura_cotacao (
    id_cultura    numeric(10) NOT NULL,
    data_cotacao  date NOT NULL,
    valor_unidade numeric(15,4) NOT NULL CHECK (valor_unidade > 0),
    CONSTRAINT pk_cultura_cotacao PRIMARY KEY (id_cultura, data_cotacao)
);
