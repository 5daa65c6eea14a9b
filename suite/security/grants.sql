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

-- A clerk's login made without inheritance (NOINHERIT) holds no right of the role until it acts as
-- the role: it reaches the schema tavro and the two routines that prove the password and take the
-- role, no other routine, table or sequence of the suite.
GRANT USAGE ON SCHEMA tavro TO PUBLIC;
REVOKE EXECUTE ON ALL FUNCTIONS IN SCHEMA tavro FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tavro.set_role(text, text), tavro.prova_senha_role(text, text) TO PUBLIC;

SELECT tavro.protege_linhas();

-- A login that inherits the role's rights holds them without its password: row security keeps the
-- rows from it, not a table lock. Named at every install, for the administrator to alter.
DO $$
DECLARE
    v_logins text;
BEGIN
    SELECT string_agg(quote_ident(r.rolname), ', ' ORDER BY r.rolname) INTO v_logins
      FROM pg_roles r
     WHERE r.rolcanlogin AND NOT r.rolsuper AND r.rolname <> 'tavro_user'
       AND pg_has_role(r.oid, 'tavro_user', 'USAGE')
       AND NOT pg_has_role(r.oid, (SELECT nspowner FROM pg_namespace WHERE nspname = 'tavro'), 'USAGE');
    IF v_logins IS NOT NULL THEN
        RAISE WARNING 'logins that hold the rights of tavro_user without acting as it: %; make them NOINHERIT (ALTER ROLE name NOINHERIT)', v_logins;
    END IF;
END
$$;
