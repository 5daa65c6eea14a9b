-- Package pkg_tavro: the current company of the session and the user's rights on a screen.

CREATE OR REPLACE FUNCTION pkg_tavro.set_empresa(p_empresa numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM set_config('tavro.empresa', p_empresa::text, false);
END
$$;

CREATE OR REPLACE FUNCTION pkg_tavro.get_empresa() RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT nullif(current_setting('tavro.empresa', true), '')::numeric
$$;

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
