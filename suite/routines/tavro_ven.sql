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

-- An agent's sales regions with their sector and names; the agent screen inserts, updates and
-- deletes the assignments (tavro_fin.regiao_representante) through it.
CREATE OR REPLACE VIEW tavro_ven.v_regiao_representante AS
    SELECT RR.sequencial_regiao_representant, RR.sequencial_regiao_venda, RR.codigo_representante,
           RV.sequencial_setor_venda, S.nome AS nome_setor, RV.nome AS nome_regiao
      FROM tavro_fin.regiao_representante RR
      LEFT JOIN tavro_fin.regiao_venda RV ON RV.sequencial_regiao_venda = RR.sequencial_regiao_venda
      LEFT JOIN tavro_fin.setor_venda S ON S.sequencial_setor_venda = RV.sequencial_setor_venda;

CREATE OR REPLACE FUNCTION tavro_ven.v_regiao_representante_escrita()
RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP = 'INSERT' THEN
        INSERT INTO tavro_fin.regiao_representante (sequencial_regiao_representant, codigo_representante, sequencial_regiao_venda)
        VALUES (NEW.sequencial_regiao_representant, NEW.codigo_representante, NEW.sequencial_regiao_venda);
        RETURN NEW;
    ELSIF TG_OP = 'UPDATE' THEN
        UPDATE tavro_fin.regiao_representante
           SET sequencial_regiao_representant = NEW.sequencial_regiao_representant,
               codigo_representante = NEW.codigo_representante,
               sequencial_regiao_venda = NEW.sequencial_regiao_venda
         WHERE sequencial_regiao_representant = OLD.sequencial_regiao_representant;
        RETURN NEW;
    END IF;
    DELETE FROM tavro_fin.regiao_representante WHERE sequencial_regiao_representant = OLD.sequencial_regiao_representant;
    RETURN OLD;
END
$$;

DROP TRIGGER IF EXISTS v_regiao_representante_escrita ON tavro_ven.v_regiao_representante;
CREATE TRIGGER v_regiao_representante_escrita INSTEAD OF INSERT OR UPDATE OR DELETE ON tavro_ven.v_regiao_representante
    FOR EACH ROW EXECUTE FUNCTION tavro_ven.v_regiao_representante_escrita();
