-- Schema tavro_fin: customers and what the customer screen lists of them, receivable titles and
-- their relation to orders and notes, collection kinds, cities and postal codes.

CREATE TABLE IF NOT EXISTS tavro_fin.cliente (
    codigo_cliente  numeric(10) NOT NULL,
    CONSTRAINT pk_cliente PRIMARY KEY (codigo_cliente)
);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS nome varchar(100);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS razao_social varchar(100);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS tipo_pessoa char(1);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS cgc varchar(20);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS inscricao_estadual varchar(20);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS endereco varchar(100);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS bairro varchar(60);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS cep varchar(10);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS cidade varchar(60);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS uf varchar(2);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS fone varchar(20);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS suframa varchar(20);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS data_validade_suframa date;
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS id_entidade numeric(10);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS sequencial_tipo_cliente numeric(10);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS sequencial_modelo_rotulo numeric(10);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS sequencial_regiao_venda numeric(10);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS nome_fantazia varchar(100);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS e_mail varchar(200);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS fax varchar(20);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS cep_cobranca varchar(10);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS cidade_cobranca varchar(60);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS caixa_postal varchar(20);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS endereco_cobranca varchar(100);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS numero_cobranca varchar(10);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS bairro_cobranca varchar(60);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS uf_cobranca varchar(2);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS e_mail_cobranca varchar(100);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS fone_cobranca varchar(20);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS fax_cobranca varchar(20);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS caixa_postal_cobranca varchar(20);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS cgc_matriz varchar(20);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS codigo_conta_contabil numeric(10);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS limite_credito numeric(15,2);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS ponto_referencia varchar(100);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS numero varchar(10);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS regime_ricms_decreto_49113 numeric(1);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS limite_pedido numeric(15,2);
-- The customer's main number and billing address; its own daily late fee (percent).
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS utiliza_mora_diaria numeric(1) DEFAULT 0;
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS mora_diaria numeric(9,4);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS nome_fantasia varchar(100);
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
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS sequencial_situacao_cliente numeric(10);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS contato varchar(150);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS cargo_contato varchar(60);
-- The trade name, e-mail and contact the entity screen copies in are as wide as the entity's: a
-- database made with the narrower columns widens them (v_cliente is made again by routines/).
DO $$
DECLARE
    c record;
BEGIN
    FOR c IN SELECT v.coluna, v.largura FROM (VALUES ('nome_fantazia', 100), ('e_mail', 200), ('contato', 150)) v (coluna, largura)
               JOIN information_schema.columns i ON i.table_schema = 'tavro_fin' AND i.table_name = 'cliente'
                AND i.column_name = v.coluna AND i.character_maximum_length < v.largura LOOP
        DROP VIEW IF EXISTS tavro_fin.v_cliente;
        EXECUTE format('ALTER TABLE tavro_fin.cliente ALTER COLUMN %I TYPE varchar(%s)', c.coluna, c.largura);
    END LOOP;
END
$$;
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS sequencial_tabela_preco numeric(10);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS observacao varchar(2000);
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

CREATE SEQUENCE IF NOT EXISTS tavro_fin.seq_titulo_receber;
CREATE TABLE IF NOT EXISTS tavro_fin.titulo_receber (
    sequencial_titulo_receber numeric(12) NOT NULL DEFAULT nextval('tavro_fin.seq_titulo_receber'),
    numero_titulo             varchar(30) NOT NULL,
    data_vencimento           date,
    data_vencimento_original  date,
    valor                     numeric(15,2),
    situacao_duplicata        char(1) DEFAULT 'G',
    CONSTRAINT pk_titulo_receber PRIMARY KEY (sequencial_titulo_receber)
);
ALTER TABLE tavro_fin.titulo_receber ADD COLUMN IF NOT EXISTS sequencial_especie_titulo numeric(10);
ALTER TABLE tavro_fin.titulo_receber ADD COLUMN IF NOT EXISTS numero_titulo_banco numeric(15);
ALTER TABLE tavro_fin.titulo_receber ADD COLUMN IF NOT EXISTS situacao char(1);
ALTER TABLE tavro_fin.titulo_receber ADD COLUMN IF NOT EXISTS data_baixa date;
ALTER TABLE tavro_fin.titulo_receber ADD COLUMN IF NOT EXISTS data_emissao date;
ALTER TABLE tavro_fin.titulo_receber ADD COLUMN IF NOT EXISTS desconto numeric(15,2);
ALTER TABLE tavro_fin.titulo_receber ADD COLUMN IF NOT EXISTS data_desconto date;
ALTER TABLE tavro_fin.titulo_receber ADD COLUMN IF NOT EXISTS codigo_indice numeric(6);
-- The abatement of a title (lisardo's duplicates).
ALTER TABLE tavro_fin.titulo_receber ADD COLUMN IF NOT EXISTS abatimento numeric(15,2);

CREATE TABLE IF NOT EXISTS tavro_fin.relacionamento_titulo_receber (
    sequencial_titulo_receber numeric(12) NOT NULL,
    sequencial_pedido         numeric(12) NOT NULL,
    sequencial_nota_saida     numeric(12),
    titulo_adiantamento       numeric(1) NOT NULL DEFAULT 0,
    CONSTRAINT pk_relacionamento_titulo_receber PRIMARY KEY (sequencial_titulo_receber, sequencial_pedido),
    CONSTRAINT fk_rel_titulo_receber_titulo FOREIGN KEY (sequencial_titulo_receber)
        REFERENCES tavro_fin.titulo_receber (sequencial_titulo_receber)
);
ALTER TABLE tavro_fin.relacionamento_titulo_receber ADD COLUMN IF NOT EXISTS sequencial_venda_pdv numeric(12);

-- Collection kinds; TIPO 'CO' is a bank slip.
CREATE TABLE IF NOT EXISTS tavro_fin.especie_cobranca (
    codigo_especie_cobranca numeric(6) NOT NULL,
    descricao               varchar(60),
    tipo                    varchar(2),
    CONSTRAINT pk_especie_cobranca PRIMARY KEY (codigo_especie_cobranca)
);
-- impressao_vencimento_fat 'O': slips show the first agreed due date. mora_diaria: percent a day.
ALTER TABLE tavro_fin.especie_cobranca ADD COLUMN IF NOT EXISTS impressao_vencimento_fat char(1);
ALTER TABLE tavro_fin.especie_cobranca ADD COLUMN IF NOT EXISTS mora_diaria numeric(9,4);
ALTER TABLE tavro_fin.especie_cobranca ADD COLUMN IF NOT EXISTS valor_minimo_boleto numeric(15,2);
ALTER TABLE tavro_fin.especie_cobranca ADD COLUMN IF NOT EXISTS taxa_adicional numeric(15,2);
ALTER TABLE tavro_fin.especie_cobranca ADD COLUMN IF NOT EXISTS observacao varchar(200);
ALTER TABLE tavro_fin.especie_cobranca ADD COLUMN IF NOT EXISTS codigo_banco numeric(4);
ALTER TABLE tavro_fin.especie_cobranca ADD COLUMN IF NOT EXISTS id_especie_cobranca numeric(10);
CREATE UNIQUE INDEX IF NOT EXISTS especie_cobranca_id ON tavro_fin.especie_cobranca (id_especie_cobranca);
ALTER TABLE tavro_fin.especie_cobranca ADD COLUMN IF NOT EXISTS permite_padrao numeric(1) DEFAULT 1;

-- Customer kinds (line of business).
CREATE TABLE IF NOT EXISTS tavro_fin.tipo_cliente (
    sequencial_tipo_cliente numeric(10) NOT NULL,
    CONSTRAINT pk_tipo_cliente PRIMARY KEY (sequencial_tipo_cliente)
);
ALTER TABLE tavro_fin.tipo_cliente ADD COLUMN IF NOT EXISTS descricao varchar(60);
ALTER TABLE tavro_fin.tipo_cliente ADD COLUMN IF NOT EXISTS codigo_tipo_cliente numeric(10);
ALTER TABLE tavro_fin.tipo_cliente ADD COLUMN IF NOT EXISTS detalhe varchar(200);
ALTER TABLE tavro_fin.tipo_cliente ADD COLUMN IF NOT EXISTS id_canal_vendas numeric(10);

-- Postal codes and cities.
CREATE SEQUENCE IF NOT EXISTS tavro_fin.sq_cidade START WITH 1000;
CREATE TABLE IF NOT EXISTS tavro_fin.cidade (
    id_cidade numeric(10) NOT NULL,
    CONSTRAINT pk_cidade PRIMARY KEY (id_cidade)
);
ALTER TABLE tavro_fin.cidade ADD COLUMN IF NOT EXISTS descricao varchar(60);
ALTER TABLE tavro_fin.cidade ADD COLUMN IF NOT EXISTS uf varchar(2);
ALTER TABLE tavro_fin.cidade ADD COLUMN IF NOT EXISTS codigo numeric(10);
ALTER TABLE tavro_fin.cidade ADD COLUMN IF NOT EXISTS codigo_municipio_ibge numeric(10);

CREATE TABLE IF NOT EXISTS tavro_fin.cep (
    cep varchar(10) NOT NULL,
    CONSTRAINT pk_cep PRIMARY KEY (cep)
);
ALTER TABLE tavro_fin.cep ADD COLUMN IF NOT EXISTS codigo_cidade numeric(10);
ALTER TABLE tavro_fin.cep ADD COLUMN IF NOT EXISTS logradouro varchar(100);
ALTER TABLE tavro_fin.cep ADD COLUMN IF NOT EXISTS bairro varchar(100);

-- Title kinds.
CREATE TABLE IF NOT EXISTS tavro_fin.especie_titulo (
    sequencial_especie_titulo numeric(10) NOT NULL,
    CONSTRAINT pk_especie_titulo PRIMARY KEY (sequencial_especie_titulo)
);
ALTER TABLE tavro_fin.especie_titulo ADD COLUMN IF NOT EXISTS descricao varchar(60);
ALTER TABLE tavro_fin.especie_titulo ADD COLUMN IF NOT EXISTS codigo_especie varchar(10);

-- Credit-limit change requests and what the list and its detail read around them.
CREATE SEQUENCE IF NOT EXISTS tavro_fin.sq_limite_solicitacao;
CREATE TABLE IF NOT EXISTS tavro_fin.limite_solicitacao (
    id_limite_solicitacao numeric(12) NOT NULL,
    CONSTRAINT pk_limite_solicitacao PRIMARY KEY (id_limite_solicitacao)
);
ALTER TABLE tavro_fin.limite_solicitacao ADD COLUMN IF NOT EXISTS codigo_cliente numeric(10);
ALTER TABLE tavro_fin.limite_solicitacao ADD COLUMN IF NOT EXISTS data timestamp(0);
ALTER TABLE tavro_fin.limite_solicitacao ADD COLUMN IF NOT EXISTS usuario varchar(30);
ALTER TABLE tavro_fin.limite_solicitacao ADD COLUMN IF NOT EXISTS valor_solicitado numeric(15,2);
ALTER TABLE tavro_fin.limite_solicitacao ADD COLUMN IF NOT EXISTS situacao char(1);
ALTER TABLE tavro_fin.limite_solicitacao ADD COLUMN IF NOT EXISTS data_situacao timestamp(0);
ALTER TABLE tavro_fin.limite_solicitacao ADD COLUMN IF NOT EXISTS valor_anterior numeric(15,2);
ALTER TABLE tavro_fin.limite_solicitacao ADD COLUMN IF NOT EXISTS motivo varchar(128);
ALTER TABLE tavro_fin.limite_solicitacao ADD COLUMN IF NOT EXISTS valor_aprovado numeric(15,2);
ALTER TABLE tavro_fin.limite_solicitacao ADD COLUMN IF NOT EXISTS valor_recomendado numeric(15,2);
ALTER TABLE tavro_fin.limite_solicitacao ADD COLUMN IF NOT EXISTS observacao varchar(400);
ALTER TABLE tavro_fin.limite_solicitacao ADD COLUMN IF NOT EXISTS sequencial_situacao_cliente numeric(12);
ALTER TABLE tavro_fin.limite_solicitacao ADD COLUMN IF NOT EXISTS situacao_aprovada char(1);
ALTER TABLE tavro_fin.limite_solicitacao ADD COLUMN IF NOT EXISTS data_aprovacao timestamp(0);
ALTER TABLE tavro_fin.limite_solicitacao ADD COLUMN IF NOT EXISTS usuario_aprovacao varchar(30);
ALTER TABLE tavro_fin.limite_solicitacao ADD COLUMN IF NOT EXISTS origem varchar(2);

-- Note lines of a title, in the order of sequencia.
CREATE TABLE IF NOT EXISTS tavro_fin.titulo_receber_observacao (
    sequencial_titulo_receber numeric(12) NOT NULL,
    sequencia                 numeric(4) NOT NULL,
    CONSTRAINT pk_titulo_receber_observacao PRIMARY KEY (sequencial_titulo_receber, sequencia)
);
ALTER TABLE tavro_fin.titulo_receber_observacao ADD COLUMN IF NOT EXISTS observacao1 varchar(100);
ALTER TABLE tavro_fin.titulo_receber_observacao ADD COLUMN IF NOT EXISTS observacao2 varchar(100);
ALTER TABLE tavro_fin.titulo_receber_observacao ADD COLUMN IF NOT EXISTS observacao3 varchar(100);
ALTER TABLE tavro_fin.titulo_receber_observacao ADD COLUMN IF NOT EXISTS observacao4 numeric(15,2);
ALTER TABLE tavro_fin.titulo_receber_observacao ADD COLUMN IF NOT EXISTS id_titulo_receber_observacao numeric(12);

-- Price indexes and their values by date.
CREATE TABLE IF NOT EXISTS tavro_fin.indice (
    codigo_indice numeric(6) NOT NULL,
    descricao     varchar(60),
    CONSTRAINT pk_indice PRIMARY KEY (codigo_indice)
);

CREATE TABLE IF NOT EXISTS tavro_fin.indice_valor (
    codigo_indice numeric(6) NOT NULL,
    data          date NOT NULL,
    valor         numeric(15,6) NOT NULL,
    CONSTRAINT pk_indice_valor PRIMARY KEY (codigo_indice, data),
    CONSTRAINT fk_indice_valor_indice FOREIGN KEY (codigo_indice) REFERENCES tavro_fin.indice (codigo_indice)
);

CREATE TABLE IF NOT EXISTS tavro_fin.venda_pdv (
    sequencial_venda_pdv numeric(12) NOT NULL,
    id_propriedade_rural numeric(12),
    CONSTRAINT pk_venda_pdv PRIMARY KEY (sequencial_venda_pdv)
);

CREATE TABLE IF NOT EXISTS tavro_fin.instrucao_cobranca (
    codigo_instrucao_cobranca numeric(6) NOT NULL,
    descricao                 varchar(100),
    campo_modificacao         char(1),
    CONSTRAINT pk_instrucao_cobranca PRIMARY KEY (codigo_instrucao_cobranca)
);
ALTER TABLE tavro_fin.instrucao_cobranca ADD COLUMN IF NOT EXISTS tipo_complemento char(1);

CREATE TABLE IF NOT EXISTS tavro_fin.instrucao_titulo (
    sequencial_titulo_receber numeric(12) NOT NULL,
    codigo_instrucao_cobranca numeric(6) NOT NULL,
    CONSTRAINT pk_instrucao_titulo PRIMARY KEY (sequencial_titulo_receber, codigo_instrucao_cobranca)
);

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
-- The agent's own settings: type, commission, preferences, ledger account, manager and the
-- handheld password (kept as entered: the handheld side reads it).
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS tipo_agente char(1) DEFAULT 'R';
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS comissao numeric(7,2) DEFAULT 0;
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS comissao_avista numeric(7,2) DEFAULT 0;
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS comissao_outros numeric(7,2) DEFAULT 0;
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS percentual_faturamento numeric(7,2) DEFAULT 0;
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS percentual_recebimento numeric(7,2) DEFAULT 0;
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS codigo_funcionario numeric(10);
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS id_tipo_comissao numeric(10);
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS id_tipo_fechamento_comissao numeric(10);
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS recebe_comissao_equipe numeric(1) DEFAULT 0;
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS id_tipo_comissao_equipe numeric(10);
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS base_comissao_supervisor char(1) DEFAULT 'C';
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS data_alteracao_tipo_comissao timestamp(0);
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS usuario_altera_tipo_comissao varchar(30);
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS bloqueio_automatico numeric(1) DEFAULT 1;
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS verifica_limite_credito numeric(1) DEFAULT 1;
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS venda_padrao varchar(2) DEFAULT 'BA';
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS venda_balcao numeric(1) DEFAULT 0;
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS venda_telefone numeric(1) DEFAULT 0;
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS venda_visita numeric(1) DEFAULT 0;
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS desconto_promocional numeric(1) DEFAULT 0;
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS desconto_concedido numeric(7,2) DEFAULT 0;
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS desconto_especial numeric(7,2) DEFAULT 0;
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS acessar_cobranca numeric(1) DEFAULT 0;
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS percentual_limite_pedido numeric(7,2) DEFAULT 20;
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS codigo_conta_contabil numeric(10);
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS codigo_objeto_custo numeric(10);
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS codigo_gerente numeric(10);
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS senha_pocket varchar(30);
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS abatimento_automatico_tit numeric(1) DEFAULT 0;
ALTER TABLE tavro_fin.representante ADD COLUMN IF NOT EXISTS participa_campanha_venda numeric(1) DEFAULT 0;
-- One agent row per entity.
CREATE UNIQUE INDEX IF NOT EXISTS representante_id_entidade ON tavro_fin.representante (id_entidade);

CREATE TABLE IF NOT EXISTS tavro_fin.regiao_venda (
    sequencial_regiao_venda numeric(10) NOT NULL,
    CONSTRAINT pk_regiao_venda PRIMARY KEY (sequencial_regiao_venda)
);
ALTER TABLE tavro_fin.regiao_venda ADD COLUMN IF NOT EXISTS descricao varchar(60);
ALTER TABLE tavro_fin.regiao_venda ADD COLUMN IF NOT EXISTS nome varchar(60);
ALTER TABLE tavro_fin.regiao_venda ADD COLUMN IF NOT EXISTS sequencial_setor_venda numeric(10);

-- Sales sectors: the regions' groups.
CREATE TABLE IF NOT EXISTS tavro_fin.setor_venda (
    sequencial_setor_venda numeric(10) NOT NULL,
    CONSTRAINT pk_setor_venda PRIMARY KEY (sequencial_setor_venda)
);
ALTER TABLE tavro_fin.setor_venda ADD COLUMN IF NOT EXISTS nome varchar(60);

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
ALTER TABLE tavro_fin.ocorrencia_cliente ADD COLUMN IF NOT EXISTS arquivo_ocorrencia bytea;
ALTER TABLE tavro_fin.ocorrencia_cliente ADD COLUMN IF NOT EXISTS data_agenda timestamp;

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

CREATE TABLE IF NOT EXISTS tavro_fin.parametros (
    codigo_empresa numeric(6) NOT NULL,
    CONSTRAINT pk_fin_parametros PRIMARY KEY (codigo_empresa)
);
ALTER TABLE tavro_fin.parametros ADD COLUMN IF NOT EXISTS percentual_mora_diaria numeric(7,4);

-- ----- registries the customer's codes name (key, code, description)
CREATE TABLE IF NOT EXISTS tavro_fin.situacao_cliente (
    sequencial_situacao_cliente numeric(10) NOT NULL,
    codigo_situacao             numeric(10) NOT NULL,
    descricao                   varchar(60),
    CONSTRAINT pk_situacao_cliente PRIMARY KEY (sequencial_situacao_cliente)
);

CREATE TABLE IF NOT EXISTS tavro_fin.cidade_regiao (
    id_cidade_regiao numeric(10) NOT NULL,
    id_cidade        numeric(10),
    km_rota          numeric(8,2),
    CONSTRAINT pk_cidade_regiao PRIMARY KEY (id_cidade_regiao)
);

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

CREATE TABLE IF NOT EXISTS tavro_fin.tipo_analise_credito (
    id_tipo_analise_credito numeric(10) NOT NULL,
    descricao               varchar(60),
    CONSTRAINT pk_tipo_analise_credito PRIMARY KEY (id_tipo_analise_credito)
);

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

CREATE SEQUENCE IF NOT EXISTS tavro_fin.sq_cliente_proprietario;
-- ----- the owners and sales agents a registration type may require
CREATE TABLE IF NOT EXISTS tavro_fin.cliente_proprietario (
    id_cliente_proprietario numeric(12) NOT NULL,
    codigo_cliente          numeric(10) NOT NULL,
    CONSTRAINT pk_cliente_proprietario PRIMARY KEY (id_cliente_proprietario)
);
ALTER TABLE tavro_fin.cliente_proprietario ADD COLUMN IF NOT EXISTS nome varchar(100);
ALTER TABLE tavro_fin.cliente_proprietario ADD COLUMN IF NOT EXISTS cpf varchar(20);
ALTER TABLE tavro_fin.cliente_proprietario ADD COLUMN IF NOT EXISTS percentual numeric(7,2);
ALTER TABLE tavro_fin.cliente_proprietario ADD COLUMN IF NOT EXISTS data_entrada timestamp(0);

CREATE SEQUENCE IF NOT EXISTS tavro_fin.sq_cliente_representante;
CREATE TABLE IF NOT EXISTS tavro_fin.cliente_representante (
    codigo_cliente       numeric(10) NOT NULL,
    codigo_representante numeric(10) NOT NULL,
    CONSTRAINT pk_cliente_representante PRIMARY KEY (codigo_cliente, codigo_representante)
);
ALTER TABLE tavro_fin.cliente_representante ADD COLUMN IF NOT EXISTS data_exclusao timestamp(0);
ALTER TABLE tavro_fin.cliente_representante ADD COLUMN IF NOT EXISTS id_cliente_representante numeric(12);
ALTER TABLE tavro_fin.cliente_representante ADD COLUMN IF NOT EXISTS periodicidade_visita char(1);
ALTER TABLE tavro_fin.cliente_representante ADD COLUMN IF NOT EXISTS rota_visita varchar(20);
ALTER TABLE tavro_fin.cliente_representante ADD COLUMN IF NOT EXISTS sequencia_visita numeric(6);
ALTER TABLE tavro_fin.cliente_representante ADD COLUMN IF NOT EXISTS media_compra numeric(15,2);
ALTER TABLE tavro_fin.cliente_representante ADD COLUMN IF NOT EXISTS limite_pedido numeric(15,2);
ALTER TABLE tavro_fin.cliente_representante ADD COLUMN IF NOT EXISTS dia_visita numeric(1);
ALTER TABLE tavro_fin.cliente_representante ADD COLUMN IF NOT EXISTS dia_visita2 numeric(1);
ALTER TABLE tavro_fin.cliente_representante ADD COLUMN IF NOT EXISTS dia_mes_visita numeric(2);
ALTER TABLE tavro_fin.cliente_representante ADD COLUMN IF NOT EXISTS usuario_exclusao varchar(30);
ALTER TABLE tavro_fin.cliente_representante ADD COLUMN IF NOT EXISTS atualizado numeric(2);
CREATE UNIQUE INDEX IF NOT EXISTS cliente_representante_id ON tavro_fin.cliente_representante (id_cliente_representante);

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

CREATE SEQUENCE IF NOT EXISTS tavro_fin.sq_especie_cobranca_cliente;
CREATE TABLE IF NOT EXISTS tavro_fin.especie_cobranca_cliente (
    id_especie_cobranca_cliente numeric(12) NOT NULL,
    codigo_cliente              numeric(10) NOT NULL,
    id_especie_cobranca         numeric(10),
    padrao                      numeric(1) DEFAULT 0,
    CONSTRAINT pk_especie_cobranca_cliente PRIMARY KEY (id_especie_cobranca_cliente)
);

CREATE SEQUENCE IF NOT EXISTS tavro_fin.sq_instrucao_cliente;
CREATE TABLE IF NOT EXISTS tavro_fin.instrucao_cliente (
    id_instrucao_cliente      numeric(12) NOT NULL,
    codigo_cliente            numeric(10) NOT NULL,
    codigo_instrucao_cobranca numeric(10),
    complemento               varchar(200),
    CONSTRAINT pk_instrucao_cliente PRIMARY KEY (id_instrucao_cliente)
);

-- The agents of a sales region and the agents' block history.
CREATE SEQUENCE IF NOT EXISTS tavro_fin.sq_regiao_representante;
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
ALTER TABLE tavro_fin.hist_bloqueio_representante ADD COLUMN IF NOT EXISTS data timestamp(0);
ALTER TABLE tavro_fin.hist_bloqueio_representante ADD COLUMN IF NOT EXISTS motivo varchar(200);
ALTER TABLE tavro_fin.hist_bloqueio_representante ADD COLUMN IF NOT EXISTS usuario varchar(30);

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

CREATE SEQUENCE IF NOT EXISTS tavro_fin.sq_cliente_etiqueta;
CREATE TABLE IF NOT EXISTS tavro_fin.cliente_etiqueta (
    id_cliente_etiqueta numeric(12) NOT NULL,
    CONSTRAINT pk_cliente_etiqueta PRIMARY KEY (id_cliente_etiqueta)
);
ALTER TABLE tavro_fin.cliente_etiqueta ADD COLUMN IF NOT EXISTS codigo_cliente numeric(10);
ALTER TABLE tavro_fin.cliente_etiqueta ADD COLUMN IF NOT EXISTS id_layout_exp numeric(10);

-- ----- credit documents per registration type
CREATE TABLE IF NOT EXISTS tavro_fin.tipo_cadastro_documento (
    id_tipo_cadastro_documento numeric(10) NOT NULL,
    CONSTRAINT pk_tipo_cadastro_documento PRIMARY KEY (id_tipo_cadastro_documento)
);
ALTER TABLE tavro_fin.tipo_cadastro_documento ADD COLUMN IF NOT EXISTS id_tipo_cadastro numeric(10);
ALTER TABLE tavro_fin.tipo_cadastro_documento ADD COLUMN IF NOT EXISTS descricao varchar(60);
ALTER TABLE tavro_fin.tipo_cadastro_documento ADD COLUMN IF NOT EXISTS prazo_entrega numeric(4);

CREATE SEQUENCE IF NOT EXISTS tavro_fin.sq_cliente_documentos;
CREATE TABLE IF NOT EXISTS tavro_fin.cliente_documentos (
    id_cliente_documento numeric(12) NOT NULL,
    CONSTRAINT pk_cliente_documentos PRIMARY KEY (id_cliente_documento)
);
ALTER TABLE tavro_fin.cliente_documentos ADD COLUMN IF NOT EXISTS codigo_cliente numeric(10);
ALTER TABLE tavro_fin.cliente_documentos ADD COLUMN IF NOT EXISTS id_tipo_cadastro_documento numeric(10);
ALTER TABLE tavro_fin.cliente_documentos ADD COLUMN IF NOT EXISTS data_vencimento timestamp(0);
ALTER TABLE tavro_fin.cliente_documentos ADD COLUMN IF NOT EXISTS data_entrega timestamp(0);
ALTER TABLE tavro_fin.cliente_documentos ADD COLUMN IF NOT EXISTS usuario varchar(30);

CREATE SEQUENCE IF NOT EXISTS tavro_fin.sq_cliente_tabela_preco;
CREATE TABLE IF NOT EXISTS tavro_fin.cliente_tabela_preco (
    id_cliente_tabela_preco numeric(12) NOT NULL,
    CONSTRAINT pk_cliente_tabela_preco PRIMARY KEY (id_cliente_tabela_preco)
);
ALTER TABLE tavro_fin.cliente_tabela_preco ADD COLUMN IF NOT EXISTS codigo_cliente numeric(10);
ALTER TABLE tavro_fin.cliente_tabela_preco ADD COLUMN IF NOT EXISTS sequencial_tabela_preco numeric(10);
ALTER TABLE tavro_fin.cliente_tabela_preco ADD COLUMN IF NOT EXISTS padrao numeric(1) DEFAULT 0;

CREATE TABLE IF NOT EXISTS tavro_fin.tipo_cliente_canal (
    sequencial_tipo_cliente numeric(10) NOT NULL,
    id_tipo_atendimento     numeric(10) NOT NULL,
    id_canal_vendas         numeric(10),
    CONSTRAINT pk_tipo_cliente_canal PRIMARY KEY (sequencial_tipo_cliente, id_tipo_atendimento)
);

-- ----- debt-clearance certificates
CREATE SEQUENCE IF NOT EXISTS tavro_fin.sq_cliente_cnd;
CREATE TABLE IF NOT EXISTS tavro_fin.cliente_cnd (
    id_cliente_cnd numeric(12) NOT NULL,
    codigo_cliente numeric(10) NOT NULL,
    numero         varchar(60),
    protocolo      varchar(60),
    data_validade  timestamp(0),
    CONSTRAINT pk_cliente_cnd PRIMARY KEY (id_cliente_cnd)
);

-- ----- contacts
CREATE SEQUENCE IF NOT EXISTS tavro_fin.sq_cliente_contato;
CREATE TABLE IF NOT EXISTS tavro_fin.cliente_contato (
    id_cliente_contato numeric(12) NOT NULL,
    codigo_cliente     numeric(10) NOT NULL,
    nome               varchar(100),
    telefone           varchar(30),
    e_mail             varchar(200),
    data_aniversario   timestamp(0),
    CONSTRAINT pk_cliente_contato PRIMARY KEY (id_cliente_contato)
);

-- ----- the customer's attachments
CREATE SEQUENCE IF NOT EXISTS tavro_fin.sq_anexo_cliente;
CREATE TABLE IF NOT EXISTS tavro_fin.anexo_cliente (
    id_anexo       numeric(12) NOT NULL,
    codigo_cliente numeric(10) NOT NULL,
    data           timestamp(0) DEFAULT clock_timestamp(),
    usuario        varchar(30) DEFAULT upper(session_user),
    nome_anexo     varchar(200),
    anexo          bytea,
    observacao     varchar(80),
    CONSTRAINT pk_anexo_cliente PRIMARY KEY (id_anexo)
);

-- ----- banks and the agents' commission-closing types
CREATE TABLE IF NOT EXISTS tavro_fin.banco (
    codigo_banco numeric(4) NOT NULL,
    nome         varchar(60),
    CONSTRAINT pk_banco PRIMARY KEY (codigo_banco)
);

-- The bank accounts of an entity: its own, or a payee's (beneficiario_terceiro 1).
CREATE SEQUENCE IF NOT EXISTS tavro_fin.sq_conta_corrente_entidade;
CREATE TABLE IF NOT EXISTS tavro_fin.conta_corrente_entidade (
    id_conta_corrente_entidade numeric(12) NOT NULL,
    codigo_banco               numeric(4),
    id_entidade                numeric(10),
    conta                      varchar(20),
    agencia                    varchar(10),
    nome                       varchar(100),
    ativa                      numeric(1) DEFAULT 1,
    digito_conta               varchar(10),
    digito_agencia             varchar(10),
    tipo_conta                 numeric(1),
    cnpj_cpf_favorecido        varchar(20),
    tipo_pessoa_favorecido     char(1),
    id_entidade_favorecido     numeric(10),
    beneficiario_terceiro      numeric(1) DEFAULT 0,
    CONSTRAINT pk_fin_conta_corrente_entidade PRIMARY KEY (id_conta_corrente_entidade)
);

CREATE TABLE IF NOT EXISTS tavro_fin.tipo_fechamento_comissao (
    id_tipo_fechamento_comissao numeric(10) NOT NULL,
    descricao                   varchar(60),
    CONSTRAINT pk_tipo_fechamento_comissao PRIMARY KEY (id_tipo_fechamento_comissao)
);

-- ----- the agents' commission types, their bands, the payment criteria, teams and substitutes
-- COMPOSICAO: 'S' standard, 'O' on price, 'R' pass-through, other margin.
CREATE TABLE IF NOT EXISTS tavro_fin.tipo_comissao (
    id_tipo_comissao numeric(10) NOT NULL,
    CONSTRAINT pk_fin_tipo_comissao PRIMARY KEY (id_tipo_comissao)
);
ALTER TABLE tavro_fin.tipo_comissao ADD COLUMN IF NOT EXISTS descricao varchar(60);
ALTER TABLE tavro_fin.tipo_comissao ADD COLUMN IF NOT EXISTS composicao char(1);
ALTER TABLE tavro_fin.tipo_comissao ADD COLUMN IF NOT EXISTS comissao_fixa numeric(7,2);
ALTER TABLE tavro_fin.tipo_comissao ADD COLUMN IF NOT EXISTS comissao_variavel numeric(7,2);
ALTER TABLE tavro_fin.tipo_comissao ADD COLUMN IF NOT EXISTS faturamento numeric(7,2);
ALTER TABLE tavro_fin.tipo_comissao ADD COLUMN IF NOT EXISTS liquidacao numeric(7,2);

CREATE TABLE IF NOT EXISTS tavro_fin.tipo_comissao_variavel (
    id_tipo_comissao_variavel numeric(10) NOT NULL,
    CONSTRAINT pk_tipo_comissao_variavel PRIMARY KEY (id_tipo_comissao_variavel)
);
ALTER TABLE tavro_fin.tipo_comissao_variavel ADD COLUMN IF NOT EXISTS id_tipo_comissao numeric(10);
ALTER TABLE tavro_fin.tipo_comissao_variavel ADD COLUMN IF NOT EXISTS tipo varchar(20);
ALTER TABLE tavro_fin.tipo_comissao_variavel ADD COLUMN IF NOT EXISTS descricao varchar(60);
ALTER TABLE tavro_fin.tipo_comissao_variavel ADD COLUMN IF NOT EXISTS faixa_inicial numeric(7,2);
ALTER TABLE tavro_fin.tipo_comissao_variavel ADD COLUMN IF NOT EXISTS faixa_final numeric(7,2);
ALTER TABLE tavro_fin.tipo_comissao_variavel ADD COLUMN IF NOT EXISTS premio numeric(7,2);

-- The agent's commission and closing types name registered rows.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'fk_representante_tipo_comissao') THEN
        ALTER TABLE tavro_fin.representante ADD CONSTRAINT fk_representante_tipo_comissao
            FOREIGN KEY (id_tipo_comissao) REFERENCES tavro_fin.tipo_comissao (id_tipo_comissao);
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'fk_representante_tipo_comissao_equipe') THEN
        ALTER TABLE tavro_fin.representante ADD CONSTRAINT fk_representante_tipo_comissao_equipe
            FOREIGN KEY (id_tipo_comissao_equipe) REFERENCES tavro_fin.tipo_comissao (id_tipo_comissao);
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'fk_representante_tipo_fechamento') THEN
        ALTER TABLE tavro_fin.representante ADD CONSTRAINT fk_representante_tipo_fechamento
            FOREIGN KEY (id_tipo_fechamento_comissao) REFERENCES tavro_fin.tipo_fechamento_comissao (id_tipo_fechamento_comissao);
    END IF;
END $$;

-- Who is paid which share of an agent's commission, per company and kind of title.
CREATE SEQUENCE IF NOT EXISTS tavro_fin.sq_criterio_pagamento_comissao;
CREATE TABLE IF NOT EXISTS tavro_fin.criterio_pagamento_comissao (
    id_criterio_pagamento_comissao numeric(12) NOT NULL,
    CONSTRAINT pk_criterio_pagamento_comissao PRIMARY KEY (id_criterio_pagamento_comissao)
);
ALTER TABLE tavro_fin.criterio_pagamento_comissao ADD COLUMN IF NOT EXISTS codigo_representante numeric(10);
ALTER TABLE tavro_fin.criterio_pagamento_comissao ADD COLUMN IF NOT EXISTS sequencial_especie_titulo numeric(10);
ALTER TABLE tavro_fin.criterio_pagamento_comissao ADD COLUMN IF NOT EXISTS percentual_pagamento numeric(7,2);
ALTER TABLE tavro_fin.criterio_pagamento_comissao ADD COLUMN IF NOT EXISTS id_entidade numeric(10);
ALTER TABLE tavro_fin.criterio_pagamento_comissao ADD COLUMN IF NOT EXISTS codigo_empresa numeric(6);

-- The agents selling under a leading agent.
CREATE SEQUENCE IF NOT EXISTS tavro_fin.sq_agente_vendedor;
CREATE TABLE IF NOT EXISTS tavro_fin.agente_vendedor (
    id_agente_vendedor numeric(12) NOT NULL,
    CONSTRAINT pk_agente_vendedor PRIMARY KEY (id_agente_vendedor)
);
ALTER TABLE tavro_fin.agente_vendedor ADD COLUMN IF NOT EXISTS codigo_representante numeric(10);
ALTER TABLE tavro_fin.agente_vendedor ADD COLUMN IF NOT EXISTS codigo_vendedor numeric(10);

-- The agents standing in for an agent, each for a period.
CREATE SEQUENCE IF NOT EXISTS tavro_fin.sq_suplente;
CREATE TABLE IF NOT EXISTS tavro_fin.suplente (
    id_suplente numeric(12) NOT NULL,
    CONSTRAINT pk_suplente PRIMARY KEY (id_suplente)
);
ALTER TABLE tavro_fin.suplente ADD COLUMN IF NOT EXISTS codigo_representante numeric(10);
ALTER TABLE tavro_fin.suplente ADD COLUMN IF NOT EXISTS codigo_suplente numeric(10);
ALTER TABLE tavro_fin.suplente ADD COLUMN IF NOT EXISTS data_inicial timestamp(0);
ALTER TABLE tavro_fin.suplente ADD COLUMN IF NOT EXISTS data_final timestamp(0);

-- The collection kinds an agent may take, each with its minimum order.
CREATE SEQUENCE IF NOT EXISTS tavro_fin.sq_especie_cobranca_repres;
CREATE TABLE IF NOT EXISTS tavro_fin.especie_cobranca_repres (
    id_especie_cobranca_repres numeric(12) NOT NULL,
    CONSTRAINT pk_especie_cobranca_repres PRIMARY KEY (id_especie_cobranca_repres)
);
ALTER TABLE tavro_fin.especie_cobranca_repres ADD COLUMN IF NOT EXISTS codigo_representante numeric(10);
ALTER TABLE tavro_fin.especie_cobranca_repres ADD COLUMN IF NOT EXISTS id_especie_cobranca numeric(10);
ALTER TABLE tavro_fin.especie_cobranca_repres ADD COLUMN IF NOT EXISTS pedido_minimo numeric(15,2);
-- Commission species: the operation ('D' debit, 'C' credit) and whether a title is generated (the
-- carriers' purchase-freight method must be of a debit species that generates titles).
CREATE TABLE IF NOT EXISTS tavro_fin.especie_comissao (
    sequencial_especie_comissao numeric(10) NOT NULL,
    CONSTRAINT pk_especie_comissao PRIMARY KEY (sequencial_especie_comissao)
);
ALTER TABLE tavro_fin.especie_comissao ADD COLUMN IF NOT EXISTS descricao varchar(100);
ALTER TABLE tavro_fin.especie_comissao ADD COLUMN IF NOT EXISTS operacao char(1);
ALTER TABLE tavro_fin.especie_comissao ADD COLUMN IF NOT EXISTS gerar_titulo numeric(1) DEFAULT 0;
