-- Routines and views of schema tavro_fin: title renumbering, price indexes, the customer and its
-- occurrences as the screens read them.

-- Gives the order's titles that belong to the note or to no note the note's number followed by the
-- part of their old number from its first '-' on (nothing when the old number has none).
-- p_sem_adiantamento: only the relations that are not advance titles.
CREATE OR REPLACE FUNCTION tavro_fin.renumera_titulos_nota(p_nota numeric, p_pedido numeric,
                                                          p_nota_saida numeric,
                                                          p_sem_adiantamento boolean DEFAULT false)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    v_linhas integer;
BEGIN
    UPDATE tavro_fin.titulo_receber t
       SET numero_titulo = trunc(p_nota)::bigint::text ||
                           CASE WHEN strpos(t.numero_titulo, '-') > 0
                                THEN substr(t.numero_titulo, strpos(t.numero_titulo, '-')) ELSE '' END
     WHERE t.sequencial_titulo_receber IN
           (SELECT r.sequencial_titulo_receber
              FROM tavro_fin.relacionamento_titulo_receber r
             WHERE r.sequencial_pedido = p_pedido
               AND (r.sequencial_nota_saida = p_nota_saida OR r.sequencial_nota_saida IS NULL)
               AND (NOT p_sem_adiantamento OR r.titulo_adiantamento = 0));
    GET DIAGNOSTICS v_linhas = ROW_COUNT;
    RETURN v_linhas;
END
$$;

-- Gives a note's titles the note's number followed by the part of their old number from its
-- first '-' on (the number alone when there is none).
CREATE OR REPLACE FUNCTION tavro_fin.renumera_titulos_nota_saida(p_nota numeric, p_nota_saida numeric)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    v_linhas integer;
BEGIN
    UPDATE tavro_fin.titulo_receber t
       SET numero_titulo = trunc(p_nota)::bigint::text ||
                           CASE WHEN strpos(t.numero_titulo, '-') > 0
                                THEN substr(t.numero_titulo, strpos(t.numero_titulo, '-')) ELSE '' END
     WHERE t.sequencial_titulo_receber IN
           (SELECT r.sequencial_titulo_receber
              FROM tavro_fin.relacionamento_titulo_receber r
             WHERE r.sequencial_nota_saida = p_nota_saida);
    GET DIAGNOSTICS v_linhas = ROW_COUNT;
    RETURN v_linhas;
END
$$;

-- The index's value on the base date (its latest value up to that date); 1 for the index 1.
-- An index without a value up to that date is an error, never a silent factor.
CREATE OR REPLACE FUNCTION tavro_fin.valor_indice(p_indice numeric, p_data timestamp) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v numeric;
BEGIN
    IF p_indice IS NULL OR p_indice = 1 THEN
        RETURN 1;
    END IF;
    SELECT iv.valor INTO v FROM tavro_fin.indice_valor iv
     WHERE iv.codigo_indice = p_indice AND iv.data <= p_data
     ORDER BY iv.data DESC LIMIT 1;
    IF v IS NULL THEN
        RAISE EXCEPTION 'Índice % sem valor até %.', p_indice, to_char(p_data, 'DD/MM/YYYY');
    END IF;
    RETURN v;
END;
$$;

-- ----- the customer as the screens read it
DROP VIEW IF EXISTS tavro_fin.v_cliente;
CREATE VIEW tavro_fin.v_cliente AS
SELECT c.*,
       rv.nome                AS descricao_regiao,
       sc.descricao           AS descricao_situacao,
       sc.codigo_situacao,
       se.descricao           AS descricao_setor_entrega,
       se.codigo_setor_entrega,
       CONCAT(cd.descricao, ' - ', cd.uf) AS descricao_cidade_regiao,
       tt.descricao           AS descricao_tipo_tabela,
       tc.codigo_tipo_cliente,
       tc.descricao           AS descricao_tipo_cliente,
       tc.detalhe             AS detalhe_tipo_cliente,
       ct.descricao           AS descricao_cliente_tamanho,
       ta.descricao           AS descricao_tipo_atendimento,
       cm.descricao           AS descricao_cliente_metragem,
       cf.descricao           AS descricao_cliente_funcionario,
       pv.descricao           AS descricao_publico_vendas,
       cv.descricao           AS descricao_canal_vendas,
       cn.nivel
  FROM tavro_fin.cliente c
  LEFT JOIN tavro_fin.regiao_venda rv ON rv.sequencial_regiao_venda = c.sequencial_regiao_venda
  LEFT JOIN tavro_fin.situacao_cliente sc ON sc.sequencial_situacao_cliente = c.sequencial_situacao_cliente
  LEFT JOIN tavro_ven.setor_entrega se ON se.id_setor_entrega = c.id_setor_entrega
  LEFT JOIN tavro_fin.cidade_regiao cr ON cr.id_cidade_regiao = c.id_cidade_regiao
  LEFT JOIN tavro_fin.cidade cd ON cd.id_cidade = cr.id_cidade
  LEFT JOIN tavro_ven.tipo_tabela tt ON tt.id_tipo_tabela = c.id_tipo_tabela
  LEFT JOIN tavro_fin.tipo_cliente tc ON tc.sequencial_tipo_cliente = c.sequencial_tipo_cliente
  LEFT JOIN tavro_ven.cliente_tamanho ct ON ct.id_cliente_tamanho = c.id_cliente_tamanho
  LEFT JOIN tavro_ven.tipo_atendimento ta ON ta.id_tipo_atendimento = c.id_tipo_atendimento
  LEFT JOIN tavro_ven.cliente_metragem cm ON cm.id_cliente_metragem = c.id_cliente_metragem
  LEFT JOIN tavro_ven.cliente_funcionarios cf ON cf.id_cliente_funcionarios = c.id_cliente_funcionarios
  LEFT JOIN tavro_ven.publico_vendas pv ON pv.id_publico_vendas = c.id_publico_vendas
  LEFT JOIN tavro_ven.canal_vendas cv ON cv.id_canal_vendas = c.id_canal_vendas
  LEFT JOIN tavro_ven.cliente_niveis cn ON cn.id_cliente_niveis = c.id_cliente_niveis;

-- The occurrences as the customer screen lists them (the files are read on demand).
CREATE OR REPLACE VIEW tavro_fin.v_ocorrencia_cliente AS
SELECT o.sequencial_ocorrencia_cliente, o.codigo_cliente, o.data, o.historico, o.data_agenda, o.tipo_ocorrencia,
       o.tipo_consulta, o.nome_arquivo, o.usuario, o.data_criacao
  FROM tavro_fin.ocorrencia_cliente o;
