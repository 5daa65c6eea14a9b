-- Schema tavro_fin: customers, receivable titles and their relation to orders and notes.

CREATE TABLE IF NOT EXISTS tavro_fin.cliente (
    codigo_cliente  numeric(10) NOT NULL,
    CONSTRAINT pk_cliente PRIMARY KEY (codigo_cliente)
);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS nome varchar(100);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS razao_social varchar(100);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS tipo_pessoa char(1);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS cgc varchar(20);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS inscricao_estadual varchar(20);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS endereco varchar(100);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS bairro varchar(60);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS cep varchar(10);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS cidade varchar(60);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS uf varchar(2);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS fone varchar(20);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS suframa varchar(20);
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS data_validade_suframa date;
ALTER TABLE tavro_fin.cliente ADD COLUMN IF NOT EXISTS id_entidade numeric(10);

CREATE SEQUENCE IF NOT EXISTS tavro_fin.seq_titulo_receber;

CREATE TABLE IF NOT EXISTS tavro_fin.titulo_receber (
    sequencial_titulo_receber numeric(12) NOT NULL DEFAULT nextval('tavro_fin.seq_titulo_receber'),
    numero_titulo             varchar(30) NOT NULL,
    data_vencimento           date,
    data_vencimento_original  date,
    valor                     numeric(15,2),
    situacao_duplicata        char(1) DEFAULT 'G',
    CONSTRAINT pk_titulo_receber PRIMARY KEY (sequencial_titulo_receber)
);

CREATE TABLE IF NOT EXISTS tavro_fin.relacionamento_titulo_receber (
    sequencial_titulo_receber numeric(12) NOT NULL,
    sequencial_pedido         numeric(12) NOT NULL,
    sequencial_nota_saida     numeric(12),
    titulo_adiantamento       numeric(1) NOT NULL DEFAULT 0,
    CONSTRAINT pk_relacionamento_titulo_receber PRIMARY KEY (sequencial_titulo_receber, sequencial_pedido),
    CONSTRAINT fk_rel_titulo_receber_titulo FOREIGN KEY (sequencial_titulo_receber)
        REFERENCES tavro_fin.titulo_receber (sequencial_titulo_receber)
);

-- Collection kinds; TIPO 'CO' is a bank slip.
CREATE TABLE IF NOT EXISTS tavro_fin.especie_cobranca (
    codigo_especie_cobranca numeric(6) NOT NULL,
    descricao               varchar(60),
    tipo                    varchar(2),
    CONSTRAINT pk_especie_cobranca PRIMARY KEY (codigo_especie_cobranca)
);

-- Gives the order's titles that belong to the note or to no note the note's number followed by the
-- part of their old number from its first '-' on (nothing when the old number has none).
-- p_sem_adiantamento: only the relations that are not advance titles.
CREATE OR REPLACE FUNCTION tavro_fin.renumera_titulos_nota(p_nota numeric, p_pedido numeric,
                                                          p_nota_saida numeric,
                                                          p_sem_adiantamento boolean DEFAULT false)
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
             WHERE r.sequencial_pedido = p_pedido
               AND (r.sequencial_nota_saida = p_nota_saida OR r.sequencial_nota_saida IS NULL)
               AND (NOT p_sem_adiantamento OR r.titulo_adiantamento = 0));
    GET DIAGNOSTICS v_linhas = ROW_COUNT;
    RETURN v_linhas;
END
$$;
