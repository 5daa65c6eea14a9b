-- Standalone notes, fourth file: what the serquim form reads beyond the earlier files (the item's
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

-- What the tipomax form reads: the note's payment condition and billing kind, the tax observations
-- of the natures of operation.
ALTER TABLE tavro_ven.condicao_pagamento ADD COLUMN IF NOT EXISTS sequencial_condicao_pagamento numeric(10);
CREATE UNIQUE INDEX IF NOT EXISTS condicao_pagamento_sequencial ON tavro_ven.condicao_pagamento (sequencial_condicao_pagamento);
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS sequencial_condicao_pagamento numeric(10);
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS id_especie_cobranca numeric(10);

CREATE TABLE IF NOT EXISTS tavro_mat.observacao_imposto (
    sequencial_natureza_operacao varchar(20) NOT NULL,
    codigo_tipo_imposto          numeric(2) NOT NULL,
    observacao                   varchar(1000),
    CONSTRAINT pk_observacao_imposto PRIMARY KEY (sequencial_natureza_operacao, codigo_tipo_imposto)
);
