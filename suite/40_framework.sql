-- Rights of the session's user on the screen being opened (pkg_tavro) and the accounting-posting
-- inconsistencies (tavro_fis, pkg_inconsistencia_contabil).

-- 1 means "not allowed"; the answer is the session's (set_config('tavro.no_insert', '1', false)).
CREATE OR REPLACE FUNCTION pkg_tavro.get_no_insert() RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT nullif(current_setting('tavro.no_insert', true), '')::numeric
$$;

CREATE OR REPLACE FUNCTION pkg_tavro.get_no_update() RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT nullif(current_setting('tavro.no_update', true), '')::numeric
$$;

CREATE OR REPLACE FUNCTION pkg_tavro.get_no_delete() RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT nullif(current_setting('tavro.no_delete', true), '')::numeric
$$;

-- The inconsistencies of the last failed posting, listed after the error.
CREATE TABLE IF NOT EXISTS tavro_fis.inconsistencia_contabilizacao (
    codigo_empresa numeric(4),
    data           date,
    chave          numeric,
    especie        varchar(30),
    documento      varchar(60),
    descricao_erro varchar(4000)
);

-- What a failed posting found, before grava_inconsistencia records it for the list.
CREATE TABLE IF NOT EXISTS tavro_fis.inconsistencia_contabilizacao_pendente (
    codigo_empresa numeric(4),
    data           date,
    chave          numeric,
    especie        varchar(30),
    documento      varchar(60),
    descricao_erro varchar(4000)
);

CREATE SCHEMA IF NOT EXISTS pkg_inconsistencia_contabil;

CREATE OR REPLACE FUNCTION pkg_inconsistencia_contabil.grava_inconsistencia() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO tavro_fis.inconsistencia_contabilizacao
        (codigo_empresa, data, chave, especie, documento, descricao_erro)
    SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
      FROM tavro_fis.inconsistencia_contabilizacao_pendente;
END
$$;

CREATE OR REPLACE FUNCTION pkg_inconsistencia_contabil.zera_inconsistencia() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM tavro_fis.inconsistencia_contabilizacao_pendente;
END
$$;
