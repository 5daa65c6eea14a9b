-- Demo standalone (manual) notes of the continuous forms: orvelo's (company 2), the pelumar (11)
-- and sotavi (12) plants and Crestais Jorvina (47), each long enough to carry over to a second
-- page, with bills, tax lines and classifications.

INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, uf, sif) VALUES
    (47, 'CRESTAIS JORVINA ALIMENTOS LTDA', 'SC', '4747')
ON CONFLICT (codigo_empresa) DO NOTHING;
INSERT INTO tavro_mat.nota_saida_sequencia (codigo_empresa, sequencia_nota) VALUES (47, 66000)
ON CONFLICT (codigo_empresa) DO NOTHING;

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
