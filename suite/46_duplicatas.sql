-- Receivable titles as the duplicates and the bank slips read them, the collection kinds, price
-- indexes and the customer's billing address (CNPJs are written by tavro.formata_cnpj).

ALTER TABLE tavro_fin.titulo_receber ADD COLUMN IF NOT EXISTS numero_titulo_banco numeric(15);
ALTER TABLE tavro_fin.titulo_receber ADD COLUMN IF NOT EXISTS situacao char(1);
ALTER TABLE tavro_fin.titulo_receber ADD COLUMN IF NOT EXISTS data_baixa date;
ALTER TABLE tavro_fin.titulo_receber ADD COLUMN IF NOT EXISTS data_emissao date;
ALTER TABLE tavro_fin.titulo_receber ADD COLUMN IF NOT EXISTS desconto numeric(15,2);
ALTER TABLE tavro_fin.titulo_receber ADD COLUMN IF NOT EXISTS data_desconto date;
ALTER TABLE tavro_fin.titulo_receber ADD COLUMN IF NOT EXISTS codigo_indice numeric(6);

-- impressao_vencimento_fat 'O': slips show the first agreed due date. mora_diaria: percent a day.
ALTER TABLE tavro_fin.especie_cobranca ADD COLUMN IF NOT EXISTS impressao_vencimento_fat char(1);
ALTER TABLE tavro_fin.especie_cobranca ADD COLUMN IF NOT EXISTS mora_diaria numeric(9,4);
ALTER TABLE tavro_fin.especie_cobranca ADD COLUMN IF NOT EXISTS valor_minimo_boleto numeric(15,2);
ALTER TABLE tavro_fin.especie_cobranca ADD COLUMN IF NOT EXISTS taxa_adicional numeric(15,2);
ALTER TABLE tavro_fin.especie_cobranca ADD COLUMN IF NOT EXISTS observacao varchar(200);
ALTER TABLE tavro_fin.especie_cobranca ADD COLUMN IF NOT EXISTS codigo_banco numeric(4);

-- The customer's main number and billing address; its own daily late fee (percent).
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS utiliza_mora_diaria numeric(1) DEFAULT 0;
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS mora_diaria numeric(9,4);

-- Note lines of a title, in the order of sequencia.
CREATE TABLE IF NOT EXISTS tavro_fin.titulo_receber_observacao (
    sequencial_titulo_receber numeric(12) NOT NULL,
    sequencia                 numeric(4) NOT NULL,
    CONSTRAINT pk_titulo_receber_observacao PRIMARY KEY (sequencial_titulo_receber, sequencia)
);
ALTER TABLE tavro_fin.titulo_receber_observacao ADD COLUMN IF NOT EXISTS observacao1 varchar(100);
ALTER TABLE tavro_fin.titulo_receber_observacao ADD COLUMN IF NOT EXISTS observacao2 varchar(100);
ALTER TABLE tavro_fin.titulo_receber_observacao ADD COLUMN IF NOT EXISTS observacao3 varchar(100);
ALTER TABLE tavro_fin.titulo_receber_observacao ADD COLUMN IF NOT EXISTS observacao4 numeric(15,2);

-- Price indexes and their values by date.
CREATE TABLE IF NOT EXISTS tavro_fin.indice (
    codigo_indice numeric(6) NOT NULL,
    descricao     varchar(60),
    CONSTRAINT pk_indice PRIMARY KEY (codigo_indice)
);
CREATE TABLE IF NOT EXISTS tavro_fin.indice_valor (
    codigo_indice numeric(6) NOT NULL,
    data          date NOT NULL,
    valor         numeric(15,6) NOT NULL,
    CONSTRAINT pk_indice_valor PRIMARY KEY (codigo_indice, data),
    CONSTRAINT fk_indice_valor_indice FOREIGN KEY (codigo_indice) REFERENCES tavro_fin.indice (codigo_indice)
);

-- The index's value on the base date (its latest value up to that date); 1 for the index 1.
-- An index without a value up to that date is an error, never a silent factor.
CREATE OR REPLACE FUNCTION tavro_fin.valor_indice(p_indice numeric, p_data timestamp) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v numeric;
BEGIN
    IF p_indice IS NULL OR p_indice = 1 THEN
        RETURN 1;
    END IF;
    SELECT iv.valor INTO v FROM tavro_fin.indice_valor iv
     WHERE iv.codigo_indice = p_indice AND iv.data <= p_data
     ORDER BY iv.data DESC LIMIT 1;
    IF v IS NULL THEN
        RAISE EXCEPTION 'Índice % sem valor até %.', p_indice, to_char(p_data, 'DD/MM/YYYY');
    END IF;
    RETURN v;
END;
$$;

-- 'O': the duplicates show a title's first agreed due date.

-- Payment conditions and their instalments (days after the note's issue).
CREATE TABLE IF NOT EXISTS tavro_ven.condicao_pagamento (
    codigo_condicao_pagamento numeric(6) NOT NULL,
    descricao                 varchar(60),
    CONSTRAINT pk_condicao_pagamento PRIMARY KEY (codigo_condicao_pagamento)
);
CREATE TABLE IF NOT EXISTS tavro_ven.parcela_condicao (
    codigo_condicao_pagamento numeric(6) NOT NULL,
    parcela                   numeric(3) NOT NULL,
    quantidade_dias           numeric(4) NOT NULL,
    CONSTRAINT pk_parcela_condicao PRIMARY KEY (codigo_condicao_pagamento, parcela),
    CONSTRAINT fk_parcela_condicao FOREIGN KEY (codigo_condicao_pagamento)
        REFERENCES tavro_ven.condicao_pagamento (codigo_condicao_pagamento)
);
ALTER TABLE tavro_ven.pedido ADD COLUMN IF NOT EXISTS codigo_condicao_pagamento numeric(6);

-- Lisardo's duplicates: the abatement of a title, the rural property of a point-of-sale sale, the
-- collection instructions of a title and the contractual discount of an order's items.
ALTER TABLE tavro_fin.titulo_receber ADD COLUMN IF NOT EXISTS abatimento numeric(15,2);
ALTER TABLE tavro_fin.titulo_receber_observacao ADD COLUMN IF NOT EXISTS id_titulo_receber_observacao numeric(12);
CREATE TABLE IF NOT EXISTS tavro_fin.venda_pdv (
    sequencial_venda_pdv numeric(12) NOT NULL,
    id_propriedade_rural numeric(12),
    CONSTRAINT pk_venda_pdv PRIMARY KEY (sequencial_venda_pdv)
);
ALTER TABLE tavro_fin.relacionamento_titulo_receber ADD COLUMN IF NOT EXISTS sequencial_venda_pdv numeric(12);
CREATE TABLE IF NOT EXISTS tavro_fin.instrucao_cobranca (
    codigo_instrucao_cobranca numeric(6) NOT NULL,
    descricao                 varchar(100),
    campo_modificacao         char(1),
    CONSTRAINT pk_instrucao_cobranca PRIMARY KEY (codigo_instrucao_cobranca)
);
CREATE TABLE IF NOT EXISTS tavro_fin.instrucao_titulo (
    sequencial_titulo_receber numeric(12) NOT NULL,
    codigo_instrucao_cobranca numeric(6) NOT NULL,
    CONSTRAINT pk_instrucao_titulo PRIMARY KEY (sequencial_titulo_receber, codigo_instrucao_cobranca)
);
CREATE TABLE IF NOT EXISTS tavro_ven.item_pedido (
    id_item_pedido      numeric(12) NOT NULL,
    sequencial_pedido   numeric(12) NOT NULL,
    desconto_contratual numeric(7,4) DEFAULT 0,
    CONSTRAINT pk_item_pedido PRIMARY KEY (id_item_pedido)
);
ALTER TABLE tavro_ven.item_pedido ADD COLUMN IF NOT EXISTS id_item_pedido numeric(12);
ALTER TABLE tavro_ven.item_pedido ADD COLUMN IF NOT EXISTS desconto_contratual numeric(7,4) DEFAULT 0;
