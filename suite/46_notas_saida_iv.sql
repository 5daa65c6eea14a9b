-- What the forms of serquim and altobor read beyond the other outbound forms: the loading order of
-- an order within its load, the order's representative's phone, the customer's trade name, the
-- item's ICMS base. The body rows of the outbound forms: the order's delivery place and the note's
-- discounts of the ICMS exemption, PIS and COFINS.
ALTER TABLE tavro_ven.pedido ADD COLUMN IF NOT EXISTS ordem_carregamento numeric(4);
ALTER TABLE tavro_ven.pedido ADD COLUMN IF NOT EXISTS sequencial_categoria_pedido numeric(10);
ALTER TABLE tavro_ven.representante ADD COLUMN IF NOT EXISTS fone varchar(20);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS nome_fantasia varchar(100);
ALTER TABLE tavro_ven.item_saida_produto ADD COLUMN IF NOT EXISTS base_calculo numeric(15,2);
ALTER TABLE tavro_ven.categoria_pedido ADD COLUMN IF NOT EXISTS venda_orgao_publico char(1);
ALTER TABLE tavro_ven.produto ADD COLUMN IF NOT EXISTS sequencial_grupo_icms numeric(10);
ALTER TABLE tavro_ven.item_grupo_icms ADD COLUMN IF NOT EXISTS sequencial_categoria_pedido numeric(10);
ALTER TABLE tavro_ven.item_grupo_icms ADD COLUMN IF NOT EXISTS destino numeric(4);
ALTER TABLE tavro_ven.item_grupo_icms ADD COLUMN IF NOT EXISTS aliquota numeric(7,2);
ALTER TABLE tavro_ven.item_grupo_icms ADD COLUMN IF NOT EXISTS reducao numeric(7,2);
ALTER TABLE tavro_ven.item_grupo_icms ADD COLUMN IF NOT EXISTS codigo_natureza_operacao varchar(20);
ALTER TABLE tavro_mat.estado ADD COLUMN IF NOT EXISTS codigo_regiao_uf numeric(4);
ALTER TABLE tavro_fis.tributacao_saida ADD COLUMN IF NOT EXISTS observacoes varchar(100);
ALTER TABLE tavro_ven.pedido ADD COLUMN IF NOT EXISTS sequencial_local_entrega numeric(12);
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS desconto_icms numeric(15,2);
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS desconto_pis numeric(15,2);
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS desconto_cofins numeric(15,2);
