-- Schema tavro: session hand-over, selection table, configuration row, NLS settings.

-- Identifies the current connection: its backend and the moment it started, so that a backend
-- number reused later never sees an earlier connection's rows. It runs with its owner's rights, so
-- it gives the same key whatever role the connection has switched to (pg_stat_activity hides the
-- start of a connection from a role that is not the connection's own).
CREATE OR REPLACE FUNCTION tavro.session_key() RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
    v_start timestamptz;
BEGIN
    SELECT backend_start INTO v_start FROM pg_stat_get_activity(pg_backend_pid());
    IF v_start IS NULL THEN
        RAISE EXCEPTION 'tavro.session_key: the owner of the suite cannot read the start of this connection (it needs pg_read_all_stats)';
    END IF;
    RETURN pg_backend_pid()::text || '@' || extract(epoch FROM v_start)::text;
END
$$;

-- Session hand-over rows and selection keys, private to each connection: the views show and take
-- only the connection's own rows; the tables behind them are the owner's alone, and row-level
-- security keeps any role granted them later to its own rows.
CREATE TABLE IF NOT EXISTS tavro.tavro_session_rows (
    session_key text NOT NULL DEFAULT tavro.session_key(),
    name        varchar(200) NOT NULL,
    c_value     varchar(4000),
    n_value     numeric
);
CREATE INDEX IF NOT EXISTS tavro_session_rows_key ON tavro.tavro_session_rows (session_key);
CREATE OR REPLACE VIEW tavro.tavro_session AS
    SELECT name, c_value, n_value FROM tavro.tavro_session_rows WHERE session_key = tavro.session_key()
    WITH CASCADED CHECK OPTION;

-- Keys of the documents to print (CHAVE 0).
CREATE TABLE IF NOT EXISTS tavro.clausula_in_rows (
    session_key text NOT NULL DEFAULT tavro.session_key(),
    numero      numeric,
    chave       numeric
);
CREATE INDEX IF NOT EXISTS clausula_in_rows_key ON tavro.clausula_in_rows (session_key, chave);
CREATE OR REPLACE VIEW tavro.clausula_in AS
    SELECT numero, chave FROM tavro.clausula_in_rows WHERE session_key = tavro.session_key()
    WITH CASCADED CHECK OPTION;

DO $$
DECLARE
    t text;
BEGIN
    FOREACH t IN ARRAY ARRAY['tavro_session_rows', 'clausula_in_rows'] LOOP
        EXECUTE format('REVOKE ALL ON tavro.%I FROM PUBLIC', t);
        EXECUTE format('ALTER TABLE tavro.%I ENABLE ROW LEVEL SECURITY', t);
        EXECUTE format('DROP POLICY IF EXISTS linhas_da_sessao ON tavro.%I', t);
        EXECUTE format('CREATE POLICY linhas_da_sessao ON tavro.%I USING (session_key = tavro.session_key()) '
                       'WITH CHECK (session_key = tavro.session_key())', t);
    END LOOP;
END
$$;

-- Rows left by connections that no longer exist (with the owner's rights: it sees every row).
CREATE OR REPLACE FUNCTION tavro.limpa_sessoes_encerradas() RETURNS void
LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog AS $$
    DELETE FROM tavro.tavro_session_rows r WHERE NOT EXISTS
        (SELECT 1 FROM pg_stat_activity a WHERE r.session_key = a.pid::text || '@' || extract(epoch FROM a.backend_start)::text);
    DELETE FROM tavro.clausula_in_rows r WHERE NOT EXISTS
        (SELECT 1 FROM pg_stat_activity a WHERE r.session_key = a.pid::text || '@' || extract(epoch FROM a.backend_start)::text);
$$;

-- The installation's single configuration row; switches are read by column name.
CREATE TABLE IF NOT EXISTS tavro.config_tavro (
    id_config numeric(1) NOT NULL DEFAULT 1,
    CONSTRAINT pk_config_tavro PRIMARY KEY (id_config),
    CONSTRAINT ck_config_tavro_unica CHECK (id_config = 1)
);
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS codigo_pais_empresa numeric(4) DEFAULT 55;
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS codigo_cooperativa numeric(10);
INSERT INTO tavro.config_tavro (id_config) VALUES (1) ON CONFLICT DO NOTHING;

-- Date and number conventions of the session.
CREATE OR REPLACE FUNCTION tavro.set_nls_parameters() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM set_config('DateStyle', 'ISO, DMY', false);
    PERFORM set_config('lc_numeric', 'C', false);
END
$$;

-- Application role enabled with its password (SET ROLE ... IDENTIFIED BY): the password's hash is
-- stored here; the password itself is a setting of the installation.
CREATE TABLE IF NOT EXISTS tavro.senha_role (
    role_name  varchar(63) NOT NULL,
    senha_hash text NOT NULL,
    CONSTRAINT pk_senha_role PRIMARY KEY (role_name)
);
REVOKE ALL ON tavro.senha_role FROM PUBLIC;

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
