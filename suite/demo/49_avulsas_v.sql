-- Demo standalone (manual) notes of pradelo's forms: pradelo itself (company 61) numbered from its
-- sequence, quirana (company 3) and agrimo (company 7) reached through pradelo with their own
-- numbers; a batch-controlled product with its observation (pradelo's declaration), services and
-- withheld taxes (quirana), the ISS of the note (agrimo). Tirsana's (company 62) with its own
-- number, and a company 3 note it hands to pelvo's form. Cambrio's of company 6 (its ICMS base line)
-- and 60 (the order line, the transport-service block), with their own numbers.

INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, uf, sif) VALUES
    (61, 'PRADELO AGROINDUSTRIAL LTDA', 'SC', '6161'),
    (62, 'TIRSANA ALIMENTOS LTDA', 'PR', '6262'),
    (60, 'CAMBRIO TRANSPORTES E ALIMENTOS LTDA', 'SC', '6060')
ON CONFLICT (codigo_empresa) DO NOTHING;
INSERT INTO tavro_mat.nota_saida_sequencia (codigo_empresa, sequencia_nota) VALUES (61, 70010), (62, 70300), (3, 70100), (7, 70200), (6, 640), (60, 70400)
ON CONFLICT (codigo_empresa) DO NOTHING;
UPDATE tavro_mat.nota_saida_sequencia SET sequencia_nota = GREATEST(sequencia_nota, 70010) WHERE codigo_empresa = 61;

INSERT INTO tavro_ven.parametros (codigo_empresa, imprime_tipo_nota, imprime_ipi_nota, percentual_base, imprime_frete_nota)
VALUES (6, 1, 0, 0, 0), (60, 1, 1, 10, 1)
ON CONFLICT (codigo_empresa) DO NOTHING;

UPDATE tavro.config_tavro SET linha_devolucao_embalagem = 'RUA DAS INDUSTRIAS 500, CHAPECO/SC - AGENDAR: (49) 3322-7000'
 WHERE linha_devolucao_embalagem IS NULL;

INSERT INTO tavro_fis.tipo_imposto (codigo_tipo_imposto, descricao) VALUES
    (1, 'ICMS'), (2, 'IPI'), (5, 'PIS'), (6, 'COFINS'), (7, 'CSLL'), (11, 'ISS')
ON CONFLICT (codigo_tipo_imposto) DO NOTHING;

INSERT INTO tavro_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, rg_inscricao, cep, endereco, numero,
                                bairro, cidade, uf, fone) VALUES
    (70001, 70001, 'COOPERATIVA AGRICOLA OESTE LTDA', '82.901.234/0001-05', '251234567', '89801-000', 'AV. GETULIO VARGAS',
     '900', 'CENTRO', 'CHAPECO', 'SC', '4933221100')
ON CONFLICT (id_entidade) DO NOTHING;
INSERT INTO tavro_fin.cliente (codigo_cliente, nome, razao_social, tipo_pessoa, cgc, uf, id_entidade) VALUES
    (70001, 'COOPERATIVA OESTE', 'COOPERATIVA AGRICOLA OESTE LTDA', 'J', '82901234000105', 'SC', 70001)
ON CONFLICT (codigo_cliente) DO NOTHING;

-- The products: a defensive of a batch-controlled material with its observation, a feed without.
INSERT INTO tavro_mat.material (codigo_material, utiliza_lote_validade) VALUES (70001, 'S'), (70002, 'N')
ON CONFLICT (codigo_material) DO NOTHING;
INSERT INTO tavro_ven.linha (sequencial_linha, descricao) VALUES (70001, 'INSUMOS AGRICOLAS')
ON CONFLICT (sequencial_linha) DO NOTHING;
INSERT INTO tavro_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, sequencial_linha, observacao)
VALUES (70001, 70001, 'FUNGICIDA SISTEMICO 5 L', 70001, 70001, 'PRODUTO COM LOTE E VALIDADE - CONSERVAR EM LOCAL FRESCO E AREJADO'),
       (70002, 70002, 'RACAO BOVINA 40 KG', 70002, 70001, NULL)
ON CONFLICT (sequencial_produto) DO NOTHING;

-- The notes: pradelo's 14 items go over two forms, quirana's four products and two services stay on
-- one, agrimo's 21 items go over two.
INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, nota_saida, situacao, codigo_empresa, codigo_cliente, origem,
                                  sequencial_categoria_pedido, codigo_natureza_operacao, descricao_natureza_operacao,
                                  data_emissao, data_saida, tipo_frete, codigo_transportadora, placa_veiculo,
                                  quantidade_volumes, especie_volumes, peso_bruto, peso_liquido, base_icms, imposto_icms,
                                  total_produtos, valor_total, frete, despesas_acessorias, aliquota_icms, valor_ipi,
                                  observacoes_corpo, observacoes_adicionais) VALUES
    (70001, NULL, 'G', 61, 70001, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-17',
     DATE '2026-12-17', 'F', 31, 'MMA1B23', 14, 'CAIXAS', 420, 400, 7000, 840, 7000, 7000, 0, 0, 12, 0,
     'PEDIDO 4471 DA COOPERATIVA', 'NAO SAI: A DECLARACAO DO PRODUTO OCUPA ESTE QUADRO'),
    (70002, 70101, 'G', 3, 70001, 'M', 150, '5933', 'PRESTACAO DE SERVICO', DATE '2026-12-17',
     DATE '2026-12-17', 'F', NULL, NULL, 4, 'SACOS', 170, 160, 2000, 240, 2000, 2400, 0, 0, 12, 0,
     'SERVICOS PRESTADOS NA PROPRIEDADE DO CLIENTE', NULL),
    (70003, 70201, 'G', 7, 70001, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-17',
     DATE '2026-12-17', 'C', 31, 'MMA1B23', 21, 'SACOS', 860, 840, 4200, 504, 4200, 4200, 0, 0, 12, 0,
     'ENTREGA NO ARMAZEM DA COOPERATIVA', 'RETIRAR NOTA NO ESCRITORIO'),
    (70004, 70301, 'G', 62, 70001, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-17',
     DATE '2026-12-17', 'F', NULL, NULL, 12, 'SACOS', 490, 480, 2400, 288, 2400, 2400, 0, 0, 12, 0,
     'MERCADORIA CONFERIDA NA EXPEDICAO', 'PAGAMENTO EM 30 DIAS DIRETAMENTE NA TESOURARIA DA EMPRESA'),
    (70005, 70102, 'G', 3, 70001, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-17',
     DATE '2026-12-17', 'F', 31, 'MMA1B23', 4, 'SACOS', 170, 160, 800, 96, 800, 800, 0, 0, 12, 0, NULL, NULL),
    (70006, 70401, 'G', 6, 70001, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-17',
     DATE '2026-12-17', 'F', 31, 'MMA1B23', 16, 'CAIXAS', 330, 320, 3200, 384, 3200, 3360, 0, 0, 12, 160,
     'MERCADORIA RESFRIADA, TRANSPORTE ENTRE 0 E 4 GRAUS', 'PAGAMENTO CONFORME CONTRATO DE FORNECIMENTO 2026/118'),
    (70007, 70402, 'G', 60, 70001, 'M', 150, '5352', 'PRESTACAO DE SERVICO DE TRANSPORTE', DATE '2026-12-17',
     DATE '2026-12-17', 'F', 31, 'MMA1B23', 5, 'CAIXAS', 110, 100, 500, 60, 500, 1500, 1000, 0, 12, 0,
     NULL, NULL)
ON CONFLICT (sequencial_nota_saida) DO NOTHING;
UPDATE tavro_mat.nota_saida SET aliquota_frete = 12, sequencial_pedido = 70007 WHERE sequencial_nota_saida = 70007;

INSERT INTO tavro_mat.item_nota_servico (id_item_nota_servico, sequencial_nota_saida, item, codigo_produto, descricao,
                                         codigo_unidade_medida, quantidade, peso, valor_unitario, valor_total, icms,
                                         codigo_situacao_tributaria, tipo, iss)
SELECT n.nota * 100 + i, n.nota, i, CASE WHEN i = 1 THEN 70001 ELSE 70002 END,
       CASE WHEN i = 1 THEN 'FUNGICIDA SISTEMICO EM EMBALAGEM DE 5 LITROS, REGISTRO MAPA 12345'
            ELSE 'RACAO BOVINA ENGORDA 40 KG' END,
       'UN', 10, 40, n.total / n.itens / 10, n.total / n.itens, 12, '000', 'P', 0
  FROM (VALUES (70001, 14, 7000), (70002, 4, 2000), (70003, 21, 4200), (70004, 12, 2400), (70005, 4, 800),
               (70006, 16, 3200), (70007, 5, 500))
           AS n(nota, itens, total),
       generate_series(1, n.itens) AS i
ON CONFLICT (id_item_nota_servico) DO NOTHING;
INSERT INTO tavro_mat.item_nota_servico (id_item_nota_servico, sequencial_nota_saida, item, descricao,
                                         codigo_unidade_medida, quantidade, valor_unitario, valor_total,
                                         codigo_situacao_tributaria, tipo, iss) VALUES
    (7000207, 70002, 7, 'APLICACAO DE DEFENSIVO COM PULVERIZADOR TRATORIZADO', 'HR', 8, 25, 200, '000', 'S', 5),
    (7000208, 70002, 8, 'ASSISTENCIA TECNICA AGRONOMICA NA PROPRIEDADE, COM VISITA DE CAMPO E LAUDO DE RECOMENDACAO',
     'HR', 4, 50, 200, '000', 'S', 5)
ON CONFLICT (id_item_nota_servico) DO NOTHING;

-- Titles: numbered after the note when it is numbered.
INSERT INTO tavro_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, data_vencimento, valor,
                                      sequencial_especie_titulo)
SELECT t.nota * 100 + t.parcela, t.nota || '-' || t.parcela, DATE '2026-12-17' + 30 * t.parcela, t.valor, 1
  FROM (VALUES (70001, 1, 3500), (70001, 2, 3500), (70002, 1, 2400), (70004, 1, 1200), (70004, 2, 1200))
           AS t(nota, parcela, valor)
ON CONFLICT (sequencial_titulo_receber) DO NOTHING;
INSERT INTO tavro_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_pedido, sequencial_nota_saida)
SELECT t.nota * 100 + t.parcela, t.nota, t.nota
  FROM (VALUES (70001, 1), (70001, 2), (70002, 1), (70004, 1), (70004, 2)) AS t(nota, parcela)
ON CONFLICT DO NOTHING;

-- Quirana's withheld taxes and the ISS of agrimo's note.
INSERT INTO tavro_fis.tributacao_saida (sequencial_nota_saida, codigo_tipo_imposto, codigo_tipo_tributacao,
                                        codigo_natureza_operacao, base_calculo, aliquota, imposto_debitado)
SELECT v.nota, v.tipo, 1, '5101', v.base, v.aliquota, v.imposto
  FROM (VALUES (70002, 5, 400, 0.65, 2.60), (70002, 6, 400, 3.00, 12.00), (70002, 7, 400, 1.00, 4.00),
               (70003, 11, 4200, 2.00, 84.00), (70006, 1, 3200, 12.00, 384.00), (70007, 1, 500, 12.00, 60.00))
           AS v(nota, tipo, base, aliquota, imposto)
 WHERE NOT EXISTS (SELECT 1 FROM tavro_fis.tributacao_saida t
                    WHERE t.sequencial_nota_saida = v.nota AND t.codigo_tipo_imposto = v.tipo);
