-- Package pkg_conta_contabil: the ledger accounts.

-- The number of sub-accounts of an account.
CREATE OR REPLACE FUNCTION pkg_conta_contabil.possui_filhos(p_codigo numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT count(*)::numeric FROM tavro_fis.conta_contabil WHERE codigo_conta_pai = p_codigo
$$;
