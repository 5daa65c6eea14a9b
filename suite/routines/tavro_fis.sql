-- Routines and views of schema tavro_fis: the suite's fiscal functions of a note, the CT-e units.

-- The fiscal values of a note, from what the note stores.
CREATE OR REPLACE FUNCTION tavro_fis.aliquota_icms(p_nota numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce(aliquota_icms, 0) FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = p_nota
$$;

CREATE OR REPLACE FUNCTION tavro_fis.base_icms(p_nota numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce(base_icms, 0) FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = p_nota
$$;

CREATE OR REPLACE FUNCTION tavro_fis.valor_icms(p_nota numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce(imposto_icms, 0) FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = p_nota
$$;

CREATE OR REPLACE FUNCTION tavro_fis.base_icms_substituicao(p_nota numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce(base_icms_substituicao, 0) FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = p_nota
$$;

CREATE OR REPLACE FUNCTION tavro_fis.valor_icms_substituicao(p_nota numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce(imposto_icms_substituicao, 0) FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = p_nota
$$;

CREATE OR REPLACE FUNCTION tavro_fis.valor_ipi(p_nota numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce(valor_total_ipi, 0) FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = p_nota
$$;

-- The ICMS-substitution base and amount of an entry note.
CREATE OR REPLACE FUNCTION tavro_fis.base_icms_substituicao_entr(p_sequencial numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT base_icms_substituicao FROM tavro_mat.nota_entrada WHERE sequencial_nota_entrada = p_sequencial
$$;

CREATE OR REPLACE FUNCTION tavro_fis.valor_icms_substituicao_entr(p_sequencial numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT valor_icms_substituicao FROM tavro_mat.nota_entrada WHERE sequencial_nota_entrada = p_sequencial
$$;

CREATE OR REPLACE VIEW tavro_fis.v_cte_unidade_medida AS
    SELECT codigo_unidade_medida, descricao FROM tavro_fis.cte_unidade_medida;

-- The EFD-Reinf process kinds as the rancher screen's processes read them.
CREATE OR REPLACE VIEW tavro_fis.v_reinf_tipo_processo AS
SELECT codigo, descricao FROM tavro_fis.reinf_tipo_processo;
