-- What the standalone (manual) note forms read: the note's columns, its customer's entity and
-- rural property, carriers, postal codes and cities, customer kinds, title kinds, the ICMS groups'
-- texts and the fiscal values of a note. Shared tables are declared so that other files may add to
-- them in any order.

-- Position of a character in a text (0: absent), as the suite's function.
CREATE OR REPLACE FUNCTION tavro.pos(p_texto varchar, p_caracter varchar)
RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
    SELECT strpos(coalesce(p_texto, ''), coalesce(p_caracter, ''))::numeric
$$;

-- Whether the note forms are numbered elsewhere (0: the print run numbers them).
ALTER TABLE tavro.config_tavro ADD COLUMN IF NOT EXISTS controla_formulario numeric(1) DEFAULT 0;

-- The note.
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS codigo_fornecedor numeric(10);
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS desconto numeric(15,2);
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS observacoes_livros_fiscais varchar(500);
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS observacoes_adicionais varchar(2000);
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS prorrogacao_vencimento numeric(4);
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS desconto_valor numeric(15,2);
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS sequencial_lancamento numeric(12);
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS sequencial_categoria_pedido numeric(10);
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS valor_ipi numeric(15,2);
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS aliquota_icms numeric(7,2);

-- Service items of a manual note.
ALTER TABLE tavro_mat.item_nota_servico ADD COLUMN IF NOT EXISTS inss numeric(15,2);
ALTER TABLE tavro_mat.item_nota_servico ADD COLUMN IF NOT EXISTS irrf numeric(15,2);
ALTER TABLE tavro_mat.item_nota_servico ADD COLUMN IF NOT EXISTS ipi numeric(7,2);
ALTER TABLE tavro_mat.item_nota_servico ADD COLUMN IF NOT EXISTS ipi_valor numeric(15,2);
ALTER TABLE tavro_mat.item_nota_servico ADD COLUMN IF NOT EXISTS icms numeric(7,2);
ALTER TABLE tavro_mat.item_nota_servico ADD COLUMN IF NOT EXISTS iss numeric(15,2);
ALTER TABLE tavro_mat.item_nota_servico ADD COLUMN IF NOT EXISTS tipo varchar(2);
ALTER TABLE tavro_mat.item_nota_servico ADD COLUMN IF NOT EXISTS codigo_situacao_tributaria varchar(3);

-- States and their regions.
CREATE TABLE IF NOT EXISTS tavro_mat.estado (
    uf varchar(2) NOT NULL,
    CONSTRAINT pk_estado PRIMARY KEY (uf)
);
ALTER TABLE tavro_mat.estado ADD COLUMN IF NOT EXISTS codigo_regiao_uf numeric(4);

-- Customers.
CREATE TABLE IF NOT EXISTS tavro_fin.tipo_cliente (
    sequencial_tipo_cliente numeric(10) NOT NULL,
    CONSTRAINT pk_tipo_cliente PRIMARY KEY (sequencial_tipo_cliente)
);
ALTER TABLE tavro_fin.tipo_cliente ADD COLUMN IF NOT EXISTS descricao varchar(60);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS sequencial_tipo_cliente numeric(10);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS sequencial_modelo_rotulo numeric(10);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS sequencial_regiao_venda numeric(10);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS nome_fantazia varchar(60);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS e_mail varchar(100);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS fax varchar(20);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS cep_cobranca varchar(10);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS cidade_cobranca varchar(60);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS caixa_postal varchar(20);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS endereco_cobranca varchar(100);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS numero_cobranca varchar(10);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS bairro_cobranca varchar(60);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS uf_cobranca varchar(2);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS e_mail_cobranca varchar(100);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS fone_cobranca varchar(20);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS fax_cobranca varchar(20);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS caixa_postal_cobranca varchar(20);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS cgc_matriz varchar(20);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS codigo_conta_contabil numeric(10);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS limite_credito numeric(15,2);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS ponto_referencia varchar(100);
ALTER TABLE tavro_ven.entidade ADD COLUMN IF NOT EXISTS numero varchar(10);

-- Postal codes and cities.
CREATE TABLE IF NOT EXISTS tavro_fin.cidade (
    id_cidade numeric(10) NOT NULL,
    CONSTRAINT pk_cidade PRIMARY KEY (id_cidade)
);
ALTER TABLE tavro_fin.cidade ADD COLUMN IF NOT EXISTS descricao varchar(60);
ALTER TABLE tavro_fin.cidade ADD COLUMN IF NOT EXISTS uf varchar(2);
CREATE TABLE IF NOT EXISTS tavro_fin.cep (
    cep varchar(10) NOT NULL,
    CONSTRAINT pk_cep PRIMARY KEY (cep)
);
ALTER TABLE tavro_fin.cep ADD COLUMN IF NOT EXISTS codigo_cidade numeric(10);

-- A producer's rural property a note may be addressed to.
CREATE TABLE IF NOT EXISTS tavro_pec.propriedade_rural (
    id_propriedade_rural numeric(12) NOT NULL,
    CONSTRAINT pk_pec_propriedade_rural PRIMARY KEY (id_propriedade_rural)
);
ALTER TABLE tavro_pec.propriedade_rural ADD COLUMN IF NOT EXISTS endereco varchar(100);
ALTER TABLE tavro_pec.propriedade_rural ADD COLUMN IF NOT EXISTS numero varchar(10);
ALTER TABLE tavro_pec.propriedade_rural ADD COLUMN IF NOT EXISTS cep varchar(10);
ALTER TABLE tavro_pec.propriedade_rural ADD COLUMN IF NOT EXISTS inscricao_produtor varchar(20);

-- Carriers: the columns the note forms print.
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS numero varchar(10);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS bairro varchar(60);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS cep varchar(10);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS telefone varchar(20);
ALTER TABLE tavro_ven.transportadora ADD COLUMN IF NOT EXISTS fax varchar(20);

-- Products: the weight unit and the ICMS group of the standalone forms.
ALTER TABLE tavro_ven.produto ADD COLUMN IF NOT EXISTS codigo_unidade_peso varchar(5);
ALTER TABLE tavro_ven.produto ADD COLUMN IF NOT EXISTS classificacao_fiscal varchar(10);
ALTER TABLE tavro_ven.produto ADD COLUMN IF NOT EXISTS sequencial_grupo_icms numeric(10);

-- ICMS groups and the texts a note of a category prints for a destination and tax situation.
CREATE TABLE IF NOT EXISTS tavro_ven.grupo_icms (
    sequencial_grupo_icms numeric(10) NOT NULL,
    CONSTRAINT pk_ven_grupo_icms PRIMARY KEY (sequencial_grupo_icms)
);
ALTER TABLE tavro_ven.grupo_icms ADD COLUMN IF NOT EXISTS descricao varchar(60);
CREATE TABLE IF NOT EXISTS tavro_ven.item_grupo_icms (
    sequencial_grupo_icms numeric(10) NOT NULL
);
ALTER TABLE tavro_ven.item_grupo_icms ADD COLUMN IF NOT EXISTS sequencial_categoria_pedido numeric(10);
ALTER TABLE tavro_ven.item_grupo_icms ADD COLUMN IF NOT EXISTS destino numeric(4);
ALTER TABLE tavro_ven.item_grupo_icms ADD COLUMN IF NOT EXISTS codigo_situacao_tributaria varchar(3);
ALTER TABLE tavro_ven.item_grupo_icms ADD COLUMN IF NOT EXISTS observacao varchar(1000);

-- Title kinds.
CREATE TABLE IF NOT EXISTS tavro_fin.especie_titulo (
    sequencial_especie_titulo numeric(10) NOT NULL,
    CONSTRAINT pk_especie_titulo PRIMARY KEY (sequencial_especie_titulo)
);
ALTER TABLE tavro_fin.especie_titulo ADD COLUMN IF NOT EXISTS descricao varchar(60);
ALTER TABLE tavro_fin.titulo_receber ADD COLUMN IF NOT EXISTS sequencial_especie_titulo numeric(10);

-- Tax lines: the full observation text.
ALTER TABLE tavro_fis.tributacao_saida ADD COLUMN IF NOT EXISTS observacoes varchar(100);

-- Gives a note's titles the note's number followed by the part of their old number from its
-- first '-' on (the number alone when there is none).
CREATE OR REPLACE FUNCTION tavro_fin.renumera_titulos_nota_saida(p_nota numeric, p_nota_saida numeric)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    v_linhas integer;
BEGIN
    UPDATE tavro_fin.titulo_receber t
       SET numero_titulo = trunc(p_nota)::bigint::text ||
                           CASE WHEN strpos(t.numero_titulo, '-') > 0
                                THEN substr(t.numero_titulo, strpos(t.numero_titulo, '-')) ELSE '' END
     WHERE t.sequencial_titulo_receber IN
           (SELECT r.sequencial_titulo_receber
              FROM tavro_fin.relacionamento_titulo_receber r
             WHERE r.sequencial_nota_saida = p_nota_saida);
    GET DIAGNOSTICS v_linhas = ROW_COUNT;
    RETURN v_linhas;
END
$$;

-- The fiscal values of a note, from what the note stores.
CREATE OR REPLACE FUNCTION tavro_ven.codigo_natureza(p_nota numeric) RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT codigo_natureza_operacao FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = p_nota
$$;
CREATE OR REPLACE FUNCTION tavro_ven.descricao_natureza(p_nota numeric) RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT descricao_natureza_operacao FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = p_nota
$$;
CREATE OR REPLACE FUNCTION tavro_fis.aliquota_icms(p_nota numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce(aliquota_icms, 0) FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = p_nota
$$;
CREATE OR REPLACE FUNCTION tavro_fis.base_icms(p_nota numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce(base_icms, 0) FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = p_nota
$$;
CREATE OR REPLACE FUNCTION tavro_fis.valor_icms(p_nota numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce(imposto_icms, 0) FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = p_nota
$$;
CREATE OR REPLACE FUNCTION tavro_fis.base_icms_substituicao(p_nota numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce(base_icms_substituicao, 0) FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = p_nota
$$;
CREATE OR REPLACE FUNCTION tavro_fis.valor_icms_substituicao(p_nota numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce(imposto_icms_substituicao, 0) FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = p_nota
$$;
CREATE OR REPLACE FUNCTION tavro_fis.valor_ipi(p_nota numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce(valor_total_ipi, 0) FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = p_nota
$$;

-- Discounts of a note (TIPO 'PR' promotional, 'ES' special, 'CO' granted, 'TR' promotional **).
CREATE TABLE IF NOT EXISTS tavro_mat.nota_saida_desconto (
    sequencial_nota_saida numeric(12) NOT NULL
);
ALTER TABLE tavro_mat.nota_saida_desconto ADD COLUMN IF NOT EXISTS tipo varchar(2);
ALTER TABLE tavro_mat.nota_saida_desconto ADD COLUMN IF NOT EXISTS percentual numeric(7,2);
ALTER TABLE tavro_mat.nota_saida_desconto ADD COLUMN IF NOT EXISTS valor numeric(15,2);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS numero varchar(10);
ALTER TABLE tavro_ven.categoria_pedido ADD COLUMN IF NOT EXISTS venda_orgao_publico char(1);
