-- Demo rows of the small registries: price-table types, units of measure, postal codes.

INSERT INTO tavro_ger.tipo_alcada (id_tipo_alcada, descricao) VALUES (1, 'GERENCIA COMERCIAL')
ON CONFLICT (id_tipo_alcada) DO NOTHING;

INSERT INTO tavro_ven.tipo_tabela (id_tipo_tabela, descricao, necessita_aprovacao, necessita_permissao, id_tipo_alcada,
                                   permitir_alterar_preco, tabela_custo, tabela_venda, campanha_venda) VALUES
    (1, 'TABELA VAREJO', 0, 0, NULL, 1, 0, 1, 0),
    (2, 'TABELA ATACADO', 1, 0, 1, 0, 0, 1, 0),
    (3, 'CUSTO INDUSTRIAL', 0, 1, NULL, 0, 1, 0, 0)
ON CONFLICT (id_tipo_tabela) DO NOTHING;

INSERT INTO tavro_mat.unidade_medida (codigo_unidade_medida, descricao, fator, unidade_medida_cte) VALUES
    ('KG', 'QUILOGRAMA', 'D', '01'), ('UN', 'UNIDADE', 'I', '03'), ('CX', 'CAIXA', 'I', NULL)
ON CONFLICT (codigo_unidade_medida) DO NOTHING;

INSERT INTO tavro_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge) VALUES
    (1, 1, 'BRUSQUE', 'SC', 4202909), (2, 2, 'CAMPO GRANDE', 'MS', 5002704)
ON CONFLICT (id_cidade) DO NOTHING;
INSERT INTO tavro_fin.cep (cep, logradouro, codigo_cidade, bairro) VALUES
    ('88350-000', 'AV BEIRA RIO', 1, 'CENTRO'), ('79010-110', 'RUA DAS PALMEIRAS', 2, 'JARDIM AMERICA')
ON CONFLICT (cep) DO NOTHING;

INSERT INTO tavro_fin.limite_solicitacao (id_limite_solicitacao, codigo_cliente, data, usuario, valor_solicitado, situacao,
                                          motivo, origem) VALUES
    (1, 501, timestamp '2026-01-05 10:00', 'VENDAS', 50000, 'P', 'AUMENTO DE VOLUME', 'MA'),
    (2, 503, timestamp '2026-01-06 15:30', 'VENDAS', 120000, 'A', 'NOVA FILIAL', 'ES')
ON CONFLICT (id_limite_solicitacao) DO NOTHING;
SELECT setval('tavro_fin.sq_limite_solicitacao', greatest(2, (SELECT last_value FROM tavro_fin.sq_limite_solicitacao)));

INSERT INTO tavro_agr.cultura (id_cultura, codigo_cultura, descricao) VALUES (1, 10, 'SOJA'), (2, 20, 'MILHO')
ON CONFLICT (id_cultura) DO NOTHING;
INSERT INTO tavro_agr.variedade (id_variedade, codigo_variedade, descricao) VALUES (1, 100, 'PRECOCE'), (2, 200, 'TARDIA')
ON CONFLICT (id_variedade) DO NOTHING;
INSERT INTO tavro_agr.posto_coleta (id_posto_coleta, codigo_posto_coleta, nome_posto) VALUES (1, 'P1', 'POSTO CENTRAL')
ON CONFLICT (id_posto_coleta) DO NOTHING;
INSERT INTO tavro_agr.propriedade_rural (id_propriedade_rural, id_entidade, codigo_propriedade_rural, nome, cep, cidade,
                                         endereco, uf, tipo_posse, unidade_area, area_propria, area_arrendada, area_total,
                                         plantio_direto, possui_agricultura_precisao, id_posto_coleta) VALUES
    (1, 1, 1, 'FAZENDA SANTA RITA', '88350-000', 'BRUSQUE', 'ESTRADA GERAL KM 4', 'SC', 'A', 'HA', 120, 80, 200, 1, 0, 1)
ON CONFLICT (id_propriedade_rural) DO NOTHING;
INSERT INTO tavro_agr.propriedade_rural_cultura (id_propriedade_rural_cultura, id_propriedade_rural, id_cultura,
                                                 id_variedade, safra_safrinha, area_plantio, unidade_plantio) VALUES
    (1, 1, 1, 1, 1, 150, 'KG')
ON CONFLICT (id_propriedade_rural_cultura) DO NOTHING;
INSERT INTO tavro_agr.talhao (id_talhao, id_propriedade_rural, nome, area, unidade_area, id_cultura_anterior, id_cultura_atual)
VALUES (1, 1, 'TALHAO NORTE', 60, 'KG', 2, 1)
ON CONFLICT (id_talhao) DO NOTHING;
INSERT INTO tavro_agr.socio (id_socio, id_propriedade_rural, nome, documento, percentual_capital) VALUES
    (1, 1, 'JOSE DA SILVA', '52998224725', 60), (2, 1, 'MARIA DA SILVA', '11144477735', 40)
ON CONFLICT (id_socio) DO NOTHING;
INSERT INTO tavro_agr.propriedade_rural_arrendat (id_propriedade_rural_arrendat, id_propriedade_rural, validade_contrato,
                                                  data_vencimento, numero_registro, nome_proprietario_arrendatario,
                                                  valor_custo_contrato) VALUES
    (1, 1, 24, DATE '2027-06-30', 'R-2231', 'ANTONIO PEREIRA', 48000)
ON CONFLICT (id_propriedade_rural_arrendat) DO NOTHING;
INSERT INTO tavro_agr.propriedade_rural_matricula (id_propriedade_rural_matricula, id_propriedade_rural, numero_matricula,
                                                   area_plantada, area_total) VALUES (1, 1, 'MAT-10455', 150, 200)
ON CONFLICT (id_propriedade_rural_matricula) DO NOTHING;
