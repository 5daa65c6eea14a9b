-- A demo third party (the third party role screen, TF_Entidade2_Terceiro): an outside driver who
-- owns a vehicle, with a personal and a commercial reference, a second company he may work for, a
-- dependant and his transport-block history.

INSERT INTO tavro_ven.entidade (id_entidade, codigo_entidade, tipo_entidade, cpf_cnpj, rg_inscricao, nome, fantasia,
                                cep, endereco, numero, bairro, cidade, uf, fone, e_mail, data_nascimento, id_pais,
                                aprovacao, data_cadastro, usuario, ativa)
VALUES (900060, 900060, 'F', '86288366757', '6677889', 'JOAO CARLOS PEREIRA', 'JOAO CARLOS',
        '88350-000', 'RUA DOS CAMINHONEIROS', '45', 'SAO LUIZ', 'BRUSQUE', 'SC', '47991234567', 'joao.pereira@fretes.com.br',
        DATE '1979-05-22', 1, 'S', DATE '2020-06-10', 'DEMO', 1)
ON CONFLICT DO NOTHING;

INSERT INTO tavro_ven.relacionamento_entidade (id_relacionamento_entidade, id_entidade, id_tipo_entidade)
SELECT nextval('tavro_ven.sq_relacionamento_entidade'), 900060, t.id_tipo_entidade
  FROM tavro_ven.tipo_entidade t
 WHERE t.codigo_tipo_entidade = 10
   AND NOT EXISTS (SELECT 1 FROM tavro_ven.relacionamento_entidade r
                    WHERE r.id_entidade = 900060 AND r.id_tipo_entidade = t.id_tipo_entidade);

INSERT INTO tavro_fro.proprietario (cnpj_cpf) VALUES ('86288366757') ON CONFLICT DO NOTHING;

INSERT INTO tavro_rh.funcionario (codigo_funcionario, id_entidade, tipo, nome, situacao, codigo_empresa, codigo_re,
                                  data_nascimento, nome_mae, nome_pai, sexo, local_nascimento, uf_nascimento,
                                  id_nacionalidade, orgao_emissor_rg, uf_emissao_rg, cnh, data_validade_cnh,
                                  id_seguradora, codigo_seguro, data_vigencia_seguro, codigo_funcao, referencia_numerica,
                                  tipo_conta, situacao_bloqueio, deficiente_fisico, casado_brasileiro, aprovacao_modo,
                                  aprovacao_orcamento, liberacao_modo, modo_emissao_documento_edoc)
VALUES (900061, 900060, 'TR', 'JOAO CARLOS PEREIRA', 'A', 1, 900061, DATE '1979-05-22', 'MARIA APARECIDA PEREIRA',
        'JOSE PEREIRA', 'M', 'BLUMENAU', 'SC', 901, 'SSP', 'SC', '04512378901', DATE '2028-03-31', 901, 'AP-55120',
        DATE '2027-01-31', 901, '3107', 'C', 'D', 0, 0, 'N', 'N', 'N', 'I')
ON CONFLICT DO NOTHING;

INSERT INTO tavro_rh.funcionario_referencia (id_funcionario_referencia, codigo_funcionario, referencia, nome, fone1, fone2,
                                             observacao)
VALUES (900061, 900061, 'P', 'CARLOS EDUARDO MENDES', '4733512200', '47999881122', 'VIZINHO HA 15 ANOS'),
       (900062, 900061, 'C', 'TRANSPORTES VALE DO ITAJAI LTDA', '4733459900', NULL,
        'PRESTOU FRETES DE 2018 A 2022, SEM OCORRENCIAS')
ON CONFLICT DO NOTHING;

INSERT INTO tavro_fis.historico_bloqueio_transporte (id_historico_bloqueio_transp, codigo_equipamento, id_entidade,
                                                     data_historico_bloqueio, data_criacao, usuario_criacao, situacao,
                                                     motivo)
VALUES (900061, NULL, 900060, TIMESTAMP '2024-02-12 08:30:00', TIMESTAMP '2024-02-12 08:31:00', 'DEMO', 'B',
        'CNH VENCIDA'),
       (900062, NULL, 900060, TIMESTAMP '2024-03-04 14:00:00', TIMESTAMP '2024-03-04 14:02:00', 'DEMO', 'D',
        'CNH RENOVADA APRESENTADA')
ON CONFLICT DO NOTHING;

INSERT INTO tavro_rh.funcionario_empresa (sequencial_funcionario_empresa, codigo_funcionario, codigo_empresa)
VALUES (900061, 900061, 2)
ON CONFLICT DO NOTHING;
SELECT setval('tavro_rh.sq_funcionario_empresa', greatest(900061, (SELECT last_value FROM tavro_rh.sq_funcionario_empresa)));

INSERT INTO tavro_rh.dependente (id_dependente, codigo_funcionario, nome, cpf, sexo, id_estado_civil, id_nacionalidade,
                                 data_nascimento, local_nascimento, uf, grau_parentesco, depende_salario_familia,
                                 depende_imposto_renda, depende_plano_saude)
VALUES (900061, 900061, 'LUCAS MENDES PEREIRA', '71428793860', 'M', 901, 901, DATE '2012-09-03', 'BRUSQUE', 'SC', 1,
        1, 1, 0)
ON CONFLICT DO NOTHING;
SELECT setval('tavro_rh.sq_dependente', greatest(900061, (SELECT last_value FROM tavro_rh.sq_dependente)));
