-- Routines and views of schema tavro_mat: the CNPJ check, the suite's fiscal functions of an entry
-- note, the materials as the forms read them.

-- CNPJ check of the suite: 'S' when the number (separators . / - and blanks allowed; the twelve
-- first characters digits or capital letters) carries its two check digits, 'N' otherwise.
CREATE OR REPLACE FUNCTION tavro_mat.cnpj(p_cnpj text) RETURNS varchar
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    v       text := translate(coalesce(p_cnpj, ''), './- ', '');
    soma    integer;
    peso    integer;
    resto   integer;
    digito  integer;
    posicao integer;
BEGIN
    IF v !~ '^[0-9A-Z]{12}[0-9]{2}$' THEN
        RETURN 'N';
    END IF;
    FOR posicao IN 13 .. 14 LOOP
        soma := 0;
        peso := posicao - 8;            -- 5 for the first check digit, 6 for the second
        FOR i IN 1 .. posicao - 1 LOOP
            soma := soma + (ascii(substr(v, i, 1)) - 48) * peso;
            peso := CASE WHEN peso = 2 THEN 9 ELSE peso - 1 END;
        END LOOP;
        resto := soma % 11;
        digito := CASE WHEN resto < 2 THEN 0 ELSE 11 - resto END;
        IF digito <> ascii(substr(v, posicao, 1)) - 48 THEN
            RETURN 'N';
        END IF;
    END LOOP;
    RETURN 'S';
END
$$;

-- The suite's fiscal functions of an entry note: each answers what the note holds.
CREATE OR REPLACE FUNCTION tavro_mat.f_natureza_operacao(p_sequencial numeric) RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT codigo_natureza_operacao FROM tavro_mat.nota_entrada WHERE sequencial_nota_entrada = p_sequencial
$$;

CREATE OR REPLACE FUNCTION tavro_mat.natureza_devolucao(p_sequencial numeric) RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT codigo_natureza_operacao FROM tavro_mat.nota_entrada WHERE sequencial_nota_entrada = p_sequencial
$$;

CREATE OR REPLACE FUNCTION tavro_mat.f_aliquota_icms(p_sequencial numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT aliquota_icms FROM tavro_mat.nota_entrada WHERE sequencial_nota_entrada = p_sequencial
$$;

CREATE OR REPLACE FUNCTION tavro_mat.f_base_icms(p_sequencial numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT base_icms FROM tavro_mat.nota_entrada WHERE sequencial_nota_entrada = p_sequencial
$$;

CREATE OR REPLACE FUNCTION tavro_mat.f_valor_icms(p_sequencial numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT valor_icms FROM tavro_mat.nota_entrada WHERE sequencial_nota_entrada = p_sequencial
$$;

CREATE OR REPLACE FUNCTION tavro_mat.f_valor_ipi(p_sequencial numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT valor_ipi FROM tavro_mat.nota_entrada WHERE sequencial_nota_entrada = p_sequencial
$$;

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

-- The sanitary inspection services a raw-material supplier answers to (federal, state, municipal,
-- the national equivalence system).
CREATE OR REPLACE VIEW tavro_mat.v_orgao_sanitario AS
    SELECT v.codigo::varchar(10) AS codigo, v.descricao::varchar(60) AS descricao
      FROM (VALUES ('SIF', 'SERVIÇO DE INSPEÇÃO FEDERAL'), ('SIE', 'SERVIÇO DE INSPEÇÃO ESTADUAL'),
                   ('SIM', 'SERVIÇO DE INSPEÇÃO MUNICIPAL'), ('SISBI', 'SISTEMA BRASILEIRO DE INSPEÇÃO')) AS v (codigo, descricao);

-- The supplier's materials with the material's name, family and group.
CREATE OR REPLACE VIEW tavro_mat.v_material_fornecedor AS
    SELECT mf.sequencial_material_fornecedor, mf.codigo_fornecedor, mf.codigo_material, mf.codigo_unidade_medida,
           mf.codigo_material_fornecedor, mf.descricao, mf.categoria, mf.subcategoria, mf.grupo, mf.subgrupo,
           m.nome AS nome_material, m.codigo_familia AS codigo_familia_material, m.codigo_grupo AS codigo_grupo_material
      FROM tavro_mat.material_fornecedor mf
      LEFT JOIN tavro_mat.material m ON m.codigo_material = mf.codigo_material;
