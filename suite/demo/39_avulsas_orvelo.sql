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
