-- The customer screen's activity, certificate, contact, section and point-of-sale tabs, and the
-- crop registry the credit simulator converts with.

-- ----- economic activities (CNAE)
CREATE TABLE IF NOT EXISTS tavro_ven.cnae (
    id_cnae     numeric(10) NOT NULL,
    codigo_cnae varchar(20) NOT NULL,
    descricao   varchar(400),
    revenda     numeric(1) DEFAULT 0,
    CONSTRAINT pk_cnae PRIMARY KEY (id_cnae)
);
CREATE TABLE IF NOT EXISTS tavro_ven.cnae_cliente (
    id_cnae_cliente numeric(12) NOT NULL,
    codigo_cliente  numeric(10) NOT NULL,
    id_cnae         numeric(10) NOT NULL REFERENCES tavro_ven.cnae (id_cnae),
    CONSTRAINT pk_cnae_cliente PRIMARY KEY (id_cnae_cliente)
);
CREATE SEQUENCE IF NOT EXISTS tavro_ven.sq_cnae_cliente;

-- ----- debt-clearance certificates
CREATE TABLE IF NOT EXISTS tavro_fin.cliente_cnd (
    id_cliente_cnd numeric(12) NOT NULL,
    codigo_cliente numeric(10) NOT NULL,
    numero         varchar(60),
    protocolo      varchar(60),
    data_validade  timestamp(0),
    CONSTRAINT pk_cliente_cnd PRIMARY KEY (id_cliente_cnd)
);
CREATE SEQUENCE IF NOT EXISTS tavro_fin.sq_cliente_cnd;

-- ----- contacts
CREATE TABLE IF NOT EXISTS tavro_fin.cliente_contato (
    id_cliente_contato numeric(12) NOT NULL,
    codigo_cliente     numeric(10) NOT NULL,
    nome               varchar(100),
    telefone           varchar(30),
    e_mail             varchar(200),
    data_aniversario   timestamp(0),
    CONSTRAINT pk_cliente_contato PRIMARY KEY (id_cliente_contato)
);
CREATE SEQUENCE IF NOT EXISTS tavro_fin.sq_cliente_contato;

-- ----- commercial sections and the price table of each
CREATE TABLE IF NOT EXISTS tavro_ven.secao_comercial (
    id_secao_comercial numeric(10) NOT NULL,
    descricao          varchar(60),
    CONSTRAINT pk_secao_comercial PRIMARY KEY (id_secao_comercial)
);
CREATE TABLE IF NOT EXISTS tavro_ven.secao_comercial_cliente (
    id_secao_comercial_cliente numeric(12) NOT NULL,
    id_secao_comercial         numeric(10) REFERENCES tavro_ven.secao_comercial (id_secao_comercial),
    codigo_cliente             numeric(10) NOT NULL,
    sequencial_tabela_preco    numeric(10),
    CONSTRAINT pk_secao_comercial_cliente PRIMARY KEY (id_secao_comercial_cliente)
);
CREATE SEQUENCE IF NOT EXISTS tavro_ven.sq_secao_comercial_cliente;

-- ----- the point-of-sale module's export queue
CREATE TABLE IF NOT EXISTS tavro_pdv.tabela_base (
    id_tabela_base        numeric(10) NOT NULL,
    table_owner_veltrana  varchar(30) NOT NULL,
    table_name_veltrana   varchar(30) NOT NULL,
    CONSTRAINT pk_tabela_base PRIMARY KEY (id_tabela_base)
);
-- The source key is text: a customer's row carries its code as integer text.
CREATE TABLE IF NOT EXISTS tavro_pdv.tabela_exportar (
    id_tabela_exportar numeric(12) NOT NULL,
    id_tabela_base     numeric(10) NOT NULL REFERENCES tavro_pdv.tabela_base (id_tabela_base),
    chave              varchar(100) NOT NULL,
    CONSTRAINT pk_tabela_exportar PRIMARY KEY (id_tabela_exportar)
);
CREATE TABLE IF NOT EXISTS tavro_pdv.tabela_exportar_ponto_venda (
    id_tabela_exportar_ponto_venda numeric(12) NOT NULL,
    id_tabela_exportar             numeric(12) NOT NULL REFERENCES tavro_pdv.tabela_exportar (id_tabela_exportar),
    situacao_integracao            char(1),
    data_cancelamento              timestamp(0),
    usuario_cancelamento           varchar(60),
    CONSTRAINT pk_tabela_exportar_ponto_venda PRIMARY KEY (id_tabela_exportar_ponto_venda)
);
INSERT INTO tavro_pdv.tabela_base (id_tabela_base, table_owner_veltrana, table_name_veltrana)
VALUES (1, 'TAVRO_FIN', 'CLIENTE')
ON CONFLICT (id_tabela_base) DO NOTHING;

-- ----- crops: unit, average productivity per hectare, kilograms per unit, and their quotes
ALTER TABLE tavro_agr.cultura ADD COLUMN IF NOT EXISTS codigo_cultura numeric(10);
ALTER TABLE tavro_agr.cultura ADD COLUMN IF NOT EXISTS descricao varchar(60);
ALTER TABLE tavro_agr.cultura ADD COLUMN IF NOT EXISTS codigo_unidade_medida varchar(6);
ALTER TABLE tavro_agr.cultura ADD COLUMN IF NOT EXISTS media_produtividade_ha numeric(15,4) DEFAULT 0;
ALTER TABLE tavro_agr.cultura ADD COLUMN IF NOT EXISTS fator_conversao_kg numeric(15,4) DEFAULT 0;
CREATE TABLE IF NOT EXISTS tavro_agr.cultura_cotacao (
    id_cultura    numeric(10) NOT NULL,
    data_cotacao  date NOT NULL,
    valor_unidade numeric(15,4) NOT NULL CHECK (valor_unidade > 0),
    CONSTRAINT pk_cultura_cotacao PRIMARY KEY (id_cultura, data_cotacao)
);
CREATE SCHEMA IF NOT EXISTS pkg_cpr;
-- The whole units of the crop that the value buys at the latest quote on or before the base date;
-- 0 without a quote.
CREATE OR REPLACE FUNCTION pkg_cpr.converte_valor_unidade(p_id_cultura numeric, p_valor double precision, p_data_base timestamp)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT coalesce(trunc(p_valor::numeric / (SELECT q.valor_unidade
                                        FROM tavro_agr.cultura_cotacao q
                                       WHERE q.id_cultura = p_id_cultura
                                         AND q.data_cotacao <= p_data_base::date
                                       ORDER BY q.data_cotacao DESC
                                       LIMIT 1)), 0)
$$;

-- ----- the rows of the customer's detail dialogs
ALTER TABLE tavro_fin.instrucao_cobranca ADD COLUMN IF NOT EXISTS tipo_complemento char(1);

-- ----- the customer's attachments
CREATE TABLE IF NOT EXISTS tavro_fin.anexo_cliente (
    id_anexo       numeric(12) NOT NULL,
    codigo_cliente numeric(10) NOT NULL,
    data           timestamp(0) DEFAULT clock_timestamp(),
    usuario        varchar(30) DEFAULT upper(session_user),
    nome_anexo     varchar(200),
    anexo          bytea,
    observacao     varchar(80),
    CONSTRAINT pk_anexo_cliente PRIMARY KEY (id_anexo)
);
CREATE SEQUENCE IF NOT EXISTS tavro_fin.sq_anexo_cliente;
