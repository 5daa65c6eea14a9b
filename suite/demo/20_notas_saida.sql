-- Demo outbound notes, by firm and form.

-- Demo outbound notes of several companies: brusqal (1), the orvelo plants (2, 4, 5) and a trading
-- company (7), with customers, a carrier, a load with its driver, items, titles and tax lines.
INSERT INTO tavro_ven.categoria_pedido (codigo_categoria, descricao, serie, especie, valida_suframa) VALUES
    (101, 'VENDA MERCADO INTERNO', '1', 'NF', 1)
ON CONFLICT (codigo_categoria) DO NOTHING;

INSERT INTO tavro_fin.cliente (codigo_cliente, nome, razao_social, tipo_pessoa, cgc, inscricao_estadual, endereco,
                               bairro, cep, cidade, uf, fone) VALUES
    (501, 'MERCADO BOM PRECO', 'MERCADO BOM PRECO LTDA', 'J', '04252011000110', '254.789.123', 'AV. BEIRA RIO, 1500',
     'CENTRO', '88350-000', 'BRUSQUE', 'SC', '4733511200'),
    (502, 'ACOUGUE DO JOAO', 'JOAO PEREIRA DA SILVA', 'F', '52998224725', 'ISENTO', 'RUA DAS PALMEIRAS, 22',
     'JARDIM AMERICA', '79010-110', 'CAMPO GRANDE', 'MS', '6733214455'),
    (503, 'SUPERMERCADOS NORTE', 'SUPERMERCADOS NORTE S/A', 'J', '11444777000161', '131.456.789.110',
     'ROD. BR 163, KM 12', 'DISTRITO INDUSTRIAL', '78055-500', 'CUIABA', 'MT', '6536240000')
ON CONFLICT (codigo_cliente) DO NOTHING;

INSERT INTO tavro_ven.transportadora (codigo_transportadora, razao_social, tipo_pessoa, cgc, endereco, cidade, uf,
                                      inscricao_estadual) VALUES
    (31, 'TRANSFRIO LOGISTICA LTDA', 'J', '60701190000104', 'RUA DO PORTO, 80', 'ITAJAI', 'SC', '255.123.987')
ON CONFLICT (codigo_transportadora) DO NOTHING;

INSERT INTO tavro_rh.funcionario (codigo_funcionario, nome) VALUES (77, 'CARLOS ALBERTO MOTTA')
ON CONFLICT (codigo_funcionario) DO NOTHING;

INSERT INTO tavro_ven.romaneio (sequencial_romaneio, codigo_motorista, numero_lacre, distribuir) VALUES
    (900, 77, '004512', NULL)
ON CONFLICT (sequencial_romaneio) DO NOTHING;

INSERT INTO tavro_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_classificacao, codigo_ncm) VALUES
    (1, 'A', '02013000'), (2, 'B', '02023000')
ON CONFLICT (id_classificacao_fiscal) DO NOTHING;

INSERT INTO tavro_fis.grupo_icms (codigo_grupo_icms, observacao) VALUES
    (1, 'ICMS DIFERIDO CONFORME ARTIGO 53 DO REGULAMENTO DO ICMS.')
ON CONFLICT (codigo_grupo_icms) DO NOTHING;

INSERT INTO tavro_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_grupo, codigo_grupo_icms,
                               id_classificacao_fiscal, codigo_unidade_medida) VALUES
    (1, 1010, 'PICANHA BOVINA RESFRIADA', 1, 1, 1, 'KG'),
    (2, 1020, 'ALCATRA BOVINA RESFRIADA', 1, 1, 1, 'KG'),
    (3, 1030, 'CONTRA FILE BOVINO RESFRIADO', 1, 1, 1, 'KG'),
    (4, 2010, 'COSTELA BOVINA CONGELADA', 2, 1, 2, 'KG')
ON CONFLICT (sequencial_produto) DO NOTHING;

INSERT INTO tavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, categoria_pedido_nota,
                              sequencial_romaneio, prazo_pagamento, pedido_cliente) VALUES
    (8001, 35001, 1, 501, 101, NULL, '28/35 DIAS', 'OC-778'),
    (8002, 35002, 1, 502, 101, NULL, 'A VISTA', 'S/N'),
    (8003, 35003, 2, 502, 101, 900, '30 DIAS', '-'),
    (8004, 35004, 4, 503, 101, 900, '30/60 DIAS', 'PC-12'),
    (8005, 35005, 5, 503, 101, 900, '30 DIAS', 'PC-13'),
    (8006, 35006, 7, 501, 101, 900, '21 DIAS', 'OC-779')
ON CONFLICT (sequencial_pedido) DO NOTHING;

INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, situacao, codigo_empresa, sequencial_pedido, codigo_cliente,
        codigo_natureza_operacao, descricao_natureza_operacao, data_emissao, data_saida, hora_saida, tipo_frete,
        codigo_transportadora, placa_veiculo, quantidade_volumes, especie_volumes, marca, peso_bruto, peso_liquido,
        base_icms, imposto_icms, base_icms_substituicao, imposto_icms_substituicao, valor_total_ipi, total_produtos,
        valor_total, frete, despesas_acessorias, observacoes_corpo, sequencial_romaneio) VALUES
    (1001, 'G', 1, 8001, 501, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-15', DATE '2026-12-16', '08:30',
     'C', 31, 'MKT4521', 42, 'CAIXAS', 'BRUSQAL', 1050, 1000, 38200.00, 4584.00, 0, 0, 0, 38200.00, 38350.00, 150.00, 0,
     'MERCADORIA ENTREGUE NO CD DO CLIENTE' || chr(13) || chr(10) || 'HORARIO DE RECEBIMENTO: 7H AS 16H', NULL),
    (1002, 'G', 1, 8002, 502, '5102', 'VENDA DE MERCADORIA ADQUIRIDA', DATE '2026-12-15', DATE '2026-12-16', '09:10',
     'F', NULL, NULL, 3, 'CAIXAS', 'BRUSQAL', 62, 60, 2310.00, 277.20, 0, 0, 0, 2310.00, 2310.00, 0, 0, NULL, NULL),
    (1003, 'G', 2, 8003, 502, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-15', DATE '2026-12-16', '10:00',
     'C', 31, 'HTR0913', 20, 'CAIXAS', 'ORVELO', 530, 500, 19100.00, 2292.00, 0, 0, 0, 19100.00, 19100.00, 0, 0, NULL, 900),
    (1004, 'G', 4, 8004, 503, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-15', DATE '2026-12-16', '11:00',
     'C', 31, 'HTR0913', 30, 'CAIXAS', 'ORVELO', 820, 780, 27300.00, 3276.00, 0, 0, 0, 27300.00, 27300.00, 0, 0, NULL, 900),
    (1005, 'G', 5, 8005, 503, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-15', DATE '2026-12-16', '11:30',
     'C', 31, 'HTR0913', 12, 'CAIXAS', 'ORVELO', 315, 300, 11400.00, 1368.00, 0, 0, 0, 11400.00, 11400.00, 0, 0, NULL, 900),
    (1006, 'G', 7, 8006, 501, '6101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-15', DATE '2026-12-16', '12:00',
     'C', 31, 'HTR0913', 8, 'CAIXAS', 'ORVELO', 210, 200, 7640.00, 916.80, 0, 0, 0, 7640.00, 7640.00, 0, 0, NULL, 900)
ON CONFLICT (sequencial_nota_saida) DO NOTHING;

INSERT INTO tavro_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade,
        peso_liquido, valor_unitario, valor_total, aliquota_icms, codigo_situacao_tributaria, codigo_unidade_medida)
VALUES
    (100101, 1001, 1, 20, 400, 49.00, 19600.00, 12, '000', 'KG'),
    (100102, 1001, 2, 15, 300, 38.00, 11400.00, 12, '000', 'KG'),
    (100103, 1001, 3, 12, 300, 24.00, 7200.00, 12, '000', 'KG'),
    (100201, 1002, 4, 3, 60, 38.50, 2310.00, 12, '000', 'KG'),
    (100301, 1003, 1, 10, 200, 49.00, 9800.00, 12, '000', 'KG'),
    (100302, 1003, 3, 12, 300, 31.00, 9300.00, 12, '000', 'KG'),
    (100401, 1004, 2, 30, 780, 35.00, 27300.00, 12, '000', 'KG'),
    (100501, 1005, 4, 12, 300, 38.00, 11400.00, 12, '000', 'KG'),
    (100601, 1006, 1, 8, 200, 38.20, 7640.00, 12, '000', 'KG')
ON CONFLICT (id_item_saida_produto) DO NOTHING;

INSERT INTO tavro_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, data_vencimento, valor) VALUES
    (700101, '35001-1', DATE '2027-01-12', 19175.00),
    (700102, '35001-2', DATE '2027-01-19', 19175.00),
    (700201, '35002-1', DATE '2026-12-16', 2310.00),
    (700301, '35003-1', DATE '2027-01-14', 19100.00),
    (700401, '35004-1', DATE '2027-01-14', 13650.00),
    (700402, '35004-2', DATE '2027-02-13', 13650.00),
    (700501, '35005-1', DATE '2027-01-14', 11400.00),
    (700601, '35006-1', DATE '2027-01-06', 7640.00)
ON CONFLICT (sequencial_titulo_receber) DO NOTHING;

INSERT INTO tavro_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_pedido) VALUES
    (700101, 8001), (700102, 8001), (700201, 8002), (700301, 8003), (700401, 8004), (700402, 8004),
    (700501, 8005), (700601, 8006)
ON CONFLICT DO NOTHING;

INSERT INTO tavro_ven.conta_corrente_entidade (id_conta_corrente, sequencial_nota_saida, documento, valor) VALUES
    (1001, 1001, '35001', 38350.00), (1003, 1003, '35003', 19100.00)
ON CONFLICT (id_conta_corrente) DO NOTHING;

INSERT INTO tavro_fis.tributacao_saida (sequencial_nota_saida, codigo_tipo_imposto, codigo_tipo_tributacao, codigo_natureza_operacao,
                                        base_calculo, aliquota, imposto_debitado, observacao)
SELECT v.* FROM (VALUES (1003, 1, 1, '5101', 19100.00, 12.00, 2292.00, 'ICMS NORMAL'),
                        (1004, 1, 1, '5101', 27300.00, 12.00, 3276.00, 'ICMS NORMAL')) v
 WHERE NOT EXISTS (SELECT 1 FROM tavro_fis.tributacao_saida t WHERE t.sequencial_nota_saida = v.column1);

-- Demo notes of the other firms' forms: the orvelo plants printed through their own exports, the
-- carry-over forms (orvelo continuous, pelumar, sotavi, primora, lisardo) with notes long enough
-- for two pages, lunavex and lunavex north runs of two notes, and crestais's manual service notes.
-- The continuous form of a company in MS writes the freight tax of the destination.
INSERT INTO tavro_ven.preco_frete (codigo_empresa, cidade, uf, tipo_frete, frete, aliquota_icms)
SELECT 2, 'BRUSQUE', 'SC', 1, 50, 12
 WHERE NOT EXISTS (SELECT 1 FROM tavro_ven.preco_frete WHERE codigo_empresa = 2 AND cidade = 'BRUSQUE');

INSERT INTO tavro_coop.propriedade_rural (id_propriedade_rural, nome, endereco, cidade, uf, cnpj_cpf) VALUES
    (801, 'FAZENDA SANTA LUZIA', 'ESTRADA GERAL DO RIBEIRAO, KM 4', 'GASPAR', 'SC', '52998224725')
ON CONFLICT (id_propriedade_rural) DO NOTHING;

-- Twenty-six cuts, enough for the longest carry-over note.
INSERT INTO tavro_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_grupo, codigo_grupo_icms,
                               id_classificacao_fiscal, codigo_unidade_medida)
SELECT 10 + c.n, 3000 + c.n, c.descricao, 1, 1, 1 + c.n % 2, 'KG'
  FROM (VALUES (1, 'PICANHA BOVINA RESFRIADA'), (2, 'ALCATRA BOVINA RESFRIADA'), (3, 'CONTRA FILE BOVINO'),
               (4, 'FILE MIGNON BOVINO'), (5, 'MAMINHA BOVINA'), (6, 'FRALDINHA BOVINA'), (7, 'COXAO MOLE BOVINO'),
               (8, 'COXAO DURO BOVINO'), (9, 'PATINHO BOVINO'), (10, 'LAGARTO BOVINO'), (11, 'CUPIM BOVINO'),
               (12, 'COSTELA BOVINA'), (13, 'ACEM BOVINO'), (14, 'PALETA BOVINA'), (15, 'MUSCULO BOVINO'),
               (16, 'PEITO BOVINO'), (17, 'CAPA DE FILE BOVINA'), (18, 'ARANHA BOVINA'), (19, 'MIOLO DA ALCATRA'),
               (20, 'FRALDA BOVINA'), (21, 'CHULETA BOVINA'), (22, 'T-BONE BOVINO'), (23, 'OSSOBUCO BOVINO'),
               (24, 'RABO BOVINO CONGELADO'), (25, 'LINGUA BOVINA CONGELADA'), (26, 'FIGADO BOVINO CONGELADO'))
       AS c (n, descricao)
ON CONFLICT (sequencial_produto) DO NOTHING;

-- The notes: key, company, customer, items, freight, load, note number (null: taken when printed).
CREATE TEMPORARY TABLE demo_nota (sequencial numeric, empresa numeric, cliente numeric, itens int, frete numeric,
                                  romaneio numeric, numero numeric, origem text) ON COMMIT DROP;

INSERT INTO demo_nota VALUES
    (1007, 4, 503, 4, 0, 900, NULL, NULL),     -- taquemo, through its own export
    (1008, 5, 503, 3, 0, 900, NULL, NULL),     -- brenoca, through its own export
    (1009, 2, 501, 26, 350, 900, NULL, NULL),  -- orvelo continuous form: two pages
    (1010, 11, 501, 25, 0, NULL, NULL, NULL),  -- pelumar: two pages
    (1011, 12, 502, 26, 0, 900, NULL, NULL),   -- sotavi: two pages
    (1012, 3, 501, 18, 0, NULL, 3011, NULL),   -- primora prints the note's own number: two pages
    (1013, 6, 502, 21, 0, NULL, NULL, NULL),   -- lisardo: two pages
    (1014, 6, 503, 21, 0, NULL, NULL, NULL),   -- lisardo's new form: two pages
    (1015, 8, 501, 11, 0, NULL, NULL, NULL),   -- lunavex: one report for the run
    (1016, 8, 502, 2, 0, NULL, NULL, NULL),
    (1017, 9, 503, 11, 0, NULL, NULL, NULL),   -- lunavex north
    (1018, 9, 501, 2, 0, NULL, NULL, NULL),
    (1019, 10, 501, 0, 0, NULL, 511, 'M'),     -- crestais service notes (manual)
    (1020, 10, 502, 0, 0, NULL, 512, 'M');

INSERT INTO tavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, categoria_pedido_nota,
                              sequencial_romaneio, prazo_pagamento, pedido_cliente)
SELECT 8000 + d.sequencial - 1000, 35000 + d.sequencial - 1000, d.empresa, d.cliente, 101, d.romaneio, '30/60 DIAS',
       'PC-' || (d.sequencial - 1000)
  FROM demo_nota d
ON CONFLICT (sequencial_pedido) DO NOTHING;

INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, nota_saida, situacao, codigo_empresa, sequencial_pedido,
        codigo_cliente, codigo_natureza_operacao, descricao_natureza_operacao, data_emissao, data_saida, hora_saida,
        tipo_frete, codigo_transportadora, placa_veiculo, quantidade_volumes, especie_volumes, marca, peso_bruto,
        peso_liquido, base_icms, imposto_icms, base_icms_substituicao, imposto_icms_substituicao, valor_total_ipi,
        total_produtos, valor_total, frete, despesas_acessorias, observacoes_corpo, sequencial_romaneio, origem)
SELECT d.sequencial, d.numero, 'G', d.empresa, 8000 + d.sequencial - 1000, d.cliente,
       CASE WHEN d.origem = 'M' THEN '5933' ELSE '5101' END,
       CASE WHEN d.origem = 'M' THEN 'PRESTACAO DE SERVICO' ELSE 'VENDA DE PRODUCAO DO ESTABELECIMENTO' END,
       DATE '2026-12-15', DATE '2026-12-16', '14:00', 'C', 31, 'QWE2B45', d.itens + 1, 'CAIXAS', 'DEMO',
       0, 0, 0, 0, 0, 0, 0, 0, 0, d.frete, 0,
       CASE WHEN d.origem = 'M' THEN 'SERVICOS PRESTADOS EM DEZEMBRO DE 2026' END, d.romaneio, d.origem
  FROM demo_nota d
ON CONFLICT (sequencial_nota_saida) DO NOTHING;

INSERT INTO tavro_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade,
        peso_liquido, valor_unitario, valor_total, aliquota_icms, codigo_situacao_tributaria, codigo_unidade_medida)
SELECT d.sequencial * 100 + g, d.sequencial, 10 + g, 1 + g % 4, 20 + g, 18 + g, (20 + g) * (18 + g), 12, '000', 'KG'
  FROM demo_nota d, generate_series(1, d.itens) g
ON CONFLICT (id_item_saida_produto) DO NOTHING;

-- Weights and totals from the items.
UPDATE tavro_mat.nota_saida n
   SET peso_liquido = s.peso, peso_bruto = s.peso + 10 * s.linhas, total_produtos = s.total, base_icms = s.total,
       imposto_icms = round(s.total * 0.12, 2), valor_total = s.total + n.frete
  FROM (SELECT i.sequencial_nota_saida, count(*) linhas, sum(i.peso_liquido) peso, sum(i.valor_total) total
          FROM tavro_ven.item_saida_produto i
         WHERE i.sequencial_nota_saida IN (SELECT sequencial FROM demo_nota)
         GROUP BY i.sequencial_nota_saida) s
 WHERE n.sequencial_nota_saida = s.sequencial_nota_saida;

-- Two titles for each note with items: half now, half a month later.
INSERT INTO tavro_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, data_vencimento, valor)
SELECT 700000 + (d.sequencial - 1000) * 100 + t, (35000 + d.sequencial - 1000) || '-' || t,
       DATE '2027-01-15' + 30 * (t - 1), round(n.valor_total / 2, 2)
  FROM demo_nota d JOIN tavro_mat.nota_saida n ON n.sequencial_nota_saida = d.sequencial, generate_series(1, 2) t
 WHERE d.itens > 0
ON CONFLICT (sequencial_titulo_receber) DO NOTHING;

INSERT INTO tavro_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_pedido)
SELECT 700000 + (d.sequencial - 1000) * 100 + t, 8000 + d.sequencial - 1000
  FROM demo_nota d, generate_series(1, 2) t
 WHERE d.itens > 0
ON CONFLICT DO NOTHING;

INSERT INTO tavro_ven.conta_corrente_entidade (id_conta_corrente, sequencial_nota_saida, documento, valor)
SELECT d.sequencial, d.sequencial, (35000 + d.sequencial - 1000)::text, n.valor_total
  FROM demo_nota d JOIN tavro_mat.nota_saida n ON n.sequencial_nota_saida = d.sequencial
 WHERE d.origem IS NULL
ON CONFLICT (id_conta_corrente) DO NOTHING;

-- Crestais's service notes: their items, the electronic invoice each belongs to, the service tax;
-- the second is addressed to a rural property.
INSERT INTO tavro_mat.item_nota_servico (id_item_nota_servico, sequencial_nota_saida, item, codigo_produto, descricao,
                                         codigo_unidade_medida, quantidade, peso, valor_unitario, valor_total) VALUES
    (101901, 1019, 1, 77, 'ASSISTENCIA VETERINARIA AO REBANHO DE CRIA, COM VISITA SEMANAL E RELATORIO SANITARIO DO MES',
     'H', 12, 0, 150, 1800.00),
    (101902, 1019, 2, 1234, 'FRETE DE ANIMAIS VIVOS', 'KG', 3, 12500, 0.08, 1000.00),
    (102001, 1020, 1, 78, 'CASQUEAMENTO E MANEJO DE BOVINOS', 'H', 6, 0, 120, 720.00)
ON CONFLICT (id_item_nota_servico) DO NOTHING;

INSERT INTO tavro_nfe.nota_fiscal (id_nota_fiscal, situacao) VALUES (1019, 'G'), (1020, 'G')
ON CONFLICT (id_nota_fiscal) DO NOTHING;

UPDATE tavro_mat.nota_saida SET id_nota_fiscal = sequencial_nota_saida,
       valor_total = CASE sequencial_nota_saida WHEN 1019 THEN 2800.00 ELSE 720.00 END
 WHERE sequencial_nota_saida IN (1019, 1020) AND id_nota_fiscal IS NULL;

UPDATE tavro_mat.nota_saida SET id_propriedade_rural = 801 WHERE sequencial_nota_saida = 1020;

INSERT INTO tavro_fis.tributacao_saida (sequencial_nota_saida, codigo_tipo_imposto, codigo_tipo_tributacao,
                                        codigo_natureza_operacao, base_calculo, aliquota, imposto_debitado, observacao)
SELECT v.* FROM (VALUES (1019, 11, 1, '5933', 2800.00, 5.00, 140.00, 'ISS'),
                        (1020, 11, 1, '5933', 720.00, 5.00, 36.00, 'ISS')) v
 WHERE NOT EXISTS (SELECT 1 FROM tavro_fis.tributacao_saida t WHERE t.sequencial_nota_saida = v.column1);

-- Demo notes of the second half of the outbound forms: bolsaro's and ternova's notes numbered from
-- the note sequence, with five titles (four print), guideline prices and classifications.
INSERT INTO tavro_ven.tipo_faturamento (id_tipo_faturamento, descricao, porta_impressora) VALUES
    (3, 'VENDA', 'LPT1'), (4, 'REMESSA', 'LPT2'), (5, 'EXPORTACAO', 'LPT1')
ON CONFLICT (id_tipo_faturamento) DO NOTHING;

CREATE TEMPORARY TABLE demo_nota2 (sequencial numeric, empresa numeric, cliente numeric, itens int) ON COMMIT DROP;

INSERT INTO demo_nota2 VALUES
    (1101, 15, 501, 9),   -- bolsaro
    (1102, 16, 502, 6);

   -- ternova
INSERT INTO tavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, categoria_pedido_nota,
                              prazo_pagamento, pedido_cliente)
SELECT 8000 + d.sequencial - 1000, 35000 + d.sequencial - 1000, d.empresa, d.cliente, 101, '30/60/90 DIAS',
       'PC-' || (d.sequencial - 1000)
  FROM demo_nota2 d
ON CONFLICT (sequencial_pedido) DO NOTHING;

INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, nota_saida, situacao, codigo_empresa, sequencial_pedido,
        codigo_cliente, codigo_natureza_operacao, descricao_natureza_operacao, data_emissao, data_saida, hora_saida,
        tipo_frete, codigo_transportadora, placa_veiculo, quantidade_volumes, especie_volumes, marca, peso_bruto,
        peso_liquido, base_icms, imposto_icms, base_icms_substituicao, imposto_icms_substituicao, valor_total_ipi,
        total_produtos, valor_total, frete, despesas_acessorias)
SELECT d.sequencial, NULL, 'G', d.empresa, 8000 + d.sequencial - 1000, d.cliente, '5101',
       'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-15', DATE '2026-12-16', '14:00', 'C', 31, 'QWE2B45',
       d.itens + 1, 'CAIXAS', 'DEMO', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
  FROM demo_nota2 d
ON CONFLICT (sequencial_nota_saida) DO NOTHING;

INSERT INTO tavro_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade,
        peso_liquido, valor_unitario, valor_total, aliquota_icms, codigo_situacao_tributaria, codigo_unidade_medida)
SELECT d.sequencial * 100 + g, d.sequencial, 10 + g, 1 + g % 4, 20 + g, 18 + g, (20 + g) * (18 + g), 12, '000', 'KG'
  FROM demo_nota2 d, generate_series(1, d.itens) g
ON CONFLICT (id_item_saida_produto) DO NOTHING;

UPDATE tavro_mat.nota_saida n
   SET (peso_liquido, peso_bruto, total_produtos, base_icms, imposto_icms, valor_total) =
       (SELECT sum(i.peso_liquido), sum(i.peso_liquido) + 10 * count(*), sum(i.valor_total), sum(i.valor_total),
               round(sum(i.valor_total) * 0.12, 2), sum(i.valor_total) + n.frete
          FROM tavro_ven.item_saida_produto i WHERE i.sequencial_nota_saida = n.sequencial_nota_saida)
 WHERE n.sequencial_nota_saida IN (SELECT sequencial FROM demo_nota2);

-- The ICMS summary of each note.
INSERT INTO tavro_fis.tributacao_saida (sequencial_nota_saida, codigo_tipo_imposto, codigo_tipo_tributacao,
        codigo_natureza_operacao, base_calculo, aliquota, imposto_debitado, observacao)
SELECT n.sequencial_nota_saida, 1, 1, '5101', n.base_icms, 12, n.imposto_icms, 'ICMS'
  FROM tavro_mat.nota_saida n
 WHERE n.sequencial_nota_saida IN (SELECT sequencial FROM demo_nota2)
   AND NOT EXISTS (SELECT 1 FROM tavro_fis.tributacao_saida t WHERE t.sequencial_nota_saida = n.sequencial_nota_saida);

-- Five titles a note: the form holds four.
INSERT INTO tavro_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, data_vencimento, valor)
SELECT 700000 + (d.sequencial - 1000) * 100 + t, (35000 + d.sequencial - 1000) || '-' || t,
       DATE '2027-01-15' + 30 * (t - 1), round(n.valor_total / 5, 2)
  FROM demo_nota2 d JOIN tavro_mat.nota_saida n ON n.sequencial_nota_saida = d.sequencial, generate_series(1, 5) t
ON CONFLICT (sequencial_titulo_receber) DO NOTHING;

INSERT INTO tavro_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_pedido)
SELECT 700000 + (d.sequencial - 1000) * 100 + t, 8000 + d.sequencial - 1000
  FROM demo_nota2 d, generate_series(1, 5) t
ON CONFLICT DO NOTHING;

INSERT INTO tavro_ven.conta_corrente_entidade (id_conta_corrente, sequencial_nota_saida, documento, valor)
SELECT d.sequencial, d.sequencial, (35000 + d.sequencial - 1000)::text, n.valor_total
  FROM demo_nota2 d JOIN tavro_mat.nota_saida n ON n.sequencial_nota_saida = d.sequencial
ON CONFLICT (id_conta_corrente) DO NOTHING;

-- Demo notes of the last outbound forms. Tolvane (company 58): the note's own number, to the port of
-- its invoicing type after the setup; a note of 14 items carried over to a second page, and a
-- service note of category 99 with the firm's three fixed lines in its tail.
INSERT INTO tavro_ven.tipo_faturamento (id_tipo_faturamento, descricao, porta_impressora) VALUES
    (3, 'VENDA', 'LPT1'), (4, 'REMESSA', 'LPT2'), (5, 'EXPORTACAO', 'LPT1')
ON CONFLICT (id_tipo_faturamento) DO NOTHING;

INSERT INTO tavro_ven.categoria_pedido (codigo_categoria, descricao, serie, especie) VALUES (99, 'PRESTACAO DE SERVICO', 'U', 'NS')
ON CONFLICT (codigo_categoria) DO NOTHING;

INSERT INTO tavro.texto_layout (layout, ordem, texto) VALUES
    ('tolvane', 1, 'A PARTIR DE 01/01/2027 NOSSA NOVA INSCRICAO ESTADUAL E 407.118.266.110'),
    ('tolvane', 2, 'NOVO ENDERECO: RODOVIA DOS BANDEIRANTES, KM 58 - GALPAO 3'),
    ('tolvane', 3, 'DISTRITO INDUSTRIAL - JUNDIAI - SP - CEP 13213-000')
ON CONFLICT (layout, ordem) DO NOTHING;

CREATE TEMPORARY TABLE demo_tolvane (sequencial numeric, numero numeric, itens int, especie text, categoria numeric)
    ON COMMIT DROP;

INSERT INTO demo_tolvane VALUES
    (1301, 5801, 14, 'NF', 101),  -- carried over to a second page
    (1302, 5802, 2, 'NS', 99);

    -- the firm's fixed lines
INSERT INTO tavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, categoria_pedido_nota,
                              prazo_pagamento, observacao_corpo_nota)
SELECT 69000 + d.sequencial, 58000 + d.sequencial - 1300, 58, 501, d.categoria, '30 DIAS',
       CASE WHEN d.itens > 2 THEN 'ENTREGA NO CENTRO DE DISTRIBUICAO, DOCA 4' END
  FROM demo_tolvane d
ON CONFLICT (sequencial_pedido) DO NOTHING;

INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, nota_saida, situacao, codigo_empresa, sequencial_pedido,
        codigo_cliente, especie, codigo_natureza_operacao, descricao_natureza_operacao, data_emissao, data_saida,
        hora_saida, tipo_frete, codigo_transportadora, placa_veiculo, quantidade_volumes, especie_volumes, marca,
        peso_bruto, peso_liquido, base_icms, imposto_icms, base_icms_substituicao, imposto_icms_substituicao,
        valor_total_ipi, total_produtos, valor_total, frete, despesas_acessorias)
SELECT d.sequencial, d.numero, 'G', 58, 69000 + d.sequencial, 501, d.especie, '5101',
       CASE WHEN d.especie = 'NS' THEN 'PRESTACAO DE SERVICO' ELSE 'VENDA DE PRODUCAO DO ESTABELECIMENTO' END,
       DATE '2026-12-15', DATE '2026-12-16', '16:00', 'C', 31, 'QWE2B45', d.itens, 'CAIXAS', 'TOLVANE', 0, 0, 0, 0,
       0, 0, 0, 0, 0, 0, 0
  FROM demo_tolvane d
ON CONFLICT (sequencial_nota_saida) DO NOTHING;

INSERT INTO tavro_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade,
        peso_liquido, valor_unitario, valor_total, aliquota_icms, codigo_situacao_tributaria, codigo_unidade_medida)
SELECT d.sequencial * 100 + g, d.sequencial, 10 + g, 1 + g % 3, 18 + g, 21 + g, (18 + g) * (21 + g), 12, '000', 'KG'
  FROM demo_tolvane d, generate_series(1, d.itens) g
ON CONFLICT (id_item_saida_produto) DO NOTHING;

UPDATE tavro_mat.nota_saida n
   SET (peso_liquido, peso_bruto, total_produtos, base_icms, imposto_icms, valor_total) =
       (SELECT sum(i.peso_liquido), sum(i.peso_liquido) + 10 * count(*), sum(i.valor_total), sum(i.valor_total),
               round(sum(i.valor_total) * 0.12, 2), sum(i.valor_total)
          FROM tavro_ven.item_saida_produto i WHERE i.sequencial_nota_saida = n.sequencial_nota_saida)
 WHERE n.sequencial_nota_saida IN (SELECT sequencial FROM demo_tolvane);

INSERT INTO tavro_fis.tributacao_saida (sequencial_nota_saida, codigo_tipo_imposto, codigo_tipo_tributacao,
        codigo_natureza_operacao, base_calculo, aliquota, imposto_debitado, observacao)
SELECT n.sequencial_nota_saida, 1, 1, '5101', n.base_icms, 12, n.imposto_icms, 'ICMS'
  FROM tavro_mat.nota_saida n
 WHERE n.sequencial_nota_saida IN (SELECT sequencial FROM demo_tolvane)
   AND NOT EXISTS (SELECT 1 FROM tavro_fis.tributacao_saida t WHERE t.sequencial_nota_saida = n.sequencial_nota_saida);

-- Demo notes of varmok's form (company 17): stored numbers, the port of the invoicing type, a note of
-- 16 items carried over to a second page, and a note to a client abroad (contract, order text and
-- exchange rate in the tail).
INSERT INTO tavro_ven.tipo_faturamento (id_tipo_faturamento, descricao, porta_impressora) VALUES
    (3, 'VENDA', 'LPT1'), (4, 'REMESSA', 'LPT2'), (5, 'EXPORTACAO', 'LPT1')
ON CONFLICT (id_tipo_faturamento) DO NOTHING;

INSERT INTO tavro_fin.cliente (codigo_cliente, nome, razao_social, tipo_pessoa, cgc, endereco, cidade) VALUES
    (517, 'MEAT IMPORTERS OF HONG KONG', 'MEAT IMPORTERS OF HONG KONG LTD', 'J', '00000000000000', '12 HARBOUR ROAD',
     'HONG KONG')
ON CONFLICT (codigo_cliente) DO NOTHING;

CREATE TEMPORARY TABLE demo_varmok (sequencial numeric, cliente numeric, itens int) ON COMMIT DROP;

INSERT INTO demo_varmok VALUES
    (1201, 501, 16),  -- carried over to a second page
    (1202, 517, 3);

   -- a client abroad
INSERT INTO tavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, categoria_pedido_nota,
                              prazo_pagamento, observacao_nota)
SELECT 8000 + d.sequencial - 1000, 36000 + d.sequencial - 1000, 17, d.cliente, 101, '30 DIAS',
       CASE WHEN d.cliente = 517 THEN 'SHIPMENT BY SEA, CONTAINER MSKU 1234567, PORT OF SANTOS TO HONG KONG; '
                                      || 'PAYMENT AGAINST DOCUMENTS, LETTER OF CREDIT 2026/117' END
  FROM demo_varmok d
ON CONFLICT (sequencial_pedido) DO NOTHING;

INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, nota_saida, situacao, codigo_empresa, sequencial_pedido,
        codigo_cliente, codigo_natureza_operacao, descricao_natureza_operacao, data_emissao, data_saida, hora_saida,
        tipo_frete, codigo_transportadora, placa_veiculo, quantidade_volumes, especie_volumes, marca, peso_bruto,
        peso_liquido, base_icms, imposto_icms, base_icms_substituicao, imposto_icms_substituicao, valor_total_ipi,
        total_produtos, valor_total, frete, despesas_acessorias)
SELECT d.sequencial, 4500 + d.sequencial - 1200, 'G', 17, 8000 + d.sequencial - 1000, d.cliente,
       CASE WHEN d.cliente = 517 THEN '7101' ELSE '5101' END,
       CASE WHEN d.cliente = 517 THEN 'VENDA DE PRODUCAO PARA O EXTERIOR' ELSE 'VENDA DE PRODUCAO DO ESTABELECIMENTO' END,
       DATE '2026-12-15', DATE '2026-12-16', '14:00', 'C', 31, 'QWE2B45', d.itens, 'CAIXAS', 'VARMOK', 0, 0, 0, 0, 0, 0,
       0, 0, 0, 0, 0
  FROM demo_varmok d
ON CONFLICT (sequencial_nota_saida) DO NOTHING;

INSERT INTO tavro_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade,
        peso_liquido, valor_unitario, valor_total, aliquota_icms, codigo_situacao_tributaria, codigo_unidade_medida)
SELECT d.sequencial * 100 + g, d.sequencial, 1 + (g - 1) % 3, 1 + g % 4, 20 + g, 18 + g, (20 + g) * (18 + g),
       CASE WHEN d.cliente = 517 THEN 0 ELSE 12 END, '000', 'KG'
  FROM demo_varmok d, generate_series(1, d.itens) g
ON CONFLICT (id_item_saida_produto) DO NOTHING;

UPDATE tavro_mat.nota_saida n
   SET (peso_liquido, peso_bruto, total_produtos, base_icms, imposto_icms, valor_total) =
       (SELECT sum(i.peso_liquido), sum(i.peso_liquido) + 10 * count(*), sum(i.valor_total),
               CASE WHEN n.codigo_cliente = 517 THEN 0 ELSE sum(i.valor_total) END,
               CASE WHEN n.codigo_cliente = 517 THEN 0 ELSE round(sum(i.valor_total) * 0.12, 2) END,
               sum(i.valor_total) + n.frete
          FROM tavro_ven.item_saida_produto i WHERE i.sequencial_nota_saida = n.sequencial_nota_saida)
 WHERE n.sequencial_nota_saida IN (SELECT sequencial FROM demo_varmok);

-- The ICMS summary of the note in the country.
INSERT INTO tavro_fis.tributacao_saida (sequencial_nota_saida, codigo_tipo_imposto, codigo_tipo_tributacao,
        codigo_natureza_operacao, base_calculo, aliquota, imposto_debitado, observacao)
SELECT n.sequencial_nota_saida, 1, 1, '5101', n.base_icms, 12, n.imposto_icms, 'ICMS'
  FROM tavro_mat.nota_saida n
 WHERE n.sequencial_nota_saida = 1201
   AND NOT EXISTS (SELECT 1 FROM tavro_fis.tributacao_saida t WHERE t.sequencial_nota_saida = n.sequencial_nota_saida);

-- The export note's contract and the exchange rate of its sales order.
INSERT INTO tavro_pcp.contrato_nota (sequencial_nota_saida, numero_contrato) VALUES (1202, 'CT-2026/0117')
ON CONFLICT (sequencial_nota_saida) DO NOTHING;

INSERT INTO tavro_fin.indice (codigo_indice, descricao) VALUES (220, 'DOLAR') ON CONFLICT (codigo_indice) DO NOTHING;

INSERT INTO tavro_ven.ordem_venda (id_ordem_venda, codigo_moeda) VALUES (1202, 220) ON CONFLICT (id_ordem_venda) DO NOTHING;

INSERT INTO tavro_ven.invoice (id_invoice, id_ordem_venda) VALUES (1202, 1202) ON CONFLICT (id_invoice) DO NOTHING;

INSERT INTO tavro_ven.container (id_container, id_invoice, sequencial_pedido, valor_taxa_cambio)
VALUES (1202, 1202, 8202, 5.4321) ON CONFLICT (id_container) DO NOTHING;

INSERT INTO tavro_ven.container_produto (id_container_produto, id_container) VALUES (1202, 1202)
ON CONFLICT (id_container_produto) DO NOTHING;

-- The chemicals plant (company 6): the user stands on its note, so varmok hands the whole selection
-- (with a company 17 note) to the chemicals form behind the print dialog: IPI per item, the ICMS
-- observations of the customer's region and the titles' due dates.
INSERT INTO tavro_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_grupo, codigo_grupo_icms,
                               id_classificacao_fiscal, codigo_unidade_medida) VALUES
    (69001, 6901, 'SOLVENTE INDUSTRIAL TAMBOR 200L', 1, 1, 1, 'UN'),
    (69002, 6902, 'DESENGRAXANTE ALCALINO BOMBONA 50L', 1, 1, 2, 'UN'),
    (69003, 6903, 'DETERGENTE CLORADO BOMBONA 50L', 1, 1, 2, 'UN')
ON CONFLICT (sequencial_produto) DO NOTHING;

INSERT INTO tavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, categoria_pedido_nota,
                              prazo_pagamento, observacao_corpo_nota)
VALUES (69203, 36203, 6, 501, 101, '30/60/90 DIAS', 'PRODUTO PERIGOSO: ONU 1993 - TRANSPORTAR CONFORME RESOLUCAO ANTT'),
       (69204, 36204, 17, 501, 101, '30 DIAS', NULL)
ON CONFLICT (sequencial_pedido) DO NOTHING;

INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, nota_saida, situacao, codigo_empresa, sequencial_pedido,
        codigo_cliente, codigo_natureza_operacao, descricao_natureza_operacao, data_emissao, data_saida, hora_saida,
        tipo_frete, codigo_transportadora, placa_veiculo, quantidade_volumes, especie_volumes, marca, peso_bruto,
        peso_liquido, base_icms, imposto_icms, base_icms_substituicao, imposto_icms_substituicao, valor_total_ipi,
        total_produtos, valor_total, frete, despesas_acessorias)
VALUES (1203, 630, 'G', 6, 69203, 501, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-15',
        DATE '2026-12-16', '15:00', 'C', 31, 'QWE2B45', 6, 'TAMBORES', 'VARMOK', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
       (1204, 4503, 'G', 17, 69204, 501, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-15',
        DATE '2026-12-16', '15:00', 'C', 31, 'QWE2B45', 2, 'CAIXAS', 'VARMOK', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)
ON CONFLICT (sequencial_nota_saida) DO NOTHING;

INSERT INTO tavro_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade,
        peso_liquido, valor_unitario, valor_total, aliquota_icms, aliquota_ipi, valor_ipi, codigo_situacao_tributaria,
        codigo_unidade_medida)
VALUES (120301, 1203, 69001, 2, 400, 1850.00, 3700.00, 12, 5, 185.00, '000', 'UN'),
       (120302, 1203, 69002, 3, 150, 420.00, 1260.00, 12, 5, 63.00, '000', 'UN'),
       (120303, 1203, 69003, 1, 50, 380.00, 380.00, 12, 5, 19.00, '000', 'UN'),
       (120401, 1204, 1, 2, 42, 25.00, 1050.00, 12, NULL, NULL, '000', 'KG')
ON CONFLICT (id_item_saida_produto) DO NOTHING;

UPDATE tavro_mat.nota_saida n
   SET (peso_liquido, peso_bruto, total_produtos, base_icms, imposto_icms, valor_total_ipi, valor_total) =
       (SELECT sum(i.peso_liquido), sum(i.peso_liquido) + 10 * count(*), sum(i.valor_total), sum(i.valor_total),
               round(sum(i.valor_total) * 0.12, 2), COALESCE(sum(i.valor_ipi), 0),
               sum(i.valor_total) + COALESCE(sum(i.valor_ipi), 0)
          FROM tavro_ven.item_saida_produto i WHERE i.sequencial_nota_saida = n.sequencial_nota_saida)
 WHERE n.sequencial_nota_saida IN (1203, 1204);

INSERT INTO tavro_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, data_vencimento, valor)
SELECT 769000 + t, '630-' || t, DATE '2027-01-15' + 30 * (t - 1), round(n.valor_total / 3, 2)
  FROM tavro_mat.nota_saida n, generate_series(1, 3) t
 WHERE n.sequencial_nota_saida = 1203
ON CONFLICT (sequencial_titulo_receber) DO NOTHING;

INSERT INTO tavro_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_pedido, sequencial_nota_saida)
SELECT 769000 + t, 69203, 1203 FROM generate_series(1, 3) t
ON CONFLICT DO NOTHING;

-- Demo notes of tirsana (company 64: numbered from the sequence, five titles of which four print, the
-- load's driver), serquim (company 65: its own number, four bills, 14 rows over two sheets of 11, the
-- seal of the load's first loading order, the representative) and altobor (company 66: its own
-- number, three bills two a line, 23 rows over two pages of 20, classifications).
INSERT INTO tavro_ven.tipo_faturamento (id_tipo_faturamento, descricao, porta_impressora) VALUES
    (3, 'VENDA', 'LPT1'), (4, 'REMESSA', 'LPT2'), (5, 'EXPORTACAO', 'LPT1')
ON CONFLICT (id_tipo_faturamento) DO NOTHING;

INSERT INTO tavro_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_grupo, codigo_grupo_icms,
                               id_classificacao_fiscal, codigo_unidade_medida)
SELECT 71200 + g, 7100 + g,
       (ARRAY['PICANHA BOVINA RESFRIADA', 'ALCATRA BOVINA RESFRIADA', 'COSTELA BOVINA CONGELADA',
              'CUPIM BOVINO CONGELADO', 'FRALDINHA BOVINA RESFRIADA'])[1 + g % 5] || ' ' || g,
       1, 1, 1 + g % 2, 'KG'
  FROM generate_series(1, 23) g
ON CONFLICT (sequencial_produto) DO NOTHING;

-- The load of serquim's note, its seal, and tirsana's load with its driver.
-- The driver's entity has no type: a document of any type but "J" prints as a CPF.
INSERT INTO tavro_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj)
VALUES (71001, 71001, 'JOAO CARLOS DA SILVA', '39053344705')
ON CONFLICT (id_entidade) DO NOTHING;

INSERT INTO tavro_rh.funcionario (codigo_funcionario, nome, id_entidade) VALUES (71001, 'JOAO CARLOS DA SILVA', 71001)
ON CONFLICT (codigo_funcionario) DO NOTHING;

INSERT INTO tavro_ven.romaneio (sequencial_romaneio, codigo_motorista, numero_lacre) VALUES
    (71001, 71001, NULL), (71002, NULL, '778899')
ON CONFLICT (sequencial_romaneio) DO NOTHING;

INSERT INTO tavro_ven.representante (codigo_representante, nome, nome_fantasia, fone)
VALUES (71001, 'CARLOS REPRESENTACOES LTDA', 'CARLOS', ' (11) 4444-7100')
ON CONFLICT (codigo_representante) DO NOTHING;

CREATE TEMPORARY TABLE demo_nota4 (sequencial numeric, empresa numeric, numero numeric, itens int, titulos int,
                                   romaneio numeric) ON COMMIT DROP;

INSERT INTO demo_nota4 VALUES
    (71001, 64, NULL, 6, 5, 71001),    -- tirsana
    (71002, 65, 71002, 14, 4, 71002),  -- serquim
    (71003, 66, 71003, 23, 3, NULL);

   -- altobor
INSERT INTO tavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, categoria_pedido_nota,
                              prazo_pagamento, codigo_representante, sequencial_romaneio, ordem_carregamento,
                              percentual_desconto, valor_desconto)
SELECT d.sequencial, d.sequencial, d.empresa, 501, 101, '30/60/90 DIAS', 71001, d.romaneio, 1,
       CASE WHEN d.empresa = 65 THEN 2 END, CASE WHEN d.empresa = 65 THEN 25 END
  FROM demo_nota4 d
ON CONFLICT (sequencial_pedido) DO NOTHING;

INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, nota_saida, situacao, codigo_empresa, sequencial_pedido,
        codigo_cliente, codigo_natureza_operacao, descricao_natureza_operacao, data_emissao, data_saida, hora_saida,
        tipo_frete, codigo_transportadora, placa_veiculo, quantidade_volumes, especie_volumes, marca, peso_bruto,
        peso_liquido, base_icms, imposto_icms, base_icms_substituicao, imposto_icms_substituicao, valor_total_ipi,
        total_produtos, valor_total, frete, despesas_acessorias, sequencial_romaneio)
SELECT d.sequencial, d.numero, 'G', d.empresa, d.sequencial, 501, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO',
       DATE '2026-12-15', DATE '2026-12-16', '14:00', 'C', 31, 'QWE2B45', d.itens, 'CAIXAS', 'DEMO', 0, 0, 0, 0,
       0, 0, 0, 0, 0, 0, 0, d.romaneio
  FROM demo_nota4 d
ON CONFLICT (sequencial_nota_saida) DO NOTHING;

INSERT INTO tavro_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade,
        peso_liquido, valor_unitario, valor_total, aliquota_icms, codigo_situacao_tributaria, codigo_unidade_medida)
SELECT 71300 + (d.sequencial - 71001) * 30 + g, d.sequencial, 71200 + g, 1 + g % 4, 20 + g, 18 + g,
       (20 + g) * (18 + g), 12, '000', CASE WHEN g % 3 = 0 THEN 'CX' ELSE 'KG' END
  FROM demo_nota4 d, generate_series(1, d.itens) g
ON CONFLICT (id_item_saida_produto) DO NOTHING;

UPDATE tavro_mat.nota_saida n
   SET (peso_liquido, peso_bruto, total_produtos, base_icms, imposto_icms, valor_total) =
       (SELECT sum(i.peso_liquido), sum(i.peso_liquido) + 10 * count(*), sum(i.valor_total), sum(i.valor_total),
               round(sum(i.valor_total) * 0.12, 2), sum(i.valor_total) + n.frete
          FROM tavro_ven.item_saida_produto i WHERE i.sequencial_nota_saida = n.sequencial_nota_saida)
 WHERE n.sequencial_nota_saida IN (SELECT sequencial FROM demo_nota4);

-- Tirsana's ICMS substitution totals.
UPDATE tavro_mat.nota_saida
   SET base_icms_substituicao = round(total_produtos * 0.4, 2), imposto_icms_substituicao = round(total_produtos * 0.048, 2)
 WHERE sequencial_nota_saida = 71001;

INSERT INTO tavro_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, data_vencimento, valor)
SELECT 71000 + (d.sequencial - 71000) * 10 + t, d.sequencial || '-' || t, DATE '2027-01-15' + 30 * (t - 1),
       round(n.valor_total / d.titulos, 2)
  FROM demo_nota4 d JOIN tavro_mat.nota_saida n ON n.sequencial_nota_saida = d.sequencial, generate_series(1, d.titulos) t
ON CONFLICT (sequencial_titulo_receber) DO NOTHING;

INSERT INTO tavro_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_pedido)
SELECT 71000 + (d.sequencial - 71000) * 10 + t, d.sequencial
  FROM demo_nota4 d, generate_series(1, d.titulos) t
ON CONFLICT DO NOTHING;

-- Demo notes of the cambrio, valdrinense, gavesto and pradelo outbound forms. Cambrio prints
-- companies 6 (its ICMS base line) and 60 (the order number by the stub); valdrinense is
-- company 67, gavesto 68 and pradelo 69.
INSERT INTO tavro_ven.preco_frete (codigo_empresa, cidade, uf, tipo_frete, frete, aliquota_icms)
SELECT e, 'BRUSQUE', 'SC', 1, 50, 12
  FROM unnest(ARRAY[6, 60, 67]) e
 WHERE NOT EXISTS (SELECT 1 FROM tavro_ven.preco_frete p WHERE p.codigo_empresa = e AND p.cidade = 'BRUSQUE');

INSERT INTO tavro_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_grupo, codigo_grupo_icms,
                               id_classificacao_fiscal, codigo_unidade_medida)
SELECT 72000 + g, 7200 + g, 'CORTE BOVINO RESFRIADO ' || g, 1, 1, 1, 'KG'
  FROM generate_series(1, 20) g
ON CONFLICT (sequencial_produto) DO NOTHING;

-- The notes: key, company, items, promotional discount, freight, body observation.
CREATE TEMPORARY TABLE demo_notas_v (sequencial numeric, empresa numeric, itens int, desconto numeric, frete numeric,
                                     observacao text)
    ON COMMIT DROP;

INSERT INTO demo_notas_v VALUES
    (72001, 6, 11, 5, 50, 'MERCADORIA ENTREGUE NO CENTRO DE DISTRIBUICAO, DOCA 4, DAS 6 AS 14 HORAS.'),
    (72002, 60, 3, 0, 0, NULL),
    (72011, 67, 13, 0, 50, 'PRODUTO MANTIDO SOB REFRIGERACAO DE 0 A 4 GRAUS. CONFERIR O LACRE "SIF 6767 LOTE 12" NA '
                        || 'ENTREGA E DEVOLVER O CANHOTO ASSINADO AO MOTORISTA.'),
    (72012, 67, 4, 0, 0, NULL);

INSERT INTO tavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, categoria_pedido_nota,
                              prazo_pagamento, desconto_promocional, data_pedido)
SELECT d.sequencial, d.sequencial - 72000 + 7200, d.empresa, 501, 101, '30 DIAS', d.desconto, DATE '2026-12-10'
  FROM demo_notas_v d
ON CONFLICT (sequencial_pedido) DO NOTHING;

INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, situacao, codigo_empresa, sequencial_pedido, codigo_cliente,
        especie, codigo_natureza_operacao, descricao_natureza_operacao, data_emissao, data_saida, hora_saida, tipo_frete,
        codigo_transportadora, placa_veiculo, quantidade_volumes, especie_volumes, marca, peso_bruto, peso_liquido,
        base_icms, imposto_icms, base_icms_substituicao, imposto_icms_substituicao, valor_total_ipi, total_produtos,
        valor_total, frete, despesas_acessorias, observacoes_corpo, observacoes)
SELECT d.sequencial, 'G', d.empresa, d.sequencial, 501, 'NF', '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO',
       DATE '2026-12-15', DATE '2026-12-16', '16:00', 'C', 31, 'QWE2B45', d.itens, 'CAIXAS', 'DEMO', 0, 0, 0, 0, 0, 0, 0,
       0, 0, d.frete, 0, d.observacao, 'PEDIDO DO CLIENTE 4471'
  FROM demo_notas_v d
ON CONFLICT (sequencial_nota_saida) DO NOTHING;

INSERT INTO tavro_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade,
        peso_liquido, valor_unitario, valor_total, aliquota_icms, codigo_situacao_tributaria, codigo_unidade_medida)
SELECT d.sequencial * 100 + g, d.sequencial, 72000 + g, 1 + g % 3, 18 + g, 21 + g, (18 + g) * (21 + g), 12, '000', 'KG'
  FROM demo_notas_v d, generate_series(1, d.itens) g
ON CONFLICT (id_item_saida_produto) DO NOTHING;

UPDATE tavro_mat.nota_saida n
   SET (peso_liquido, peso_bruto, total_produtos, base_icms, imposto_icms, valor_total) =
       (SELECT sum(i.peso_liquido), sum(i.peso_liquido) + 10 * count(*), sum(i.valor_total), sum(i.valor_total) + n.frete,
               round((sum(i.valor_total) + n.frete) * 0.12, 2),
               round(sum(i.valor_total) * (1 - d.desconto / 100), 2) + n.frete
          FROM tavro_ven.item_saida_produto i, demo_notas_v d
         WHERE i.sequencial_nota_saida = n.sequencial_nota_saida AND d.sequencial = n.sequencial_nota_saida
         GROUP BY d.desconto)
 WHERE n.sequencial_nota_saida IN (SELECT sequencial FROM demo_notas_v);

INSERT INTO tavro_fis.tributacao_saida (sequencial_nota_saida, codigo_tipo_imposto, codigo_tipo_tributacao,
        codigo_natureza_operacao, base_calculo, aliquota, imposto_debitado, observacao)
SELECT n.sequencial_nota_saida, 1, 1, '5101', n.base_icms, 12, n.imposto_icms, 'ICMS'
  FROM tavro_mat.nota_saida n
 WHERE n.sequencial_nota_saida IN (SELECT sequencial FROM demo_notas_v)
   AND NOT EXISTS (SELECT 1 FROM tavro_fis.tributacao_saida t WHERE t.sequencial_nota_saida = n.sequencial_nota_saida);

-- Gavesto (company 68): its own numbers 72301 and 72302, a load with its plate, the order's
-- carrier (no entity: its document from its CGC); 20 products and the note's observation carried over to a second
-- page, three installments.
INSERT INTO tavro_ven.transportadora (codigo_transportadora, sequencial_transportadora, razao_social, tipo_pessoa, cgc,
                                      endereco, numero, cidade, uf, inscricao_estadual) VALUES
    (72001, 72001, 'RODOFRIO TRANSPORTES LTDA', 'J', '33444555000181', 'AV. DAS INDUSTRIAS', '900', 'ANAPOLIS', 'GO',
     '10.987.654-3')
ON CONFLICT (codigo_transportadora) DO NOTHING;

INSERT INTO tavro_ven.romaneio (sequencial_romaneio, codigo_motorista, placa_veiculo) VALUES (72001, 77, 'GAV6A68')
ON CONFLICT (sequencial_romaneio) DO NOTHING;

CREATE TEMPORARY TABLE demo_gavesto (sequencial numeric, numero numeric, itens int) ON COMMIT DROP;

INSERT INTO demo_gavesto VALUES (72021, 72301, 20), (72022, 72302, 2);

INSERT INTO tavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, categoria_pedido_nota,
                              prazo_pagamento, sequencial_romaneio, sequencial_transportadora, observacao_nota)
SELECT d.sequencial, d.sequencial - 72000 + 7200, 68, 501, 101, '30/60/90 DIAS', 72001, 72001,
       'ENTREGA AGENDADA COM O COMPRADOR'
  FROM demo_gavesto d
ON CONFLICT (sequencial_pedido) DO NOTHING;

INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, nota_saida, situacao, codigo_empresa, sequencial_pedido,
        codigo_cliente, especie, codigo_natureza_operacao, descricao_natureza_operacao, data_emissao, data_saida, tipo_frete,
        quantidade_volumes, especie_volumes, marca, frete, despesas_acessorias, valor_total_ipi, observacoes,
        sequencial_romaneio)
SELECT d.sequencial, d.numero, 'G', 68, d.sequencial, 501, 'NF', '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO',
       DATE '2026-12-15', DATE '2026-12-16', 'C', d.itens, 'CAIXAS', 'GAVESTO', 0, 0, 0,
       CASE WHEN d.itens > 2 THEN 'MERCADORIA COM INSPECAO SANITARIA FEDERAL' END, 72001
  FROM demo_gavesto d
ON CONFLICT (sequencial_nota_saida) DO NOTHING;

INSERT INTO tavro_ven.item_romaneio (sequencial_romaneio, sequencial_pedido, sequencial_nota_saida, tipo_item)
SELECT 72001, d.sequencial, d.sequencial, 'GE'
  FROM demo_gavesto d
 WHERE NOT EXISTS (SELECT 1 FROM tavro_ven.item_romaneio i WHERE i.sequencial_nota_saida = d.sequencial);

INSERT INTO tavro_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade,
        peso_liquido, valor_unitario, valor_total, aliquota_icms, codigo_situacao_tributaria, codigo_unidade_medida)
SELECT d.sequencial * 100 + g, d.sequencial, 72000 + g, 1 + g % 3, 18 + g, 21 + g, (18 + g) * (21 + g), 12, '000', 'KG'
  FROM demo_gavesto d, generate_series(1, d.itens) g
ON CONFLICT (id_item_saida_produto) DO NOTHING;

UPDATE tavro_mat.nota_saida n
   SET (peso_liquido, peso_bruto, total_produtos, base_icms, imposto_icms, valor_total) =
       (SELECT sum(i.peso_liquido), sum(i.peso_liquido) + 10 * count(*), sum(i.valor_total), sum(i.valor_total),
               round(sum(i.valor_total) * 0.12, 2), sum(i.valor_total)
          FROM tavro_ven.item_saida_produto i WHERE i.sequencial_nota_saida = n.sequencial_nota_saida)
 WHERE n.sequencial_nota_saida IN (SELECT sequencial FROM demo_gavesto);

INSERT INTO tavro_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, data_vencimento, valor)
SELECT 72000 + (d.sequencial - 72000) * 10 + t, d.numero || '-' || t, DATE '2026-12-15' + 30 * t, round(n.valor_total / 3, 2)
  FROM demo_gavesto d JOIN tavro_mat.nota_saida n ON n.sequencial_nota_saida = d.sequencial, generate_series(1, 3) t
ON CONFLICT (sequencial_titulo_receber) DO NOTHING;

INSERT INTO tavro_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_pedido)
SELECT 72000 + (d.sequencial - 72000) * 10 + t, d.sequencial
  FROM demo_gavesto d, generate_series(1, 3) t
 WHERE NOT EXISTS (SELECT 1 FROM tavro_fin.relacionamento_titulo_receber r
                    WHERE r.sequencial_titulo_receber = 72000 + (d.sequencial - 72000) * 10 + t);

-- Pradelo (company 69): numbered from its sequence before the body; the first note goes to a rural
-- property and carries its 17 products (one with a long observation) over to a second page, with
-- four of its five installments; the firm's registration line and return point for empty packages.
INSERT INTO tavro.texto_layout (layout, ordem, texto) VALUES
    ('pradelo', 1, 'REG. MAPA MT-000123-4'),
    ('pradelo', 2, 'CENTRAL DE RECEBIMENTO DE EMBALAGENS VAZIAS, RODOVIA MT 130, KM 5, PRIMAVERA DO LESTE - MT, FONE 66 3498-0000')
ON CONFLICT (layout, ordem) DO NOTHING;

INSERT INTO tavro_coop.propriedade_rural (id_propriedade_rural, nome, endereco, cidade, uf, cep, inscricao_estadual, fone)
VALUES (72001, 'FAZENDA BOA ESPERANCA', 'ESTRADA DA SERRA, KM 12', 'PRIMAVERA DO LESTE', 'MT', '78850-000', '13.345.678-9',
        '6634981234')
ON CONFLICT (id_propriedade_rural) DO NOTHING;

CREATE TEMPORARY TABLE demo_pradelo (sequencial numeric, itens int, propriedade numeric, titulos int) ON COMMIT DROP;

INSERT INTO demo_pradelo VALUES (72031, 17, 72001, 5), (72032, 3, NULL, 2);

INSERT INTO tavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, categoria_pedido_nota,
                              prazo_pagamento, sequencial_romaneio, observacao_nota)
SELECT d.sequencial, d.sequencial - 72000 + 7200, 69, 501, 101, 'SAFRA', 72001, 'PAGAMENTO NA COLHEITA'
  FROM demo_pradelo d
ON CONFLICT (sequencial_pedido) DO NOTHING;

INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, situacao, codigo_empresa, sequencial_pedido, codigo_cliente,
        especie, codigo_natureza_operacao, descricao_natureza_operacao, data_emissao, data_saida, tipo_frete,
        quantidade_volumes, especie_volumes, marca, frete, despesas_acessorias, valor_total_ipi, observacoes,
        sequencial_romaneio, sequencial_transportadora, id_propriedade_rural)
SELECT d.sequencial, 'G', 69, d.sequencial, 501, 'NF', '5102', 'VENDA DE MERCADORIA ADQUIRIDA',
       DATE '2026-12-15', DATE '2026-12-16', 'F', d.itens, 'SACOS', 'PRADELO', 0, 0, 0,
       'PRODUTO DESTINADO EXCLUSIVAMENTE AO USO AGRICOLA', 72001, 72001, d.propriedade
  FROM demo_pradelo d
ON CONFLICT (sequencial_nota_saida) DO NOTHING;

INSERT INTO tavro_ven.item_romaneio (sequencial_romaneio, sequencial_pedido, sequencial_nota_saida, tipo_item)
SELECT 72001, d.sequencial, d.sequencial, 'GE'
  FROM demo_pradelo d
 WHERE NOT EXISTS (SELECT 1 FROM tavro_ven.item_romaneio i WHERE i.sequencial_nota_saida = d.sequencial);

INSERT INTO tavro_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade,
        peso_liquido, valor_unitario, valor_total, aliquota_icms, codigo_situacao_tributaria, codigo_unidade_medida,
        observacao_produto)
SELECT d.sequencial * 100 + g, d.sequencial, 72000 + g, 1 + g % 3, 18 + g, 21 + g, (18 + g) * (21 + g), 12, '000', 'KG',
       CASE WHEN g = 2 THEN 'APLICAR CONFORME RECEITUARIO AGRONOMICO N. 4471/2026, RESPEITANDO O PERIODO DE CARENCIA '
                            || 'DE 14 DIAS E O USO DE EQUIPAMENTO DE PROTECAO INDIVIDUAL' END
  FROM demo_pradelo d, generate_series(1, d.itens) g
ON CONFLICT (id_item_saida_produto) DO NOTHING;

UPDATE tavro_mat.nota_saida n
   SET (peso_liquido, peso_bruto, total_produtos, base_icms, imposto_icms, valor_total) =
       (SELECT sum(i.peso_liquido), sum(i.peso_liquido) + 10 * count(*), sum(i.valor_total), sum(i.valor_total),
               round(sum(i.valor_total) * 0.12, 2), sum(i.valor_total)
          FROM tavro_ven.item_saida_produto i WHERE i.sequencial_nota_saida = n.sequencial_nota_saida)
 WHERE n.sequencial_nota_saida IN (SELECT sequencial FROM demo_pradelo);

INSERT INTO tavro_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, data_vencimento, valor)
SELECT 72000 + (d.sequencial - 72000) * 10 + t, 'PED-' || t, DATE '2026-12-15' + 30 * t,
       round(n.valor_total / d.titulos, 2)
  FROM demo_pradelo d JOIN tavro_mat.nota_saida n ON n.sequencial_nota_saida = d.sequencial, generate_series(1, 5) t
 WHERE t <= d.titulos
ON CONFLICT (sequencial_titulo_receber) DO NOTHING;

INSERT INTO tavro_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_pedido)
SELECT 72000 + (d.sequencial - 72000) * 10 + t, d.sequencial
  FROM demo_pradelo d, generate_series(1, 5) t
 WHERE t <= d.titulos
   AND NOT EXISTS (SELECT 1 FROM tavro_fin.relacionamento_titulo_receber r
                    WHERE r.sequencial_titulo_receber = 72000 + (d.sequencial - 72000) * 10 + t);

-- ICMS retained by substitution on one product of the second gavesto note and of the second pradelo
-- note; the notes' ST totals are their items'.
UPDATE tavro_ven.item_saida_produto
   SET base_icms_substituicao = round(valor_total * 1.4, 2), valor_icms_substituicao = round(valor_total * 1.4 * 0.05, 2)
 WHERE id_item_saida_produto IN (7202201, 7203202);

UPDATE tavro_mat.nota_saida n
   SET (base_icms_substituicao, imposto_icms_substituicao) =
       (SELECT coalesce(sum(i.base_icms_substituicao), 0), coalesce(sum(i.valor_icms_substituicao), 0)
          FROM tavro_ven.item_saida_produto i WHERE i.sequencial_nota_saida = n.sequencial_nota_saida)
 WHERE n.sequencial_nota_saida IN (72022, 72032);
