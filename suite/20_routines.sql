-- Objects read and written by the library's general routines.

-- Export layouts: whether each is active.
CREATE TABLE IF NOT EXISTS tavro_ven.layout_exp (
    id_layout_exp numeric(10) NOT NULL,
    CONSTRAINT pk_layout_exp PRIMARY KEY (id_layout_exp)
);
ALTER TABLE tavro_ven.layout_exp ADD COLUMN IF NOT EXISTS descricao varchar(100);
ALTER TABLE tavro_ven.layout_exp ADD COLUMN IF NOT EXISTS ativo numeric(1) NOT NULL DEFAULT 1;

-- Per-user screen preferences: one row per database user and screen, the check boxes' states as
-- the text of an INI file.
CREATE SEQUENCE IF NOT EXISTS tavro.sq_preferencia_usuario;
CREATE TABLE IF NOT EXISTS tavro.preferencia_usuario (
    id_preferencia_usuario numeric(12) NOT NULL,
    username               varchar(128) NOT NULL,
    form                   varchar(128) NOT NULL,
    preferencia            bytea,
    CONSTRAINT pk_preferencia_usuario PRIMARY KEY (id_preferencia_usuario),
    CONSTRAINT uk_preferencia_usuario UNIQUE (username, form)
);

-- Companies: the name, logo and line of business. The table is declared as in the fiscal schema's
-- file (key only; every column is added on its own), which runs after this one.
CREATE TABLE IF NOT EXISTS tavro_fis.empresa (
    codigo_empresa numeric(6) NOT NULL,
    CONSTRAINT pk_empresa PRIMARY KEY (codigo_empresa)
);
ALTER TABLE tavro_fis.empresa ADD COLUMN IF NOT EXISTS razao_social varchar(100);
ALTER TABLE tavro_fis.empresa ADD COLUMN IF NOT EXISTS logotipo bytea;
ALTER TABLE tavro_fis.empresa ADD COLUMN IF NOT EXISTS ramo_atividade varchar(60);

-- Order categories: whether each is active. Declared as in the sales schema's file, which runs
-- after this one.
CREATE TABLE IF NOT EXISTS tavro_ven.categoria_pedido (
    codigo_categoria numeric(6) NOT NULL,
    descricao        varchar(60),
    serie            varchar(5),
    especie          varchar(5),
    valida_suframa   numeric(1) NOT NULL DEFAULT 0,
    CONSTRAINT pk_categoria_pedido PRIMARY KEY (codigo_categoria)
);
ALTER TABLE tavro_ven.categoria_pedido ADD COLUMN IF NOT EXISTS sequencial_categoria_pedido numeric(10);
ALTER TABLE tavro_ven.categoria_pedido ADD COLUMN IF NOT EXISTS ativa numeric(1) NOT NULL DEFAULT 1;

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
