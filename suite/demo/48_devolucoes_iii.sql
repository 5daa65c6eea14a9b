-- Demo returns of lisardo (company 44, the old form; 45, the new form) and pradelo (46): their
-- outbound notes, items, entry notes, the rural property of an entry note and of a referred note,
-- the batches of a returned item with their current-account entries.

INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, uf, sif) VALUES
    (44, 'LISARDO ALIMENTOS LTDA', 'SC', '4444'),
    (45, 'LISARDO ALIMENTOS LTDA - FILIAL', 'SC', '4545'),
    (46, 'PRADELO INSUMOS AGRICOLAS LTDA', 'SC', NULL)
ON CONFLICT (codigo_empresa) DO NOTHING;
INSERT INTO tavro_mat.nota_saida_sequencia (codigo_empresa, sequencia_nota) VALUES (44, 65500), (45, 65600), (46, 65700)
ON CONFLICT (codigo_empresa) DO NOTHING;

-- The rural property recorded on lisardo's entry note 65001.
INSERT INTO tavro_coop.propriedade_rural (id_propriedade_rural, nome, endereco, bairro, cidade, cep, uf, inscricao_estadual,
                                          cnpj, telefone)
VALUES (65001, 'SITIO SAO JOSE', 'LINHA SAO JOSE, KM 3', 'INTERIOR', 'BOTUVERA', '88370000', 'SC', '256.114.903',
        '07364158000145', '4733691210')
ON CONFLICT (id_propriedade_rural) DO NOTHING;

-- The outbound notes the returns refer to: 65001 to 65101, 65002 to 65102, 65003 to 65103 and
-- 65104, 65004 to 65105.
INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, nota_saida, situacao, codigo_empresa, codigo_cliente, data_emissao,
                                  sequencial_categoria_pedido, quantidade_volumes) VALUES
    (65101, 65101, 'G', 44, 501, DATE '2026-12-02', 101, 22),
    (65102, 65102, 'G', 45, 502, DATE '2026-12-03', 101, 5),
    (65103, 65103, 'G', 46, 501, DATE '2026-12-04', 101, 6),
    (65104, 65104, 'G', 46, 501, DATE '2026-12-05', 101, 2),
    (65105, 65105, 'G', 46, 503, DATE '2026-12-06', 101, 3)
ON CONFLICT (sequencial_nota_saida) DO NOTHING;

-- Lisardo: 22 cuts on 65101 (item lines over two pages); the new form's five cuts on 65102 with
-- the IPI of the outbound items.
INSERT INTO tavro_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto)
SELECT 65400 + n, 65101, 2300 + n FROM generate_series(1, 22) n
UNION ALL
SELECT 65450 + n, 65102, 2300 + n FROM generate_series(1, 5) n
ON CONFLICT (id_item_saida_produto) DO NOTHING;
UPDATE tavro_ven.item_saida_produto SET aliquota_ipi = 5, valor_ipi = 9.80 + id_item_saida_produto - 65450
 WHERE id_item_saida_produto BETWEEN 65451 AND 65453;

-- Pradelo: four farm inputs of line 65, each its own material in litres, one unit a box, under the
-- ICMS group 65 whose lines carry the deferral note.
INSERT INTO tavro_ven.linha (sequencial_linha, descricao) VALUES (65, 'DEFENSIVOS AGRICOLAS')
ON CONFLICT (sequencial_linha) DO NOTHING;
INSERT INTO tavro_mat.familia (codigo_familia) VALUES (65) ON CONFLICT DO NOTHING;
INSERT INTO tavro_mat.grupo (codigo_familia, codigo_grupo) VALUES (65, 1) ON CONFLICT DO NOTHING;
INSERT INTO tavro_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_classificacao, codigo_ncm)
VALUES (65001, '3808.93', '38089324')
ON CONFLICT (id_classificacao_fiscal) DO NOTHING;
INSERT INTO tavro_ven.grupo_icms (sequencial_grupo_icms, descricao) VALUES (65, 'INSUMOS AGROPECUARIOS')
ON CONFLICT (sequencial_grupo_icms) DO NOTHING;
INSERT INTO tavro_ven.item_grupo_icms (sequencial_grupo_icms, destino, sequencial_categoria_pedido, codigo_situacao_tributaria,
                                       aliquota, observacao)
SELECT 65, r.destino, 101, '051', r.aliquota, 'ICMS DIFERIDO CONFORME ART. 96 DO ANEXO 3 DO RICMS/SC'
  FROM (VALUES (1, 0.0), (2, 4.0)) r(destino, aliquota)
 WHERE NOT EXISTS (SELECT 1 FROM tavro_ven.item_grupo_icms WHERE sequencial_grupo_icms = 65);
INSERT INTO tavro_mat.material (codigo_material, codigo_unidade_medida, codigo_familia, codigo_grupo)
SELECT 65000 + n, 'LT', 65, 1 FROM generate_series(1, 4) n
ON CONFLICT (codigo_material) DO NOTHING;
INSERT INTO tavro_ven.produto (sequencial_produto, codigo_produto, descricao, descricao_faturamento, codigo_unidade_medida,
                               sequencial_grupo_icms, classificacao_fiscal, id_classificacao_fiscal, codigo_material,
                               quantidade_caixa, sequencial_linha, observacao)
SELECT 65200 + n, 6500 + n, 'INSUMO ' || n,
       (ARRAY['HERBICIDA GLIFOSATO 480 SL', 'FUNGICIDA TEBUCONAZOL 200 EC', 'INSETICIDA LAMBDA 50 CS', 'ADJUVANTE OLEO MINERAL'])[n],
       'LT', 65, '38089324', 65001, 65000 + n, 1, 65,
       (ARRAY['PRODUTO CLASSE III', NULL, 'MANTER AO ABRIGO DA LUZ E DO CALOR', NULL])[n]
  FROM generate_series(1, 4) n
ON CONFLICT (sequencial_produto) DO NOTHING;
INSERT INTO tavro_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto)
SELECT 65480 + i.n, i.nota, 65200 + i.produto
  FROM (VALUES (1, 65103, 1), (2, 65103, 2), (3, 65104, 3), (4, 65105, 4), (5, 65105, 1)) i(n, nota, produto)
ON CONFLICT (id_item_saida_produto) DO NOTHING;

-- Pradelo's returns: 65003 refers to 65103 (its farm gives the address) and 65104; 65004, the
-- customer's own note ('T'), keeps its number 65014.
INSERT INTO tavro_agr.propriedade_rural (id_propriedade_rural, nome, endereco, cidade, cep, uf, inscricao_estadual)
VALUES (65003, 'FAZENDA BOA VISTA', 'ESTRADA GERAL DO RIO BONITO, KM 12', 'CAMPOS NOVOS', '89620-000', 'SC', '255.431.870')
ON CONFLICT (id_propriedade_rural) DO NOTHING;
UPDATE tavro_mat.nota_saida SET id_propriedade_rural = 65003 WHERE sequencial_nota_saida = 65103 AND id_propriedade_rural IS NULL;

INSERT INTO tavro_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, codigo_empresa, codigo_cliente, data_entrada,
                                    data_emissao, total_produtos, valor_total, frete, despesas_acessorias, especie_volumes,
                                    situacao, tipo_frete, peso_bruto, peso_liquido, sequencial_transportadora, observacoes,
                                    codigo_natureza_operacao, aliquota_icms, base_icms, valor_icms, valor_ipi,
                                    id_propriedade_rural) VALUES
    (65001, 65011, 44, 501, DATE '2026-12-16', DATE '2026-12-16', 2019.60, 2019.60, 0, 0, 'CAIXAS', 'G', 'C', 460.0, 440.0,
     31, NULL, '1202', 12, 2019.60, 242.35, 0, 65001),
    (65002, 65012, 45, 502, DATE '2026-12-16', DATE '2026-12-16', 459.00, 516.30, 0, 0, 'CAIXAS', 'G', 'F', 105.0, 100.0,
     NULL, NULL, '2202', 7, 459.00, 32.13, 57.30, NULL),
    (65003, 65013, 46, 501, DATE '2026-12-16', DATE '2026-12-16', 3372.00, 3372.00, 0, 0, 'GALOES', 'G', 'C', 96.0, 90.0,
     31, NULL, '1202', 0, 0, 0, 0, NULL),
    (65004, 65014, 46, 503, DATE '2026-12-16', DATE '2026-12-16', 1176.00, 1176.00, 35.00, 0, 'GALOES', 'G', 'F', 60.0, 55.0,
     31, NULL, '2202', 4, 1176.00, 47.04, 0, NULL)
ON CONFLICT (sequencial_nota_entrada) DO NOTHING;
INSERT INTO tavro_ven.devolucao_cliente (id_devolucao_cliente, situacao, observacao, sequencial_nota_entrada, tipo_nota) VALUES
    (65001, 'G', 'RETORNO DE CORTES COM TEMPERATURA ACIMA DO LIMITE NA ENTREGA; CONFERIDO PELO MOTORISTA E PELO RECEBIMENTO.',
     65001, 'DV'),
    (65002, 'G', 'DEVOLUCAO PARCIAL.', 65002, 'DV'),
    (65003, 'G', 'EMBALAGENS LACRADAS DEVOLVIDAS SEM USO PELO PRODUTOR APOS O FIM DA SAFRA.', 65003, 'DV'),
    (65004, 'G', NULL, 65004, 'T')
ON CONFLICT (id_devolucao_cliente) DO NOTHING;
INSERT INTO tavro_ven.devolucao_cliente_nota (id_devolucao_cliente_nota, id_devolucao_cliente, sequencial_nota_saida) VALUES
    (65101, 65001, 65101), (65102, 65002, 65102), (65103, 65003, 65103), (65104, 65003, 65104), (65105, 65004, 65105)
ON CONFLICT (id_devolucao_cliente_nota) DO NOTHING;
INSERT INTO tavro_ven.devolucao_cliente_item (id_devolucao_cliente_item, id_devolucao_cliente_nota, sequencial_produto,
                                              quantidade, peso, valor_unitario)
SELECT 65400 + n, 65101, 2300 + n, 2, 20.0, 45.90 FROM generate_series(1, 22) n
UNION ALL
SELECT 65450 + n, 65102, 2300 + n, 4, 20.0, 22.95 FROM generate_series(1, 5) n
UNION ALL
SELECT 65480 + i.n, i.nota, 65200 + i.produto, i.quantidade, 0, i.unitario
  FROM (VALUES (1, 65103, 1, 20, 58.50), (2, 65103, 2, 10, 112.20), (3, 65104, 3, 6, 171.00), (4, 65105, 4, 20, 21.30),
               (5, 65105, 1, 12, 62.50)) i(n, nota, produto, quantidade, unitario)
ON CONFLICT (id_devolucao_cliente_item) DO NOTHING;

-- The batches of return 65003's herbicide and insecticide, with their current-account entries.
INSERT INTO tavro_ven.conta_corrente_produto (sequencial_conta_corrente, documento) VALUES
    (65001, 65103), (65002, 65103), (65003, 65104), (65004, 65105)
ON CONFLICT (sequencial_conta_corrente) DO NOTHING;
INSERT INTO tavro_ven.devolucao_cliente_item_lote (id_devolucao_cliente_item_lote, id_devolucao_cliente_item,
                                                   sequencial_conta_corrente, numero_lote) VALUES
    (65001, 65481, 65001, '0125/26'), (65002, 65481, 65002, '0131/26'), (65003, 65483, 65003, 'LT-7781'),
    (65004, 65484, 65004, 'AD-2204')
ON CONFLICT (id_devolucao_cliente_item_lote) DO NOTHING;
