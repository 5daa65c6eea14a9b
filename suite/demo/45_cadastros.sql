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
