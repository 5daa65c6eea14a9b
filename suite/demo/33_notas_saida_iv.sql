-- Demo notes of tirsana (company 64: numbered from the sequence, five titles of which four print, the
-- load's driver), serquim (company 65: its own number, four bills, 14 rows over two sheets of 11, the
-- seal of the load's first loading order, the representative) and altobor (company 66: its own
-- number, three bills two a line, 23 rows over two pages of 20, classifications).

INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, uf, sif) VALUES
    (64, 'TIRSANA FRIGORIFICO LTDA', 'SP', '6464'),
    (65, 'SERQUIM ALIMENTOS LTDA', 'SP', '6565'),
    (66, 'ALTOBOR CARNES S/A', 'SP', '6666')
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO tavro_mat.nota_saida_sequencia (codigo_empresa, sequencia_nota) VALUES (64, 71100)
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO tavro_ven.parametros (codigo_empresa, imprime_frete_nota, utiliza_selo_fiscal, serie, controla_numeracao_nota)
VALUES (64, 1, 0, '1', 1), (65, 1, 0, 'S', 1), (66, 1, 0, 'A', 1)
ON CONFLICT (codigo_empresa) DO NOTHING;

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
    (71003, 66, 71003, 23, 3, NULL);   -- altobor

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
