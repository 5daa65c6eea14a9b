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
LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
    DELETE FROM tavro.tavro_session_rows r WHERE NOT EXISTS
        (SELECT 1 FROM pg_catalog.pg_stat_activity a WHERE r.session_key = a.pid::text || '@' || extract(epoch FROM a.backend_start)::text);
    DELETE FROM tavro.clausula_in_rows r WHERE NOT EXISTS
        (SELECT 1 FROM pg_catalog.pg_stat_activity a WHERE r.session_key = a.pid::text || '@' || extract(epoch FROM a.backend_start)::text);
$$;

-- Date and number conventions of the session.
CREATE OR REPLACE FUNCTION tavro.set_nls_parameters() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM set_config('DateStyle', 'ISO, DMY', false);
    PERFORM set_config('lc_numeric', 'C', false);
END
$$;

-- Checks a role's password with the owner's rights (the hashes are the owner's alone) and records
-- the proof for this connection only; proofs of connections that ended are dropped. The proof
-- binds the login and a random token, which goes into the connection's setting tavro.prova_role
-- and is kept here only as its hash: a pool's reset (RESET ALL, DISCARD ALL) clears the setting,
-- and a setting the client writes itself matches no hash.
CREATE OR REPLACE FUNCTION tavro.prova_senha_role(p_role text, p_senha text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_hash text;
    v_token text;
BEGIN
    SELECT senha_hash INTO v_hash FROM tavro.senha_role WHERE role_name = lower(p_role);
    -- bcrypt reads 72 bytes of the password: a longer one would prove by its head alone.
    IF v_hash IS NULL OR p_senha IS NULL OR octet_length(p_senha) > 72 OR public.crypt(p_senha, v_hash) <> v_hash THEN
        RAISE EXCEPTION 'ORA-01979: missing or invalid password for role %', upper(p_role)
            USING ERRCODE = 'invalid_password';
    END IF;
    DELETE FROM tavro.sessao_role_rows r WHERE NOT EXISTS
        (SELECT 1 FROM pg_catalog.pg_stat_activity a WHERE r.session_key = a.pid::text || '@' || extract(epoch FROM a.backend_start)::text);
    v_token := encode(public.gen_random_bytes(32), 'hex');
    INSERT INTO tavro.sessao_role_rows (session_key, role_name, login, prova_hash)
        VALUES (tavro.session_key(), lower(p_role), session_user, sha256(convert_to(v_token, 'UTF8')))
        ON CONFLICT (session_key, role_name) DO UPDATE SET login = EXCLUDED.login, prova_hash = EXCLUDED.prova_hash;
    PERFORM set_config('tavro.prova_role', v_token, false);
END
$$;

-- SET ROLE ... IDENTIFIED BY: the role is taken only after its password was proved. SET ROLE is
-- refused inside a SECURITY DEFINER routine, so this one runs with the caller's rights.
CREATE OR REPLACE FUNCTION tavro.set_role(p_role text, p_senha text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM tavro.prova_senha_role(p_role, p_senha);
    EXECUTE pg_catalog.format('SET ROLE %I', pg_catalog.lower(p_role));
END
$$;

-- Whether this connection proved the password of the given role and still holds what the proof
-- gave it: the same login, the token in its setting (read with the owner's rights).
CREATE OR REPLACE FUNCTION tavro.sessao_provada(p_role text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM tavro.sessao_role_rows
                    WHERE session_key = tavro.session_key() AND role_name = p_role AND login = session_user
                      AND prova_hash = sha256(convert_to(coalesce(current_setting('tavro.prova_role', true), ''), 'UTF8')))
$$;

-- True while the connection acts as a role whose password it proved: RESET ROLE, another
-- connection of the same login, a login that only is a member of the role, a connection reset by
-- its pool (RESET ALL, DISCARD ALL) or handed to another session authorization get false.
CREATE OR REPLACE FUNCTION tavro.sessao_autorizada() RETURNS boolean
LANGUAGE sql STABLE SET search_path = pg_catalog AS $$
    SELECT tavro.sessao_provada(current_user::text)
$$;

-- Row security on every table of the suite's schemas but the session tables (which keep their
-- own): a row is reached only when tavro.sessao_autorizada() holds, asked once per statement (the
-- subquery is a plan's init step, not a test per row). The views read their tables with the rights
-- of who reads them, so they pass the same test; the session views keep the owner's. The table
-- owner is not bound by row security: the installer, the demo's load and the tests' fixtures work as
-- the owner.
CREATE OR REPLACE FUNCTION tavro.protege_linhas() RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog AS $$
DECLARE
    r record;
BEGIN
    FOR r IN SELECT n.nspname, c.relname, c.relkind FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
              WHERE c.relkind IN ('r', 'p', 'v')
                AND (n.nspname IN ('tavro', 'pkg_tavro', 'pkg_erro') OR n.nspname LIKE 'tavro\_%' OR n.nspname LIKE 'pkg\_%')
                AND NOT (n.nspname = 'tavro' AND c.relname IN ('tavro_session_rows', 'clausula_in_rows',
                                                               'tavro_session', 'clausula_in'))
    LOOP
        IF r.relkind = 'v' THEN
            EXECUTE format('ALTER VIEW %I.%I SET (security_invoker = true)', r.nspname, r.relname);
            CONTINUE;
        END IF;
        EXECUTE format('ALTER TABLE %I.%I ENABLE ROW LEVEL SECURITY', r.nspname, r.relname);
        EXECUTE format('DROP POLICY IF EXISTS sessao_autorizada ON %I.%I', r.nspname, r.relname);
        EXECUTE format('CREATE POLICY sessao_autorizada ON %I.%I USING ((SELECT tavro.sessao_autorizada())) '
                       'WITH CHECK ((SELECT tavro.sessao_autorizada()))', r.nspname, r.relname);
    END LOOP;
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
