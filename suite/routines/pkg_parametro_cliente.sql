-- Package pkg_parametro_cliente: the customer's ledger account per company.

-- 'S' when the customer has its own account for the company.
CREATE OR REPLACE FUNCTION pkg_parametro_cliente.existe_conta_contabil_cliente(p_codigo_empresa numeric, p_codigo_cliente numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM tavro_fis.parametro_cliente p
                              WHERE p.codigo_empresa = p_codigo_empresa AND p.codigo_cliente = p_codigo_cliente
                                AND p.codigo_conta_contabil IS NOT NULL) THEN 'S' ELSE 'N' END::varchar
$$;

-- 'S' when the customer row names a ledger account.
CREATE OR REPLACE FUNCTION pkg_parametro_cliente.existe_conta_vinculada(p_codigo_empresa numeric, p_codigo_cliente numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM tavro_fin.cliente c
                              WHERE c.codigo_cliente = p_codigo_cliente AND c.codigo_conta_contabil IS NOT NULL)
                THEN 'S' ELSE 'N' END::varchar
$$;

-- A new analytic account under the synthetic account numbered p_codigo_conta_sintetica: number
-- synthetic * 1000 + its next child, the customer's name, the synthetic account's type; given to
-- customers, named by the customer row and kept as the customer's account of the company. Answers
-- the new account's id.
DROP FUNCTION IF EXISTS pkg_parametro_cliente.insere_conta_analitica_cliente(numeric, numeric, numeric);
CREATE FUNCTION pkg_parametro_cliente.insere_conta_analitica_cliente(p_codigo_empresa numeric, p_codigo_cliente numeric,
                                                                               p_codigo_conta_sintetica numeric)
RETURNS numeric LANGUAGE plpgsql AS $$
DECLARE
    v_pai   tavro_fis.conta_contabil%ROWTYPE;
    v_nome  varchar(100);
    v_id    numeric;
    v_conta numeric;
BEGIN
    SELECT * INTO v_pai FROM tavro_fis.conta_contabil WHERE conta = p_codigo_conta_sintetica::text;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Conta sintética % não cadastrada.', p_codigo_conta_sintetica;
    END IF;
    SELECT razao_social INTO v_nome FROM tavro_fin.cliente WHERE codigo_cliente = p_codigo_cliente;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Cliente % não cadastrado.', p_codigo_cliente;
    END IF;
    v_id := nextval('tavro_fis.sq_conta_contabil');
    v_conta := p_codigo_conta_sintetica * 1000 + pkg_conta_contabil.possui_filhos(v_pai.codigo_conta_contabil) + 1;
    INSERT INTO tavro_fis.conta_contabil (codigo_conta_contabil, conta, descricao, ativa, codigo_conta_pai, classificacao,
                                          tipo_classificacao, codigo_empresa)
    VALUES (v_id, v_conta::text, v_nome, 1, v_pai.codigo_conta_contabil, v_conta::text, v_pai.tipo_classificacao, p_codigo_empresa);
    INSERT INTO tavro_fis.conta_contabil_cliente (codigo_conta_contabil) VALUES (v_id);
    UPDATE tavro_fin.cliente SET codigo_conta_contabil = v_id WHERE codigo_cliente = p_codigo_cliente;
    UPDATE tavro_fis.parametro_cliente SET codigo_conta_contabil = v_id
     WHERE codigo_empresa = p_codigo_empresa AND codigo_cliente = p_codigo_cliente;
    IF NOT FOUND THEN
        INSERT INTO tavro_fis.parametro_cliente (id_parametro_cliente, codigo_cliente, codigo_empresa, codigo_conta_contabil)
        VALUES (nextval('tavro_fis.sq_parametro_cliente'), p_codigo_cliente, p_codigo_empresa, v_id);
    END IF;
    RETURN v_id;
END
$$;
