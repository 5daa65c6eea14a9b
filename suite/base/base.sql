-- Extensions, the suite's schemas, the application role, the session key the session tables'
-- defaults call, and the adding of a constraint that older rows may not meet yet.

CREATE EXTENSION IF NOT EXISTS orafce;
CREATE EXTENSION IF NOT EXISTS pgcrypto;
CREATE EXTENSION IF NOT EXISTS btree_gist;

CREATE SCHEMA IF NOT EXISTS tavro;
CREATE SCHEMA IF NOT EXISTS pkg_tavro;
CREATE SCHEMA IF NOT EXISTS pkg_erro;
CREATE SCHEMA IF NOT EXISTS tavro_ven;
CREATE SCHEMA IF NOT EXISTS tavro_mat;
CREATE SCHEMA IF NOT EXISTS tavro_fin;
CREATE SCHEMA IF NOT EXISTS tavro_fis;
CREATE SCHEMA IF NOT EXISTS tavro_rh;
CREATE SCHEMA IF NOT EXISTS tavro_pec;
CREATE SCHEMA IF NOT EXISTS tavro_coop;
CREATE SCHEMA IF NOT EXISTS tavro_nfe;
CREATE SCHEMA IF NOT EXISTS tavro_pcp;
CREATE SCHEMA IF NOT EXISTS pkg_inconsistencia_contabil;
CREATE SCHEMA IF NOT EXISTS tavro_ger;
CREATE SCHEMA IF NOT EXISTS pkg_cliente;
CREATE SCHEMA IF NOT EXISTS tavro_agr;
CREATE SCHEMA IF NOT EXISTS pkg_devolucao_cliente_item;
CREATE SCHEMA IF NOT EXISTS tavro_fro;
CREATE SCHEMA IF NOT EXISTS pkg_entidade;
CREATE SCHEMA IF NOT EXISTS tavro_pdv;
CREATE SCHEMA IF NOT EXISTS pkg_conta_contabil;
CREATE SCHEMA IF NOT EXISTS pkg_parametro_cliente;
CREATE SCHEMA IF NOT EXISTS pkg_cpr;
CREATE SCHEMA IF NOT EXISTS pkg_objeto_custo_funcionario;
CREATE SCHEMA IF NOT EXISTS pkg_funcionario;
CREATE SCHEMA IF NOT EXISTS pkg_grupo_fornecedor;
CREATE SCHEMA IF NOT EXISTS pkg_parametro_fornecedor;

-- Roles are objects of the whole server: created once, shared by every database on it.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'tavro_user') THEN
        CREATE ROLE tavro_user NOLOGIN;
    END IF;
EXCEPTION WHEN insufficient_privilege OR duplicate_object THEN
    NULL;
END
$$;

-- The administrators: they see and set the staff's permissions.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'tavro_admin') THEN
        CREATE ROLE tavro_admin NOLOGIN;
    END IF;
EXCEPTION WHEN insufficient_privilege OR duplicate_object THEN
    NULL;
END
$$;

-- Identifies the current connection: its backend and the moment it started, so that a backend
-- number reused later never sees an earlier connection's rows. It runs with its owner's rights, so
-- it gives the same key whatever role the connection has switched to (pg_stat_activity hides the
-- start of a connection from a role that is not the connection's own).
CREATE OR REPLACE FUNCTION tavro.session_key() RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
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

-- Adds the named constraint (p_definicao: what follows its name) to p_tabela once. An older
-- database whose rows break it keeps installing: p_repetidas (a query giving each repeated key as
-- text) names them in a warning, and the constraint is added by the first install after they are
-- resolved.
CREATE OR REPLACE FUNCTION tavro.adiciona_restricao(p_tabela text, p_nome text, p_definicao text, p_repetidas text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    v_chaves text;
BEGIN
    IF EXISTS (SELECT 1 FROM pg_constraint WHERE conname = p_nome AND conrelid = p_tabela::regclass) THEN
        RETURN;
    END IF;
    EXECUTE format('SELECT string_agg(k, ''; '' ORDER BY k) FROM (%s) r(k)', p_repetidas) INTO v_chaves;
    IF v_chaves IS NOT NULL THEN
        RAISE WARNING '%: constraint % not added, repeated keys: %', p_tabela, p_nome, v_chaves;
        RETURN;
    END IF;
    EXECUTE format('ALTER TABLE %s ADD CONSTRAINT %I %s', p_tabela, p_nome, p_definicao);
END
$$;
