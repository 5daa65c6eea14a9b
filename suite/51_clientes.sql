-- The customer role: every column the customer screen reads and writes, its checks, the customer
-- view with the descriptions of its codes, the small registries those codes name, and the package
-- functions the screen calls.

-- ----- configuration and company parameters the customer screen reads
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS total_itens_nota numeric(4) DEFAULT 0;
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS controla_dependente varchar(1) DEFAULT '0';
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS cliente_fornecedor varchar(1) DEFAULT '0';
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS atualiza_consumidor_final numeric(1) DEFAULT 0;
ALTER TABLE tavro_ven.parametros ADD COLUMN IF NOT EXISTS obrig_inf_adic_pre_cadastro numeric(1) DEFAULT 0;
ALTER TABLE tavro_ven.parametros ADD COLUMN IF NOT EXISTS tabela_preco_descentralizada numeric(1) DEFAULT 0;
ALTER TABLE tavro_ven.parametros ADD COLUMN IF NOT EXISTS obriga_inf_horario_recebimento numeric(1);
CREATE TABLE IF NOT EXISTS tavro_fin.parametros (
    codigo_empresa numeric(6) NOT NULL,
    CONSTRAINT pk_fin_parametros PRIMARY KEY (codigo_empresa)
);
ALTER TABLE tavro_fin.parametros ADD COLUMN IF NOT EXISTS percentual_mora_diaria numeric(7,4);
ALTER TABLE tavro_ven.item_setup_entidade ADD COLUMN IF NOT EXISTS altera_cnpj_matriz numeric(1) DEFAULT 0;

-- ----- the customer row
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS sequencial_situacao_cliente numeric(10);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS numero_cobranca varchar(20);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS e_mail_cobranca varchar(200);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS contato varchar(60);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS cargo_contato varchar(60);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS sequencial_tabela_preco numeric(10);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS observacao varchar(2000);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS ponto_referencia varchar(200);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS ponto_referencia_cobranca varchar(200);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS codigo_cidade_cobranca numeric(10);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS quebra_nota_itens numeric(1);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS quebra_nota_linha numeric(1);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS especie_pagamento varchar(2);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS id_setor_entrega numeric(10);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS quantidade_dias_bloqueio numeric(4);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS bloqueio_automatico numeric(1);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS total_itens_quebra numeric(4);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS incluir_taxa_adicional numeric(1);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS percentual_mora_diaria numeric(7,4);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS id_tipo_tabela numeric(10);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS id_tipo_cadastro numeric(10);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS inscricao_municipal varchar(20);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS cnpj_cobranca varchar(20);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS permitir_desconto_especial numeric(1);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS id_tipo_faturamento numeric(10);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS incluir_telemarketing numeric(1);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS beneficio_pis_cofins numeric(1);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS aliquota_pis numeric(7,4);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS aliquota_cofins numeric(7,4);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS codigo_ean varchar(20);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS utiliza_parametro_exportacao numeric(1);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS horario_entrega varchar(60);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS obs_pis_cofins_beneficio numeric(1);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS isenta_peps numeric(1);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS sequencia_entrega numeric(6);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS consumidor_final numeric(1);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS limite_data_producao numeric(4);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS isento_substituicao_tributaria numeric(1);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS orgao_publico numeric(1);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS desconto_venda_ecf numeric(7,2);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS exportar_modulo_pdv numeric(1);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS id_arquivo_faturamento numeric(10);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS id_cidade_regiao numeric(10);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS id_cliente_tamanho numeric(10);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS id_tipo_atendimento numeric(10);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS id_cliente_metragem numeric(10);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS id_cliente_funcionarios numeric(10);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS bandejado numeric(1);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS id_publico_vendas numeric(10);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS id_canal_vendas numeric(10);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS id_cliente_niveis numeric(10);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS exige_inf_pedido_compra_xml numeric(1);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS latitude varchar(20);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS longitude varchar(20);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS latitude_cobranca varchar(20);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS longitude_cobranca varchar(20);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS permite_expedir_prod_vencido numeric(1);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS cobrar_frete_venda numeric(1);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS codigo_modalidade_frete numeric(2);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS layout_etq_cliente_expedicao numeric(10);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS forma_analise_credito numeric(10);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS horario_recebimento varchar(20);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS calcula_icmsst_antecipado numeric(1);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS liminar_excluir_icms_base_pis numeric(1);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS enviar_arquivo_expedicao_email numeric(1);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS id_layout_arquivo_exp_rec numeric(10);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS dias_vencimento_permitidos varchar(100);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS utiliza_dias_fixos_vencimento numeric(1);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS tipo_dias_permitidos char(1);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS dias_semana_permitidos varchar(20);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS motivo_icmsst_antecipado numeric(1);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS imprimir_peso_padrao_danfe numeric(1);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS compra_seg_horario timestamp(0);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS compra_ter_horario timestamp(0);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS compra_qua_horario timestamp(0);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS compra_qui_horario timestamp(0);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS compra_sex_horario timestamp(0);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS compra_sab_horario timestamp(0);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS limite_credito_solicitado numeric(15,2);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS id_limite_solicitacao numeric(12);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS status_compra numeric(1);
-- The database's own refusals of a customer row: a situation that names no situation (0), and an
-- exchange type or payment kind left "not defined".
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'fin0010_0051') THEN
        ALTER TABLE tavro_fin.cliente ADD CONSTRAINT fin0010_0051 CHECK (sequencial_situacao_cliente <> 0);
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'fin0010_0060') THEN
        ALTER TABLE tavro_fin.cliente ADD CONSTRAINT fin0010_0060 CHECK (tipo_troca <> 'ND');
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'fin0010_0057') THEN
        ALTER TABLE tavro_fin.cliente ADD CONSTRAINT fin0010_0057 CHECK (especie_pagamento <> 'ND');
    END IF;
END
$$;

-- ----- registries the customer's codes name (key, code, description)
CREATE TABLE IF NOT EXISTS tavro_fin.situacao_cliente (
    sequencial_situacao_cliente numeric(10) NOT NULL,
    codigo_situacao             numeric(10) NOT NULL,
    descricao                   varchar(60),
    CONSTRAINT pk_situacao_cliente PRIMARY KEY (sequencial_situacao_cliente)
);
ALTER TABLE tavro_fin.regiao_venda ADD COLUMN IF NOT EXISTS nome varchar(60);
CREATE TABLE IF NOT EXISTS tavro_ven.setor_entrega (
    id_setor_entrega     numeric(10) NOT NULL,
    codigo_setor_entrega numeric(10) NOT NULL,
    descricao            varchar(60),
    CONSTRAINT pk_setor_entrega PRIMARY KEY (id_setor_entrega)
);
CREATE TABLE IF NOT EXISTS tavro_fin.cidade_regiao (
    id_cidade_regiao numeric(10) NOT NULL,
    id_cidade        numeric(10),
    km_rota          numeric(8,2),
    CONSTRAINT pk_cidade_regiao PRIMARY KEY (id_cidade_regiao)
);
CREATE TABLE IF NOT EXISTS tavro_fin.tipo_cliente (
    sequencial_tipo_cliente numeric(10) NOT NULL,
    codigo_tipo_cliente     numeric(10) NOT NULL,
    descricao               varchar(60),
    detalhe                 varchar(200),
    CONSTRAINT pk_tipo_cliente PRIMARY KEY (sequencial_tipo_cliente)
);
ALTER TABLE tavro_fin.tipo_cliente ADD COLUMN IF NOT EXISTS codigo_tipo_cliente numeric(10);
ALTER TABLE tavro_fin.tipo_cliente ADD COLUMN IF NOT EXISTS detalhe varchar(200);
CREATE TABLE IF NOT EXISTS tavro_fin.tipo_cadastro (
    id_tipo_cadastro numeric(10) NOT NULL,
    codigo           numeric(10) NOT NULL,
    descricao        varchar(60),
    proprietario     numeric(1) DEFAULT 0,
    agente_venda     numeric(1) DEFAULT 0,
    CONSTRAINT pk_tipo_cadastro PRIMARY KEY (id_tipo_cadastro)
);
CREATE TABLE IF NOT EXISTS tavro_fin.tipo_cadastro_usuario (
    id_tipo_cadastro numeric(10) NOT NULL,
    usuario          varchar(30) NOT NULL,
    CONSTRAINT pk_tipo_cadastro_usuario PRIMARY KEY (id_tipo_cadastro, usuario)
);
CREATE TABLE IF NOT EXISTS tavro_ven.tipo_faturamento (
    id_tipo_faturamento numeric(10) NOT NULL,
    descricao           varchar(60),
    CONSTRAINT pk_tipo_faturamento PRIMARY KEY (id_tipo_faturamento)
);
ALTER TABLE tavro_ven.tabela_preco ADD COLUMN IF NOT EXISTS codigo_empresa numeric(6);
CREATE TABLE IF NOT EXISTS tavro_ven.arquivo_faturamento (
    id_arquivo_faturamento numeric(10) NOT NULL,
    descricao              varchar(60),
    CONSTRAINT pk_arquivo_faturamento PRIMARY KEY (id_arquivo_faturamento)
);
CREATE TABLE IF NOT EXISTS tavro_fin.tipo_analise_credito (
    id_tipo_analise_credito numeric(10) NOT NULL,
    descricao               varchar(60),
    CONSTRAINT pk_tipo_analise_credito PRIMARY KEY (id_tipo_analise_credito)
);
CREATE TABLE IF NOT EXISTS tavro_ven.layout_arquivo_exp_rec (
    id_layout_arquivo_exp_rec numeric(10) NOT NULL,
    descricao                 varchar(60),
    expedicao                 numeric(1) DEFAULT 1,
    ativo                     numeric(1) DEFAULT 1,
    CONSTRAINT pk_layout_arquivo_exp_rec PRIMARY KEY (id_layout_arquivo_exp_rec)
);
CREATE TABLE IF NOT EXISTS tavro_ven.tipo_atendimento (
    id_tipo_atendimento numeric(10) NOT NULL,
    descricao           varchar(60),
    CONSTRAINT pk_tipo_atendimento PRIMARY KEY (id_tipo_atendimento)
);
CREATE TABLE IF NOT EXISTS tavro_ven.tipo_atendimento_item (
    id_tipo_atendimento_item numeric(10) NOT NULL,
    id_tipo_atendimento      numeric(10) NOT NULL,
    id_cliente_metragem      numeric(10),
    id_cliente_funcionarios  numeric(10),
    id_cliente_niveis        numeric(10),
    bandejado                numeric(1) DEFAULT 0,
    CONSTRAINT pk_tipo_atendimento_item PRIMARY KEY (id_tipo_atendimento_item)
);
DO $$
DECLARE
    t text;
BEGIN
    -- The commercial-information registries: key and description.
    FOREACH t IN ARRAY ARRAY['cliente_tamanho', 'cliente_metragem', 'cliente_funcionarios', 'publico_vendas',
                             'canal_vendas', 'cliente_niveis'] LOOP
        EXECUTE format('CREATE TABLE IF NOT EXISTS tavro_ven.%1$I (id_%1$s numeric(10) NOT NULL, '
                       'descricao varchar(60), CONSTRAINT pk_%1$s PRIMARY KEY (id_%1$s))', t);
    END LOOP;
END
$$;
ALTER TABLE tavro_ven.cliente_niveis ADD COLUMN IF NOT EXISTS nivel numeric(4);
CREATE TABLE IF NOT EXISTS tavro_fis.modalidade_frete_nfe (
    codigo_modalidade_frete numeric(2) NOT NULL,
    descricao               varchar(100),
    CONSTRAINT pk_modalidade_frete_nfe PRIMARY KEY (codigo_modalidade_frete)
);
CREATE SCHEMA IF NOT EXISTS tavro_pdv;
CREATE TABLE IF NOT EXISTS tavro_pdv.parametro_empresa (
    codigo_empresa numeric(6) NOT NULL,
    CONSTRAINT pk_pdv_parametro_empresa PRIMARY KEY (codigo_empresa)
);

-- ----- ledger accounts
CREATE TABLE IF NOT EXISTS tavro_fis.conta_contabil (
    codigo_conta_contabil numeric(10) NOT NULL,
    conta                 varchar(30) NOT NULL,
    descricao             varchar(100),
    ativa                 numeric(1) DEFAULT 1,
    codigo_conta_pai      numeric(10),
    tipo                  char(1),
    CONSTRAINT pk_conta_contabil PRIMARY KEY (codigo_conta_contabil)
);
CREATE SEQUENCE IF NOT EXISTS tavro_fis.sq_conta_contabil START 100000;
CREATE SCHEMA IF NOT EXISTS pkg_conta_contabil;
-- The number of sub-accounts of an account.
CREATE OR REPLACE FUNCTION pkg_conta_contabil.possui_filhos(p_codigo numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT count(*)::numeric FROM tavro_fis.conta_contabil WHERE codigo_conta_pai = p_codigo
$$;

-- ----- the customer as the screens read it
DROP VIEW IF EXISTS tavro_fin.v_cliente;
CREATE VIEW tavro_fin.v_cliente AS
SELECT c.*,
       rv.nome                AS descricao_regiao,
       sc.descricao           AS descricao_situacao,
       sc.codigo_situacao,
       se.descricao           AS descricao_setor_entrega,
       se.codigo_setor_entrega,
       cd.descricao || ' - ' || cd.uf AS descricao_cidade_regiao,
       tt.descricao           AS descricao_tipo_tabela,
       tc.codigo_tipo_cliente,
       tc.descricao           AS descricao_tipo_cliente,
       tc.detalhe             AS detalhe_tipo_cliente,
       ct.descricao           AS descricao_cliente_tamanho,
       ta.descricao           AS descricao_tipo_atendimento,
       cm.descricao           AS descricao_cliente_metragem,
       cf.descricao           AS descricao_cliente_funcionario,
       pv.descricao           AS descricao_publico_vendas,
       cv.descricao           AS descricao_canal_vendas,
       cn.nivel
  FROM tavro_fin.cliente c
  LEFT JOIN tavro_fin.regiao_venda rv ON rv.sequencial_regiao_venda = c.sequencial_regiao_venda
  LEFT JOIN tavro_fin.situacao_cliente sc ON sc.sequencial_situacao_cliente = c.sequencial_situacao_cliente
  LEFT JOIN tavro_ven.setor_entrega se ON se.id_setor_entrega = c.id_setor_entrega
  LEFT JOIN tavro_fin.cidade_regiao cr ON cr.id_cidade_regiao = c.id_cidade_regiao
  LEFT JOIN tavro_fin.cidade cd ON cd.id_cidade = cr.id_cidade
  LEFT JOIN tavro_ven.tipo_tabela tt ON tt.id_tipo_tabela = c.id_tipo_tabela
  LEFT JOIN tavro_fin.tipo_cliente tc ON tc.sequencial_tipo_cliente = c.sequencial_tipo_cliente
  LEFT JOIN tavro_ven.cliente_tamanho ct ON ct.id_cliente_tamanho = c.id_cliente_tamanho
  LEFT JOIN tavro_ven.tipo_atendimento ta ON ta.id_tipo_atendimento = c.id_tipo_atendimento
  LEFT JOIN tavro_ven.cliente_metragem cm ON cm.id_cliente_metragem = c.id_cliente_metragem
  LEFT JOIN tavro_ven.cliente_funcionarios cf ON cf.id_cliente_funcionarios = c.id_cliente_funcionarios
  LEFT JOIN tavro_ven.publico_vendas pv ON pv.id_publico_vendas = c.id_publico_vendas
  LEFT JOIN tavro_ven.canal_vendas cv ON cv.id_canal_vendas = c.id_canal_vendas
  LEFT JOIN tavro_ven.cliente_niveis cn ON cn.id_cliente_niveis = c.id_cliente_niveis;

-- ----- the SIF codes a customer refuses for one of its product lines, as text
CREATE TABLE IF NOT EXISTS tavro_ven.restricao_sif_cliente (
    id_restricao_sif_cliente numeric(12) NOT NULL,
    CONSTRAINT pk_restricao_sif_cliente PRIMARY KEY (id_restricao_sif_cliente)
);
ALTER TABLE tavro_ven.restricao_sif_cliente ADD COLUMN IF NOT EXISTS codigo_sif varchar(10);
ALTER TABLE tavro_ven.restricao_sif_cliente ADD COLUMN IF NOT EXISTS id_linha_cliente numeric(12);
DROP FUNCTION IF EXISTS pkg_cliente.sif_bloqueado(numeric);
CREATE FUNCTION pkg_cliente.sif_bloqueado(p_id_linha_cliente numeric) RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT string_agg(r.codigo_sif, ', ' ORDER BY r.id_restricao_sif_cliente)::varchar
      FROM tavro_ven.restricao_sif_cliente r
     WHERE r.id_linha_cliente = p_id_linha_cliente
$$;

-- ----- occurrences keep an attached file's bytes
ALTER TABLE tavro_fin.ocorrencia_cliente ADD COLUMN IF NOT EXISTS arquivo_ocorrencia bytea;

-- ----- the customer's product families and groups: one row per customer, family and group
CREATE TABLE IF NOT EXISTS tavro_fin.grupo_cliente (
    codigo_cliente  numeric(10) NOT NULL,
    codigo_familia  numeric(10) NOT NULL,
    codigo_grupo    numeric(10) NOT NULL
);
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'fin0485_0004') THEN
        ALTER TABLE tavro_fin.grupo_cliente ADD CONSTRAINT fin0485_0004 UNIQUE (codigo_cliente, codigo_familia, codigo_grupo);
    END IF;
END
$$;

-- ----- the owners and sales agents a registration type may require
CREATE TABLE IF NOT EXISTS tavro_fin.cliente_proprietario (
    id_cliente_proprietario numeric(12) NOT NULL,
    codigo_cliente          numeric(10) NOT NULL,
    CONSTRAINT pk_cliente_proprietario PRIMARY KEY (id_cliente_proprietario)
);
CREATE TABLE IF NOT EXISTS tavro_fin.cliente_representante (
    codigo_cliente       numeric(10) NOT NULL,
    codigo_representante numeric(10) NOT NULL,
    CONSTRAINT pk_cliente_representante PRIMARY KEY (codigo_cliente, codigo_representante)
);
ALTER TABLE tavro_fin.cliente_representante ADD COLUMN IF NOT EXISTS data_exclusao timestamp(0);

-- ----- delivery places
CREATE SEQUENCE IF NOT EXISTS tavro_fin.sq_local_entrega;
CREATE TABLE IF NOT EXISTS tavro_fin.local_entrega (
    sequencial_local_entrega numeric(12) NOT NULL,
    codigo_cliente           numeric(10) NOT NULL,
    CONSTRAINT pk_local_entrega PRIMARY KEY (sequencial_local_entrega)
);
ALTER TABLE tavro_fin.local_entrega ADD COLUMN IF NOT EXISTS codigo_local varchar(10);
ALTER TABLE tavro_fin.local_entrega ADD COLUMN IF NOT EXISTS codigo_cidade numeric(10);
ALTER TABLE tavro_fin.local_entrega ADD COLUMN IF NOT EXISTS uf varchar(2);
ALTER TABLE tavro_fin.local_entrega ADD COLUMN IF NOT EXISTS endereco varchar(100);
ALTER TABLE tavro_fin.local_entrega ADD COLUMN IF NOT EXISTS numero varchar(20);
ALTER TABLE tavro_fin.local_entrega ADD COLUMN IF NOT EXISTS bairro varchar(60);
ALTER TABLE tavro_fin.local_entrega ADD COLUMN IF NOT EXISTS cidade varchar(60);
ALTER TABLE tavro_fin.local_entrega ADD COLUMN IF NOT EXISTS cep varchar(10);
ALTER TABLE tavro_fin.local_entrega ADD COLUMN IF NOT EXISTS telefone varchar(20);
ALTER TABLE tavro_fin.local_entrega ADD COLUMN IF NOT EXISTS cnpj_cobranca varchar(20);
ALTER TABLE tavro_fin.local_entrega ADD COLUMN IF NOT EXISTS inscricao_estadual varchar(20);
ALTER TABLE tavro_fin.local_entrega ADD COLUMN IF NOT EXISTS numero_matricula varchar(20);
ALTER TABLE tavro_fin.local_entrega ADD COLUMN IF NOT EXISTS itinerario varchar(200);
ALTER TABLE tavro_fin.local_entrega ADD COLUMN IF NOT EXISTS razao_social varchar(100);
ALTER TABLE tavro_fin.local_entrega ADD COLUMN IF NOT EXISTS latitude varchar(20);
ALTER TABLE tavro_fin.local_entrega ADD COLUMN IF NOT EXISTS longitude varchar(20);
ALTER TABLE tavro_fin.local_entrega ADD COLUMN IF NOT EXISTS ponto_referencia varchar(200);
ALTER TABLE tavro_fin.ocorrencia_cliente ADD COLUMN IF NOT EXISTS data_agenda timestamp;
-- The occurrences as the customer screen lists them (the files are read on demand).
CREATE OR REPLACE VIEW tavro_fin.v_ocorrencia_cliente AS
SELECT o.sequencial_ocorrencia_cliente, o.codigo_cliente, o.data, o.historico, o.data_agenda, o.tipo_ocorrencia,
       o.tipo_consulta, o.nome_arquivo, o.usuario, o.data_criacao
  FROM tavro_fin.ocorrencia_cliente o;

-- ----- dependants
CREATE SEQUENCE IF NOT EXISTS tavro_fin.sq_dependentes;
CREATE TABLE IF NOT EXISTS tavro_fin.dependentes (
    sequencial_dependentes numeric(12) NOT NULL,
    codigo_cliente         numeric(10) NOT NULL,
    CONSTRAINT pk_dependentes PRIMARY KEY (sequencial_dependentes)
);
ALTER TABLE tavro_fin.dependentes ADD COLUMN IF NOT EXISTS nome varchar(100);
ALTER TABLE tavro_fin.dependentes ADD COLUMN IF NOT EXISTS data_nascimento date;
ALTER TABLE tavro_fin.dependentes ADD COLUMN IF NOT EXISTS grau_parentesco numeric(2);
ALTER TABLE tavro_fin.dependentes ADD COLUMN IF NOT EXISTS sexo char(1);
ALTER TABLE tavro_fin.dependentes ADD COLUMN IF NOT EXISTS rg varchar(20);
ALTER TABLE tavro_fin.dependentes ADD COLUMN IF NOT EXISTS cpf varchar(20);
ALTER TABLE tavro_fin.dependentes ADD COLUMN IF NOT EXISTS inativo numeric(1) DEFAULT 0;

-- ----- billing kinds and billing instructions
-- The customer screen names a collection kind by its id.
ALTER TABLE tavro_fin.especie_cobranca ADD COLUMN IF NOT EXISTS id_especie_cobranca numeric(10);
CREATE UNIQUE INDEX IF NOT EXISTS especie_cobranca_id ON tavro_fin.especie_cobranca (id_especie_cobranca);
ALTER TABLE tavro_fin.especie_cobranca ADD COLUMN IF NOT EXISTS descricao varchar(60);
ALTER TABLE tavro_fin.especie_cobranca ADD COLUMN IF NOT EXISTS tipo varchar(2);
ALTER TABLE tavro_fin.especie_cobranca ADD COLUMN IF NOT EXISTS permite_padrao numeric(1) DEFAULT 1;
CREATE SEQUENCE IF NOT EXISTS tavro_fin.sq_especie_cobranca_cliente;
CREATE TABLE IF NOT EXISTS tavro_fin.especie_cobranca_cliente (
    id_especie_cobranca_cliente numeric(12) NOT NULL,
    codigo_cliente              numeric(10) NOT NULL,
    id_especie_cobranca         numeric(10),
    padrao                      numeric(1) DEFAULT 0,
    CONSTRAINT pk_especie_cobranca_cliente PRIMARY KEY (id_especie_cobranca_cliente)
);
CREATE TABLE IF NOT EXISTS tavro_fin.instrucao_cobranca (
    codigo_instrucao_cobranca numeric(10) NOT NULL,
    descricao                 varchar(100),
    CONSTRAINT pk_instrucao_cobranca PRIMARY KEY (codigo_instrucao_cobranca)
);
CREATE SEQUENCE IF NOT EXISTS tavro_fin.sq_instrucao_cliente;
CREATE TABLE IF NOT EXISTS tavro_fin.instrucao_cliente (
    id_instrucao_cliente      numeric(12) NOT NULL,
    codigo_cliente            numeric(10) NOT NULL,
    codigo_instrucao_cobranca numeric(10),
    complemento               varchar(200),
    CONSTRAINT pk_instrucao_cliente PRIMARY KEY (id_instrucao_cliente)
);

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
