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
VALUES (nextval('tavro_ven.sq_entidade_email'), 900001, 'FA', 'faturamento@serrano.com.br')
ON CONFLICT DO NOTHING;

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
