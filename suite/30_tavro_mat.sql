-- Schema tavro_mat: outbound notes and the last note number of each company.

-- Invoicing switches of the configuration row (read by column name).
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS calculo_faturamento varchar(20);
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS tabela_pauta numeric(10);
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS impressao_vencimento_fat char(1);

CREATE SEQUENCE IF NOT EXISTS tavro_mat.seq_nota_saida;

-- One outbound note. SITUACAO: 'G' generated, 'I' printed, 'C' cancelled, 'R' denied.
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

-- The last note number of each company.
CREATE TABLE IF NOT EXISTS tavro_mat.nota_saida_sequencia (
    codigo_empresa  numeric(6) NOT NULL,
    sequencia_nota  numeric(10) NOT NULL DEFAULT 0,
    CONSTRAINT pk_nota_saida_sequencia PRIMARY KEY (codigo_empresa)
);

ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS tipo_transporte varchar(2);
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS valor_icms_frete numeric(15,2);
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS origem varchar(2);
-- The fiscal-post code line some forms print (configuration of the firm).
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS linha_posto_fiscal varchar(100);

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
