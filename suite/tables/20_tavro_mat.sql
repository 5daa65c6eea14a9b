-- Schema tavro_mat: outbound and entry notes, the last note number of each company, states,
-- suppliers, materials and the natures of operation.

-- One outbound note. SITUACAO: 'G' generated, 'I' printed, 'C' cancelled, 'R' denied.
CREATE SEQUENCE IF NOT EXISTS tavro_mat.seq_nota_saida;
CREATE TABLE IF NOT EXISTS tavro_mat.nota_saida (
    sequencial_nota_saida       numeric(12) NOT NULL DEFAULT nextval('tavro_mat.seq_nota_saida'),
    nota_saida                  numeric(10),
    situacao                    char(1) NOT NULL DEFAULT 'G',
    serie                       varchar(5),
    especie                     varchar(5),
    codigo_empresa              numeric(6) NOT NULL,
    sequencial_pedido           numeric(12),
    codigo_cliente              numeric(10),
    codigo_natureza_operacao    varchar(20),
    descricao_natureza_operacao varchar(100),
    data_emissao                date,
    data_saida                  date,
    hora_saida                  varchar(8),
    tipo_frete                  char(1),
    codigo_transportadora       numeric(10),
    placa_veiculo               varchar(10),
    quantidade_volumes          numeric(10),
    especie_volumes             varchar(30),
    marca                       varchar(30),
    peso_bruto                  numeric(15,3),
    peso_liquido                numeric(15,3),
    base_icms                   numeric(15,2),
    imposto_icms                numeric(15,2),
    base_icms_substituicao      numeric(15,2),
    imposto_icms_substituicao   numeric(15,2),
    valor_total_ipi             numeric(15,2),
    total_produtos              numeric(15,2),
    valor_total                 numeric(15,2),
    frete                       numeric(15,2),
    despesas_acessorias         numeric(15,2),
    desconto_suframa            numeric(15,2),
    selo_fiscal                 varchar(30),
    observacoes                 varchar(500),
    observacoes_corpo           varchar(2000),
    sequencial_romaneio         numeric(12),
    id_propriedade_rural        numeric(12),
    id_nota_fiscal              numeric(12),
    CONSTRAINT pk_nota_saida PRIMARY KEY (sequencial_nota_saida),
    CONSTRAINT ck_nota_saida_situacao CHECK (situacao IN ('G', 'I', 'C', 'R'))
);
-- A fiscal number belongs to one note of its company once the note left the generated state.
CREATE UNIQUE INDEX IF NOT EXISTS uk_nota_saida_numero
    ON tavro_mat.nota_saida (codigo_empresa, nota_saida) WHERE situacao <> 'G' AND nota_saida > 0;
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS tipo_transporte varchar(2);
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS valor_icms_frete numeric(15,2);
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS origem varchar(2);
-- What the standalone note forms read of the note.
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS codigo_fornecedor numeric(10);
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS desconto numeric(15,2);
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS observacoes_livros_fiscais varchar(500);
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS observacoes_adicionais varchar(2000);
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS prorrogacao_vencimento numeric(4);
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS desconto_valor numeric(15,2);
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS sequencial_lancamento numeric(12);
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS sequencial_categoria_pedido numeric(10);
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS valor_ipi numeric(15,2);
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS aliquota_icms numeric(7,2);
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS desconto_icms numeric(15,2);
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS desconto_pis numeric(15,2);
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS desconto_cofins numeric(15,2);
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS sequencial_transportadora numeric(10);
-- The address block's state a numbered lisardo note keeps.
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS uf varchar(2);
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS sequencial_condicao_pagamento numeric(10);
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS id_especie_cobranca numeric(10);
-- Cambrio's transport service: the ICMS rate of the freight.
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS aliquota_frete numeric(7,2);

-- The last note number of each company.
CREATE TABLE IF NOT EXISTS tavro_mat.nota_saida_sequencia (
    codigo_empresa  numeric(6) NOT NULL,
    sequencia_nota  numeric(10) NOT NULL DEFAULT 0,
    CONSTRAINT pk_nota_saida_sequencia PRIMARY KEY (codigo_empresa)
);

-- Service items of a manual (standalone) note.
CREATE TABLE IF NOT EXISTS tavro_mat.item_nota_servico (
    id_item_nota_servico  numeric(12) NOT NULL,
    sequencial_nota_saida numeric(12) NOT NULL,
    CONSTRAINT pk_item_nota_servico PRIMARY KEY (id_item_nota_servico)
);
ALTER TABLE tavro_mat.item_nota_servico ADD COLUMN IF NOT EXISTS item numeric(4);
ALTER TABLE tavro_mat.item_nota_servico ADD COLUMN IF NOT EXISTS codigo_produto numeric(10);
ALTER TABLE tavro_mat.item_nota_servico ADD COLUMN IF NOT EXISTS descricao varchar(400);
ALTER TABLE tavro_mat.item_nota_servico ADD COLUMN IF NOT EXISTS codigo_unidade_medida varchar(6);
ALTER TABLE tavro_mat.item_nota_servico ADD COLUMN IF NOT EXISTS quantidade numeric(15,3);
ALTER TABLE tavro_mat.item_nota_servico ADD COLUMN IF NOT EXISTS peso numeric(15,3);
ALTER TABLE tavro_mat.item_nota_servico ADD COLUMN IF NOT EXISTS valor_unitario numeric(15,4);
ALTER TABLE tavro_mat.item_nota_servico ADD COLUMN IF NOT EXISTS valor_total numeric(15,2);
CREATE INDEX IF NOT EXISTS item_nota_servico_nota ON tavro_mat.item_nota_servico (sequencial_nota_saida, item);
-- The withheld INSS and IRRF and the IPI rate of an item.
ALTER TABLE tavro_mat.item_nota_servico ADD COLUMN IF NOT EXISTS inss numeric(15,2);
ALTER TABLE tavro_mat.item_nota_servico ADD COLUMN IF NOT EXISTS irrf numeric(15,2);
ALTER TABLE tavro_mat.item_nota_servico ADD COLUMN IF NOT EXISTS ipi numeric(7,2);
ALTER TABLE tavro_mat.item_nota_servico ADD COLUMN IF NOT EXISTS ipi_valor numeric(15,2);
ALTER TABLE tavro_mat.item_nota_servico ADD COLUMN IF NOT EXISTS icms numeric(7,2);
ALTER TABLE tavro_mat.item_nota_servico ADD COLUMN IF NOT EXISTS iss numeric(15,2);
ALTER TABLE tavro_mat.item_nota_servico ADD COLUMN IF NOT EXISTS tipo varchar(2);
ALTER TABLE tavro_mat.item_nota_servico ADD COLUMN IF NOT EXISTS codigo_situacao_tributaria varchar(3);
ALTER TABLE tavro_mat.item_nota_servico ADD COLUMN IF NOT EXISTS codigo_natureza_operacao numeric(6,1);
ALTER TABLE tavro_mat.item_nota_servico ADD COLUMN IF NOT EXISTS reducao_base_icms numeric(7,2);

-- States and their regions.
CREATE TABLE IF NOT EXISTS tavro_mat.estado (
    uf varchar(2) NOT NULL,
    CONSTRAINT pk_estado PRIMARY KEY (uf)
);
ALTER TABLE tavro_mat.estado ADD COLUMN IF NOT EXISTS codigo_regiao_uf numeric(4);
ALTER TABLE tavro_mat.estado ADD COLUMN IF NOT EXISTS nome varchar(60);
INSERT INTO tavro_mat.estado (uf, nome) VALUES
    ('AC', 'ACRE'), ('AL', 'ALAGOAS'), ('AM', 'AMAZONAS'), ('AP', 'AMAPÁ'), ('BA', 'BAHIA'), ('CE', 'CEARÁ'),
    ('DF', 'DISTRITO FEDERAL'), ('ES', 'ESPÍRITO SANTO'), ('GO', 'GOIÁS'), ('MA', 'MARANHÃO'), ('MG', 'MINAS GERAIS'),
    ('MS', 'MATO GROSSO DO SUL'), ('MT', 'MATO GROSSO'), ('PA', 'PARÁ'), ('PB', 'PARAÍBA'), ('PE', 'PERNAMBUCO'),
    ('PI', 'PIAUÍ'), ('PR', 'PARANÁ'), ('RJ', 'RIO DE JANEIRO'), ('RN', 'RIO GRANDE DO NORTE'), ('RO', 'RONDÔNIA'),
    ('RR', 'RORAIMA'), ('RS', 'RIO GRANDE DO SUL'), ('SC', 'SANTA CATARINA'), ('SE', 'SERGIPE'), ('SP', 'SÃO PAULO'),
    ('TO', 'TOCANTINS')
ON CONFLICT (uf) DO NOTHING;

-- Discounts of a note (TIPO 'PR' promotional, 'ES' special, 'CO' granted, 'TR' promotional **).
CREATE TABLE IF NOT EXISTS tavro_mat.nota_saida_desconto (
    sequencial_nota_saida numeric(12) NOT NULL
);
ALTER TABLE tavro_mat.nota_saida_desconto ADD COLUMN IF NOT EXISTS tipo varchar(2);
ALTER TABLE tavro_mat.nota_saida_desconto ADD COLUMN IF NOT EXISTS percentual numeric(7,2);
ALTER TABLE tavro_mat.nota_saida_desconto ADD COLUMN IF NOT EXISTS valor numeric(15,2);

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
-- SITUACAO: 'G' generated, 'I' printed, 'C' cancelled.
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
-- The rural property recorded on an entry note (lisardo), with its document and phone.
ALTER TABLE tavro_mat.nota_entrada ADD COLUMN IF NOT EXISTS id_propriedade_rural numeric(12);
ALTER TABLE tavro_mat.nota_entrada ADD COLUMN IF NOT EXISTS uso_interno varchar(2000);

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
ALTER TABLE tavro_mat.natureza_operacao ADD COLUMN IF NOT EXISTS codigo_natureza_reversa numeric(6,1);

-- Units of measure and the CT-e code list they may be linked to.
CREATE TABLE IF NOT EXISTS tavro_mat.unidade_medida (
    codigo_unidade_medida varchar(6) NOT NULL,
    CONSTRAINT pk_unidade_medida PRIMARY KEY (codigo_unidade_medida)
);
ALTER TABLE tavro_mat.unidade_medida ADD COLUMN IF NOT EXISTS descricao varchar(60);
ALTER TABLE tavro_mat.unidade_medida ADD COLUMN IF NOT EXISTS fator char(1);
ALTER TABLE tavro_mat.unidade_medida ADD COLUMN IF NOT EXISTS unidade_medida_cte varchar(6);

CREATE TABLE IF NOT EXISTS tavro_mat.material (
    codigo_material numeric(10) NOT NULL,
    CONSTRAINT pk_material PRIMARY KEY (codigo_material)
);
ALTER TABLE tavro_mat.material ADD COLUMN IF NOT EXISTS codigo_unidade_medida varchar(5);
ALTER TABLE tavro_mat.material ADD COLUMN IF NOT EXISTS codigo_familia numeric(10);
ALTER TABLE tavro_mat.material ADD COLUMN IF NOT EXISTS codigo_grupo numeric(10);
-- 'S': the material is controlled by batch and expiry date.
ALTER TABLE tavro_mat.material ADD COLUMN IF NOT EXISTS utiliza_lote_validade char(1);
ALTER TABLE tavro_mat.material ADD COLUMN IF NOT EXISTS nome varchar(100);

CREATE TABLE IF NOT EXISTS tavro_mat.observacao_imposto (
    sequencial_natureza_operacao varchar(20) NOT NULL,
    codigo_tipo_imposto          numeric(2) NOT NULL,
    observacao                   varchar(1000),
    CONSTRAINT pk_observacao_imposto PRIMARY KEY (sequencial_natureza_operacao, codigo_tipo_imposto)
);

CREATE TABLE IF NOT EXISTS tavro_mat.fornecedor (
    codigo_fornecedor numeric(10) NOT NULL,
    CONSTRAINT pk_fornecedor PRIMARY KEY (codigo_fornecedor)
);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS id_entidade numeric(10)
    CONSTRAINT fk_fornecedor_entidade REFERENCES tavro_ven.entidade (id_entidade);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS tipo_pessoa char(1);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS cgc varchar(20);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS inscricao_estadual varchar(20);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS razao_social varchar(100);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS nome_fantasia varchar(100);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS cep varchar(10);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS endereco varchar(100);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS numero varchar(20);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS bairro varchar(60);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS cidade varchar(60);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS uf varchar(2);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS caixa_postal varchar(20);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS e_mail varchar(200);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS fone varchar(20);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS fax varchar(20);
-- The supplier's linked ledger account.
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS codigo_conta_contabil numeric(10);
-- The supplier screen's row: purchasing, payment, Pix key, fiscal, performance and receiving data.
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS cgc_matriz varchar(20);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS nome_vendedor varchar(40);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS forma_lancamento char(1);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS codigo_banco numeric(4);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS codigo_agencia varchar(10);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS digito_agencia varchar(10);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS conta_corrente_fornecedor varchar(20);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS digito_conta_corrente varchar(10);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS tipo_chave varchar(2);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS chave_pix varchar(77);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS id_layout_ordem_compra numeric(10);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS id_tipo_fornecedor numeric(10);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS forma_envio_cotacao char(1);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS orgao_emissor_rg varchar(20);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS numero_inscricao_inss varchar(20);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS tipo_fornecedor char(1);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS sujeito_prazo_fixo_vecto numeric(1);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS cbo varchar(10);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS situacao char(1);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS tipo_conta numeric(1);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS sif varchar(6);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS orgao_sanitario varchar(10);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS forma_recepcao_prod_mat numeric(1);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS id_layout_arquivo_exp_rec numeric(10);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS id_layout_etiqueta_terceiros numeric(10);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS natureza_estabelecimento numeric(1);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS forma_calculo_difal char(1) DEFAULT 'U';
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS sujeito_retencao_iva numeric(1);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS liminar_excluir_icms_base_pis numeric(1);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS previdencia_sobre_receita_bru numeric(1);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS preco_justo numeric(7,2);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS qualidade numeric(7,2);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS pontualidade numeric(7,2);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS atendimento numeric(7,2);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS indice_desempenho numeric(7,2);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS cheque_devolvido numeric(1);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS cheque_roubado numeric(1);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS protesto numeric(1);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS acao_judicial numeric(1);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS pontualidade_pagtos numeric(1);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS balanco_atual char(1);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS balanco_ultimo char(1);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS balanco_penultimo char(1);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS id_historico numeric(10);
ALTER TABLE tavro_mat.fornecedor ADD COLUMN IF NOT EXISTS codigo_empenho varchar(30);
-- The supplier screen reads and writes its row by the entity.
CREATE UNIQUE INDEX IF NOT EXISTS fornecedor_id_entidade ON tavro_mat.fornecedor (id_entidade);

-- A supplier's purchase blocks ('B') and unblocks ('D'); the database numbers, dates and signs them.
CREATE SEQUENCE IF NOT EXISTS tavro_mat.sq_historico_bloqueio_fornecedor;
CREATE TABLE IF NOT EXISTS tavro_mat.historico_bloqueio_fornecedor (
    sequencial_historico_bloqueio numeric(12) NOT NULL DEFAULT nextval('tavro_mat.sq_historico_bloqueio_fornecedor'),
    data                          timestamp(0) DEFAULT clock_timestamp(),
    motivo                        varchar(200),
    tipo                          char(1),
    usuario                       varchar(30) DEFAULT upper(session_user),
    codigo_fornecedor             numeric(10),
    CONSTRAINT pk_historico_bloqueio_fornecedor PRIMARY KEY (sequencial_historico_bloqueio)
);

CREATE TABLE IF NOT EXISTS tavro_mat.layout_ordem_compra (
    id_layout_ordem_compra numeric(10) NOT NULL,
    descricao              varchar(60),
    CONSTRAINT pk_layout_ordem_compra PRIMARY KEY (id_layout_ordem_compra)
);

CREATE TABLE IF NOT EXISTS tavro_mat.tipo_fornecedor (
    id_tipo_fornecedor     numeric(10) NOT NULL,
    codigo_tipo_fornecedor numeric(10),
    descricao              varchar(60),
    CONSTRAINT pk_tipo_fornecedor PRIMARY KEY (id_tipo_fornecedor)
);

-- The entry categories of incoming notes (the carriers' CTRC category too).
CREATE TABLE IF NOT EXISTS tavro_mat.categoria_nota_entrada (
    sequencial_categoria_entrada numeric(10) NOT NULL,
    descricao                    varchar(100),
    ativa                        numeric(1) DEFAULT 1,
    CONSTRAINT pk_categoria_nota_entrada PRIMARY KEY (sequencial_categoria_entrada)
);
-- A database made with the narrower description widens it.
DO $$
BEGIN
    IF EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = 'tavro_mat'
                  AND table_name = 'categoria_nota_entrada' AND column_name = 'descricao'
                  AND character_maximum_length < 100) THEN
        ALTER TABLE tavro_mat.categoria_nota_entrada ALTER COLUMN descricao TYPE varchar(100);
    END IF;
END
$$;

-- A supplier's ledger account (and history) per entry category, optionally per company.
CREATE SEQUENCE IF NOT EXISTS tavro_mat.sq_conta_categoria;
CREATE TABLE IF NOT EXISTS tavro_mat.conta_categoria (
    sequencial_conta_categoria   numeric(12) NOT NULL,
    codigo_fornecedor            numeric(10),
    codigo_empresa               numeric(6),
    sequencial_categoria_entrada numeric(10),
    codigo_conta_contabil        numeric(10),
    id_historico                 numeric(10),
    CONSTRAINT pk_mat_conta_categoria PRIMARY KEY (sequencial_conta_categoria)
);
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'mat0135_0001') THEN
        ALTER TABLE tavro_mat.conta_categoria ADD CONSTRAINT mat0135_0001
            UNIQUE (codigo_fornecedor, sequencial_categoria_entrada, codigo_conta_contabil);
    END IF;
END
$$;

-- ----- product families and groups the customer's pairs name
CREATE TABLE IF NOT EXISTS tavro_mat.familia (
    codigo_familia numeric(10) NOT NULL,
    CONSTRAINT pk_familia PRIMARY KEY (codigo_familia)
);
ALTER TABLE tavro_mat.familia ADD COLUMN IF NOT EXISTS nome varchar(60);

CREATE TABLE IF NOT EXISTS tavro_mat.grupo (
    codigo_familia numeric(10) NOT NULL,
    codigo_grupo   numeric(10) NOT NULL,
    CONSTRAINT pk_grupo PRIMARY KEY (codigo_familia, codigo_grupo)
);
ALTER TABLE tavro_mat.grupo ADD COLUMN IF NOT EXISTS nome varchar(60);
ALTER TABLE tavro_mat.grupo ADD COLUMN IF NOT EXISTS ativo numeric(1) DEFAULT 1;

-- The families and groups a supplier delivers.
CREATE TABLE IF NOT EXISTS tavro_mat.grupo_fornecedor (
    codigo_fornecedor numeric(10) NOT NULL,
    codigo_familia    numeric(10) NOT NULL,
    codigo_grupo      numeric(10) NOT NULL,
    CONSTRAINT mat0148_0005 PRIMARY KEY (codigo_fornecedor, codigo_familia, codigo_grupo)
);
-- The key a duplicate link reports by name.
DO $$
BEGIN
    IF EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'pk_grupo_fornecedor') THEN
        ALTER TABLE tavro_mat.grupo_fornecedor RENAME CONSTRAINT pk_grupo_fornecedor TO mat0148_0005;
    END IF;
END
$$;

-- The materials a supplier delivers, with the supplier's own code, description and classification.
CREATE SEQUENCE IF NOT EXISTS tavro_mat.sq_material_fornecedor;
CREATE TABLE IF NOT EXISTS tavro_mat.material_fornecedor (
    sequencial_material_fornecedor numeric(10) NOT NULL,
    codigo_fornecedor              numeric(10) NOT NULL,
    codigo_material                numeric(10) NOT NULL,
    CONSTRAINT pk_material_fornecedor PRIMARY KEY (sequencial_material_fornecedor)
);
ALTER TABLE tavro_mat.material_fornecedor ADD COLUMN IF NOT EXISTS codigo_unidade_medida varchar(6);
ALTER TABLE tavro_mat.material_fornecedor ADD COLUMN IF NOT EXISTS codigo_material_fornecedor varchar(30);
ALTER TABLE tavro_mat.material_fornecedor ADD COLUMN IF NOT EXISTS descricao varchar(40);
ALTER TABLE tavro_mat.material_fornecedor ADD COLUMN IF NOT EXISTS categoria varchar(20);
ALTER TABLE tavro_mat.material_fornecedor ADD COLUMN IF NOT EXISTS subcategoria varchar(20);
ALTER TABLE tavro_mat.material_fornecedor ADD COLUMN IF NOT EXISTS grupo varchar(20);
ALTER TABLE tavro_mat.material_fornecedor ADD COLUMN IF NOT EXISTS subgrupo varchar(20);
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'mat0166_0001') THEN
        ALTER TABLE tavro_mat.material_fornecedor ADD CONSTRAINT mat0166_0001 UNIQUE (codigo_fornecedor, codigo_material);
    END IF;
END
$$;

-- The outside services the system calls, their resources and the log of each call (the carriers'
-- freight-payment card service: API "PAMCARD", resource "FINDCARD").
CREATE TABLE IF NOT EXISTS tavro_mat.integracao_api (
    id_integracao_api numeric(10) NOT NULL,
    CONSTRAINT pk_integracao_api PRIMARY KEY (id_integracao_api)
);
ALTER TABLE tavro_mat.integracao_api ADD COLUMN IF NOT EXISTS nome varchar(60);
ALTER TABLE tavro_mat.integracao_api ADD COLUMN IF NOT EXISTS url varchar(255);
ALTER TABLE tavro_mat.integracao_api ADD COLUMN IF NOT EXISTS usuario varchar(60);
ALTER TABLE tavro_mat.integracao_api ADD COLUMN IF NOT EXISTS senha varchar(60);

CREATE TABLE IF NOT EXISTS tavro_mat.integracao_recurso (
    id_integracao_recurso numeric(10) NOT NULL,
    CONSTRAINT pk_integracao_recurso PRIMARY KEY (id_integracao_recurso)
);
ALTER TABLE tavro_mat.integracao_recurso ADD COLUMN IF NOT EXISTS id_integracao_api numeric(10);
ALTER TABLE tavro_mat.integracao_recurso ADD COLUMN IF NOT EXISTS nome_recurso varchar(60);
ALTER TABLE tavro_mat.integracao_recurso ADD COLUMN IF NOT EXISTS stored_procedure varchar(255);

CREATE SEQUENCE IF NOT EXISTS tavro_mat.sq_integracao_log;
CREATE TABLE IF NOT EXISTS tavro_mat.integracao_log (
    id_integracao_log numeric(12) NOT NULL,
    CONSTRAINT pk_integracao_log PRIMARY KEY (id_integracao_log)
);
ALTER TABLE tavro_mat.integracao_log ADD COLUMN IF NOT EXISTS id_integracao_recurso numeric(10);
ALTER TABLE tavro_mat.integracao_log ADD COLUMN IF NOT EXISTS timestamp_log timestamp(0);
ALTER TABLE tavro_mat.integracao_log ADD COLUMN IF NOT EXISTS identificador varchar(100);
ALTER TABLE tavro_mat.integracao_log ADD COLUMN IF NOT EXISTS chave numeric(20);
ALTER TABLE tavro_mat.integracao_log ADD COLUMN IF NOT EXISTS situacao varchar(200);
ALTER TABLE tavro_mat.integracao_log ADD COLUMN IF NOT EXISTS json_retorno bytea;
ALTER TABLE tavro_mat.integracao_log ADD COLUMN IF NOT EXISTS mensagem_retorno varchar(4000);
ALTER TABLE tavro_mat.integracao_log ADD COLUMN IF NOT EXISTS resolve_integracao numeric(1);
ALTER TABLE tavro_mat.integracao_log ADD COLUMN IF NOT EXISTS json_envio bytea;
-- Free-text occurrences about a supplier: who wrote each and when, who marked it as read and when.
CREATE SEQUENCE IF NOT EXISTS tavro_mat.sq_ocorrencia_fornecedor;
CREATE TABLE IF NOT EXISTS tavro_mat.ocorrencia_fornecedor (
    id_ocorrencia_fornecedor numeric(12) NOT NULL,
    codigo_fornecedor        numeric(10),
    usuario                  varchar(30),
    data_criacao             timestamp(0),
    usuario_leitura          varchar(30),
    data_leitura             timestamp(0),
    historico                varchar(4000),
    CONSTRAINT pk_ocorrencia_fornecedor PRIMARY KEY (id_ocorrencia_fornecedor)
);

-- The warehouses of a supplier (agribusiness companies): address, capacity and its unit.
CREATE SEQUENCE IF NOT EXISTS tavro_mat.sq_id_armazem;
CREATE TABLE IF NOT EXISTS tavro_mat.armazem (
    id_armazem               numeric(12) NOT NULL,
    codigo_fornecedor        numeric(10),
    nome                     varchar(60),
    endereco                 varchar(100),
    bairro                   varchar(60),
    cep                      varchar(10),
    cidade                   varchar(60),
    estado                   varchar(2),
    fone                     varchar(20),
    observacao               varchar(1000),
    capacidade_armazenamento numeric(15,3),
    unidade_medida           varchar(6),
    CONSTRAINT pk_armazem PRIMARY KEY (id_armazem)
);
