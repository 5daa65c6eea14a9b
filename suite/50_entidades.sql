-- The entity registry: entities, their role types and links, the users' role setups, e-mails and
-- phones, the role tables the entity rows are copied into, postal codes and cities, countries, the
-- change log, the pending pre-registrations and the configuration switches of the entity screens.

CREATE SCHEMA IF NOT EXISTS tavro_fro;
CREATE SCHEMA IF NOT EXISTS pkg_entidade;

-- ----- configuration switches of the entity screens
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS nomenclatura_registro_exterior varchar(30);
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS exterior_nomenclatura_fisica varchar(30);
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS exterior_mascara_pessoa_jurid varchar(40);
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS exterior_mascara_pessoa_fisica varchar(40);
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS valida_ruc_registro_exterior numeric(1) DEFAULT 0;
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS utiliza_webservice_cep numeric(1) DEFAULT 0;
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS utiliza_telemarketing numeric(1) DEFAULT 0;
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS obrigatoriedade_telefone numeric(1) DEFAULT 0;
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS entidade_inicio_valida_email date;
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS analise_credito_terceiros numeric(1) DEFAULT 0;
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS mascara_cpf varchar(40) DEFAULT '000\.000\.000\-00;0;_';
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS mascara_cnpj varchar(40) DEFAULT '00\.000\.000\/0000\-00;0;_';
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS validar_inscricao_estadual numeric(1) DEFAULT 1;
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS validar_cnpj_cpf numeric(1) DEFAULT 1;
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS utiliza_controle_cnpj_temp numeric(1) DEFAULT 0;
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS aprovacao_limite_credito numeric(1) DEFAULT 0;
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS validar_endereco_cliente numeric(1) DEFAULT 0;
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS utiliza_folha_pagamento numeric(1) DEFAULT 0;

-- ----- countries
CREATE TABLE IF NOT EXISTS tavro_fis.pais (
    id_pais     numeric(10) NOT NULL,
    CONSTRAINT pk_pais PRIMARY KEY (id_pais)
);
ALTER TABLE tavro_fis.pais ADD COLUMN IF NOT EXISTS codigo_pais numeric(6);
ALTER TABLE tavro_fis.pais ADD COLUMN IF NOT EXISTS descricao varchar(60);

-- ----- postal codes and cities (a city's CODIGO equals its ID_CIDADE: statements join on both)
CREATE SEQUENCE IF NOT EXISTS tavro_fin.sq_cidade;
CREATE TABLE IF NOT EXISTS tavro_fin.cidade (
    id_cidade numeric(10) NOT NULL,
    CONSTRAINT pk_cidade PRIMARY KEY (id_cidade)
);
ALTER TABLE tavro_fin.cidade ADD COLUMN IF NOT EXISTS codigo_municipio_ibge numeric(7);

CREATE TABLE IF NOT EXISTS tavro_fin.cep (
    cep varchar(9) NOT NULL,
    CONSTRAINT pk_cep PRIMARY KEY (cep)
);
ALTER TABLE tavro_fin.cep ADD COLUMN IF NOT EXISTS bairro varchar(60);

-- ----- the entity row
CREATE SEQUENCE IF NOT EXISTS tavro_ven.sq_entidade;
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS id_setup_tipo_cadastro numeric(10);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS fantasia varchar(100);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS numero varchar(20);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS complemento_endereco varchar(60);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS caixa_postal varchar(20);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS e_mail varchar(200);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS fax varchar(20);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS celular varchar(20);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS contato varchar(150);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS inscricao_municipal varchar(20);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS numero_rg varchar(20);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS aprovacao char(1);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS data_validade date;
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS observacao varchar(2000);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS codigo_antigo varchar(30);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS ierg varchar(20);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS comissao numeric(7,4);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS data_nascimento date;
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS data_cadastro date;
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS usuario varchar(30);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS regime_especial numeric(1) DEFAULT 0;
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS documento_temporario numeric(1) DEFAULT 0;
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS id_pais numeric(10);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS simples_nacional numeric(1) DEFAULT 0;
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS senha_email_remetente varchar(100);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS codigo_cnae varchar(20);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS nao_contribuinte_icms numeric(1) DEFAULT 0;
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS parte_relacionada numeric(1) DEFAULT 0;
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS ativa numeric(1) DEFAULT 1;
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS data_bloqueio_desbloqueio timestamp;
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS usuario_bloqueio_desbloqueio varchar(30);
CREATE INDEX IF NOT EXISTS entidade_cpf_cnpj ON tavro_ven.entidade (cpf_cnpj);
CREATE INDEX IF NOT EXISTS entidade_nome ON tavro_ven.entidade (nome);
DO $$
BEGIN
    -- The tax document may not be empty.
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'ven0580_0009') THEN
        ALTER TABLE tavro_ven.entidade ADD CONSTRAINT ven0580_0009
            CHECK (cpf_cnpj IS NOT NULL AND btrim(cpf_cnpj) <> '');
    END IF;
END
$$;

-- ----- role types (no code 8) and the role links
CREATE TABLE IF NOT EXISTS tavro_ven.tipo_entidade (
    id_tipo_entidade     numeric(10) NOT NULL,
    codigo_tipo_entidade numeric(4) NOT NULL,
    descricao            varchar(60),
    ativado              numeric(1) NOT NULL DEFAULT 1,
    CONSTRAINT pk_tipo_entidade PRIMARY KEY (id_tipo_entidade),
    CONSTRAINT uk_tipo_entidade_codigo UNIQUE (codigo_tipo_entidade)
);
-- Keys differ from the codes: the screens look the keys up by code.
INSERT INTO tavro_ven.tipo_entidade (id_tipo_entidade, codigo_tipo_entidade, descricao) VALUES
    (101, 1, 'CLIENTE'), (102, 2, 'REPRESENTANTE'), (103, 3, 'FORNECEDOR'), (104, 4, 'TRANSPORTADORA'),
    (105, 5, 'PECUARISTA'), (106, 6, 'ASSESSOR PECUARIO'), (107, 7, 'FUNCIONARIO'), (109, 9, 'COOPERADO'),
    (110, 10, 'TERCEIRO')
ON CONFLICT DO NOTHING;

CREATE SEQUENCE IF NOT EXISTS tavro_ven.sq_relacionamento_entidade;
CREATE TABLE IF NOT EXISTS tavro_ven.relacionamento_entidade (
    id_relacionamento_entidade numeric(12) NOT NULL,
    id_entidade                numeric(10) NOT NULL,
    id_tipo_entidade           numeric(10) NOT NULL,
    CONSTRAINT pk_relacionamento_entidade PRIMARY KEY (id_relacionamento_entidade),
    CONSTRAINT uk_relacionamento_entidade UNIQUE (id_entidade, id_tipo_entidade),
    CONSTRAINT fk_relacionamento_entidade FOREIGN KEY (id_entidade) REFERENCES tavro_ven.entidade (id_entidade),
    CONSTRAINT fk_relacionamento_tipo FOREIGN KEY (id_tipo_entidade) REFERENCES tavro_ven.tipo_entidade (id_tipo_entidade)
);
CREATE INDEX IF NOT EXISTS relacionamento_entidade_tipo ON tavro_ven.relacionamento_entidade (id_tipo_entidade, id_entidade);

-- ----- the users' role setups
CREATE TABLE IF NOT EXISTS tavro_ven.setup_entidade (
    id_setup_entidade numeric(10) NOT NULL,
    username          varchar(30),
    CONSTRAINT pk_setup_entidade PRIMARY KEY (id_setup_entidade)
);
CREATE TABLE IF NOT EXISTS tavro_ven.item_setup_entidade (
    id_setup_entidade   numeric(10) NOT NULL,
    id_tipo_entidade    numeric(10) NOT NULL,
    permissao_cadastro  numeric(1) DEFAULT 0,
    permissao_aprovacao numeric(1) DEFAULT 0,
    permissao_full      numeric(1) DEFAULT 0,
    altera_cpf_cnpj     numeric(1) DEFAULT 0,
    CONSTRAINT pk_item_setup_entidade PRIMARY KEY (id_setup_entidade, id_tipo_entidade),
    CONSTRAINT fk_item_setup_entidade FOREIGN KEY (id_setup_entidade) REFERENCES tavro_ven.setup_entidade (id_setup_entidade)
);

-- ----- e-mails and phones
CREATE SEQUENCE IF NOT EXISTS tavro_ven.sq_entidade_email;
CREATE TABLE IF NOT EXISTS tavro_ven.entidade_email (
    id_entidade_email numeric(12) NOT NULL,
    id_entidade       numeric(10) NOT NULL,
    tipo_mail         varchar(2),
    email             varchar(200),
    CONSTRAINT pk_entidade_email PRIMARY KEY (id_entidade_email),
    CONSTRAINT fk_entidade_email FOREIGN KEY (id_entidade) REFERENCES tavro_ven.entidade (id_entidade)
);
CREATE OR REPLACE VIEW tavro_ven.v_tipo_email AS
    SELECT codigo::varchar(2) AS codigo, descricao::varchar(40) AS descricao
      FROM (VALUES ('FA', 'Faturamento'), ('CO', 'Comercial'), ('FI', 'Financeiro'), ('NF', 'Nota Fiscal'))
           AS t (codigo, descricao);

CREATE SEQUENCE IF NOT EXISTS tavro_ven.sq_telefone_entidade;
CREATE TABLE IF NOT EXISTS tavro_ven.telefone_entidade (
    id_telefone_entidade numeric(12) NOT NULL,
    id_entidade          numeric(10) NOT NULL,
    tipo_telefone        varchar(2),
    ddi                  numeric(4),
    ddd                  numeric(4),
    numero_telefone      numeric(12),
    CONSTRAINT pk_telefone_entidade PRIMARY KEY (id_telefone_entidade),
    CONSTRAINT fk_telefone_entidade FOREIGN KEY (id_entidade) REFERENCES tavro_ven.entidade (id_entidade)
);

-- ----- role tables (the columns the copy of the entity writes, and the keys of the role screens)
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS nome_fantazia varchar(100);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS numero varchar(20);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS e_mail varchar(200);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS codigo_cidade numeric(10);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS origem char(1) DEFAULT 'C';
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS tipo_troca varchar(2);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS data_cadastro date;
CREATE UNIQUE INDEX IF NOT EXISTS cliente_id_entidade ON tavro_fin.cliente (id_entidade);
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'fk_cliente_entidade') THEN
        ALTER TABLE tavro_fin.cliente ADD CONSTRAINT fk_cliente_entidade
            FOREIGN KEY (id_entidade) REFERENCES tavro_ven.entidade (id_entidade);
    END IF;
END
$$;

CREATE TABLE IF NOT EXISTS tavro_fin.representante (
    codigo_representante numeric(10) NOT NULL,
    CONSTRAINT pk_fin_representante PRIMARY KEY (codigo_representante)
);
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS id_entidade numeric(10)
    CONSTRAINT fk_representante_entidade REFERENCES tavro_ven.entidade (id_entidade);
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS tipo_pessoa char(1);
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS cgc_cpf varchar(20);
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS inscricao_estadual_rg varchar(20);
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS razao_social varchar(100);
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS nome_fantasia varchar(100);
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS cep varchar(10);
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS endereco varchar(100);
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS numero varchar(20);
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS bairro varchar(60);
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS cidade varchar(60);
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS uf varchar(2);
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS caixa_postal varchar(20);
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS e_mail varchar(200);
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS fone varchar(20);
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS fax varchar(20);
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS fone_celular varchar(20);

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

-- Carriers: the role rows are keyed by SEQUENCIAL_TRANSPORTADORA; the printed notes keep their code.
CREATE SEQUENCE IF NOT EXISTS tavro_ven.sq_transportadora;
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS id_entidade numeric(10)
    CONSTRAINT fk_transportadora_entidade REFERENCES tavro_ven.entidade (id_entidade);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS numero varchar(20);
CREATE UNIQUE INDEX IF NOT EXISTS transportadora_sequencial ON tavro_ven.transportadora (sequencial_transportadora);

-- Employees ('PR') and third parties ('TR'), and each database user's permission flags.
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS id_entidade numeric(10)
    CONSTRAINT fk_funcionario_entidade REFERENCES tavro_ven.entidade (id_entidade);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS tipo varchar(2) DEFAULT 'PR';
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS codigo_empresa numeric(6);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS codigo_re numeric(10);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS data_nascimento date;
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS data_demissao date;
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS situacao varchar(2);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS nome_mae varchar(100);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS numero_pis varchar(20);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS fone varchar(20);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS username varchar(30);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_efetivar_pre_cad_entid numeric(1) DEFAULT 0;
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_incluir_agente numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_bloquear_entidade numeric(1) DEFAULT 0;
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_desbloquear_entidade numeric(1) DEFAULT 0;
CREATE INDEX IF NOT EXISTS funcionario_id_entidade ON tavro_rh.funcionario (id_entidade);

CREATE TABLE IF NOT EXISTS tavro_pec.pecuarista (
    id_pecuarista numeric(10) NOT NULL,
    id_entidade   numeric(10) CONSTRAINT fk_pecuarista_entidade REFERENCES tavro_ven.entidade (id_entidade),
    cpf_cnpj      varchar(20),
    CONSTRAINT pk_pecuarista PRIMARY KEY (id_pecuarista)
);
CREATE TABLE IF NOT EXISTS tavro_pec.assessor_pecuario (
    id_assessor_pecuario numeric(10) NOT NULL,
    id_entidade          numeric(10) CONSTRAINT fk_assessor_entidade REFERENCES tavro_ven.entidade (id_entidade),
    id_tipo_comissao     numeric(10),
    CONSTRAINT pk_assessor_pecuario PRIMARY KEY (id_assessor_pecuario)
);
CREATE TABLE IF NOT EXISTS tavro_coop.cooperado (
    id_cooperado numeric(10) NOT NULL,
    id_entidade  numeric(10) CONSTRAINT fk_cooperado_entidade REFERENCES tavro_ven.entidade (id_entidade),
    CONSTRAINT pk_cooperado PRIMARY KEY (id_cooperado)
);

-- Vehicle owners of the fleet module.
CREATE TABLE IF NOT EXISTS tavro_fro.proprietario (
    cnpj_cpf varchar(20) NOT NULL,
    CONSTRAINT pk_proprietario PRIMARY KEY (cnpj_cpf)
);

-- ----- the change log (written by the database) and the customer verification traces
CREATE TABLE IF NOT EXISTS tavro.parametro_log (
    data_alteracao timestamp NOT NULL DEFAULT now(),
    usuario        varchar(30),
    nome_tabela    varchar(60),
    chave_tabela   varchar(60),
    nome_campo     varchar(60),
    valor_anterior varchar(4000),
    valor_atual    varchar(4000)
);

-- ----- pending pre-registrations of customers
CREATE SEQUENCE IF NOT EXISTS tavro_ven.sq_entidade_pre_cadastro;
CREATE TABLE IF NOT EXISTS tavro_ven.entidade_pre_cadastro (
    id_entidade_pre_cadastro numeric(10) NOT NULL,
    id_entidade              numeric(10) CONSTRAINT fk_pre_cadastro_entidade REFERENCES tavro_ven.entidade (id_entidade),
    razao_social             varchar(100),
    fantasia                 varchar(100),
    endereco                 varchar(100),
    endereco_numero          varchar(20),
    endereco_complemento     varchar(60),
    endereco_bairro          varchar(60),
    cidade                   varchar(60),
    cep                      varchar(10),
    uf                       varchar(2),
    e_mail                   varchar(200),
    caixa_postal             varchar(20),
    fone                     varchar(20),
    fax                      varchar(20),
    celular                  varchar(20),
    contato                  varchar(150),
    tipo_entidade            char(1),
    cpf_cnpj                 varchar(20),
    rg_inscricao             varchar(20),
    inscricao_municipal      varchar(20),
    data_efetivacao          timestamp,
    data_cadastro            timestamp DEFAULT now(),
    data_nascimento          date,
    data_cancelamento        timestamp,
    situacao                 char(1) DEFAULT 'P',
    motivo_cancelamento      varchar(500),
    sugestao_limite_credito  numeric(15,2),
    sequencial_regiao_venda  numeric(10),
    sequencial_tabela_preco  numeric(10),
    usuario_criacao          varchar(30),
    observacao               varchar(2000),
    codigo_representante     numeric(10),
    usuario_criacao_efetiva  varchar(30),
    id_pais                  numeric(10),
    CONSTRAINT pk_entidade_pre_cadastro PRIMARY KEY (id_entidade_pre_cadastro)
);

CREATE OR REPLACE FUNCTION tavro.formata_cnpj(p_cnpj text) RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN length(d) = 14
                THEN substr(d, 1, 2) || '.' || substr(d, 3, 3) || '.' || substr(d, 6, 3) || '/' ||
                     substr(d, 9, 4) || '-' || substr(d, 13, 2)
                ELSE p_cnpj END
      FROM (SELECT regexp_replace(coalesce(p_cnpj, ''), '[^0-9]', '', 'g') AS d) x
$$;
CREATE OR REPLACE FUNCTION tavro.formata_cpf(p_cpf text) RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN length(d) = 11
                THEN substr(d, 1, 3) || '.' || substr(d, 4, 3) || '.' || substr(d, 7, 3) || '-' || substr(d, 10, 2)
                ELSE p_cpf END
      FROM (SELECT regexp_replace(coalesce(p_cpf, ''), '[^0-9]', '', 'g') AS d) x
$$;

-- Turns a pending pre-registration into an entity (with the pre-registration's data and the
-- session's user) and records the entity in it. Refuses a pre-registration that is not pending.
CREATE OR REPLACE FUNCTION pkg_entidade.efetivar_pre_cadastro_cliente(p_id numeric) RETURNS numeric
LANGUAGE plpgsql AS $$
DECLARE
    p tavro_ven.entidade_pre_cadastro%ROWTYPE;
    v_id numeric;
BEGIN
    SELECT * INTO p FROM tavro_ven.entidade_pre_cadastro WHERE id_entidade_pre_cadastro = p_id FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Pré cadastro % não encontrado.', p_id;
    END IF;
    IF p.situacao IS DISTINCT FROM 'P' OR p.id_entidade IS NOT NULL THEN
        RAISE EXCEPTION 'Pré cadastro % não está pendente.', p_id;
    END IF;
    v_id := nextval('tavro_ven.sq_entidade');
    INSERT INTO tavro_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, endereco, numero,
                                    complemento_endereco, bairro, cidade, cep, uf, e_mail, caixa_postal, fone, fax,
                                    celular, contato, tipo_entidade, cpf_cnpj, rg_inscricao, inscricao_municipal,
                                    data_nascimento, observacao, id_pais, aprovacao, data_cadastro, usuario, ativa)
    VALUES (v_id, v_id, p.razao_social, p.fantasia, p.endereco, p.endereco_numero, p.endereco_complemento,
            p.endereco_bairro, p.cidade, p.cep, p.uf, p.e_mail, p.caixa_postal, p.fone, p.fax, p.celular, p.contato,
            p.tipo_entidade, p.cpf_cnpj, p.rg_inscricao, p.inscricao_municipal, p.data_nascimento, p.observacao,
            p.id_pais, 'S', current_date, upper(session_user), 1);
    UPDATE tavro_ven.entidade_pre_cadastro
       SET id_entidade = v_id, data_efetivacao = now(), usuario_criacao_efetiva = upper(session_user)
     WHERE id_entidade_pre_cadastro = p_id;
    RETURN v_id;
END
$$;

-- Price tables and sales regions named by the pre-registrations.
CREATE TABLE IF NOT EXISTS tavro_ven.tabela_preco (
    sequencial_tabela_preco numeric(10) NOT NULL,
    CONSTRAINT pk_tabela_preco PRIMARY KEY (sequencial_tabela_preco)
);
ALTER TABLE tavro_ven.tabela_preco ADD COLUMN IF NOT EXISTS numero_tabela numeric(10);
ALTER TABLE tavro_ven.tabela_preco ADD COLUMN IF NOT EXISTS descricao varchar(60);
CREATE TABLE IF NOT EXISTS tavro_fin.regiao_venda (
    sequencial_regiao_venda numeric(10) NOT NULL,
    CONSTRAINT pk_regiao_venda PRIMARY KEY (sequencial_regiao_venda)
);
ALTER TABLE tavro_fin.regiao_venda ADD COLUMN IF NOT EXISTS descricao varchar(60);

-- What the taxpayer-registry verification of a customer leaves: an occurrence with the reply, and a
-- blocking history row for a registration that is not enabled.
CREATE SEQUENCE IF NOT EXISTS tavro_fin.sq_ocorrencia_cliente;
CREATE TABLE IF NOT EXISTS tavro_fin.ocorrencia_cliente (
    sequencial_ocorrencia_cliente numeric(12) NOT NULL,
    CONSTRAINT pk_ocorrencia_cliente PRIMARY KEY (sequencial_ocorrencia_cliente)
);
ALTER TABLE tavro_fin.ocorrencia_cliente ADD COLUMN IF NOT EXISTS codigo_cliente numeric(10);
ALTER TABLE tavro_fin.ocorrencia_cliente ADD COLUMN IF NOT EXISTS data timestamp;
ALTER TABLE tavro_fin.ocorrencia_cliente ADD COLUMN IF NOT EXISTS tipo_consulta varchar(2);
ALTER TABLE tavro_fin.ocorrencia_cliente ADD COLUMN IF NOT EXISTS tipo_ocorrencia numeric(4);
ALTER TABLE tavro_fin.ocorrencia_cliente ADD COLUMN IF NOT EXISTS historico varchar(2000);
ALTER TABLE tavro_fin.ocorrencia_cliente ADD COLUMN IF NOT EXISTS data_criacao timestamp;
ALTER TABLE tavro_fin.ocorrencia_cliente ADD COLUMN IF NOT EXISTS usuario varchar(30);
ALTER TABLE tavro_fin.ocorrencia_cliente ADD COLUMN IF NOT EXISTS nome_arquivo varchar(200);
ALTER TABLE tavro_fin.ocorrencia_cliente ADD COLUMN IF NOT EXISTS arquivo text;
CREATE SEQUENCE IF NOT EXISTS tavro_fin.sq_historico_bloqueio_cliente;
CREATE TABLE IF NOT EXISTS tavro_fin.historico_bloqueio_cliente (
    id_historico_bloqueio numeric(12) NOT NULL,
    CONSTRAINT pk_historico_bloqueio_cliente PRIMARY KEY (id_historico_bloqueio)
);
ALTER TABLE tavro_fin.historico_bloqueio_cliente ADD COLUMN IF NOT EXISTS data timestamp;
ALTER TABLE tavro_fin.historico_bloqueio_cliente ADD COLUMN IF NOT EXISTS motivo varchar(200);
ALTER TABLE tavro_fin.historico_bloqueio_cliente ADD COLUMN IF NOT EXISTS tipo char(1);
ALTER TABLE tavro_fin.historico_bloqueio_cliente ADD COLUMN IF NOT EXISTS codigo_cliente numeric(10);
ALTER TABLE tavro_fin.historico_bloqueio_cliente ADD COLUMN IF NOT EXISTS usuario varchar(30);
ALTER TABLE tavro_fin.historico_bloqueio_cliente ADD COLUMN IF NOT EXISTS tipo_motivo numeric(4);
