-- Demo standalone (manual) notes, by firm and form.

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

-- Demo standalone (manual) notes of orvelo (2), and a selection of the taquemo plant (4) with a note
-- of brusqal (1) that orvelo's form hands whole to the taquemo form.
INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, nota_saida, situacao, codigo_empresa, codigo_cliente, origem,
                                  sequencial_categoria_pedido, codigo_natureza_operacao, descricao_natureza_operacao,
                                  data_emissao, data_saida, tipo_frete, codigo_transportadora, placa_veiculo,
                                  quantidade_volumes, especie_volumes, peso_bruto, peso_liquido, base_icms, imposto_icms,
                                  total_produtos, valor_total, frete, despesas_acessorias, aliquota_icms,
                                  observacoes_corpo, observacoes_adicionais) VALUES
    (2150, 391, 'G', 4, 1502, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-16',
     DATE '2026-12-16', 'F', 31, 'MLK4J21', 10, 'CAIXAS', 410, 400, 4000, 480, 4000, 4000, 0, 0, 12, NULL, NULL),
    (2151, 18001, 'G', 2, 1502, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-16',
     DATE '2026-12-16', 'C', 31, 'MLK4J21', 14, 'CAIXAS', 720, 700, 7003.5, 840.42, 7003.5, 7153.5, 150, 0, 12,
     'PEDIDO MANUAL DO CLIENTE, ENTREGA PROGRAMADA', 'ENTREGA NO CENTRO DE DISTRIBUICAO DO CLIENTE, DOCA 2, DAS 6 AS 14 HORAS'),
    (2152, 3950, 'G', 1, 1501, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-16',
     DATE '2026-12-16', 'F', NULL, NULL, 2, 'CAIXAS', 25, 20, 200, 24, 200, 200, 0, 0, 12, NULL, NULL)
ON CONFLICT (sequencial_nota_saida) DO NOTHING;

-- Items: 6 for orvelo (one description of three lines), 2 for the taquemo note, 1 for brusqal's.
INSERT INTO tavro_mat.item_nota_servico (id_item_nota_servico, sequencial_nota_saida, item, codigo_produto, descricao,
                                         codigo_unidade_medida, quantidade, peso, valor_unitario, valor_total, icms,
                                         codigo_situacao_tributaria)
SELECT n.nota * 100 + i, n.nota, i, (ARRAY[1010, 1020, 1030, 2010])[1 + i % 4],
       CASE WHEN n.nota = 2151 AND i = 3
            THEN 'CONTRA FILE BOVINO RESFRIADO EMBALADO A VACUO EM PECAS INTEIRAS DE APROXIMADAMENTE 4 KG, CAIXAS DE 20 KG'
            ELSE (ARRAY['PICANHA BOVINA RESFRIADA', 'ALCATRA BOVINA RESFRIADA', 'CONTRA FILE BOVINO RESFRIADO',
                        'COSTELA BOVINA CONGELADA'])[1 + i % 4] END,
       'KG', 10, 100, 10, n.total / n.itens, 12, '000'
  FROM (VALUES (2150, 2, 4000), (2151, 6, 7003.5), (2152, 1, 200)) AS n(nota, itens, total),
       generate_series(1, n.itens) AS i
ON CONFLICT (id_item_nota_servico) DO NOTHING;

-- Titles: seven for orvelo (five print), one for the taquemo note.
INSERT INTO tavro_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, data_vencimento, valor,
                                      sequencial_especie_titulo)
SELECT t.nota * 100 + t.parcela, 'M' || t.nota || '-' || t.parcela, DATE '2026-12-16' + 15 * t.parcela, t.valor, 1
  FROM (VALUES (2151, 1, 1021.93), (2151, 2, 1021.93), (2151, 3, 1021.93), (2151, 4, 1021.93), (2151, 5, 1021.93),
               (2151, 6, 1021.93), (2151, 7, 1021.92), (2150, 1, 4000)) AS t(nota, parcela, valor)
ON CONFLICT (sequencial_titulo_receber) DO NOTHING;

INSERT INTO tavro_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_pedido, sequencial_nota_saida)
SELECT t.nota * 100 + t.parcela, t.nota, t.nota
  FROM (VALUES (2151, 1), (2151, 2), (2151, 3), (2151, 4), (2151, 5), (2151, 6), (2151, 7), (2150, 1)) AS t(nota, parcela)
ON CONFLICT DO NOTHING;

-- Demo standalone (manual) notes of the continuous forms: orvelo's (company 2), the pelumar (11)
-- and sotavi (12) plants and Crestais Jorvina (47), each long enough to carry over to a second
-- page, with bills, tax lines and classifications.
INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, nota_saida, situacao, codigo_empresa, codigo_cliente, origem,
                                  sequencial_categoria_pedido, codigo_natureza_operacao, descricao_natureza_operacao,
                                  data_emissao, data_saida, tipo_frete, codigo_transportadora, placa_veiculo,
                                  quantidade_volumes, especie_volumes, peso_bruto, peso_liquido, base_icms, imposto_icms,
                                  total_produtos, valor_total, frete, despesas_acessorias, aliquota_icms,
                                  observacoes_corpo, observacoes_adicionais) VALUES
    (66001, 66001, 'G', 2, 1502, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-16',
     DATE '2026-12-16', 'C', 31, 'MLK4J21', 30, 'CAIXAS', 620, 600, 6000, 720, 6000, 6120, 120, 0, 12,
     'PEDIDO MANUAL DO CLIENTE, ENTREGA PROGRAMADA',
     'ENTREGA NO CENTRO DE DISTRIBUICAO DO CLIENTE, DOCA 2, DAS 6 AS 14 HORAS, AGENDAR COM 24 HORAS DE ANTECEDENCIA'),
    (66002, 66002, 'G', 11, 1501, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-16',
     DATE '2026-12-16', 'F', 31, 'MLK4J21', 28, 'CAIXAS', 580, 560, 5600, 672, 5600, 5600, 0, 0, 12,
     'PEDIDO MANUAL DO CLIENTE', NULL),
    (66003, 66003, 'G', 12, 1502, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-16',
     DATE '2026-12-16', 'C', 31, 'MLK4J21', 30, 'CAIXAS', 620, 600, 6000, 720, 6000, 6080, 80, 0, 12, NULL,
     'MERCADORIA PARA REVENDA'),
    (66004, 66004, 'G', 47, 1501, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-16',
     DATE '2026-12-16', 'F', NULL, NULL, 36, 'CAIXAS', 740, 720, 7200, 864, 7200, 7200, 0, 0, 12,
     'PEDIDO MANUAL DO CLIENTE', NULL)
ON CONFLICT (sequencial_nota_saida) DO NOTHING;

-- Items: 30, 28, 30 and 36, one of each note with a description of two lines.
INSERT INTO tavro_mat.item_nota_servico (id_item_nota_servico, sequencial_nota_saida, item, codigo_produto, descricao,
                                         codigo_unidade_medida, quantidade, peso, valor_unitario, valor_total, icms, ipi,
                                         codigo_situacao_tributaria)
SELECT n.nota * 100 + i, n.nota, i, (ARRAY[1010, 1020, 1030, 2010])[1 + i % 4],
       CASE WHEN i = 3
            THEN 'CONTRA FILE BOVINO RESFRIADO EMBALADO A VACUO EM PECAS INTEIRAS, CAIXAS DE 20 KG'
            ELSE (ARRAY['PICANHA BOVINA RESFRIADA', 'ALCATRA BOVINA RESFRIADA', 'CONTRA FILE BOVINO RESFRIADO',
                        'COSTELA BOVINA CONGELADA'])[1 + i % 4] END,
       'KG', 20, 20, 10, 200, 12, 0, '000'
  FROM (VALUES (66001, 30), (66002, 28), (66003, 30), (66004, 36)) AS n(nota, itens),
       generate_series(1, n.itens) AS i
ON CONFLICT (id_item_nota_servico) DO NOTHING;

-- Titles: eight for orvelo's, pelumar's and sotavi's notes (four, four and six print), six for
-- Crestais Jorvina's (a seventh would print on line 24, the form's first body line).
INSERT INTO tavro_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, data_vencimento, valor,
                                      sequencial_especie_titulo)
SELECT n.nota * 10 + p, 'M' || n.nota || '-' || p, DATE '2026-12-16' + 15 * p, round(n.total / n.parcelas, 2), 1
  FROM (VALUES (66001, 6120, 8), (66002, 5600, 8), (66003, 6080, 8), (66004, 7200, 6)) AS n(nota, total, parcelas),
       generate_series(1, n.parcelas) AS p
ON CONFLICT (sequencial_titulo_receber) DO NOTHING;

INSERT INTO tavro_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_pedido, sequencial_nota_saida)
SELECT n.nota * 10 + p, n.nota, n.nota
  FROM (VALUES (66001, 8), (66002, 8), (66003, 8), (66004, 6)) AS n(nota, parcelas), generate_series(1, n.parcelas) AS p
ON CONFLICT DO NOTHING;

-- Tax lines: two for each note.
INSERT INTO tavro_fis.tributacao_saida (sequencial_nota_saida, codigo_tipo_imposto, codigo_tipo_tributacao,
                                        codigo_natureza_operacao, base_calculo, aliquota, imposto_debitado, observacoes)
SELECT n.nota, 1, 1, t.natureza, t.base, 12, t.base * 0.12, t.texto
  FROM (VALUES (66001), (66002), (66003), (66004)) AS n(nota),
       (VALUES ('5101', 4000, 'ICMS NORMAL'), ('5102', 2000, 'ICMS REVENDA')) AS t(natureza, base, texto)
 WHERE NOT EXISTS (SELECT 1 FROM tavro_fis.tributacao_saida s WHERE s.sequencial_nota_saida = n.nota);

-- Demo standalone (manual) notes of lisardo (company 50, both layouts), novacor (51) and primora
-- (52): lisardo and novacor numbered from their sequences, primora with its own numbers; a
-- lisardo note on the rural property chosen on the screen, a novacor note on its own property.
INSERT INTO tavro_mat.nota_saida_sequencia (codigo_empresa, sequencia_nota) VALUES (50, 67000), (51, 67100), (52, 67200)
ON CONFLICT (codigo_empresa) DO UPDATE SET sequencia_nota = GREATEST(tavro_mat.nota_saida_sequencia.sequencia_nota,
                                                                    EXCLUDED.sequencia_nota);

-- A customer with its own address columns (lisardo prints the customer's), its entity (novacor
-- and primora print the entity's).
INSERT INTO tavro_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, rg_inscricao, cep, endereco, numero,
                                bairro, cidade, uf, fone) VALUES
    (67001, 67001, 'CASA DE CARNES GAUCHA LTDA', '92.754.738/0001-62', '0960012345', '90010-000', 'RUA DOS ANDRADAS',
     '1200', 'CENTRO HISTORICO', 'PORTO ALEGRE', 'RS', '5132251000')
ON CONFLICT (id_entidade) DO NOTHING;

INSERT INTO tavro_fin.cliente (codigo_cliente, nome, razao_social, tipo_pessoa, cgc, inscricao_estadual, endereco,
                               numero, bairro, cidade, cep, uf, fone, id_entidade) VALUES
    (67001, 'CASA DE CARNES GAUCHA', 'CASA DE CARNES GAUCHA LTDA', 'J', '92754738000162', '0960012345',
     'RUA DOS ANDRADAS', '1200', 'CENTRO HISTORICO', 'PORTO ALEGRE', '90010000', 'RS', '5132251000', 67001)
ON CONFLICT (codigo_cliente) DO NOTHING;

-- The carrier of the primora note and its entity (of no kind: its document prints as stored).
INSERT INTO tavro_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, uf) VALUES
    (67002, 67002, 'RODOFRIO TRANSPORTES LTDA', '76.535.764/0001-43', 'PR')
ON CONFLICT (id_entidade) DO NOTHING;

INSERT INTO tavro_ven.transportadora (codigo_transportadora, razao_social, cgc, endereco, numero, cidade, uf,
                                      inscricao_estadual, id_entidade) VALUES
    (67001, 'RODOFRIO TRANSPORTES LTDA', '76535764000143', 'AV. BRASIL', '4400', 'CASCAVEL', 'PR', '9012345678', 67002)
ON CONFLICT (codigo_transportadora) DO NOTHING;

-- The rural property chosen on the screen for the lisardo note, and novacor's note's own property.
INSERT INTO tavro_coop.propriedade_rural (id_propriedade_rural, nome, endereco, bairro, inscricao_produtor, cidade,
                                          cep, uf, cnpj) VALUES
    (67001, 'ESTANCIA SANTA CLARA', 'ESTRADA DO CERRO, KM 14', NULL, 'PR-0967001', 'BAGE', '96400000', 'RS', NULL)
ON CONFLICT (id_propriedade_rural) DO NOTHING;

INSERT INTO tavro_fin.cidade (id_cidade, descricao, uf) VALUES (67001, 'CONCORDIA', 'SC')
ON CONFLICT (id_cidade) DO NOTHING;

INSERT INTO tavro_fin.cep (cep, codigo_cidade) VALUES ('89700-000', 67001) ON CONFLICT (cep) DO NOTHING;

INSERT INTO tavro_pec.propriedade_rural (id_propriedade_rural, descricao, bairro, endereco, numero, cep,
                                         inscricao_produtor) VALUES
    (67011, 'GRANJA SANTA LUZIA', 'LINHA TIRADENTES', 'ESTRADA GERAL', 'S/N', '89700-000', 'PR-0967011')
ON CONFLICT (id_propriedade_rural) DO NOTHING;

-- The notes: lisardo's 16 items go over two forms, Lisardo novo's three carry their IPI, novacor's
-- 15 items go over two forms, primora's 18 items and observations over two.
INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, nota_saida, situacao, codigo_empresa, codigo_cliente, origem,
                                  sequencial_categoria_pedido, codigo_natureza_operacao, descricao_natureza_operacao,
                                  data_emissao, data_saida, tipo_frete, codigo_transportadora, placa_veiculo,
                                  quantidade_volumes, especie_volumes, peso_bruto, peso_liquido, base_icms, imposto_icms,
                                  total_produtos, valor_total, frete, despesas_acessorias, aliquota_icms, valor_ipi,
                                  observacoes_corpo, observacoes_adicionais, id_propriedade_rural) VALUES
    (67001, NULL, 'G', 50, 67001, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-16',
     TIMESTAMP '2026-12-16 07:30:00', 'F', 31, 'IAB7C12', 32, 'CAIXAS', 660, 640, 6400, 768, 6400, 6400, 0, 0, 12,
     0, 'MERCADORIA ENTREGUE NA ESTANCIA, RECEBIMENTO PELO CAPATAZ', NULL, NULL),
    (67002, NULL, 'G', 50, 67001, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-16',
     DATE '2026-12-16', 'C', 31, 'IAB7C12', 6, 'CAIXAS', 125, 120, 1200, 144, 1200, 1260, 0, 0, 12, 60,
     NULL, NULL, NULL),
    (67011, NULL, 'G', 51, 67001, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-16',
     DATE '2026-12-16', 'F', 31, 'MKZ3D45', 30, 'CAIXAS', 620, 600, 6000, 720, 6000, 6000, 0, 0, 12, 0,
     'ENTREGA NA GRANJA, ACESSO PELA LINHA TIRADENTES', 'PAGAMENTO EM CARTEIRA CONFORME CONTRATO DE FORNECIMENTO', 67011),
    (67021, 67201, 'G', 52, 67001, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-16',
     DATE '2026-12-16', 'F', 67001, 'AQX9E88', 36, 'CAIXAS', 740, 720, 7200, 864, 7200, 7200, 0, 0, 12, 0,
     'PEDIDO 88123 DO CLIENTE' || chr(13) || chr(10) || 'ENTREGA AGENDADA PARA AS 6 HORAS',
     'MERCADORIA TRANSPORTADA SOB REFRIGERACAO ENTRE 0 E 4 GRAUS CELSIUS, CONFORME LEGISLACAO SANITARIA VIGENTE', NULL)
ON CONFLICT (sequencial_nota_saida) DO NOTHING;

INSERT INTO tavro_mat.item_nota_servico (id_item_nota_servico, sequencial_nota_saida, item, codigo_produto, descricao,
                                         codigo_unidade_medida, quantidade, peso, valor_unitario, valor_total, icms,
                                         ipi, ipi_valor, codigo_situacao_tributaria)
SELECT n.nota * 100 + i, n.nota, i, (ARRAY[1010, 1020, 1030, 2010])[1 + i % 4],
       CASE WHEN i = 2
            THEN 'CONTRA FILE BOVINO RESFRIADO EMBALADO A VACUO EM PECAS INTEIRAS DE APROXIMADAMENTE 4 KG'
            ELSE (ARRAY['PICANHA BOVINA RESFRIADA', 'ALCATRA BOVINA RESFRIADA', 'CONTRA FILE BOVINO RESFRIADO',
                        'COSTELA BOVINA CONGELADA'])[1 + i % 4] END,
       'KG', 20, 40, 10, n.total / n.itens, 12, n.ipi, n.total / n.itens * n.ipi / 100, '000'
  FROM (VALUES (67001, 16, 6400, 0), (67002, 3, 1200, 5), (67011, 15, 6000, 0), (67021, 18, 7200, 0))
           AS n(nota, itens, total, ipi),
       generate_series(1, n.itens) AS i
ON CONFLICT (id_item_nota_servico) DO NOTHING;

-- Titles: the lisardo note's earliest prints on its bill line; numbered after the note.
INSERT INTO tavro_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, data_vencimento, valor,
                                      sequencial_especie_titulo)
SELECT t.nota * 100 + t.parcela, 'L' || t.nota || '-' || t.parcela, DATE '2026-12-16' + 30 * t.parcela, t.valor, 1
  FROM (VALUES (67001, 1, 3200), (67001, 2, 3200), (67011, 1, 6000)) AS t(nota, parcela, valor)
ON CONFLICT (sequencial_titulo_receber) DO NOTHING;

INSERT INTO tavro_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_pedido, sequencial_nota_saida)
SELECT t.nota * 100 + t.parcela, t.nota, t.nota
  FROM (VALUES (67001, 1), (67001, 2), (67011, 1)) AS t(nota, parcela)
ON CONFLICT DO NOTHING;

-- Demo standalone (manual) notes of bolsaro and ternova (company 53), a bolsaro selection of
-- company 3 (printed on pelvo's form), varmok and tolvane (company 54), a varmok selection of
-- company 6 (printed on the chemicals form), gavesto, serquim, altobor and tipomax (company 55), with their customer, items, titles and tax lines.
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
     'PRODUTOS E SERVICOS DE DESOSSA', 'SERVICO PRESTADO NA UNIDADE DO CLIENTE'),
    -- altobor: the same products and services on its form, carried over to a second page
    (68009, 68009, 'G', 55, 68001, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-15',
     DATE '2026-12-16', 'F', 31, 'MLK4J21', 12, 'CAIXAS', 130, 120, 1200, 144, 1200, 1500, 0, 0, 12,
     'PRODUTOS E SERVICOS DE DESOSSA', 'SERVICO PRESTADO NA UNIDADE DO CLIENTE'),
    -- tipomax: 13 products and 3 services carried over, seven titles of a payment condition
    (68010, 68010, 'G', 55, 68001, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-15',
     DATE '2026-12-16', 'F', 31, 'MLK4J21', 12, 'CAIXAS', 140, 130, 1300, 156, 1300, 1600, 0, 0, 12,
     'PRODUTOS E SERVICOS DE DESOSSA', 'SERVICO PRESTADO NA UNIDADE DO CLIENTE')
ON CONFLICT (sequencial_nota_saida) DO NOTHING;

INSERT INTO tavro_ven.condicao_pagamento (codigo_condicao_pagamento, descricao, sequencial_condicao_pagamento)
VALUES (68010, '7 PARCELAS MENSAIS', 68010)
ON CONFLICT (codigo_condicao_pagamento) DO NOTHING;

UPDATE tavro_mat.nota_saida SET sequencial_condicao_pagamento = 68010 WHERE sequencial_nota_saida = 68010;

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
SELECT n * 100 + i, n, i, (ARRAY[1010, 1020, 1030, 2010])[1 + i % 4], 'CORTE BOVINO ' || i, 'KG', 10, 10, 10, 100,
       12, '000', 'P', 0, 0
  FROM (VALUES (68008, 12), (68009, 12), (68010, 13)) AS v(n, itens), generate_series(1, v.itens) AS i
UNION ALL
SELECT n * 100 + 50 + i, n, 12 + i, NULL, (ARRAY['DESOSSA DE DIANTEIRO', 'DESOSSA DE TRASEIRO',
       'EMBALAGEM A VACUO E ETIQUETAGEM DAS PECAS DESOSSADAS'])[i], 'UN', 1, 0, 100, 100, 0, '000', 'S',
       CASE WHEN i = 1 THEN 1.5 ELSE 0 END, 5
  FROM generate_series(1, 3) AS i, (VALUES (68008), (68009), (68010)) AS v(n)
ON CONFLICT (id_item_nota_servico) DO NOTHING;

INSERT INTO tavro_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, data_vencimento, valor,
                                      sequencial_especie_titulo)
SELECT t.nota * 100 + t.parcela, 'M' || t.nota || '-' || t.parcela, DATE '2026-12-15' + 30 * t.parcela, t.valor, 1
  FROM (VALUES (68001, 1, 1540), (68001, 2, 1540), (68002, 1, 2000), (68005, 1, 1000), (68005, 2, 1000),
               (68007, 1, 2000), (68007, 2, 3000), (68007, 3, 3000), (68008, 1, 750), (68008, 2, 750),
               (68009, 1, 500), (68009, 2, 500), (68009, 3, 500), (68010, 1, 200), (68010, 2, 200), (68010, 3, 200),
               (68010, 4, 200), (68010, 5, 200), (68010, 6, 200), (68010, 7, 400))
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

-- Demo standalone (manual) notes of pradelo's forms: pradelo itself (company 61) numbered from its
-- sequence, quirana (company 3) and agrimo (company 7) reached through pradelo with their own
-- numbers; a batch-controlled product with its observation (pradelo's declaration), services and
-- withheld taxes (quirana), the ISS of the note (agrimo). Tirsana's (company 62) with its own
-- number, and a company 3 note it hands to pelvo's form. Cambrio's of company 6 (its ICMS base line)
-- and 60 (the order line, the transport-service block), with their own numbers.
UPDATE tavro_mat.nota_saida_sequencia SET sequencia_nota = GREATEST(sequencia_nota, 70010) WHERE codigo_empresa = 61;

INSERT INTO tavro_fis.tipo_imposto (codigo_tipo_imposto, descricao) VALUES
    (1, 'ICMS'), (2, 'IPI'), (5, 'PIS'), (6, 'COFINS'), (7, 'CSLL'), (11, 'ISS')
ON CONFLICT (codigo_tipo_imposto) DO NOTHING;

INSERT INTO tavro_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, rg_inscricao, cep, endereco, numero,
                                bairro, cidade, uf, fone) VALUES
    (70001, 70001, 'COOPERATIVA AGRICOLA OESTE LTDA', '82.901.234/0001-05', '251234567', '89801-000', 'AV. GETULIO VARGAS',
     '900', 'CENTRO', 'CHAPECO', 'SC', '4933221100')
ON CONFLICT (id_entidade) DO NOTHING;

INSERT INTO tavro_fin.cliente (codigo_cliente, nome, razao_social, tipo_pessoa, cgc, uf, id_entidade) VALUES
    (70001, 'COOPERATIVA OESTE', 'COOPERATIVA AGRICOLA OESTE LTDA', 'J', '82901234000105', 'SC', 70001)
ON CONFLICT (codigo_cliente) DO NOTHING;

-- The products: a defensive of a batch-controlled material with its observation, a feed without.
INSERT INTO tavro_mat.material (codigo_material, utiliza_lote_validade) VALUES (70001, 'S'), (70002, 'N')
ON CONFLICT (codigo_material) DO NOTHING;

INSERT INTO tavro_ven.linha (sequencial_linha, descricao) VALUES (70001, 'INSUMOS AGRICOLAS')
ON CONFLICT (sequencial_linha) DO NOTHING;

INSERT INTO tavro_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, sequencial_linha, observacao)
VALUES (70001, 70001, 'FUNGICIDA SISTEMICO 5 L', 70001, 70001, 'PRODUTO COM LOTE E VALIDADE - CONSERVAR EM LOCAL FRESCO E AREJADO'),
       (70002, 70002, 'RACAO BOVINA 40 KG', 70002, 70001, NULL)
ON CONFLICT (sequencial_produto) DO NOTHING;

-- The notes: pradelo's 14 items go over two forms, quirana's four products and two services stay on
-- one, agrimo's 21 items go over two.
INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, nota_saida, situacao, codigo_empresa, codigo_cliente, origem,
                                  sequencial_categoria_pedido, codigo_natureza_operacao, descricao_natureza_operacao,
                                  data_emissao, data_saida, tipo_frete, codigo_transportadora, placa_veiculo,
                                  quantidade_volumes, especie_volumes, peso_bruto, peso_liquido, base_icms, imposto_icms,
                                  total_produtos, valor_total, frete, despesas_acessorias, aliquota_icms, valor_ipi,
                                  observacoes_corpo, observacoes_adicionais) VALUES
    (70001, NULL, 'G', 61, 70001, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-17',
     DATE '2026-12-17', 'F', 31, 'MMA1B23', 14, 'CAIXAS', 420, 400, 7000, 840, 7000, 7000, 0, 0, 12, 0,
     'PEDIDO 4471 DA COOPERATIVA', 'NAO SAI: A DECLARACAO DO PRODUTO OCUPA ESTE QUADRO'),
    (70002, 70101, 'G', 3, 70001, 'M', 150, '5933', 'PRESTACAO DE SERVICO', DATE '2026-12-17',
     DATE '2026-12-17', 'F', NULL, NULL, 4, 'SACOS', 170, 160, 2000, 240, 2000, 2400, 0, 0, 12, 0,
     'SERVICOS PRESTADOS NA PROPRIEDADE DO CLIENTE', NULL),
    (70003, 70201, 'G', 7, 70001, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-17',
     DATE '2026-12-17', 'C', 31, 'MMA1B23', 21, 'SACOS', 860, 840, 4200, 504, 4200, 4200, 0, 0, 12, 0,
     'ENTREGA NO ARMAZEM DA COOPERATIVA', 'RETIRAR NOTA NO ESCRITORIO'),
    (70004, 70301, 'G', 62, 70001, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-17',
     DATE '2026-12-17', 'F', NULL, NULL, 12, 'SACOS', 490, 480, 2400, 288, 2400, 2400, 0, 0, 12, 0,
     'MERCADORIA CONFERIDA NA EXPEDICAO', 'PAGAMENTO EM 30 DIAS DIRETAMENTE NA TESOURARIA DA EMPRESA'),
    (70005, 70102, 'G', 3, 70001, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-17',
     DATE '2026-12-17', 'F', 31, 'MMA1B23', 4, 'SACOS', 170, 160, 800, 96, 800, 800, 0, 0, 12, 0, NULL, NULL),
    (70006, 70401, 'G', 6, 70001, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-17',
     DATE '2026-12-17', 'F', 31, 'MMA1B23', 16, 'CAIXAS', 330, 320, 3200, 384, 3200, 3360, 0, 0, 12, 160,
     'MERCADORIA RESFRIADA, TRANSPORTE ENTRE 0 E 4 GRAUS', 'PAGAMENTO CONFORME CONTRATO DE FORNECIMENTO 2026/118'),
    (70007, 70402, 'G', 60, 70001, 'M', 150, '5352', 'PRESTACAO DE SERVICO DE TRANSPORTE', DATE '2026-12-17',
     DATE '2026-12-17', 'F', 31, 'MMA1B23', 5, 'CAIXAS', 110, 100, 500, 60, 500, 1500, 1000, 0, 12, 0,
     NULL, NULL)
ON CONFLICT (sequencial_nota_saida) DO NOTHING;

UPDATE tavro_mat.nota_saida SET aliquota_frete = 12, sequencial_pedido = 70007 WHERE sequencial_nota_saida = 70007;

INSERT INTO tavro_mat.item_nota_servico (id_item_nota_servico, sequencial_nota_saida, item, codigo_produto, descricao,
                                         codigo_unidade_medida, quantidade, peso, valor_unitario, valor_total, icms,
                                         codigo_situacao_tributaria, tipo, iss)
SELECT n.nota * 100 + i, n.nota, i, CASE WHEN i = 1 THEN 70001 ELSE 70002 END,
       CASE WHEN i = 1 THEN 'FUNGICIDA SISTEMICO EM EMBALAGEM DE 5 LITROS, REGISTRO MAPA 12345'
            ELSE 'RACAO BOVINA ENGORDA 40 KG' END,
       'UN', 10, 40, n.total / n.itens / 10, n.total / n.itens, 12, '000', 'P', 0
  FROM (VALUES (70001, 14, 7000), (70002, 4, 2000), (70003, 21, 4200), (70004, 12, 2400), (70005, 4, 800),
               (70006, 16, 3200), (70007, 5, 500))
           AS n(nota, itens, total),
       generate_series(1, n.itens) AS i
ON CONFLICT (id_item_nota_servico) DO NOTHING;

INSERT INTO tavro_mat.item_nota_servico (id_item_nota_servico, sequencial_nota_saida, item, descricao,
                                         codigo_unidade_medida, quantidade, valor_unitario, valor_total,
                                         codigo_situacao_tributaria, tipo, iss) VALUES
    (7000207, 70002, 7, 'APLICACAO DE DEFENSIVO COM PULVERIZADOR TRATORIZADO', 'HR', 8, 25, 200, '000', 'S', 5),
    (7000208, 70002, 8, 'ASSISTENCIA TECNICA AGRONOMICA NA PROPRIEDADE, COM VISITA DE CAMPO E LAUDO DE RECOMENDACAO',
     'HR', 4, 50, 200, '000', 'S', 5)
ON CONFLICT (id_item_nota_servico) DO NOTHING;

-- Titles: numbered after the note when it is numbered.
INSERT INTO tavro_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, data_vencimento, valor,
                                      sequencial_especie_titulo)
SELECT t.nota * 100 + t.parcela, t.nota || '-' || t.parcela, DATE '2026-12-17' + 30 * t.parcela, t.valor, 1
  FROM (VALUES (70001, 1, 3500), (70001, 2, 3500), (70002, 1, 2400), (70004, 1, 1200), (70004, 2, 1200))
           AS t(nota, parcela, valor)
ON CONFLICT (sequencial_titulo_receber) DO NOTHING;

INSERT INTO tavro_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_pedido, sequencial_nota_saida)
SELECT t.nota * 100 + t.parcela, t.nota, t.nota
  FROM (VALUES (70001, 1), (70001, 2), (70002, 1), (70004, 1), (70004, 2)) AS t(nota, parcela)
ON CONFLICT DO NOTHING;

-- Quirana's withheld taxes and the ISS of agrimo's note.
INSERT INTO tavro_fis.tributacao_saida (sequencial_nota_saida, codigo_tipo_imposto, codigo_tipo_tributacao,
                                        codigo_natureza_operacao, base_calculo, aliquota, imposto_debitado)
SELECT v.nota, v.tipo, 1, '5101', v.base, v.aliquota, v.imposto
  FROM (VALUES (70002, 5, 400, 0.65, 2.60), (70002, 6, 400, 3.00, 12.00), (70002, 7, 400, 1.00, 4.00),
               (70003, 11, 4200, 2.00, 84.00), (70006, 1, 3200, 12.00, 384.00), (70007, 1, 500, 12.00, 60.00))
           AS v(nota, tipo, base, aliquota, imposto)
 WHERE NOT EXISTS (SELECT 1 FROM tavro_fis.tributacao_saida t
                    WHERE t.sequencial_nota_saida = v.nota AND t.codigo_tipo_imposto = v.tipo);
