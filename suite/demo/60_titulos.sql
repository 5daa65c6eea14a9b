-- Demo titles and bank slips.

-- Demo bank slips: printed notes of brusqal (company 1) whose orders are charged through the slip
-- of a bank, their open titles, a customer with a billing address and one without (notes 1111,
-- 1112 and 1103 to 1105; 1101 and 1102 are bolsaro's and ternova's).
INSERT INTO tavro_fin.cidade (id_cidade, codigo, descricao, uf) VALUES (9101, 9101, 'BLUMENAU', 'SC')
ON CONFLICT (id_cidade) DO NOTHING;

INSERT INTO tavro_fin.cep (cep, codigo_cidade) VALUES ('89010-971', 9101) ON CONFLICT (cep) DO NOTHING;

INSERT INTO tavro_fin.cliente (codigo_cliente, nome, razao_social, tipo_pessoa, cgc, inscricao_estadual, endereco, numero,
                               bairro, cep, cidade, uf, endereco_cobranca, numero_cobranca, bairro_cobranca,
                               cep_cobranca, cidade_cobranca, uf_cobranca, utiliza_mora_diaria, mora_diaria) VALUES
    (591, 'ATACADO VALE', 'ATACADO VALE DO ITAJAI LTDA', 'J', '07526557000100', '255.112.334', 'RODOVIA BR 470', 'KM 12',
     'BADENFURT', '89070-000', 'BLUMENAU', 'SC', 'RUA XV DE NOVEMBRO', '1200', 'CENTRO', '89010-971', 'BLUMENAU', 'SC',
     1, 0.2000)
ON CONFLICT (codigo_cliente) DO NOTHING;

INSERT INTO tavro_fin.especie_cobranca (codigo_especie_cobranca, descricao, tipo, codigo_banco, impressao_vencimento_fat,
                                        mora_diaria, valor_minimo_boleto, taxa_adicional, observacao) VALUES
    (801, 'BOLETO BANCO DO BRASIL', 'CO', 1, 'V', 0.3300, 0, 0, NULL),
    (802, 'BOLETO BRADESCO', 'CO', 237, 'V', 0.3300, 500.00, 3.50, 'NAO RECEBER APOS 30 DIAS DO VENCIMENTO'),
    (803, 'BOLETO CREDINOSP', 'CO', 85, 'V', 0.2500, 0, 0, NULL),
    (804, 'BOLETO REAL', 'CO', 356, 'V', 0.2500, 0, 0, NULL),
    (805, 'BOLETO CAMBRIO', 'CO', 104, 'O', 0.1500, 0, 0, NULL)
ON CONFLICT (codigo_especie_cobranca) DO NOTHING;

INSERT INTO tavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, categoria_pedido_nota,
                              codigo_representante, codigo_especie_cobranca, prazo_pagamento) VALUES
    (8111, 36111, 1, 591, 101, NULL, 801, '30/60/90 DIAS'),
    (8112, 36112, 1, 591, 101, NULL, 802, '28 DIAS'),
    (8103, 36103, 1, 502, 101, NULL, 803, '30 DIAS'),
    (8104, 36104, 1, 591, 101, NULL, 804, '30 DIAS'),
    (8105, 36105, 1, 502, 101, NULL, 805, '21/42 DIAS')
ON CONFLICT (sequencial_pedido) DO NOTHING;

INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, nota_saida, situacao, codigo_empresa, sequencial_pedido,
        codigo_cliente, codigo_natureza_operacao, descricao_natureza_operacao, data_emissao, data_saida, tipo_frete,
        total_produtos, valor_total) VALUES
    (1111, 4001, 'I', 1, 8111, 591, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-10', DATE '2026-12-10',
     'C', 31450.20, 31450.20),
    (1112, 4002, 'I', 1, 8112, 591, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-10', DATE '2026-12-10',
     'C', 420.00, 420.00),
    (1103, 4003, 'I', 1, 8103, 502, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-11', DATE '2026-12-11',
     'C', 5120.00, 5120.00),
    (1104, 4004, 'I', 1, 8104, 591, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-11', DATE '2026-12-11',
     'C', 12800.00, 12800.00),
    (1105, 4005, 'I', 1, 8105, 502, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-12', DATE '2026-12-12',
     'C', 9300.00, 9300.00)
ON CONFLICT (sequencial_nota_saida) DO NOTHING;

INSERT INTO tavro_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, data_emissao, data_vencimento,
                                      data_vencimento_original, valor, situacao_duplicata, situacao) VALUES
    (710101, '4001-1', DATE '2026-12-10', DATE '2027-01-09', DATE '2027-01-09', 10483.40, 'G', 'G'),
    (710102, '4001-2', DATE '2026-12-10', DATE '2027-02-08', DATE '2027-02-08', 10483.40, 'G', 'G'),
    (710103, '4001-3', DATE '2026-12-10', DATE '2027-03-10', DATE '2027-03-10', 10483.40, 'G', 'G'),
    (710201, '4002-1', DATE '2026-12-10', DATE '2027-01-07', DATE '2027-01-07', 420.00, 'G', 'G'),
    (710301, '4003-1', DATE '2026-12-11', DATE '2027-01-10', DATE '2027-01-10', 5120.00, 'G', 'G'),
    (710401, '4004-1', DATE '2026-12-11', DATE '2027-01-10', DATE '2027-01-10', 12800.00, 'G', 'G'),
    (710501, '4005-1', DATE '2026-12-12', DATE '2027-01-05', DATE '2027-01-02', 4650.00, 'G', 'G'),
    (710502, '4005-2', DATE '2026-12-12', DATE '2027-01-23', DATE '2027-01-23', 4650.00, 'G', 'G')
ON CONFLICT (sequencial_titulo_receber) DO NOTHING;

INSERT INTO tavro_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_pedido, sequencial_nota_saida) VALUES
    (710101, 8111, 1111), (710102, 8111, 1111), (710103, 8111, 1111), (710201, 8112, 1112), (710301, 8103, 1103),
    (710401, 8104, 1104), (710501, 8105, 1105), (710502, 8105, 1105)
ON CONFLICT DO NOTHING;

INSERT INTO tavro_fin.titulo_receber_observacao (sequencial_titulo_receber, sequencia, observacao2) VALUES
    (710301, 1, '004003 SERIE 1 EMITIDA EM 11/12/2026'), (710301, 2, 'PEDIDO 36103 DO REPRESENTANTE 14'),
    (710401, 1, '004004 SERIE 1')
ON CONFLICT DO NOTHING;

-- Demo duplicates: printed notes whose orders are charged in the firm's own portfolio ('CA').
INSERT INTO tavro_fin.especie_cobranca (codigo_especie_cobranca, descricao, tipo) VALUES (806, 'CARTEIRA', 'CA')
ON CONFLICT (codigo_especie_cobranca) DO NOTHING;

INSERT INTO tavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, categoria_pedido_nota,
                              codigo_especie_cobranca, prazo_pagamento) VALUES
    (8106, 36106, 1, 591, 101, 806, '30/60 DIAS'),
    (8107, 36107, 1, 502, 101, 806, '28 DIAS')
ON CONFLICT (sequencial_pedido) DO NOTHING;

INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, nota_saida, situacao, codigo_empresa, sequencial_pedido,
        codigo_cliente, codigo_natureza_operacao, descricao_natureza_operacao, data_emissao, data_saida, tipo_frete,
        total_produtos, valor_total) VALUES
    (1106, 4006, 'I', 1, 8106, 591, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-14', DATE '2026-12-14',
     'C', 18403.60, 18403.60),
    (1107, 4007, 'I', 1, 8107, 502, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-14', DATE '2026-12-14',
     'C', 3.33, 3.33)
ON CONFLICT (sequencial_nota_saida) DO NOTHING;

INSERT INTO tavro_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, data_emissao, data_vencimento,
                                      data_vencimento_original, valor, situacao_duplicata) VALUES
    (710601, '4006/1', DATE '2026-12-14', DATE '2027-01-13', DATE '2027-01-13', 9201.80, 'G'),
    (710602, '4006/2', DATE '2026-12-14', DATE '2027-02-12', DATE '2027-02-12', 9201.80, 'G'),
    (710701, '4007/1', DATE '2026-12-14', DATE '2027-01-11', DATE '2027-01-11', 3.33, 'G')
ON CONFLICT (sequencial_titulo_receber) DO NOTHING;

INSERT INTO tavro_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_pedido, sequencial_nota_saida) VALUES
    (710601, 8106, 1106), (710602, 8106, 1106), (710701, 8107, 1107)
ON CONFLICT DO NOTHING;

-- A printed note without titles: valdrinense prints one duplicate per instalment of its condition.
INSERT INTO tavro_ven.condicao_pagamento (codigo_condicao_pagamento, descricao) VALUES (901, '30/60 DIAS')
ON CONFLICT (codigo_condicao_pagamento) DO NOTHING;

INSERT INTO tavro_ven.parcela_condicao (codigo_condicao_pagamento, parcela, quantidade_dias) VALUES (901, 1, 30), (901, 2, 60)
ON CONFLICT (codigo_condicao_pagamento, parcela) DO NOTHING;

INSERT INTO tavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, categoria_pedido_nota,
                              codigo_especie_cobranca, codigo_condicao_pagamento, prazo_pagamento) VALUES
    (8108, 36108, 1, 591, 101, 806, 901, '30/60 DIAS')
ON CONFLICT (sequencial_pedido) DO NOTHING;

INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, nota_saida, situacao, codigo_empresa, sequencial_pedido,
        codigo_cliente, codigo_natureza_operacao, descricao_natureza_operacao, data_emissao, data_saida, tipo_frete,
        total_produtos, valor_total) VALUES
    (1108, 4008, 'I', 1, 8108, 591, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-15', DATE '2026-12-15',
     'C', 6240.00, 6240.00)
ON CONFLICT (sequencial_nota_saida) DO NOTHING;
