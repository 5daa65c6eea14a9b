-- The demo rancher: a cattle rancher of its own with FUNRURAL on the payroll and a CNPJ for the
-- counter-notes, two signature cards (the newer in force), a tax-suspension process, a certificate
-- of the monitoring service and a document the service already knows.

INSERT INTO tavro_ven.entidade (id_entidade, codigo_entidade, tipo_entidade, cpf_cnpj, rg_inscricao, nome, fantasia,
                                cep, endereco, numero, bairro, cidade, uf, fone, numero_rg, id_pais, aprovacao,
                                data_cadastro, usuario, ativa)
VALUES (900050, 900050, 'F', '39053344705', 'ISENTO', 'JOSÉ CARLOS DA FAZENDA SERRANA', 'FAZENDA SERRANA',
        '88350-000', 'ESTRADA GERAL DO LIMEIRA', 'KM 12', 'LIMEIRA', 'BRUSQUE', 'SC', '4733514477', '4412087', 1, 'S',
        DATE '2024-01-15', 'DEMO', 1)
ON CONFLICT DO NOTHING;
SELECT setval('tavro_ven.sq_entidade', greatest((SELECT max(id_entidade) FROM tavro_ven.entidade), 1)::bigint);

INSERT INTO tavro_pec.pecuarista (id_pecuarista, id_entidade, cpf_cnpj, destaca_funrural, possui_cnpj, cnpj, tipo_pessoa,
                                  previdencia_contribuicao, nr_lote_inicial, nr_lote_final, utiliza_cnpj_sefaz,
                                  incidencia_funrural, aliquota_funrural)
VALUES (900050, 900050, '39053344705', 1, 1, '11222333000181', 'F', '1', 0, 0, 1, 'F', 1.50)
ON CONFLICT DO NOTHING;
SELECT setval('tavro_pec.sq_pecuarista', greatest((SELECT max(id_pecuarista) FROM tavro_pec.pecuarista), 1)::bigint);

INSERT INTO tavro_ven.relacionamento_entidade (id_relacionamento_entidade, id_entidade, id_tipo_entidade)
SELECT nextval('tavro_ven.sq_relacionamento_entidade'), 900050, 105
 WHERE NOT EXISTS (SELECT 1 FROM tavro_ven.relacionamento_entidade WHERE id_entidade = 900050 AND id_tipo_entidade = 105);

INSERT INTO tavro_pec.pecuarista_assinatura (id_pecuarista_assinatura, id_pecuarista, usuario, data_inclusao, data_vigencia,
                                             cartao_assinatura_nome, cartao_assinatura_arquivo)
VALUES (900001, 900050, 'DEMO', TIMESTAMP '2024-02-01 08:30', TIMESTAMP '2024-05-10 14:05', 'cartao_2024_02.txt',
        convert_to('CARTAO DE ASSINATURA - JOSE CARLOS DA FAZENDA SERRANA - 2024/02', 'UTF8')),
       (900002, 900050, 'DEMO', TIMESTAMP '2024-05-10 14:05', NULL, 'cartao_2024_05.txt',
        convert_to('CARTAO DE ASSINATURA - JOSE CARLOS DA FAZENDA SERRANA - 2024/05', 'UTF8'))
ON CONFLICT DO NOTHING;
SELECT setval('tavro_pec.sq_pecuarista_assinatura',
              greatest((SELECT max(id_pecuarista_assinatura) FROM tavro_pec.pecuarista_assinatura), 1)::bigint);

INSERT INTO tavro_fis.reinf_processo (id_reinf_processo, codigo_empresa, codigo_tipo_processo, numero_processo,
                                      inicio_validade, fim_validade)
VALUES (900001, 1, 2, '50012345620234047205', DATE '2024-01-01', DATE '2024-12-31'),
       (900002, 1, 1, '10980720001202488', DATE '2025-01-01', DATE '2025-12-31')
ON CONFLICT DO NOTHING;
SELECT setval('tavro_fis.sq_reinf_processo', greatest((SELECT max(id_reinf_processo) FROM tavro_fis.reinf_processo), 1)::bigint);

INSERT INTO tavro_pec.pecuarista_processo_judicial (id_pecuarista_proc_judicial, id_pecuarista, id_reinf_processo)
VALUES (900001, 900050, 900001)
ON CONFLICT DO NOTHING;
SELECT setval('tavro_pec.sq_pecuarista_proc_judicial',
              greatest((SELECT max(id_pecuarista_proc_judicial) FROM tavro_pec.pecuarista_processo_judicial), 1)::bigint);

INSERT INTO tavro_pec.pecuarista_documentos (id_pecuarista_documentos, id_pecuarista, descricao, tipo, data_validade,
                                             resultado, data_emissao_certidao, excluido, nome_arquivo, id_integracao,
                                             url_retorno_niceplanet)
VALUES (900001, 900050, 'CERTIDÃO IBAMA FAZENDA SERRANA', 1, NULL, 1, DATE '2024-06-03', 0, 'certidao_ibama.pdf', 0, NULL),
       (900002, 900050, 'CAR FAZENDA SERRANA', 2, DATE '2026-06-30', NULL, NULL, 0, 'car_fazenda.pdf', 4411,
        'https://retorno.niceplanet.example/documentos/4411/car_fazenda.pdf')
ON CONFLICT DO NOTHING;
SELECT setval('tavro_pec.sq_pecuarista_documentos',
              greatest((SELECT max(id_pecuarista_documentos) FROM tavro_pec.pecuarista_documentos), 1)::bigint);
