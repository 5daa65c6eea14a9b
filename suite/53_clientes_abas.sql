-- The customer screen's tabs of credit, accounts, order categories and price tables: their lists,
-- sequences and named constraints, and the suite functions the tabs call.

-- ----- credit documents per registration type
CREATE TABLE IF NOT EXISTS tavro_fin.tipo_cadastro_documento (
    id_tipo_cadastro_documento numeric(10) NOT NULL,
    CONSTRAINT pk_tipo_cadastro_documento PRIMARY KEY (id_tipo_cadastro_documento)
);
ALTER TABLE tavro_fin.tipo_cadastro_documento ADD COLUMN IF NOT EXISTS id_tipo_cadastro numeric(10);
ALTER TABLE tavro_fin.tipo_cadastro_documento ADD COLUMN IF NOT EXISTS descricao varchar(60);
ALTER TABLE tavro_fin.tipo_cadastro_documento ADD COLUMN IF NOT EXISTS prazo_entrega numeric(4);
CREATE SEQUENCE IF NOT EXISTS tavro_fin.sq_cliente_documentos;
CREATE TABLE IF NOT EXISTS tavro_fin.cliente_documentos (
    id_cliente_documento numeric(12) NOT NULL,
    CONSTRAINT pk_cliente_documentos PRIMARY KEY (id_cliente_documento)
);
ALTER TABLE tavro_fin.cliente_documentos ADD COLUMN IF NOT EXISTS codigo_cliente numeric(10);
ALTER TABLE tavro_fin.cliente_documentos ADD COLUMN IF NOT EXISTS id_tipo_cadastro_documento numeric(10);
ALTER TABLE tavro_fin.cliente_documentos ADD COLUMN IF NOT EXISTS data_vencimento timestamp(0);
ALTER TABLE tavro_fin.cliente_documentos ADD COLUMN IF NOT EXISTS data_entrega timestamp(0);
ALTER TABLE tavro_fin.cliente_documentos ADD COLUMN IF NOT EXISTS usuario varchar(30);

-- ----- ledger history texts (the accounts open to customers, the branches of a company and the
-- customer's account per company: 52_clientes_listas.sql)
CREATE TABLE IF NOT EXISTS tavro_fis.historico (
    id_historico     numeric(10) NOT NULL,
    CONSTRAINT pk_historico PRIMARY KEY (id_historico)
);
ALTER TABLE tavro_fis.historico ADD COLUMN IF NOT EXISTS codigo_historico numeric(10);
ALTER TABLE tavro_fis.historico ADD COLUMN IF NOT EXISTS descricao varchar(100);

-- ----- the customer's account per order category (and company): one row per customer, category
-- and company
CREATE SEQUENCE IF NOT EXISTS tavro_ven.sq_conta_categoria;
CREATE TABLE IF NOT EXISTS tavro_ven.conta_categoria (
    sequencial_conta_categoria numeric(12) NOT NULL,
    CONSTRAINT pk_conta_categoria PRIMARY KEY (sequencial_conta_categoria)
);
ALTER TABLE tavro_ven.conta_categoria ADD COLUMN IF NOT EXISTS sequencial_categoria_pedido numeric(10);
ALTER TABLE tavro_ven.conta_categoria ADD COLUMN IF NOT EXISTS codigo_cliente numeric(10);
ALTER TABLE tavro_ven.conta_categoria ADD COLUMN IF NOT EXISTS codigo_conta_contabil numeric(10);
ALTER TABLE tavro_ven.conta_categoria ADD COLUMN IF NOT EXISTS id_historico numeric(10);
ALTER TABLE tavro_ven.conta_categoria ADD COLUMN IF NOT EXISTS codigo_empresa numeric(6);
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'ven1755_0007') THEN
        ALTER TABLE tavro_ven.conta_categoria ADD CONSTRAINT ven1755_0007
            UNIQUE NULLS NOT DISTINCT (codigo_cliente, sequencial_categoria_pedido, codigo_empresa);
    END IF;
END
$$;

-- ----- the customer's order categories; "DEFAULT" 1 marks a default one
CREATE SEQUENCE IF NOT EXISTS tavro_ven.sq_categoria_pedido_cliente;
CREATE TABLE IF NOT EXISTS tavro_ven.categoria_pedido_cliente (
    id_categoria_pedido_cliente numeric(12) NOT NULL,
    CONSTRAINT pk_categoria_pedido_cliente PRIMARY KEY (id_categoria_pedido_cliente)
);
ALTER TABLE tavro_ven.categoria_pedido_cliente ADD COLUMN IF NOT EXISTS codigo_cliente numeric(10);
ALTER TABLE tavro_ven.categoria_pedido_cliente ADD COLUMN IF NOT EXISTS sequencial_categoria_pedido numeric(10);
ALTER TABLE tavro_ven.categoria_pedido_cliente ADD COLUMN IF NOT EXISTS "DEFAULT" numeric(1) DEFAULT 0;

-- ----- the customer's price tables
ALTER TABLE tavro_ven.tabela_preco ADD COLUMN IF NOT EXISTS cancelado numeric(1) DEFAULT 0;
CREATE SEQUENCE IF NOT EXISTS tavro_fin.sq_cliente_tabela_preco;
CREATE TABLE IF NOT EXISTS tavro_fin.cliente_tabela_preco (
    id_cliente_tabela_preco numeric(12) NOT NULL,
    CONSTRAINT pk_cliente_tabela_preco PRIMARY KEY (id_cliente_tabela_preco)
);
ALTER TABLE tavro_fin.cliente_tabela_preco ADD COLUMN IF NOT EXISTS codigo_cliente numeric(10);
ALTER TABLE tavro_fin.cliente_tabela_preco ADD COLUMN IF NOT EXISTS sequencial_tabela_preco numeric(10);
ALTER TABLE tavro_fin.cliente_tabela_preco ADD COLUMN IF NOT EXISTS padrao numeric(1) DEFAULT 0;

-- ----- the companies a user may use: a user listed here only those listed, any other user every
-- company of the group
CREATE TABLE IF NOT EXISTS tavro.usuario_empresa (
    usuario        varchar(30) NOT NULL,
    codigo_empresa numeric(6) NOT NULL,
    CONSTRAINT pk_usuario_empresa PRIMARY KEY (usuario, codigo_empresa)
);
CREATE OR REPLACE FUNCTION tavro.permissao_empresa(p_empresa numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CASE
             WHEN NOT EXISTS (SELECT 1 FROM tavro_fis.empresa e WHERE e.codigo_empresa = p_empresa) THEN 0
             WHEN NOT EXISTS (SELECT 1 FROM tavro.usuario_empresa u WHERE u.usuario = upper(session_user)) THEN 1
             WHEN EXISTS (SELECT 1 FROM tavro.usuario_empresa u
                           WHERE u.usuario = upper(session_user) AND u.codigo_empresa = p_empresa) THEN 1
             ELSE 0
           END::numeric
$$;

-- ----- the staff right to change a customer's sales region
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS username varchar(30);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS alterar_regiao_venda numeric(1) DEFAULT 0;

-- ----- commercial information: the customer type's own sales channel and the channel per
-- customer type and service type
ALTER TABLE tavro_fin.tipo_cliente ADD COLUMN IF NOT EXISTS id_canal_vendas numeric(10);
CREATE TABLE IF NOT EXISTS tavro_fin.tipo_cliente_canal (
    sequencial_tipo_cliente numeric(10) NOT NULL,
    id_tipo_atendimento     numeric(10) NOT NULL,
    id_canal_vendas         numeric(10),
    CONSTRAINT pk_tipo_cliente_canal PRIMARY KEY (sequencial_tipo_cliente, id_tipo_atendimento)
);
