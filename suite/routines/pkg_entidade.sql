-- Package pkg_entidade: the entity registry.

-- Turns a pending pre-registration into an entity (with the pre-registration's data and the
-- session's user) and records the entity in it. Refuses a pre-registration that is not pending.
CREATE OR REPLACE FUNCTION pkg_entidade.efetivar_pre_cadastro_cliente(p_id numeric) RETURNS numeric
LANGUAGE plpgsql AS $$
DECLARE
    p tavro_ven.entidade_pre_cadastro%ROWTYPE;
    v_id numeric;
BEGIN
    SELECT * INTO p FROM tavro_ven.entidade_pre_cadastro WHERE id_entidade_pre_cadastro = p_id FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Pré cadastro % não encontrado.', p_id;
    END IF;
    IF p.situacao IS DISTINCT FROM 'P' OR p.id_entidade IS NOT NULL THEN
        RAISE EXCEPTION 'Pré cadastro % não está pendente.', p_id;
    END IF;
    v_id := nextval('tavro_ven.sq_entidade');
    INSERT INTO tavro_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, endereco, numero,
                                    complemento_endereco, bairro, cidade, cep, uf, e_mail, caixa_postal, fone, fax,
                                    celular, contato, tipo_entidade, cpf_cnpj, rg_inscricao, inscricao_municipal,
                                    data_nascimento, observacao, id_pais, aprovacao, data_cadastro, usuario, ativa)
    VALUES (v_id, v_id, p.razao_social, p.fantasia, p.endereco, p.endereco_numero, p.endereco_complemento,
            p.endereco_bairro, p.cidade, p.cep, p.uf, p.e_mail, p.caixa_postal, p.fone, p.fax, p.celular, p.contato,
            p.tipo_entidade, p.cpf_cnpj, p.rg_inscricao, p.inscricao_municipal, p.data_nascimento, p.observacao,
            p.id_pais, 'S', current_date, upper(session_user), 1);
    UPDATE tavro_ven.entidade_pre_cadastro
       SET id_entidade = v_id, data_efetivacao = now(), usuario_criacao_efetiva = upper(session_user)
     WHERE id_entidade_pre_cadastro = p_id;
    RETURN v_id;
END
$$;

-- The modulo-11 check digit of a foreign taxpayer number's digits: weights 2 to 11 from the right,
-- repeating; a remainder of 0 or 1 gives 0, else 11 minus the remainder. Null without digits.
CREATE OR REPLACE FUNCTION pkg_entidade.pa_calcular_dv_11_a(p_numero text) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    d text := tavro.so_numero(p_numero);
    peso int := 2;
    soma int := 0;
    resto int;
BEGIN
    IF d = '' THEN
        RETURN NULL;
    END IF;
    FOR i IN REVERSE length(d)..1 LOOP
        soma := soma + substr(d, i, 1)::int * peso;
        peso := CASE WHEN peso = 11 THEN 2 ELSE peso + 1 END;
    END LOOP;
    resto := soma % 11;
    RETURN CASE WHEN resto > 1 THEN 11 - resto ELSE 0 END;
END
$$;
