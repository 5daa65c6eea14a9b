-- Package pkg_erro: user messages for technical error texts. A text naming a known constraint
-- gets that constraint's message; any other text comes back as it is.

CREATE OR REPLACE FUNCTION pkg_erro.mensagem_erro(p_texto text) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce(
        (SELECT m.mensagem FROM tavro.mensagem_constraint m
          WHERE position(upper(m.constraint_name) IN upper(p_texto)) > 0
          ORDER BY length(m.constraint_name) DESC LIMIT 1),
        p_texto)
$$;
