-- Demo rows of the registries and the entity registry.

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

-- Entities of the three legal forms with customer, supplier and employee roles, the demo user's role
-- setup, postal codes and a pending pre-registration.
INSERT INTO tavro_fis.pais (id_pais, codigo_pais, descricao) VALUES
    (1, 55, 'BRASIL'), (2, 5860, 'PARAGUAI'), (3, 2496, 'ESTADOS UNIDOS')
ON CONFLICT DO NOTHING;

INSERT INTO tavro_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge) VALUES
    (4202404, 4202404, 'BLUMENAU', 'SC', 4202404), (4202909, 4202909, 'BRUSQUE', 'SC', 4202909),
    (4106902, 4106902, 'CURITIBA', 'PR', 4106902)
ON CONFLICT DO NOTHING;

INSERT INTO tavro_fin.cep (cep, logradouro, codigo_cidade, bairro) VALUES
    ('89010-025', 'RUA XV DE NOVEMBRO', 4202404, 'CENTRO'),
    ('88350-000', 'AVENIDA CONSUL CARLOS RENAUX', 4202909, 'CENTRO'),
    ('80010-000', 'PRAÇA TIRADENTES', 4106902, 'CENTRO')
ON CONFLICT DO NOTHING;

INSERT INTO tavro_ven.entidade (id_entidade, codigo_entidade, tipo_entidade, cpf_cnpj, rg_inscricao, nome, fantasia,
                                cep, endereco, numero, bairro, cidade, uf, fone, id_pais, aprovacao, data_cadastro,
                                usuario, ativa)
VALUES (900001, 900001, 'J', '11222333000181', '250000000', 'FRIGORÍFICO SERRANO LTDA', 'SERRANO',
        '89010-025', 'RUA XV DE NOVEMBRO', '100', 'CENTRO', 'BLUMENAU', 'SC', '4733221100', 1, 'S', DATE '2024-03-01',
        'DEMO', 1),
       (900002, 900002, 'F', '52998224725', 'ISENTO', 'ANA PAULA DE SOUZA', NULL,
        '88350-000', 'AVENIDA CONSUL CARLOS RENAUX', '55', 'CENTRO', 'BRUSQUE', 'SC', '4733559988', 1, 'S',
        DATE '2024-03-02', 'DEMO', 1),
       (900003, 900003, 'E', '900003', 'ISENTO', 'MEAT TRADERS INC', 'MEAT TRADERS',
        '00000-000', '5TH AVENUE', '1200', 'MIDTOWN', 'NEW YORK', 'NY', '12125550100', 3, 'S', DATE '2024-03-03',
        'DEMO', 1)
ON CONFLICT DO NOTHING;

SELECT setval('tavro_ven.sq_entidade', greatest((SELECT max(id_entidade) FROM tavro_ven.entidade), 1)::bigint);

INSERT INTO tavro_fin.cliente (codigo_cliente, id_entidade, razao_social, nome_fantazia, tipo_pessoa, cgc,
                               inscricao_estadual, cep, endereco, numero, bairro, cidade, uf, fone, codigo_cidade,
                               origem, limite_credito)
VALUES (900001, 900001, 'FRIGORÍFICO SERRANO LTDA', 'SERRANO', 'J', '11222333000181', '250000000', '89010-025',
        'RUA XV DE NOVEMBRO', '100', 'CENTRO', 'BLUMENAU', 'SC', '4733221100', 4202404, 'C', 150000),
       (900003, 900003, 'MEAT TRADERS INC', 'MEAT TRADERS', 'E', '900003', 'ISENTO', '00000-000', '5TH AVENUE',
        '1200', 'MIDTOWN', 'NEW YORK', 'NY', '12125550100', NULL, 'C', 0)
ON CONFLICT DO NOTHING;

INSERT INTO tavro_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, nome_fantasia, tipo_pessoa, cgc,
                                  inscricao_estadual, cep, endereco, numero, bairro, cidade, uf, fone)
VALUES (900001, 900001, 'FRIGORÍFICO SERRANO LTDA', 'SERRANO', 'J', '11222333000181', '250000000', '89010-025',
        'RUA XV DE NOVEMBRO', '100', 'CENTRO', 'BLUMENAU', 'SC', '4733221100')
ON CONFLICT DO NOTHING;

INSERT INTO tavro_rh.funcionario (codigo_funcionario, id_entidade, tipo, nome, codigo_empresa, data_nascimento)
VALUES (900002, 900002, 'PR', 'ANA PAULA DE SOUZA', 1, DATE '1985-06-15')
ON CONFLICT DO NOTHING;

INSERT INTO tavro_ven.relacionamento_entidade (id_relacionamento_entidade, id_entidade, id_tipo_entidade)
SELECT nextval('tavro_ven.sq_relacionamento_entidade'), e, t
  FROM (VALUES (900001, 101), (900001, 103), (900002, 107), (900003, 101)) AS v (e, t)
 WHERE NOT EXISTS (SELECT 1 FROM tavro_ven.relacionamento_entidade r WHERE r.id_entidade = v.e AND r.id_tipo_entidade = v.t);

INSERT INTO tavro_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email)
SELECT nextval('tavro_ven.sq_entidade_email'), 900001, 'FA', 'faturamento@serrano.com.br'
 WHERE NOT EXISTS (SELECT 1 FROM tavro_ven.entidade_email
                    WHERE id_entidade = 900001 AND email = 'faturamento@serrano.com.br');

-- The demo user registers every role and may effectivate pre-registrations.
INSERT INTO tavro_ven.setup_entidade (id_setup_entidade, username) VALUES (900001, upper(session_user))
ON CONFLICT DO NOTHING;

INSERT INTO tavro_ven.item_setup_entidade (id_setup_entidade, id_tipo_entidade, permissao_cadastro, permissao_full,
                                           altera_cpf_cnpj)
SELECT 900001, id_tipo_entidade, 1, 1, 1 FROM tavro_ven.tipo_entidade
ON CONFLICT DO NOTHING;

INSERT INTO tavro_rh.funcionario (codigo_funcionario, tipo, nome, username, permite_efetivar_pre_cad_entid,
                                  permite_incluir_agente, permite_bloquear_entidade, permite_desbloquear_entidade)
VALUES (900099, 'XX', 'USUÁRIO DE DEMONSTRAÇÃO', upper(session_user), 1, 1, 1, 1)
ON CONFLICT DO NOTHING;

INSERT INTO tavro_ven.entidade_pre_cadastro (id_entidade_pre_cadastro, razao_social, fantasia, endereco,
                                             endereco_numero, endereco_bairro, cidade, cep, uf, tipo_entidade,
                                             cpf_cnpj, rg_inscricao, situacao, usuario_criacao)
VALUES (900001, 'CASA DE CARNES BOI GORDO LTDA', 'BOI GORDO', 'PRAÇA TIRADENTES', '12', 'CENTRO', 'CURITIBA',
        '80010-000', 'PR', 'J', '45723174000110', '9012345678', 'P', upper(session_user))
ON CONFLICT DO NOTHING;

-- The cooperative member and the livestock advisor: banks, commission and closing types, a member
-- paid by bank deposit and an advisor, each with its link.
INSERT INTO tavro_fin.banco (codigo_banco, nome) VALUES
    (1, 'BANCO DO BRASIL'), (104, 'CAIXA ECONOMICA FEDERAL'), (237, 'BRADESCO'), (756, 'SICOOB')
ON CONFLICT (codigo_banco) DO NOTHING;

INSERT INTO tavro_pec.tipo_comissao (id_tipo_comissao, descricao) VALUES
    (1, 'POR CABECA'), (2, 'PERCENTUAL SOBRE O VALOR')
ON CONFLICT (id_tipo_comissao) DO NOTHING;

INSERT INTO tavro_fin.tipo_fechamento_comissao (id_tipo_fechamento_comissao, descricao) VALUES
    (1, 'MENSAL'), (2, 'QUINZENAL'), (3, 'POR ABATE')
ON CONFLICT (id_tipo_fechamento_comissao) DO NOTHING;

INSERT INTO tavro_coop.cooperado (id_cooperado, codigo_cooperado, id_entidade, data_admissao, tipo_carreto,
                                  codigo_antigo, fornecedor_nao_cooperado, forma_pagamento, codigo_banco, agencia,
                                  codigo_agencia, conta_corrente, favorecido, numero_matricula, numero_livro,
                                  numero_folha, valor_cota_capital_social, observacao, tipo_pessoa)
VALUES (900002, 900002, 900002, DATE '2024-04-01', 'C', 'A-118', 0, 'B', 756, '3069', '1', '45012-7',
        'ANA PAULA DE SOUZA', '1187', '3', '42', 2500.00, 'ADMITIDA NA ASSEMBLEIA DE MARÇO', 'F')
ON CONFLICT DO NOTHING;

INSERT INTO tavro_pec.assessor_pecuario (id_assessor_pecuario, id_entidade, id_tipo_comissao, id_tipo_fechamento_comissao)
VALUES (900001, 900001, 1, 1)
ON CONFLICT DO NOTHING;

SELECT setval('tavro_coop.sq_cooperado', greatest((SELECT max(id_cooperado) FROM tavro_coop.cooperado), 1)::bigint);
SELECT setval('tavro_pec.sq_assessor_pecuario',
              greatest((SELECT max(id_assessor_pecuario) FROM tavro_pec.assessor_pecuario), 1)::bigint);

INSERT INTO tavro_ven.relacionamento_entidade (id_relacionamento_entidade, id_entidade, id_tipo_entidade)
SELECT nextval('tavro_ven.sq_relacionamento_entidade'), e, t
  FROM (VALUES (900002, 109), (900001, 106)) AS v (e, t)
 WHERE NOT EXISTS (SELECT 1 FROM tavro_ven.relacionamento_entidade r WHERE r.id_entidade = v.e AND r.id_tipo_entidade = v.t);
