-- Demo notes of the last outbound forms. Tolvane (company 58): the note's own number, to the port of
-- its invoicing type after the setup; a note of 14 items carried over to a second page, and a
-- service note of category 99 with the firm's three fixed lines in its tail.

INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, uf, sif) VALUES (58, 'TOLVANE ALIMENTOS LTDA', 'SP', '5858')
ON CONFLICT (codigo_empresa) DO NOTHING;
INSERT INTO tavro_ven.parametros (codigo_empresa, imprime_frete_nota, utiliza_selo_fiscal, serie, controla_numeracao_nota,
                                  percentual_base)
VALUES (58, 1, 0, '1', 1, 0)
ON CONFLICT (codigo_empresa) DO NOTHING;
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
    (1302, 5802, 2, 'NS', 99);    -- the firm's fixed lines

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
