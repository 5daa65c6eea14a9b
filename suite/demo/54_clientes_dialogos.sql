-- A farming customer with rows in the activity, certificate, contact, point-of-sale, rural-property,
-- occurrence and attachment tabs, and the crops the credit simulator converts with.
INSERT INTO tavro_ven.entidade (id_entidade, codigo_entidade, tipo_entidade, cpf_cnpj, rg_inscricao, nome, fantasia,
                                cep, endereco, numero, bairro, cidade, uf, fone, id_pais, aprovacao, data_cadastro,
                                usuario, ativa)
VALUES (63000, 63000, 'J', '45997418000153', '255111222', 'AGROPECUÁRIA CAMPO VERDE LTDA', 'CAMPO VERDE',
        '89010-025', 'RUA XV DE NOVEMBRO', '2200', 'CENTRO', 'BLUMENAU', 'SC', '4733401200', 1, 'S', DATE '2024-05-02',
        'DEMO', 1)
ON CONFLICT DO NOTHING;
INSERT INTO tavro_fin.cliente (codigo_cliente, id_entidade, razao_social, nome_fantazia, tipo_pessoa, cgc,
                               inscricao_estadual, cep, endereco, numero, bairro, cidade, uf, fone, codigo_cidade,
                               origem, limite_credito, sequencial_situacao_cliente, cep_cobranca, endereco_cobranca,
                               numero_cobranca, bairro_cobranca, cidade_cobranca, uf_cobranca, codigo_cidade_cobranca,
                               tipo_troca, especie_pagamento, consumidor_final, exportar_modulo_pdv, desconto_venda_ecf,
                               utiliza_dias_fixos_vencimento, tipo_dias_permitidos, dias_semana_permitidos)
VALUES (63000, 63000, 'AGROPECUÁRIA CAMPO VERDE LTDA', 'CAMPO VERDE', 'J', '45997418000153', '255111222', '89010-025',
        'RUA XV DE NOVEMBRO', '2200', 'CENTRO', 'BLUMENAU', 'SC', '4733401200', 4202404, 'C', 80000, 1, '89010-025',
        'RUA XV DE NOVEMBRO', '2200', 'CENTRO', 'BLUMENAU', 'SC', 4202404, 'CH', 'CO', 0, 1, 2.5, 1, 'S', '2,4,6')
ON CONFLICT DO NOTHING;
INSERT INTO tavro_ven.relacionamento_entidade (id_relacionamento_entidade, id_entidade, id_tipo_entidade)
SELECT nextval('tavro_ven.sq_relacionamento_entidade'), 63000, 101
 WHERE NOT EXISTS (SELECT 1 FROM tavro_ven.relacionamento_entidade r WHERE r.id_entidade = 63000 AND r.id_tipo_entidade = 101);

INSERT INTO tavro_ven.cnae (id_cnae, codigo_cnae, descricao, revenda)
VALUES (63001, '0115-6/00', 'CULTIVO DE SOJA', 0), (63002, '0151-2/01', 'CRIAÇÃO DE BOVINOS PARA CORTE', 0),
       (63003, '4623-1/06', 'COMÉRCIO ATACADISTA DE SEMENTES, FLORES, PLANTAS E GRAMAS', 1)
ON CONFLICT DO NOTHING;
INSERT INTO tavro_ven.cnae_cliente (id_cnae_cliente, codigo_cliente, id_cnae)
VALUES (63001, 63000, 63001), (63002, 63000, 63003)
ON CONFLICT DO NOTHING;
SELECT setval('tavro_ven.sq_cnae_cliente', greatest((SELECT max(id_cnae_cliente) FROM tavro_ven.cnae_cliente), 1)::bigint);

INSERT INTO tavro_fin.cliente_cnd (id_cliente_cnd, codigo_cliente, numero, protocolo, data_validade)
VALUES (63001, 63000, '8F21.A0B3.4C17.9E02', '2024.000.118.553', TIMESTAMP '2024-11-30'),
       (63002, 63000, 'A7C4.19DE.0B52.77F1', '2025.000.031.907', TIMESTAMP '2025-05-31')
ON CONFLICT DO NOTHING;
SELECT setval('tavro_fin.sq_cliente_cnd', greatest((SELECT max(id_cliente_cnd) FROM tavro_fin.cliente_cnd), 1)::bigint);

INSERT INTO tavro_fin.cliente_contato (id_cliente_contato, codigo_cliente, nome, telefone, e_mail, data_aniversario)
VALUES (63001, 63000, 'RENATO BORGES', '47 99911-2233', 'compras@campoverde.agr.br', TIMESTAMP '1979-08-14'),
       (63002, 63000, 'LUCIANA MOTTA', '47 3340-1201', 'financeiro@campoverde.agr.br', TIMESTAMP '1986-02-03')
ON CONFLICT DO NOTHING;
SELECT setval('tavro_fin.sq_cliente_contato', greatest((SELECT max(id_cliente_contato) FROM tavro_fin.cliente_contato), 1)::bigint);

-- Exported to the point-of-sale module, one delivery queued and not integrated yet.
INSERT INTO tavro_pdv.parametro_empresa (codigo_empresa) VALUES (1) ON CONFLICT DO NOTHING;
INSERT INTO tavro_pdv.tabela_exportar (id_tabela_exportar, id_tabela_base, chave) VALUES (63000, 1, '63000')
ON CONFLICT DO NOTHING;
INSERT INTO tavro_pdv.tabela_exportar_ponto_venda (id_tabela_exportar_ponto_venda, id_tabela_exportar, situacao_integracao)
VALUES (63001, 63000, 'P')
ON CONFLICT DO NOTHING;

INSERT INTO tavro_agr.posto_coleta (id_posto_coleta, codigo_posto_coleta, nome_posto)
VALUES (63001, 'CV1', 'POSTO CAMPO VERDE')
ON CONFLICT DO NOTHING;
INSERT INTO tavro_agr.propriedade_rural (id_propriedade_rural, id_entidade, codigo_propriedade_rural, nome, cidade, uf,
                                         endereco, cep, area_total, area_propria, area_arrendada, tipo_posse,
                                         plantio_direto, possui_agricultura_precisao, id_posto_coleta)
VALUES (63001, 63000, 63001, 'FAZENDA BOA VISTA', 'BLUMENAU', 'SC', 'ESTRADA GERAL DO ITOUPAVA', '89010-025', 420, 380,
        40, 'P', 1, 0, 63001),
       (63002, 63000, 63002, 'SÍTIO SÃO JOSÉ', 'BLUMENAU', NULL, 'LINHA SÃO JOSÉ', NULL, 35, 35, 0, 'P', 0, 0, NULL)
ON CONFLICT DO NOTHING;

INSERT INTO tavro_agr.cultura (id_cultura, codigo_cultura, descricao, codigo_unidade_medida, media_produtividade_ha,
                               fator_conversao_kg)
VALUES (63001, 63001, 'SOJA', 'SC', 60, 60), (63002, 63002, 'MILHO', 'SC', 140, 60)
ON CONFLICT (id_cultura) DO UPDATE SET codigo_unidade_medida = EXCLUDED.codigo_unidade_medida,
    media_produtividade_ha = EXCLUDED.media_produtividade_ha, fator_conversao_kg = EXCLUDED.fator_conversao_kg;
INSERT INTO tavro_agr.cultura_cotacao (id_cultura, data_cotacao, valor_unidade)
VALUES (63001, DATE '2024-01-02', 118.5), (63001, DATE '2024-07-01', 126.0), (63002, DATE '2024-01-02', 58.0)
ON CONFLICT DO NOTHING;

INSERT INTO tavro_fin.ocorrencia_cliente (sequencial_ocorrencia_cliente, codigo_cliente, data, tipo_consulta, historico,
                                          tipo_ocorrencia)
VALUES (63001, 63000, TIMESTAMP '2024-06-10 10:15', 'E', 'CONSULTA SERASA SEM RESTRIÇÕES', 0)
ON CONFLICT DO NOTHING;
INSERT INTO tavro_fin.anexo_cliente (id_anexo, codigo_cliente, data, usuario, nome_anexo, anexo, observacao)
VALUES (63001, 63000, TIMESTAMP '2024-06-11 08:30', 'DEMO', 'contrato_social.txt',
        convert_to('CONTRATO SOCIAL - AGROPECUÁRIA CAMPO VERDE LTDA', 'UTF8'), 'CONTRATO SOCIAL ATUALIZADO')
ON CONFLICT DO NOTHING;
SELECT setval('tavro_fin.sq_anexo_cliente', greatest((SELECT max(id_anexo) FROM tavro_fin.anexo_cliente), 1)::bigint);
INSERT INTO tavro_fin.local_entrega (sequencial_local_entrega, codigo_cliente, codigo_local, endereco, numero, bairro,
                                     cidade, uf, cep, telefone, ponto_referencia)
VALUES (63000, 63000, '1', 'ESTRADA GERAL DO ITOUPAVA', 'KM 12', 'ITOUPAVA CENTRAL', 'BLUMENAU', 'SC', '89010-025',
        '4733401250', 'SILO AO LADO DA IGREJA')
ON CONFLICT DO NOTHING;
SELECT setval('tavro_fin.sq_local_entrega', greatest((SELECT max(sequencial_local_entrega) FROM tavro_fin.local_entrega), 1)::bigint);
INSERT INTO tavro_ven.secao_comercial (id_secao_comercial, descricao) VALUES (63001, 'CORTES BOVINOS'), (63002, 'MIÚDOS')
ON CONFLICT DO NOTHING;
INSERT INTO tavro_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, codigo_empresa)
VALUES (63001, 63001, 'TABELA PRODUTOR RURAL', 1)
ON CONFLICT DO NOTHING;
INSERT INTO tavro_ven.secao_comercial_cliente (id_secao_comercial_cliente, id_secao_comercial, codigo_cliente, sequencial_tabela_preco)
VALUES (63001, 63001, 63000, 63001)
ON CONFLICT DO NOTHING;
SELECT setval('tavro_ven.sq_secao_comercial_cliente',
              greatest((SELECT max(id_secao_comercial_cliente) FROM tavro_ven.secao_comercial_cliente), 1)::bigint);
