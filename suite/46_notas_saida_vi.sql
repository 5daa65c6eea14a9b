-- The ICMS retained by tax substitution on each item of an outbound note: the item's ST base and the
-- retained amount (0 or NULL: the product has no retention). The host's item and observation queries
-- print a retention line per retained product.

ALTER TABLE tavro_ven.item_saida_produto ADD COLUMN IF NOT EXISTS base_icms_substituicao numeric(15,2);
ALTER TABLE tavro_ven.item_saida_produto ADD COLUMN IF NOT EXISTS valor_icms_substituicao numeric(15,2);
