-- Standalone notes, fourth part: what the serquim form reads beyond the earlier files (the item's
-- own operation code and ICMS base reduction, the configuration's IPI recovery, the tax
-- situations).

ALTER TABLE tavro_mat.item_nota_servico ADD COLUMN IF NOT EXISTS codigo_natureza_operacao numeric(6,1);
ALTER TABLE tavro_mat.item_nota_servico ADD COLUMN IF NOT EXISTS reducao_base_icms numeric(7,2);
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS recupera_ipi numeric(1) DEFAULT 0;

CREATE TABLE IF NOT EXISTS tavro_fis.situacao_tributaria (
    codigo_situacao_tributaria varchar(5) NOT NULL,
    descricao                  varchar(100),
    CONSTRAINT pk_situacao_tributaria PRIMARY KEY (codigo_situacao_tributaria)
);
