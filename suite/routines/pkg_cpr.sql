-- Package pkg_cpr: crop conversions of the credit simulator.

-- The whole units of the crop that the value buys at the latest quote on or before the base date;
-- 0 without a quote.
CREATE OR REPLACE FUNCTION pkg_cpr.converte_valor_unidade(p_id_cultura numeric, p_valor double precision, p_data_base timestamp)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT coalesce(trunc(p_valor::numeric / (SELECT q.valor_unidade
                                        FROM tavro_agr.cultura_cotacao q
                                       WHERE q.id_cultura = p_id_cultura
                                         AND q.data_cotacao <= p_data_base::date
                                       ORDER BY q.data_cotacao DESC
                                       LIMIT 1)), 0)
$$;
