-- The demo customer's lists: a sales agent of its region, its ledger account, two owners, one piece of
-- information for a supplier, a product line with its refused SIF codes, a label model.
INSERT INTO tavro_fin.regiao_venda (sequencial_regiao_venda, descricao, nome) VALUES (61000, 'VALE DO ITAJAÍ', 'VALE DO ITAJAÍ')
ON CONFLICT DO NOTHING;
UPDATE tavro_fin.cliente SET sequencial_regiao_venda = 61000 WHERE id_entidade = 900001 AND sequencial_regiao_venda IS NULL;

INSERT INTO tavro_ven.entidade (id_entidade, codigo_entidade, tipo_entidade, cpf_cnpj, rg_inscricao, nome, fantasia,
                                cep, endereco, numero, bairro, cidade, uf, fone, id_pais, aprovacao, data_cadastro,
                                usuario, ativa)
VALUES (61000, 61000, 'F', '12345678909', 'ISENTO', 'CARLOS ALBERTO MENDES', 'CARLOS VENDAS',
        '89010-025', 'RUA XV DE NOVEMBRO', '300', 'CENTRO', 'BLUMENAU', 'SC', '4733224400', 1, 'S', DATE '2024-03-05',
        'DEMO', 1)
ON CONFLICT DO NOTHING;
INSERT INTO tavro_fin.representante (codigo_representante, id_entidade, razao_social, nome_fantasia, tipo_pessoa, cgc_cpf)
VALUES (61000, 61000, 'CARLOS ALBERTO MENDES', 'CARLOS VENDAS', 'F', '12345678909')
ON CONFLICT DO NOTHING;
INSERT INTO tavro_fin.regiao_representante (sequencial_regiao_representant, sequencial_regiao_venda, codigo_representante)
VALUES (61000, 61000, 61000)
ON CONFLICT DO NOTHING;
INSERT INTO tavro_ven.relacionamento_entidade (id_relacionamento_entidade, id_entidade, id_tipo_entidade)
SELECT nextval('tavro_ven.sq_relacionamento_entidade'), 61000, t.id_tipo_entidade
  FROM tavro_ven.tipo_entidade t
 WHERE t.codigo_tipo_entidade = 2
   AND NOT EXISTS (SELECT 1 FROM tavro_ven.relacionamento_entidade r
                    WHERE r.id_entidade = 61000 AND r.id_tipo_entidade = t.id_tipo_entidade);
INSERT INTO tavro_fin.cliente_representante (id_cliente_representante, codigo_cliente, codigo_representante,
                                             periodicidade_visita, rota_visita, sequencia_visita, media_compra,
                                             limite_pedido, dia_visita)
VALUES (61000, 900001, 61000, 'S', 'ROTA 1', 1, 85000, 120000, 2)
ON CONFLICT DO NOTHING;

INSERT INTO tavro_fis.conta_contabil (codigo_conta_contabil, conta, descricao, ativa, codigo_conta_pai, classificacao,
                                      tipo_classificacao, codigo_empresa)
VALUES (61000, '1126', 'CLIENTES NACIONAIS', 1, NULL, '1.1.2.6', 'A', 1),
       (61001, '1126001', 'FRIGORÍFICO SERRANO LTDA', 1, 61000, '1.1.2.6.001', 'A', 1)
ON CONFLICT DO NOTHING;
INSERT INTO tavro_fis.conta_contabil_cliente (codigo_conta_contabil) VALUES (61001) ON CONFLICT DO NOTHING;
UPDATE tavro_fin.cliente SET codigo_conta_contabil = 61001 WHERE id_entidade = 900001 AND codigo_conta_contabil IS NULL;

INSERT INTO tavro_fin.cliente_proprietario (id_cliente_proprietario, codigo_cliente, nome, cpf, percentual, data_entrada)
VALUES (61000, 900001, 'JOÃO CARLOS SERRANO', '11144477735', 60, TIMESTAMP '2010-02-01 00:00'),
       (61001, 900001, 'MARTA SERRANO', '98765432100', 40, TIMESTAMP '2010-02-01 00:00')
ON CONFLICT DO NOTHING;

INSERT INTO tavro_fin.tipo_informacao (id_tipo_informacao, descricao, restricao_valor)
VALUES (61000, 'CÓDIGO DO CLIENTE NO FORNECEDOR', 0)
ON CONFLICT DO NOTHING;
INSERT INTO tavro_fin.cliente_fornecedor (id_cliente_fornecedor, codigo_cliente, codigo_fornecedor, id_tipo_informacao, valor)
VALUES (61000, 900001, 900001, 61000, 'SER-0001')
ON CONFLICT DO NOTHING;

INSERT INTO tavro_ven.linha (sequencial_linha, codigo_linha, descricao) VALUES (61000, '61', 'CORTES BOVINOS')
ON CONFLICT DO NOTHING;
INSERT INTO tavro_ven.linha_cliente (id_linha_cliente, sequencial_linha, codigo_cliente, limite_data_producao)
VALUES (61001, 61000, 900001, 30)
ON CONFLICT DO NOTHING;
INSERT INTO tavro_ven.restricao_sif_cliente (id_restricao_sif_cliente, codigo_cliente, codigo_sif, id_linha_cliente)
VALUES (61000, 900001, '2345', 61001), (61001, 900001, '3456', 61001)
ON CONFLICT DO NOTHING;

INSERT INTO tavro_ven.layout_exp (id_layout_exp, descricao, ativo, destino) VALUES (61000, 'ETIQUETA CAIXA SERRANO', 1, 'ET')
ON CONFLICT DO NOTHING;
INSERT INTO tavro_fin.cliente_etiqueta (id_cliente_etiqueta, codigo_cliente, id_layout_exp) VALUES (61000, 900001, 61000)
ON CONFLICT DO NOTHING;
