-- Customer returns: the return, the outbound notes it refers to, its items, its entry note, and
-- what the return notes print of them. Shared tables are created only when absent and take the
-- columns the return statements read.

ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS controla_formulario numeric(1);

-- The entry note of a return.
CREATE TABLE IF NOT EXISTS tavro_mat.nota_entrada (
    sequencial_nota_entrada numeric(12) NOT NULL,
    CONSTRAINT pk_nota_entrada PRIMARY KEY (sequencial_nota_entrada)
);
ALTER TABLE tavro_mat.nota_entrada ADD COLUMN IF NOT EXISTS nota_entrada numeric(10);
ALTER TABLE tavro_mat.nota_entrada ADD COLUMN IF NOT EXISTS codigo_empresa numeric(6);
ALTER TABLE tavro_mat.nota_entrada ADD COLUMN IF NOT EXISTS codigo_fornecedor numeric(10);
ALTER TABLE tavro_mat.nota_entrada ADD COLUMN IF NOT EXISTS codigo_cliente numeric(10);
ALTER TABLE tavro_mat.nota_entrada ADD COLUMN IF NOT EXISTS especie varchar(5);
ALTER TABLE tavro_mat.nota_entrada ADD COLUMN IF NOT EXISTS serie varchar(5);
ALTER TABLE tavro_mat.nota_entrada ADD COLUMN IF NOT EXISTS data_entrada date;
ALTER TABLE tavro_mat.nota_entrada ADD COLUMN IF NOT EXISTS data_emissao date;
ALTER TABLE tavro_mat.nota_entrada ADD COLUMN IF NOT EXISTS total_produtos numeric(15,2);
ALTER TABLE tavro_mat.nota_entrada ADD COLUMN IF NOT EXISTS valor_total numeric(15,2);
ALTER TABLE tavro_mat.nota_entrada ADD COLUMN IF NOT EXISTS descontos numeric(15,2);
ALTER TABLE tavro_mat.nota_entrada ADD COLUMN IF NOT EXISTS frete numeric(15,2);
ALTER TABLE tavro_mat.nota_entrada ADD COLUMN IF NOT EXISTS despesas_acessorias numeric(15,2);
ALTER TABLE tavro_mat.nota_entrada ADD COLUMN IF NOT EXISTS especie_volumes varchar(30);
-- 'G' generated, 'I' printed, 'C' cancelled.
ALTER TABLE tavro_mat.nota_entrada ADD COLUMN IF NOT EXISTS situacao char(1);
ALTER TABLE tavro_mat.nota_entrada ADD COLUMN IF NOT EXISTS tipo_frete char(1);
ALTER TABLE tavro_mat.nota_entrada ADD COLUMN IF NOT EXISTS sequencial_lancamento numeric(12);
ALTER TABLE tavro_mat.nota_entrada ADD COLUMN IF NOT EXISTS peso_bruto numeric(15,3);
ALTER TABLE tavro_mat.nota_entrada ADD COLUMN IF NOT EXISTS peso_liquido numeric(15,3);
ALTER TABLE tavro_mat.nota_entrada ADD COLUMN IF NOT EXISTS sequencial_transportadora numeric(10);
ALTER TABLE tavro_mat.nota_entrada ADD COLUMN IF NOT EXISTS observacoes varchar(2000);
-- What the suite's fiscal functions answer for the note.
ALTER TABLE tavro_mat.nota_entrada ADD COLUMN IF NOT EXISTS codigo_natureza_operacao varchar(20);
ALTER TABLE tavro_mat.nota_entrada ADD COLUMN IF NOT EXISTS aliquota_icms numeric(7,2);
ALTER TABLE tavro_mat.nota_entrada ADD COLUMN IF NOT EXISTS base_icms numeric(15,2);
ALTER TABLE tavro_mat.nota_entrada ADD COLUMN IF NOT EXISTS valor_icms numeric(15,2);
ALTER TABLE tavro_mat.nota_entrada ADD COLUMN IF NOT EXISTS valor_ipi numeric(15,2);
ALTER TABLE tavro_mat.nota_entrada ADD COLUMN IF NOT EXISTS base_icms_substituicao numeric(15,2);
ALTER TABLE tavro_mat.nota_entrada ADD COLUMN IF NOT EXISTS valor_icms_substituicao numeric(15,2);

-- A customer return. SITUACAO: 'G' generated, 'I' printed, 'C' cancelled.
CREATE TABLE IF NOT EXISTS tavro_ven.devolucao_cliente (
    id_devolucao_cliente numeric(12) NOT NULL,
    CONSTRAINT pk_devolucao_cliente PRIMARY KEY (id_devolucao_cliente)
);
ALTER TABLE tavro_ven.devolucao_cliente ADD COLUMN IF NOT EXISTS situacao char(1) DEFAULT 'G';
ALTER TABLE tavro_ven.devolucao_cliente ADD COLUMN IF NOT EXISTS observacao varchar(2000);
ALTER TABLE tavro_ven.devolucao_cliente ADD COLUMN IF NOT EXISTS sequencial_nota_entrada numeric(12);
ALTER TABLE tavro_ven.devolucao_cliente ADD COLUMN IF NOT EXISTS numero_nota_entrada numeric(10);
ALTER TABLE tavro_ven.devolucao_cliente ADD COLUMN IF NOT EXISTS tipo_nota varchar(2);

-- The outbound notes a return refers to.
CREATE TABLE IF NOT EXISTS tavro_ven.devolucao_cliente_nota (
    id_devolucao_cliente_nota numeric(12) NOT NULL,
    CONSTRAINT pk_devolucao_cliente_nota PRIMARY KEY (id_devolucao_cliente_nota)
);
ALTER TABLE tavro_ven.devolucao_cliente_nota ADD COLUMN IF NOT EXISTS id_devolucao_cliente numeric(12);
ALTER TABLE tavro_ven.devolucao_cliente_nota ADD COLUMN IF NOT EXISTS sequencial_nota_saida numeric(12);
CREATE INDEX IF NOT EXISTS devolucao_cliente_nota_devolucao ON tavro_ven.devolucao_cliente_nota (id_devolucao_cliente);

-- The returned items, per referred note.
CREATE TABLE IF NOT EXISTS tavro_ven.devolucao_cliente_item (
    id_devolucao_cliente_item numeric(12) NOT NULL,
    CONSTRAINT pk_devolucao_cliente_item PRIMARY KEY (id_devolucao_cliente_item)
);
ALTER TABLE tavro_ven.devolucao_cliente_item ADD COLUMN IF NOT EXISTS id_devolucao_cliente_nota numeric(12);
ALTER TABLE tavro_ven.devolucao_cliente_item ADD COLUMN IF NOT EXISTS sequencial_produto numeric(12);
ALTER TABLE tavro_ven.devolucao_cliente_item ADD COLUMN IF NOT EXISTS quantidade numeric(15,3);
ALTER TABLE tavro_ven.devolucao_cliente_item ADD COLUMN IF NOT EXISTS valor_unitario numeric(15,4);
ALTER TABLE tavro_ven.devolucao_cliente_item ADD COLUMN IF NOT EXISTS codigo_almoxarifado numeric(6);
ALTER TABLE tavro_ven.devolucao_cliente_item ADD COLUMN IF NOT EXISTS sequencial_conta_corrente numeric(12);
ALTER TABLE tavro_ven.devolucao_cliente_item ADD COLUMN IF NOT EXISTS peso numeric(15,3);
ALTER TABLE tavro_ven.devolucao_cliente_item ADD COLUMN IF NOT EXISTS sequencial_conta_corrente_canc numeric(12);
CREATE INDEX IF NOT EXISTS devolucao_cliente_item_nota ON tavro_ven.devolucao_cliente_item (id_devolucao_cliente_nota);

-- Discounts of an outbound note ('PR' promotional, 'CO' granted, 'ES' not printed).
CREATE TABLE IF NOT EXISTS tavro_mat.nota_saida_desconto (
    sequencial_nota_saida numeric(12) NOT NULL
);

-- Tax lines of an entry note (tax 1 and taxation 3: the ICMS lines).
CREATE TABLE IF NOT EXISTS tavro_mat.tributacao_entrada (
    sequencial_nota_entrada numeric(12) NOT NULL
);
ALTER TABLE tavro_mat.tributacao_entrada ADD COLUMN IF NOT EXISTS codigo_tipo_imposto numeric(2);
ALTER TABLE tavro_mat.tributacao_entrada ADD COLUMN IF NOT EXISTS codigo_tipo_tributacao numeric(2);
ALTER TABLE tavro_mat.tributacao_entrada ADD COLUMN IF NOT EXISTS codigo_natureza_operacao varchar(20);
ALTER TABLE tavro_mat.tributacao_entrada ADD COLUMN IF NOT EXISTS base_calculo numeric(15,2);
ALTER TABLE tavro_mat.tributacao_entrada ADD COLUMN IF NOT EXISTS aliquota numeric(7,2);
ALTER TABLE tavro_mat.tributacao_entrada ADD COLUMN IF NOT EXISTS imposto_creditado numeric(15,2);
ALTER TABLE tavro_mat.tributacao_entrada ADD COLUMN IF NOT EXISTS observacoes varchar(500);

-- Fiscal operations (CFOP) and their names.
CREATE TABLE IF NOT EXISTS tavro_mat.natureza_operacao (
    codigo_natureza_operacao varchar(20) NOT NULL,
    CONSTRAINT pk_natureza_operacao PRIMARY KEY (codigo_natureza_operacao)
);
ALTER TABLE tavro_mat.natureza_operacao ADD COLUMN IF NOT EXISTS nome varchar(100);

-- States and the ICMS region each belongs to.
CREATE TABLE IF NOT EXISTS tavro_mat.estado (
    uf varchar(2) NOT NULL,
    CONSTRAINT pk_estado PRIMARY KEY (uf)
);

-- Customer kinds (line of business).
CREATE TABLE IF NOT EXISTS tavro_fin.tipo_cliente (
    sequencial_tipo_cliente numeric(10) NOT NULL,
    CONSTRAINT pk_tipo_cliente PRIMARY KEY (sequencial_tipo_cliente)
);
ALTER TABLE tavro_fin.tipo_cliente ADD COLUMN IF NOT EXISTS descricao varchar(100);

-- ICMS groups of the sales module and their lines per destination region and order category,
-- beside the fiscal module's tavro_fis.grupo_icms.
CREATE TABLE IF NOT EXISTS tavro_ven.grupo_icms (
    sequencial_grupo_icms numeric(10) NOT NULL,
    CONSTRAINT pk_ven_grupo_icms PRIMARY KEY (sequencial_grupo_icms)
);
ALTER TABLE tavro_ven.grupo_icms ADD COLUMN IF NOT EXISTS descricao varchar(100);
CREATE TABLE IF NOT EXISTS tavro_ven.item_grupo_icms (
    sequencial_grupo_icms numeric(10) NOT NULL
);
ALTER TABLE tavro_ven.item_grupo_icms ADD COLUMN IF NOT EXISTS sequencial_categoria_pedido numeric(6);
ALTER TABLE tavro_ven.item_grupo_icms ADD COLUMN IF NOT EXISTS codigo_situacao_tributaria varchar(5);
ALTER TABLE tavro_ven.item_grupo_icms ADD COLUMN IF NOT EXISTS aliquota numeric(7,2);

-- Columns of the customer, carrier, product, outbound note and property that the returns read.
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS nome_fantazia varchar(100);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS ponto_referencia varchar(200);

-- The carriers as the returns key them (beside codigo_transportadora).
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS sequencial_transportadora numeric(10);
CREATE UNIQUE INDEX IF NOT EXISTS uk_transportadora_sequencial ON tavro_ven.transportadora (sequencial_transportadora);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS placa_veiculo varchar(10);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS id_entidade numeric(10);

ALTER TABLE tavro_ven.produto ADD COLUMN IF NOT EXISTS descricao_faturamento varchar(100);
ALTER TABLE tavro_ven.produto ADD COLUMN IF NOT EXISTS classificacao_fiscal varchar(20);
ALTER TABLE tavro_ven.produto ADD COLUMN IF NOT EXISTS embalagem varchar(30);
ALTER TABLE tavro_ven.produto ADD COLUMN IF NOT EXISTS aliquota_ipi numeric(7,2);
-- The ICMS regime of decree 49113 (1: under it) of an ICMS group line and of a client.
ALTER TABLE tavro_ven.item_grupo_icms ADD COLUMN IF NOT EXISTS regime_ricms_decreto_49113 numeric(1);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS regime_ricms_decreto_49113 numeric(1);
-- The order items as the returns read them (the billed product, description and unit).
CREATE TABLE IF NOT EXISTS tavro_ven.item_pedido (
    sequencial_pedido numeric(12) NOT NULL
);
ALTER TABLE tavro_ven.item_pedido ADD COLUMN IF NOT EXISTS sequencial_produto numeric(12);
ALTER TABLE tavro_ven.item_pedido ADD COLUMN IF NOT EXISTS sequencial_produto_faturamento numeric(12);
ALTER TABLE tavro_ven.item_pedido ADD COLUMN IF NOT EXISTS descricao_faturamento varchar(100);
ALTER TABLE tavro_ven.item_pedido ADD COLUMN IF NOT EXISTS unidade_medida_faturamento varchar(5);
CREATE INDEX IF NOT EXISTS item_pedido_pedido ON tavro_ven.item_pedido (sequencial_pedido);
ALTER TABLE tavro_ven.pedido ADD COLUMN IF NOT EXISTS sequencial_categoria_pedido numeric(10);
-- The operation of an ICMS group line and the reverse operation (the return's CFOP) of an operation.
ALTER TABLE tavro_ven.item_grupo_icms ADD COLUMN IF NOT EXISTS codigo_natureza_operacao varchar(20);
ALTER TABLE tavro_mat.natureza_operacao ADD COLUMN IF NOT EXISTS codigo_natureza_reversa numeric(6,1);
ALTER TABLE tavro_ven.item_saida_produto ADD COLUMN IF NOT EXISTS desconto numeric(15,2);
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS sequencial_categoria_pedido numeric(6);
ALTER TABLE tavro_coop.propriedade_rural ADD COLUMN IF NOT EXISTS inscricao_produtor varchar(20);

-- The suite's fiscal functions of an entry note: each answers what the note holds.
CREATE OR REPLACE FUNCTION tavro_mat.f_natureza_operacao(p_sequencial numeric) RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT codigo_natureza_operacao FROM tavro_mat.nota_entrada WHERE sequencial_nota_entrada = p_sequencial
$$;
CREATE OR REPLACE FUNCTION tavro_mat.natureza_devolucao(p_sequencial numeric) RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT codigo_natureza_operacao FROM tavro_mat.nota_entrada WHERE sequencial_nota_entrada = p_sequencial
$$;
CREATE OR REPLACE FUNCTION tavro_mat.f_aliquota_icms(p_sequencial numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT aliquota_icms FROM tavro_mat.nota_entrada WHERE sequencial_nota_entrada = p_sequencial
$$;
CREATE OR REPLACE FUNCTION tavro_mat.f_base_icms(p_sequencial numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT base_icms FROM tavro_mat.nota_entrada WHERE sequencial_nota_entrada = p_sequencial
$$;
CREATE OR REPLACE FUNCTION tavro_mat.f_valor_icms(p_sequencial numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT valor_icms FROM tavro_mat.nota_entrada WHERE sequencial_nota_entrada = p_sequencial
$$;
CREATE OR REPLACE FUNCTION tavro_mat.f_valor_ipi(p_sequencial numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT valor_ipi FROM tavro_mat.nota_entrada WHERE sequencial_nota_entrada = p_sequencial
$$;
-- The ICMS-substitution base and amount of an entry note.
CREATE OR REPLACE FUNCTION tavro_fis.base_icms_substituicao_entr(p_sequencial numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT base_icms_substituicao FROM tavro_mat.nota_entrada WHERE sequencial_nota_entrada = p_sequencial
$$;
CREATE OR REPLACE FUNCTION tavro_fis.valor_icms_substituicao_entr(p_sequencial numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT valor_icms_substituicao FROM tavro_mat.nota_entrada WHERE sequencial_nota_entrada = p_sequencial
$$;
