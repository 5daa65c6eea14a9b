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
VALUES (nextval('tavro_fin.sq_local_entrega'), 900001, '1', 'RODOVIA BR-470 KM 52', 'S/N', 'DISTRITO INDUSTRIAL',
        'BLUMENAU', 'SC', '89010-025', '4733221101')
ON CONFLICT DO NOTHING;
INSERT INTO tavro_fin.historico_bloqueio_cliente (id_historico_bloqueio, data, motivo, tipo, codigo_cliente, usuario)
SELECT nextval('tavro_fin.sq_historico_bloqueio_cliente'), TIMESTAMP '2024-04-01 09:00', 'ATRASO DE PAGAMENTO', 'B', 900001, 'DEMO'
 WHERE NOT EXISTS (SELECT 1 FROM tavro_fin.historico_bloqueio_cliente WHERE codigo_cliente = 900001);
INSERT INTO tavro_fin.historico_bloqueio_cliente (id_historico_bloqueio, data, motivo, tipo, codigo_cliente, usuario)
SELECT nextval('tavro_fin.sq_historico_bloqueio_cliente'), TIMESTAMP '2024-04-03 14:30', 'PAGAMENTO REGULARIZADO', 'D', 900001, 'DEMO'
 WHERE (SELECT count(*) FROM tavro_fin.historico_bloqueio_cliente WHERE codigo_cliente = 900001) = 1;
