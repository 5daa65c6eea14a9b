-- Demo customers and the rows of the customer screen's tabs, lists and dialogs.

-- The demo customer's role: situation, billing address, head office, delivery place, block history.
INSERT INTO tavro_fin.situacao_cliente (sequencial_situacao_cliente, codigo_situacao, descricao)
VALUES (1, 1, 'NORMAL'), (2, 2, 'BLOQUEADO')
ON CONFLICT DO NOTHING;

INSERT INTO tavro_fis.modalidade_frete_nfe (codigo_modalidade_frete, descricao)
VALUES (0, 'Por conta do emitente'), (1, 'Por conta do destinatário'), (3, 'Transporte próprio do remetente'),
       (9, 'Sem frete')
ON CONFLICT DO NOTHING;

UPDATE tavro_fin.cliente
   SET sequencial_situacao_cliente = 1, tipo_troca = 'CH', especie_pagamento = 'CO', cgc_matriz = '11222333000181',
       cep_cobranca = '89010-025', endereco_cobranca = 'RUA XV DE NOVEMBRO', numero_cobranca = '100',
       bairro_cobranca = 'CENTRO', cidade_cobranca = 'BLUMENAU', uf_cobranca = 'SC', codigo_cidade_cobranca = 4202404,
       cnpj_cobranca = '11222333000181', contato = 'MARCOS', horario_entrega = '07:00 ÀS 11:00'
 WHERE id_entidade = 900001 AND sequencial_situacao_cliente IS NULL;

INSERT INTO tavro_fin.local_entrega (sequencial_local_entrega, codigo_cliente, codigo_local, endereco, numero, bairro,
                                     cidade, uf, cep, telefone)
SELECT nextval('tavro_fin.sq_local_entrega'), 900001, '1', 'RODOVIA BR-470 KM 52', 'S/N', 'DISTRITO INDUSTRIAL',
       'BLUMENAU', 'SC', '89010-025', '4733221101'
 WHERE NOT EXISTS (SELECT 1 FROM tavro_fin.local_entrega WHERE codigo_cliente = 900001 AND codigo_local = '1');

INSERT INTO tavro_fin.historico_bloqueio_cliente (id_historico_bloqueio, data, motivo, tipo, codigo_cliente, usuario)
SELECT nextval('tavro_fin.sq_historico_bloqueio_cliente'), TIMESTAMP '2024-04-01 09:00', 'ATRASO DE PAGAMENTO', 'B', 900001, 'DEMO'
 WHERE NOT EXISTS (SELECT 1 FROM tavro_fin.historico_bloqueio_cliente WHERE codigo_cliente = 900001);

INSERT INTO tavro_fin.historico_bloqueio_cliente (id_historico_bloqueio, data, motivo, tipo, codigo_cliente, usuario)
SELECT nextval('tavro_fin.sq_historico_bloqueio_cliente'), TIMESTAMP '2024-04-03 14:30', 'PAGAMENTO REGULARIZADO', 'D', 900001, 'DEMO'
 WHERE (SELECT count(*) FROM tavro_fin.historico_bloqueio_cliente WHERE codigo_cliente = 900001) = 1;

-- The demo customer's lists: a sales agent of its region, its ledger account, two owners, one piece of
-- information for a supplier, a product line with its refused SIF codes, a label model.
INSERT INTO tavro_fin.regiao_venda (sequencial_regiao_venda, descricao, nome) VALUES (61000, 'VALE DO ITAJAÍ', 'VALE DO ITAJAÍ')
ON CONFLICT DO NOTHING;

UPDATE tavro_fin.cliente SET sequencial_regiao_venda = 61000 WHERE id_entidade = 900001 AND sequencial_regiao_venda IS NULL;

INSERT INTO tavro_ven.entidade (id_entidade, codigo_entidade, tipo_entidade, cpf_cnpj, rg_inscricao, nome, fantasia,
                                cep, endereco, numero, bairro, cidade, uf, fone, id_pais, aprovacao, data_cadastro,
                                usuario, ativa)
VALUES (61000, 61000, 'F', '12345678909', 'ISENTO', 'CARLOS ALBERTO MENDES', 'CARLOS VENDAS',
        '89010-025', 'RUA XV DE NOVEMBRO', '300', 'CENTRO', 'BLUMENAU', 'SC', '4733224400', 1, 'S', DATE '2024-03-05',
        'DEMO', 1)
ON CONFLICT DO NOTHING;

INSERT INTO tavro_fin.representante (codigo_representante, id_entidade, razao_social, nome_fantasia, tipo_pessoa, cgc_cpf)
VALUES (61000, 61000, 'CARLOS ALBERTO MENDES', 'CARLOS VENDAS', 'F', '12345678909')
ON CONFLICT DO NOTHING;

INSERT INTO tavro_fin.regiao_representante (sequencial_regiao_representant, sequencial_regiao_venda, codigo_representante)
VALUES (61000, 61000, 61000)
ON CONFLICT DO NOTHING;

INSERT INTO tavro_ven.relacionamento_entidade (id_relacionamento_entidade, id_entidade, id_tipo_entidade)
SELECT nextval('tavro_ven.sq_relacionamento_entidade'), 61000, t.id_tipo_entidade
  FROM tavro_ven.tipo_entidade t
 WHERE t.codigo_tipo_entidade = 2
   AND NOT EXISTS (SELECT 1 FROM tavro_ven.relacionamento_entidade r
                    WHERE r.id_entidade = 61000 AND r.id_tipo_entidade = t.id_tipo_entidade);

INSERT INTO tavro_fin.cliente_representante (id_cliente_representante, codigo_cliente, codigo_representante,
                                             periodicidade_visita, rota_visita, sequencia_visita, media_compra,
                                             limite_pedido, dia_visita)
VALUES (61000, 900001, 61000, 'S', 'ROTA 1', 1, 85000, 120000, 2)
ON CONFLICT DO NOTHING;

INSERT INTO tavro_fis.conta_contabil (codigo_conta_contabil, conta, descricao, ativa, codigo_conta_pai, classificacao,
                                      tipo_classificacao, codigo_empresa)
VALUES (61000, '1126', 'CLIENTES NACIONAIS', 1, NULL, '1.1.2.6', 'A', 1),
       (61001, '1126001', 'FRIGORÍFICO SERRANO LTDA', 1, 61000, '1.1.2.6.001', 'A', 1)
ON CONFLICT DO NOTHING;

INSERT INTO tavro_fis.conta_contabil_cliente (codigo_conta_contabil) VALUES (61001) ON CONFLICT DO NOTHING;

UPDATE tavro_fin.cliente SET codigo_conta_contabil = 61001 WHERE id_entidade = 900001 AND codigo_conta_contabil IS NULL;

INSERT INTO tavro_fin.cliente_proprietario (id_cliente_proprietario, codigo_cliente, nome, cpf, percentual, data_entrada)
VALUES (61000, 900001, 'JOÃO CARLOS SERRANO', '11144477735', 60, TIMESTAMP '2010-02-01 00:00'),
       (61001, 900001, 'MARTA SERRANO', '98765432100', 40, TIMESTAMP '2010-02-01 00:00')
ON CONFLICT DO NOTHING;

INSERT INTO tavro_fin.tipo_informacao (id_tipo_informacao, descricao, restricao_valor)
VALUES (61000, 'CÓDIGO DO CLIENTE NO FORNECEDOR', 0)
ON CONFLICT DO NOTHING;

INSERT INTO tavro_fin.cliente_fornecedor (id_cliente_fornecedor, codigo_cliente, codigo_fornecedor, id_tipo_informacao, valor)
VALUES (61000, 900001, 900001, 61000, 'SER-0001')
ON CONFLICT DO NOTHING;

INSERT INTO tavro_ven.linha (sequencial_linha, codigo_linha, descricao) VALUES (61000, '61', 'CORTES BOVINOS')
ON CONFLICT DO NOTHING;

INSERT INTO tavro_ven.linha_cliente (id_linha_cliente, sequencial_linha, codigo_cliente, limite_data_producao)
VALUES (61001, 61000, 900001, 30)
ON CONFLICT DO NOTHING;

INSERT INTO tavro_ven.restricao_sif_cliente (id_restricao_sif_cliente, codigo_cliente, codigo_sif, id_linha_cliente)
VALUES (61000, 900001, '2345', 61001), (61001, 900001, '3456', 61001)
ON CONFLICT DO NOTHING;

INSERT INTO tavro_ven.layout_exp (id_layout_exp, descricao, ativo, destino) VALUES (61000, 'ETIQUETA CAIXA SERRANO', 1, 'ET')
ON CONFLICT DO NOTHING;

INSERT INTO tavro_fin.cliente_etiqueta (id_cliente_etiqueta, codigo_cliente, id_layout_exp) VALUES (61000, 900001, 61000)
ON CONFLICT DO NOTHING;

-- A demo customer with rows in the tabs of credit, commercial information, accounts, order
-- categories and price tables, and the agricultural company 56 beside the packing company 57.
INSERT INTO tavro_fis.filial (codigo_empresa, codigo_empresa_filial) VALUES (57, 56) ON CONFLICT DO NOTHING;

INSERT INTO tavro_ven.entidade (id_entidade, codigo_entidade, tipo_entidade, cpf_cnpj, rg_inscricao, nome, fantasia,
                                cep, endereco, numero, bairro, cidade, uf, fone, id_pais, aprovacao, data_cadastro,
                                usuario, ativa)
VALUES (62000, 62000, 'J', '11444777000161', '254100200', 'MERCADO BOA MESA LTDA', 'BOA MESA',
        '89010-025', 'RUA XV DE NOVEMBRO', '1500', 'CENTRO', 'BLUMENAU', 'SC', '4733404040', 1, 'S', DATE '2024-05-02',
        'DEMO', 1)
ON CONFLICT DO NOTHING;

INSERT INTO tavro_ven.relacionamento_entidade (id_relacionamento_entidade, id_entidade, id_tipo_entidade)
SELECT nextval('tavro_ven.sq_relacionamento_entidade'), 62000, 101
 WHERE NOT EXISTS (SELECT 1 FROM tavro_ven.relacionamento_entidade WHERE id_entidade = 62000 AND id_tipo_entidade = 101);

-- The registries the customer's codes name.
INSERT INTO tavro_fin.situacao_cliente (sequencial_situacao_cliente, codigo_situacao, descricao)
VALUES (62001, 62001, 'NORMAL VAREJO') ON CONFLICT DO NOTHING;

INSERT INTO tavro_fin.tipo_cadastro (id_tipo_cadastro, codigo, descricao) VALUES (62001, 62001, 'VAREJO COM CRÉDITO')
ON CONFLICT DO NOTHING;

INSERT INTO tavro_fin.tipo_cadastro_documento (id_tipo_cadastro_documento, id_tipo_cadastro, descricao, prazo_entrega)
VALUES (62001, 62001, 'CONTRATO SOCIAL', 10), (62002, 62001, 'BALANÇO PATRIMONIAL', 30), (62003, 62001, 'CERTIDÃO NEGATIVA', 15)
ON CONFLICT DO NOTHING;

INSERT INTO tavro_ven.canal_vendas (id_canal_vendas, descricao) VALUES (62001, 'AUTOSSERVIÇO'), (62002, 'FOOD SERVICE')
ON CONFLICT DO NOTHING;

INSERT INTO tavro_fin.tipo_cliente (sequencial_tipo_cliente, codigo_tipo_cliente, descricao, detalhe, id_canal_vendas)
VALUES (62001, 62001, 'SUPERMERCADO', 'LOJA DE BAIRRO COM AÇOUGUE', 62001) ON CONFLICT DO NOTHING;

INSERT INTO tavro_ven.tipo_atendimento (id_tipo_atendimento, descricao) VALUES (62001, 'PRÉ-VENDA') ON CONFLICT DO NOTHING;

INSERT INTO tavro_ven.cliente_metragem (id_cliente_metragem, descricao) VALUES (62001, 'DE 200 A 500 M²') ON CONFLICT DO NOTHING;

INSERT INTO tavro_ven.cliente_funcionarios (id_cliente_funcionarios, descricao) VALUES (62001, 'DE 10 A 50') ON CONFLICT DO NOTHING;

INSERT INTO tavro_ven.cliente_niveis (id_cliente_niveis, descricao, nivel) VALUES (62001, 'OURO', 1) ON CONFLICT DO NOTHING;

INSERT INTO tavro_ven.cliente_tamanho (id_cliente_tamanho, descricao) VALUES (62001, 'MÉDIO') ON CONFLICT DO NOTHING;

INSERT INTO tavro_ven.publico_vendas (id_publico_vendas, descricao) VALUES (62001, 'CLASSE B') ON CONFLICT DO NOTHING;

INSERT INTO tavro_ven.tipo_atendimento_item (id_tipo_atendimento_item, id_tipo_atendimento, id_cliente_metragem,
                                             id_cliente_funcionarios, id_cliente_niveis, bandejado)
VALUES (62001, 62001, 62001, 62001, 62001, 1) ON CONFLICT DO NOTHING;

INSERT INTO tavro_fin.tipo_cliente_canal (sequencial_tipo_cliente, id_tipo_atendimento, id_canal_vendas)
VALUES (62001, 62001, 62002) ON CONFLICT DO NOTHING;

INSERT INTO tavro_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, codigo_empresa, cancelado)
VALUES (62001, 62001, 'VAREJO SUL', 57, 0), (62002, 62002, 'PROMOÇÃO INVERNO', 57, 0), (62003, 62003, 'ANTIGA', 57, 1)
ON CONFLICT DO NOTHING;

INSERT INTO tavro_ven.categoria_pedido (codigo_categoria, sequencial_categoria_pedido, descricao, ativa)
VALUES (62001, 62001, 'VENDA NORMAL', 1), (62002, 62002, 'BONIFICAÇÃO', 1)
ON CONFLICT DO NOTHING;

INSERT INTO tavro_fis.conta_contabil (codigo_conta_contabil, conta, descricao, ativa, codigo_conta_pai, codigo_empresa, classificacao)
VALUES (62000, '62.1', 'CLIENTES', 1, NULL, 57, '1.1.2'),
       (62001, '62.1.1', 'CLIENTES VAREJO', 1, 62000, 57, '1.1.2.01'),
       (62002, '62.1.2', 'CLIENTES BONIFICAÇÃO', 1, 62000, 57, '1.1.2.02'),
       (62003, '56.1.1', 'CLIENTES AGRO', 1, NULL, 56, '1.1.2.01')
ON CONFLICT DO NOTHING;

INSERT INTO tavro_fis.conta_contabil_cliente (codigo_conta_contabil) VALUES (62001), (62002), (62003) ON CONFLICT DO NOTHING;

INSERT INTO tavro_fis.historico (id_historico, codigo_historico, descricao) VALUES (62001, 62001, 'VENDA A PRAZO')
ON CONFLICT DO NOTHING;

-- The customer and its tabs.
INSERT INTO tavro_fin.cliente (codigo_cliente, id_entidade, razao_social, nome_fantazia, cgc, origem, tipo_pessoa,
                               sequencial_situacao_cliente, tipo_troca, especie_pagamento, cep, cep_cobranca,
                               endereco_cobranca, numero_cobranca, bairro_cobranca, cidade_cobranca, uf_cobranca,
                               codigo_cidade_cobranca, cnpj_cobranca, limite_credito, id_tipo_cadastro,
                               sequencial_tipo_cliente, id_tipo_atendimento, id_cliente_metragem, id_cliente_funcionarios,
                               id_cliente_niveis, bandejado, id_cliente_tamanho, id_publico_vendas, id_canal_vendas)
VALUES (62000, 62000, 'MERCADO BOA MESA LTDA', 'BOA MESA', '11444777000161', 'C', 'J', 62001, 'CH', 'CO', '89010-025',
        '89010-025', 'RUA XV DE NOVEMBRO', '1500', 'CENTRO', 'BLUMENAU', 'SC', 4202404, '11444777000161', 15000, 62001,
        62001, 62001, 62001, 62001, 62001, 1, 62001, 62001, 62002)
ON CONFLICT DO NOTHING;

INSERT INTO tavro_fin.limite_solicitacao (id_limite_solicitacao, codigo_cliente, data, usuario, valor_solicitado,
                                          valor_aprovado, situacao, data_situacao, motivo, origem, sequencial_situacao_cliente)
VALUES (62001, 62000, TIMESTAMP '2024-05-02 10:00', 'DEMO', 10000, 10000, 'A', TIMESTAMP '2024-05-03 16:00',
        'LIMITE DE CRÉDITO INICIAL', 'EN', 62001),
       (62002, 62000, TIMESTAMP '2024-09-10 09:30', 'DEMO', 15000, 15000, 'A', TIMESTAMP '2024-09-11 11:00',
        'AMPLIAÇÃO DE LOJA', 'ES', 62001)
ON CONFLICT DO NOTHING;

INSERT INTO tavro_fin.cliente_documentos (id_cliente_documento, codigo_cliente, id_tipo_cadastro_documento, data_vencimento,
                                          data_entrega, usuario)
VALUES (62001, 62000, 62001, TIMESTAMP '2024-05-12 10:00', TIMESTAMP '2024-05-08 15:20', 'DEMO'),
       (62002, 62000, 62002, TIMESTAMP '2024-06-01 10:00', NULL, NULL)
ON CONFLICT DO NOTHING;

INSERT INTO tavro_fis.parametro_cliente (id_parametro_cliente, codigo_cliente, codigo_empresa, codigo_conta_contabil)
VALUES (62001, 62000, 57, 62001), (62002, 62000, 56, 62003) ON CONFLICT DO NOTHING;

INSERT INTO tavro_ven.conta_categoria (sequencial_conta_categoria, sequencial_categoria_pedido, codigo_cliente,
                                       codigo_conta_contabil, id_historico, codigo_empresa)
VALUES (62001, 62001, 62000, 62001, 62001, 57), (62002, 62002, 62000, 62002, NULL, NULL) ON CONFLICT DO NOTHING;

INSERT INTO tavro_ven.categoria_pedido_cliente (id_categoria_pedido_cliente, codigo_cliente, sequencial_categoria_pedido, "DEFAULT")
VALUES (62001, 62000, 62001, 1), (62002, 62000, 62002, 0) ON CONFLICT DO NOTHING;

INSERT INTO tavro_fin.cliente_tabela_preco (id_cliente_tabela_preco, codigo_cliente, sequencial_tabela_preco, padrao)
VALUES (62001, 62000, 62001, 1), (62002, 62000, 62002, 0) ON CONFLICT DO NOTHING;

SELECT setval('tavro_fin.sq_limite_solicitacao', GREATEST((SELECT last_value FROM tavro_fin.sq_limite_solicitacao), 62100));

SELECT setval('tavro_fin.sq_cliente_documentos', GREATEST((SELECT last_value FROM tavro_fin.sq_cliente_documentos), 62100));

SELECT setval('tavro_fis.sq_parametro_cliente', GREATEST((SELECT last_value FROM tavro_fis.sq_parametro_cliente), 62100));

SELECT setval('tavro_ven.sq_conta_categoria', GREATEST((SELECT last_value FROM tavro_ven.sq_conta_categoria), 62100));

SELECT setval('tavro_ven.sq_categoria_pedido_cliente', GREATEST((SELECT last_value FROM tavro_ven.sq_categoria_pedido_cliente), 62100));

SELECT setval('tavro_fin.sq_cliente_tabela_preco', GREATEST((SELECT last_value FROM tavro_fin.sq_cliente_tabela_preco), 62100));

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
