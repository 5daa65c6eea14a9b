-- The customer screen's lists: sales agents, the ledger account and its automatic analytic account,
-- owners, information per supplier, product lines with their SIF black list, label models.

-- ----- sales agents of a customer and their visiting plan
ALTER TABLE tavro_fin.cliente_representante ADD COLUMN IF NOT EXISTS id_cliente_representante numeric(12);
ALTER TABLE tavro_fin.cliente_representante ADD COLUMN IF NOT EXISTS periodicidade_visita char(1);
ALTER TABLE tavro_fin.cliente_representante ADD COLUMN IF NOT EXISTS rota_visita varchar(20);
ALTER TABLE tavro_fin.cliente_representante ADD COLUMN IF NOT EXISTS sequencia_visita numeric(6);
ALTER TABLE tavro_fin.cliente_representante ADD COLUMN IF NOT EXISTS media_compra numeric(15,2);
ALTER TABLE tavro_fin.cliente_representante ADD COLUMN IF NOT EXISTS limite_pedido numeric(15,2);
ALTER TABLE tavro_fin.cliente_representante ADD COLUMN IF NOT EXISTS dia_visita numeric(1);
ALTER TABLE tavro_fin.cliente_representante ADD COLUMN IF NOT EXISTS dia_visita2 numeric(1);
ALTER TABLE tavro_fin.cliente_representante ADD COLUMN IF NOT EXISTS dia_mes_visita numeric(2);
ALTER TABLE tavro_fin.cliente_representante ADD COLUMN IF NOT EXISTS data_exclusao timestamp(0);
ALTER TABLE tavro_fin.cliente_representante ADD COLUMN IF NOT EXISTS usuario_exclusao varchar(30);
CREATE UNIQUE INDEX IF NOT EXISTS cliente_representante_id ON tavro_fin.cliente_representante (id_cliente_representante);
CREATE SEQUENCE IF NOT EXISTS tavro_fin.sq_cliente_representante;
-- The agents of a sales region and the agents' block history.
CREATE TABLE IF NOT EXISTS tavro_fin.regiao_representante (
    sequencial_regiao_representant numeric(10) NOT NULL,
    CONSTRAINT pk_regiao_representante PRIMARY KEY (sequencial_regiao_representant)
);
ALTER TABLE tavro_fin.regiao_representante ADD COLUMN IF NOT EXISTS sequencial_regiao_venda numeric(10);
ALTER TABLE tavro_fin.regiao_representante ADD COLUMN IF NOT EXISTS codigo_representante numeric(10);
CREATE TABLE IF NOT EXISTS tavro_fin.hist_bloqueio_representante (
    id_historico_bloqueio numeric(12) NOT NULL,
    CONSTRAINT pk_hist_bloqueio_representante PRIMARY KEY (id_historico_bloqueio)
);
ALTER TABLE tavro_fin.hist_bloqueio_representante ADD COLUMN IF NOT EXISTS codigo_representante numeric(10);
ALTER TABLE tavro_fin.hist_bloqueio_representante ADD COLUMN IF NOT EXISTS tipo char(1);

-- ----- ledger accounts: classification, type and company; the accounts customers may take
ALTER TABLE tavro_fis.conta_contabil ADD COLUMN IF NOT EXISTS classificacao varchar(30);
ALTER TABLE tavro_fis.conta_contabil ADD COLUMN IF NOT EXISTS tipo_classificacao char(1);
ALTER TABLE tavro_fis.conta_contabil ADD COLUMN IF NOT EXISTS codigo_empresa numeric(6);
CREATE TABLE IF NOT EXISTS tavro_fis.conta_contabil_cliente (
    codigo_conta_contabil numeric(10) NOT NULL,
    CONSTRAINT pk_conta_contabil_cliente PRIMARY KEY (codigo_conta_contabil)
);
-- The accounting parameters of a company and the companies of a group.
CREATE TABLE IF NOT EXISTS tavro_fis.parametros (
    codigo_empresa numeric(6) NOT NULL,
    CONSTRAINT pk_fis_parametros PRIMARY KEY (codigo_empresa)
);
ALTER TABLE tavro_fis.parametros ADD COLUMN IF NOT EXISTS criar_conta_analit_cliente numeric(1) DEFAULT 0;
ALTER TABLE tavro_fis.parametros ADD COLUMN IF NOT EXISTS utiliza_contas_analiticas numeric(1) DEFAULT 0;
ALTER TABLE tavro_fis.parametros ADD COLUMN IF NOT EXISTS tipo_classificacao_cliente char(1);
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

CREATE SCHEMA IF NOT EXISTS pkg_parametro_cliente;
-- 'S' when the customer has its own account for the company.
CREATE OR REPLACE FUNCTION pkg_parametro_cliente.existe_conta_contabil_cliente(p_codigo_empresa numeric, p_codigo_cliente numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM tavro_fis.parametro_cliente p
                              WHERE p.codigo_empresa = p_codigo_empresa AND p.codigo_cliente = p_codigo_cliente
                                AND p.codigo_conta_contabil IS NOT NULL) THEN 'S' ELSE 'N' END::varchar
$$;
-- 'S' when the customer row names a ledger account.
CREATE OR REPLACE FUNCTION pkg_parametro_cliente.existe_conta_vinculada(p_codigo_empresa numeric, p_codigo_cliente numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM tavro_fin.cliente c
                              WHERE c.codigo_cliente = p_codigo_cliente AND c.codigo_conta_contabil IS NOT NULL)
                THEN 'S' ELSE 'N' END::varchar
$$;
-- A new analytic account under the synthetic account numbered p_codigo_conta_sintetica: number
-- synthetic * 1000 + its next child, the customer's name, the synthetic account's type; given to
-- customers, named by the customer row and kept as the customer's account of the company. Answers
-- the new account's id.
DROP FUNCTION IF EXISTS pkg_parametro_cliente.insere_conta_analitica_cliente(numeric, numeric, numeric);
CREATE FUNCTION pkg_parametro_cliente.insere_conta_analitica_cliente(p_codigo_empresa numeric, p_codigo_cliente numeric,
                                                                               p_codigo_conta_sintetica numeric)
RETURNS numeric LANGUAGE plpgsql AS $$
DECLARE
    v_pai   tavro_fis.conta_contabil%ROWTYPE;
    v_nome  varchar(100);
    v_id    numeric;
    v_conta numeric;
BEGIN
    SELECT * INTO v_pai FROM tavro_fis.conta_contabil WHERE conta = p_codigo_conta_sintetica::text;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Conta sintética % não cadastrada.', p_codigo_conta_sintetica;
    END IF;
    SELECT razao_social INTO v_nome FROM tavro_fin.cliente WHERE codigo_cliente = p_codigo_cliente;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Cliente % não cadastrado.', p_codigo_cliente;
    END IF;
    v_id := nextval('tavro_fis.sq_conta_contabil');
    v_conta := p_codigo_conta_sintetica * 1000 + pkg_conta_contabil.possui_filhos(v_pai.codigo_conta_contabil) + 1;
    INSERT INTO tavro_fis.conta_contabil (codigo_conta_contabil, conta, descricao, ativa, codigo_conta_pai, classificacao,
                                          tipo_classificacao, codigo_empresa)
    VALUES (v_id, v_conta::text, v_nome, 1, v_pai.codigo_conta_contabil, v_conta::text, v_pai.tipo_classificacao, p_codigo_empresa);
    INSERT INTO tavro_fis.conta_contabil_cliente (codigo_conta_contabil) VALUES (v_id);
    UPDATE tavro_fin.cliente SET codigo_conta_contabil = v_id WHERE codigo_cliente = p_codigo_cliente;
    UPDATE tavro_fis.parametro_cliente SET codigo_conta_contabil = v_id
     WHERE codigo_empresa = p_codigo_empresa AND codigo_cliente = p_codigo_cliente;
    IF NOT FOUND THEN
        INSERT INTO tavro_fis.parametro_cliente (id_parametro_cliente, codigo_cliente, codigo_empresa, codigo_conta_contabil)
        VALUES (nextval('tavro_fis.sq_parametro_cliente'), p_codigo_cliente, p_codigo_empresa, v_id);
    END IF;
    RETURN v_id;
END
$$;

-- ----- owners
CREATE SEQUENCE IF NOT EXISTS tavro_fin.sq_cliente_proprietario;
ALTER TABLE tavro_fin.cliente_proprietario ADD COLUMN IF NOT EXISTS nome varchar(100);
ALTER TABLE tavro_fin.cliente_proprietario ADD COLUMN IF NOT EXISTS cpf varchar(20);
ALTER TABLE tavro_fin.cliente_proprietario ADD COLUMN IF NOT EXISTS percentual numeric(7,2);
ALTER TABLE tavro_fin.cliente_proprietario ADD COLUMN IF NOT EXISTS data_entrada timestamp(0);

-- ----- information per supplier and its types
CREATE TABLE IF NOT EXISTS tavro_fin.tipo_informacao (
    id_tipo_informacao numeric(10) NOT NULL,
    CONSTRAINT pk_tipo_informacao PRIMARY KEY (id_tipo_informacao)
);
ALTER TABLE tavro_fin.tipo_informacao ADD COLUMN IF NOT EXISTS descricao varchar(100);
ALTER TABLE tavro_fin.tipo_informacao ADD COLUMN IF NOT EXISTS restricao_valor numeric(1) DEFAULT 0;
CREATE TABLE IF NOT EXISTS tavro_fin.tipo_informacao_valor (
    id_tipo_informacao numeric(10) NOT NULL,
    valor              varchar(100) NOT NULL,
    CONSTRAINT pk_tipo_informacao_valor PRIMARY KEY (id_tipo_informacao, valor)
);
ALTER TABLE tavro_fin.tipo_informacao_valor ADD COLUMN IF NOT EXISTS descricao varchar(100);
CREATE SEQUENCE IF NOT EXISTS tavro_fin.sq_cliente_fornecedor;
CREATE TABLE IF NOT EXISTS tavro_fin.cliente_fornecedor (
    id_cliente_fornecedor numeric(12) NOT NULL,
    CONSTRAINT pk_cliente_fornecedor PRIMARY KEY (id_cliente_fornecedor)
);
ALTER TABLE tavro_fin.cliente_fornecedor ADD COLUMN IF NOT EXISTS codigo_cliente numeric(10);
ALTER TABLE tavro_fin.cliente_fornecedor ADD COLUMN IF NOT EXISTS codigo_fornecedor numeric(10);
ALTER TABLE tavro_fin.cliente_fornecedor ADD COLUMN IF NOT EXISTS id_tipo_informacao numeric(10);
ALTER TABLE tavro_fin.cliente_fornecedor ADD COLUMN IF NOT EXISTS valor varchar(100);

-- ----- product lines, the SIF codes refused per line, label models
CREATE TABLE IF NOT EXISTS tavro_ven.linha (
    sequencial_linha numeric(10) NOT NULL,
    CONSTRAINT pk_linha PRIMARY KEY (sequencial_linha)
);
ALTER TABLE tavro_ven.linha ADD COLUMN IF NOT EXISTS codigo_linha varchar(10);
ALTER TABLE tavro_ven.linha ADD COLUMN IF NOT EXISTS descricao varchar(100);
CREATE SEQUENCE IF NOT EXISTS tavro_ven.sq_linha_cliente;
CREATE TABLE IF NOT EXISTS tavro_ven.linha_cliente (
    id_linha_cliente numeric(12) NOT NULL,
    CONSTRAINT pk_linha_cliente PRIMARY KEY (id_linha_cliente)
);
ALTER TABLE tavro_ven.linha_cliente ADD COLUMN IF NOT EXISTS sequencial_linha numeric(10);
ALTER TABLE tavro_ven.linha_cliente ADD COLUMN IF NOT EXISTS codigo_cliente numeric(10);
ALTER TABLE tavro_ven.linha_cliente ADD COLUMN IF NOT EXISTS limite_data_producao numeric(4);
-- The refused SIF codes are declared with pkg_cliente.sif_bloqueado (51_clientes.sql).
CREATE SEQUENCE IF NOT EXISTS tavro_ven.sq_restricao_sif_cliente;
ALTER TABLE tavro_ven.restricao_sif_cliente ADD COLUMN IF NOT EXISTS codigo_cliente numeric(10);
ALTER TABLE tavro_ven.layout_exp ADD COLUMN IF NOT EXISTS destino varchar(2);
CREATE SEQUENCE IF NOT EXISTS tavro_fin.sq_cliente_etiqueta;
CREATE TABLE IF NOT EXISTS tavro_fin.cliente_etiqueta (
    id_cliente_etiqueta numeric(12) NOT NULL,
    CONSTRAINT pk_cliente_etiqueta PRIMARY KEY (id_cliente_etiqueta)
);
ALTER TABLE tavro_fin.cliente_etiqueta ADD COLUMN IF NOT EXISTS codigo_cliente numeric(10);
ALTER TABLE tavro_fin.cliente_etiqueta ADD COLUMN IF NOT EXISTS id_layout_exp numeric(10);
