-- Demo customer returns of tolvane, cambrio and gavestoe (companies 41, 42 and 43).
-- Tolvane's return 64001 (company 41): 15 cuts and its note's body observation of 200 characters
-- (two item notes) carried over to a second page; numbered after the company's series-6 note 64100.
-- Cambrio's return 64002 (company 42): three cuts, its observation and two ICMS lines, numbered from
-- the sequence (64200). Gavestoe's return 64003 (company 43): 20 cuts over two pages, two referred
-- notes with their volumes, the entry note's own number 64350.

INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, uf, sif) VALUES
    (41, 'TOLVANE ALIMENTOS LTDA', 'SP', '4141'),
    (42, 'CAMBRIO FRIGORIFICO S/A', 'SC', '4242'),
    (43, 'GAVESTOE CARNES LTDA', 'SC', '4343')
ON CONFLICT (codigo_empresa) DO NOTHING;
INSERT INTO tavro_mat.nota_saida_sequencia (codigo_empresa, sequencia_nota) VALUES (41, 64000), (42, 64200), (43, 64300)
ON CONFLICT (codigo_empresa) DO NOTHING;

-- The cuts of gavestoe's return, with their fiscal classification.
INSERT INTO tavro_ven.produto (sequencial_produto, codigo_produto, descricao, descricao_faturamento, codigo_unidade_medida,
                               sequencial_grupo_icms, classificacao_fiscal, id_classificacao_fiscal)
SELECT 64400 + n, 6400 + n, 'CORTE SUINO ' || n, 'CORTE SUINO RESFRIADO ' || lpad(n::text, 2, '0'), 'KG', 21, '02032900',
       CASE WHEN n % 2 = 0 THEN 2 ELSE 1 END
  FROM generate_series(1, 20) n
ON CONFLICT (sequencial_produto) DO NOTHING;

-- The outbound notes the returns refer to: 64100 (series 6) for tolvane, 64201 for cambrio, 64301
-- and 64302 for gavestoe.
INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, nota_saida, situacao, codigo_empresa, codigo_cliente, data_emissao,
                                  sequencial_categoria_pedido, serie, especie, quantidade_volumes, observacoes_corpo) VALUES
    (64100, 64100, 'I', 41, 501, DATE '2026-12-09', 101, '6', 'NF', 15,
     'MERCADORIA DEVOLVIDA POR TEMPERATURA DE RECEBIMENTO ACIMA DO LIMITE DE SETE GRAUS CELSIUS CONFORME LAUDO DO '
     || 'RECEBEDOR. PRODUTO SEGREGADO NA CAMARA DE DEVOLUCOES AGUARDANDO INSPECAO DO S.I.F.'),
    (64201, 64201, 'I', 42, 503, DATE '2026-12-10', 101, '1', 'NF', 3, NULL),
    (64301, 64301, 'I', 43, 501, DATE '2026-12-11', 101, '1', 'NF', 12, NULL),
    (64302, 64302, 'I', 43, 501, DATE '2026-12-12', 101, '1', 'NF', 8, NULL)
ON CONFLICT (sequencial_nota_saida) DO NOTHING;
INSERT INTO tavro_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, valor_ipi)
SELECT 64100 + n, 64100, 2300 + n, 0 FROM generate_series(1, 15) n
UNION ALL
SELECT 64200 + n, 64201, 2300 + n, 0 FROM generate_series(1, 3) n
UNION ALL
SELECT 64300 + n, CASE WHEN n <= 12 THEN 64301 ELSE 64302 END, 64400 + n, 0 FROM generate_series(1, 20) n
ON CONFLICT (id_item_saida_produto) DO NOTHING;

INSERT INTO tavro_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, codigo_empresa, codigo_cliente, data_entrada,
                                    data_emissao, total_produtos, valor_total, frete, despesas_acessorias, especie_volumes,
                                    situacao, tipo_frete, peso_bruto, peso_liquido, sequencial_transportadora, observacoes,
                                    codigo_natureza_operacao, aliquota_icms, base_icms, valor_icms, valor_ipi, serie, especie) VALUES
    (64001, 64050, 41, 501, DATE '2026-12-16', DATE '2026-12-16', 1875.00, 1875.00, 0, 0, 'CAIXAS', 'G', 'C', 160.0, 150.0, 31,
     NULL, '1202', 12, 1875.00, 225.00, 0, '6', 'NF'),
    (64002, 64150, 42, 503, DATE '2026-12-16', DATE '2026-12-16', 375.00, 390.00, 15.00, 0, 'CAIXAS', 'G', 'C', 32.0, 30.0, 31,
     NULL, '2202', 7, 375.00, 26.25, 0, '1', 'NF'),
    (64003, 64350, 43, 501, DATE '2026-12-16', DATE '2026-12-16', 2500.00, 2500.00, 0, 0, 'CAIXAS', 'G', 'C', 210.0, 200.0, 31,
     NULL, '1202', 12, 2500.00, 300.00, 0, '1', 'NF')
ON CONFLICT (sequencial_nota_entrada) DO NOTHING;
INSERT INTO tavro_mat.tributacao_entrada (sequencial_nota_entrada, codigo_tipo_imposto, codigo_tipo_tributacao,
                                          codigo_natureza_operacao, base_calculo, aliquota, imposto_creditado, observacoes)
SELECT 64002, 1, 3, '2202', t.base, 7, t.imposto, t.observacoes
  FROM (VALUES (250.00, 17.50, 'CORTES BOVINOS'), (125.00, 8.75, 'CORTES BOVINOS II')) t(base, imposto, observacoes)
 WHERE NOT EXISTS (SELECT 1 FROM tavro_mat.tributacao_entrada WHERE sequencial_nota_entrada = 64002);

INSERT INTO tavro_ven.devolucao_cliente (id_devolucao_cliente, situacao, observacao, sequencial_nota_entrada, tipo_nota) VALUES
    (64001, 'G', 'TEMPERATURA ACIMA DO LIMITE', 64001, 'DV'),
    (64002, 'G', 'CAIXAS AMASSADAS NO DESCARREGAMENTO; CLIENTE RECUSOU O RECEBIMENTO DE TRES VOLUMES', 64002, 'DV'),
    (64003, 'G', 'DEVOLUCAO PARCIAL DAS NOTAS 64301 E 64302 POR DIVERGENCIA DE PEDIDO', 64003, 'DV')
ON CONFLICT (id_devolucao_cliente) DO NOTHING;
INSERT INTO tavro_ven.devolucao_cliente_nota (id_devolucao_cliente_nota, id_devolucao_cliente, sequencial_nota_saida) VALUES
    (64100, 64001, 64100), (64201, 64002, 64201), (64301, 64003, 64301), (64302, 64003, 64302)
ON CONFLICT (id_devolucao_cliente_nota) DO NOTHING;
INSERT INTO tavro_ven.devolucao_cliente_item (id_devolucao_cliente_item, id_devolucao_cliente_nota, sequencial_produto,
                                              quantidade, peso, valor_unitario)
SELECT 64100 + n, 64100, 2300 + n, 1, 10.0, 12.50 FROM generate_series(1, 15) n
UNION ALL
SELECT 64200 + n, 64201, 2300 + n, 1, 10.0, 12.50 FROM generate_series(1, 3) n
UNION ALL
SELECT 64300 + n, CASE WHEN n <= 12 THEN 64301 ELSE 64302 END, 64400 + n, 10, 10.0, 12.50 FROM generate_series(1, 20) n
ON CONFLICT (id_devolucao_cliente_item) DO NOTHING;
