-- Demo notes of the cambrio, valdrinense, gavesto and pradelo outbound forms. Cambrio prints
-- companies 6 (its ICMS base line) and 60 (the order number by the stub); valdrinense is
-- company 67, gavesto 68 and pradelo 69.

INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, uf, sif) VALUES
    (6, 'FRIGORIFICO LISARDO LTDA', 'RS', '6789'),
    (60, 'CAMBRIO COMERCIAL LTDA', 'PR', '6060'),
    (67, 'VALDRINENSE ALIMENTOS LTDA', 'SC', '6767'),
    (68, 'GAVESTO AGROINDUSTRIAL S/A', 'GO', '6868'),
    (69, 'PRADELO INSUMOS AGRICOLAS LTDA', 'MT', NULL)
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO tavro_mat.nota_saida_sequencia (codigo_empresa, sequencia_nota) VALUES
    (60, 72100), (67, 72200), (69, 72400)
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO tavro_ven.parametros (codigo_empresa, imprime_frete_nota, utiliza_selo_fiscal, serie, controla_numeracao_nota,
                                  percentual_base, imprime_ipi_nota)
VALUES (60, 1, 0, '1', 1, 0, 1), (67, 1, 0, '1', 1, 0, 0), (68, 1, 0, '1', 1, 0, 0), (69, 1, 0, '1', 1, 0, 0)
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO tavro_ven.preco_frete (codigo_empresa, cidade, uf, tipo_frete, frete, aliquota_icms)
SELECT e, 'BRUSQUE', 'SC', 1, 50, 12
  FROM unnest(ARRAY[6, 60, 67]) e
 WHERE NOT EXISTS (SELECT 1 FROM tavro_ven.preco_frete p WHERE p.codigo_empresa = e AND p.cidade = 'BRUSQUE');

INSERT INTO tavro_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_grupo, codigo_grupo_icms,
                               id_classificacao_fiscal, codigo_unidade_medida)
SELECT 72000 + g, 7200 + g, 'CORTE BOVINO RESFRIADO ' || g, 1, 1, 1, 'KG'
  FROM generate_series(1, 20) g
ON CONFLICT (sequencial_produto) DO NOTHING;

-- The notes: key, company, items, promotional discount, freight, body observation.
CREATE TEMPORARY TABLE demo_notas_v (sequencial numeric, empresa numeric, itens int, desconto numeric, frete numeric,
                                     observacao text)
    ON COMMIT DROP;
INSERT INTO demo_notas_v VALUES
    (72001, 6, 11, 5, 50, 'MERCADORIA ENTREGUE NO CENTRO DE DISTRIBUICAO, DOCA 4, DAS 6 AS 14 HORAS.'),
    (72002, 60, 3, 0, 0, NULL),
    (72011, 67, 13, 0, 50, 'PRODUTO MANTIDO SOB REFRIGERACAO DE 0 A 4 GRAUS. CONFERIR O LACRE "SIF 6767 LOTE 12" NA '
                        || 'ENTREGA E DEVOLVER O CANHOTO ASSINADO AO MOTORISTA.'),
    (72012, 67, 4, 0, 0, NULL);

INSERT INTO tavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, categoria_pedido_nota,
                              prazo_pagamento, desconto_promocional, data_pedido)
SELECT d.sequencial, d.sequencial - 72000 + 7200, d.empresa, 501, 101, '30 DIAS', d.desconto, DATE '2026-12-10'
  FROM demo_notas_v d
ON CONFLICT (sequencial_pedido) DO NOTHING;

INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, situacao, codigo_empresa, sequencial_pedido, codigo_cliente,
        especie, codigo_natureza_operacao, descricao_natureza_operacao, data_emissao, data_saida, hora_saida, tipo_frete,
        codigo_transportadora, placa_veiculo, quantidade_volumes, especie_volumes, marca, peso_bruto, peso_liquido,
        base_icms, imposto_icms, base_icms_substituicao, imposto_icms_substituicao, valor_total_ipi, total_produtos,
        valor_total, frete, despesas_acessorias, observacoes_corpo, observacoes)
SELECT d.sequencial, 'G', d.empresa, d.sequencial, 501, 'NF', '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO',
       DATE '2026-12-15', DATE '2026-12-16', '16:00', 'C', 31, 'QWE2B45', d.itens, 'CAIXAS', 'DEMO', 0, 0, 0, 0, 0, 0, 0,
       0, 0, d.frete, 0, d.observacao, 'PEDIDO DO CLIENTE 4471'
  FROM demo_notas_v d
ON CONFLICT (sequencial_nota_saida) DO NOTHING;

INSERT INTO tavro_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade,
        peso_liquido, valor_unitario, valor_total, aliquota_icms, codigo_situacao_tributaria, codigo_unidade_medida)
SELECT d.sequencial * 100 + g, d.sequencial, 72000 + g, 1 + g % 3, 18 + g, 21 + g, (18 + g) * (21 + g), 12, '000', 'KG'
  FROM demo_notas_v d, generate_series(1, d.itens) g
ON CONFLICT (id_item_saida_produto) DO NOTHING;

UPDATE tavro_mat.nota_saida n
   SET (peso_liquido, peso_bruto, total_produtos, base_icms, imposto_icms, valor_total) =
       (SELECT sum(i.peso_liquido), sum(i.peso_liquido) + 10 * count(*), sum(i.valor_total), sum(i.valor_total) + n.frete,
               round((sum(i.valor_total) + n.frete) * 0.12, 2),
               round(sum(i.valor_total) * (1 - d.desconto / 100), 2) + n.frete
          FROM tavro_ven.item_saida_produto i, demo_notas_v d
         WHERE i.sequencial_nota_saida = n.sequencial_nota_saida AND d.sequencial = n.sequencial_nota_saida
         GROUP BY d.desconto)
 WHERE n.sequencial_nota_saida IN (SELECT sequencial FROM demo_notas_v);

INSERT INTO tavro_fis.tributacao_saida (sequencial_nota_saida, codigo_tipo_imposto, codigo_tipo_tributacao,
        codigo_natureza_operacao, base_calculo, aliquota, imposto_debitado, observacao)
SELECT n.sequencial_nota_saida, 1, 1, '5101', n.base_icms, 12, n.imposto_icms, 'ICMS'
  FROM tavro_mat.nota_saida n
 WHERE n.sequencial_nota_saida IN (SELECT sequencial FROM demo_notas_v)
   AND NOT EXISTS (SELECT 1 FROM tavro_fis.tributacao_saida t WHERE t.sequencial_nota_saida = n.sequencial_nota_saida);

-- Gavesto (company 68): its own numbers 72301 and 72302, a load with its plate, the order's
-- carrier (no entity: its document from its CGC); 20 products and the note's observation carried over to a second
-- page, three installments.
INSERT INTO tavro_ven.transportadora (codigo_transportadora, sequencial_transportadora, razao_social, tipo_pessoa, cgc,
                                      endereco, numero, cidade, uf, inscricao_estadual) VALUES
    (72001, 72001, 'RODOFRIO TRANSPORTES LTDA', 'J', '33444555000181', 'AV. DAS INDUSTRIAS', '900', 'ANAPOLIS', 'GO',
     '10.987.654-3')
ON CONFLICT (codigo_transportadora) DO NOTHING;
INSERT INTO tavro_ven.romaneio (sequencial_romaneio, codigo_motorista, placa_veiculo) VALUES (72001, 77, 'GAV6A68')
ON CONFLICT (sequencial_romaneio) DO NOTHING;

CREATE TEMPORARY TABLE demo_gavesto (sequencial numeric, numero numeric, itens int) ON COMMIT DROP;
INSERT INTO demo_gavesto VALUES (72021, 72301, 20), (72022, 72302, 2);

INSERT INTO tavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, categoria_pedido_nota,
                              prazo_pagamento, sequencial_romaneio, sequencial_transportadora, observacao_nota)
SELECT d.sequencial, d.sequencial - 72000 + 7200, 68, 501, 101, '30/60/90 DIAS', 72001, 72001,
       'ENTREGA AGENDADA COM O COMPRADOR'
  FROM demo_gavesto d
ON CONFLICT (sequencial_pedido) DO NOTHING;

INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, nota_saida, situacao, codigo_empresa, sequencial_pedido,
        codigo_cliente, especie, codigo_natureza_operacao, descricao_natureza_operacao, data_emissao, data_saida, tipo_frete,
        quantidade_volumes, especie_volumes, marca, frete, despesas_acessorias, valor_total_ipi, observacoes,
        sequencial_romaneio)
SELECT d.sequencial, d.numero, 'G', 68, d.sequencial, 501, 'NF', '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO',
       DATE '2026-12-15', DATE '2026-12-16', 'C', d.itens, 'CAIXAS', 'GAVESTO', 0, 0, 0,
       CASE WHEN d.itens > 2 THEN 'MERCADORIA COM INSPECAO SANITARIA FEDERAL' END, 72001
  FROM demo_gavesto d
ON CONFLICT (sequencial_nota_saida) DO NOTHING;

INSERT INTO tavro_ven.item_romaneio (sequencial_romaneio, sequencial_pedido, sequencial_nota_saida, tipo_item)
SELECT 72001, d.sequencial, d.sequencial, 'GE'
  FROM demo_gavesto d
 WHERE NOT EXISTS (SELECT 1 FROM tavro_ven.item_romaneio i WHERE i.sequencial_nota_saida = d.sequencial);

INSERT INTO tavro_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade,
        peso_liquido, valor_unitario, valor_total, aliquota_icms, codigo_situacao_tributaria, codigo_unidade_medida)
SELECT d.sequencial * 100 + g, d.sequencial, 72000 + g, 1 + g % 3, 18 + g, 21 + g, (18 + g) * (21 + g), 12, '000', 'KG'
  FROM demo_gavesto d, generate_series(1, d.itens) g
ON CONFLICT (id_item_saida_produto) DO NOTHING;

UPDATE tavro_mat.nota_saida n
   SET (peso_liquido, peso_bruto, total_produtos, base_icms, imposto_icms, valor_total) =
       (SELECT sum(i.peso_liquido), sum(i.peso_liquido) + 10 * count(*), sum(i.valor_total), sum(i.valor_total),
               round(sum(i.valor_total) * 0.12, 2), sum(i.valor_total)
          FROM tavro_ven.item_saida_produto i WHERE i.sequencial_nota_saida = n.sequencial_nota_saida)
 WHERE n.sequencial_nota_saida IN (SELECT sequencial FROM demo_gavesto);

INSERT INTO tavro_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, data_vencimento, valor)
SELECT 72000 + (d.sequencial - 72000) * 10 + t, d.numero || '-' || t, DATE '2026-12-15' + 30 * t, round(n.valor_total / 3, 2)
  FROM demo_gavesto d JOIN tavro_mat.nota_saida n ON n.sequencial_nota_saida = d.sequencial, generate_series(1, 3) t
ON CONFLICT (sequencial_titulo_receber) DO NOTHING;
INSERT INTO tavro_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_pedido)
SELECT 72000 + (d.sequencial - 72000) * 10 + t, d.sequencial
  FROM demo_gavesto d, generate_series(1, 3) t
 WHERE NOT EXISTS (SELECT 1 FROM tavro_fin.relacionamento_titulo_receber r
                    WHERE r.sequencial_titulo_receber = 72000 + (d.sequencial - 72000) * 10 + t);

-- Pradelo (company 69): numbered from its sequence before the body; the first note goes to a rural
-- property and carries its 17 products (one with a long observation) over to a second page, with
-- four of its five installments; the firm's registration line and return point for empty packages.
INSERT INTO tavro.texto_layout (layout, ordem, texto) VALUES
    ('pradelo', 1, 'REG. MAPA MT-000123-4'),
    ('pradelo', 2, 'CENTRAL DE RECEBIMENTO DE EMBALAGENS VAZIAS, RODOVIA MT 130, KM 5, PRIMAVERA DO LESTE - MT, FONE 66 3498-0000')
ON CONFLICT (layout, ordem) DO NOTHING;
INSERT INTO tavro_coop.propriedade_rural (id_propriedade_rural, nome, endereco, cidade, uf, cep, inscricao_estadual, fone)
VALUES (72001, 'FAZENDA BOA ESPERANCA', 'ESTRADA DA SERRA, KM 12', 'PRIMAVERA DO LESTE', 'MT', '78850-000', '13.345.678-9',
        '6634981234')
ON CONFLICT (id_propriedade_rural) DO NOTHING;

CREATE TEMPORARY TABLE demo_pradelo (sequencial numeric, itens int, propriedade numeric, titulos int) ON COMMIT DROP;
INSERT INTO demo_pradelo VALUES (72031, 17, 72001, 5), (72032, 3, NULL, 2);

INSERT INTO tavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, categoria_pedido_nota,
                              prazo_pagamento, sequencial_romaneio, observacao_nota)
SELECT d.sequencial, d.sequencial - 72000 + 7200, 69, 501, 101, 'SAFRA', 72001, 'PAGAMENTO NA COLHEITA'
  FROM demo_pradelo d
ON CONFLICT (sequencial_pedido) DO NOTHING;

INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, situacao, codigo_empresa, sequencial_pedido, codigo_cliente,
        especie, codigo_natureza_operacao, descricao_natureza_operacao, data_emissao, data_saida, tipo_frete,
        quantidade_volumes, especie_volumes, marca, frete, despesas_acessorias, valor_total_ipi, observacoes,
        sequencial_romaneio, sequencial_transportadora, id_propriedade_rural)
SELECT d.sequencial, 'G', 69, d.sequencial, 501, 'NF', '5102', 'VENDA DE MERCADORIA ADQUIRIDA',
       DATE '2026-12-15', DATE '2026-12-16', 'F', d.itens, 'SACOS', 'PRADELO', 0, 0, 0,
       'PRODUTO DESTINADO EXCLUSIVAMENTE AO USO AGRICOLA', 72001, 72001, d.propriedade
  FROM demo_pradelo d
ON CONFLICT (sequencial_nota_saida) DO NOTHING;

INSERT INTO tavro_ven.item_romaneio (sequencial_romaneio, sequencial_pedido, sequencial_nota_saida, tipo_item)
SELECT 72001, d.sequencial, d.sequencial, 'GE'
  FROM demo_pradelo d
 WHERE NOT EXISTS (SELECT 1 FROM tavro_ven.item_romaneio i WHERE i.sequencial_nota_saida = d.sequencial);

INSERT INTO tavro_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade,
        peso_liquido, valor_unitario, valor_total, aliquota_icms, codigo_situacao_tributaria, codigo_unidade_medida,
        observacao_produto)
SELECT d.sequencial * 100 + g, d.sequencial, 72000 + g, 1 + g % 3, 18 + g, 21 + g, (18 + g) * (21 + g), 12, '000', 'KG',
       CASE WHEN g = 2 THEN 'APLICAR CONFORME RECEITUARIO AGRONOMICO N. 4471/2026, RESPEITANDO O PERIODO DE CARENCIA '
                            || 'DE 14 DIAS E O USO DE EQUIPAMENTO DE PROTECAO INDIVIDUAL' END
  FROM demo_pradelo d, generate_series(1, d.itens) g
ON CONFLICT (id_item_saida_produto) DO NOTHING;

UPDATE tavro_mat.nota_saida n
   SET (peso_liquido, peso_bruto, total_produtos, base_icms, imposto_icms, valor_total) =
       (SELECT sum(i.peso_liquido), sum(i.peso_liquido) + 10 * count(*), sum(i.valor_total), sum(i.valor_total),
               round(sum(i.valor_total) * 0.12, 2), sum(i.valor_total)
          FROM tavro_ven.item_saida_produto i WHERE i.sequencial_nota_saida = n.sequencial_nota_saida)
 WHERE n.sequencial_nota_saida IN (SELECT sequencial FROM demo_pradelo);

INSERT INTO tavro_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, data_vencimento, valor)
SELECT 72000 + (d.sequencial - 72000) * 10 + t, 'PED-' || t, DATE '2026-12-15' + 30 * t,
       round(n.valor_total / d.titulos, 2)
  FROM demo_pradelo d JOIN tavro_mat.nota_saida n ON n.sequencial_nota_saida = d.sequencial, generate_series(1, 5) t
 WHERE t <= d.titulos
ON CONFLICT (sequencial_titulo_receber) DO NOTHING;
INSERT INTO tavro_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_pedido)
SELECT 72000 + (d.sequencial - 72000) * 10 + t, d.sequencial
  FROM demo_pradelo d, generate_series(1, 5) t
 WHERE t <= d.titulos
   AND NOT EXISTS (SELECT 1 FROM tavro_fin.relacionamento_titulo_receber r
                    WHERE r.sequencial_titulo_receber = 72000 + (d.sequencial - 72000) * 10 + t);

-- ICMS retained by substitution on one product of the second gavesto note and of the second pradelo
-- note; the notes' ST totals are their items'.
UPDATE tavro_ven.item_saida_produto
   SET base_icms_substituicao = round(valor_total * 1.4, 2), valor_icms_substituicao = round(valor_total * 1.4 * 0.05, 2)
 WHERE id_item_saida_produto IN (7202201, 7203202);
UPDATE tavro_mat.nota_saida n
   SET (base_icms_substituicao, imposto_icms_substituicao) =
       (SELECT coalesce(sum(i.base_icms_substituicao), 0), coalesce(sum(i.valor_icms_substituicao), 0)
          FROM tavro_ven.item_saida_produto i WHERE i.sequencial_nota_saida = n.sequencial_nota_saida)
 WHERE n.sequencial_nota_saida IN (72022, 72032);
