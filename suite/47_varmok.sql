-- What varmok's outbound form reads beyond the first half: the reduction of an ICMS group's item,
-- the order's body observation, and the exchange-rate chain of an export order (container of the
-- order, its invoice, the sales order and the currency index).
ALTER TABLE tavro_ven.item_grupo_icms ADD COLUMN IF NOT EXISTS reducao numeric(7,2);
ALTER TABLE tavro_ven.pedido ADD COLUMN IF NOT EXISTS observacao_corpo_nota varchar(2000);

CREATE TABLE IF NOT EXISTS tavro_fin.indice (
    codigo_indice   numeric(6) NOT NULL,
    descricao       varchar(60),
    CONSTRAINT pk_fin_indice PRIMARY KEY (codigo_indice)
);
CREATE TABLE IF NOT EXISTS tavro_ven.ordem_venda (
    id_ordem_venda  numeric(10) NOT NULL,
    codigo_moeda    numeric(6),
    CONSTRAINT pk_ordem_venda PRIMARY KEY (id_ordem_venda)
);
CREATE TABLE IF NOT EXISTS tavro_ven.invoice (
    id_invoice      numeric(10) NOT NULL,
    id_ordem_venda  numeric(10),
    CONSTRAINT pk_invoice PRIMARY KEY (id_invoice)
);
CREATE TABLE IF NOT EXISTS tavro_ven.container (
    id_container        numeric(10) NOT NULL,
    id_invoice          numeric(10),
    sequencial_pedido   numeric(10),
    valor_taxa_cambio   numeric(15,4),
    CONSTRAINT pk_container PRIMARY KEY (id_container)
);
CREATE TABLE IF NOT EXISTS tavro_ven.container_produto (
    id_container_produto    numeric(10) NOT NULL,
    id_container            numeric(10),
    CONSTRAINT pk_container_produto PRIMARY KEY (id_container_produto)
);
