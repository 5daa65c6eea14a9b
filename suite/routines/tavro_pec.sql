-- Views of schema tavro_pec: the code lists of the rancher screen (social-security indicator,
-- the monitoring service's document types and results).

CREATE OR REPLACE VIEW tavro_pec.v_indicador_aquisicao_pec AS
SELECT codigo, descricao FROM tavro_pec.indicador_aquisicao_pec;

CREATE OR REPLACE VIEW tavro_pec.v_tipo_doc_pecuarista_smgeo AS
SELECT codigo, descricao FROM tavro_pec.tipo_doc_pecuarista_smgeo;

CREATE OR REPLACE VIEW tavro_pec.v_result_doc_pecuarista_smgeo AS
SELECT codigo, descricao FROM tavro_pec.result_doc_pecuarista_smgeo;
