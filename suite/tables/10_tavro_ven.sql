-- Schema tavro_ven: entities and their roles, orders and their items, products, loads, carriers,
-- ICMS groups, price tables, order categories and the sales parameters.

-- Export layouts: whether each is active.
CREATE TABLE IF NOT EXISTS tavro_ven.layout_exp (
    id_layout_exp numeric(10) NOT NULL,
    CONSTRAINT pk_layout_exp PRIMARY KEY (id_layout_exp)
);
ALTER TABLE tavro_ven.layout_exp ADD COLUMN IF NOT EXISTS descricao varchar(100);
ALTER TABLE tavro_ven.layout_exp ADD COLUMN IF NOT EXISTS ativo numeric(1) NOT NULL DEFAULT 1;
ALTER TABLE tavro_ven.layout_exp ADD COLUMN IF NOT EXISTS destino varchar(2);

-- Order categories: the series and kind of their notes, whether each is active, their ICMS rules.
CREATE TABLE IF NOT EXISTS tavro_ven.categoria_pedido (
    codigo_categoria numeric(6) NOT NULL,
    descricao        varchar(60),
    serie            varchar(5),
    especie          varchar(5),
    valida_suframa   numeric(1) NOT NULL DEFAULT 0,
    CONSTRAINT pk_categoria_pedido PRIMARY KEY (codigo_categoria)
);
ALTER TABLE tavro_ven.categoria_pedido ADD COLUMN IF NOT EXISTS sequencial_categoria_pedido numeric(10);
ALTER TABLE tavro_ven.categoria_pedido ADD COLUMN IF NOT EXISTS ativa numeric(1) NOT NULL DEFAULT 1;
ALTER TABLE tavro_ven.categoria_pedido ADD COLUMN IF NOT EXISTS venda_orgao_publico char(1);
-- categoria_serosa 1: the category's notes carry the freight in the ICMS base; calcula_icms_sobre_frete
-- 1: the ICMS of the freight is part of the note's ICMS; destaca_icms 0: the note prints no ICMS amount.
ALTER TABLE tavro_ven.categoria_pedido ADD COLUMN IF NOT EXISTS categoria_serosa numeric(1) NOT NULL DEFAULT 0;
ALTER TABLE tavro_ven.categoria_pedido ADD COLUMN IF NOT EXISTS calcula_icms_sobre_frete numeric(1) NOT NULL DEFAULT 0;
ALTER TABLE tavro_ven.categoria_pedido ADD COLUMN IF NOT EXISTS destaca_icms numeric(1) NOT NULL DEFAULT 1;
-- The category's due rule ('A': on presentation).
ALTER TABLE tavro_ven.categoria_pedido ADD COLUMN IF NOT EXISTS regra_vencimento char(1);
-- 1: the category's orders go into electronic manifests (the carriers' MDF-e category).
ALTER TABLE tavro_ven.categoria_pedido ADD COLUMN IF NOT EXISTS manifesto_eletronico numeric(1) NOT NULL DEFAULT 0;

CREATE TABLE IF NOT EXISTS tavro_ven.representante (
    codigo_representante numeric(10) NOT NULL,
    nome                 varchar(100),
    nome_fantasia        varchar(60),
    tipo_comissao        numeric(2) NOT NULL DEFAULT 1,
    CONSTRAINT pk_representante PRIMARY KEY (codigo_representante)
);
ALTER TABLE tavro_ven.representante ADD COLUMN IF NOT EXISTS fone varchar(20);

-- An agent's grouping: 0 wholesale ("Atacado"), 1 retail ("Varejo"); one row per agent.
CREATE SEQUENCE IF NOT EXISTS tavro_ven.sq_agrupamento_agente;
CREATE TABLE IF NOT EXISTS tavro_ven.agrupamento_agente (
    id_agrupamento_agente numeric(12) NOT NULL,
    CONSTRAINT pk_agrupamento_agente PRIMARY KEY (id_agrupamento_agente)
);
ALTER TABLE tavro_ven.agrupamento_agente ADD COLUMN IF NOT EXISTS codigo_representante numeric(10);
ALTER TABLE tavro_ven.agrupamento_agente ADD COLUMN IF NOT EXISTS tipo_agrupamento numeric(1);
CREATE UNIQUE INDEX IF NOT EXISTS agrupamento_agente_representante ON tavro_ven.agrupamento_agente (codigo_representante);

-- A load (romaneio): its driver, seal and distribution mark ('C' distributed).
CREATE TABLE IF NOT EXISTS tavro_ven.romaneio (
    sequencial_romaneio numeric(12) NOT NULL,
    codigo_motorista    numeric(10),
    numero_lacre        varchar(30),
    distribuir          char(1),
    CONSTRAINT pk_romaneio PRIMARY KEY (sequencial_romaneio)
);
ALTER TABLE tavro_ven.romaneio ADD COLUMN IF NOT EXISTS placa_veiculo varchar(10);
-- The driver by name (pradelo).
ALTER TABLE tavro_ven.romaneio ADD COLUMN IF NOT EXISTS nome_motorista varchar(100);

-- Carriers: the role rows are keyed by SEQUENCIAL_TRANSPORTADORA; the printed notes keep their code.
CREATE SEQUENCE IF NOT EXISTS tavro_ven.sq_transportadora;
CREATE TABLE IF NOT EXISTS tavro_ven.transportadora (
    codigo_transportadora numeric(10) NOT NULL,
    razao_social          varchar(100),
    tipo_pessoa           char(1),
    cgc                   varchar(20),
    endereco              varchar(100),
    cidade                varchar(60),
    uf                    varchar(2),
    inscricao_estadual    varchar(20),
    CONSTRAINT pk_transportadora PRIMARY KEY (codigo_transportadora)
);
-- Carriers: the columns the note forms print.
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS numero varchar(10);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS bairro varchar(60);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS cep varchar(10);
-- The carrier's key as the role rows refer to it.
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS sequencial_transportadora numeric(10);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS telefone varchar(20);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS fax varchar(20);
-- The carriers as the returns key them (beside codigo_transportadora).
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS sequencial_transportadora numeric(10);
CREATE UNIQUE INDEX IF NOT EXISTS uk_transportadora_sequencial ON tavro_ven.transportadora (sequencial_transportadora);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS placa_veiculo varchar(10);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS id_entidade numeric(10);
-- One index on the key the role rows use (an older install made a second one of the same columns).
DROP INDEX IF EXISTS tavro_ven.transportadora_sequencial;
-- One carrier row per entity (its foreign key follows the entity table).
CREATE UNIQUE INDEX IF NOT EXISTS uk_transportadora_entidade ON tavro_ven.transportadora (id_entidade);
-- The carrier role screen: vehicle, purchase freight, monitoring fee, notice e-mail, transport
-- documents (CT-e), subcontracting and its payable title, the freight-payment card and its bearer,
-- the manager, the electronic manifest (MDF-e) and the trip monitoring.
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS uf_placa varchar(2);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS capacidade_carga numeric(15,3);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS capacidade_m3 numeric(15,3);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS codigo_conta_contabil numeric(10);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS id_calculo_frete numeric(10);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS id_calculo_frete_compra numeric(10);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS gera_ctrc numeric(1) DEFAULT 0;
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS especie varchar(5);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS serie varchar(5);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS sequencial_categoria_entrada numeric(10);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS natureza_operacao_de varchar(20);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS natureza_operacao_fe varchar(20);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS aceita_obs_subcontrato numeric(1) DEFAULT 1;
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS descontar_taxa_monitoramento numeric(1) DEFAULT 0;
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS taxa_monitoramento numeric(15,2);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS forma_desconto char(1);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS tipo_comestivel numeric(1) DEFAULT 0;
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS tipo_nao_comestivel numeric(1) DEFAULT 0;
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS enviar_email_transportadora numeric(1) DEFAULT 0;
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS id_auto_texto numeric(10);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS gerar_conhecimento_transporte numeric(1) DEFAULT 0;
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS serie_transporte varchar(3);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS utiliza_serie_tran_fora_estado numeric(1) DEFAULT 0;
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS serie_transporte_fora_estado varchar(3);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS situacao_tributaria_pis_cofins varchar(3);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS aliquota_pis numeric(7,4);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS aliquota_cofins numeric(7,4);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS rntrc varchar(8);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS rntrc_data_validade date;
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS rntrc_situacao varchar(30);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS subcontratado numeric(1) DEFAULT 0;
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS tipo_subcontratacao varchar(2);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS empresa_local_pagar numeric(6);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS especie_titulo_pagar numeric(10);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS codigo_empenho_pagar varchar(30);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS codigo_banco numeric(4);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS numero_cartao varchar(30);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS tipo_cartao numeric(4);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS numero_controle varchar(30);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS portador_nome varchar(100);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS portador_cpf varchar(20);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS portador_rg varchar(20);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS portador_data_nascimento date;
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS operadora_celular numeric(4);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS tipo_propriedade numeric(4);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS reside_desde date;
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS status varchar(200);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS id_entidade_gerente numeric(10);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS mdfe_gerar numeric(1) DEFAULT 0;
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS mdfe_serie varchar(3);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS tipo_emitente numeric(1);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS tipo_transportador varchar(3);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS sequencial_categoria_pedido numeric(10);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS gera_mdfe_automatico numeric(1) DEFAULT 0;
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS utiliza_sistema_monitoramento numeric(1) DEFAULT 0;

-- A carrier's CT-e and MDF-e series per company: one row per carrier and company, shared by both lists.
CREATE SEQUENCE IF NOT EXISTS tavro_ven.sq_transportadora_cte;
CREATE TABLE IF NOT EXISTS tavro_ven.transportadora_cte (
    sequencial_transportadora_cte numeric(12) NOT NULL,
    sequencial_transportadora     numeric(10) NOT NULL,
    codigo_empresa                numeric(6) NOT NULL,
    CONSTRAINT pk_transportadora_cte PRIMARY KEY (sequencial_transportadora_cte),
    -- Checked at the commit: the MDF-e series of a new carrier are written before its row.
    CONSTRAINT fk_transportadora_cte_transp FOREIGN KEY (sequencial_transportadora)
        REFERENCES tavro_ven.transportadora (sequencial_transportadora) DEFERRABLE INITIALLY DEFERRED
);
ALTER TABLE tavro_ven.transportadora_cte ADD COLUMN IF NOT EXISTS serie_transporte varchar(3);
ALTER TABLE tavro_ven.transportadora_cte ADD COLUMN IF NOT EXISTS serie_transporte_fora_estado varchar(3);
ALTER TABLE tavro_ven.transportadora_cte ADD COLUMN IF NOT EXISTS serie_mdfe varchar(3);
CREATE UNIQUE INDEX IF NOT EXISTS uk_transportadora_cte_empresa
    ON tavro_ven.transportadora_cte (sequencial_transportadora, codigo_empresa);

-- A carrier's cargo-insurance policies: when and by whom each was last posted.
CREATE SEQUENCE IF NOT EXISTS tavro_ven.sq_transportadora_seguro;
CREATE TABLE IF NOT EXISTS tavro_ven.transportadora_seguro (
    id_transportadora_seguro  numeric(12) NOT NULL,
    sequencial_transportadora numeric(10) NOT NULL,
    CONSTRAINT pk_transportadora_seguro PRIMARY KEY (id_transportadora_seguro),
    CONSTRAINT fk_transportadora_seguro_transp FOREIGN KEY (sequencial_transportadora)
        REFERENCES tavro_ven.transportadora (sequencial_transportadora)
);
ALTER TABLE tavro_ven.transportadora_seguro ADD COLUMN IF NOT EXISTS id_seguradora numeric(10);
ALTER TABLE tavro_ven.transportadora_seguro ADD COLUMN IF NOT EXISTS nome_seguradora varchar(100);
ALTER TABLE tavro_ven.transportadora_seguro ADD COLUMN IF NOT EXISTS numero_apolice varchar(30);
ALTER TABLE tavro_ven.transportadora_seguro ADD COLUMN IF NOT EXISTS data_contrato date;
ALTER TABLE tavro_ven.transportadora_seguro ADD COLUMN IF NOT EXISTS data_validade date;
ALTER TABLE tavro_ven.transportadora_seguro ADD COLUMN IF NOT EXISTS valor_limite_apolice numeric(15,2);
ALTER TABLE tavro_ven.transportadora_seguro ADD COLUMN IF NOT EXISTS valor_limite_fracionado numeric(15,2);
ALTER TABLE tavro_ven.transportadora_seguro ADD COLUMN IF NOT EXISTS data_criacao timestamp(0);
ALTER TABLE tavro_ven.transportadora_seguro ADD COLUMN IF NOT EXISTS usuario_criacao varchar(30);

-- A carrier's debt-clearance certificates.
CREATE SEQUENCE IF NOT EXISTS tavro_ven.sq_transportadora_cnd;
CREATE TABLE IF NOT EXISTS tavro_ven.transportadora_cnd (
    id_transportadora_cnd     numeric(12) NOT NULL,
    sequencial_transportadora numeric(10) NOT NULL,
    CONSTRAINT pk_transportadora_cnd PRIMARY KEY (id_transportadora_cnd),
    CONSTRAINT fk_transportadora_cnd_transp FOREIGN KEY (sequencial_transportadora)
        REFERENCES tavro_ven.transportadora (sequencial_transportadora)
);
ALTER TABLE tavro_ven.transportadora_cnd ADD COLUMN IF NOT EXISTS numero varchar(60);
ALTER TABLE tavro_ven.transportadora_cnd ADD COLUMN IF NOT EXISTS protocolo varchar(60);
ALTER TABLE tavro_ven.transportadora_cnd ADD COLUMN IF NOT EXISTS data_validade timestamp(0);

-- Freight calculation methods (purchase and sales freight of the carriers).
CREATE TABLE IF NOT EXISTS tavro_ven.calculo_frete (
    id_calculo_frete numeric(10) NOT NULL,
    CONSTRAINT pk_calculo_frete PRIMARY KEY (id_calculo_frete)
);
ALTER TABLE tavro_ven.calculo_frete ADD COLUMN IF NOT EXISTS descricao varchar(100);
ALTER TABLE tavro_ven.calculo_frete ADD COLUMN IF NOT EXISTS sequencial_especie_comissao numeric(10);

CREATE TABLE IF NOT EXISTS tavro_ven.pedido (
    sequencial_pedido        numeric(12) NOT NULL,
    numero_pedido            numeric(12),
    codigo_empresa           numeric(6) NOT NULL,
    codigo_cliente           numeric(10),
    categoria_pedido_nota    numeric(6),
    codigo_representante     numeric(10),
    codigo_especie_cobranca  numeric(6),
    sequencial_romaneio      numeric(12),
    prazo_pagamento          varchar(60),
    pedido_cliente           varchar(30),
    percentual_desconto      numeric(7,4),
    valor_desconto           numeric(15,2),
    observacao_nota          varchar(2000),
    data_impressao_nota      timestamp,
    CONSTRAINT pk_pedido PRIMARY KEY (sequencial_pedido)
);
ALTER TABLE tavro_ven.pedido ADD COLUMN IF NOT EXISTS sequencial_categoria_pedido numeric(10);
ALTER TABLE tavro_ven.pedido ADD COLUMN IF NOT EXISTS codigo_condicao_pagamento numeric(6);
ALTER TABLE tavro_ven.pedido ADD COLUMN IF NOT EXISTS ordem_carregamento numeric(4);
ALTER TABLE tavro_ven.pedido ADD COLUMN IF NOT EXISTS sequencial_local_entrega numeric(12);
-- Percentage of the order's promotional discount (0: none) and the day the order was taken.
ALTER TABLE tavro_ven.pedido ADD COLUMN IF NOT EXISTS desconto_promocional numeric(7,4) NOT NULL DEFAULT 0;
ALTER TABLE tavro_ven.pedido ADD COLUMN IF NOT EXISTS data_pedido date;
-- The order's carrier (by sequencial_transportadora) and special discount; the load's plate.
ALTER TABLE tavro_ven.pedido ADD COLUMN IF NOT EXISTS sequencial_transportadora numeric(10);
ALTER TABLE tavro_ven.pedido ADD COLUMN IF NOT EXISTS desconto_especial numeric(7,4);
ALTER TABLE tavro_ven.pedido ADD COLUMN IF NOT EXISTS observacao_corpo_nota varchar(2000);

-- Entries of a customer's current account; DOCUMENTO carries the note number.
CREATE TABLE IF NOT EXISTS tavro_ven.conta_corrente_entidade (
    id_conta_corrente     numeric(12) NOT NULL,
    sequencial_nota_saida numeric(12),
    documento             varchar(30),
    valor                 numeric(15,2),
    CONSTRAINT pk_conta_corrente_entidade PRIMARY KEY (id_conta_corrente)
);

-- Sales parameters of a company.
CREATE TABLE IF NOT EXISTS tavro_ven.parametros (
    codigo_empresa          numeric(6) NOT NULL,
    imprime_frete_nota      numeric(1) NOT NULL DEFAULT 1,
    utiliza_selo_fiscal     numeric(1) NOT NULL DEFAULT 0,
    percentual_base         numeric(7,4) NOT NULL DEFAULT 0,
    controla_numeracao_nota numeric(1) NOT NULL DEFAULT 0,
    serie                   varchar(5),
    imprime_tipo_nota       numeric(1) NOT NULL DEFAULT 0,
    imprime_ipi_nota        numeric(1) NOT NULL DEFAULT 0,
    CONSTRAINT pk_parametros PRIMARY KEY (codigo_empresa)
);
-- IMPRIME_DADOS_CERTIFICADO 1: the firm's fixed data lines in the data blocks. The defaults of the
-- certificate screen: series, degrees, copies, and whether the S.I.F. number is typed.
ALTER TABLE tavro_ven.parametros ADD COLUMN IF NOT EXISTS imprime_dados_certificado numeric(1);
ALTER TABLE tavro_ven.parametros ADD COLUMN IF NOT EXISTS serie_certificado varchar(5);
ALTER TABLE tavro_ven.parametros ADD COLUMN IF NOT EXISTS grau_certificado varchar(10);
ALTER TABLE tavro_ven.parametros ADD COLUMN IF NOT EXISTS vias_certificado numeric(2);
ALTER TABLE tavro_ven.parametros ADD COLUMN IF NOT EXISTS informar_numero_sif numeric(1);
ALTER TABLE tavro_ven.parametros ADD COLUMN IF NOT EXISTS ativar_controle_anali_credito numeric(1) DEFAULT 0;
ALTER TABLE tavro_ven.parametros ADD COLUMN IF NOT EXISTS obrig_inf_adic_pre_cadastro numeric(1) DEFAULT 0;
ALTER TABLE tavro_ven.parametros ADD COLUMN IF NOT EXISTS tabela_preco_descentralizada numeric(1) DEFAULT 0;
ALTER TABLE tavro_ven.parametros ADD COLUMN IF NOT EXISTS obriga_inf_horario_recebimento numeric(1);
-- OBRIGATORIO_MOTORISTA_CTE 1: a driver's address, licence and PIS are required on the staff screens.
-- LAYOUT_EXPORTACAO_DADOS: the routing program loads are exported to (1, 2 and 3; 0 none).
ALTER TABLE tavro_ven.parametros ADD COLUMN IF NOT EXISTS obrigatorio_motorista_cte numeric(1) DEFAULT 0;
ALTER TABLE tavro_ven.parametros ADD COLUMN IF NOT EXISTS layout_exportacao_dados numeric(1);
-- 1: an agent needs a sales sector/region, and its wholesale/retail grouping.
ALTER TABLE tavro_ven.parametros ADD COLUMN IF NOT EXISTS regiao_venda_agente numeric(1) DEFAULT 0;
ALTER TABLE tavro_ven.parametros ADD COLUMN IF NOT EXISTS agrupamento_agente numeric(1) DEFAULT 0;

CREATE TABLE IF NOT EXISTS tavro_ven.produto (
    sequencial_produto      numeric(12) NOT NULL,
    codigo_produto          numeric(10) NOT NULL,
    descricao               varchar(100),
    codigo_grupo            numeric(6),
    codigo_grupo_icms       numeric(6),
    id_classificacao_fiscal numeric(10),
    codigo_unidade_medida   varchar(5),
    CONSTRAINT pk_produto PRIMARY KEY (sequencial_produto)
);
-- Products: the weight unit and the ICMS group of the standalone forms.
ALTER TABLE tavro_ven.produto ADD COLUMN IF NOT EXISTS codigo_unidade_peso varchar(5);
ALTER TABLE tavro_ven.produto ADD COLUMN IF NOT EXISTS classificacao_fiscal varchar(10);
ALTER TABLE tavro_ven.produto ADD COLUMN IF NOT EXISTS sequencial_grupo_icms numeric(10);
ALTER TABLE tavro_ven.produto ADD COLUMN IF NOT EXISTS comestivel numeric(1);
ALTER TABLE tavro_ven.produto ADD COLUMN IF NOT EXISTS descricao_certificado varchar(100);
ALTER TABLE tavro_ven.produto ADD COLUMN IF NOT EXISTS especie_volume varchar(30);
ALTER TABLE tavro_ven.produto ADD COLUMN IF NOT EXISTS codigo_produto_sif varchar(20);
ALTER TABLE tavro_ven.produto ADD COLUMN IF NOT EXISTS descricao_faturamento varchar(100);
ALTER TABLE tavro_ven.produto ADD COLUMN IF NOT EXISTS embalagem varchar(30);
ALTER TABLE tavro_ven.produto ADD COLUMN IF NOT EXISTS aliquota_ipi numeric(7,2);
-- The product's line by name; whether it is under PIS/COFINS substitution (pradelo).
ALTER TABLE tavro_ven.produto ADD COLUMN IF NOT EXISTS nome_linha varchar(60);
ALTER TABLE tavro_ven.produto ADD COLUMN IF NOT EXISTS substituicao_pis_cofins numeric(1) NOT NULL DEFAULT 0;
ALTER TABLE tavro_ven.produto ADD COLUMN IF NOT EXISTS codigo_material numeric(10);
ALTER TABLE tavro_ven.produto ADD COLUMN IF NOT EXISTS quantidade_caixa numeric(10,3);
ALTER TABLE tavro_ven.produto ADD COLUMN IF NOT EXISTS sequencial_linha numeric(10);
ALTER TABLE tavro_ven.produto ADD COLUMN IF NOT EXISTS observacao varchar(200);

-- The product lines of an outbound note.
CREATE TABLE IF NOT EXISTS tavro_ven.item_saida_produto (
    id_item_saida_produto          numeric(12) NOT NULL,
    sequencial_nota_saida          numeric(12) NOT NULL,
    sequencial_produto             numeric(12) NOT NULL,
    quantidade                     numeric(15,3),
    peso_liquido                   numeric(15,3),
    valor_unitario                 numeric(15,4),
    valor_total                    numeric(15,2),
    valor_desconto                 numeric(15,2),
    aliquota_icms                  numeric(7,2),
    aliquota_ipi                   numeric(7,2),
    valor_ipi                      numeric(15,2),
    codigo_situacao_tributaria     varchar(5),
    codigo_unidade_medida          varchar(5),
    codigo_unidade_medida_faturam  varchar(5),
    CONSTRAINT pk_item_saida_produto PRIMARY KEY (id_item_saida_produto),
    CONSTRAINT fk_item_saida_produto_produto FOREIGN KEY (sequencial_produto)
        REFERENCES tavro_ven.produto (sequencial_produto)
);
CREATE INDEX IF NOT EXISTS item_saida_produto_nota ON tavro_ven.item_saida_produto (sequencial_nota_saida);
ALTER TABLE tavro_ven.item_saida_produto ADD COLUMN IF NOT EXISTS desconto numeric(15,2);
ALTER TABLE tavro_ven.item_saida_produto ADD COLUMN IF NOT EXISTS base_calculo numeric(15,2);
ALTER TABLE tavro_ven.item_saida_produto ADD COLUMN IF NOT EXISTS observacao_produto varchar(400);
ALTER TABLE tavro_ven.item_saida_produto ADD COLUMN IF NOT EXISTS base_icms_substituicao numeric(15,2);
ALTER TABLE tavro_ven.item_saida_produto ADD COLUMN IF NOT EXISTS valor_icms_substituicao numeric(15,2);

-- Freight price of a destination city for a company and freight type (null: any type).
CREATE TABLE IF NOT EXISTS tavro_ven.preco_frete (
    codigo_empresa numeric(6) NOT NULL,
    cidade         varchar(60) NOT NULL,
    uf             varchar(2) NOT NULL,
    tipo_frete     numeric(1),
    frete          numeric(15,2),
    aliquota_icms  numeric(7,2)
);

-- Prices of the price tables (the fiscal list prices among them).
CREATE TABLE IF NOT EXISTS tavro_ven.item_tabela_preco (
    sequencial_tabela_preco numeric(10) NOT NULL,
    sequencial_produto      numeric(12) NOT NULL,
    preco                   numeric(15,4),
    CONSTRAINT pk_item_tabela_preco PRIMARY KEY (sequencial_tabela_preco, sequencial_produto)
);

-- The origin lines a company's notes print (the slaughter plant's name, city and tax number).
CREATE TABLE IF NOT EXISTS tavro_ven.origem_nota (
    codigo_empresa numeric(6) NOT NULL,
    ordem          numeric(2) NOT NULL,
    texto          varchar(160) NOT NULL,
    CONSTRAINT pk_origem_nota PRIMARY KEY (codigo_empresa, ordem)
);

-- ----- the entity row
CREATE SEQUENCE IF NOT EXISTS tavro_ven.sq_entidade;
-- The entity record: one row per person or firm; the columns the printed notes read.
CREATE TABLE IF NOT EXISTS tavro_ven.entidade (
    id_entidade     numeric(10) NOT NULL,
    codigo_entidade numeric(10),
    CONSTRAINT pk_entidade PRIMARY KEY (id_entidade)
);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS nome varchar(100);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS tipo_entidade char(1);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS cpf_cnpj varchar(20);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS rg_inscricao varchar(20);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS cep varchar(10);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS endereco varchar(100);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS bairro varchar(60);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS cidade varchar(60);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS uf varchar(2);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS fone varchar(20);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS numero varchar(10);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS id_setup_tipo_cadastro numeric(10);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS fantasia varchar(100);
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
    -- A carrier row belongs to an entity.
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'fk_transportadora_entidade') THEN
        ALTER TABLE tavro_ven.transportadora ADD CONSTRAINT fk_transportadora_entidade
            FOREIGN KEY (id_entidade) REFERENCES tavro_ven.entidade (id_entidade);
    END IF;
END
$$;
DO $$
BEGIN
    -- The tax document may not be empty.
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'ven0580_0009') THEN
        ALTER TABLE tavro_ven.entidade ADD CONSTRAINT ven0580_0009
            CHECK (cpf_cnpj IS NOT NULL AND btrim(cpf_cnpj) <> '');
    END IF;
END
$$;

-- ICMS groups and the texts a note of a category prints for a destination and tax situation.
CREATE TABLE IF NOT EXISTS tavro_ven.grupo_icms (
    sequencial_grupo_icms numeric(10) NOT NULL,
    CONSTRAINT pk_ven_grupo_icms PRIMARY KEY (sequencial_grupo_icms)
);
ALTER TABLE tavro_ven.grupo_icms ADD COLUMN IF NOT EXISTS descricao varchar(60);

CREATE TABLE IF NOT EXISTS tavro_ven.item_grupo_icms (
    sequencial_grupo_icms numeric(10) NOT NULL
);
ALTER TABLE tavro_ven.item_grupo_icms ADD COLUMN IF NOT EXISTS sequencial_categoria_pedido numeric(10);
ALTER TABLE tavro_ven.item_grupo_icms ADD COLUMN IF NOT EXISTS destino numeric(4);
ALTER TABLE tavro_ven.item_grupo_icms ADD COLUMN IF NOT EXISTS codigo_situacao_tributaria varchar(3);
ALTER TABLE tavro_ven.item_grupo_icms ADD COLUMN IF NOT EXISTS observacao varchar(1000);
ALTER TABLE tavro_ven.item_grupo_icms ADD COLUMN IF NOT EXISTS aliquota numeric(7,2);
-- The ICMS regime of decree 49113 (1: under it) of an ICMS group line and of a client.
ALTER TABLE tavro_ven.item_grupo_icms ADD COLUMN IF NOT EXISTS regime_ricms_decreto_49113 numeric(1);
-- The operation of an ICMS group line and the reverse operation (the return's CFOP) of an operation.
ALTER TABLE tavro_ven.item_grupo_icms ADD COLUMN IF NOT EXISTS codigo_natureza_operacao varchar(20);
ALTER TABLE tavro_ven.item_grupo_icms ADD COLUMN IF NOT EXISTS reducao numeric(7,2);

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

-- The order items as the returns read them (the billed product, description and unit).
CREATE TABLE IF NOT EXISTS tavro_ven.item_pedido (
    sequencial_pedido numeric(12) NOT NULL
);
ALTER TABLE tavro_ven.item_pedido ADD COLUMN IF NOT EXISTS sequencial_produto numeric(12);
ALTER TABLE tavro_ven.item_pedido ADD COLUMN IF NOT EXISTS sequencial_produto_faturamento numeric(12);
ALTER TABLE tavro_ven.item_pedido ADD COLUMN IF NOT EXISTS descricao_faturamento varchar(100);
ALTER TABLE tavro_ven.item_pedido ADD COLUMN IF NOT EXISTS unidade_medida_faturamento varchar(5);
CREATE INDEX IF NOT EXISTS item_pedido_pedido ON tavro_ven.item_pedido (sequencial_pedido);
ALTER TABLE tavro_ven.item_pedido ADD COLUMN IF NOT EXISTS id_item_pedido numeric(12);
ALTER TABLE tavro_ven.item_pedido ADD COLUMN IF NOT EXISTS desconto_contratual numeric(7,4) DEFAULT 0;
ALTER TABLE tavro_ven.item_pedido ADD COLUMN IF NOT EXISTS sequencial_item_pedido numeric(12);

CREATE SEQUENCE IF NOT EXISTS tavro_ven.sq_tipo_tabela START WITH 100;
CREATE TABLE IF NOT EXISTS tavro_ven.tipo_tabela (
    id_tipo_tabela numeric(10) NOT NULL,
    CONSTRAINT pk_tipo_tabela PRIMARY KEY (id_tipo_tabela)
);
ALTER TABLE tavro_ven.tipo_tabela ADD COLUMN IF NOT EXISTS descricao varchar(60);
ALTER TABLE tavro_ven.tipo_tabela ADD COLUMN IF NOT EXISTS necessita_aprovacao numeric(1);
ALTER TABLE tavro_ven.tipo_tabela ADD COLUMN IF NOT EXISTS necessita_permissao numeric(1);
ALTER TABLE tavro_ven.tipo_tabela ADD COLUMN IF NOT EXISTS id_tipo_alcada numeric(10);
ALTER TABLE tavro_ven.tipo_tabela ADD COLUMN IF NOT EXISTS permitir_alterar_preco numeric(1);
ALTER TABLE tavro_ven.tipo_tabela ADD COLUMN IF NOT EXISTS tabela_custo numeric(1);
ALTER TABLE tavro_ven.tipo_tabela ADD COLUMN IF NOT EXISTS tabela_venda numeric(1);
ALTER TABLE tavro_ven.tipo_tabela ADD COLUMN IF NOT EXISTS campanha_venda numeric(1);

CREATE TABLE IF NOT EXISTS tavro_ven.permissao_analise_credito (
    codigo_empresa numeric(6) NOT NULL,
    usuario varchar(30) NOT NULL,
    CONSTRAINT pk_permissao_analise_credito PRIMARY KEY (codigo_empresa, usuario)
);
ALTER TABLE tavro_ven.permissao_analise_credito ADD COLUMN IF NOT EXISTS solicitar_credito numeric(1) DEFAULT 0;

-- Payment conditions and their instalments (days after the note's issue).
CREATE TABLE IF NOT EXISTS tavro_ven.condicao_pagamento (
    codigo_condicao_pagamento numeric(6) NOT NULL,
    descricao                 varchar(60),
    CONSTRAINT pk_condicao_pagamento PRIMARY KEY (codigo_condicao_pagamento)
);
-- The key a note names its payment condition by (tipomax).
ALTER TABLE tavro_ven.condicao_pagamento ADD COLUMN IF NOT EXISTS sequencial_condicao_pagamento numeric(10);
CREATE UNIQUE INDEX IF NOT EXISTS condicao_pagamento_sequencial ON tavro_ven.condicao_pagamento (sequencial_condicao_pagamento);

CREATE TABLE IF NOT EXISTS tavro_ven.parcela_condicao (
    codigo_condicao_pagamento numeric(6) NOT NULL,
    parcela                   numeric(3) NOT NULL,
    quantidade_dias           numeric(4) NOT NULL,
    CONSTRAINT pk_parcela_condicao PRIMARY KEY (codigo_condicao_pagamento, parcela),
    CONSTRAINT fk_parcela_condicao FOREIGN KEY (codigo_condicao_pagamento)
        REFERENCES tavro_ven.condicao_pagamento (codigo_condicao_pagamento)
);

CREATE TABLE IF NOT EXISTS tavro_ven.tipo_faturamento (
    id_tipo_faturamento     numeric(6) NOT NULL,
    descricao               varchar(60),
    porta_impressora        varchar(60),
    CONSTRAINT pk_tipo_faturamento PRIMARY KEY (id_tipo_faturamento)
);

-- The items of a load: the orders (and their notes) it carries, by kind ('GE' general, 'EX' extra).
CREATE TABLE IF NOT EXISTS tavro_ven.item_romaneio (
    sequencial_romaneio   numeric(12) NOT NULL,
    sequencial_pedido     numeric(12) NOT NULL,
    sequencial_nota_saida numeric(12),
    tipo_item             varchar(2) NOT NULL DEFAULT 'GE'
);
CREATE INDEX IF NOT EXISTS item_romaneio_nota ON tavro_ven.item_romaneio (sequencial_nota_saida);

CREATE TABLE IF NOT EXISTS tavro_ven.item_pedido_lote (
    sequencial_item_pedido    numeric(12) NOT NULL,
    sequencial_conta_corrente numeric(12) NOT NULL
);

CREATE TABLE IF NOT EXISTS tavro_ven.conta_corrente_produto (
    sequencial_conta_corrente numeric(12) NOT NULL,
    documento                 varchar(30),
    CONSTRAINT pk_conta_corrente_produto PRIMARY KEY (sequencial_conta_corrente)
);

CREATE TABLE IF NOT EXISTS tavro_ven.ordem_venda (
    id_ordem_venda  numeric(10) NOT NULL,
    codigo_moeda    numeric(6),
    CONSTRAINT pk_ordem_venda PRIMARY KEY (id_ordem_venda)
);

CREATE TABLE IF NOT EXISTS tavro_ven.invoice (
    id_invoice      numeric(10) NOT NULL,
    id_ordem_venda  numeric(10),
    CONSTRAINT pk_invoice PRIMARY KEY (id_invoice)
);

CREATE TABLE IF NOT EXISTS tavro_ven.container (
    id_container        numeric(10) NOT NULL,
    id_invoice          numeric(10),
    sequencial_pedido   numeric(10),
    valor_taxa_cambio   numeric(15,4),
    CONSTRAINT pk_container PRIMARY KEY (id_container)
);

CREATE TABLE IF NOT EXISTS tavro_ven.container_produto (
    id_container_produto    numeric(10) NOT NULL,
    id_container            numeric(10),
    CONSTRAINT pk_container_produto PRIMARY KEY (id_container_produto)
);

-- Product lines, and the material a product is packed from (its family and group: tavro_mat.familia
-- and tavro_mat.grupo).
CREATE TABLE IF NOT EXISTS tavro_ven.linha (
    sequencial_linha numeric(10) NOT NULL,
    CONSTRAINT pk_linha PRIMARY KEY (sequencial_linha)
);
ALTER TABLE tavro_ven.linha ADD COLUMN IF NOT EXISTS descricao varchar(60);
ALTER TABLE tavro_ven.linha ADD COLUMN IF NOT EXISTS codigo_linha varchar(10);
ALTER TABLE tavro_ven.linha ADD COLUMN IF NOT EXISTS sigla varchar(10);

-- The batches of a returned item, each with the current-account entry of its movement.
CREATE TABLE IF NOT EXISTS tavro_ven.devolucao_cliente_item_lote (
    id_devolucao_cliente_item_lote numeric(12) NOT NULL,
    CONSTRAINT pk_devolucao_cliente_item_lote PRIMARY KEY (id_devolucao_cliente_item_lote)
);
ALTER TABLE tavro_ven.devolucao_cliente_item_lote ADD COLUMN IF NOT EXISTS id_devolucao_cliente_item numeric(12);
ALTER TABLE tavro_ven.devolucao_cliente_item_lote ADD COLUMN IF NOT EXISTS sequencial_conta_corrente numeric(12);
ALTER TABLE tavro_ven.devolucao_cliente_item_lote ADD COLUMN IF NOT EXISTS numero_lote varchar(30);
CREATE INDEX IF NOT EXISTS devolucao_cliente_item_lote_item ON tavro_ven.devolucao_cliente_item_lote (id_devolucao_cliente_item);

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
ALTER TABLE tavro_ven.item_setup_entidade ADD COLUMN IF NOT EXISTS altera_cnpj_matriz numeric(1) DEFAULT 0;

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

-- Price tables and sales regions named by the pre-registrations.
CREATE TABLE IF NOT EXISTS tavro_ven.tabela_preco (
    sequencial_tabela_preco numeric(10) NOT NULL,
    CONSTRAINT pk_tabela_preco PRIMARY KEY (sequencial_tabela_preco)
);
ALTER TABLE tavro_ven.tabela_preco ADD COLUMN IF NOT EXISTS numero_tabela numeric(10);
ALTER TABLE tavro_ven.tabela_preco ADD COLUMN IF NOT EXISTS descricao varchar(60);
ALTER TABLE tavro_ven.tabela_preco ADD COLUMN IF NOT EXISTS codigo_empresa numeric(6);
ALTER TABLE tavro_ven.tabela_preco ADD COLUMN IF NOT EXISTS cancelado numeric(1) DEFAULT 0;
-- tipo_preco: the table's kind of price as shown beside it.
ALTER TABLE tavro_ven.tabela_preco ADD COLUMN IF NOT EXISTS tipo_preco varchar(20);

CREATE TABLE IF NOT EXISTS tavro_ven.setor_entrega (
    id_setor_entrega     numeric(10) NOT NULL,
    codigo_setor_entrega numeric(10) NOT NULL,
    descricao            varchar(60),
    CONSTRAINT pk_setor_entrega PRIMARY KEY (id_setor_entrega)
);

CREATE TABLE IF NOT EXISTS tavro_ven.arquivo_faturamento (
    id_arquivo_faturamento numeric(10) NOT NULL,
    descricao              varchar(60),
    CONSTRAINT pk_arquivo_faturamento PRIMARY KEY (id_arquivo_faturamento)
);

CREATE TABLE IF NOT EXISTS tavro_ven.layout_arquivo_exp_rec (
    id_layout_arquivo_exp_rec numeric(10) NOT NULL,
    descricao                 varchar(60),
    expedicao                 numeric(1) DEFAULT 1,
    ativo                     numeric(1) DEFAULT 1,
    CONSTRAINT pk_layout_arquivo_exp_rec PRIMARY KEY (id_layout_arquivo_exp_rec)
);
-- 1: a model of the reception of goods (the supplier's files).
ALTER TABLE tavro_ven.layout_arquivo_exp_rec ADD COLUMN IF NOT EXISTS recepcao numeric(1) DEFAULT 0;

-- The label models of third parties' goods (how many readings a label takes).
CREATE TABLE IF NOT EXISTS tavro_ven.layout_etiqueta_terceiros (
    id_layout_etiqueta_terceiros numeric(10) NOT NULL,
    descricao                    varchar(60),
    leituras                     numeric(3),
    ativo                        numeric(1) DEFAULT 1,
    CONSTRAINT pk_layout_etiqueta_terceiros PRIMARY KEY (id_layout_etiqueta_terceiros)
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

CREATE TABLE IF NOT EXISTS tavro_ven.cliente_tamanho (
    id_cliente_tamanho numeric(10) NOT NULL,
    descricao varchar(60),
    CONSTRAINT pk_cliente_tamanho PRIMARY KEY (id_cliente_tamanho)
);

CREATE TABLE IF NOT EXISTS tavro_ven.cliente_metragem (
    id_cliente_metragem numeric(10) NOT NULL,
    descricao varchar(60),
    CONSTRAINT pk_cliente_metragem PRIMARY KEY (id_cliente_metragem)
);

CREATE TABLE IF NOT EXISTS tavro_ven.cliente_funcionarios (
    id_cliente_funcionarios numeric(10) NOT NULL,
    descricao varchar(60),
    CONSTRAINT pk_cliente_funcionarios PRIMARY KEY (id_cliente_funcionarios)
);

CREATE TABLE IF NOT EXISTS tavro_ven.publico_vendas (
    id_publico_vendas numeric(10) NOT NULL,
    descricao varchar(60),
    CONSTRAINT pk_publico_vendas PRIMARY KEY (id_publico_vendas)
);

CREATE TABLE IF NOT EXISTS tavro_ven.canal_vendas (
    id_canal_vendas numeric(10) NOT NULL,
    descricao varchar(60),
    CONSTRAINT pk_canal_vendas PRIMARY KEY (id_canal_vendas)
);

CREATE TABLE IF NOT EXISTS tavro_ven.cliente_niveis (
    id_cliente_niveis numeric(10) NOT NULL,
    descricao varchar(60),
    CONSTRAINT pk_cliente_niveis PRIMARY KEY (id_cliente_niveis)
);
ALTER TABLE tavro_ven.cliente_niveis ADD COLUMN IF NOT EXISTS nivel numeric(4);

-- ----- the SIF codes a customer refuses for one of its product lines, as text
CREATE SEQUENCE IF NOT EXISTS tavro_ven.sq_restricao_sif_cliente;
CREATE TABLE IF NOT EXISTS tavro_ven.restricao_sif_cliente (
    id_restricao_sif_cliente numeric(12) NOT NULL,
    CONSTRAINT pk_restricao_sif_cliente PRIMARY KEY (id_restricao_sif_cliente)
);
ALTER TABLE tavro_ven.restricao_sif_cliente ADD COLUMN IF NOT EXISTS codigo_sif varchar(10);
ALTER TABLE tavro_ven.restricao_sif_cliente ADD COLUMN IF NOT EXISTS id_linha_cliente numeric(12);
ALTER TABLE tavro_ven.restricao_sif_cliente ADD COLUMN IF NOT EXISTS codigo_cliente numeric(10);

CREATE SEQUENCE IF NOT EXISTS tavro_ven.sq_linha_cliente;
CREATE TABLE IF NOT EXISTS tavro_ven.linha_cliente (
    id_linha_cliente numeric(12) NOT NULL,
    CONSTRAINT pk_linha_cliente PRIMARY KEY (id_linha_cliente)
);
ALTER TABLE tavro_ven.linha_cliente ADD COLUMN IF NOT EXISTS sequencial_linha numeric(10);
ALTER TABLE tavro_ven.linha_cliente ADD COLUMN IF NOT EXISTS codigo_cliente numeric(10);
ALTER TABLE tavro_ven.linha_cliente ADD COLUMN IF NOT EXISTS limite_data_producao numeric(4);

-- ----- the customer's account per order category (and company): one row per customer, category
-- and company
CREATE SEQUENCE IF NOT EXISTS tavro_ven.sq_conta_categoria;
CREATE TABLE IF NOT EXISTS tavro_ven.conta_categoria (
    sequencial_conta_categoria numeric(12) NOT NULL,
    CONSTRAINT pk_conta_categoria PRIMARY KEY (sequencial_conta_categoria)
);
ALTER TABLE tavro_ven.conta_categoria ADD COLUMN IF NOT EXISTS sequencial_categoria_pedido numeric(10);
ALTER TABLE tavro_ven.conta_categoria ADD COLUMN IF NOT EXISTS codigo_cliente numeric(10);
ALTER TABLE tavro_ven.conta_categoria ADD COLUMN IF NOT EXISTS codigo_conta_contabil numeric(10);
ALTER TABLE tavro_ven.conta_categoria ADD COLUMN IF NOT EXISTS id_historico numeric(10);
ALTER TABLE tavro_ven.conta_categoria ADD COLUMN IF NOT EXISTS codigo_empresa numeric(6);
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'ven1755_0007') THEN
        ALTER TABLE tavro_ven.conta_categoria ADD CONSTRAINT ven1755_0007
            UNIQUE NULLS NOT DISTINCT (codigo_cliente, sequencial_categoria_pedido, codigo_empresa);
    END IF;
END
$$;

-- ----- the customer's order categories; "DEFAULT" 1 marks a default one
CREATE SEQUENCE IF NOT EXISTS tavro_ven.sq_categoria_pedido_cliente;
CREATE TABLE IF NOT EXISTS tavro_ven.categoria_pedido_cliente (
    id_categoria_pedido_cliente numeric(12) NOT NULL,
    CONSTRAINT pk_categoria_pedido_cliente PRIMARY KEY (id_categoria_pedido_cliente)
);
ALTER TABLE tavro_ven.categoria_pedido_cliente ADD COLUMN IF NOT EXISTS codigo_cliente numeric(10);
ALTER TABLE tavro_ven.categoria_pedido_cliente ADD COLUMN IF NOT EXISTS sequencial_categoria_pedido numeric(10);
ALTER TABLE tavro_ven.categoria_pedido_cliente ADD COLUMN IF NOT EXISTS "DEFAULT" numeric(1) DEFAULT 0;

-- ----- economic activities (CNAE)
CREATE TABLE IF NOT EXISTS tavro_ven.cnae (
    id_cnae     numeric(10) NOT NULL,
    codigo_cnae varchar(20) NOT NULL,
    descricao   varchar(400),
    revenda     numeric(1) DEFAULT 0,
    CONSTRAINT pk_cnae PRIMARY KEY (id_cnae)
);

CREATE SEQUENCE IF NOT EXISTS tavro_ven.sq_cnae_cliente;
CREATE TABLE IF NOT EXISTS tavro_ven.cnae_cliente (
    id_cnae_cliente numeric(12) NOT NULL,
    codigo_cliente  numeric(10) NOT NULL,
    id_cnae         numeric(10) NOT NULL REFERENCES tavro_ven.cnae (id_cnae),
    CONSTRAINT pk_cnae_cliente PRIMARY KEY (id_cnae_cliente)
);

-- ----- commercial sections and the price table of each
CREATE TABLE IF NOT EXISTS tavro_ven.secao_comercial (
    id_secao_comercial numeric(10) NOT NULL,
    descricao          varchar(60),
    CONSTRAINT pk_secao_comercial PRIMARY KEY (id_secao_comercial)
);

CREATE SEQUENCE IF NOT EXISTS tavro_ven.sq_secao_comercial_cliente;
CREATE TABLE IF NOT EXISTS tavro_ven.secao_comercial_cliente (
    id_secao_comercial_cliente numeric(12) NOT NULL,
    id_secao_comercial         numeric(10) REFERENCES tavro_ven.secao_comercial (id_secao_comercial),
    codigo_cliente             numeric(10) NOT NULL,
    sequencial_tabela_preco    numeric(10),
    CONSTRAINT pk_secao_comercial_cliente PRIMARY KEY (id_secao_comercial_cliente)
);

-- What an agent may sell and how: its order categories ("DEFAULT" 1: its default one), product
-- lines (discount, increase, main agent 1), price tables, payment conditions and sales quotas, and
-- its order numbering (one row per agent). Each link is keyed by its own sequence.
CREATE SEQUENCE IF NOT EXISTS tavro_ven.sq_categoria_pedido_represent;
CREATE TABLE IF NOT EXISTS tavro_ven.categoria_pedido_representante (
    id_categoria_pedido_represent numeric(12) NOT NULL,
    CONSTRAINT pk_categoria_pedido_representante PRIMARY KEY (id_categoria_pedido_represent)
);
ALTER TABLE tavro_ven.categoria_pedido_representante ADD COLUMN IF NOT EXISTS codigo_representante numeric(10);
ALTER TABLE tavro_ven.categoria_pedido_representante ADD COLUMN IF NOT EXISTS sequencial_categoria_pedido numeric(10);
ALTER TABLE tavro_ven.categoria_pedido_representante ADD COLUMN IF NOT EXISTS "DEFAULT" numeric(1);
CREATE SEQUENCE IF NOT EXISTS tavro_ven.sq_linha_representante;
CREATE TABLE IF NOT EXISTS tavro_ven.linha_representante (
    sequencial_linha_representante numeric(12) NOT NULL,
    CONSTRAINT pk_linha_representante PRIMARY KEY (sequencial_linha_representante)
);
ALTER TABLE tavro_ven.linha_representante ADD COLUMN IF NOT EXISTS codigo_representante numeric(10);
ALTER TABLE tavro_ven.linha_representante ADD COLUMN IF NOT EXISTS sequencial_linha numeric(10);
ALTER TABLE tavro_ven.linha_representante ADD COLUMN IF NOT EXISTS desconto numeric(9,2);
ALTER TABLE tavro_ven.linha_representante ADD COLUMN IF NOT EXISTS acrescimo numeric(9,2);
ALTER TABLE tavro_ven.linha_representante ADD COLUMN IF NOT EXISTS principal numeric(1);
-- An agent's budget per line.
CREATE TABLE IF NOT EXISTS tavro_ven.verba_linha (
    id_verba_linha numeric(12) NOT NULL,
    CONSTRAINT pk_verba_linha PRIMARY KEY (id_verba_linha)
);
ALTER TABLE tavro_ven.verba_linha ADD COLUMN IF NOT EXISTS codigo_representante numeric(10);
ALTER TABLE tavro_ven.verba_linha ADD COLUMN IF NOT EXISTS sequencial_linha numeric(10);
ALTER TABLE tavro_ven.verba_linha ADD COLUMN IF NOT EXISTS valor numeric(15,2);
CREATE SEQUENCE IF NOT EXISTS tavro_ven.sq_tabela_preco_representante;
CREATE TABLE IF NOT EXISTS tavro_ven.tabela_preco_representante (
    id_tabela_preco_representante numeric(12) NOT NULL,
    CONSTRAINT pk_tabela_preco_representante PRIMARY KEY (id_tabela_preco_representante)
);
ALTER TABLE tavro_ven.tabela_preco_representante ADD COLUMN IF NOT EXISTS codigo_representante numeric(10);
ALTER TABLE tavro_ven.tabela_preco_representante ADD COLUMN IF NOT EXISTS sequencial_tabela_preco numeric(10);
CREATE SEQUENCE IF NOT EXISTS tavro_ven.sq_condicao_pagamento_repres;
CREATE TABLE IF NOT EXISTS tavro_ven.condicao_pagamento_repres (
    id_condicao_pagamento_repres numeric(12) NOT NULL,
    CONSTRAINT pk_condicao_pagamento_repres PRIMARY KEY (id_condicao_pagamento_repres)
);
ALTER TABLE tavro_ven.condicao_pagamento_repres ADD COLUMN IF NOT EXISTS codigo_representante numeric(10);
ALTER TABLE tavro_ven.condicao_pagamento_repres ADD COLUMN IF NOT EXISTS sequencial_condicao_pagamento numeric(10);
-- A sales quota: especie 'QT' counts the quantity sold, else the value; volume_geral 1: of all sales.
CREATE TABLE IF NOT EXISTS tavro_ven.cota_venda (
    id_cota_venda numeric(10) NOT NULL,
    CONSTRAINT pk_cota_venda PRIMARY KEY (id_cota_venda)
);
ALTER TABLE tavro_ven.cota_venda ADD COLUMN IF NOT EXISTS codigo_cota numeric(10);
ALTER TABLE tavro_ven.cota_venda ADD COLUMN IF NOT EXISTS descricao varchar(60);
ALTER TABLE tavro_ven.cota_venda ADD COLUMN IF NOT EXISTS especie varchar(2);
ALTER TABLE tavro_ven.cota_venda ADD COLUMN IF NOT EXISTS volume_geral numeric(1);
CREATE SEQUENCE IF NOT EXISTS tavro_ven.sq_cota_venda_representante;
CREATE TABLE IF NOT EXISTS tavro_ven.cota_venda_representante (
    id_cota_venda_representante numeric(12) NOT NULL,
    CONSTRAINT pk_cota_venda_representante PRIMARY KEY (id_cota_venda_representante)
);
ALTER TABLE tavro_ven.cota_venda_representante ADD COLUMN IF NOT EXISTS codigo_representante numeric(10);
ALTER TABLE tavro_ven.cota_venda_representante ADD COLUMN IF NOT EXISTS id_cota_venda numeric(10);
CREATE SEQUENCE IF NOT EXISTS tavro_ven.sq_pedido_controle_numero;
CREATE TABLE IF NOT EXISTS tavro_ven.pedido_controle_numero (
    id_pedido_controle_numero numeric(12) NOT NULL,
    CONSTRAINT pk_pedido_controle_numero PRIMARY KEY (id_pedido_controle_numero)
);
ALTER TABLE tavro_ven.pedido_controle_numero ADD COLUMN IF NOT EXISTS codigo_representante numeric(10);
ALTER TABLE tavro_ven.pedido_controle_numero ADD COLUMN IF NOT EXISTS sequencial_grupo numeric(10);
ALTER TABLE tavro_ven.pedido_controle_numero ADD COLUMN IF NOT EXISTS valor_limite numeric(15,2);
ALTER TABLE tavro_ven.pedido_controle_numero ADD COLUMN IF NOT EXISTS ultimo_pedido numeric(12);
-- At most one order-numbering row per agent.
SELECT tavro.adiciona_restricao('tavro_ven.pedido_controle_numero', 'uk_pedido_controle_numero_repres',
    'UNIQUE (codigo_representante)',
    'SELECT ''codigo_representante '' || codigo_representante FROM tavro_ven.pedido_controle_numero '
    'WHERE codigo_representante IS NOT NULL GROUP BY codigo_representante HAVING count(*) > 1');
-- A carrier's split of purchase-freight values per company into two title species.
CREATE SEQUENCE IF NOT EXISTS tavro_ven.sq_rateio_valor_frete_compra;
CREATE TABLE IF NOT EXISTS tavro_ven.rateio_valor_frete_compra (
    id_rateio_valor_frete_compra numeric(12) NOT NULL,
    sequencial_transportadora    numeric(10) NOT NULL,
    CONSTRAINT pk_rateio_valor_frete_compra PRIMARY KEY (id_rateio_valor_frete_compra),
    CONSTRAINT fk_rateio_frete_transportadora FOREIGN KEY (sequencial_transportadora)
        REFERENCES tavro_ven.transportadora (sequencial_transportadora)
);
ALTER TABLE tavro_ven.rateio_valor_frete_compra ADD COLUMN IF NOT EXISTS codigo_empresa numeric(6);
ALTER TABLE tavro_ven.rateio_valor_frete_compra ADD COLUMN IF NOT EXISTS percentual1 numeric(7,3);
ALTER TABLE tavro_ven.rateio_valor_frete_compra ADD COLUMN IF NOT EXISTS especie1 numeric(10);
ALTER TABLE tavro_ven.rateio_valor_frete_compra ADD COLUMN IF NOT EXISTS percentual2 numeric(7,3);
ALTER TABLE tavro_ven.rateio_valor_frete_compra ADD COLUMN IF NOT EXISTS especie2 numeric(10);

-- A carrier's sales-freight and transshipment calculation methods per company.
CREATE SEQUENCE IF NOT EXISTS tavro_ven.sq_transportadora_frete_venda;
CREATE TABLE IF NOT EXISTS tavro_ven.transportadora_frete_venda (
    id_transportadora_frete_venda numeric(12) NOT NULL,
    sequencial_transportadora     numeric(10) NOT NULL,
    CONSTRAINT pk_transportadora_frete_venda PRIMARY KEY (id_transportadora_frete_venda),
    CONSTRAINT fk_frete_venda_transportadora FOREIGN KEY (sequencial_transportadora)
        REFERENCES tavro_ven.transportadora (sequencial_transportadora)
);
ALTER TABLE tavro_ven.transportadora_frete_venda ADD COLUMN IF NOT EXISTS codigo_empresa numeric(6);
ALTER TABLE tavro_ven.transportadora_frete_venda ADD COLUMN IF NOT EXISTS id_calculo_frete numeric(10);
ALTER TABLE tavro_ven.transportadora_frete_venda ADD COLUMN IF NOT EXISTS id_calculo_transbordo numeric(10);
