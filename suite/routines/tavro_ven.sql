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

-- The card bearers' mobile operators.
CREATE OR REPLACE VIEW tavro_ven.v_operadora_celular AS
    SELECT id::numeric(4) AS "ID", descricao::varchar(40) AS "Descrição"
      FROM (VALUES (1, 'Vivo'), (2, 'Claro'), (3, 'TIM'), (4, 'Oi'), (5, 'Outra'))
           AS t (id, descricao);
