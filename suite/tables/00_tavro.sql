-- Schema tavro: the configuration row, session hand-over and selection rows, role passwords,
-- constraint messages, screen preferences, layout texts, the change log and the registry cache.

-- Session hand-over rows and selection keys, private to each connection: the views show and take
-- only the connection's own rows; the tables behind them are the owner's alone, and row-level
-- security keeps any role granted them later to its own rows.
CREATE TABLE IF NOT EXISTS tavro.tavro_session_rows (
    session_key text NOT NULL DEFAULT tavro.session_key(),
    name        varchar(200) NOT NULL,
    c_value     varchar(4000),
    n_value     numeric
);
CREATE INDEX IF NOT EXISTS tavro_session_rows_key ON tavro.tavro_session_rows (session_key);

-- Keys of the documents to print (CHAVE 0).
CREATE TABLE IF NOT EXISTS tavro.clausula_in_rows (
    session_key text NOT NULL DEFAULT tavro.session_key(),
    numero      numeric,
    chave       numeric
);
CREATE INDEX IF NOT EXISTS clausula_in_rows_key ON tavro.clausula_in_rows (session_key, chave);

-- The installation's single configuration row; switches are read by column name.
CREATE TABLE IF NOT EXISTS tavro.config_tavro (
    id_config numeric(1) NOT NULL DEFAULT 1,
    CONSTRAINT pk_config_tavro PRIMARY KEY (id_config),
    CONSTRAINT ck_config_tavro_unica CHECK (id_config = 1)
);
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS codigo_pais_empresa numeric(4) DEFAULT 55;
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS codigo_cooperativa numeric(10);
-- Invoicing switches of the configuration row (read by column name).
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS calculo_faturamento varchar(20);
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS tabela_pauta numeric(10);
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS impressao_vencimento_fat char(1);
-- The fiscal-post code line some forms print (configuration of the firm).
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS linha_posto_fiscal varchar(100);
-- Whether the note forms are numbered elsewhere (0: the print run numbers them).
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS controla_formulario numeric(1) DEFAULT 0;
-- The firms' fixed texts: the plants' S.I.F. numbers of the data blocks, the inspection texts that
-- stand for a blank brand, a plant's firm name and a firm's short name.
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS sif_certificado_cambrio varchar(20);
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS sif_certificado_selvino varchar(20);
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS sif_certificado_cordane varchar(20);
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS sif_certificado_tamberi varchar(20);
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS texto_inspecao_dostrel varchar(60);
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS texto_inspecao_touro_serra varchar(60);
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS nome_firma_selvino_marivel varchar(60);
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS nome_curto_orvelo varchar(30);
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS recupera_ipi numeric(1) DEFAULT 0;
-- Pradelo's product declaration: the return point's address and the telephone to book a return.
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS linha_devolucao_embalagem varchar(100);
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS nomenclatura_registro_exterior varchar(30);
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS exterior_nomenclatura_fisica varchar(30);
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS exterior_mascara_pessoa_jurid varchar(40);
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS exterior_mascara_pessoa_fisica varchar(40);
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS valida_ruc_registro_exterior numeric(1) DEFAULT 0;
-- Reserved slaughter lots per rancher (the rancher screen shows and checks them when 1).
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS lotes_abate_manual_reservados numeric(1) DEFAULT 0;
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
-- The ledger account (codigo_conta_contabil) a new supplier starts with.
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS conta_contabil_default_fornec numeric(10);
-- How an employee's registration number is given: 'E' the employee code, 'R' the company's next
-- number, anything else the sequence; and the job function of the drivers.
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS codigo_re_funcionario varchar(1);
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS codigo_funcao_motorista numeric(10);
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS total_itens_nota numeric(4) DEFAULT 0;
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS controla_dependente varchar(1) DEFAULT '0';
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS cliente_fornecedor varchar(1) DEFAULT '0';
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS atualiza_consumidor_final numeric(1) DEFAULT 0;
-- 1: agents' commissions have a variable part (the team commission's base is then chosen).
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS utiliza_comissao_variavel numeric(1) DEFAULT 0;
-- The carriers' subcontracting: 1 turns on the type rules by kind of person and the payable-title
-- defaults of "Carta Frete" (CF) and "CIOT Manual" (CIOT): ledger item, company, title species id.
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS cte_valida_cad_subcontratado numeric(1) DEFAULT 0;
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS cte_codigo_empenho_cf varchar(30);
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS cte_codigo_empenho_ciot varchar(30);
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS cte_empresa_titulo_cf numeric(6);
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS cte_especie_titulo_cf numeric(10);
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS cte_empresa_titulo_ciot numeric(6);
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS cte_especie_titulo_ciot numeric(10);
INSERT INTO tavro.config_tavro (id_config) VALUES (1) ON CONFLICT DO NOTHING;

-- Application role enabled with its password (SET ROLE ... IDENTIFIED BY): the password's hash is
-- stored here; the password itself is a setting of the installation.
CREATE TABLE IF NOT EXISTS tavro.senha_role (
    role_name  varchar(63) NOT NULL,
    senha_hash text NOT NULL,
    CONSTRAINT pk_senha_role PRIMARY KEY (role_name)
);

-- The connections that proved a role's password (tavro.set_role), by session key: the role's rights
-- reach the suite's rows only in those connections, and only while they act as that role.
CREATE TABLE IF NOT EXISTS tavro.sessao_role_rows (
    session_key text NOT NULL,
    role_name   varchar(63) NOT NULL,
    CONSTRAINT pk_sessao_role_rows PRIMARY KEY (session_key, role_name)
);
-- The login that proved it, and the SHA-256 of the random token the proof left in the connection's
-- setting tavro.prova_role: a proof holds only while the connection keeps both (RESET ALL and
-- DISCARD ALL clear the setting; a change of session authorization changes the login). A row
-- without them proves nothing.
ALTER TABLE tavro.sessao_role_rows ADD COLUMN IF NOT EXISTS login varchar(63);
ALTER TABLE tavro.sessao_role_rows ADD COLUMN IF NOT EXISTS prova_hash bytea;

CREATE TABLE IF NOT EXISTS tavro.mensagem_constraint (
    constraint_name varchar(130) NOT NULL,
    mensagem        varchar(2000) NOT NULL,
    CONSTRAINT pk_mensagem_constraint PRIMARY KEY (constraint_name)
);

-- Per-user screen preferences: one row per database user and screen, the check boxes' states as
-- the text of an INI file.
CREATE SEQUENCE IF NOT EXISTS tavro.sq_preferencia_usuario;
CREATE TABLE IF NOT EXISTS tavro.preferencia_usuario (
    id_preferencia_usuario numeric(12) NOT NULL,
    username               varchar(128) NOT NULL,
    form                   varchar(128) NOT NULL,
    preferencia            bytea,
    CONSTRAINT pk_preferencia_usuario PRIMARY KEY (id_preferencia_usuario),
    CONSTRAINT uk_preferencia_usuario UNIQUE (username, form)
);

-- Replies of the taxpayer registry, one per document and state, kept a day.
CREATE TABLE IF NOT EXISTS tavro.cache_cadastro (
    cnpj varchar(20) NOT NULL,
    uf   varchar(2) NOT NULL
);
ALTER TABLE tavro.cache_cadastro ADD COLUMN IF NOT EXISTS xml varchar(4000);
ALTER TABLE tavro.cache_cadastro ADD COLUMN IF NOT EXISTS data timestamp(0) DEFAULT clock_timestamp();
ALTER TABLE tavro.cache_cadastro ALTER COLUMN data SET DEFAULT clock_timestamp();

CREATE TABLE IF NOT EXISTS tavro.texto_layout (
    layout  varchar(40)  NOT NULL,
    ordem   numeric(2)   NOT NULL,
    texto   varchar(400),
    CONSTRAINT pk_texto_layout PRIMARY KEY (layout, ordem)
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

-- ----- the companies a user may use: a user listed here only those listed, any other user every
-- company of the group
CREATE TABLE IF NOT EXISTS tavro.usuario_empresa (
    usuario        varchar(30) NOT NULL,
    codigo_empresa numeric(6) NOT NULL,
    CONSTRAINT pk_usuario_empresa PRIMARY KEY (usuario, codigo_empresa)
);

-- Texts of the automatic notices (process 3: the notice e-mailed to a carrier).
CREATE TABLE IF NOT EXISTS tavro.auto_texto (
    id_auto_texto numeric(10) NOT NULL,
    CONSTRAINT pk_auto_texto PRIMARY KEY (id_auto_texto)
);
ALTER TABLE tavro.auto_texto ADD COLUMN IF NOT EXISTS nome varchar(100);
ALTER TABLE tavro.auto_texto ADD COLUMN IF NOT EXISTS assunto varchar(200);
ALTER TABLE tavro.auto_texto ADD COLUMN IF NOT EXISTS id_processo_notificacao numeric(10);
