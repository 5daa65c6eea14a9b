-- Row security of the session tables, the application role's rights on every object of the suite's
-- schemas, and the row security that holds those rights back until the role's password was proved
-- (runs after every other file).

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

REVOKE ALL ON tavro.senha_role, tavro.sessao_role_rows FROM PUBLIC;

DO $$
DECLARE
    s text;
BEGIN
    FOR s IN SELECT nspname FROM pg_namespace
              WHERE nspname IN ('tavro', 'pkg_tavro', 'pkg_erro', 'oracle', 'public')
                 OR nspname LIKE 'tavro\_%' OR nspname LIKE 'pkg\_%'
    LOOP
        EXECUTE format('GRANT USAGE ON SCHEMA %I TO tavro_user', s);
        EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %I TO tavro_user', s);
        -- nextval and currval; setting a sequence back (setval) stays with the owner.
        EXECUTE format('GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA %I TO tavro_user', s);
        EXECUTE format('REVOKE UPDATE ON ALL SEQUENCES IN SCHEMA %I FROM tavro_user', s);
        EXECUTE format('GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA %I TO tavro_user', s);
    END LOOP;
    -- The role passwords' hashes stay with the owner; the session rows are reached through their
    -- views only.
    REVOKE ALL ON tavro.senha_role, tavro.sessao_role_rows FROM tavro_user;
    REVOKE ALL ON tavro.tavro_session_rows, tavro.clausula_in_rows FROM tavro_user;
    REVOKE ALL ON FUNCTION tavro.protege_linhas() FROM PUBLIC, tavro_user;
END
$$;

SELECT tavro.protege_linhas();
