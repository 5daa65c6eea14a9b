-- Schema tavro_ven: orders, their items, products, loads, carriers and the sales parameters.

CREATE TABLE IF NOT EXISTS tavro_ven.categoria_pedido (
    codigo_categoria numeric(6) NOT NULL,
    descricao        varchar(60),
    serie            varchar(5),
    especie          varchar(5),
    valida_suframa   numeric(1) NOT NULL DEFAULT 0,
    CONSTRAINT pk_categoria_pedido PRIMARY KEY (codigo_categoria)
);

CREATE TABLE IF NOT EXISTS tavro_ven.representante (
    codigo_representante numeric(10) NOT NULL,
    nome                 varchar(100),
    nome_fantasia        varchar(60),
    tipo_comissao        numeric(2) NOT NULL DEFAULT 1,
    CONSTRAINT pk_representante PRIMARY KEY (codigo_representante)
);

-- A load (romaneio): its driver, seal and distribution mark ('C' distributed).
CREATE TABLE IF NOT EXISTS tavro_ven.romaneio (
    sequencial_romaneio numeric(12) NOT NULL,
    codigo_motorista    numeric(10),
    numero_lacre        varchar(30),
    distribuir          char(1),
    CONSTRAINT pk_romaneio PRIMARY KEY (sequencial_romaneio)
);

CREATE TABLE IF NOT EXISTS tavro_ven.transportadora (
    codigo_transportadora numeric(10) NOT NULL,
    razao_social          varchar(100),
    tipo_pessoa           char(1),
    cgc                   varchar(20),
    endereco              varchar(100),
    cidade                varchar(60),
    uf                    varchar(2),
    inscricao_estadual    varchar(20),
    CONSTRAINT pk_transportadora PRIMARY KEY (codigo_transportadora)
);

CREATE TABLE IF NOT EXISTS tavro_ven.pedido (
    sequencial_pedido        numeric(12) NOT NULL,
    numero_pedido            numeric(12),
    codigo_empresa           numeric(6) NOT NULL,
    codigo_cliente           numeric(10),
    categoria_pedido_nota    numeric(6),
    codigo_representante     numeric(10),
    codigo_especie_cobranca  numeric(6),
    sequencial_romaneio      numeric(12),
    prazo_pagamento          varchar(60),
    pedido_cliente           varchar(30),
    percentual_desconto      numeric(7,4),
    valor_desconto           numeric(15,2),
    observacao_nota          varchar(2000),
    data_impressao_nota      timestamp,
    CONSTRAINT pk_pedido PRIMARY KEY (sequencial_pedido)
);

-- Entries of a customer's current account; DOCUMENTO carries the note number.
CREATE TABLE IF NOT EXISTS tavro_ven.conta_corrente_entidade (
    id_conta_corrente     numeric(12) NOT NULL,
    sequencial_nota_saida numeric(12),
    documento             varchar(30),
    valor                 numeric(15,2),
    CONSTRAINT pk_conta_corrente_entidade PRIMARY KEY (id_conta_corrente)
);

-- Sales parameters of a company.
CREATE TABLE IF NOT EXISTS tavro_ven.parametros (
    codigo_empresa          numeric(6) NOT NULL,
    imprime_frete_nota      numeric(1) NOT NULL DEFAULT 1,
    utiliza_selo_fiscal     numeric(1) NOT NULL DEFAULT 0,
    percentual_base         numeric(7,4) NOT NULL DEFAULT 0,
    controla_numeracao_nota numeric(1) NOT NULL DEFAULT 0,
    serie                   varchar(5),
    imprime_tipo_nota       numeric(1) NOT NULL DEFAULT 0,
    imprime_ipi_nota        numeric(1) NOT NULL DEFAULT 0,
    CONSTRAINT pk_parametros PRIMARY KEY (codigo_empresa)
);

CREATE TABLE IF NOT EXISTS tavro_ven.produto (
    sequencial_produto      numeric(12) NOT NULL,
    codigo_produto          numeric(10) NOT NULL,
    descricao               varchar(100),
    codigo_grupo            numeric(6),
    codigo_grupo_icms       numeric(6),
    id_classificacao_fiscal numeric(10),
    codigo_unidade_medida   varchar(5),
    CONSTRAINT pk_produto PRIMARY KEY (sequencial_produto)
);

-- The product lines of an outbound note.
CREATE TABLE IF NOT EXISTS tavro_ven.item_saida_produto (
    id_item_saida_produto          numeric(12) NOT NULL,
    sequencial_nota_saida          numeric(12) NOT NULL,
    sequencial_produto             numeric(12) NOT NULL,
    quantidade                     numeric(15,3),
    peso_liquido                   numeric(15,3),
    valor_unitario                 numeric(15,4),
    valor_total                    numeric(15,2),
    valor_desconto                 numeric(15,2),
    aliquota_icms                  numeric(7,2),
    aliquota_ipi                   numeric(7,2),
    valor_ipi                      numeric(15,2),
    codigo_situacao_tributaria     varchar(5),
    codigo_unidade_medida          varchar(5),
    codigo_unidade_medida_faturam  varchar(5),
    CONSTRAINT pk_item_saida_produto PRIMARY KEY (id_item_saida_produto),
    CONSTRAINT fk_item_saida_produto_produto FOREIGN KEY (sequencial_produto)
        REFERENCES tavro_ven.produto (sequencial_produto)
);
CREATE INDEX IF NOT EXISTS item_saida_produto_nota ON tavro_ven.item_saida_produto (sequencial_nota_saida);

-- Freight price of a destination city for a company and freight type (null: any type).
CREATE TABLE IF NOT EXISTS tavro_ven.preco_frete (
    codigo_empresa numeric(6) NOT NULL,
    cidade         varchar(60) NOT NULL,
    uf             varchar(2) NOT NULL,
    tipo_frete     numeric(1),
    frete          numeric(15,2),
    aliquota_icms  numeric(7,2)
);

-- Prices of the price tables (the fiscal list prices among them).
CREATE TABLE IF NOT EXISTS tavro_ven.item_tabela_preco (
    sequencial_tabela_preco numeric(10) NOT NULL,
    sequencial_produto      numeric(12) NOT NULL,
    preco                   numeric(15,4),
    CONSTRAINT pk_item_tabela_preco PRIMARY KEY (sequencial_tabela_preco, sequencial_produto)
);

-- The origin lines a company's notes print (the slaughter plant's name, city and tax number).
CREATE TABLE IF NOT EXISTS tavro_ven.origem_nota (
    codigo_empresa numeric(6) NOT NULL,
    ordem          numeric(2) NOT NULL,
    texto          varchar(160) NOT NULL,
    CONSTRAINT pk_origem_nota PRIMARY KEY (codigo_empresa, ordem)
);

-- The entity record: one row per person or firm; the columns the printed notes read.
CREATE TABLE IF NOT EXISTS tavro_ven.entidade (
    id_entidade     numeric(10) NOT NULL,
    codigo_entidade numeric(10),
    CONSTRAINT pk_entidade PRIMARY KEY (id_entidade)
);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS nome varchar(100);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS tipo_entidade char(1);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS cpf_cnpj varchar(20);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS rg_inscricao varchar(20);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS cep varchar(10);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS endereco varchar(100);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS bairro varchar(60);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS cidade varchar(60);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS uf varchar(2);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS fone varchar(20);
