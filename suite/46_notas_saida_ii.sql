-- The sales configuration that the second half of the outbound layouts reads: the printer port of
-- each invoicing type.
CREATE TABLE IF NOT EXISTS tavro_ven.tipo_faturamento (
    id_tipo_faturamento     numeric(6) NOT NULL,
    descricao               varchar(60),
    porta_impressora        varchar(60),
    CONSTRAINT pk_tipo_faturamento PRIMARY KEY (id_tipo_faturamento)
);
