-- A demo employee (the employee role screen, TF_Entidade2_Funcionario): an entity with a current
-- employment in companies 1 and 2 and a finished one in company 1, the payroll code tables its
-- rows refer to, the payroll parameters of the companies, the cost objects its user may use, the
-- companies and a subordinate of its user, and its dependants.

INSERT INTO tavro_rh.funcao (codigo_funcao, descricao) VALUES (901, 'MOTORISTA'), (902, 'ANALISTA DE CUSTOS')
ON CONFLICT DO NOTHING;
INSERT INTO tavro_rh.nacionalidade (id_nacionalidade, codigo_nacionalidade, descricao) VALUES (901, 10, 'BRASILEIRA')
ON CONFLICT DO NOTHING;
INSERT INTO tavro_rh.grau_instrucao (id_grau_instrucao, codigo_grau_instrucao, descricao) VALUES (901, 7, 'MEDIO COMPLETO')
ON CONFLICT DO NOTHING;
INSERT INTO tavro_rh.cargo (id_cargo, descricao, numero_cbo) VALUES (901, 'MOTORISTA DE CAMINHAO', '782510')
ON CONFLICT DO NOTHING;
INSERT INTO tavro_rh.tipo_folha (id_tipo_folha, descricao) VALUES (901, 'MENSALISTA') ON CONFLICT DO NOTHING;
INSERT INTO tavro_rh.sindicato (id_sindicato, nome) VALUES (901, 'SINDICATO DOS TRABALHADORES DA ALIMENTACAO')
ON CONFLICT DO NOTHING;
INSERT INTO tavro_rh.tipo_funcionario (id_tipo_funcionario, descricao) VALUES (901, 'EMPREGADO') ON CONFLICT DO NOTHING;
INSERT INTO tavro_rh.horario_trabalho (id_horario_trabalho, descricao) VALUES (901, '07:00 AS 17:00') ON CONFLICT DO NOTHING;
INSERT INTO tavro_rh.fpas (id_fpas, codigo_fpas, descricao, percentual_fpas) VALUES
    (901, 507, 'INDUSTRIA', 20), (902, 515, 'COMERCIO', 20)
ON CONFLICT DO NOTHING;
INSERT INTO tavro_rh.ocorrencia_sefip (id_ocorrencia_sefip, codigo_ocorrencia_sefip, descricao) VALUES
    (901, 1, 'SEM EXPOSICAO A AGENTE NOCIVO')
ON CONFLICT DO NOTHING;
INSERT INTO tavro_rh.parametro_folha (codigo_empresa, id_fpas, permite_personalizar_fpas) VALUES (1, 901, 0), (2, 902, 1)
ON CONFLICT DO NOTHING;
INSERT INTO tavro_fis.seguradora (id_seguradora, nome) VALUES (901, 'SEGURADORA DO VALE S/A') ON CONFLICT DO NOTHING;

INSERT INTO tavro_ger.objeto_custo (codigo_objeto_custo, descricao, classificacao, ativo) VALUES
    (901, 'INDUSTRIA', '1', 1), (902, 'ABATE', '1.01', 1), (903, 'DESOSSA', '1.02', 1),
    (904, 'ADMINISTRACAO', '2', 1), (905, 'FINANCEIRO', '2.01', 1), (906, 'TRANSPORTE', '2.02', 0)
ON CONFLICT DO NOTHING;

INSERT INTO tavro_ven.entidade (id_entidade, codigo_entidade, tipo_entidade, cpf_cnpj, rg_inscricao, nome, fantasia,
                                cep, endereco, numero, bairro, cidade, uf, fone, e_mail, data_nascimento, id_pais,
                                aprovacao, data_cadastro, usuario, ativa)
VALUES (900002, 900002, 'F', '39053344705', '4455667', 'ANA PAULA DE SOUZA', 'ANA PAULA',
        '88350-000', 'AV BEIRA RIO', '120', 'CENTRO', 'BRUSQUE', 'SC', '4733551200', 'ana.souza@brusqal.com.br',
        DATE '1988-09-14', 1, 'S', DATE '2019-03-01', 'DEMO', 1)
ON CONFLICT DO NOTHING;

INSERT INTO tavro_ven.relacionamento_entidade (id_relacionamento_entidade, id_entidade, id_tipo_entidade)
SELECT nextval('tavro_ven.sq_relacionamento_entidade'), 900002, t.id_tipo_entidade
  FROM tavro_ven.tipo_entidade t
 WHERE t.codigo_tipo_entidade = 7
   AND NOT EXISTS (SELECT 1 FROM tavro_ven.relacionamento_entidade r
                    WHERE r.id_entidade = 900002 AND r.id_tipo_entidade = t.id_tipo_entidade);

-- The current employment in company 1 (the driver's data, the insurance, the payroll tab's data and
-- the user's permissions), the current one in company 2 and the one finished in company 1.
INSERT INTO tavro_rh.funcionario (codigo_funcionario, id_entidade, tipo, nome, situacao, codigo_empresa, codigo_re,
                                  data_nascimento, fone, orgao_emissor_rg, uf_emissao_rg,
                                  cnh, data_validade_cnh, id_seguradora, codigo_seguro, data_vigencia_seguro, numero_pis,
                                  codigo_funcao, referencia_numerica, username, codigo_objeto_custo, id_tipo_folha,
                                  id_sindicato, id_tipo_funcionario, id_cargo, numero_cbo, id_horario_trabalho,
                                  codigo_grau_instrucao, id_grau_instrucao, codigo_fpas, id_fpas, codigo_ocorrencia_sefip,
                                  id_ocorrencia_sefip, id_nacionalidade, data_admissao, salario_contratual,
                                  aprovacao_orcamento, liberacao_modo, aprovacao_modo, aprovacao_pedido, visualizar_regioes,
                                  liberar_venda, liberar_desconto, visualizar_titulo_pagar)
VALUES (900021, 900002, 'PR', 'ANA PAULA DE SOUZA', 'A', 1, 1187, DATE '1988-09-14', '4733551200', 'SSP', 'SC',
        '04512378901', DATE '2028-06-30', 901, 'AP-77120', DATE '2026-12-31', '12016528877', 901, 118, 'ANA.SOUZA', 902, 901, 901, 901, 901, '782510', 901, 7, 901, 507,
        901, 1, 901, 901, DATE '2019-03-01', 3850, 'S', 'C', 'N', 1, 1, 1, 1, 1),
       (900022, 900002, 'PR', 'ANA PAULA DE SOUZA', 'A', 2, 2044, DATE '1988-09-14', '4733551200', 'SSP', 'SC',
        '04512378901', DATE '2028-06-30', NULL, NULL, NULL, '12016528877', 902, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 515, 902, NULL, NULL, NULL,
        DATE '2024-02-05', 4100, 'N', 'C', 'N', 0, 0, 0, 0, 0),
       (900023, 900002, 'PR', 'ANA PAULA DE SOUZA', 'A', 1, 612, DATE '1988-09-14', '4733551200', 'SSP', 'SC', NULL,
        NULL, NULL, NULL, NULL, '12016528877', 902, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 507, 901, NULL, NULL, NULL, DATE '2012-04-02', 1900, 'N',
        'C', 'N', 0, 0, 0, 0, 0)
ON CONFLICT DO NOTHING;
UPDATE tavro_rh.funcionario SET data_demissao = DATE '2017-08-31' WHERE codigo_funcionario = 900023 AND data_demissao IS NULL;

INSERT INTO tavro_ger.objeto_custo_funcionario (sequencial_objeto_funcionario, codigo_objeto_custo, codigo_funcionario) VALUES
    (900021, 901, 900021), (900022, 902, 900021), (900023, 903, 900021)
ON CONFLICT DO NOTHING;
SELECT setval('tavro_ger.sq_objeto_funcionario', greatest(900023, (SELECT last_value FROM tavro_ger.sq_objeto_funcionario)));

-- The experience contract and the last medical exam of the current employment in company 1.
UPDATE tavro_rh.funcionario
   SET dias_primeiro_periodo = 45, dias_prorrogacao = 45, data_inicio_experiencia = DATE '2019-03-01',
       data_final_experiencia = DATE '2019-04-14', data_inicio_prorrogacao = DATE '2019-04-15',
       data_final_prorrogacao = DATE '2019-05-29', periodicidade_exame = 12, data_ultimo_exame = DATE '2026-03-02'
 WHERE codigo_funcionario = 900021 AND dias_primeiro_periodo IS NULL;

-- The companies the demo employee's user may work in, a subordinate in company 1 whose titles she
-- approves, and two dependants (the daughter without nationality).
INSERT INTO tavro_rh.estado_civil (id_estado_civil, codigo_estado_civil, descricao) VALUES
    (901, 1, 'SOLTEIRO(A)'), (902, 2, 'CASADO(A)')
ON CONFLICT DO NOTHING;
INSERT INTO tavro_rh.funcionario (codigo_funcionario, tipo, nome, situacao, codigo_empresa, codigo_re, username,
                                  data_admissao, aprovacao_orcamento, liberacao_modo, aprovacao_modo)
VALUES (900024, 'PR', 'MARCOS ANTONIO RIBEIRO', 'A', 1, 1203, 'MARCOS.RIBEIRO', DATE '2021-07-12', 'N', 'C', 'N')
ON CONFLICT DO NOTHING;
INSERT INTO tavro_rh.funcionario_empresa (sequencial_funcionario_empresa, codigo_funcionario, codigo_empresa) VALUES
    (900021, 900021, 1), (900022, 900021, 2), (900023, 900024, 1)
ON CONFLICT DO NOTHING;
SELECT setval('tavro_rh.sq_funcionario_empresa', greatest(900023, (SELECT last_value FROM tavro_rh.sq_funcionario_empresa)));
INSERT INTO tavro_rh.funcionario_subordinado (sequencial_subordinado, codigo_funcionario, codigo_subordinado, aprovacao_titulo)
VALUES (900021, 900021, 900024, 1)
ON CONFLICT DO NOTHING;
SELECT setval('tavro_rh.sq_subordinado', greatest(900021, (SELECT last_value FROM tavro_rh.sq_subordinado)));
INSERT INTO tavro_rh.dependente (id_dependente, codigo_funcionario, nome, cpf, sexo, id_estado_civil, id_nacionalidade,
                                 data_nascimento, local_nascimento, uf, data_entrega_certidao, grau_parentesco, cartorio,
                                 numero_registro, numero_livro, numero_folha, data_frequencia_escolar, data_ultima_vacinacao,
                                 depende_salario_familia, depende_imposto_renda, depende_plano_saude)
VALUES (900021, 900021, 'PEDRO HENRIQUE DE SOUZA', '52998224725', 'M', 901, 901, DATE '2014-05-20', 'BRUSQUE', 'SC',
        DATE '2019-03-11', 1, 'CARTORIO DO REGISTRO CIVIL DE BRUSQUE', '10234', 'A-41', '117', DATE '2026-02-16',
        DATE '2025-10-03', 1, 1, 1),
       (900022, 900021, 'LARISSA DE SOUZA', NULL, 'F', 901, NULL, DATE '2018-11-02', 'BLUMENAU', 'SC', NULL, 1, NULL,
        NULL, NULL, NULL, NULL, NULL, 1, 1, 0)
ON CONFLICT DO NOTHING;
SELECT setval('tavro_rh.sq_dependente', greatest(900022, (SELECT last_value FROM tavro_rh.sq_dependente)));
