-- Routines and views of schema tavro_ven: the nature of operation of a note, the e-mail kinds.

-- The nature of operation of a note, from what the note stores.
CREATE OR REPLACE FUNCTION tavro_ven.codigo_natureza(p_nota numeric) RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT codigo_natureza_operacao FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = p_nota
$$;

CREATE OR REPLACE FUNCTION tavro_ven.descricao_natureza(p_nota numeric) RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT descricao_natureza_operacao FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = p_nota
$$;

CREATE OR REPLACE VIEW tavro_ven.v_tipo_email AS
    SELECT codigo::varchar(2) AS codigo, descricao::varchar(40) AS descricao
      FROM (VALUES ('FA', 'Faturamento'), ('CO', 'Comercial'), ('FI', 'Financeiro'), ('NF', 'Nota Fiscal'))
           AS t (codigo, descricao);

-- An agent's grouping (0 wholesale, 1 retail): its row updated, or made when it has none.
CREATE OR REPLACE FUNCTION tavro_ven.atualiza_agrupamento_agente(p_codigo_representante numeric, p_tipo_agrupamento numeric)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    UPDATE tavro_ven.agrupamento_agente
       SET tipo_agrupamento = p_tipo_agrupamento
     WHERE codigo_representante = p_codigo_representante;
    IF NOT FOUND THEN
        INSERT INTO tavro_ven.agrupamento_agente (id_agrupamento_agente, codigo_representante, tipo_agrupamento)
        VALUES (nextval('tavro_ven.sq_agrupamento_agente'), p_codigo_representante, p_tipo_agrupamento);
    END IF;
END
$$;
