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
