-- Schema tavro_coop: cooperative members and the rural properties a note can be addressed to.

CREATE TABLE IF NOT EXISTS tavro_coop.propriedade_rural (
    id_propriedade_rural numeric(12) NOT NULL,
    CONSTRAINT pk_propriedade_rural PRIMARY KEY (id_propriedade_rural)
);
ALTER TABLE tavro_coop.propriedade_rural ADD COLUMN IF NOT EXISTS nome varchar(100);
ALTER TABLE tavro_coop.propriedade_rural ADD COLUMN IF NOT EXISTS endereco varchar(100);
ALTER TABLE tavro_coop.propriedade_rural ADD COLUMN IF NOT EXISTS bairro varchar(60);
ALTER TABLE tavro_coop.propriedade_rural ADD COLUMN IF NOT EXISTS cnpj_cpf varchar(20);
ALTER TABLE tavro_coop.propriedade_rural ADD COLUMN IF NOT EXISTS inscricao_estadual varchar(20);
ALTER TABLE tavro_coop.propriedade_rural ADD COLUMN IF NOT EXISTS fone varchar(20);
ALTER TABLE tavro_coop.propriedade_rural ADD COLUMN IF NOT EXISTS cidade varchar(60);
ALTER TABLE tavro_coop.propriedade_rural ADD COLUMN IF NOT EXISTS cep varchar(10);
ALTER TABLE tavro_coop.propriedade_rural ADD COLUMN IF NOT EXISTS uf varchar(2);
ALTER TABLE tavro_coop.propriedade_rural ADD COLUMN IF NOT EXISTS inscricao_produtor varchar(20);
ALTER TABLE tavro_coop.propriedade_rural ADD COLUMN IF NOT EXISTS cnpj varchar(20);
ALTER TABLE tavro_coop.propriedade_rural ADD COLUMN IF NOT EXISTS telefone varchar(20);

CREATE TABLE IF NOT EXISTS tavro_coop.cooperado (
    id_cooperado numeric(10) NOT NULL,
    id_entidade  numeric(10) CONSTRAINT fk_cooperado_entidade REFERENCES tavro_ven.entidade (id_entidade),
    CONSTRAINT pk_cooperado PRIMARY KEY (id_cooperado)
);
