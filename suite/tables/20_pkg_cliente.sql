-- Package pkg_cliente: its stand-in table of credit, debt and pending orders per customer.

CREATE TABLE IF NOT EXISTS pkg_cliente.credito_cliente (
    codigo_cliente numeric(10) NOT NULL,
    CONSTRAINT pk_credito_cliente PRIMARY KEY (codigo_cliente)
);
ALTER TABLE pkg_cliente.credito_cliente ADD COLUMN IF NOT EXISTS limite_credito numeric(15,2);
ALTER TABLE pkg_cliente.credito_cliente ADD COLUMN IF NOT EXISTS valor_debito numeric(15,2);
ALTER TABLE pkg_cliente.credito_cliente ADD COLUMN IF NOT EXISTS pedidos_pendentes numeric(15,2);
ALTER TABLE pkg_cliente.credito_cliente ADD COLUMN IF NOT EXISTS descricao_situacao varchar(60);
