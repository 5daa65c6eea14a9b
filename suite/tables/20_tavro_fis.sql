-- Schema tavro_fis: companies, fiscal classifications, ICMS groups, the notes' tax lines and the
-- ledger accounts.

-- Companies: the name, logo, line of business, place, inspection number and tax number.
CREATE TABLE IF NOT EXISTS tavro_fis.empresa (
    codigo_empresa numeric(6) NOT NULL,
    CONSTRAINT pk_empresa PRIMARY KEY (codigo_empresa)
);
ALTER TABLE tavro_fis.empresa ADD COLUMN IF NOT EXISTS razao_social varchar(100);
ALTER TABLE tavro_fis.empresa ADD COLUMN IF NOT EXISTS logotipo bytea;
ALTER TABLE tavro_fis.empresa ADD COLUMN IF NOT EXISTS ramo_atividade varchar(60);
ALTER TABLE tavro_fis.empresa ADD COLUMN IF NOT EXISTS uf varchar(2);
ALTER TABLE tavro_fis.empresa ADD COLUMN IF NOT EXISTS sif varchar(10);
ALTER TABLE tavro_fis.empresa ADD COLUMN IF NOT EXISTS cidade varchar(60);
ALTER TABLE tavro_fis.empresa ADD COLUMN IF NOT EXISTS endereco varchar(100);
ALTER TABLE tavro_fis.empresa ADD COLUMN IF NOT EXISTS estabelecimento_origem varchar(100);
ALTER TABLE tavro_fis.empresa ADD COLUMN IF NOT EXISTS cgc varchar(20);

CREATE TABLE IF NOT EXISTS tavro_fis.classificacao_fiscal (
    id_classificacao_fiscal numeric(10) NOT NULL,
    codigo_classificacao    varchar(10),
    codigo_ncm              varchar(10),
    CONSTRAINT pk_classificacao_fiscal PRIMARY KEY (id_classificacao_fiscal)
);

CREATE TABLE IF NOT EXISTS tavro_fis.grupo_icms (
    codigo_grupo_icms numeric(6) NOT NULL,
    observacao        varchar(1000),
    CONSTRAINT pk_grupo_icms PRIMARY KEY (codigo_grupo_icms)
);

-- Tax lines of an outbound note (tax 1 and taxation 1: ICMS; tax 11 and taxation 1: service tax).
CREATE TABLE IF NOT EXISTS tavro_fis.tributacao_saida (
    sequencial_nota_saida    numeric(12) NOT NULL,
    codigo_tipo_imposto      numeric(2) NOT NULL,
    codigo_tipo_tributacao   numeric(2) NOT NULL,
    codigo_natureza_operacao varchar(20),
    base_calculo             numeric(15,2),
    aliquota                 numeric(7,2),
    imposto_debitado         numeric(15,2),
    observacao               varchar(100)
);
-- Databases made before the columns took the suite's names.
DO $$
BEGIN
    IF EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = 'tavro_fis'
                  AND table_name = 'tributacao_saida' AND column_name = 'tipo_imposto') THEN
        ALTER TABLE tavro_fis.tributacao_saida RENAME COLUMN tipo_imposto TO codigo_tipo_imposto;
        ALTER TABLE tavro_fis.tributacao_saida RENAME COLUMN tipo_tributacao TO codigo_tipo_tributacao;
    END IF;
END
$$;
-- Tax lines: the full observation text.
ALTER TABLE tavro_fis.tributacao_saida ADD COLUMN IF NOT EXISTS observacoes varchar(100);

-- The inconsistencies of the last failed posting, listed after the error.
CREATE TABLE IF NOT EXISTS tavro_fis.inconsistencia_contabilizacao (
    codigo_empresa numeric(4),
    data           date,
    chave          numeric,
    especie        varchar(30),
    documento      varchar(60),
    descricao_erro varchar(4000)
);

-- What a failed posting found, before grava_inconsistencia records it for the list.
CREATE TABLE IF NOT EXISTS tavro_fis.inconsistencia_contabilizacao_pendente (
    codigo_empresa numeric(4),
    data           date,
    chave          numeric,
    especie        varchar(30),
    documento      varchar(60),
    descricao_erro varchar(4000)
);

CREATE TABLE IF NOT EXISTS tavro_fis.cte_unidade_medida (
    codigo_unidade_medida varchar(6) NOT NULL,
    CONSTRAINT pk_cte_unidade_medida PRIMARY KEY (codigo_unidade_medida)
);
ALTER TABLE tavro_fis.cte_unidade_medida ADD COLUMN IF NOT EXISTS descricao varchar(60);
-- The code list of the CT-e units is the tax authority's.
INSERT INTO tavro_fis.cte_unidade_medida (codigo_unidade_medida, descricao) VALUES
    ('00', 'M3'), ('01', 'KG'), ('02', 'TON'), ('03', 'UNIDADE'), ('04', 'LITROS'), ('05', 'MMBTU')
ON CONFLICT (codigo_unidade_medida) DO NOTHING;

CREATE TABLE IF NOT EXISTS tavro_fis.situacao_tributaria (
    codigo_situacao_tributaria varchar(5) NOT NULL,
    descricao                  varchar(100),
    CONSTRAINT pk_situacao_tributaria PRIMARY KEY (codigo_situacao_tributaria)
);

CREATE TABLE IF NOT EXISTS tavro_fis.tipo_imposto (
    codigo_tipo_imposto numeric(2) NOT NULL,
    CONSTRAINT pk_tipo_imposto PRIMARY KEY (codigo_tipo_imposto)
);
ALTER TABLE tavro_fis.tipo_imposto ADD COLUMN IF NOT EXISTS descricao varchar(60);

-- ----- countries
CREATE TABLE IF NOT EXISTS tavro_fis.pais (
    id_pais     numeric(10) NOT NULL,
    CONSTRAINT pk_pais PRIMARY KEY (id_pais)
);
ALTER TABLE tavro_fis.pais ADD COLUMN IF NOT EXISTS codigo_pais numeric(6);
ALTER TABLE tavro_fis.pais ADD COLUMN IF NOT EXISTS descricao varchar(60);

CREATE TABLE IF NOT EXISTS tavro_fis.modalidade_frete_nfe (
    codigo_modalidade_frete numeric(2) NOT NULL,
    descricao               varchar(100),
    CONSTRAINT pk_modalidade_frete_nfe PRIMARY KEY (codigo_modalidade_frete)
);

-- ----- ledger accounts
CREATE SEQUENCE IF NOT EXISTS tavro_fis.sq_conta_contabil START 100000;
CREATE TABLE IF NOT EXISTS tavro_fis.conta_contabil (
    codigo_conta_contabil numeric(10) NOT NULL,
    conta                 varchar(30) NOT NULL,
    descricao             varchar(100),
    ativa                 numeric(1) DEFAULT 1,
    codigo_conta_pai      numeric(10),
    tipo                  char(1),
    CONSTRAINT pk_conta_contabil PRIMARY KEY (codigo_conta_contabil)
);
ALTER TABLE tavro_fis.conta_contabil ADD COLUMN IF NOT EXISTS classificacao varchar(30);
ALTER TABLE tavro_fis.conta_contabil ADD COLUMN IF NOT EXISTS tipo_classificacao char(1);
ALTER TABLE tavro_fis.conta_contabil ADD COLUMN IF NOT EXISTS codigo_empresa numeric(6);

CREATE TABLE IF NOT EXISTS tavro_fis.conta_contabil_cliente (
    codigo_conta_contabil numeric(10) NOT NULL,
    CONSTRAINT pk_conta_contabil_cliente PRIMARY KEY (codigo_conta_contabil)
);

-- The accounts open to suppliers.
CREATE TABLE IF NOT EXISTS tavro_fis.conta_contabil_fornecedor (
    codigo_conta_contabil numeric(10) NOT NULL,
    CONSTRAINT pk_conta_contabil_fornecedor PRIMARY KEY (codigo_conta_contabil)
);

-- The accounting parameters of a company and the companies of a group.
CREATE TABLE IF NOT EXISTS tavro_fis.parametros (
    codigo_empresa numeric(6) NOT NULL,
    CONSTRAINT pk_fis_parametros PRIMARY KEY (codigo_empresa)
);
ALTER TABLE tavro_fis.parametros ADD COLUMN IF NOT EXISTS criar_conta_analit_cliente numeric(1) DEFAULT 0;
ALTER TABLE tavro_fis.parametros ADD COLUMN IF NOT EXISTS utiliza_contas_analiticas numeric(1) DEFAULT 0;
ALTER TABLE tavro_fis.parametros ADD COLUMN IF NOT EXISTS tipo_classificacao_cliente char(1);
-- Suppliers' analytic accounts made automatically, and the classification type of their synthetic accounts.
ALTER TABLE tavro_fis.parametros ADD COLUMN IF NOT EXISTS criar_conta_analit_fornecedor numeric(1) DEFAULT 0;
ALTER TABLE tavro_fis.parametros ADD COLUMN IF NOT EXISTS tipo_classificacao_fornec char(1);

-- A supplier's own account per company.
CREATE SEQUENCE IF NOT EXISTS tavro_fis.sq_parametro_fornecedor;
CREATE TABLE IF NOT EXISTS tavro_fis.parametro_fornecedor (
    id_parametro_fornecedor numeric(12) NOT NULL,
    codigo_fornecedor       numeric(10),
    codigo_empresa          numeric(6),
    codigo_conta_contabil   numeric(10),
    CONSTRAINT pk_parametro_fornecedor PRIMARY KEY (id_parametro_fornecedor)
);

CREATE TABLE IF NOT EXISTS tavro_fis.filial (
    codigo_empresa        numeric(6) NOT NULL,
    codigo_empresa_filial numeric(6) NOT NULL,
    CONSTRAINT pk_fis_filial PRIMARY KEY (codigo_empresa, codigo_empresa_filial)
);

-- A customer's own account per company.
CREATE SEQUENCE IF NOT EXISTS tavro_fis.sq_parametro_cliente;
CREATE TABLE IF NOT EXISTS tavro_fis.parametro_cliente (
    id_parametro_cliente numeric(12) NOT NULL,
    CONSTRAINT pk_parametro_cliente PRIMARY KEY (id_parametro_cliente)
);
ALTER TABLE tavro_fis.parametro_cliente ADD COLUMN IF NOT EXISTS codigo_cliente numeric(10);
ALTER TABLE tavro_fis.parametro_cliente ADD COLUMN IF NOT EXISTS codigo_empresa numeric(6);
ALTER TABLE tavro_fis.parametro_cliente ADD COLUMN IF NOT EXISTS codigo_conta_contabil numeric(10);

-- ----- ledger history texts
CREATE TABLE IF NOT EXISTS tavro_fis.historico (
    id_historico     numeric(10) NOT NULL,
    CONSTRAINT pk_historico PRIMARY KEY (id_historico)
);
ALTER TABLE tavro_fis.historico ADD COLUMN IF NOT EXISTS codigo_historico numeric(10);
ALTER TABLE tavro_fis.historico ADD COLUMN IF NOT EXISTS descricao varchar(100);

-- Insurers: of cargo, and of the staff's life insurance.
CREATE TABLE IF NOT EXISTS tavro_fis.seguradora (
    id_seguradora numeric(10) NOT NULL,
    CONSTRAINT pk_seguradora PRIMARY KEY (id_seguradora)
);
ALTER TABLE tavro_fis.seguradora ADD COLUMN IF NOT EXISTS nome varchar(100);

-- PIS/COFINS tax situations: 'E' entry, 'S' exit.
CREATE TABLE IF NOT EXISTS tavro_fis.situacao_tributaria_pis_cofins (
    codigo_situacao_pis_cofins varchar(3) NOT NULL,
    CONSTRAINT pk_situacao_tributaria_pis_cofins PRIMARY KEY (codigo_situacao_pis_cofins)
);
ALTER TABLE tavro_fis.situacao_tributaria_pis_cofins ADD COLUMN IF NOT EXISTS descricao varchar(200);
ALTER TABLE tavro_fis.situacao_tributaria_pis_cofins ADD COLUMN IF NOT EXISTS operacao char(1);

-- The EFD-Reinf process kinds (V_REINF_TIPO_PROCESSO) and the companies' tax-suspension processes.
CREATE TABLE IF NOT EXISTS tavro_fis.reinf_tipo_processo (
    codigo    numeric(2) NOT NULL,
    descricao varchar(60),
    CONSTRAINT pk_reinf_tipo_processo PRIMARY KEY (codigo)
);
INSERT INTO tavro_fis.reinf_tipo_processo (codigo, descricao) VALUES (1, 'ADMINISTRATIVO'), (2, 'JUDICIAL')
ON CONFLICT DO NOTHING;

CREATE SEQUENCE IF NOT EXISTS tavro_fis.sq_reinf_processo;
CREATE TABLE IF NOT EXISTS tavro_fis.reinf_processo (
    id_reinf_processo    numeric(10) NOT NULL,
    codigo_empresa       numeric(4),
    codigo_tipo_processo numeric(2),
    numero_processo      varchar(21),
    inicio_validade      timestamp(0),
    fim_validade         timestamp(0),
    CONSTRAINT pk_reinf_processo PRIMARY KEY (id_reinf_processo)
);

-- The transport-block history of an entity (a carrier's vehicle or a third party).
CREATE SEQUENCE IF NOT EXISTS tavro_fis.sq_historico_bloqueio_transp;
CREATE TABLE IF NOT EXISTS tavro_fis.historico_bloqueio_transporte (
    id_historico_bloqueio_transp numeric(10) NOT NULL,
    CONSTRAINT pk_historico_bloqueio_transp PRIMARY KEY (id_historico_bloqueio_transp)
);
ALTER TABLE tavro_fis.historico_bloqueio_transporte ADD COLUMN IF NOT EXISTS codigo_equipamento numeric(10);
ALTER TABLE tavro_fis.historico_bloqueio_transporte ADD COLUMN IF NOT EXISTS id_entidade numeric(10);
ALTER TABLE tavro_fis.historico_bloqueio_transporte ADD COLUMN IF NOT EXISTS data_historico_bloqueio timestamp;
ALTER TABLE tavro_fis.historico_bloqueio_transporte ADD COLUMN IF NOT EXISTS data_criacao timestamp DEFAULT now();
ALTER TABLE tavro_fis.historico_bloqueio_transporte ADD COLUMN IF NOT EXISTS usuario_criacao varchar(30);
ALTER TABLE tavro_fis.historico_bloqueio_transporte ADD COLUMN IF NOT EXISTS situacao varchar(1);
ALTER TABLE tavro_fis.historico_bloqueio_transporte ADD COLUMN IF NOT EXISTS motivo varchar(500);
CREATE INDEX IF NOT EXISTS ix_historico_bloqueio_transp_ent ON tavro_fis.historico_bloqueio_transporte (id_entidade);
