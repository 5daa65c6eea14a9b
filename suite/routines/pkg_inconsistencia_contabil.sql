-- Package pkg_inconsistencia_contabil: the inconsistencies of the last failed accounting posting.

CREATE OR REPLACE FUNCTION pkg_inconsistencia_contabil.grava_inconsistencia() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO tavro_fis.inconsistencia_contabilizacao
        (codigo_empresa, data, chave, especie, documento, descricao_erro)
    SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
      FROM tavro_fis.inconsistencia_contabilizacao_pendente;
END
$$;

CREATE OR REPLACE FUNCTION pkg_inconsistencia_contabil.zera_inconsistencia() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM tavro_fis.inconsistencia_contabilizacao_pendente;
END
$$;
