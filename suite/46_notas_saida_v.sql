-- What the cambrio, valdrinense, gavesto and pradelo outbound forms read beyond the shared print
-- query: the order's promotional discount and date, the order category's ICMS rules on freight.

-- Percentage of the order's promotional discount (0: none) and the day the order was taken.
ALTER TABLE tavro_ven.pedido ADD COLUMN IF NOT EXISTS desconto_promocional numeric(7,4) NOT NULL DEFAULT 0;
ALTER TABLE tavro_ven.pedido ADD COLUMN IF NOT EXISTS data_pedido date;

-- categoria_serosa 1: the category's notes carry the freight in the ICMS base; calcula_icms_sobre_frete
-- 1: the ICMS of the freight is part of the note's ICMS; destaca_icms 0: the note prints no ICMS amount.
ALTER TABLE tavro_ven.categoria_pedido ADD COLUMN IF NOT EXISTS categoria_serosa numeric(1) NOT NULL DEFAULT 0;
ALTER TABLE tavro_ven.categoria_pedido ADD COLUMN IF NOT EXISTS calcula_icms_sobre_frete numeric(1) NOT NULL DEFAULT 0;
ALTER TABLE tavro_ven.categoria_pedido ADD COLUMN IF NOT EXISTS destaca_icms numeric(1) NOT NULL DEFAULT 1;

ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS sequencial_regiao_venda numeric(10);

-- The items of a load: the orders (and their notes) it carries, by kind ('GE' general, 'EX' extra).
CREATE TABLE IF NOT EXISTS tavro_ven.item_romaneio (
    sequencial_romaneio   numeric(12) NOT NULL,
    sequencial_pedido     numeric(12) NOT NULL,
    sequencial_nota_saida numeric(12),
    tipo_item             varchar(2) NOT NULL DEFAULT 'GE'
);
ALTER TABLE tavro_ven.item_romaneio ADD COLUMN IF NOT EXISTS sequencial_romaneio numeric(12);
ALTER TABLE tavro_ven.item_romaneio ADD COLUMN IF NOT EXISTS sequencial_pedido numeric(12);
ALTER TABLE tavro_ven.item_romaneio ADD COLUMN IF NOT EXISTS sequencial_nota_saida numeric(12);
ALTER TABLE tavro_ven.item_romaneio ADD COLUMN IF NOT EXISTS tipo_item varchar(2);
CREATE INDEX IF NOT EXISTS item_romaneio_nota ON tavro_ven.item_romaneio (sequencial_nota_saida);

-- The order's carrier (by sequencial_transportadora) and special discount; the load's plate.
ALTER TABLE tavro_ven.pedido ADD COLUMN IF NOT EXISTS sequencial_transportadora numeric(10);
ALTER TABLE tavro_ven.pedido ADD COLUMN IF NOT EXISTS desconto_especial numeric(7,4);
ALTER TABLE tavro_ven.romaneio ADD COLUMN IF NOT EXISTS placa_veiculo varchar(10);
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS desconto numeric(15,2);
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS sequencial_transportadora numeric(10);

-- The product's line, an item's own observation, the category's due rule ('A': on presentation).
ALTER TABLE tavro_ven.produto ADD COLUMN IF NOT EXISTS nome_linha varchar(60);
ALTER TABLE tavro_ven.item_saida_produto ADD COLUMN IF NOT EXISTS observacao_produto varchar(400);
ALTER TABLE tavro_ven.categoria_pedido ADD COLUMN IF NOT EXISTS regra_vencimento char(1);

-- Pradelo: the load's driver by name, the order items' lots and the product current-account entries
-- they moved (whose document takes the note number), the products under PIS/COFINS substitution.
ALTER TABLE tavro_ven.romaneio ADD COLUMN IF NOT EXISTS nome_motorista varchar(100);
ALTER TABLE tavro_ven.item_pedido ADD COLUMN IF NOT EXISTS sequencial_item_pedido numeric(12);
CREATE TABLE IF NOT EXISTS tavro_ven.item_pedido_lote (
    sequencial_item_pedido    numeric(12) NOT NULL,
    sequencial_conta_corrente numeric(12) NOT NULL
);
ALTER TABLE tavro_ven.item_pedido_lote ADD COLUMN IF NOT EXISTS sequencial_item_pedido numeric(12);
ALTER TABLE tavro_ven.item_pedido_lote ADD COLUMN IF NOT EXISTS sequencial_conta_corrente numeric(12);
CREATE TABLE IF NOT EXISTS tavro_ven.conta_corrente_produto (
    sequencial_conta_corrente numeric(12) NOT NULL,
    documento                 varchar(30),
    CONSTRAINT pk_conta_corrente_produto PRIMARY KEY (sequencial_conta_corrente)
);
ALTER TABLE tavro_ven.conta_corrente_produto ADD COLUMN IF NOT EXISTS documento varchar(30);
ALTER TABLE tavro_ven.produto ADD COLUMN IF NOT EXISTS substituicao_pis_cofins numeric(1) NOT NULL DEFAULT 0;
