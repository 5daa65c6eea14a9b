-- Demo notes of the certificates and transit guides.

-- Demo printed standalone notes for the certificates and transit guides: a note of edible cuts in
-- many product groups (two pages on most forms), a note of non-edible products, and a note of a
-- company that prints its fixed data lines; the firms' fixed texts.
INSERT INTO tavro_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida, comestivel,
                               descricao_certificado, especie_volume, codigo_produto_sif) VALUES
    (50, 3001, 'PICANHA BOVINA RESFRIADA EMB. VACUO', 'KG', 1, 'CARNE BOVINA RESFRIADA - PICANHA', 'CAIXAS', '0101'),
    (51, 3002, 'ALCATRA BOVINA RESFRIADA', 'KG', 1, NULL, 'CAIXAS', '0102'),
    (52, 3003, 'COSTELA BOVINA CONGELADA', 'KG', 1, 'CARNE BOVINA CONGELADA - COSTELA', 'CAIXAS', '0201'),
    (53, 3004, 'FIGADO BOVINO CONGELADO', 'KG', 1, NULL, 'CAIXAS', '0301'),
    (54, 3005, 'SEBO BOVINO INDUSTRIAL', 'KG', 0, 'SEBO BOVINO - USO INDUSTRIAL', 'TAMBORES', '0901'),
    (55, 3006, 'FARINHA DE OSSOS', 'KG', 0, NULL, 'SACOS', '0902')
ON CONFLICT (sequencial_produto) DO NOTHING;

INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, nota_saida, situacao, codigo_empresa, codigo_cliente,
        codigo_natureza_operacao, descricao_natureza_operacao, data_emissao, marca, origem) VALUES
    (3001, 26001, 'I', 2, 503, '6101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-16', 'ORVELO', 'M'),
    (3002, 26002, 'I', 2, 502, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-16', NULL, 'M'),
    (3003, 4101, 'I', 4, 501, '6101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-16', 'TAQUEMO', 'M')
ON CONFLICT (sequencial_nota_saida) DO NOTHING;

-- The edible note: one row per cut and lot, 20 rows; products with a certificate description print it.
INSERT INTO tavro_mat.item_nota_servico (id_item_nota_servico, sequencial_nota_saida, item, codigo_produto, descricao,
        codigo_unidade_medida, quantidade, peso, valor_unitario, valor_total)
SELECT 300100 + n, 3001, n, 3001 + (n % 4), 'CORTE BOVINO LOTE ' || lpad(n::text, 2, '0'), 'KG', 10 + n, 250.5 * n,
       21.9, round(21.9 * 250.5 * n, 2)
  FROM generate_series(1, 20) AS n
ON CONFLICT (id_item_nota_servico) DO NOTHING;

INSERT INTO tavro_mat.item_nota_servico (id_item_nota_servico, sequencial_nota_saida, item, codigo_produto, descricao,
        codigo_unidade_medida, quantidade, peso, valor_unitario, valor_total) VALUES
    (300201, 3002, 1, 3005, 'SEBO BOVINO', 'KG', 12, 2400, 3.1, 7440),
    (300202, 3002, 2, 3006, 'FARINHA DE OSSOS', 'KG', 40, 2000, 1.8, 3600),
    (300203, 3002, 3, NULL, 'PALETES DE MADEIRA', 'UN', 4, 0, 35, 140),
    (300301, 3003, 1, 3001, 'PICANHA BOVINA RESFRIADA', 'KG', 30, 720.25, 52.3, 37669.08),
    (300302, 3003, 2, 3005, 'SEBO BOVINO', 'KG', 5, 1000, 3.1, 3100)
ON CONFLICT (id_item_nota_servico) DO NOTHING;
