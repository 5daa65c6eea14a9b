-- A demo customer with rows in the tabs of credit, commercial information, accounts, order
-- categories and price tables, and the agricultural company 56 beside the packing company 57.
INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, uf, ramo_atividade) VALUES
    (56, 'AGROPECUÁRIA CAMPO VERDE LTDA', 'SC', 'AGRI'),
    (57, 'FRIGORÍFICO VALE DO ITAJAÍ LTDA', 'SC', 'FRIG')
ON CONFLICT DO NOTHING;
INSERT INTO tavro_fis.filial (codigo_empresa, codigo_empresa_filial) VALUES (57, 56) ON CONFLICT DO NOTHING;

INSERT INTO tavro_ven.entidade (id_entidade, codigo_entidade, tipo_entidade, cpf_cnpj, rg_inscricao, nome, fantasia,
                                cep, endereco, numero, bairro, cidade, uf, fone, id_pais, aprovacao, data_cadastro,
                                usuario, ativa)
VALUES (62000, 62000, 'J', '11444777000161', '254100200', 'MERCADO BOA MESA LTDA', 'BOA MESA',
        '89010-025', 'RUA XV DE NOVEMBRO', '1500', 'CENTRO', 'BLUMENAU', 'SC', '4733404040', 1, 'S', DATE '2024-05-02',
        'DEMO', 1)
ON CONFLICT DO NOTHING;
INSERT INTO tavro_ven.relacionamento_entidade (id_relacionamento_entidade, id_entidade, id_tipo_entidade)
SELECT nextval('tavro_ven.sq_relacionamento_entidade'), 62000, 101
 WHERE NOT EXISTS (SELECT 1 FROM tavro_ven.relacionamento_entidade WHERE id_entidade = 62000 AND id_tipo_entidade = 101);

-- The registries the customer's codes name.
INSERT INTO tavro_fin.situacao_cliente (sequencial_situacao_cliente, codigo_situacao, descricao)
VALUES (62001, 62001, 'NORMAL VAREJO') ON CONFLICT DO NOTHING;
INSERT INTO tavro_fin.tipo_cadastro (id_tipo_cadastro, codigo, descricao) VALUES (62001, 62001, 'VAREJO COM CRÉDITO')
ON CONFLICT DO NOTHING;
INSERT INTO tavro_fin.tipo_cadastro_documento (id_tipo_cadastro_documento, id_tipo_cadastro, descricao, prazo_entrega)
VALUES (62001, 62001, 'CONTRATO SOCIAL', 10), (62002, 62001, 'BALANÇO PATRIMONIAL', 30), (62003, 62001, 'CERTIDÃO NEGATIVA', 15)
ON CONFLICT DO NOTHING;
INSERT INTO tavro_ven.canal_vendas (id_canal_vendas, descricao) VALUES (62001, 'AUTOSSERVIÇO'), (62002, 'FOOD SERVICE')
ON CONFLICT DO NOTHING;
INSERT INTO tavro_fin.tipo_cliente (sequencial_tipo_cliente, codigo_tipo_cliente, descricao, detalhe, id_canal_vendas)
VALUES (62001, 62001, 'SUPERMERCADO', 'LOJA DE BAIRRO COM AÇOUGUE', 62001) ON CONFLICT DO NOTHING;
INSERT INTO tavro_ven.tipo_atendimento (id_tipo_atendimento, descricao) VALUES (62001, 'PRÉ-VENDA') ON CONFLICT DO NOTHING;
INSERT INTO tavro_ven.cliente_metragem (id_cliente_metragem, descricao) VALUES (62001, 'DE 200 A 500 M²') ON CONFLICT DO NOTHING;
INSERT INTO tavro_ven.cliente_funcionarios (id_cliente_funcionarios, descricao) VALUES (62001, 'DE 10 A 50') ON CONFLICT DO NOTHING;
INSERT INTO tavro_ven.cliente_niveis (id_cliente_niveis, descricao, nivel) VALUES (62001, 'OURO', 1) ON CONFLICT DO NOTHING;
INSERT INTO tavro_ven.cliente_tamanho (id_cliente_tamanho, descricao) VALUES (62001, 'MÉDIO') ON CONFLICT DO NOTHING;
INSERT INTO tavro_ven.publico_vendas (id_publico_vendas, descricao) VALUES (62001, 'CLASSE B') ON CONFLICT DO NOTHING;
INSERT INTO tavro_ven.tipo_atendimento_item (id_tipo_atendimento_item, id_tipo_atendimento, id_cliente_metragem,
                                             id_cliente_funcionarios, id_cliente_niveis, bandejado)
VALUES (62001, 62001, 62001, 62001, 62001, 1) ON CONFLICT DO NOTHING;
INSERT INTO tavro_fin.tipo_cliente_canal (sequencial_tipo_cliente, id_tipo_atendimento, id_canal_vendas)
VALUES (62001, 62001, 62002) ON CONFLICT DO NOTHING;
INSERT INTO tavro_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, codigo_empresa, cancelado)
VALUES (62001, 62001, 'VAREJO SUL', 57, 0), (62002, 62002, 'PROMOÇÃO INVERNO', 57, 0), (62003, 62003, 'ANTIGA', 57, 1)
ON CONFLICT DO NOTHING;
INSERT INTO tavro_ven.categoria_pedido (codigo_categoria, sequencial_categoria_pedido, descricao, ativa)
VALUES (62001, 62001, 'VENDA NORMAL', 1), (62002, 62002, 'BONIFICAÇÃO', 1)
ON CONFLICT DO NOTHING;
INSERT INTO tavro_fis.conta_contabil (codigo_conta_contabil, conta, descricao, ativa, codigo_conta_pai, codigo_empresa, classificacao)
VALUES (62000, '62.1', 'CLIENTES', 1, NULL, 57, '1.1.2'),
       (62001, '62.1.1', 'CLIENTES VAREJO', 1, 62000, 57, '1.1.2.01'),
       (62002, '62.1.2', 'CLIENTES BONIFICAÇÃO', 1, 62000, 57, '1.1.2.02'),
       (62003, '56.1.1', 'CLIENTES AGRO', 1, NULL, 56, '1.1.2.01')
ON CONFLICT DO NOTHING;
INSERT INTO tavro_fis.conta_contabil_cliente (codigo_conta_contabil) VALUES (62001), (62002), (62003) ON CONFLICT DO NOTHING;
INSERT INTO tavro_fis.historico (id_historico, codigo_historico, descricao) VALUES (62001, 62001, 'VENDA A PRAZO')
ON CONFLICT DO NOTHING;

-- The customer and its tabs.
INSERT INTO tavro_fin.cliente (codigo_cliente, id_entidade, razao_social, nome_fantazia, cgc, origem, tipo_pessoa,
                               sequencial_situacao_cliente, tipo_troca, especie_pagamento, cep, cep_cobranca,
                               endereco_cobranca, numero_cobranca, bairro_cobranca, cidade_cobranca, uf_cobranca,
                               codigo_cidade_cobranca, cnpj_cobranca, limite_credito, id_tipo_cadastro,
                               sequencial_tipo_cliente, id_tipo_atendimento, id_cliente_metragem, id_cliente_funcionarios,
                               id_cliente_niveis, bandejado, id_cliente_tamanho, id_publico_vendas, id_canal_vendas)
VALUES (62000, 62000, 'MERCADO BOA MESA LTDA', 'BOA MESA', '11444777000161', 'C', 'J', 62001, 'CH', 'CO', '89010-025',
        '89010-025', 'RUA XV DE NOVEMBRO', '1500', 'CENTRO', 'BLUMENAU', 'SC', 4202404, '11444777000161', 15000, 62001,
        62001, 62001, 62001, 62001, 62001, 1, 62001, 62001, 62002)
ON CONFLICT DO NOTHING;
INSERT INTO tavro_fin.limite_solicitacao (id_limite_solicitacao, codigo_cliente, data, usuario, valor_solicitado,
                                          valor_aprovado, situacao, data_situacao, motivo, origem, sequencial_situacao_cliente)
VALUES (62001, 62000, TIMESTAMP '2024-05-02 10:00', 'DEMO', 10000, 10000, 'A', TIMESTAMP '2024-05-03 16:00',
        'LIMITE DE CRÉDITO INICIAL', 'EN', 62001),
       (62002, 62000, TIMESTAMP '2024-09-10 09:30', 'DEMO', 15000, 15000, 'A', TIMESTAMP '2024-09-11 11:00',
        'AMPLIAÇÃO DE LOJA', 'ES', 62001)
ON CONFLICT DO NOTHING;
INSERT INTO tavro_fin.cliente_documentos (id_cliente_documento, codigo_cliente, id_tipo_cadastro_documento, data_vencimento,
                                          data_entrega, usuario)
VALUES (62001, 62000, 62001, TIMESTAMP '2024-05-12 10:00', TIMESTAMP '2024-05-08 15:20', 'DEMO'),
       (62002, 62000, 62002, TIMESTAMP '2024-06-01 10:00', NULL, NULL)
ON CONFLICT DO NOTHING;
INSERT INTO tavro_fis.parametro_cliente (id_parametro_cliente, codigo_cliente, codigo_empresa, codigo_conta_contabil)
VALUES (62001, 62000, 57, 62001), (62002, 62000, 56, 62003) ON CONFLICT DO NOTHING;
INSERT INTO tavro_ven.conta_categoria (sequencial_conta_categoria, sequencial_categoria_pedido, codigo_cliente,
                                       codigo_conta_contabil, id_historico, codigo_empresa)
VALUES (62001, 62001, 62000, 62001, 62001, 57), (62002, 62002, 62000, 62002, NULL, NULL) ON CONFLICT DO NOTHING;
INSERT INTO tavro_ven.categoria_pedido_cliente (id_categoria_pedido_cliente, codigo_cliente, sequencial_categoria_pedido, "DEFAULT")
VALUES (62001, 62000, 62001, 1), (62002, 62000, 62002, 0) ON CONFLICT DO NOTHING;
INSERT INTO tavro_fin.cliente_tabela_preco (id_cliente_tabela_preco, codigo_cliente, sequencial_tabela_preco, padrao)
VALUES (62001, 62000, 62001, 1), (62002, 62000, 62002, 0) ON CONFLICT DO NOTHING;
SELECT setval('tavro_fin.sq_limite_solicitacao', GREATEST((SELECT last_value FROM tavro_fin.sq_limite_solicitacao), 62100));
SELECT setval('tavro_fin.sq_cliente_documentos', GREATEST((SELECT last_value FROM tavro_fin.sq_cliente_documentos), 62100));
SELECT setval('tavro_fis.sq_parametro_cliente', GREATEST((SELECT last_value FROM tavro_fis.sq_parametro_cliente), 62100));
SELECT setval('tavro_ven.sq_conta_categoria', GREATEST((SELECT last_value FROM tavro_ven.sq_conta_categoria), 62100));
SELECT setval('tavro_ven.sq_categoria_pedido_cliente', GREATEST((SELECT last_value FROM tavro_ven.sq_categoria_pedido_cliente), 62100));
SELECT setval('tavro_fin.sq_cliente_tabela_preco', GREATEST((SELECT last_value FROM tavro_fin.sq_cliente_tabela_preco), 62100));
