-- Schema tavro_pec: livestock properties, ranchers and livestock advisors.

-- A producer's rural property a note may be addressed to.
CREATE TABLE IF NOT EXISTS tavro_pec.propriedade_rural (
    id_propriedade_rural numeric(12) NOT NULL,
    CONSTRAINT pk_pec_propriedade_rural PRIMARY KEY (id_propriedade_rural)
);
ALTER TABLE tavro_pec.propriedade_rural ADD COLUMN IF NOT EXISTS endereco varchar(100);
ALTER TABLE tavro_pec.propriedade_rural ADD COLUMN IF NOT EXISTS numero varchar(10);
ALTER TABLE tavro_pec.propriedade_rural ADD COLUMN IF NOT EXISTS cep varchar(10);
ALTER TABLE tavro_pec.propriedade_rural ADD COLUMN IF NOT EXISTS inscricao_produtor varchar(20);
-- The note's own rural property, by its name in the address box.
ALTER TABLE tavro_pec.propriedade_rural ADD COLUMN IF NOT EXISTS descricao varchar(100);
ALTER TABLE tavro_pec.propriedade_rural ADD COLUMN IF NOT EXISTS bairro varchar(60);

CREATE TABLE IF NOT EXISTS tavro_pec.pecuarista (
    id_pecuarista numeric(10) NOT NULL,
    id_entidade   numeric(10) CONSTRAINT fk_pecuarista_entidade REFERENCES tavro_ven.entidade (id_entidade),
    cpf_cnpj      varchar(20),
    CONSTRAINT pk_pecuarista PRIMARY KEY (id_pecuarista)
);

-- The advisors' commission types.
CREATE TABLE IF NOT EXISTS tavro_pec.tipo_comissao (
    id_tipo_comissao numeric(10) NOT NULL,
    descricao        varchar(60),
    CONSTRAINT pk_tipo_comissao PRIMARY KEY (id_tipo_comissao)
);

CREATE SEQUENCE IF NOT EXISTS tavro_pec.sq_assessor_pecuario;
CREATE TABLE IF NOT EXISTS tavro_pec.assessor_pecuario (
    id_assessor_pecuario numeric(10) NOT NULL,
    id_entidade          numeric(10) CONSTRAINT fk_assessor_entidade REFERENCES tavro_ven.entidade (id_entidade),
    id_tipo_comissao     numeric(10),
    CONSTRAINT pk_assessor_pecuario PRIMARY KEY (id_assessor_pecuario)
);
ALTER TABLE tavro_pec.assessor_pecuario ADD COLUMN IF NOT EXISTS id_tipo_fechamento_comissao numeric(10);
