-- Demo notes of varmok's form (company 17): stored numbers, the port of the invoicing type, a note of
-- 16 items carried over to a second page, and a note to a client abroad (contract, order text and
-- exchange rate in the tail).

INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, uf, sif) VALUES (17, 'VARMOK FRIGORIFICO LTDA', 'SP', '1717')
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO tavro_ven.parametros (codigo_empresa, imprime_frete_nota, utiliza_selo_fiscal, serie, controla_numeracao_nota,
                                  percentual_base)
VALUES (17, 1, 0, '2', 1, 0)
ON CONFLICT (codigo_empresa) DO NOTHING;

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
    (1202, 517, 3);   -- a client abroad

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
