-- Demo outbound notes of several companies: brusqal (1), the orvelo plants (2, 4, 5) and a trading
-- company (7), with customers, a carrier, a load with its driver, items, titles and tax lines.

INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, uf, sif) VALUES
    (1, 'BRUSQAL ALIMENTOS LTDA', 'SC', '1234'),
    (2, 'ORVELO FRIGORIFICOS S/A', 'MS', '2345'),
    (4, 'ORVELO UNIDADE TAQUEMO', 'MT', '4567'),
    (5, 'ORVELO UNIDADE BRENOCA', 'GO', '5678'),
    (7, 'ORVELO COMERCIAL LTDA', 'SP', NULL)
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO tavro_mat.nota_saida_sequencia (codigo_empresa, sequencia_nota) VALUES
    (1, 4120), (2, 15800), (4, 320), (5, 77), (7, 9050)
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO tavro_ven.parametros (codigo_empresa, imprime_frete_nota, utiliza_selo_fiscal, serie, controla_numeracao_nota)
VALUES (1, 1, 0, '1', 1), (2, 1, 0, '1', 1), (4, 0, 0, '2', 1), (5, 1, 0, '1', 0), (7, 1, 1, '1', 1)
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO tavro_ven.categoria_pedido (codigo_categoria, descricao, serie, especie, valida_suframa) VALUES
    (101, 'VENDA MERCADO INTERNO', '1', 'NF', 1)
ON CONFLICT (codigo_categoria) DO NOTHING;

INSERT INTO tavro_fin.cliente (codigo_cliente, nome, razao_social, tipo_pessoa, cgc, inscricao_estadual, endereco,
                               bairro, cep, cidade, uf, fone) VALUES
    (501, 'MERCADO BOM PRECO', 'MERCADO BOM PRECO LTDA', 'J', '04252011000110', '254.789.123', 'AV. BEIRA RIO, 1500',
     'CENTRO', '88350-000', 'BRUSQUE', 'SC', '4733511200'),
    (502, 'ACOUGUE DO JOAO', 'JOAO PEREIRA DA SILVA', 'F', '52998224725', 'ISENTO', 'RUA DAS PALMEIRAS, 22',
     'JARDIM AMERICA', '79010-110', 'CAMPO GRANDE', 'MS', '6733214455'),
    (503, 'SUPERMERCADOS NORTE', 'SUPERMERCADOS NORTE S/A', 'J', '11444777000161', '131.456.789.110',
     'ROD. BR 163, KM 12', 'DISTRITO INDUSTRIAL', '78055-500', 'CUIABA', 'MT', '6536240000')
ON CONFLICT (codigo_cliente) DO NOTHING;

INSERT INTO tavro_ven.transportadora (codigo_transportadora, razao_social, tipo_pessoa, cgc, endereco, cidade, uf,
                                      inscricao_estadual) VALUES
    (31, 'TRANSFRIO LOGISTICA LTDA', 'J', '60701190000104', 'RUA DO PORTO, 80', 'ITAJAI', 'SC', '255.123.987')
ON CONFLICT (codigo_transportadora) DO NOTHING;

INSERT INTO tavro_rh.funcionario (codigo_funcionario, nome) VALUES (77, 'CARLOS ALBERTO MOTTA')
ON CONFLICT (codigo_funcionario) DO NOTHING;
INSERT INTO tavro_ven.romaneio (sequencial_romaneio, codigo_motorista, numero_lacre, distribuir) VALUES
    (900, 77, '004512', NULL)
ON CONFLICT (sequencial_romaneio) DO NOTHING;

INSERT INTO tavro_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_classificacao, codigo_ncm) VALUES
    (1, 'A', '02013000'), (2, 'B', '02023000')
ON CONFLICT (id_classificacao_fiscal) DO NOTHING;
INSERT INTO tavro_fis.grupo_icms (codigo_grupo_icms, observacao) VALUES
    (1, 'ICMS DIFERIDO CONFORME ARTIGO 53 DO REGULAMENTO DO ICMS.')
ON CONFLICT (codigo_grupo_icms) DO NOTHING;

INSERT INTO tavro_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_grupo, codigo_grupo_icms,
                               id_classificacao_fiscal, codigo_unidade_medida) VALUES
    (1, 1010, 'PICANHA BOVINA RESFRIADA', 1, 1, 1, 'KG'),
    (2, 1020, 'ALCATRA BOVINA RESFRIADA', 1, 1, 1, 'KG'),
    (3, 1030, 'CONTRA FILE BOVINO RESFRIADO', 1, 1, 1, 'KG'),
    (4, 2010, 'COSTELA BOVINA CONGELADA', 2, 1, 2, 'KG')
ON CONFLICT (sequencial_produto) DO NOTHING;

INSERT INTO tavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, categoria_pedido_nota,
                              sequencial_romaneio, prazo_pagamento, pedido_cliente) VALUES
    (8001, 35001, 1, 501, 101, NULL, '28/35 DIAS', 'OC-778'),
    (8002, 35002, 1, 502, 101, NULL, 'A VISTA', 'S/N'),
    (8003, 35003, 2, 502, 101, 900, '30 DIAS', '-'),
    (8004, 35004, 4, 503, 101, 900, '30/60 DIAS', 'PC-12'),
    (8005, 35005, 5, 503, 101, 900, '30 DIAS', 'PC-13'),
    (8006, 35006, 7, 501, 101, 900, '21 DIAS', 'OC-779')
ON CONFLICT (sequencial_pedido) DO NOTHING;

INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, situacao, codigo_empresa, sequencial_pedido, codigo_cliente,
        codigo_natureza_operacao, descricao_natureza_operacao, data_emissao, data_saida, hora_saida, tipo_frete,
        codigo_transportadora, placa_veiculo, quantidade_volumes, especie_volumes, marca, peso_bruto, peso_liquido,
        base_icms, imposto_icms, base_icms_substituicao, imposto_icms_substituicao, valor_total_ipi, total_produtos,
        valor_total, frete, despesas_acessorias, observacoes_corpo, sequencial_romaneio) VALUES
    (1001, 'G', 1, 8001, 501, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-15', DATE '2026-12-16', '08:30',
     'C', 31, 'MKT4521', 42, 'CAIXAS', 'BRUSQAL', 1050, 1000, 38200.00, 4584.00, 0, 0, 0, 38200.00, 38350.00, 150.00, 0,
     'MERCADORIA ENTREGUE NO CD DO CLIENTE' || chr(13) || chr(10) || 'HORARIO DE RECEBIMENTO: 7H AS 16H', NULL),
    (1002, 'G', 1, 8002, 502, '5102', 'VENDA DE MERCADORIA ADQUIRIDA', DATE '2026-12-15', DATE '2026-12-16', '09:10',
     'F', NULL, NULL, 3, 'CAIXAS', 'BRUSQAL', 62, 60, 2310.00, 277.20, 0, 0, 0, 2310.00, 2310.00, 0, 0, NULL, NULL),
    (1003, 'G', 2, 8003, 502, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-15', DATE '2026-12-16', '10:00',
     'C', 31, 'HTR0913', 20, 'CAIXAS', 'ORVELO', 530, 500, 19100.00, 2292.00, 0, 0, 0, 19100.00, 19100.00, 0, 0, NULL, 900),
    (1004, 'G', 4, 8004, 503, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-15', DATE '2026-12-16', '11:00',
     'C', 31, 'HTR0913', 30, 'CAIXAS', 'ORVELO', 820, 780, 27300.00, 3276.00, 0, 0, 0, 27300.00, 27300.00, 0, 0, NULL, 900),
    (1005, 'G', 5, 8005, 503, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-15', DATE '2026-12-16', '11:30',
     'C', 31, 'HTR0913', 12, 'CAIXAS', 'ORVELO', 315, 300, 11400.00, 1368.00, 0, 0, 0, 11400.00, 11400.00, 0, 0, NULL, 900),
    (1006, 'G', 7, 8006, 501, '6101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-15', DATE '2026-12-16', '12:00',
     'C', 31, 'HTR0913', 8, 'CAIXAS', 'ORVELO', 210, 200, 7640.00, 916.80, 0, 0, 0, 7640.00, 7640.00, 0, 0, NULL, 900)
ON CONFLICT (sequencial_nota_saida) DO NOTHING;

INSERT INTO tavro_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade,
        peso_liquido, valor_unitario, valor_total, aliquota_icms, codigo_situacao_tributaria, codigo_unidade_medida)
VALUES
    (100101, 1001, 1, 20, 400, 49.00, 19600.00, 12, '000', 'KG'),
    (100102, 1001, 2, 15, 300, 38.00, 11400.00, 12, '000', 'KG'),
    (100103, 1001, 3, 12, 300, 24.00, 7200.00, 12, '000', 'KG'),
    (100201, 1002, 4, 3, 60, 38.50, 2310.00, 12, '000', 'KG'),
    (100301, 1003, 1, 10, 200, 49.00, 9800.00, 12, '000', 'KG'),
    (100302, 1003, 3, 12, 300, 31.00, 9300.00, 12, '000', 'KG'),
    (100401, 1004, 2, 30, 780, 35.00, 27300.00, 12, '000', 'KG'),
    (100501, 1005, 4, 12, 300, 38.00, 11400.00, 12, '000', 'KG'),
    (100601, 1006, 1, 8, 200, 38.20, 7640.00, 12, '000', 'KG')
ON CONFLICT (id_item_saida_produto) DO NOTHING;

INSERT INTO tavro_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, data_vencimento, valor) VALUES
    (700101, '35001-1', DATE '2027-01-12', 19175.00),
    (700102, '35001-2', DATE '2027-01-19', 19175.00),
    (700201, '35002-1', DATE '2026-12-16', 2310.00),
    (700301, '35003-1', DATE '2027-01-14', 19100.00),
    (700401, '35004-1', DATE '2027-01-14', 13650.00),
    (700402, '35004-2', DATE '2027-02-13', 13650.00),
    (700501, '35005-1', DATE '2027-01-14', 11400.00),
    (700601, '35006-1', DATE '2027-01-06', 7640.00)
ON CONFLICT (sequencial_titulo_receber) DO NOTHING;

INSERT INTO tavro_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_pedido) VALUES
    (700101, 8001), (700102, 8001), (700201, 8002), (700301, 8003), (700401, 8004), (700402, 8004),
    (700501, 8005), (700601, 8006)
ON CONFLICT DO NOTHING;

INSERT INTO tavro_ven.conta_corrente_entidade (id_conta_corrente, sequencial_nota_saida, documento, valor) VALUES
    (1001, 1001, '35001', 38350.00), (1003, 1003, '35003', 19100.00)
ON CONFLICT (id_conta_corrente) DO NOTHING;

INSERT INTO tavro_fis.tributacao_saida (sequencial_nota_saida, codigo_tipo_imposto, codigo_tipo_tributacao, codigo_natureza_operacao,
                                        base_calculo, aliquota, imposto_debitado, observacao)
SELECT v.* FROM (VALUES (1003, 1, 1, '5101', 19100.00, 12.00, 2292.00, 'ICMS NORMAL'),
                        (1004, 1, 1, '5101', 27300.00, 12.00, 3276.00, 'ICMS NORMAL')) v
 WHERE NOT EXISTS (SELECT 1 FROM tavro_fis.tributacao_saida t WHERE t.sequencial_nota_saida = v.column1);
