-- Demo notes of the second half of the outbound forms: bolsaro's and ternova's notes numbered from
-- the note sequence, with five titles (four print), guideline prices and classifications.

INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, uf, sif) VALUES
    (15, 'BOLSARO ALIMENTOS LTDA', 'SP', '1515'),
    (16, 'TERNOVA CARNES S/A', 'SP', '1616')
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO tavro_mat.nota_saida_sequencia (codigo_empresa, sequencia_nota) VALUES (15, 1300), (16, 1400)
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO tavro_ven.parametros (codigo_empresa, imprime_frete_nota, utiliza_selo_fiscal, serie, controla_numeracao_nota)
VALUES (15, 1, 0, '1', 1), (16, 1, 0, '1', 1)
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO tavro_ven.tipo_faturamento (id_tipo_faturamento, descricao, porta_impressora) VALUES
    (3, 'VENDA', 'LPT1'), (4, 'REMESSA', 'LPT2'), (5, 'EXPORTACAO', 'LPT1')
ON CONFLICT (id_tipo_faturamento) DO NOTHING;

CREATE TEMPORARY TABLE demo_nota2 (sequencial numeric, empresa numeric, cliente numeric, itens int) ON COMMIT DROP;
INSERT INTO demo_nota2 VALUES
    (1101, 15, 501, 9),   -- bolsaro
    (1102, 16, 502, 6);   -- ternova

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
