-- Schema tavro_pdv: the point-of-sale module's parameters and export queue.

CREATE TABLE IF NOT EXISTS tavro_pdv.parametro_empresa (
    codigo_empresa numeric(6) NOT NULL,
    CONSTRAINT pk_pdv_parametro_empresa PRIMARY KEY (codigo_empresa)
);

-- ----- the point-of-sale module's export queue
CREATE TABLE IF NOT EXISTS tavro_pdv.tabela_base (
    id_tabela_base        numeric(10) NOT NULL,
    table_owner_veltrana  varchar(30) NOT NULL,
    table_name_veltrana   varchar(30) NOT NULL,
    CONSTRAINT pk_tabela_base PRIMARY KEY (id_tabela_base)
);
INSERT INTO tavro_pdv.tabela_base (id_tabela_base, table_owner_veltrana, table_name_veltrana)
VALUES (1, 'TAVRO_FIN', 'CLIENTE')
ON CONFLICT (id_tabela_base) DO NOTHING;

-- The source key is text: a customer's row carries its code as integer text.
CREATE TABLE IF NOT EXISTS tavro_pdv.tabela_exportar (
    id_tabela_exportar numeric(12) NOT NULL,
    id_tabela_base     numeric(10) NOT NULL REFERENCES tavro_pdv.tabela_base (id_tabela_base),
    chave              varchar(100) NOT NULL,
    CONSTRAINT pk_tabela_exportar PRIMARY KEY (id_tabela_exportar)
);

CREATE TABLE IF NOT EXISTS tavro_pdv.tabela_exportar_ponto_venda (
    id_tabela_exportar_ponto_venda numeric(12) NOT NULL,
    id_tabela_exportar             numeric(12) NOT NULL REFERENCES tavro_pdv.tabela_exportar (id_tabela_exportar),
    situacao_integracao            char(1),
    data_cancelamento              timestamp(0),
    usuario_cancelamento           varchar(60),
    CONSTRAINT pk_tabela_exportar_ponto_venda PRIMARY KEY (id_tabela_exportar_ponto_venda)
);
