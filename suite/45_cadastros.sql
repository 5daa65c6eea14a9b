-- Postal codes and cities, the taxpayer-registry cache and the invoice manager's settings.

CREATE TABLE IF NOT EXISTS tavro_fin.cidade (
    id_cidade numeric(10) NOT NULL,
    CONSTRAINT pk_cidade PRIMARY KEY (id_cidade)
);
ALTER TABLE tavro_fin.cidade ADD COLUMN IF NOT EXISTS codigo numeric(10);
ALTER TABLE tavro_fin.cidade ADD COLUMN IF NOT EXISTS descricao varchar(100);
ALTER TABLE tavro_fin.cidade ADD COLUMN IF NOT EXISTS codigo_municipio_ibge numeric(10);
CREATE SEQUENCE IF NOT EXISTS tavro_fin.sq_cidade START WITH 1000;

CREATE TABLE IF NOT EXISTS tavro_fin.cep (
    cep varchar(9) NOT NULL,
    CONSTRAINT pk_cep PRIMARY KEY (cep)
);
ALTER TABLE tavro_fin.cep ADD COLUMN IF NOT EXISTS logradouro varchar(100);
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

-- Credit-limit change requests and what the list and its detail read around them.
CREATE TABLE IF NOT EXISTS tavro_fin.limite_solicitacao (
    id_limite_solicitacao numeric(12) NOT NULL,
    CONSTRAINT pk_limite_solicitacao PRIMARY KEY (id_limite_solicitacao)
);
ALTER TABLE tavro_fin.limite_solicitacao ADD COLUMN IF NOT EXISTS codigo_cliente numeric(10);
ALTER TABLE tavro_fin.limite_solicitacao ADD COLUMN IF NOT EXISTS data timestamp(0);
ALTER TABLE tavro_fin.limite_solicitacao ADD COLUMN IF NOT EXISTS usuario varchar(30);
ALTER TABLE tavro_fin.limite_solicitacao ADD COLUMN IF NOT EXISTS valor_solicitado numeric(15,2);
ALTER TABLE tavro_fin.limite_solicitacao ADD COLUMN IF NOT EXISTS situacao char(1);
ALTER TABLE tavro_fin.limite_solicitacao ADD COLUMN IF NOT EXISTS data_situacao timestamp(0);
ALTER TABLE tavro_fin.limite_solicitacao ADD COLUMN IF NOT EXISTS valor_anterior numeric(15,2);
ALTER TABLE tavro_fin.limite_solicitacao ADD COLUMN IF NOT EXISTS motivo varchar(128);
ALTER TABLE tavro_fin.limite_solicitacao ADD COLUMN IF NOT EXISTS valor_aprovado numeric(15,2);
ALTER TABLE tavro_fin.limite_solicitacao ADD COLUMN IF NOT EXISTS valor_recomendado numeric(15,2);
ALTER TABLE tavro_fin.limite_solicitacao ADD COLUMN IF NOT EXISTS observacao varchar(400);
ALTER TABLE tavro_fin.limite_solicitacao ADD COLUMN IF NOT EXISTS sequencial_situacao_cliente numeric(12);
ALTER TABLE tavro_fin.limite_solicitacao ADD COLUMN IF NOT EXISTS situacao_aprovada char(1);
ALTER TABLE tavro_fin.limite_solicitacao ADD COLUMN IF NOT EXISTS data_aprovacao timestamp(0);
ALTER TABLE tavro_fin.limite_solicitacao ADD COLUMN IF NOT EXISTS usuario_aprovacao varchar(30);
ALTER TABLE tavro_fin.limite_solicitacao ADD COLUMN IF NOT EXISTS origem varchar(2);
CREATE SEQUENCE IF NOT EXISTS tavro_fin.sq_limite_solicitacao;

ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS nome_fantazia varchar(100);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS limite_pedido numeric(15,2);

ALTER TABLE tavro_ven.parametros ADD COLUMN IF NOT EXISTS ativar_controle_anali_credito numeric(1) DEFAULT 0;
CREATE TABLE IF NOT EXISTS tavro_ven.permissao_analise_credito (
    codigo_empresa numeric(6) NOT NULL,
    usuario varchar(30) NOT NULL,
    CONSTRAINT pk_permissao_analise_credito PRIMARY KEY (codigo_empresa, usuario)
);
ALTER TABLE tavro_ven.permissao_analise_credito ADD COLUMN IF NOT EXISTS solicitar_credito numeric(1) DEFAULT 0;

-- Stand-in of the customer package: credit, debt and pending orders per customer, 0 when unknown.
CREATE SCHEMA IF NOT EXISTS pkg_cliente;
CREATE TABLE IF NOT EXISTS pkg_cliente.credito_cliente (
    codigo_cliente numeric(10) NOT NULL,
    CONSTRAINT pk_credito_cliente PRIMARY KEY (codigo_cliente)
);
ALTER TABLE pkg_cliente.credito_cliente ADD COLUMN IF NOT EXISTS limite_credito numeric(15,2);
ALTER TABLE pkg_cliente.credito_cliente ADD COLUMN IF NOT EXISTS valor_debito numeric(15,2);
ALTER TABLE pkg_cliente.credito_cliente ADD COLUMN IF NOT EXISTS pedidos_pendentes numeric(15,2);
ALTER TABLE pkg_cliente.credito_cliente ADD COLUMN IF NOT EXISTS descricao_situacao varchar(60);
CREATE OR REPLACE FUNCTION pkg_cliente.limite_credito(p_cliente numeric) RETURNS numeric LANGUAGE sql STABLE AS
    $$ SELECT coalesce((SELECT limite_credito FROM pkg_cliente.credito_cliente WHERE codigo_cliente = p_cliente), 0) $$;
CREATE OR REPLACE FUNCTION pkg_cliente.valor_debito(p_cliente numeric) RETURNS numeric LANGUAGE sql STABLE AS
    $$ SELECT coalesce((SELECT valor_debito FROM pkg_cliente.credito_cliente WHERE codigo_cliente = p_cliente), 0) $$;
CREATE OR REPLACE FUNCTION pkg_cliente.pedidos_pendentes(p_cliente numeric, p_pedido numeric, p_categoria numeric)
    RETURNS numeric LANGUAGE sql STABLE AS
    $$ SELECT coalesce((SELECT pedidos_pendentes FROM pkg_cliente.credito_cliente WHERE codigo_cliente = p_cliente), 0) $$;
CREATE OR REPLACE FUNCTION pkg_cliente.descricao_situacao(p_cliente numeric) RETURNS varchar LANGUAGE sql STABLE AS
    $$ SELECT coalesce((SELECT descricao_situacao FROM pkg_cliente.credito_cliente WHERE codigo_cliente = p_cliente), 'NORMAL') $$;

-- Rural properties of customers with their crops, plots, partners, tenancy contracts and land
-- registrations; states and collection posts they refer to.
CREATE SCHEMA IF NOT EXISTS tavro_agr;
CREATE TABLE IF NOT EXISTS tavro_mat.estado (
    uf varchar(2) NOT NULL,
    CONSTRAINT pk_estado PRIMARY KEY (uf)
);
ALTER TABLE tavro_mat.estado ADD COLUMN IF NOT EXISTS nome varchar(60);
INSERT INTO tavro_mat.estado (uf, nome) VALUES
    ('AC', 'ACRE'), ('AL', 'ALAGOAS'), ('AM', 'AMAZONAS'), ('AP', 'AMAPÁ'), ('BA', 'BAHIA'), ('CE', 'CEARÁ'),
    ('DF', 'DISTRITO FEDERAL'), ('ES', 'ESPÍRITO SANTO'), ('GO', 'GOIÁS'), ('MA', 'MARANHÃO'), ('MG', 'MINAS GERAIS'),
    ('MS', 'MATO GROSSO DO SUL'), ('MT', 'MATO GROSSO'), ('PA', 'PARÁ'), ('PB', 'PARAÍBA'), ('PE', 'PERNAMBUCO'),
    ('PI', 'PIAUÍ'), ('PR', 'PARANÁ'), ('RJ', 'RIO DE JANEIRO'), ('RN', 'RIO GRANDE DO NORTE'), ('RO', 'RONDÔNIA'),
    ('RR', 'RORAIMA'), ('RS', 'RIO GRANDE DO SUL'), ('SC', 'SANTA CATARINA'), ('SE', 'SERGIPE'), ('SP', 'SÃO PAULO'),
    ('TO', 'TOCANTINS')
ON CONFLICT (uf) DO NOTHING;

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
CREATE TABLE IF NOT EXISTS tavro_agr.variedade (
    id_variedade numeric(10) NOT NULL,
    CONSTRAINT pk_variedade PRIMARY KEY (id_variedade)
);
ALTER TABLE tavro_agr.variedade ADD COLUMN IF NOT EXISTS codigo_variedade numeric(10);
ALTER TABLE tavro_agr.variedade ADD COLUMN IF NOT EXISTS descricao varchar(60);

CREATE TABLE IF NOT EXISTS tavro_agr.propriedade_rural (
    id_propriedade_rural numeric(12) NOT NULL,
    CONSTRAINT pk_propriedade_rural PRIMARY KEY (id_propriedade_rural)
);
DO $$
DECLARE
    c text;
BEGIN
    FOREACH c IN ARRAY ARRAY['id_entidade numeric(10)', 'codigo_propriedade_rural numeric(10)', 'nome varchar(100)',
        'cep varchar(9)', 'cidade varchar(60)', 'endereco varchar(100)', 'uf varchar(2)', 'fone varchar(20)',
        'complemento varchar(60)', 'celular varchar(20)', 'inscricao_estadual varchar(20)', 'tipo_posse char(1)',
        'id_posto_coleta numeric(10)', 'cartorio varchar(60)', 'cidade_cartorio varchar(60)', 'uf_cartorio varchar(2)',
        'fone_cartorio varchar(20)', 'unidade_area varchar(6)', 'area_propria numeric(15,2)',
        'area_arrendada numeric(15,2)', 'area_total numeric(15,2)', 'coordenada_geo_referenciada varchar(60)',
        'unidade_produtividade varchar(6)', 'produtividade numeric(15,2)', 'nivel_tecnologico varchar(30)',
        'plantio_direto numeric(1)', 'possui_agricultura_precisao numeric(1)', 'agricultura_precisao varchar(60)',
        'produtos_usados varchar(400)', 'agronomo varchar(60)', 'fone_agronomo varchar(20)',
        'celular_agronomo varchar(20)', 'contato_agronomo varchar(60)', 'responsavel_tecnico varchar(60)',
        'fone_responsavel_tecnico varchar(20)', 'administrador varchar(60)', 'fone_administrador varchar(20)',
        'comprador varchar(60)', 'fone_comprador varchar(20)', 'nome_grupo varchar(60)']
    LOOP
        EXECUTE format('ALTER TABLE tavro_agr.propriedade_rural ADD COLUMN IF NOT EXISTS %s', c);
    END LOOP;
END
$$;
CREATE SEQUENCE IF NOT EXISTS tavro_agr.sq_propriedade_rural;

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
CREATE SEQUENCE IF NOT EXISTS tavro_agr.sq_propriedade_rural_cultura;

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
CREATE SEQUENCE IF NOT EXISTS tavro_agr.sq_talhao;

CREATE TABLE IF NOT EXISTS tavro_agr.socio (
    id_socio numeric(12) NOT NULL,
    CONSTRAINT pk_socio PRIMARY KEY (id_socio)
);
ALTER TABLE tavro_agr.socio ADD COLUMN IF NOT EXISTS id_propriedade_rural numeric(12);
ALTER TABLE tavro_agr.socio ADD COLUMN IF NOT EXISTS nome varchar(100);
ALTER TABLE tavro_agr.socio ADD COLUMN IF NOT EXISTS documento varchar(20);
ALTER TABLE tavro_agr.socio ADD COLUMN IF NOT EXISTS percentual_capital numeric(7,2);
CREATE SEQUENCE IF NOT EXISTS tavro_agr.sq_socio;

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
CREATE SEQUENCE IF NOT EXISTS tavro_agr.sq_propriedade_rural_arrendat;

CREATE TABLE IF NOT EXISTS tavro_agr.propriedade_rural_matricula (
    id_propriedade_rural_matricula numeric(12) NOT NULL,
    CONSTRAINT pk_propriedade_rural_matricula PRIMARY KEY (id_propriedade_rural_matricula)
);
ALTER TABLE tavro_agr.propriedade_rural_matricula ADD COLUMN IF NOT EXISTS id_propriedade_rural numeric(12);
ALTER TABLE tavro_agr.propriedade_rural_matricula ADD COLUMN IF NOT EXISTS numero_matricula varchar(30);
ALTER TABLE tavro_agr.propriedade_rural_matricula ADD COLUMN IF NOT EXISTS area_plantada numeric(15,2);
ALTER TABLE tavro_agr.propriedade_rural_matricula ADD COLUMN IF NOT EXISTS area_total numeric(15,2);
CREATE SEQUENCE IF NOT EXISTS tavro_agr.sq_propriedade_rural_matricula;
