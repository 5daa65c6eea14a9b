-- Package pkg_tavro: the current company of the session.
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
