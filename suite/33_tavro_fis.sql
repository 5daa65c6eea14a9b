-- Schema tavro_fis: companies, fiscal classifications, ICMS groups and the note's tax lines.

CREATE TABLE IF NOT EXISTS tavro_fis.empresa (
    codigo_empresa numeric(6) NOT NULL,
    CONSTRAINT pk_empresa PRIMARY KEY (codigo_empresa)
);
ALTER TABLE tavro_fis.empresa ADD COLUMN IF NOT EXISTS uf varchar(2);
ALTER TABLE tavro_fis.empresa ADD COLUMN IF NOT EXISTS sif varchar(10);

CREATE TABLE IF NOT EXISTS tavro_fis.classificacao_fiscal (
    id_classificacao_fiscal numeric(10) NOT NULL,
    codigo_classificacao    varchar(10),
    codigo_ncm              varchar(10),
    CONSTRAINT pk_classificacao_fiscal PRIMARY KEY (id_classificacao_fiscal)
);

CREATE TABLE IF NOT EXISTS tavro_fis.grupo_icms (
    codigo_grupo_icms numeric(6) NOT NULL,
    observacao        varchar(1000),
    CONSTRAINT pk_grupo_icms PRIMARY KEY (codigo_grupo_icms)
);

-- Tax lines of an outbound note (tax 1 and taxation 1: ICMS; tax 11 and taxation 1: service tax).
CREATE TABLE IF NOT EXISTS tavro_fis.tributacao_saida (
    sequencial_nota_saida    numeric(12) NOT NULL,
    codigo_tipo_imposto      numeric(2) NOT NULL,
    codigo_tipo_tributacao   numeric(2) NOT NULL,
    codigo_natureza_operacao varchar(20),
    base_calculo             numeric(15,2),
    aliquota                 numeric(7,2),
    imposto_debitado         numeric(15,2),
    observacao               varchar(100)
);
-- Databases made before the columns took the suite's names.
DO $$
BEGIN
    IF EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = 'tavro_fis'
                  AND table_name = 'tributacao_saida' AND column_name = 'tipo_imposto') THEN
        ALTER TABLE tavro_fis.tributacao_saida RENAME COLUMN tipo_imposto TO codigo_tipo_imposto;
        ALTER TABLE tavro_fis.tributacao_saida RENAME COLUMN tipo_tributacao TO codigo_tipo_tributacao;
    END IF;
END
$$;
