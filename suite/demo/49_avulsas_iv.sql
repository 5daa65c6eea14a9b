-- Demo standalone (manual) notes of bolsaro and ternova (company 53), a bolsaro selection of
-- company 3 (printed on pelvo's form), varmok and tolvane (company 54), a varmok selection of
-- company 6 (printed on the chemicals form), gavesto and serquim (company 55), with their customer, items, titles and tax lines.

INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, uf, sif) VALUES
    (53, 'BOLSARO ALIMENTOS LTDA', 'SC', '5353'),
    (54, 'VARMOK FRIGORIFICO LTDA', 'SP', '5454'),
    (55, 'GAVESTO CARNES LTDA', 'PR', '5555')
ON CONFLICT (codigo_empresa) DO NOTHING;
INSERT INTO tavro_mat.nota_saida_sequencia (codigo_empresa, sequencia_nota) VALUES (53, 68000), (54, 68000), (55, 68000)
ON CONFLICT (codigo_empresa) DO NOTHING;
-- Companies 3 and 6 are shared: their last numbers go at least to the numbers stored below.
INSERT INTO tavro_mat.nota_saida_sequencia (codigo_empresa, sequencia_nota) VALUES (3, 68003), (6, 68005)
ON CONFLICT (codigo_empresa) DO UPDATE
    SET sequencia_nota = GREATEST(tavro_mat.nota_saida_sequencia.sequencia_nota, EXCLUDED.sequencia_nota);

INSERT INTO tavro_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, rg_inscricao, cep, endereco, numero,
                                bairro, cidade, uf, fone) VALUES
    (68001, 68001, 'ATACADAO DAS CARNES LTDA', '07.526.557/0001-00', '255123456', '89010-000', 'RUA SETE DE SETEMBRO',
     '450', 'CENTRO', 'BLUMENAU', 'SC', '4733224400')
ON CONFLICT (id_entidade) DO NOTHING;
INSERT INTO tavro_fin.cliente (codigo_cliente, nome, razao_social, tipo_pessoa, cgc, inscricao_estadual, endereco, numero,
                               bairro, cep, cidade, uf, fone, id_entidade) VALUES
    (68001, 'ATACADAO DAS CARNES', 'ATACADAO DAS CARNES LTDA', 'J', '07526557000100', '255123456', 'RUA SETE DE SETEMBRO',
     '450', 'CENTRO', '89010-000', 'BLUMENAU', 'SC', '4733224400', 68001)
ON CONFLICT (codigo_cliente) DO NOTHING;
INSERT INTO tavro_ven.categoria_pedido (codigo_categoria, descricao, serie, especie, sequencial_categoria_pedido) VALUES
    (150, 'VENDA MANUAL', 'U', 'NF', 150)
ON CONFLICT (codigo_categoria) DO NOTHING;
INSERT INTO tavro_fin.especie_titulo (sequencial_especie_titulo, descricao) VALUES (1, 'DUPLICATA')
ON CONFLICT (sequencial_especie_titulo) DO NOTHING;

INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, nota_saida, situacao, codigo_empresa, codigo_cliente, origem,
                                  sequencial_categoria_pedido, codigo_natureza_operacao, descricao_natureza_operacao,
                                  data_emissao, data_saida, tipo_frete, codigo_transportadora, placa_veiculo,
                                  quantidade_volumes, especie_volumes, peso_bruto, peso_liquido, base_icms, imposto_icms,
                                  total_produtos, valor_total, frete, despesas_acessorias, aliquota_icms,
                                  observacoes_corpo, observacoes_adicionais) VALUES
    -- bolsaro: 6 items (one of two lines), 2 titles, freight paid by the customer
    (68001, 68001, 'G', 53, 68001, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-15',
     DATE '2026-12-16', 'F', 31, 'MLK4J21', 14, 'CAIXAS', 320, 300, 3000, 360, 3000, 3080, 80, 0, 12,
     'MERCADORIA CONFERIDA E LACRADA NA EXPEDICAO',
     'ENTREGA NA DOCA 2 DO CENTRO DE DISTRIBUICAO, DE SEGUNDA A SEXTA-FEIRA, DAS 7 AS 16 HORAS, COM AGENDAMENTO PREVIO'),
    -- ternova: 4 items, 1 title, freight by the issuer
    (68002, 68002, 'G', 53, 68001, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-15',
     DATE '2026-12-16', 'C', 31, 'MLK4J21', 8, 'CAIXAS', 210, 200, 2000, 240, 2000, 2000, 0, 0, 12,
     'PEDIDO MANUAL DO CLIENTE', NULL),
    -- company 3, selected on bolsaro's screen: printed on pelvo's form
    (68003, 68003, 'G', 3, 68001, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-15',
     DATE '2026-12-16', 'F', 31, 'MLK4J21', 5, 'CAIXAS', 110, 100, 1000, 120, 1000, 1000, 0, 0, 12,
     'NOTA MANUAL DA FILIAL 3', NULL),
    -- varmok: 14 items carried over to a second page, one of them a text line
    (68004, 68004, 'G', 54, 68001, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-15',
     DATE '2026-12-16', 'F', 31, 'MLK4J21', 20, 'CAIXAS', 720, 700, 7000, 840, 7000, 7000, 0, 0, 12,
     'MERCADORIA CONFERIDA NA SAIDA', 'ENTREGA AGENDADA PELO CLIENTE'),
    -- company 6, selected on varmok's screen: printed on the chemicals form
    (68005, 68005, 'G', 6, 68001, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-15',
     DATE '2026-12-16', 'F', 31, 'MLK4J21', 4, 'BOMBONAS', 210, 200, 2000, 240, 2000, 2000, 0, 0, 12,
     'PRODUTO QUIMICO DE LIMPEZA INDUSTRIAL', NULL),
    -- tolvane: 12 items carried over to a second page
    (68006, 68006, 'G', 54, 68001, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-15',
     DATE '2026-12-16', 'F', 31, 'MLK4J21', 24, 'CAIXAS', 610, 600, 6000, 720, 6000, 6000, 0, 0, 12,
     'MERCADORIA CONFERIDA NA SAIDA', 'ENTREGA NO DEPOSITO CENTRAL DO CLIENTE'),
    -- gavesto: 16 items carried over to a second page, three bills two a line
    (68007, 68007, 'G', 55, 68001, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-15',
     DATE '2026-12-16', 'F', 31, 'MLK4J21', 30, 'CAIXAS', 810, 800, 8000, 960, 8000, 8000, 0, 0, 12,
     'MERCADORIA CONFERIDA NA SAIDA, TRANSPORTE REFRIGERADO A MENOS DE 4 GRAUS', NULL),
    -- serquim: 12 products and 3 services (one with withheld income tax), carried over to a second sheet
    (68008, 68008, 'G', 55, 68001, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-15',
     DATE '2026-12-16', 'F', 31, 'MLK4J21', 12, 'CAIXAS', 130, 120, 1200, 144, 1200, 1500, 0, 0, 12,
     'PRODUTOS E SERVICOS DE DESOSSA', 'SERVICO PRESTADO NA UNIDADE DO CLIENTE')
ON CONFLICT (sequencial_nota_saida) DO NOTHING;

INSERT INTO tavro_mat.item_nota_servico (id_item_nota_servico, sequencial_nota_saida, item, codigo_produto, descricao,
                                         codigo_unidade_medida, quantidade, peso, valor_unitario, valor_total, icms,
                                         codigo_situacao_tributaria, tipo)
SELECT n.nota * 100 + i, n.nota, i, (ARRAY[1010, 1020, 1030, 2010])[1 + i % 4],
       CASE WHEN n.nota IN (68001, 68004) AND i = 2
            THEN 'PICANHA BOVINA RESFRIADA EMBALADA A VACUO EM PECAS DE 1,2 KG APROXIMADAMENTE'
            WHEN n.nota = 68005 THEN 'DETERGENTE ALCALINO CLORADO PARA LIMPEZA DE EQUIPAMENTOS ' || i
            ELSE (ARRAY['PICANHA BOVINA RESFRIADA', 'ALCATRA BOVINA RESFRIADA', 'CONTRA FILE BOVINO RESFRIADO',
                        'COSTELA BOVINA CONGELADA'])[1 + i % 4] END,
       'KG', CASE WHEN n.nota = 68004 AND i = 7 THEN 0 ELSE 10 END, 50, 10, n.total / n.itens, 12, '000', 'P'
  FROM (VALUES (68001, 6, 3000), (68002, 4, 2000), (68003, 3, 1000), (68004, 14, 7000), (68005, 2, 2000),
               (68006, 12, 6000), (68007, 16, 8000))
           AS n(nota, itens, total),
       generate_series(1, n.itens) AS i
ON CONFLICT (id_item_nota_servico) DO NOTHING;
INSERT INTO tavro_mat.item_nota_servico (id_item_nota_servico, sequencial_nota_saida, item, codigo_produto, descricao,
                                         codigo_unidade_medida, quantidade, peso, valor_unitario, valor_total, icms,
                                         codigo_situacao_tributaria, tipo, irrf, iss)
SELECT 6800800 + i, 68008, i, (ARRAY[1010, 1020, 1030, 2010])[1 + i % 4], 'CORTE BOVINO ' || i, 'KG', 10, 10, 10, 100,
       12, '000', 'P', 0, 0
  FROM generate_series(1, 12) AS i
UNION ALL
SELECT 6800850 + i, 68008, 12 + i, NULL, (ARRAY['DESOSSA DE DIANTEIRO', 'DESOSSA DE TRASEIRO',
       'EMBALAGEM A VACUO E ETIQUETAGEM DAS PECAS DESOSSADAS'])[i], 'UN', 1, 0, 100, 100, 0, '000', 'S',
       CASE WHEN i = 1 THEN 1.5 ELSE 0 END, 5
  FROM generate_series(1, 3) AS i
ON CONFLICT (id_item_nota_servico) DO NOTHING;

INSERT INTO tavro_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, data_vencimento, valor,
                                      sequencial_especie_titulo)
SELECT t.nota * 100 + t.parcela, 'M' || t.nota || '-' || t.parcela, DATE '2026-12-15' + 30 * t.parcela, t.valor, 1
  FROM (VALUES (68001, 1, 1540), (68001, 2, 1540), (68002, 1, 2000), (68005, 1, 1000), (68005, 2, 1000),
               (68007, 1, 2000), (68007, 2, 3000), (68007, 3, 3000), (68008, 1, 750), (68008, 2, 750))
           AS t(nota, parcela, valor)
ON CONFLICT (sequencial_titulo_receber) DO NOTHING;
INSERT INTO tavro_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_pedido, sequencial_nota_saida)
SELECT sequencial_titulo_receber, sequencial_titulo_receber / 100, sequencial_titulo_receber / 100
  FROM tavro_fin.titulo_receber WHERE sequencial_titulo_receber BETWEEN 6800100 AND 6899999
ON CONFLICT DO NOTHING;

INSERT INTO tavro_fis.tributacao_saida (sequencial_nota_saida, codigo_tipo_imposto, codigo_tipo_tributacao,
                                        codigo_natureza_operacao, base_calculo, aliquota, imposto_debitado, observacoes)
SELECT n, 1, 1, '5101', 3000, 12, 360, 'ICMS NORMAL' FROM (VALUES (68001), (68002), (68004), (68005), (68006)) AS v(n)
 WHERE NOT EXISTS (SELECT 1 FROM tavro_fis.tributacao_saida WHERE sequencial_nota_saida = v.n);
