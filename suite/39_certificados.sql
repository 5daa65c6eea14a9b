-- What the certificate and transit-guide screen and layouts read: the products' certificate data,
-- the companies' place and inspection number, the sales parameters' certificate switches and
-- defaults, and the firms' fixed texts of the forms (configuration of the installation).

ALTER TABLE tavro_ven.produto ADD COLUMN IF NOT EXISTS comestivel numeric(1);
ALTER TABLE tavro_ven.produto ADD COLUMN IF NOT EXISTS descricao_certificado varchar(100);
ALTER TABLE tavro_ven.produto ADD COLUMN IF NOT EXISTS especie_volume varchar(30);
ALTER TABLE tavro_ven.produto ADD COLUMN IF NOT EXISTS codigo_produto_sif varchar(20);

ALTER TABLE tavro_fis.empresa ADD COLUMN IF NOT EXISTS cidade varchar(60);
ALTER TABLE tavro_fis.empresa ADD COLUMN IF NOT EXISTS endereco varchar(100);
ALTER TABLE tavro_fis.empresa ADD COLUMN IF NOT EXISTS estabelecimento_origem varchar(100);

-- IMPRIME_DADOS_CERTIFICADO 1: the firm's fixed data lines in the data blocks. The defaults of the
-- certificate screen: series, degrees, copies, and whether the S.I.F. number is typed.
ALTER TABLE tavro_ven.parametros ADD COLUMN IF NOT EXISTS imprime_dados_certificado numeric(1);
ALTER TABLE tavro_ven.parametros ADD COLUMN IF NOT EXISTS serie_certificado varchar(5);
ALTER TABLE tavro_ven.parametros ADD COLUMN IF NOT EXISTS grau_certificado varchar(10);
ALTER TABLE tavro_ven.parametros ADD COLUMN IF NOT EXISTS vias_certificado numeric(2);
ALTER TABLE tavro_ven.parametros ADD COLUMN IF NOT EXISTS informar_numero_sif numeric(1);

-- The firms' fixed texts: the plants' S.I.F. numbers of the data blocks, the inspection texts that
-- stand for a blank brand, a plant's firm name and a firm's short name.
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS sif_certificado_cambrio varchar(20);
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS sif_certificado_selvino varchar(20);
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS sif_certificado_cordane varchar(20);
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS sif_certificado_tamberi varchar(20);
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS texto_inspecao_dostrel varchar(60);
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS texto_inspecao_touro_serra varchar(60);
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS nome_firma_selvino_marivel varchar(60);
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS nome_curto_orvelo varchar(30);
