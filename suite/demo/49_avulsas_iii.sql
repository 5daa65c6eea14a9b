-- Demo standalone (manual) notes of lisardo (company 50, both layouts), novacor (51) and primora
-- (52): lisardo and novacor numbered from their sequences, primora with its own numbers; a
-- lisardo note on the rural property chosen on the screen, a novacor note on its own property.

INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, uf, sif) VALUES
    (50, 'FRIGORIFICO LISARDO UNIDADE SUL LTDA', 'RS', '5050'),
    (51, 'NOVACOR ALIMENTOS LTDA', 'SC', '5151'),
    (52, 'PRIMORA CARNES UNIDADE OESTE S/A', 'PR', '5252')
ON CONFLICT (codigo_empresa) DO NOTHING;
INSERT INTO tavro_mat.nota_saida_sequencia (codigo_empresa, sequencia_nota) VALUES (50, 67000), (51, 67100), (52, 67200)
ON CONFLICT (codigo_empresa) DO UPDATE SET sequencia_nota = GREATEST(tavro_mat.nota_saida_sequencia.sequencia_nota,
                                                                    EXCLUDED.sequencia_nota);

UPDATE tavro.config_tavro SET linha_posto_fiscal = 'POSTO FISCAL DE SAIDA - BR 116 KM 31' WHERE linha_posto_fiscal IS NULL;

-- A customer with its own address columns (lisardo prints the customer's), its entity (novacor
-- and primora print the entity's).
INSERT INTO tavro_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, rg_inscricao, cep, endereco, numero,
                                bairro, cidade, uf, fone) VALUES
    (67001, 67001, 'CASA DE CARNES GAUCHA LTDA', '92.754.738/0001-62', '0960012345', '90010-000', 'RUA DOS ANDRADAS',
     '1200', 'CENTRO HISTORICO', 'PORTO ALEGRE', 'RS', '5132251000')
ON CONFLICT (id_entidade) DO NOTHING;
INSERT INTO tavro_fin.cliente (codigo_cliente, nome, razao_social, tipo_pessoa, cgc, inscricao_estadual, endereco,
                               numero, bairro, cidade, cep, uf, fone, id_entidade) VALUES
    (67001, 'CASA DE CARNES GAUCHA', 'CASA DE CARNES GAUCHA LTDA', 'J', '92754738000162', '0960012345',
     'RUA DOS ANDRADAS', '1200', 'CENTRO HISTORICO', 'PORTO ALEGRE', '90010000', 'RS', '5132251000', 67001)
ON CONFLICT (codigo_cliente) DO NOTHING;

-- The carrier of the primora note and its entity (of no kind: its document prints as stored).
INSERT INTO tavro_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, uf) VALUES
    (67002, 67002, 'RODOFRIO TRANSPORTES LTDA', '76.535.764/0001-43', 'PR')
ON CONFLICT (id_entidade) DO NOTHING;
INSERT INTO tavro_ven.transportadora (codigo_transportadora, razao_social, cgc, endereco, numero, cidade, uf,
                                      inscricao_estadual, id_entidade) VALUES
    (67001, 'RODOFRIO TRANSPORTES LTDA', '76535764000143', 'AV. BRASIL', '4400', 'CASCAVEL', 'PR', '9012345678', 67002)
ON CONFLICT (codigo_transportadora) DO NOTHING;

-- The rural property chosen on the screen for the lisardo note, and novacor's note's own property.
INSERT INTO tavro_coop.propriedade_rural (id_propriedade_rural, nome, endereco, bairro, inscricao_produtor, cidade,
                                          cep, uf, cnpj) VALUES
    (67001, 'ESTANCIA SANTA CLARA', 'ESTRADA DO CERRO, KM 14', NULL, 'PR-0967001', 'BAGE', '96400000', 'RS', NULL)
ON CONFLICT (id_propriedade_rural) DO NOTHING;
INSERT INTO tavro_fin.cidade (id_cidade, descricao, uf) VALUES (67001, 'CONCORDIA', 'SC')
ON CONFLICT (id_cidade) DO NOTHING;
INSERT INTO tavro_fin.cep (cep, codigo_cidade) VALUES ('89700-000', 67001) ON CONFLICT (cep) DO NOTHING;
INSERT INTO tavro_pec.propriedade_rural (id_propriedade_rural, descricao, bairro, endereco, numero, cep,
                                         inscricao_produtor) VALUES
    (67011, 'GRANJA SANTA LUZIA', 'LINHA TIRADENTES', 'ESTRADA GERAL', 'S/N', '89700-000', 'PR-0967011')
ON CONFLICT (id_propriedade_rural) DO NOTHING;

-- The notes: lisardo's 16 items go over two forms, Lisardo novo's three carry their IPI, novacor's
-- 15 items go over two forms, primora's 18 items and observations over two.
INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, nota_saida, situacao, codigo_empresa, codigo_cliente, origem,
                                  sequencial_categoria_pedido, codigo_natureza_operacao, descricao_natureza_operacao,
                                  data_emissao, data_saida, tipo_frete, codigo_transportadora, placa_veiculo,
                                  quantidade_volumes, especie_volumes, peso_bruto, peso_liquido, base_icms, imposto_icms,
                                  total_produtos, valor_total, frete, despesas_acessorias, aliquota_icms, valor_ipi,
                                  observacoes_corpo, observacoes_adicionais, id_propriedade_rural) VALUES
    (67001, NULL, 'G', 50, 67001, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-16',
     TIMESTAMP '2026-12-16 07:30:00', 'F', 31, 'IAB7C12', 32, 'CAIXAS', 660, 640, 6400, 768, 6400, 6400, 0, 0, 12,
     0, 'MERCADORIA ENTREGUE NA ESTANCIA, RECEBIMENTO PELO CAPATAZ', NULL, NULL),
    (67002, NULL, 'G', 50, 67001, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-16',
     DATE '2026-12-16', 'C', 31, 'IAB7C12', 6, 'CAIXAS', 125, 120, 1200, 144, 1200, 1260, 0, 0, 12, 60,
     NULL, NULL, NULL),
    (67011, NULL, 'G', 51, 67001, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-16',
     DATE '2026-12-16', 'F', 31, 'MKZ3D45', 30, 'CAIXAS', 620, 600, 6000, 720, 6000, 6000, 0, 0, 12, 0,
     'ENTREGA NA GRANJA, ACESSO PELA LINHA TIRADENTES', 'PAGAMENTO EM CARTEIRA CONFORME CONTRATO DE FORNECIMENTO', 67011),
    (67021, 67201, 'G', 52, 67001, 'M', 150, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-16',
     DATE '2026-12-16', 'F', 67001, 'AQX9E88', 36, 'CAIXAS', 740, 720, 7200, 864, 7200, 7200, 0, 0, 12, 0,
     'PEDIDO 88123 DO CLIENTE' || chr(13) || chr(10) || 'ENTREGA AGENDADA PARA AS 6 HORAS',
     'MERCADORIA TRANSPORTADA SOB REFRIGERACAO ENTRE 0 E 4 GRAUS CELSIUS, CONFORME LEGISLACAO SANITARIA VIGENTE', NULL)
ON CONFLICT (sequencial_nota_saida) DO NOTHING;

INSERT INTO tavro_mat.item_nota_servico (id_item_nota_servico, sequencial_nota_saida, item, codigo_produto, descricao,
                                         codigo_unidade_medida, quantidade, peso, valor_unitario, valor_total, icms,
                                         ipi, ipi_valor, codigo_situacao_tributaria)
SELECT n.nota * 100 + i, n.nota, i, (ARRAY[1010, 1020, 1030, 2010])[1 + i % 4],
       CASE WHEN i = 2
            THEN 'CONTRA FILE BOVINO RESFRIADO EMBALADO A VACUO EM PECAS INTEIRAS DE APROXIMADAMENTE 4 KG'
            ELSE (ARRAY['PICANHA BOVINA RESFRIADA', 'ALCATRA BOVINA RESFRIADA', 'CONTRA FILE BOVINO RESFRIADO',
                        'COSTELA BOVINA CONGELADA'])[1 + i % 4] END,
       'KG', 20, 40, 10, n.total / n.itens, 12, n.ipi, n.total / n.itens * n.ipi / 100, '000'
  FROM (VALUES (67001, 16, 6400, 0), (67002, 3, 1200, 5), (67011, 15, 6000, 0), (67021, 18, 7200, 0))
           AS n(nota, itens, total, ipi),
       generate_series(1, n.itens) AS i
ON CONFLICT (id_item_nota_servico) DO NOTHING;

-- Titles: the lisardo note's earliest prints on its bill line; numbered after the note.
INSERT INTO tavro_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, data_vencimento, valor,
                                      sequencial_especie_titulo)
SELECT t.nota * 100 + t.parcela, 'L' || t.nota || '-' || t.parcela, DATE '2026-12-16' + 30 * t.parcela, t.valor, 1
  FROM (VALUES (67001, 1, 3200), (67001, 2, 3200), (67011, 1, 6000)) AS t(nota, parcela, valor)
ON CONFLICT (sequencial_titulo_receber) DO NOTHING;
INSERT INTO tavro_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_pedido, sequencial_nota_saida)
SELECT t.nota * 100 + t.parcela, t.nota, t.nota
  FROM (VALUES (67001, 1), (67001, 2), (67011, 1)) AS t(nota, parcela)
ON CONFLICT DO NOTHING;
