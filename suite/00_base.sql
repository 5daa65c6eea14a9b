-- Extensions, the suite's schemas and the application role.
CREATE EXTENSION IF NOT EXISTS orafce;
CREATE EXTENSION IF NOT EXISTS pgcrypto;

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
