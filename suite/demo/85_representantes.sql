-- Demo sales agents: a supervisor leading a team, a seller under him with commission payment
-- criteria of 60 + 40 (company 1) and 100 (company 2) and a substitute, the substitute agent, and
-- the supplier that is paid the commission; the commission and closing types they use.

INSERT INTO tavro_fin.tipo_comissao (id_tipo_comissao, descricao, composicao, comissao_fixa, comissao_variavel,
                                     faturamento, liquidacao)
VALUES (901, 'COMISSAO PADRAO', 'S', 3, 0, 60, 40),
       (902, 'COMISSAO VARIAVEL POR MARGEM', 'M', 1, 2, 100, 0)
ON CONFLICT DO NOTHING;

INSERT INTO tavro_fin.tipo_comissao_variavel (id_tipo_comissao_variavel, id_tipo_comissao, tipo, descricao,
                                              faixa_inicial, faixa_final, premio)
VALUES (901, 902, 'MARGEM', 'MARGEM ATE 10%', 0, 10, 0.5),
       (902, 902, 'MARGEM', 'MARGEM DE 10% A 20%', 10.01, 20, 1),
       (903, 902, 'MARGEM', 'MARGEM ACIMA DE 20%', 20.01, 100, 1.5)
ON CONFLICT DO NOTHING;

INSERT INTO tavro_fin.tipo_fechamento_comissao (id_tipo_fechamento_comissao, descricao)
VALUES (901, 'MENSAL'), (902, 'QUINZENAL')
ON CONFLICT DO NOTHING;

INSERT INTO tavro_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao)
VALUES (901, 'DM', 'DUPLICATA MERCANTIL'), (902, 'CH', 'CHEQUE')
ON CONFLICT DO NOTHING;

INSERT INTO tavro_ven.entidade (id_entidade, codigo_entidade, tipo_entidade, cpf_cnpj, rg_inscricao, nome, fantasia,
                                cep, endereco, numero, bairro, cidade, uf, fone, id_pais, aprovacao, data_cadastro,
                                usuario, ativa)
VALUES (900101, 900101, 'F', '39053344705', '4123456', 'CARLOS MENDES', 'CARLOS SUPERVISOR',
        '89010-025', 'RUA XV DE NOVEMBRO', '410', 'CENTRO', 'BLUMENAU', 'SC', '4733224400', 1, 'S', DATE '2024-02-01',
        'DEMO', 1),
       (900102, 900102, 'F', '71428793860', '5234567', 'MARIA FERREIRA', 'MARIA VENDAS',
        '88350-000', 'AVENIDA CONSUL CARLOS RENAUX', '812', 'CENTRO', 'BRUSQUE', 'SC', '4733551200', 1, 'S',
        DATE '2024-02-02', 'DEMO', 1),
       (900103, 900103, 'F', '15350946056', '6345678', 'PAULO SOUZA', 'PAULO SUPLENTE',
        '89010-025', 'RUA XV DE NOVEMBRO', '77', 'CENTRO', 'BLUMENAU', 'SC', '4733221900', 1, 'S', DATE '2024-02-03',
        'DEMO', 1),
       (900104, 900104, 'J', '45723174000110', '255123456', 'MENDES REPRESENTACOES COMERCIAIS LTDA', 'MENDES REPRESENTACOES',
        '89010-025', 'RUA XV DE NOVEMBRO', '410', 'CENTRO', 'BLUMENAU', 'SC', '4733224401', 1, 'S', DATE '2024-02-01',
        'DEMO', 1)
ON CONFLICT DO NOTHING;

SELECT setval('tavro_ven.sq_entidade', greatest((SELECT max(id_entidade) FROM tavro_ven.entidade), 1)::bigint);

INSERT INTO tavro_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, nome_fantasia, tipo_pessoa, cgc,
                                  inscricao_estadual, cep, endereco, numero, bairro, cidade, uf, fone)
VALUES (900104, 900104, 'MENDES REPRESENTACOES COMERCIAIS LTDA', 'MENDES REPRESENTACOES', 'J', '45723174000110',
        '255123456', '89010-025', 'RUA XV DE NOVEMBRO', '410', 'CENTRO', 'BLUMENAU', 'SC', '4733224401')
ON CONFLICT DO NOTHING;

INSERT INTO tavro_fin.representante (codigo_representante, id_entidade, razao_social, nome_fantasia, tipo_pessoa, cgc_cpf,
                                     inscricao_estadual_rg, cep, endereco, numero, bairro, cidade, uf, fone, fone_celular,
                                     e_mail, tipo_agente, id_tipo_comissao, id_tipo_fechamento_comissao,
                                     recebe_comissao_equipe, id_tipo_comissao_equipe, base_comissao_supervisor,
                                     data_alteracao_tipo_comissao, usuario_altera_tipo_comissao, bloqueio_automatico,
                                     verifica_limite_credito, venda_padrao, venda_balcao, venda_telefone, venda_visita,
                                     desconto_promocional, acessar_cobranca, percentual_limite_pedido, codigo_gerente,
                                     senha_pocket, abatimento_automatico_tit, participa_campanha_venda)
VALUES (900101, 900101, 'CARLOS MENDES', 'CARLOS SUPERVISOR', 'F', '39053344705', '4123456', '89010-025',
        'RUA XV DE NOVEMBRO', '410', 'CENTRO', 'BLUMENAU', 'SC', '4733224400', '47999110022', 'carlos@example.com', 'S',
        901, 901, 1, 901, 'C', TIMESTAMP '2025-01-06 09:30:00', 'DEMO', 1, 1, 'VI', 0, 1, 1, 0, 1, 15, NULL, '4821', 0, 1),
       (900102, 900102, 'MARIA FERREIRA', 'MARIA VENDAS', 'F', '71428793860', '5234567', '88350-000',
        'AVENIDA CONSUL CARLOS RENAUX', '812', 'CENTRO', 'BRUSQUE', 'SC', '4733551200', '47999330044', 'maria@example.com',
        'V', 902, 901, 0, NULL, 'C', TIMESTAMP '2025-03-03 14:10:00', 'DEMO', 1, 1, 'TE', 1, 1, 0, 1, 0, 20, 900101,
        '7310', 1, 1),
       (900103, 900103, 'PAULO SOUZA', 'PAULO SUPLENTE', 'F', '15350946056', '6345678', '89010-025',
        'RUA XV DE NOVEMBRO', '77', 'CENTRO', 'BLUMENAU', 'SC', '4733221900', '47999550066', 'paulo@example.com', 'P',
        901, 901, 0, NULL, 'C', NULL, NULL, 1, 1, 'BA', 1, 0, 0, 0, 0, 20, 900101, NULL, 0, 0)
ON CONFLICT DO NOTHING;

INSERT INTO tavro_ven.relacionamento_entidade (id_relacionamento_entidade, id_entidade, id_tipo_entidade)
SELECT nextval('tavro_ven.sq_relacionamento_entidade'), e, t
  FROM (VALUES (900101, 102), (900102, 102), (900103, 102), (900104, 103)) AS v (e, t)
 WHERE NOT EXISTS (SELECT 1 FROM tavro_ven.relacionamento_entidade r WHERE r.id_entidade = v.e AND r.id_tipo_entidade = v.t);

INSERT INTO tavro_fin.agente_vendedor (id_agente_vendedor, codigo_representante, codigo_vendedor)
VALUES (900101, 900101, 900102), (900102, 900101, 900103)
ON CONFLICT DO NOTHING;
SELECT setval('tavro_fin.sq_agente_vendedor', greatest((SELECT max(id_agente_vendedor) FROM tavro_fin.agente_vendedor), 1)::bigint);

INSERT INTO tavro_fin.suplente (id_suplente, codigo_representante, codigo_suplente, data_inicial, data_final)
VALUES (900101, 900102, 900103, DATE '2026-01-05', DATE '2026-01-30')
ON CONFLICT DO NOTHING;
SELECT setval('tavro_fin.sq_suplente', greatest((SELECT max(id_suplente) FROM tavro_fin.suplente), 1)::bigint);

INSERT INTO tavro_fin.criterio_pagamento_comissao (id_criterio_pagamento_comissao, codigo_representante,
                                                   sequencial_especie_titulo, percentual_pagamento, id_entidade,
                                                   codigo_empresa)
VALUES (900101, 900102, 901, 60, 900104, 1), (900102, 900102, 902, 40, 900104, 1),
       (900103, 900102, 901, 100, 900104, 2)
ON CONFLICT DO NOTHING;
SELECT setval('tavro_fin.sq_criterio_pagamento_comissao',
              greatest((SELECT max(id_criterio_pagamento_comissao) FROM tavro_fin.criterio_pagamento_comissao), 1)::bigint);

INSERT INTO tavro_ven.agrupamento_agente (id_agrupamento_agente, codigo_representante, tipo_agrupamento)
VALUES (900101, 900101, 0), (900102, 900102, 1)
ON CONFLICT DO NOTHING;
SELECT setval('tavro_ven.sq_agrupamento_agente', greatest((SELECT max(id_agrupamento_agente) FROM tavro_ven.agrupamento_agente), 1)::bigint);

INSERT INTO tavro_fin.hist_bloqueio_representante (id_historico_bloqueio, codigo_representante, data, motivo, tipo, usuario)
VALUES (900101, 900102, TIMESTAMP '2025-06-02 08:15:00', 'TITULOS EM ATRASO DE CLIENTES DA CARTEIRA', 'B', 'DEMO'),
       (900102, 900102, TIMESTAMP '2025-06-09 17:40:00', 'TITULOS REGULARIZADOS', 'D', 'DEMO')
ON CONFLICT DO NOTHING;

-- What the seller may sell: two categories (one its default), two lines with a budget, a price
-- table, a payment condition, a collection kind, a quota and its order numbering.
INSERT INTO tavro_ven.categoria_pedido (codigo_categoria, descricao, serie, especie, sequencial_categoria_pedido, ativa)
VALUES (900101, 'VENDA REPRESENTANTE', '1', 'NF', 900101, 1), (900102, 'BONIFICACAO REPRESENTANTE', '1', 'NF', 900102, 1)
ON CONFLICT DO NOTHING;
INSERT INTO tavro_ven.linha (sequencial_linha, descricao, codigo_linha, sigla)
VALUES (900101, 'CORTES BOVINOS', 'BOV', 'BV'), (900102, 'EMBUTIDOS', 'EMB', 'EM')
ON CONFLICT DO NOTHING;
INSERT INTO tavro_ven.verba_linha (id_verba_linha, codigo_representante, sequencial_linha, valor)
VALUES (900101, 900102, 900101, 4500)
ON CONFLICT DO NOTHING;
INSERT INTO tavro_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, cancelado, tipo_preco)
VALUES (900101, 9001, 'TABELA REPRESENTANTES SC', 0, 'VAREJO')
ON CONFLICT DO NOTHING;
INSERT INTO tavro_ven.condicao_pagamento (codigo_condicao_pagamento, descricao, sequencial_condicao_pagamento)
VALUES (900101, '28/56 DIAS', 900101)
ON CONFLICT DO NOTHING;
INSERT INTO tavro_ven.parcela_condicao (codigo_condicao_pagamento, parcela, quantidade_dias)
VALUES (900101, 1, 28), (900101, 2, 56)
ON CONFLICT DO NOTHING;
INSERT INTO tavro_fin.especie_cobranca (codigo_especie_cobranca, id_especie_cobranca, descricao, tipo)
VALUES (900101, 900101, 'BOLETO REPRESENTANTE', 'CO')
ON CONFLICT DO NOTHING;
INSERT INTO tavro_ven.cota_venda (id_cota_venda, codigo_cota, descricao, especie, volume_geral)
VALUES (900101, 9001, 'COTA MENSAL BOVINOS', 'QT', 0)
ON CONFLICT DO NOTHING;

INSERT INTO tavro_ven.categoria_pedido_representante (id_categoria_pedido_represent, codigo_representante,
                                                      sequencial_categoria_pedido, "DEFAULT")
VALUES (900101, 900102, 900101, 1), (900102, 900102, 900102, 0)
ON CONFLICT DO NOTHING;
INSERT INTO tavro_ven.linha_representante (sequencial_linha_representante, codigo_representante, sequencial_linha,
                                           desconto, acrescimo, principal)
VALUES (900101, 900102, 900101, 5, 2, 1), (900102, 900102, 900102, 3, 0, NULL)
ON CONFLICT DO NOTHING;
INSERT INTO tavro_ven.tabela_preco_representante (id_tabela_preco_representante, codigo_representante, sequencial_tabela_preco)
VALUES (900101, 900102, 900101)
ON CONFLICT DO NOTHING;
INSERT INTO tavro_ven.condicao_pagamento_repres (id_condicao_pagamento_repres, codigo_representante, sequencial_condicao_pagamento)
VALUES (900101, 900102, 900101)
ON CONFLICT DO NOTHING;
INSERT INTO tavro_fin.especie_cobranca_repres (id_especie_cobranca_repres, codigo_representante, id_especie_cobranca, pedido_minimo)
VALUES (900101, 900102, 900101, 350)
ON CONFLICT DO NOTHING;
INSERT INTO tavro_ven.cota_venda_representante (id_cota_venda_representante, codigo_representante, id_cota_venda)
VALUES (900101, 900102, 900101)
ON CONFLICT DO NOTHING;
INSERT INTO tavro_ven.pedido_controle_numero (id_pedido_controle_numero, codigo_representante, sequencial_grupo, valor_limite,
                                              ultimo_pedido)
VALUES (900101, 900102, 3, 25000, 1184)
ON CONFLICT DO NOTHING;
SELECT setval('tavro_ven.sq_categoria_pedido_represent',
              greatest((SELECT max(id_categoria_pedido_represent) FROM tavro_ven.categoria_pedido_representante), 1)::bigint);
SELECT setval('tavro_ven.sq_linha_representante',
              greatest((SELECT max(sequencial_linha_representante) FROM tavro_ven.linha_representante), 1)::bigint);
SELECT setval('tavro_ven.sq_tabela_preco_representante',
              greatest((SELECT max(id_tabela_preco_representante) FROM tavro_ven.tabela_preco_representante), 1)::bigint);
SELECT setval('tavro_ven.sq_condicao_pagamento_repres',
              greatest((SELECT max(id_condicao_pagamento_repres) FROM tavro_ven.condicao_pagamento_repres), 1)::bigint);
SELECT setval('tavro_fin.sq_especie_cobranca_repres',
              greatest((SELECT max(id_especie_cobranca_repres) FROM tavro_fin.especie_cobranca_repres), 1)::bigint);
SELECT setval('tavro_ven.sq_cota_venda_representante',
              greatest((SELECT max(id_cota_venda_representante) FROM tavro_ven.cota_venda_representante), 1)::bigint);
SELECT setval('tavro_ven.sq_pedido_controle_numero',
              greatest((SELECT max(id_pedido_controle_numero) FROM tavro_ven.pedido_controle_numero), 1)::bigint);

-- The seller's sales regions in two sectors.
INSERT INTO tavro_fin.setor_venda (sequencial_setor_venda, nome)
VALUES (900101, 'LITORAL NORTE'), (900102, 'VALE DO ITAJAI')
ON CONFLICT DO NOTHING;
INSERT INTO tavro_fin.regiao_venda (sequencial_regiao_venda, descricao, nome, sequencial_setor_venda)
VALUES (900101, 'ITAJAI E REGIAO', 'ITAJAI', 900101), (900102, 'BALNEARIO CAMBORIU', 'BALNEARIO CAMBORIU', 900101),
       (900103, 'BRUSQUE E REGIAO', 'BRUSQUE', 900102)
ON CONFLICT DO NOTHING;
INSERT INTO tavro_fin.regiao_representante (sequencial_regiao_representant, sequencial_regiao_venda, codigo_representante)
VALUES (900101, 900101, 900102), (900102, 900102, 900102), (900103, 900103, 900102)
ON CONFLICT DO NOTHING;
SELECT setval('tavro_fin.sq_regiao_representante',
              greatest((SELECT max(sequencial_regiao_representant) FROM tavro_fin.regiao_representante), 1)::bigint);

-- The seller's customers: two active in Itajaí (one "Não Atualizado"), one blocked in Balneário
-- Camboriú, one whose assignment was excluded, and one of its region in Brusque not yet assigned.
INSERT INTO tavro_fin.cidade (id_cidade, codigo, descricao, uf)
VALUES (4208203, 4208203, 'ITAJAI', 'SC'), (4202008, 4202008, 'BALNEARIO CAMBORIU', 'SC'), (4202909, 4202909, 'BRUSQUE', 'SC')
ON CONFLICT DO NOTHING;
INSERT INTO tavro_fin.cliente (codigo_cliente, razao_social, nome_fantazia, tipo_pessoa, cgc, fone, e_mail, endereco, numero,
                               bairro, cep, codigo_cidade, sequencial_regiao_venda)
VALUES (900111, 'ACOUGUE PORTO ITAJAI LTDA', 'ACOUGUE DO PORTO', 'J', '06990590000123', '4733481100',
        'compras@acougueporto.example.com', 'RUA HERCILIO LUZ', '215', 'CENTRO', '88301-001', 4208203, 900101),
       (900112, 'SUPERMERCADO CORDEIROS LTDA', 'MERCADO CORDEIROS', 'J', '60746948000112', '4733462200',
        'contato@cordeiros.example.com', 'RUA INDAIAL', '1040', 'CORDEIROS', '88311-000', 4208203, 900101),
       (900113, 'CHURRASCARIA ATLANTICA LTDA', 'CHURRASCARIA ATLANTICA', 'J', '00000000000191', '4733677300',
        'gerencia@atlantica.example.com', 'AVENIDA ATLANTICA', '3300', 'CENTRO', '88330-000', 4202008, 900102),
       (900114, 'EMPORIO DA BARRA LTDA', 'EMPORIO DA BARRA', 'J', '33000167000101', '4733671400',
        'emporio@barra.example.com', 'RUA DA BARRA', '88', 'BARRA', '88337-000', 4202008, 900102),
       (900115, 'RESTAURANTE VALE DO ITAJAI LTDA', 'RESTAURANTE DO VALE', 'J', '60701190000104', '4733513300',
        'vale@restaurante.example.com', 'RUA PRIMEIRO DE MAIO', '560', 'CENTRO', '88350-000', 4202909, 900103)
ON CONFLICT DO NOTHING;
INSERT INTO tavro_fin.historico_bloqueio_cliente (id_historico_bloqueio, data, motivo, tipo, codigo_cliente, usuario)
SELECT nextval('tavro_fin.sq_historico_bloqueio_cliente'), TIMESTAMP '2025-09-15 10:20', 'CHEQUES DEVOLVIDOS', 'B', 900114, 'DEMO'
 WHERE NOT EXISTS (SELECT 1 FROM tavro_fin.historico_bloqueio_cliente WHERE codigo_cliente = 900114);
INSERT INTO tavro_fin.cliente_representante (id_cliente_representante, codigo_cliente, codigo_representante, data_exclusao,
                                             usuario_exclusao, atualizado)
VALUES (900111, 900111, 900102, NULL, NULL, 0), (900112, 900112, 900102, NULL, NULL, 1),
       (900113, 900113, 900102, TIMESTAMP '2025-11-03 16:45:00', 'DEMO', 0), (900114, 900114, 900102, NULL, NULL, NULL)
ON CONFLICT DO NOTHING;
SELECT setval('tavro_fin.sq_cliente_representante',
              greatest((SELECT max(id_cliente_representante) FROM tavro_fin.cliente_representante), 1)::bigint);
