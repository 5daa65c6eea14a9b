-- Schema tavro_nfe: the electronic-invoice records of the notes and the invoice manager.

CREATE TABLE IF NOT EXISTS tavro_nfe.nota_fiscal (
    id_nota_fiscal numeric(12) NOT NULL,
    CONSTRAINT pk_nota_fiscal PRIMARY KEY (id_nota_fiscal)
);
ALTER TABLE tavro_nfe.nota_fiscal ADD COLUMN IF NOT EXISTS situacao char(1);

-- The electronic-invoice manager of each company (its password is the installation's to keep).
CREATE TABLE IF NOT EXISTS tavro_nfe.parametros (
    codigo_empresa numeric(6) NOT NULL,
    CONSTRAINT pk_parametros PRIMARY KEY (codigo_empresa)
);
ALTER TABLE tavro_nfe.parametros ADD COLUMN IF NOT EXISTS edoc_host varchar(200);
ALTER TABLE tavro_nfe.parametros ADD COLUMN IF NOT EXISTS edoc_porta varchar(10);
ALTER TABLE tavro_nfe.parametros ADD COLUMN IF NOT EXISTS edoc_grupo varchar(60);
ALTER TABLE tavro_nfe.parametros ADD COLUMN IF NOT EXISTS edoc_usuario varchar(60);
ALTER TABLE tavro_nfe.parametros ADD COLUMN IF NOT EXISTS edoc_senha varchar(100);
