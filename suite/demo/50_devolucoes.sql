-- Demo customer returns, by firm and form.

-- Demo customer returns: each with its entry note, the outbound notes it refers to, the returned
-- items and discounts; a rural property for the property override.
INSERT INTO tavro_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, uf) VALUES
    (501, 501, 'MERCADO BOM PRECO LTDA', '04.252.011/0001-10', 'SC'),
    (502, 502, 'JOAO PEREIRA DA SILVA', '529.982.247-25', 'MS'),
    (503, 503, 'SUPERMERCADOS NORTE S/A', '11.444.777/0001-61', 'MT')
ON CONFLICT (id_entidade) DO NOTHING;

UPDATE tavro_fin.cliente SET id_entidade = codigo_cliente WHERE codigo_cliente IN (501, 502, 503) AND id_entidade IS NULL;

UPDATE tavro_ven.transportadora SET sequencial_transportadora = 31, placa_veiculo = 'MKZ4F21'
 WHERE codigo_transportadora = 31 AND sequencial_transportadora IS NULL;

-- The ICMS region of each state (the states are seeded without it).
INSERT INTO tavro_mat.estado (uf, codigo_regiao_uf) VALUES ('SC', 1), ('MS', 2), ('MT', 2), ('GO', 2), ('SP', 1)
ON CONFLICT (uf) DO UPDATE SET codigo_regiao_uf = EXCLUDED.codigo_regiao_uf;

INSERT INTO tavro_ven.grupo_icms (sequencial_grupo_icms, descricao) VALUES (21, 'CARNES IN NATURA')
ON CONFLICT (sequencial_grupo_icms) DO NOTHING;

INSERT INTO tavro_ven.item_grupo_icms (sequencial_grupo_icms, destino, sequencial_categoria_pedido, codigo_situacao_tributaria, aliquota)
SELECT 21, r.destino, 101, '000', r.aliquota FROM (VALUES (1, 12.0), (2, 7.0)) r(destino, aliquota)
 WHERE NOT EXISTS (SELECT 1 FROM tavro_ven.item_grupo_icms WHERE sequencial_grupo_icms = 21);

INSERT INTO tavro_mat.natureza_operacao (codigo_natureza_operacao, nome) VALUES
    ('1202', 'DEVOLUCAO DE VENDA DE PRODUCAO'), ('2202', 'DEVOLUCAO DE VENDA FORA DO ESTADO')
ON CONFLICT (codigo_natureza_operacao) DO NOTHING;

INSERT INTO tavro_coop.propriedade_rural (id_propriedade_rural, nome, endereco, bairro, cidade, cep, uf, inscricao_produtor)
VALUES (2301, 'SITIO BOA ESPERANCA', 'LINHA SAO ROQUE, KM 9', NULL, 'GUABIRUBA', '88360-000', 'SC', '25.114.778-0')
ON CONFLICT (id_propriedade_rural) DO NOTHING;

-- The cuts returned.
INSERT INTO tavro_ven.produto (sequencial_produto, codigo_produto, descricao, descricao_faturamento, codigo_unidade_medida,
                               sequencial_grupo_icms, classificacao_fiscal)
SELECT 2200 + n, 3100 + n, 'CORTE ' || n,
       (ARRAY['PICANHA BOVINA RESFRIADA', 'ALCATRA BOVINA RESFRIADA', 'CONTRA FILE BOVINO', 'FRALDINHA BOVINA',
              'COSTELA BOVINA EM TIRAS', 'MAMINHA BOVINA', 'ACEM BOVINO', 'PATINHO BOVINO'])[n],
       CASE WHEN n = 8 THEN 'CX' ELSE 'KG' END, 21, '02013000'
  FROM generate_series(1, 8) n
ON CONFLICT (sequencial_produto) DO NOTHING;

-- The outbound notes the returns refer to (kept out of the printed notes the outbound demo counts):
-- return 2001 refers to 2101 and 2102, 2002 to 2103, 2003 to 2104, 2004 to 2105, 2005 to 2106.
INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, nota_saida, situacao, codigo_empresa, codigo_cliente, data_emissao,
                                  sequencial_categoria_pedido) VALUES
    (2101, 3901, 'G', 1, 501, DATE '2026-11-20', 101),
    (2102, 3907, 'G', 1, 501, DATE '2026-11-24', 101),
    (2103, 3911, 'G', 1, 502, DATE '2026-11-27', 101),
    (2104, 3915, 'G', 1, 503, DATE '2026-12-01', 101),
    (2105, 3919, 'G', 1, 501, DATE '2026-12-03', 101),
    (2106, 9150, 'G', 9, 503, DATE '2026-12-02', 101)
ON CONFLICT (sequencial_nota_saida) DO NOTHING;

INSERT INTO tavro_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto)
SELECT 2100 * 10 + i.nota - 2100 + i.produto * 100, i.nota, 2200 + i.produto
  FROM (VALUES (2101, 1), (2101, 2), (2101, 3), (2102, 4), (2102, 8), (2103, 5), (2103, 6), (2104, 1), (2104, 7), (2105, 2), (2105, 3), (2106, 4), (2106, 5)) i(nota, produto)
ON CONFLICT (id_item_saida_produto) DO NOTHING;

INSERT INTO tavro_mat.nota_saida_desconto (sequencial_nota_saida, tipo, percentual, valor)
SELECT d.nota, d.tipo, d.percentual, d.valor
  FROM (VALUES (2101, 'PR', 3.0, 45.36), (2101, 'CO', 1.5, 0.00), (2101, 'ES', 2.0, 30.00)) d(nota, tipo, percentual, valor)
 WHERE NOT EXISTS (SELECT 1 FROM tavro_mat.nota_saida_desconto WHERE sequencial_nota_saida = 2101);

INSERT INTO tavro_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, codigo_empresa, codigo_cliente, data_entrada,
                                    data_emissao, total_produtos, valor_total, frete, despesas_acessorias, especie_volumes,
                                    situacao, tipo_frete, peso_bruto, peso_liquido, sequencial_transportadora, observacoes,
                                    codigo_natureza_operacao, aliquota_icms, base_icms, valor_icms, valor_ipi) VALUES
    (2001, 4130, 1, 501, DATE '2026-12-14', DATE '2026-12-14', 1512.00, 1537.00, 25.00, 0, 'CAIXAS', 'G', 'C', 131.5, 120.4,
     31, 'MERCADORIA DEVOLVIDA POR AVARIA NO TRANSPORTE.' || chr(13) || chr(10) || 'CAIXAS AMASSADAS NA DESCARGA.', '1202',
     12, 1512.00, 181.44, 0),
    (2002, 4131, 1, 502, DATE '2026-12-15', DATE '2026-12-15', 348.60, 348.60, 0, 0, 'CAIXAS', 'G', 'F', 30.0, 28.5,
     NULL, NULL, '2202', 7, 348.60, 24.40, 0),
    (2003, 4132, 1, 503, DATE '2026-12-16', DATE '2026-12-16', 655.20, 655.20, 0, 12.00, 'CAIXAS', 'G', 'C', 55.0, 52.0,
     31, 'DEVOLUCAO PARCIAL: PRODUTO FORA DA TEMPERATURA.', '2202', 7, 655.20, 45.86, 0),
    (2004, 4133, 1, 501, DATE '2026-12-16', DATE '2026-12-16', 498.00, 498.00, 0, 0, 'CAIXAS', 'G', 'C', 40.0, 38.0,
     31, 'PEDIDO ENTREGUE EM DUPLICIDADE.', '1202', 12, 498.00, 59.76, 0),
    (2005, 9180, 9, 503, DATE '2026-12-16', DATE '2026-12-16', 441.60, 441.60, 0, 0, 'CAIXAS', 'G', 'C', 36.0, 34.2,
     31, NULL, '2202', 7, 441.60, 30.91, 0)
ON CONFLICT (sequencial_nota_entrada) DO NOTHING;

INSERT INTO tavro_ven.devolucao_cliente (id_devolucao_cliente, situacao, observacao, sequencial_nota_entrada) VALUES
    (2001, 'G', 'CLIENTE RECUSOU PARTE DA CARGA', 2001),
    (2002, 'G', NULL, 2002),
    (2003, 'G', NULL, 2003),
    (2004, 'G', NULL, 2004),
    (2005, 'G', 'DEVOLUCAO AUTORIZADA PELO SUPERVISOR COMERCIAL CONFORME E-MAIL DE 15/12/2026; MERCADORIA CONFERIDA NA '
               || 'DOCA 3 E RECOLHIDA A CAMARA FRIA 2 SEM AVARIAS APARENTES NAS EMBALAGENS SECUNDARIAS.', 2005)
ON CONFLICT (id_devolucao_cliente) DO NOTHING;

INSERT INTO tavro_ven.devolucao_cliente_nota (id_devolucao_cliente_nota, id_devolucao_cliente, sequencial_nota_saida) VALUES
    (2101, 2001, 2101), (2102, 2001, 2102), (2103, 2002, 2103), (2104, 2003, 2104), (2105, 2004, 2105), (2106, 2005, 2106)
ON CONFLICT (id_devolucao_cliente_nota) DO NOTHING;

INSERT INTO tavro_ven.devolucao_cliente_item (id_devolucao_cliente_item, id_devolucao_cliente_nota, sequencial_produto,
                                              quantidade, peso, valor_unitario)
SELECT 20000 + i.nota - 2100 + i.produto * 100, i.nota, 2200 + i.produto, i.quantidade, i.peso, i.unitario
  FROM (VALUES (2101, 1, 4, 38.2, 16.50), (2101, 2, 3, 31.7, 12.00), (2101, 3, 2, 18.9, 13.00), (2102, 4, 3, 27.6, 10.00),
               (2102, 8, 4, 0, 9.98), (2103, 5, 2, 16.8, 12.00), (2103, 6, 1, 11.7, 12.56), (2104, 1, 3, 28.0, 16.50),
               (2104, 7, 2, 24.0, 8.05), (2105, 2, 2, 22.0, 12.00),
               (2105, 3, 2, 18.0, 13.00), (2106, 4, 2, 19.2, 10.00), (2106, 5, 2, 20.8, 12.00)) i(nota, produto, quantidade, peso, unitario)
ON CONFLICT (id_devolucao_cliente_item) DO NOTHING;

-- The ICMS lines of return 2005's entry note.
INSERT INTO tavro_mat.tributacao_entrada (sequencial_nota_entrada, codigo_tipo_imposto, codigo_tipo_tributacao,
                                          codigo_natureza_operacao, base_calculo, aliquota, imposto_creditado, observacoes)
SELECT 2005, 1, 3, '2202', t.base, 7, t.imposto, t.observacoes
  FROM (VALUES (192.00, 13.44, 'FRALDINHA BOVINA RESFRIADA'), (249.60, 17.47, 'COSTELA BOVINA')) t(base, imposto, observacoes)
 WHERE NOT EXISTS (SELECT 1 FROM tavro_mat.tributacao_entrada WHERE sequencial_nota_entrada = 2005);

-- The orvelo plants' returns 2006 to 2011 (companies 7, 4, 5, 4, 5, 4), each referring to one note
-- (2107 to 2112) with two cuts; 2006 also to a second note of the same client.
INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, nota_saida, situacao, codigo_empresa, codigo_cliente, data_emissao,
                                  sequencial_categoria_pedido)
SELECT 2101 + r.n, 9300 + r.n, 'G', r.empresa, r.cliente, DATE '2026-12-01' + r.n, 101
  FROM (VALUES (6, 7, 501), (7, 4, 503), (8, 5, 502), (9, 4, 503), (10, 5, 502), (11, 4, 503), (12, 7, 501)) r(n, empresa, cliente)
ON CONFLICT (sequencial_nota_saida) DO NOTHING;

INSERT INTO tavro_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto)
SELECT 21000 + n.nota - 2100 + p * 100, n.nota, 2200 + p
  FROM generate_series(2107, 2113) n(nota), (VALUES (1), (6)) pr(p)
ON CONFLICT (id_item_saida_produto) DO NOTHING;

INSERT INTO tavro_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, codigo_empresa, codigo_cliente, data_entrada,
                                    data_emissao, total_produtos, valor_total, frete, despesas_acessorias, especie_volumes,
                                    situacao, tipo_frete, peso_bruto, peso_liquido, sequencial_transportadora, observacoes,
                                    codigo_natureza_operacao, aliquota_icms, base_icms, valor_icms, valor_ipi,
                                    base_icms_substituicao, valor_icms_substituicao)
SELECT 2000 + r.n, r.numero, r.empresa, r.cliente, DATE '2026-12-16', DATE '2026-12-16', 371.60, 371.60, 0, 0, 'CAIXAS', 'G',
       'C', 34.0, 31.2, 31, 'RETORNO DE MERCADORIA NAO ENTREGUE.', '2202', 7, 371.60, 26.01, 0, 0, 0
  FROM (VALUES (6, 9060, 7, 501), (7, 330, 4, 503), (8, 90, 5, 502), (9, 331, 4, 503), (10, 91, 5, 502), (11, 332, 4, 503))
       r(n, numero, empresa, cliente)
ON CONFLICT (sequencial_nota_entrada) DO NOTHING;

INSERT INTO tavro_ven.devolucao_cliente (id_devolucao_cliente, situacao, observacao, sequencial_nota_entrada, tipo_nota)
SELECT 2000 + n, 'G', NULL, 2000 + n, 'DV' FROM generate_series(6, 11) n
ON CONFLICT (id_devolucao_cliente) DO NOTHING;

INSERT INTO tavro_ven.devolucao_cliente_nota (id_devolucao_cliente_nota, id_devolucao_cliente, sequencial_nota_saida)
SELECT 2101 + n, 2000 + n, 2101 + n FROM generate_series(6, 11) n
UNION ALL SELECT 2113, 2006, 2113
ON CONFLICT (id_devolucao_cliente_nota) DO NOTHING;

INSERT INTO tavro_ven.devolucao_cliente_item (id_devolucao_cliente_item, id_devolucao_cliente_nota, sequencial_produto,
                                              quantidade, peso, valor_unitario)
SELECT 20000 + n.nota - 2100 + p.p * 100, n.nota, 2200 + p.p, 2, p.peso, p.unitario
  FROM generate_series(2107, 2112) n(nota), (VALUES (1, 14.4, 16.50), (6, 10.7, 12.56)) p(p, peso, unitario)
ON CONFLICT (id_devolucao_cliente_item) DO NOTHING;

-- Two returns longer than a page: 2012 of pelumar (company 11, 25 rows) and 2013 of sotavi
-- (company 12, 26 rows), each referring to one note (2114, 2115).
INSERT INTO tavro_ven.produto (sequencial_produto, codigo_produto, descricao, descricao_faturamento, codigo_unidade_medida,
                               sequencial_grupo_icms, classificacao_fiscal)
SELECT 2300 + n, 3200 + n, 'CORTE ' || n, 'CORTE BOVINO RESFRIADO ' || lpad(n::text, 2, '0'), 'KG', 21, '02013000'
  FROM generate_series(1, 26) n
ON CONFLICT (sequencial_produto) DO NOTHING;

INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, nota_saida, situacao, codigo_empresa, codigo_cliente, data_emissao,
                                  sequencial_categoria_pedido) VALUES
    (2114, 1180, 'G', 11, 501, DATE '2026-12-05', 101),
    (2115, 1190, 'G', 12, 501, DATE '2026-12-06', 101)
ON CONFLICT (sequencial_nota_saida) DO NOTHING;

INSERT INTO tavro_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto)
SELECT 23000 + (r.nota - 2114) * 100 + n, r.nota, 2300 + n
  FROM (VALUES (2114, 25), (2115, 26)) r(nota, linhas), generate_series(1, 26) n
 WHERE n <= r.linhas
ON CONFLICT (id_item_saida_produto) DO NOTHING;

INSERT INTO tavro_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, codigo_empresa, codigo_cliente, data_entrada,
                                    data_emissao, total_produtos, valor_total, frete, despesas_acessorias, especie_volumes,
                                    situacao, tipo_frete, peso_bruto, peso_liquido, sequencial_transportadora, observacoes,
                                    codigo_natureza_operacao, aliquota_icms, base_icms, valor_icms, valor_ipi,
                                    base_icms_substituicao, valor_icms_substituicao) VALUES
    (2012, 1185, 11, 501, DATE '2026-12-16', DATE '2026-12-16', 3125.00, 3125.00, 0, 0, 'CAIXAS', 'G', 'C', 270.0, 250.0, 31,
     'CARGA RECUSADA NA ENTREGA POR TEMPERATURA ACIMA DO LIMITE.', '2202', 12, 3125.00, 375.00, 0, 0, 0),
    (2013, 1195, 12, 501, DATE '2026-12-16', DATE '2026-12-16', 3250.00, 3250.00, 0, 0, 'CAIXAS', 'G', 'C', 280.0, 260.0, 31,
     NULL, '2202', 12, 3250.00, 390.00, 0, 0, 0)
ON CONFLICT (sequencial_nota_entrada) DO NOTHING;

INSERT INTO tavro_ven.devolucao_cliente (id_devolucao_cliente, situacao, observacao, sequencial_nota_entrada, tipo_nota) VALUES
    (2012, 'G', NULL, 2012, 'DV'), (2013, 'G', NULL, 2013, 'DV')
ON CONFLICT (id_devolucao_cliente) DO NOTHING;

INSERT INTO tavro_ven.devolucao_cliente_nota (id_devolucao_cliente_nota, id_devolucao_cliente, sequencial_nota_saida) VALUES
    (2114, 2012, 2114), (2115, 2013, 2115)
ON CONFLICT (id_devolucao_cliente_nota) DO NOTHING;

INSERT INTO tavro_ven.devolucao_cliente_item (id_devolucao_cliente_item, id_devolucao_cliente_nota, sequencial_produto,
                                              quantidade, peso, valor_unitario)
SELECT 23000 + (r.nota - 2114) * 100 + n, r.nota, 2300 + n, 1, 10.0, 12.50
  FROM (VALUES (2114, 25), (2115, 26)) r(nota, linhas), generate_series(1, 26) n
 WHERE n <= r.linhas
ON CONFLICT (id_devolucao_cliente_item) DO NOTHING;

-- Primora's return 2014 (company 3): 18 rows, one more than its first page holds, on note 2116.
INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, nota_saida, situacao, codigo_empresa, codigo_cliente, data_emissao,
                                  sequencial_categoria_pedido) VALUES
    (2116, 3005, 'G', 3, 501, DATE '2026-12-07', 101)
ON CONFLICT (sequencial_nota_saida) DO NOTHING;

INSERT INTO tavro_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto)
SELECT 23200 + n, 2116, 2300 + n FROM generate_series(1, 18) n
ON CONFLICT (id_item_saida_produto) DO NOTHING;

INSERT INTO tavro_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, codigo_empresa, codigo_cliente, data_entrada,
                                    data_emissao, total_produtos, valor_total, frete, despesas_acessorias, especie_volumes,
                                    situacao, tipo_frete, peso_bruto, peso_liquido, sequencial_transportadora, observacoes,
                                    codigo_natureza_operacao, aliquota_icms, base_icms, valor_icms, valor_ipi) VALUES
    (2014, 3020, 3, 501, DATE '2026-12-16', DATE '2026-12-16', 2250.00, 2250.00, 0, 0, 'CAIXAS', 'G', 'C', 190.0, 180.0, 31,
     NULL, '2202', 12, 2250.00, 270.00, 0)
ON CONFLICT (sequencial_nota_entrada) DO NOTHING;

INSERT INTO tavro_ven.devolucao_cliente (id_devolucao_cliente, situacao, observacao, sequencial_nota_entrada, tipo_nota) VALUES
    (2014, 'G', 'DEVOLUCAO INTEGRAL DO PEDIDO POR ATRASO NA ENTREGA.', 2014, 'DV')
ON CONFLICT (id_devolucao_cliente) DO NOTHING;

INSERT INTO tavro_ven.devolucao_cliente_nota (id_devolucao_cliente_nota, id_devolucao_cliente, sequencial_nota_saida) VALUES
    (2116, 2014, 2116)
ON CONFLICT (id_devolucao_cliente_nota) DO NOTHING;

INSERT INTO tavro_ven.devolucao_cliente_item (id_devolucao_cliente_item, id_devolucao_cliente_nota, sequencial_produto,
                                              quantidade, peso, valor_unitario)
SELECT 23200 + n, 2116, 2300 + n, 1, 10.0, 12.50 FROM generate_series(1, 18) n
ON CONFLICT (id_devolucao_cliente_item) DO NOTHING;

INSERT INTO tavro_ven.produto (sequencial_produto, codigo_produto, descricao, descricao_faturamento, codigo_unidade_medida,
                               sequencial_grupo_icms, classificacao_fiscal, aliquota_ipi)
SELECT 2330 + n, 3330 + n, 'QUIMICO ' || n,
       (ARRAY['DETERGENTE ALCALINO CLORADO', 'SANITIZANTE ACIDO PERACETICO', 'DESENGRAXANTE INDUSTRIAL'])[n], 'UN', 21,
       '34022000', (ARRAY[5.0, 10.0, 15.0])[n]
  FROM generate_series(1, 3) n
ON CONFLICT (sequencial_produto) DO NOTHING;

INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, nota_saida, situacao, codigo_empresa, codigo_cliente, data_emissao,
                                  sequencial_categoria_pedido, observacoes_corpo) VALUES
    (2117, 2710, 'G', 27, 501, DATE '2026-12-08', 101,
     'MERCADORIA DEVOLVIDA PELO CLIENTE POR AVARIA NO TRANSPORTE. CAIXAS AMASSADAS E TEMPERATURA DE RECEBIMENTO ACIMA DO '
     || 'LIMITE DE SETE GRAUS CELSIUS CONFORME LAUDO DO RECEBEDOR. PRODUTO SEGREGADO NA CAMARA DE DEVOLUCOES DO ENTREPOSTO '
     || 'AGUARDANDO INSPECAO DO SERVICO DE INSPECAO FEDERAL ANTES DE REAPROVEITAMENTO OU DESCARTE.'),
    (2118, 610, 'G', 6, 503, DATE '2026-12-09', 101, NULL)
ON CONFLICT (sequencial_nota_saida) DO NOTHING;

INSERT INTO tavro_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, valor_ipi)
SELECT 23300 + n, 2117, 2300 + n, 0 FROM generate_series(1, 16) n
UNION ALL
SELECT 23330 + n, 2118, 2330 + n, (ARRAY[4.50, 18.00, 40.50])[n] FROM generate_series(1, 3) n
ON CONFLICT (id_item_saida_produto) DO NOTHING;

INSERT INTO tavro_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, codigo_empresa, codigo_cliente, data_entrada,
                                    data_emissao, total_produtos, valor_total, frete, despesas_acessorias, especie_volumes,
                                    situacao, tipo_frete, peso_bruto, peso_liquido, sequencial_transportadora, observacoes,
                                    codigo_natureza_operacao, aliquota_icms, base_icms, valor_icms, valor_ipi) VALUES
    (2015, 2715, 27, 501, DATE '2026-12-16', DATE '2026-12-16', 2000.00, 2000.00, 0, 0, 'CAIXAS', 'G', 'C', 170.0, 160.0, 31,
     NULL, '1202', 12, 2000.00, 240.00, 0),
    (2016, 615, 6, 503, DATE '2026-12-16', DATE '2026-12-16', 1260.00, 1323.00, 0, 0, 'BOMBONAS', 'G', 'C', 75.0, 70.0, 31,
     NULL, '2202', 7, 1260.00, 88.20, 63.00)
ON CONFLICT (sequencial_nota_entrada) DO NOTHING;

INSERT INTO tavro_ven.devolucao_cliente (id_devolucao_cliente, situacao, observacao, sequencial_nota_entrada, tipo_nota) VALUES
    (2015, 'G', 'AVARIA NO TRANSPORTE', 2015, 'DV'), (2016, 'G', NULL, 2016, 'DV')
ON CONFLICT (id_devolucao_cliente) DO NOTHING;

INSERT INTO tavro_ven.devolucao_cliente_nota (id_devolucao_cliente_nota, id_devolucao_cliente, sequencial_nota_saida) VALUES
    (2117, 2015, 2117), (2118, 2016, 2118)
ON CONFLICT (id_devolucao_cliente_nota) DO NOTHING;

INSERT INTO tavro_ven.devolucao_cliente_item (id_devolucao_cliente_item, id_devolucao_cliente_nota, sequencial_produto,
                                              quantidade, peso, valor_unitario)
SELECT 23300 + n, 2117, 2300 + n, 1, 10.0, 12.50 FROM generate_series(1, 16) n
UNION ALL
SELECT 23330 + n, 2118, 2330 + n, 10 * n, 10.0 * n, (ARRAY[9.00, 18.00, 27.00])[n] FROM generate_series(1, 3) n
ON CONFLICT (id_devolucao_cliente_item) DO NOTHING;

INSERT INTO tavro_mat.natureza_operacao (codigo_natureza_operacao, nome, codigo_natureza_reversa) VALUES
    ('5102', 'VENDA DE MERCADORIA', 1202)
ON CONFLICT (codigo_natureza_operacao) DO NOTHING;

UPDATE tavro_ven.item_grupo_icms SET codigo_natureza_operacao = '5102'
 WHERE sequencial_grupo_icms = 21 AND codigo_natureza_operacao IS NULL;

INSERT INTO tavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, sequencial_categoria_pedido)
VALUES (92119, 28119, 28, 501, 101)
ON CONFLICT (sequencial_pedido) DO NOTHING;

INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, nota_saida, situacao, codigo_empresa, codigo_cliente, data_emissao,
                                  sequencial_categoria_pedido, sequencial_pedido) VALUES
    (2119, 2810, 'G', 28, 501, DATE '2026-12-10', 101, 92119)
ON CONFLICT (sequencial_nota_saida) DO NOTHING;

INSERT INTO tavro_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto)
SELECT 23400 + n, 2119, 2300 + n FROM generate_series(1, 12) n
ON CONFLICT (id_item_saida_produto) DO NOTHING;

INSERT INTO tavro_ven.item_pedido (id_item_pedido, sequencial_pedido, sequencial_produto, descricao_faturamento)
SELECT 9211900 + n, 92119, 2300 + n, 'CORTE RESFRIADO PEDIDO ' || lpad(n::text, 2, '0') FROM generate_series(1, 12) n
 WHERE NOT EXISTS (SELECT 1 FROM tavro_ven.item_pedido WHERE sequencial_pedido = 92119);

INSERT INTO tavro_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, codigo_empresa, codigo_cliente, data_entrada,
                                    data_emissao, total_produtos, valor_total, frete, despesas_acessorias, especie_volumes,
                                    situacao, tipo_frete, peso_bruto, peso_liquido, sequencial_transportadora, observacoes,
                                    codigo_natureza_operacao, aliquota_icms, base_icms, valor_icms, valor_ipi) VALUES
    (2017, 2817, 28, 501, DATE '2026-12-16', DATE '2026-12-16', 1500.00, 1500.00, 0, 0, 'CAIXAS', 'G', 'C', 130.0, 120.0, 31,
     NULL, '1202', 12, 1500.00, 180.00, 0)
ON CONFLICT (sequencial_nota_entrada) DO NOTHING;

INSERT INTO tavro_ven.devolucao_cliente (id_devolucao_cliente, situacao, observacao, sequencial_nota_entrada, tipo_nota) VALUES
    (2017, 'G', NULL, 2017, 'DV')
ON CONFLICT (id_devolucao_cliente) DO NOTHING;

INSERT INTO tavro_ven.devolucao_cliente_nota (id_devolucao_cliente_nota, id_devolucao_cliente, sequencial_nota_saida) VALUES
    (2119, 2017, 2119)
ON CONFLICT (id_devolucao_cliente_nota) DO NOTHING;

INSERT INTO tavro_ven.devolucao_cliente_item (id_devolucao_cliente_item, id_devolucao_cliente_nota, sequencial_produto,
                                              quantidade, peso, valor_unitario)
SELECT 23400 + n, 2119, 2300 + n, 1, 10.0, 12.50 FROM generate_series(1, 12) n
ON CONFLICT (id_devolucao_cliente_item) DO NOTHING;

INSERT INTO tavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, sequencial_categoria_pedido)
VALUES (92120, 29120, 29, 501, 101)
ON CONFLICT (sequencial_pedido) DO NOTHING;

INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, nota_saida, situacao, codigo_empresa, codigo_cliente, data_emissao,
                                  sequencial_categoria_pedido, sequencial_pedido) VALUES
    (2120, 2910, 'G', 29, 501, DATE '2026-12-11', 101, 92120)
ON CONFLICT (sequencial_nota_saida) DO NOTHING;

INSERT INTO tavro_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto)
SELECT 23500 + n, 2120, 2300 + n FROM generate_series(1, 16) n
ON CONFLICT (id_item_saida_produto) DO NOTHING;

INSERT INTO tavro_ven.item_pedido (id_item_pedido, sequencial_pedido, sequencial_produto)
SELECT 9212000 + n, 92120, 2300 + n FROM generate_series(1, 16) n
 WHERE NOT EXISTS (SELECT 1 FROM tavro_ven.item_pedido WHERE sequencial_pedido = 92120);

INSERT INTO tavro_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, codigo_empresa, codigo_cliente, data_entrada,
                                    data_emissao, total_produtos, valor_total, frete, despesas_acessorias, especie_volumes,
                                    situacao, tipo_frete, peso_bruto, peso_liquido, sequencial_transportadora, observacoes,
                                    codigo_natureza_operacao, aliquota_icms, base_icms, valor_icms, valor_ipi) VALUES
    (2018, 2918, 29, 501, DATE '2026-12-16', DATE '2026-12-16', 2000.00, 2000.00, 0, 0, 'CAIXAS', 'G', 'C', 170.0, 160.0, 31,
     NULL, '1202', 12, 2000.00, 240.00, 0)
ON CONFLICT (sequencial_nota_entrada) DO NOTHING;

INSERT INTO tavro_ven.devolucao_cliente (id_devolucao_cliente, situacao, observacao, sequencial_nota_entrada, tipo_nota) VALUES
    (2018, 'G', NULL, 2018, 'DV')
ON CONFLICT (id_devolucao_cliente) DO NOTHING;

INSERT INTO tavro_ven.devolucao_cliente_nota (id_devolucao_cliente_nota, id_devolucao_cliente, sequencial_nota_saida) VALUES
    (2120, 2018, 2120)
ON CONFLICT (id_devolucao_cliente_nota) DO NOTHING;

INSERT INTO tavro_ven.devolucao_cliente_item (id_devolucao_cliente_item, id_devolucao_cliente_nota, sequencial_produto,
                                              quantidade, peso, valor_unitario)
SELECT 23500 + n, 2120, 2300 + n, 1, 10.0, 12.50 FROM generate_series(1, 16) n
ON CONFLICT (id_devolucao_cliente_item) DO NOTHING;

-- Demo customer returns of tolvane, cambrio and gavestoe (companies 41, 42 and 43).
-- Tolvane's return 64001 (company 41): 15 cuts and its note's body observation of 200 characters
-- (two item notes) carried over to a second page; numbered after the company's series-6 note 64100.
-- Cambrio's return 64002 (company 42): three cuts, its observation and two ICMS lines, numbered from
-- the sequence (64200). Gavestoe's return 64003 (company 43): 20 cuts over two pages, two referred
-- notes with their volumes, the entry note's own number 64350.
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

-- Demo returns of lisardo (company 44, the old form; 45, the new form) and pradelo (46): their
-- outbound notes, items, entry notes, the rural property of an entry note and of a referred note,
-- the batches of a returned item with their current-account entries.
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
