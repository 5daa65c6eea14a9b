-- What the pradelo, quirana, agrimo and cambrio standalone forms read besides the other manual-note forms:
-- the product's observation with its material's batch control, the tax types of the withheld
-- taxes, and pradelo's return point for empty packaging.

ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS uf varchar(2);
-- Cambrio's transport service: the ICMS rate of the freight.
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS aliquota_frete numeric(7,2);

CREATE TABLE IF NOT EXISTS tavro_ven.linha (
    sequencial_linha numeric(10) NOT NULL,
    CONSTRAINT pk_linha PRIMARY KEY (sequencial_linha)
);
ALTER TABLE tavro_ven.linha ADD COLUMN IF NOT EXISTS descricao varchar(60);

CREATE TABLE IF NOT EXISTS tavro_mat.material (
    codigo_material numeric(10) NOT NULL,
    CONSTRAINT pk_material PRIMARY KEY (codigo_material)
);
-- 'S': the material is controlled by batch and expiry date.
ALTER TABLE tavro_mat.material ADD COLUMN IF NOT EXISTS utiliza_lote_validade char(1);

ALTER TABLE tavro_ven.produto ADD COLUMN IF NOT EXISTS codigo_material numeric(10);
ALTER TABLE tavro_ven.produto ADD COLUMN IF NOT EXISTS sequencial_linha numeric(10);
ALTER TABLE tavro_ven.produto ADD COLUMN IF NOT EXISTS observacao varchar(200);

-- The materials as the notes' forms read them.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM information_schema.views
                   WHERE table_schema = 'tavro_mat' AND table_name = 'v_material') THEN
        CREATE VIEW tavro_mat.v_material AS
            SELECT codigo_material, utiliza_lote_validade FROM tavro_mat.material;
    END IF;
END
$$;

CREATE TABLE IF NOT EXISTS tavro_fis.tipo_imposto (
    codigo_tipo_imposto numeric(2) NOT NULL,
    CONSTRAINT pk_tipo_imposto PRIMARY KEY (codigo_tipo_imposto)
);
ALTER TABLE tavro_fis.tipo_imposto ADD COLUMN IF NOT EXISTS descricao varchar(60);

-- Pradelo's product declaration: the return point's address and the telephone to book a return.
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS linha_devolucao_embalagem varchar(100);
