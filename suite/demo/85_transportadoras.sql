-- Demo carriers and the rows of the carrier screen's tabs, lists and dialogs: a company that issues
-- transport documents and manifests (series for two companies, two policies, a certificate) and a
-- truck driver paid by freight card, and the card service's registry rows.

-- The code tables the screen looks up.
INSERT INTO tavro_fis.situacao_tributaria_pis_cofins (codigo_situacao_pis_cofins, descricao, operacao) VALUES
    ('01', 'OPERAÇÃO TRIBUTÁVEL COM ALÍQUOTA BÁSICA', 'S'),
    ('06', 'OPERAÇÃO TRIBUTÁVEL A ALÍQUOTA ZERO', 'S'),
    ('50', 'OPERAÇÃO COM DIREITO A CRÉDITO', 'E')
ON CONFLICT DO NOTHING;

INSERT INTO tavro_fis.seguradora (id_seguradora, nome) VALUES
    (85001, 'PORTO SEGURO CIA DE SEGUROS GERAIS'), (85002, 'TOKIO MARINE SEGURADORA S.A.')
ON CONFLICT DO NOTHING;

INSERT INTO tavro_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES
    (85001, 'CF', 'CARTA FRETE'), (85002, 'CI', 'CIOT')
ON CONFLICT (sequencial_especie_titulo) DO NOTHING;

INSERT INTO tavro_fis.conta_contabil (codigo_conta_contabil, conta, descricao, ativa, codigo_conta_pai, codigo_empresa)
VALUES (85000, '2110', 'FRETES A PAGAR', 1, NULL, 1), (85001, '2110001', 'CARTA FRETE A PAGAR', 1, 85000, 1),
       (85002, '2110002', 'CIOT A PAGAR', 1, 85000, 1)
ON CONFLICT DO NOTHING;

INSERT INTO tavro_ger.grupo_empenho (codigo_grupo_empenho, descricao, tipo) VALUES (85001, 'FRETES', 'R')
ON CONFLICT DO NOTHING;

INSERT INTO tavro_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho, ativo, tipo_empenho_financeiro) VALUES
    ('2110001', 'CARTA FRETE A PAGAR', 85001, 1, 1), ('2110002', 'CIOT A PAGAR', 85001, 1, 1)
ON CONFLICT DO NOTHING;

INSERT INTO tavro_ven.categoria_pedido (codigo_categoria, sequencial_categoria_pedido, descricao, serie, especie,
                                        manifesto_eletronico)
VALUES (85001, 85001, 'VENDA COM MANIFESTO ELETRÔNICO', '1', 'NF', 1)
ON CONFLICT (codigo_categoria) DO NOTHING;

-- The carriers' entities and their links.
INSERT INTO tavro_ven.entidade (id_entidade, codigo_entidade, tipo_entidade, cpf_cnpj, rg_inscricao, nome, fantasia,
                                cep, endereco, numero, bairro, cidade, uf, fone, id_pais, aprovacao, data_cadastro,
                                usuario, ativa, numero_rg)
VALUES (900401, 900401, 'J', '31857426000190', '257894561', 'TRANSPORTES SERRA AZUL LTDA', 'SERRA AZUL',
        '89010-025', 'RODOVIA BR-470', '2100', 'BADENFURT', 'BLUMENAU', 'SC', '4733305500', 1, 'S', DATE '2024-05-02',
        'DEMO', 1, NULL),
       (900402, 900402, 'F', '27483615982', 'ISENTO', 'JOÃO CARLOS PEREIRA', NULL,
        '88350-000', 'RUA AZAMBUJA', '410', 'AZAMBUJA', 'BRUSQUE', 'SC', '47991234567', 1, 'S', DATE '2024-05-03',
        'DEMO', 1, '4512378')
ON CONFLICT DO NOTHING;

SELECT setval('tavro_ven.sq_entidade', greatest((SELECT max(id_entidade) FROM tavro_ven.entidade), 1)::bigint);

INSERT INTO tavro_ven.relacionamento_entidade (id_relacionamento_entidade, id_entidade, id_tipo_entidade)
SELECT nextval('tavro_ven.sq_relacionamento_entidade'), e, 104
  FROM (VALUES (900401), (900402)) AS v (e)
 WHERE NOT EXISTS (SELECT 1 FROM tavro_ven.relacionamento_entidade r WHERE r.id_entidade = v.e AND r.id_tipo_entidade = 104);

-- The company: transport documents with their PIS/COFINS, manifests by its own service, and a
-- "Carta Frete" subcontract; the driver: a "CIOT Automático" subcontract with its card.
INSERT INTO tavro_ven.transportadora (codigo_transportadora, sequencial_transportadora, id_entidade, razao_social,
                                      tipo_pessoa, cgc, inscricao_estadual, endereco, numero, bairro, cidade, uf, cep,
                                      placa_veiculo, uf_placa, capacidade_carga, capacidade_m3, tipo_transportador,
                                      forma_desconto, aceita_obs_subcontrato, gerar_conhecimento_transporte,
                                      serie_transporte, situacao_tributaria_pis_cofins, aliquota_pis, aliquota_cofins,
                                      rntrc, rntrc_situacao, subcontratado, tipo_subcontratacao, empresa_local_pagar,
                                      especie_titulo_pagar, codigo_empenho_pagar, mdfe_gerar, tipo_emitente,
                                      sequencial_categoria_pedido, gera_mdfe_automatico, descontar_taxa_monitoramento,
                                      taxa_monitoramento, tipo_comestivel, utiliza_sistema_monitoramento)
VALUES (900401, 900401, 900401, 'TRANSPORTES SERRA AZUL LTDA', 'J', '31857426000190', '257894561', 'RODOVIA BR-470',
        '2100', 'BADENFURT', 'BLUMENAU', 'SC', '89010-025', 'QJK4B21', 'SC', 27000, 90, 'ETC', 'R', 1, 1, '1', '01',
        1.65, 7.6, '04512378', 'ATIVO', 1, 'CF', 1, 85001, '2110001', 1, 1, 85001, 1, 1, 35, 1, 1)
ON CONFLICT (codigo_transportadora) DO NOTHING;

INSERT INTO tavro_ven.transportadora (codigo_transportadora, sequencial_transportadora, id_entidade, razao_social,
                                      tipo_pessoa, cgc, inscricao_estadual, endereco, numero, bairro, cidade, uf, cep,
                                      placa_veiculo, uf_placa, capacidade_carga, capacidade_m3, tipo_transportador,
                                      forma_desconto, aceita_obs_subcontrato, subcontratado, tipo_subcontratacao,
                                      empresa_local_pagar, especie_titulo_pagar, codigo_empenho_pagar, codigo_banco,
                                      numero_cartao, tipo_cartao, numero_controle, status, portador_nome, portador_cpf,
                                      portador_rg, portador_data_nascimento, operadora_celular, tipo_propriedade,
                                      reside_desde)
VALUES (900402, 900402, 900402, 'JOÃO CARLOS PEREIRA', 'F', '27483615982', 'ISENTO', 'RUA AZAMBUJA', '410',
        'AZAMBUJA', 'BRUSQUE', 'SC', '88350-000', 'MDE2F47', 'SC', 14000, 45, 'TAC', 'R', 1, 1, 'CA', 1, 85002,
        '2110002', 1, '6036000012345678', 1, '000184', 'ATIVO', 'JOÃO CARLOS PEREIRA', '27483615982', '4512378',
        DATE '1979-08-14', 1, 1, DATE '2008-03-01')
ON CONFLICT (codigo_transportadora) DO NOTHING;

-- The company carrier's series: transport and manifest for company 1, transport only for company 2.
INSERT INTO tavro_ven.transportadora_cte (sequencial_transportadora_cte, sequencial_transportadora, codigo_empresa,
                                          serie_transporte, serie_transporte_fora_estado, serie_mdfe)
VALUES (85001, 900401, 1, '1', NULL, '1'), (85002, 900401, 2, '3', NULL, NULL)
ON CONFLICT DO NOTHING;

INSERT INTO tavro_ven.transportadora_seguro (id_transportadora_seguro, sequencial_transportadora, id_seguradora,
                                             nome_seguradora, numero_apolice, data_contrato, data_validade,
                                             valor_limite_apolice, valor_limite_fracionado, data_criacao, usuario_criacao)
VALUES (85001, 900401, 85001, 'PORTO SEGURO CIA DE SEGUROS GERAIS', 'RCTR-C 0541.22.0001', DATE '2026-01-01',
        DATE '2026-12-31', 1500000, 300000, TIMESTAMP '2026-01-02 09:00', 'DEMO'),
       (85002, 900401, 85002, 'TOKIO MARINE SEGURADORA S.A.', 'RCF-DC 77.1180', DATE '2026-03-01', DATE '2027-02-28',
        800000, 150000, TIMESTAMP '2026-03-01 10:30', 'DEMO')
ON CONFLICT DO NOTHING;

INSERT INTO tavro_ven.transportadora_cnd (id_transportadora_cnd, sequencial_transportadora, numero, protocolo, data_validade)
VALUES (85001, 900401, 'CND 4F2A.91B0.7C33.1D08', '2026.0311.8842', TIMESTAMP '2027-01-15 00:00')
ON CONFLICT DO NOTHING;

SELECT setval('tavro_ven.sq_transportadora_cte', greatest((SELECT max(sequencial_transportadora_cte) FROM tavro_ven.transportadora_cte), 1)::bigint);
SELECT setval('tavro_ven.sq_transportadora_seguro',
              greatest((SELECT max(id_transportadora_seguro) FROM tavro_ven.transportadora_seguro), 1)::bigint);
SELECT setval('tavro_ven.sq_transportadora_cnd', greatest((SELECT max(id_transportadora_cnd) FROM tavro_ven.transportadora_cnd), 1)::bigint);

-- The freight-payment card service's registry rows (the demo calls no service): the API and its
-- card resource, which the screen finds by the API row's id.
INSERT INTO tavro_mat.integracao_api (id_integracao_api, nome, url) VALUES (85001, 'PAMCARD', NULL)
ON CONFLICT DO NOTHING;
INSERT INTO tavro_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure)
VALUES (85001, 85001, 'FINDCARD', NULL)
ON CONFLICT DO NOTHING;

-- Freight: two freight methods, the purchase-freight split for company 1 and the sales freight of
-- both demo companies.
INSERT INTO tavro_ven.calculo_frete (id_calculo_frete, descricao) VALUES
    (85001, 'POR KM RODADO'), (85002, 'POR TONELADA')
ON CONFLICT DO NOTHING;
INSERT INTO tavro_ven.rateio_valor_frete_compra (id_rateio_valor_frete_compra, sequencial_transportadora, codigo_empresa,
                                                 percentual1, especie1, percentual2, especie2)
VALUES (85001, 900401, 1, 80, 85001, 20, 85002)
ON CONFLICT DO NOTHING;
INSERT INTO tavro_ven.transportadora_frete_venda (id_transportadora_frete_venda, sequencial_transportadora, codigo_empresa,
                                                  id_calculo_frete, id_calculo_transbordo)
VALUES (85001, 900401, 1, 85001, 85002), (85002, 900401, 2, 85002, NULL)
ON CONFLICT DO NOTHING;
SELECT setval('tavro_ven.sq_rateio_valor_frete_compra',
              greatest((SELECT max(id_rateio_valor_frete_compra) FROM tavro_ven.rateio_valor_frete_compra), 1)::bigint);
SELECT setval('tavro_ven.sq_transportadora_frete_venda',
              greatest((SELECT max(id_transportadora_frete_venda) FROM tavro_ven.transportadora_frete_venda), 1)::bigint);
