-- Demo standalone (manual) notes: brusqal (1), the orvelo plants taquemo (4) and brenoca (5),
-- lunavex (8) and lunavex north (9), with their customers' entities, items, titles and tax lines.

INSERT INTO tavro_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, rg_inscricao, cep, endereco, numero,
                                bairro, cidade, uf, fone) VALUES
    (9501, 1501, 'MERCADO BOM PRECO LTDA', '04.252.011/0001-10', '254789123', '88350-000', 'AV. BEIRA RIO', '1500',
     'CENTRO', 'BRUSQUE', 'SC', '4733511200'),
    (9502, 1502, 'SUPERMERCADOS NORTE S/A', '11.444.777/0001-61', '131456789110', '78055-500', 'ROD. BR 163', 'KM 12',
     'DISTRITO INDUSTRIAL', 'CUIABA', 'MT', '6536240000'),
    (9503, 1503, 'PADARIA E CONFEITARIA CENTRAL LTDA', '04.252.011/0001-10', '9012345678', '80020-310',
     'RUA XV DE NOVEMBRO', '800', 'CENTRO', 'CURITIBA', 'PR', '4133220000')
ON CONFLICT (id_entidade) DO NOTHING;

INSERT INTO tavro_fin.cliente (codigo_cliente, nome, razao_social, tipo_pessoa, cgc, uf, id_entidade) VALUES
    (1501, 'MERCADO BOM PRECO', 'MERCADO BOM PRECO LTDA', 'J', '04252011000110', 'SC', 9501),
    (1502, 'SUPERMERCADOS NORTE', 'SUPERMERCADOS NORTE S/A', 'J', '11444777000161', 'MT', 9502)
ON CONFLICT (codigo_cliente) DO NOTHING;

INSERT INTO tavro_ven.categoria_pedido (codigo_categoria, descricao, serie, especie, sequencial_categoria_pedido) VALUES
    (150, 'VENDA MANUAL', 'U', 'NF', 150)
ON CONFLICT (codigo_categoria) DO NOTHING;
INSERT INTO tavro_fin.especie_titulo (sequencial_especie_titulo, descricao) VALUES (1, 'DUPLICATA')
ON CONFLICT (sequencial_especie_titulo) DO NOTHING;

-- The notes: own numbers for brusqal and the orvelo plants, none for the lunavex firms (the
-- sequence numbers them).
INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, nota_saida, situacao, codigo_empresa, codigo_cliente, origem,
                                  sequencial_categoria_pedido, codigo_natureza_operacao, descricao_natureza_operacao,
                                  data_emissao, data_saida, tipo_frete, codigo_transportadora, placa_veiculo,
                                  quantidade_volumes, especie_volumes, peso_bruto, peso_liquido, base_icms, imposto_icms,
                                  total_produtos, valor_total, frete, despesas_acessorias, aliquota_icms,
                                  observacoes_corpo, observacoes_adicionais) VALUES
    (2001, 3999, 'G', 1, 1501, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-15',
     DATE '2026-12-15', 'C', 31, 'MLK4J21', 12, 'CAIXAS', 260, 240, 3000, 360, 3000, 3000, 150, 0, 12,
     'PEDIDO MANUAL DO CLIENTE', NULL),
    (2002, 299, 'G', 4, 1502, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-15',
     DATE '2026-12-15', 'F', NULL, NULL, 20, 'CAIXAS', 510, 500, 5000, 600, 5000, 5000, 0, 0, 12,
     'MERCADORIA CONFERIDA NA SAIDA', 'ENTREGA NO CENTRO DE DISTRIBUICAO DO CLIENTE, DOCA 4'),
    (2003, 59, 'G', 5, 1502, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-15',
     DATE '2026-12-15', 'F', 31, 'MLK4J21', 8, 'CAIXAS', 210, 200, 2000, 240, 2000, 2000, 0, 0, 12, NULL, NULL),
    (2004, NULL, 'G', 8, 1502, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-15',
     DATE '2026-12-15', 'F', 31, 'MLK4J21', 30, 'CAIXAS', 760, 750, 7500, 900, 7500, 7500, 0, 0, 12,
     'NOTA MANUAL DE VENDA', 'ENTREGAR ATE AS 17 HORAS'),
    (2005, NULL, 'G', 8, 1501, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-15',
     DATE '2026-12-15', 'F', NULL, NULL, 3, 'CAIXAS', 35, 30, 300, 36, 300, 300, 0, 0, 12, NULL, NULL),
    (2006, NULL, 'G', 9, 1502, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-15',
     DATE '2026-12-15', 'F', 31, 'MLK4J21', 12, 'CAIXAS', 610, 600, 6000, 720, 6000, 6000, 0, 0, 12,
     'NOTA MANUAL DE VENDA', NULL)
ON CONFLICT (sequencial_nota_saida) DO NOTHING;

-- Items: 3 for brusqal, 5 for taquemo (one of two lines), 3 for brenoca, 15 and 3 for lunavex (the
-- first carried over to a second page), 12 for lunavex north (carried over).
INSERT INTO tavro_mat.item_nota_servico (id_item_nota_servico, sequencial_nota_saida, item, codigo_produto, descricao,
                                         codigo_unidade_medida, quantidade, peso, valor_unitario, valor_total, icms,
                                         codigo_situacao_tributaria)
SELECT n.nota * 100 + i, n.nota, i, (ARRAY[1010, 1020, 1030, 2010])[1 + i % 4],
       CASE WHEN n.nota = 2002 AND i = 2 THEN 'PICANHA BOVINA RESFRIADA EMBALADA A VACUO EM PECAS DE 1,2 KG APROXIMADAMENTE'
            ELSE (ARRAY['PICANHA BOVINA RESFRIADA', 'ALCATRA BOVINA RESFRIADA', 'CONTRA FILE BOVINO RESFRIADO',
                        'COSTELA BOVINA CONGELADA'])[1 + i % 4] END,
       'KG', 10, 100, 10, n.total / n.itens, 12, '000'
  FROM (VALUES (2001, 3, 3000), (2002, 5, 5000), (2003, 3, 2000), (2004, 15, 7500), (2005, 3, 300),
               (2006, 12, 6000)) AS n(nota, itens, total),
       generate_series(1, n.itens) AS i
ON CONFLICT (id_item_nota_servico) DO NOTHING;

-- Titles: two for brusqal, five for taquemo, two for lunavex.
INSERT INTO tavro_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, data_vencimento, valor,
                                      sequencial_especie_titulo)
SELECT t.nota * 100 + t.parcela, 'M' || t.nota || '-' || t.parcela, DATE '2026-12-15' + 30 * t.parcela, t.valor, 1
  FROM (VALUES (2001, 1, 1500), (2001, 2, 1500), (2002, 1, 1000), (2002, 2, 1000), (2002, 3, 1000), (2002, 4, 1000),
               (2002, 5, 1000), (2004, 1, 3750), (2004, 2, 3750)) AS t(nota, parcela, valor)
ON CONFLICT (sequencial_titulo_receber) DO NOTHING;
INSERT INTO tavro_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_pedido, sequencial_nota_saida)
SELECT sequencial_titulo_receber, sequencial_titulo_receber / 100, sequencial_titulo_receber / 100
  FROM tavro_fin.titulo_receber WHERE sequencial_titulo_receber BETWEEN 200101 AND 200699
ON CONFLICT DO NOTHING;

INSERT INTO tavro_fis.tributacao_saida (sequencial_nota_saida, codigo_tipo_imposto, codigo_tipo_tributacao,
                                        codigo_natureza_operacao, base_calculo, aliquota, imposto_debitado, observacoes)
SELECT n, 1, 1, '5101', 5000, 12, 600, 'ICMS NORMAL' FROM (VALUES (2002), (2003)) AS v(n)
 WHERE NOT EXISTS (SELECT 1 FROM tavro_fis.tributacao_saida WHERE sequencial_nota_saida = v.n);

-- grafelo (13): a note of 5 items, a discount and 2 titles, printed as its own printer text.
INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, uf, sif) VALUES (13, 'GRAFELO ALIMENTOS LTDA', 'PR', NULL)
ON CONFLICT (codigo_empresa) DO NOTHING;
INSERT INTO tavro_mat.nota_saida_sequencia (codigo_empresa, sequencia_nota) VALUES (13, 1500)
ON CONFLICT (codigo_empresa) DO NOTHING;
INSERT INTO tavro_fin.cliente (codigo_cliente, nome, razao_social, tipo_pessoa, cgc, inscricao_estadual, endereco, numero,
                               bairro, cep, cidade, uf, id_entidade) VALUES
    (1503, 'PADARIA CENTRAL', 'PADARIA E CONFEITARIA CENTRAL LTDA', 'J', '04252011000110', '9012345678', 'RUA XV DE NOVEMBRO',
     '800', 'CENTRO', '80020-310', 'CURITIBA', 'PR', 9503)
ON CONFLICT (codigo_cliente) DO NOTHING;
INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, nota_saida, situacao, codigo_empresa, codigo_cliente, origem,
                                  sequencial_categoria_pedido, codigo_natureza_operacao, descricao_natureza_operacao,
                                  data_emissao, data_saida, tipo_frete, valor_total, total_produtos, observacoes_corpo)
VALUES (2007, 1401, 'G', 13, 1503, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-15',
        DATE '2026-12-15', 'F', 1450, 1500, 'ENTREGA PELA MANHA')
ON CONFLICT (sequencial_nota_saida) DO NOTHING;
INSERT INTO tavro_mat.item_nota_servico (id_item_nota_servico, sequencial_nota_saida, item, codigo_produto, descricao,
                                         codigo_unidade_medida, quantidade, peso, valor_unitario, valor_total)
SELECT 200700 + i, 2007, i, 1000 + i, 'LINGUICA TOSCANA ' || i, 'KG', 30, 30, 10, 300
  FROM generate_series(1, 5) AS i
ON CONFLICT (id_item_nota_servico) DO NOTHING;
INSERT INTO tavro_mat.nota_saida_desconto (sequencial_nota_saida, tipo, percentual, valor)
SELECT 2007, 'PR', 3.33, 50 WHERE NOT EXISTS (SELECT 1 FROM tavro_mat.nota_saida_desconto WHERE sequencial_nota_saida = 2007);
INSERT INTO tavro_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, data_vencimento, valor, sequencial_especie_titulo)
VALUES (200701, '1401-1', DATE '2027-01-14', 725, 1), (200702, '1401-2', DATE '2027-02-13', 725, 1)
ON CONFLICT (sequencial_titulo_receber) DO NOTHING;
INSERT INTO tavro_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_pedido, sequencial_nota_saida)
VALUES (200701, 2007, 2007), (200702, 2007, 2007)
ON CONFLICT DO NOTHING;

-- pelvo (14): 12 products carried over to a second page, 3 services (one with withheld income tax).
INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, uf, sif) VALUES (14, 'PELVO CARNES LTDA', 'SP', '1414')
ON CONFLICT (codigo_empresa) DO NOTHING;
INSERT INTO tavro_mat.nota_saida_sequencia (codigo_empresa, sequencia_nota) VALUES (14, 700)
ON CONFLICT (codigo_empresa) DO NOTHING;
INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, nota_saida, situacao, codigo_empresa, codigo_cliente, origem,
                                  sequencial_categoria_pedido, codigo_natureza_operacao, descricao_natureza_operacao,
                                  data_emissao, data_saida, tipo_frete, codigo_transportadora, placa_veiculo,
                                  quantidade_volumes, especie_volumes, peso_bruto, peso_liquido, base_icms, imposto_icms,
                                  total_produtos, valor_total, frete, despesas_acessorias, aliquota_icms,
                                  observacoes_corpo, observacoes_adicionais) VALUES
    (2008, 655, 'G', 14, 1502, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-15',
     DATE '2026-12-15', 'F', 31, 'MLK4J21', 12, 'CAIXAS', 130, 120, 1200, 144, 1200, 1500, 0, 0, 12,
     'PRODUTOS E SERVICOS DE DESOSSA', 'SERVICO PRESTADO NA UNIDADE DO CLIENTE')
ON CONFLICT (sequencial_nota_saida) DO NOTHING;
INSERT INTO tavro_mat.item_nota_servico (id_item_nota_servico, sequencial_nota_saida, item, codigo_produto, descricao,
                                         codigo_unidade_medida, quantidade, peso, valor_unitario, valor_total, icms,
                                         codigo_situacao_tributaria, tipo, irrf, iss)
SELECT 200800 + i, 2008, i, (ARRAY[1010, 1020, 1030, 2010])[1 + i % 4], 'CORTE BOVINO ' || i, 'KG', 10, 10, 10, 100, 12,
       '000', 'P', 0, 0
  FROM generate_series(1, 12) AS i
UNION ALL
SELECT 200850 + i, 2008, 12 + i, NULL, (ARRAY['DESOSSA DE DIANTEIRO', 'DESOSSA DE TRASEIRO',
       'EMBALAGEM A VACUO E ETIQUETAGEM DAS PECAS DESOSSADAS CONFORME O PADRAO DO CLIENTE, COM PESAGEM INDIVIDUAL'])[i],
       'UN', 1, 0, 100, 100, 0, '000', 'S', CASE WHEN i = 1 THEN 1.5 ELSE 0 END, 5
  FROM generate_series(1, 3) AS i
ON CONFLICT (id_item_nota_servico) DO NOTHING;
