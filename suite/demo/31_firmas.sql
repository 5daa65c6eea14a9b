-- Demo notes of the other firms' forms: the orvelo plants printed through their own exports, the
-- carry-over forms (orvelo continuous, pelumar, sotavi, primora, lisardo) with notes long enough
-- for two pages, lunavex and lunavex north runs of two notes, and crestais's manual service notes.

INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, uf, sif) VALUES
    (3, 'PRIMORA CARNES E DERIVADOS S/A', 'PR', '3456'),
    (6, 'FRIGORIFICO LISARDO LTDA', 'RS', '6789'),
    (8, 'LUNAVEX ALIMENTOS S/A', 'GO', '8901'),
    (9, 'LUNAVEX NORTE ALIMENTOS S/A', 'PA', '9012'),
    (10, 'CRESTAIS SERVICOS AGROPECUARIOS LTDA', 'SC', NULL),
    (11, 'PELUMAR FRIGORIFICO LTDA', 'MG', '1122'),
    (12, 'ORVELO UNIDADE SOTAVI', 'MS', '1223')
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO tavro_mat.nota_saida_sequencia (codigo_empresa, sequencia_nota) VALUES
    (3, 3010), (6, 640), (8, 8100), (9, 9200), (10, 510), (11, 1100), (12, 1200)
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO tavro_ven.parametros (codigo_empresa, imprime_frete_nota, utiliza_selo_fiscal, serie, controla_numeracao_nota)
VALUES (3, 1, 0, '1', 1), (6, 1, 0, '1', 1), (8, 1, 0, '1', 1), (9, 1, 0, '1', 1), (10, 1, 0, '1', 1),
       (11, 1, 0, '1', 1), (12, 1, 0, '1', 1)
ON CONFLICT (codigo_empresa) DO NOTHING;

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
