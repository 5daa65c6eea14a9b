-- Functions and views of schema tavro: the session views, the suite's text and number routines
-- the printed notes call.

CREATE OR REPLACE VIEW tavro.tavro_session AS
    SELECT name, c_value, n_value FROM tavro.tavro_session_rows WHERE session_key = tavro.session_key()
    WITH CASCADED CHECK OPTION;

CREATE OR REPLACE VIEW tavro.clausula_in AS
    SELECT numero, chave FROM tavro.clausula_in_rows WHERE session_key = tavro.session_key()
    WITH CASCADED CHECK OPTION;

-- Rows left by connections that no longer exist (with the owner's rights: it sees every row).
CREATE OR REPLACE FUNCTION tavro.limpa_sessoes_encerradas() RETURNS void
LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog AS $$
    DELETE FROM tavro.tavro_session_rows r WHERE NOT EXISTS
        (SELECT 1 FROM pg_stat_activity a WHERE r.session_key = a.pid::text || '@' || extract(epoch FROM a.backend_start)::text);
    DELETE FROM tavro.clausula_in_rows r WHERE NOT EXISTS
        (SELECT 1 FROM pg_stat_activity a WHERE r.session_key = a.pid::text || '@' || extract(epoch FROM a.backend_start)::text);
$$;

-- Date and number conventions of the session.
CREATE OR REPLACE FUNCTION tavro.set_nls_parameters() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM set_config('DateStyle', 'ISO, DMY', false);
    PERFORM set_config('lc_numeric', 'C', false);
END
$$;

CREATE OR REPLACE FUNCTION tavro.set_role(p_role text, p_senha text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_hash text;
BEGIN
    SELECT senha_hash INTO v_hash FROM tavro.senha_role WHERE role_name = lower(p_role);
    IF v_hash IS NULL OR p_senha IS NULL OR crypt(p_senha, v_hash) <> v_hash THEN
        RAISE EXCEPTION 'ORA-01979: missing or invalid password for role %', upper(p_role)
            USING ERRCODE = 'invalid_password';
    END IF;
    EXECUTE format('SET ROLE %I', lower(p_role));
END
$$;

-- The state registration as a note prints it: "ISENTO" for an exempt person (TIPO_PESSOA 'E') or an
-- empty registration, otherwise the registration as stored, in capitals.
CREATE OR REPLACE FUNCTION tavro.formata_rg_inscricao(p_inscricao varchar, p_tipo_pessoa varchar, p_uf varchar)
RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN p_tipo_pessoa = 'E' OR trim(coalesce(p_inscricao, '')) = '' THEN 'ISENTO'
                ELSE upper(trim(p_inscricao)) END
$$;

-- Position of a character in a text (0: absent), as the suite's function.
CREATE OR REPLACE FUNCTION tavro.pos(p_texto varchar, p_caracter varchar)
RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
    SELECT strpos(coalesce(p_texto, ''), coalesce(p_caracter, ''))::numeric
$$;

-- The digits of a text.
CREATE OR REPLACE FUNCTION tavro.so_numero(p_texto text) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$ SELECT regexp_replace(coalesce(p_texto, ''), '[^0-9]', '', 'g') $$;

CREATE OR REPLACE FUNCTION tavro.formata_cnpj(p_cnpj text) RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN length(d) = 14
                THEN substr(d, 1, 2) || '.' || substr(d, 3, 3) || '.' || substr(d, 6, 3) || '/' ||
                     substr(d, 9, 4) || '-' || substr(d, 13, 2)
                ELSE p_cnpj END
      FROM (SELECT regexp_replace(coalesce(p_cnpj, ''), '[^0-9]', '', 'g') AS d) x
$$;

CREATE OR REPLACE FUNCTION tavro.formata_cpf(p_cpf text) RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN length(d) = 11
                THEN substr(d, 1, 3) || '.' || substr(d, 4, 3) || '.' || substr(d, 7, 3) || '-' || substr(d, 10, 2)
                ELSE p_cpf END
      FROM (SELECT regexp_replace(coalesce(p_cpf, ''), '[^0-9]', '', 'g') AS d) x
$$;

CREATE OR REPLACE FUNCTION tavro.permissao_empresa(p_empresa numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CASE
             WHEN NOT EXISTS (SELECT 1 FROM tavro_fis.empresa e WHERE e.codigo_empresa = p_empresa) THEN 0
             WHEN NOT EXISTS (SELECT 1 FROM tavro.usuario_empresa u WHERE u.usuario = upper(session_user)) THEN 1
             WHEN EXISTS (SELECT 1 FROM tavro.usuario_empresa u
                           WHERE u.usuario = upper(session_user) AND u.codigo_empresa = p_empresa) THEN 1
             ELSE 0
           END::numeric
$$;

-- 1 for a PIS/PASEP number of eleven digits whose last is its modulo-11 check digit, else 0.
CREATE OR REPLACE FUNCTION tavro.valida_pis(p_pis text) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    d text := tavro.so_numero(p_pis);
    pesos int[] := ARRAY[3, 2, 9, 8, 7, 6, 5, 4, 3, 2];
    soma int := 0;
    dv int;
BEGIN
    IF length(d) <> 11 THEN
        RETURN 0;
    END IF;
    FOR i IN 1..10 LOOP
        soma := soma + substr(d, i, 1)::int * pesos[i];
    END LOOP;
    dv := 11 - soma % 11;
    IF dv >= 10 THEN
        dv := 0;
    END IF;
    RETURN CASE WHEN dv = substr(d, 11, 1)::int THEN 1 ELSE 0 END;
END
$$;
