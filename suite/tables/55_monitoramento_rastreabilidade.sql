-- What the query texts of the trip-monitoring and meat-traceability integrations read (the library
-- holds the texts and runs none of them): the companies' integration settings, trips with their
-- transshipments, delivery dates and weighings, the boxes shipped for an order, and the slaughter,
-- deboning and cattle-purchase chain behind them. Only the columns the texts read. The settings'
-- passwords stay with the suite's parameters; no demo row holds one.

-- Settings of a company: trip monitoring (Ravex) and traceability (SafeTrace).
ALTER TABLE tavro_ven.parametros ADD COLUMN IF NOT EXISTS utiliza_monitoramento_viagem numeric(1) NOT NULL DEFAULT 0;
ALTER TABLE tavro_ven.parametros ADD COLUMN IF NOT EXISTS web_service_host varchar(200);
ALTER TABLE tavro_ven.parametros ADD COLUMN IF NOT EXISTS web_service_url varchar(200);
ALTER TABLE tavro_ven.parametros ADD COLUMN IF NOT EXISTS web_service_usuario varchar(100);
ALTER TABLE tavro_ven.parametros ADD COLUMN IF NOT EXISTS web_service_senha varchar(100);
ALTER TABLE tavro_ven.parametros ADD COLUMN IF NOT EXISTS caminho_exportacao_xml varchar(300);
ALTER TABLE tavro_ven.parametros ADD COLUMN IF NOT EXISTS codigo_cancelamento varchar(20);
ALTER TABLE tavro_ven.parametros ADD COLUMN IF NOT EXISTS tipo_monitoramento varchar(20);
ALTER TABLE tavro_ven.parametros ADD COLUMN IF NOT EXISTS layout_integracao varchar(20);
ALTER TABLE tavro_ven.parametros ADD COLUMN IF NOT EXISTS temperatura_minima numeric(4);
ALTER TABLE tavro_ven.parametros ADD COLUMN IF NOT EXISTS temperatura_maxima numeric(4);
ALTER TABLE tavro_ven.parametros ADD COLUMN IF NOT EXISTS integra_safe_trace numeric(1) NOT NULL DEFAULT 0;
ALTER TABLE tavro_ven.parametros ADD COLUMN IF NOT EXISTS host_safe_trace varchar(200);
ALTER TABLE tavro_ven.parametros ADD COLUMN IF NOT EXISTS url_safe_trace varchar(200);
ALTER TABLE tavro_ven.parametros ADD COLUMN IF NOT EXISTS usuario_safe_trace varchar(100);
ALTER TABLE tavro_ven.parametros ADD COLUMN IF NOT EXISTS senha_safe_trace varchar(100);
ALTER TABLE tavro_ven.parametros ADD COLUMN IF NOT EXISTS destinatario_safe_trace varchar(100);
ALTER TABLE tavro_ven.parametros ADD COLUMN IF NOT EXISTS id_auto_texto_safe_trace numeric(10);

-- A company's city (its IBGE code is a trip's origin).
ALTER TABLE tavro_fis.empresa ADD COLUMN IF NOT EXISTS id_cidade numeric(10);

-- A trip: its company, number, departure, sales region and carrier; a trip with a transshipment
-- (possui_romaneio_transbordo 1) hands its load to the trips whose master it is (transbordo_carga 1).
ALTER TABLE tavro_ven.romaneio ADD COLUMN IF NOT EXISTS codigo_empresa numeric(6);
ALTER TABLE tavro_ven.romaneio ADD COLUMN IF NOT EXISTS numero_romaneio numeric(12);
ALTER TABLE tavro_ven.romaneio ADD COLUMN IF NOT EXISTS data_saida timestamp;
ALTER TABLE tavro_ven.romaneio ADD COLUMN IF NOT EXISTS sequencial_regiao_venda numeric(10);
ALTER TABLE tavro_ven.romaneio ADD COLUMN IF NOT EXISTS sequencial_transportadora numeric(10);
ALTER TABLE tavro_ven.romaneio ADD COLUMN IF NOT EXISTS possui_romaneio_transbordo numeric(1) NOT NULL DEFAULT 0;
ALTER TABLE tavro_ven.romaneio ADD COLUMN IF NOT EXISTS sequencial_romaneio_mestre numeric(12);
ALTER TABLE tavro_ven.romaneio ADD COLUMN IF NOT EXISTS transbordo_carga numeric(1) NOT NULL DEFAULT 0;

-- The drivers of the trips, and the weighing of a trip's vehicle.
CREATE TABLE IF NOT EXISTS tavro_ven.motorista (
    codigo_motorista numeric(10) NOT NULL,
    nome             varchar(100),
    telefone         varchar(20),
    CONSTRAINT pk_motorista PRIMARY KEY (codigo_motorista)
);
CREATE TABLE IF NOT EXISTS tavro_ven.pesagem_romaneio (
    sequencial_romaneio numeric(12) NOT NULL,
    peso_bruto          numeric(15,3),
    CONSTRAINT pk_pesagem_romaneio PRIMARY KEY (sequencial_romaneio)
);

-- The day an order is to be delivered; the gross weight shipped on a note line.
ALTER TABLE tavro_ven.pedido ADD COLUMN IF NOT EXISTS data_entrega date;
ALTER TABLE tavro_ven.item_saida_produto ADD COLUMN IF NOT EXISTS peso_bruto numeric(15,3);

-- A box shipped for an order line (a batch of the product's current account): its number, weights,
-- production, expiry and slaughter dates, deboning batch, entry batch, pallet, production table, and
-- the deboning weighing it came from.
ALTER TABLE tavro_ven.conta_corrente_produto ADD COLUMN IF NOT EXISTS sequencial_produto numeric(12);
ALTER TABLE tavro_ven.conta_corrente_produto ADD COLUMN IF NOT EXISTS numero_caixa varchar(30);
ALTER TABLE tavro_ven.conta_corrente_produto ADD COLUMN IF NOT EXISTS peso_liquido numeric(15,3);
ALTER TABLE tavro_ven.conta_corrente_produto ADD COLUMN IF NOT EXISTS tara numeric(15,3);
ALTER TABLE tavro_ven.conta_corrente_produto ADD COLUMN IF NOT EXISTS data_producao timestamp;
ALTER TABLE tavro_ven.conta_corrente_produto ADD COLUMN IF NOT EXISTS data_validade timestamp;
ALTER TABLE tavro_ven.conta_corrente_produto ADD COLUMN IF NOT EXISTS data_abate timestamp;
ALTER TABLE tavro_ven.conta_corrente_produto ADD COLUMN IF NOT EXISTS lote_desossa varchar(30);
ALTER TABLE tavro_ven.conta_corrente_produto ADD COLUMN IF NOT EXISTS id_lote_entrada numeric(12);
ALTER TABLE tavro_ven.conta_corrente_produto ADD COLUMN IF NOT EXISTS palete varchar(30);
ALTER TABLE tavro_ven.conta_corrente_produto ADD COLUMN IF NOT EXISTS id_tabela_pcp numeric(12);
ALTER TABLE tavro_ven.conta_corrente_produto ADD COLUMN IF NOT EXISTS id_pesagem_desossa numeric(12);

-- A product's bar code, and its EAN codes by company and standard ("13").
ALTER TABLE tavro_ven.produto ADD COLUMN IF NOT EXISTS codigo_barras varchar(30);
CREATE TABLE IF NOT EXISTS tavro_ven.produto_ean (
    sequencial_produto numeric(12) NOT NULL,
    codigo_empresa     numeric(6) NOT NULL,
    padrao             varchar(2) NOT NULL,
    codigo_ean         varchar(30),
    CONSTRAINT pk_produto_ean PRIMARY KEY (sequencial_produto, codigo_empresa, padrao)
);

-- Customers whose shipments are reported to SafeTrace (by head-office group).
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS ativo_safe_trace numeric(1) NOT NULL DEFAULT 0;

-- The traceability files generated for a trip ('E': sent).
CREATE TABLE IF NOT EXISTS tavro_ven.safetrace (
    id_safetrace        numeric(12) NOT NULL,
    sequencial_romaneio numeric(12) NOT NULL,
    data_geracao        timestamp NOT NULL,
    situacao            char(1) NOT NULL,
    CONSTRAINT pk_safetrace PRIMARY KEY (id_safetrace)
);

-- A company's plant and the database link of its own server.
CREATE TABLE IF NOT EXISTS tavro.unidade (
    codigo_empresa numeric(6) NOT NULL,
    dblink         varchar(60),
    CONSTRAINT pk_unidade PRIMARY KEY (codigo_empresa)
);

-- Cattle: the purchase order and what came with it, the farm and its owner, the slaughter records,
-- their batches and carcass weighings.
ALTER TABLE tavro_pec.propriedade_rural ADD COLUMN IF NOT EXISTS codigo varchar(20);
ALTER TABLE tavro_pec.propriedade_rural ADD COLUMN IF NOT EXISTS razao_social varchar(100);
ALTER TABLE tavro_pec.propriedade_rural ADD COLUMN IF NOT EXISTS cnpj varchar(20);
ALTER TABLE tavro_pec.propriedade_rural ADD COLUMN IF NOT EXISTS uf varchar(2);
ALTER TABLE tavro_pec.propriedade_rural ADD COLUMN IF NOT EXISTS municipio varchar(60);
ALTER TABLE tavro_pec.propriedade_rural ADD COLUMN IF NOT EXISTS nirf varchar(20);
ALTER TABLE tavro_pec.propriedade_rural ADD COLUMN IF NOT EXISTS car varchar(60);
ALTER TABLE tavro_pec.propriedade_rural ADD COLUMN IF NOT EXISTS latitude varchar(20);
ALTER TABLE tavro_pec.propriedade_rural ADD COLUMN IF NOT EXISTS longitude varchar(20);
ALTER TABLE tavro_pec.propriedade_rural ADD COLUMN IF NOT EXISTS id_pecuarista numeric(10);
CREATE TABLE IF NOT EXISTS tavro_pec.ordem_compra_gado (
    id_ordem_compra      numeric(12) NOT NULL,
    id_propriedade_rural numeric(12),
    grupo_especie        varchar(30),
    CONSTRAINT pk_ordem_compra_gado PRIMARY KEY (id_ordem_compra)
);
CREATE TABLE IF NOT EXISTS tavro_pec.nota_produtor (
    id_ordem_compra numeric(12) NOT NULL,
    numero          numeric(12) NOT NULL
);
CREATE TABLE IF NOT EXISTS tavro_pec.gta (
    id_ordem_compra numeric(12) NOT NULL,
    numero          numeric(12) NOT NULL
);
CREATE TABLE IF NOT EXISTS tavro_pec.lote_abate (
    id_lote_abate   numeric(12) NOT NULL,
    numero_lote     varchar(30),
    id_ordem_compra numeric(12),
    CONSTRAINT pk_lote_abate PRIMARY KEY (id_lote_abate)
);
CREATE TABLE IF NOT EXISTS tavro_pec.registro_abate (
    id_registro_abate        numeric(12) NOT NULL,
    codigo_empresa           numeric(6),
    id_lote_abate            numeric(12),
    sequencial_abate_lote    numeric(6),
    data_abate               timestamp,
    sexo                     char(1),
    id_item_recepcao_produto numeric(12),
    CONSTRAINT pk_registro_abate PRIMARY KEY (id_registro_abate)
);
CREATE TABLE IF NOT EXISTS tavro_pec.pesagem_carcaca (
    id_registro_abate numeric(12) NOT NULL,
    peso_banda_1      numeric(15,3),
    peso_banda_2      numeric(15,3),
    qtde_dentes       numeric(2),
    acabamento        varchar(10),
    CONSTRAINT pk_pesagem_carcaca PRIMARY KEY (id_registro_abate)
);

-- Production: the orders (their production table, date of the slaughter behind them and inspection
-- number), the receptions of products from other plants and their lines, the entry batches, the
-- quarters' batches and the deboning weighings.
CREATE TABLE IF NOT EXISTS tavro_pcp.ordem_producao (
    id_ordem_producao numeric(12) NOT NULL,
    codigo_empresa    numeric(6),
    id_tabela_pcp     numeric(12),
    data_abate        timestamp,
    sif               varchar(10),
    CONSTRAINT pk_ordem_producao PRIMARY KEY (id_ordem_producao)
);
CREATE TABLE IF NOT EXISTS tavro_pcp.recepcao_produto (
    id_recepcao_produto   numeric(12) NOT NULL,
    codigo_empresa_origem numeric(6),
    data_abate            timestamp,
    sif                   varchar(10),
    CONSTRAINT pk_recepcao_produto PRIMARY KEY (id_recepcao_produto)
);
CREATE TABLE IF NOT EXISTS tavro_pcp.item_recepcao_produto (
    id_item_recepcao_produto numeric(12) NOT NULL,
    id_recepcao_produto      numeric(12) NOT NULL,
    CONSTRAINT pk_item_recepcao_produto PRIMARY KEY (id_item_recepcao_produto)
);
CREATE TABLE IF NOT EXISTS tavro_pcp.lote_entrada (
    id_lote_entrada     numeric(12) NOT NULL,
    data_abate          timestamp,
    id_ordem_producao   numeric(12),
    id_recepcao_produto numeric(12),
    CONSTRAINT pk_lote_entrada PRIMARY KEY (id_lote_entrada)
);
CREATE TABLE IF NOT EXISTS tavro_pcp.lote_quarto (
    id_lote_quarto    numeric(12) NOT NULL,
    id_registro_abate numeric(12),
    nome_quarto       varchar(30),
    banda             numeric(1),
    CONSTRAINT pk_lote_quarto PRIMARY KEY (id_lote_quarto)
);
CREATE TABLE IF NOT EXISTS tavro_pcp.pesagem_desossa (
    id_pesagem_desossa       numeric(12) NOT NULL,
    id_ordem_producao        numeric(12),
    id_lote_quarto           numeric(12),
    id_registro_abate        numeric(12),
    id_item_recepcao_produto numeric(12),
    data_desossa             timestamp,
    lote_desossa             varchar(30),
    CONSTRAINT pk_pesagem_desossa PRIMARY KEY (id_pesagem_desossa)
);
