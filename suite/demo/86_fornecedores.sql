-- The demo supplier's role: paid by Pix, received by the supplier's labels and file, a purchase
-- block history, two occurrences (one read), a warehouse, its accounts per company and per entry
-- category, two bank accounts (one inactive), and company 1's group (with company 2) enabled for
-- automatic analytic accounts under its synthetic accounts.

-- Reception layouts: a file layout of reception, an inactive one, one of dispatch only; two label layouts.
INSERT INTO tavro_ven.layout_arquivo_exp_rec (id_layout_arquivo_exp_rec, descricao, expedicao, ativo, recepcao)
VALUES (63001, 'ARQUIVO DE ENTREGA SERRANO', 0, 1, 1), (63002, 'ARQUIVO ANTIGO', 0, 0, 1), (63003, 'EXPEDIÇÃO PADRÃO', 1, 1, 0)
ON CONFLICT DO NOTHING;

INSERT INTO tavro_ven.layout_etiqueta_terceiros (id_layout_etiqueta_terceiros, descricao, leituras, ativo)
VALUES (63001, 'ETIQUETA GS1-128', 2, 1), (63002, 'ETIQUETA ANTIGA', 1, 0)
ON CONFLICT DO NOTHING;

INSERT INTO tavro_mat.layout_ordem_compra (id_layout_ordem_compra, descricao) VALUES (63001, 'PADRÃO SERRANO')
ON CONFLICT DO NOTHING;

INSERT INTO tavro_mat.tipo_fornecedor (id_tipo_fornecedor, codigo_tipo_fornecedor, descricao)
VALUES (63001, 1, 'MATÉRIA-PRIMA'), (63002, 2, 'INSUMOS')
ON CONFLICT DO NOTHING;

INSERT INTO tavro_fin.banco (codigo_banco, nome) VALUES (341, 'ITAU UNIBANCO') ON CONFLICT (codigo_banco) DO NOTHING;

INSERT INTO tavro_fis.historico (id_historico, codigo_historico, descricao) VALUES (63001, 63001, 'COMPRA DE MATÉRIA-PRIMA')
ON CONFLICT DO NOTHING;

INSERT INTO tavro_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativa)
VALUES (63001, 'COMPRA DE GADO', 1), (63002, 'USO E CONSUMO', 1), (63003, 'ANTIGA', 0)
ON CONFLICT DO NOTHING;

-- Synthetic supplier accounts of companies 1 and 2 and their last-level accounts open to suppliers.
INSERT INTO tavro_fis.conta_contabil (codigo_conta_contabil, conta, descricao, ativa, codigo_conta_pai, classificacao,
                                      tipo_classificacao, codigo_empresa)
VALUES (63000, '2105', 'FORNECEDORES NACIONAIS', 1, NULL, '2.1.05', 'P', 1),
       (63001, '2105001', 'FORNECEDORES DE GADO', 1, 63000, '2.1.05.001', 'P', 1),
       (63002, '2105002', 'FORNECEDORES DE INSUMOS', 1, 63000, '2.1.05.002', 'P', 1),
       (63010, '2205', 'FORNECEDORES ORVELO', 1, NULL, '2.2.05', 'P', 2),
       (63011, '2205001', 'FORNECEDORES DE GADO ORVELO', 1, 63010, '2.2.05.001', 'P', 2)
ON CONFLICT DO NOTHING;

INSERT INTO tavro_fis.conta_contabil_fornecedor (codigo_conta_contabil) VALUES (63001), (63002), (63011) ON CONFLICT DO NOTHING;

INSERT INTO tavro_fis.filial (codigo_empresa, codigo_empresa_filial) VALUES (1, 2) ON CONFLICT DO NOTHING;

INSERT INTO tavro_fis.parametros (codigo_empresa, criar_conta_analit_fornecedor, utiliza_contas_analiticas, tipo_classificacao_fornec)
VALUES (1, 1, 1, 'P')
ON CONFLICT (codigo_empresa) DO UPDATE
   SET criar_conta_analit_fornecedor = 1, utiliza_contas_analiticas = 1, tipo_classificacao_fornec = 'P';

UPDATE tavro_mat.fornecedor
   SET nome_vendedor = 'CARLOS MENDES', forma_lancamento = 'P', tipo_chave = '02', chave_pix = 'financeiro@serrano.com.br',
       codigo_banco = 341, codigo_agencia = '0912', conta_corrente_fornecedor = '45120-3', tipo_conta = 1,
       id_tipo_fornecedor = 63001, id_layout_ordem_compra = 63001, tipo_fornecedor = 'P', situacao = 'A', sif = '1234',
       forma_envio_cotacao = 'M', orgao_sanitario = 'SIF', forma_recepcao_prod_mat = 0,
       id_layout_arquivo_exp_rec = 63001, forma_calculo_difal = 'U', balanco_atual = 'B', balanco_ultimo = 'O', balanco_penultimo = 'B',
       preco_justo = 8, qualidade = 9, pontualidade = 7, atendimento = 9, indice_desempenho = 8.25, natureza_estabelecimento = 0
 WHERE id_entidade = 900001 AND nome_vendedor IS NULL;

INSERT INTO tavro_mat.historico_bloqueio_fornecedor (data, motivo, tipo, usuario, codigo_fornecedor)
SELECT v.d, v.m, v.t, 'DEMO', 900001
  FROM (VALUES (TIMESTAMP '2024-03-04 08:30', 'ENTREGA FORA DO PRAZO', 'B'),
               (TIMESTAMP '2024-03-20 14:10', 'ACORDO DE ENTREGA FIRMADO', 'D')) AS v (d, m, t)
 WHERE NOT EXISTS (SELECT 1 FROM tavro_mat.historico_bloqueio_fornecedor WHERE codigo_fornecedor = 900001);

INSERT INTO tavro_fis.parametro_fornecedor (id_parametro_fornecedor, codigo_fornecedor, codigo_empresa, codigo_conta_contabil)
VALUES (63001, 900001, 2, 63011)
ON CONFLICT DO NOTHING;

INSERT INTO tavro_mat.conta_categoria (sequencial_conta_categoria, codigo_fornecedor, codigo_empresa, sequencial_categoria_entrada,
                                       codigo_conta_contabil, id_historico)
VALUES (63001, 900001, NULL, 63001, 63001, 63001), (63002, 900001, 2, 63002, 63011, NULL)
ON CONFLICT DO NOTHING;

INSERT INTO tavro_fin.conta_corrente_entidade (id_conta_corrente_entidade, codigo_banco, id_entidade, conta, agencia, nome, ativa,
                                               digito_conta, digito_agencia, tipo_conta, cnpj_cpf_favorecido, tipo_pessoa_favorecido,
                                               beneficiario_terceiro)
VALUES (63001, 341, 900001, '45120', '0912', 'FRIGORÍFICO SERRANO LTDA', 1, '3', NULL, 1, '11222333000181', 'J', 0),
       (63002, 1, 900001, '10233', '3069', 'FRIGORÍFICO SERRANO LTDA', 0, '9', '1', 2, '11222333000181', 'J', 0)
ON CONFLICT DO NOTHING;

INSERT INTO tavro_mat.ocorrencia_fornecedor (id_ocorrencia_fornecedor, codigo_fornecedor, usuario, data_criacao, usuario_leitura,
                                            data_leitura, historico)
VALUES (63001, 900001, 'DEMO', TIMESTAMP '2024-03-04 00:00', 'DEMO', TIMESTAMP '2024-03-05 09:15',
        'LOTE ENTREGUE COM DOIS DIAS DE ATRASO.'),
       (63002, 900001, 'DEMO', TIMESTAMP '2024-05-10 00:00', NULL, NULL, 'PEDIR LAUDO SANITÁRIO DA PRÓXIMA CARGA.')
ON CONFLICT DO NOTHING;

INSERT INTO tavro_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('TON', 'TONELADA') ON CONFLICT DO NOTHING;

INSERT INTO tavro_mat.armazem (id_armazem, codigo_fornecedor, nome, endereco, bairro, cep, cidade, estado, fone, observacao,
                               capacidade_armazenamento, unidade_medida)
VALUES (63001, 900001, 'ARMAZÉM SERRANO 1', 'RUA XV DE NOVEMBRO', 'CENTRO', '89010-025', 'BLUMENAU', 'SC', '4733221100',
        'RECEBE GRÃOS A GRANEL', 1250.5, 'TON')
ON CONFLICT DO NOTHING;

SELECT setval('tavro_mat.sq_id_armazem', greatest((SELECT max(id_armazem) FROM tavro_mat.armazem), 1)::bigint);
SELECT setval('tavro_mat.sq_ocorrencia_fornecedor',
              greatest((SELECT max(id_ocorrencia_fornecedor) FROM tavro_mat.ocorrencia_fornecedor), 1)::bigint);
SELECT setval('tavro_mat.sq_conta_categoria', greatest((SELECT max(sequencial_conta_categoria) FROM tavro_mat.conta_categoria), 1)::bigint);
SELECT setval('tavro_fis.sq_parametro_fornecedor',
              greatest((SELECT max(id_parametro_fornecedor) FROM tavro_fis.parametro_fornecedor), 1)::bigint);
SELECT setval('tavro_fin.sq_conta_corrente_entidade',
              greatest((SELECT max(id_conta_corrente_entidade) FROM tavro_fin.conta_corrente_entidade), 1)::bigint);

-- Supply: two families with two groups each; the supplier delivers three of the groups, all the
-- materials of "CAIXAS", one of "FILMES" and none yet of "CONDIMENTOS".
INSERT INTO tavro_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('UN', 'UNIDADE'), ('RL', 'ROLO'), ('KG', 'QUILOGRAMA')
ON CONFLICT DO NOTHING;
INSERT INTO tavro_mat.familia (codigo_familia, nome) VALUES (6301, 'EMBALAGENS'), (6302, 'INSUMOS INDUSTRIAIS') ON CONFLICT DO NOTHING;
INSERT INTO tavro_mat.grupo (codigo_familia, codigo_grupo, nome, ativo) VALUES
    (6301, 1, 'CAIXAS', 1), (6301, 2, 'FILMES', 1), (6302, 1, 'CONDIMENTOS', 1), (6302, 2, 'PRODUTOS DE LIMPEZA', 1)
ON CONFLICT DO NOTHING;
INSERT INTO tavro_mat.material (codigo_material, nome, codigo_unidade_medida, codigo_familia, codigo_grupo) VALUES
    (630101, 'CAIXA DE PAPELÃO 20 KG', 'UN', 6301, 1), (630102, 'CAIXA DE PAPELÃO 10 KG', 'UN', 6301, 1),
    (630201, 'FILME STRETCH 500 MM', 'RL', 6301, 2), (630202, 'FILME SHRINK 600 MM', 'RL', 6301, 2),
    (630301, 'SAL REFINADO', 'KG', 6302, 1), (630302, 'PIMENTA DO REINO MOÍDA', 'KG', 6302, 1)
ON CONFLICT DO NOTHING;
INSERT INTO tavro_mat.grupo_fornecedor (codigo_fornecedor, codigo_familia, codigo_grupo) VALUES
    (900001, 6301, 1), (900001, 6301, 2), (900001, 6302, 1)
ON CONFLICT DO NOTHING;
INSERT INTO tavro_mat.material_fornecedor (sequencial_material_fornecedor, codigo_fornecedor, codigo_material, codigo_unidade_medida,
                                           codigo_material_fornecedor, descricao)
VALUES (63001, 900001, 630101, 'UN', 'CX-20', 'CAIXA MASTER 20KG'), (63002, 900001, 630102, 'UN', 'CX-10', 'CAIXA MASTER 10KG'),
       (63003, 900001, 630201, 'RL', 'ST-500', 'STRETCH 500MM 25MIC')
ON CONFLICT DO NOTHING;
SELECT setval('tavro_mat.sq_material_fornecedor',
              greatest((SELECT max(sequencial_material_fornecedor) FROM tavro_mat.material_fornecedor), 1)::bigint);
