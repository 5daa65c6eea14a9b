-- What the lisardo and pradelo return notes read beyond the other returns: the rural property of an
-- entry note, the products' material, line and observation, the batches of a returned item with
-- their current-account entries, and the batch numbers of an item.

-- The rural property recorded on an entry note (lisardo), with its document and phone.
ALTER TABLE tavro_mat.nota_entrada ADD COLUMN IF NOT EXISTS id_propriedade_rural numeric(12);
ALTER TABLE tavro_mat.nota_entrada ADD COLUMN IF NOT EXISTS uso_interno varchar(2000);
ALTER TABLE tavro_coop.propriedade_rural ADD COLUMN IF NOT EXISTS cnpj varchar(20);
ALTER TABLE tavro_coop.propriedade_rural ADD COLUMN IF NOT EXISTS telefone varchar(20);

-- Product lines, and the material a product is packed from (its family and group: tavro_mat.familia
-- and tavro_mat.grupo).
CREATE TABLE IF NOT EXISTS tavro_ven.linha (
    sequencial_linha numeric(10) NOT NULL,
    CONSTRAINT pk_linha PRIMARY KEY (sequencial_linha)
);
ALTER TABLE tavro_ven.linha ADD COLUMN IF NOT EXISTS descricao varchar(60);

CREATE TABLE IF NOT EXISTS tavro_mat.material (
    codigo_material numeric(10) NOT NULL,
    CONSTRAINT pk_material PRIMARY KEY (codigo_material)
);
ALTER TABLE tavro_mat.material ADD COLUMN IF NOT EXISTS codigo_unidade_medida varchar(5);
ALTER TABLE tavro_mat.material ADD COLUMN IF NOT EXISTS codigo_familia numeric(10);
ALTER TABLE tavro_mat.material ADD COLUMN IF NOT EXISTS codigo_grupo numeric(10);

ALTER TABLE tavro_ven.produto ADD COLUMN IF NOT EXISTS codigo_material numeric(10);
ALTER TABLE tavro_ven.produto ADD COLUMN IF NOT EXISTS quantidade_caixa numeric(10,3);
ALTER TABLE tavro_ven.produto ADD COLUMN IF NOT EXISTS sequencial_linha numeric(10);
ALTER TABLE tavro_ven.produto ADD COLUMN IF NOT EXISTS observacao varchar(200);

-- The product current account: one entry per stock movement, with the document that made it.
CREATE TABLE IF NOT EXISTS tavro_ven.conta_corrente_produto (
    sequencial_conta_corrente numeric(12) NOT NULL,
    CONSTRAINT pk_conta_corrente_produto PRIMARY KEY (sequencial_conta_corrente)
);
ALTER TABLE tavro_ven.conta_corrente_produto ADD COLUMN IF NOT EXISTS documento numeric(12);

-- The batches of a returned item, each with the current-account entry of its movement.
CREATE TABLE IF NOT EXISTS tavro_ven.devolucao_cliente_item_lote (
    id_devolucao_cliente_item_lote numeric(12) NOT NULL,
    CONSTRAINT pk_devolucao_cliente_item_lote PRIMARY KEY (id_devolucao_cliente_item_lote)
);
ALTER TABLE tavro_ven.devolucao_cliente_item_lote ADD COLUMN IF NOT EXISTS id_devolucao_cliente_item numeric(12);
ALTER TABLE tavro_ven.devolucao_cliente_item_lote ADD COLUMN IF NOT EXISTS sequencial_conta_corrente numeric(12);
ALTER TABLE tavro_ven.devolucao_cliente_item_lote ADD COLUMN IF NOT EXISTS numero_lote varchar(30);
CREATE INDEX IF NOT EXISTS devolucao_cliente_item_lote_item ON tavro_ven.devolucao_cliente_item_lote (id_devolucao_cliente_item);

-- The suite's package of the returned items: the batch numbers of an item, or null.
CREATE SCHEMA IF NOT EXISTS pkg_devolucao_cliente_item;
CREATE OR REPLACE FUNCTION pkg_devolucao_cliente_item.numero_lote(p_id_devolucao_cliente_item numeric) RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT string_agg(numero_lote, ', ' ORDER BY numero_lote)
      FROM tavro_ven.devolucao_cliente_item_lote
     WHERE id_devolucao_cliente_item = p_id_devolucao_cliente_item
$$;
