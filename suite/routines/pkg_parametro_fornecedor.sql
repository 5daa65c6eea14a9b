-- Package pkg_parametro_fornecedor: a supplier's ledger accounts.

-- 'S' when the supplier has an account of its own in the company, else 'N'.
CREATE OR REPLACE FUNCTION pkg_parametro_fornecedor.existe_conta_contabil_fornec(p_codigo_empresa numeric,
                                                                                 p_codigo_fornecedor numeric) RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM tavro_fis.parametro_fornecedor p
                              WHERE p.codigo_empresa = p_codigo_empresa
                                AND p.codigo_fornecedor = p_codigo_fornecedor
                                AND p.codigo_conta_contabil IS NOT NULL)
                THEN 'S' ELSE 'N' END
$$;

-- 'S' when the supplier row is linked to a ledger account, else 'N'.
CREATE OR REPLACE FUNCTION pkg_parametro_fornecedor.existe_conta_vinculada(p_codigo_empresa numeric,
                                                                           p_codigo_fornecedor numeric) RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM tavro_mat.fornecedor f
                              WHERE f.codigo_fornecedor = p_codigo_fornecedor
                                AND f.codigo_conta_contabil IS NOT NULL)
                THEN 'S' ELSE 'N' END
$$;

-- Creates the supplier's analytic account under the company's synthetic account numbered
-- p_conta_sintetica (its number the synthetic's followed by the supplier code, its description
-- the supplier's name), records it as the supplier's account in the company and links the
-- supplier row to it.
CREATE OR REPLACE FUNCTION pkg_parametro_fornecedor.insere_conta_analitica_fornec(p_codigo_empresa numeric,
                                                                                  p_codigo_fornecedor numeric,
                                                                                  p_conta_sintetica numeric) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    s tavro_fis.conta_contabil%ROWTYPE;
    v_nome varchar;
    v_codigo numeric;
BEGIN
    SELECT * INTO s FROM tavro_fis.conta_contabil c
     WHERE c.conta = p_conta_sintetica::text
       AND (c.codigo_empresa = p_codigo_empresa OR c.codigo_empresa IS NULL)
     ORDER BY c.codigo_empresa NULLS LAST
     LIMIT 1;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Conta sintética % não cadastrada.', p_conta_sintetica;
    END IF;
    SELECT razao_social INTO v_nome FROM tavro_mat.fornecedor WHERE codigo_fornecedor = p_codigo_fornecedor;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Fornecedor % não cadastrado.', p_codigo_fornecedor;
    END IF;
    v_codigo := nextval('tavro_fis.sq_conta_contabil');
    INSERT INTO tavro_fis.conta_contabil (codigo_conta_contabil, conta, descricao, ativa, codigo_conta_pai, tipo,
                                          classificacao, tipo_classificacao, codigo_empresa)
    VALUES (v_codigo, s.conta || p_codigo_fornecedor::text, substr(coalesce(v_nome, ''), 1, 100), 1,
            s.codigo_conta_contabil, 'A', s.classificacao, s.tipo_classificacao, p_codigo_empresa);
    INSERT INTO tavro_fis.parametro_fornecedor (id_parametro_fornecedor, codigo_fornecedor, codigo_empresa,
                                                codigo_conta_contabil)
    VALUES (nextval('tavro_fis.sq_parametro_fornecedor'), p_codigo_fornecedor, p_codigo_empresa, v_codigo);
    UPDATE tavro_mat.fornecedor SET codigo_conta_contabil = v_codigo WHERE codigo_fornecedor = p_codigo_fornecedor;
END
$$;
