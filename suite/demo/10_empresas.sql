-- Demo companies and firms: every company's name and state, its last note number and sales
-- parameters, and the firm's fixed texts of the installation's configuration row.

INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, uf, sif) VALUES
    (1, 'BRUSQAL ALIMENTOS LTDA', 'SC', '1234'),
    (2, 'ORVELO FRIGORIFICOS S/A', 'MS', '2345'),
    (4, 'ORVELO UNIDADE TAQUEMO', 'MT', '4567'),
    (5, 'ORVELO UNIDADE BRENOCA', 'GO', '5678'),
    (7, 'ORVELO COMERCIAL LTDA', 'SP', NULL)
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO tavro_mat.nota_saida_sequencia (codigo_empresa, sequencia_nota) VALUES
    (1, 4120), (2, 15800), (4, 320), (5, 77), (7, 9050)
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO tavro_ven.parametros (codigo_empresa, imprime_frete_nota, utiliza_selo_fiscal, serie, controla_numeracao_nota)
VALUES (1, 1, 0, '1', 1), (2, 1, 0, '1', 1), (4, 0, 0, '2', 1), (5, 1, 0, '1', 0), (7, 1, 1, '1', 1)
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, uf, sif) VALUES
    (3, 'PRIMORA CARNES E DERIVADOS S/A', 'PR', '3456'),
    (6, 'FRIGORIFICO LISARDO LTDA', 'RS', '6789'),
    (8, 'LUNAVEX ALIMENTOS S/A', 'GO', '8901'),
    (9, 'LUNAVEX NORTE ALIMENTOS S/A', 'PA', '9012'),
    (10, 'CRESTAIS SERVICOS AGROPECUARIOS LTDA', 'SC', NULL),
    (11, 'PELUMAR FRIGORIFICO LTDA', 'MG', '1122'),
    (12, 'ORVELO UNIDADE SOTAVI', 'MS', '1223')
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO tavro_mat.nota_saida_sequencia (codigo_empresa, sequencia_nota) VALUES
    (3, 3010), (6, 640), (8, 8100), (9, 9200), (10, 510), (11, 1100), (12, 1200)
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO tavro_ven.parametros (codigo_empresa, imprime_frete_nota, utiliza_selo_fiscal, serie, controla_numeracao_nota)
VALUES (3, 1, 0, '1', 1), (6, 1, 0, '1', 1), (8, 1, 0, '1', 1), (9, 1, 0, '1', 1), (10, 1, 0, '1', 1),
       (11, 1, 0, '1', 1), (12, 1, 0, '1', 1)
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, uf, sif) VALUES
    (15, 'BOLSARO ALIMENTOS LTDA', 'SP', '1515'),
    (16, 'TERNOVA CARNES S/A', 'SP', '1616')
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO tavro_mat.nota_saida_sequencia (codigo_empresa, sequencia_nota) VALUES (15, 1300), (16, 1400)
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO tavro_ven.parametros (codigo_empresa, imprime_frete_nota, utiliza_selo_fiscal, serie, controla_numeracao_nota)
VALUES (15, 1, 0, '1', 1), (16, 1, 0, '1', 1)
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, uf, sif) VALUES (58, 'TOLVANE ALIMENTOS LTDA', 'SP', '5858')
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO tavro_ven.parametros (codigo_empresa, imprime_frete_nota, utiliza_selo_fiscal, serie, controla_numeracao_nota,
                                  percentual_base)
VALUES (58, 1, 0, '1', 1, 0)
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, uf, sif) VALUES (17, 'VARMOK FRIGORIFICO LTDA', 'SP', '1717')
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO tavro_ven.parametros (codigo_empresa, imprime_frete_nota, utiliza_selo_fiscal, serie, controla_numeracao_nota,
                                  percentual_base)
VALUES (17, 1, 0, '2', 1, 0)
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, uf, sif) VALUES
    (64, 'TIRSANA FRIGORIFICO LTDA', 'SP', '6464'),
    (65, 'SERQUIM ALIMENTOS LTDA', 'SP', '6565'),
    (66, 'ALTOBOR CARNES S/A', 'SP', '6666')
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO tavro_mat.nota_saida_sequencia (codigo_empresa, sequencia_nota) VALUES (64, 71100)
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO tavro_ven.parametros (codigo_empresa, imprime_frete_nota, utiliza_selo_fiscal, serie, controla_numeracao_nota)
VALUES (64, 1, 0, '1', 1), (65, 1, 0, 'S', 1), (66, 1, 0, 'A', 1)
ON CONFLICT (codigo_empresa) DO NOTHING;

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

-- grafelo (13): a note of 5 items, a discount and 2 titles, printed as its own printer text.
INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, uf, sif) VALUES (13, 'GRAFELO ALIMENTOS LTDA', 'PR', NULL)
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO tavro_mat.nota_saida_sequencia (codigo_empresa, sequencia_nota) VALUES (13, 1500)
ON CONFLICT (codigo_empresa) DO NOTHING;

-- pelvo (14): 12 products carried over to a second page, 3 services (one with withheld income tax).
INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, uf, sif) VALUES (14, 'PELVO CARNES LTDA', 'SP', '1414')
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO tavro_mat.nota_saida_sequencia (codigo_empresa, sequencia_nota) VALUES (14, 700)
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, uf, sif) VALUES
    (47, 'CRESTAIS JORVINA ALIMENTOS LTDA', 'SC', '4747')
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO tavro_mat.nota_saida_sequencia (codigo_empresa, sequencia_nota) VALUES (47, 66000)
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, uf, sif) VALUES
    (50, 'FRIGORIFICO LISARDO UNIDADE SUL LTDA', 'RS', '5050'),
    (51, 'NOVACOR ALIMENTOS LTDA', 'SC', '5151'),
    (52, 'PRIMORA CARNES UNIDADE OESTE S/A', 'PR', '5252')
ON CONFLICT (codigo_empresa) DO NOTHING;

UPDATE tavro.config_tavro SET linha_posto_fiscal = 'POSTO FISCAL DE SAIDA - BR 116 KM 31' WHERE linha_posto_fiscal IS NULL;

INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, uf, sif) VALUES
    (53, 'BOLSARO ALIMENTOS LTDA', 'SC', '5353'),
    (54, 'VARMOK FRIGORIFICO LTDA', 'SP', '5454'),
    (55, 'GAVESTO CARNES LTDA', 'PR', '5555')
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO tavro_mat.nota_saida_sequencia (codigo_empresa, sequencia_nota) VALUES (53, 68000), (54, 68000), (55, 68000)
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, uf, sif) VALUES
    (61, 'PRADELO AGROINDUSTRIAL LTDA', 'SC', '6161'),
    (62, 'TIRSANA ALIMENTOS LTDA', 'PR', '6262'),
    (60, 'CAMBRIO TRANSPORTES E ALIMENTOS LTDA', 'SC', '6060')
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO tavro_mat.nota_saida_sequencia (codigo_empresa, sequencia_nota) VALUES (61, 70010), (62, 70300), (3, 70100), (7, 70200), (6, 640), (60, 70400)
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO tavro_ven.parametros (codigo_empresa, imprime_tipo_nota, imprime_ipi_nota, percentual_base, imprime_frete_nota)
VALUES (6, 1, 0, 0, 0), (60, 1, 1, 10, 1)
ON CONFLICT (codigo_empresa) DO NOTHING;

UPDATE tavro.config_tavro SET linha_devolucao_embalagem = 'RUA DAS INDUSTRIAS 500, CHAPECO/SC - AGENDAR: (49) 3322-7000'
 WHERE linha_devolucao_embalagem IS NULL;

UPDATE tavro.config_tavro SET sif_certificado_cambrio = '1856', sif_certificado_selvino = '2043',
       sif_certificado_cordane = '3310', sif_certificado_tamberi = '4127',
       texto_inspecao_dostrel = 'S.I.F. 2975 - DOSTREL', texto_inspecao_touro_serra = 'S.I.F. 3452 - TOURO SERRA',
       nome_firma_selvino_marivel = 'SELVINO MARIVEL ALIMENTOS LTDA', nome_curto_orvelo = 'ORVELO';

INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, uf, sif) VALUES (3, 'VELMORA ALIMENTOS LTDA', 'MS', '3030')
ON CONFLICT (codigo_empresa) DO NOTHING;

UPDATE tavro_fis.empresa SET cidade = 'CAMPO GRANDE', endereco = 'ROD. BR 262, KM 8', estabelecimento_origem = 'ORVELO UNIDADE CAMPO GRANDE'
 WHERE codigo_empresa = 2;

UPDATE tavro_fis.empresa SET cidade = 'SINOP', endereco = 'AV. DAS INDUSTRIAS, 400' WHERE codigo_empresa = 4;

UPDATE tavro_ven.parametros SET imprime_dados_certificado = 0, serie_certificado = '1', grau_certificado = '0',
       vias_certificado = 3 WHERE codigo_empresa = 2;

UPDATE tavro_ven.parametros SET imprime_dados_certificado = 1 WHERE codigo_empresa = 4;

-- Varmok's returns: 2015 of company 27 (16 rows over two pages; its note's body observation of
-- 300 characters prints as three item notes) on note 2117, and 2016 of the chemicals company 6,
-- which varmok hands to its chemicals form, on note 2118 with the IPI of three products.
INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, uf, sif) VALUES
    (27, 'VARMOK ALIMENTOS S/A', 'SP', '2727')
ON CONFLICT (codigo_empresa) DO NOTHING;

-- Serquim's return 2017 (company 28): 12 rows over two sheets of 11 on note 2119 of order 92119,
-- whose items give the billed descriptions; the ICMS lines give the operation whose reverse
-- operation prints on each row.
INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, uf, sif) VALUES
    (28, 'SERQUIM INDUSTRIA QUIMICA LTDA', 'SP', NULL)
ON CONFLICT (codigo_empresa) DO NOTHING;

-- Altobor's return 2018 (company 29): 16 rows over two sheets of 15 on note 2120 of order 92120.
INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, uf, sif) VALUES
    (29, 'ALTOBOR ALIMENTOS LTDA', 'MG', '2929')
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, uf, sif) VALUES
    (41, 'TOLVANE ALIMENTOS LTDA', 'SP', '4141'),
    (42, 'CAMBRIO FRIGORIFICO S/A', 'SC', '4242'),
    (43, 'GAVESTOE CARNES LTDA', 'SC', '4343')
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO tavro_mat.nota_saida_sequencia (codigo_empresa, sequencia_nota) VALUES (41, 64000), (42, 64200), (43, 64300)
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, uf, sif) VALUES
    (44, 'LISARDO ALIMENTOS LTDA', 'SC', '4444'),
    (45, 'LISARDO ALIMENTOS LTDA - FILIAL', 'SC', '4545'),
    (46, 'PRADELO INSUMOS AGRICOLAS LTDA', 'SC', NULL)
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO tavro_mat.nota_saida_sequencia (codigo_empresa, sequencia_nota) VALUES (44, 65500), (45, 65600), (46, 65700)
ON CONFLICT (codigo_empresa) DO NOTHING;

UPDATE tavro_fis.empresa SET cgc = '83412558000107' WHERE codigo_empresa = 1 AND cgc IS NULL;

UPDATE tavro.config_tavro SET codigo_cooperativa = 12 WHERE codigo_cooperativa IS NULL;

INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, uf, ramo_atividade) VALUES
    (56, 'AGROPECUÁRIA CAMPO VERDE LTDA', 'SC', 'AGRI'),
    (57, 'FRIGORÍFICO VALE DO ITAJAÍ LTDA', 'SC', 'FRIG')
ON CONFLICT DO NOTHING;
