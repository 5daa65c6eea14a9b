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

CREATE SEQUENCE IF NOT EXISTS tavro_coop.sq_cooperado;
CREATE TABLE IF NOT EXISTS tavro_coop.cooperado (
    id_cooperado numeric(10) NOT NULL,
    id_entidade  numeric(10) CONSTRAINT fk_cooperado_entidade REFERENCES tavro_ven.entidade (id_entidade),
    CONSTRAINT pk_cooperado PRIMARY KEY (id_cooperado)
);
-- The member: admission, how it is paid, its ledger account, capital share and registry book.
ALTER TABLE tavro_coop.cooperado ADD COLUMN IF NOT EXISTS codigo_cooperado numeric(10);
ALTER TABLE tavro_coop.cooperado ADD COLUMN IF NOT EXISTS data_admissao date;
ALTER TABLE tavro_coop.cooperado ADD COLUMN IF NOT EXISTS data_desligamento date;
ALTER TABLE tavro_coop.cooperado ADD COLUMN IF NOT EXISTS sequencial_transportadora numeric(10);
ALTER TABLE tavro_coop.cooperado ADD COLUMN IF NOT EXISTS tipo_carreto char(1);
ALTER TABLE tavro_coop.cooperado ADD COLUMN IF NOT EXISTS codigo_antigo varchar(20);
ALTER TABLE tavro_coop.cooperado ADD COLUMN IF NOT EXISTS fornecedor_nao_cooperado numeric(1) DEFAULT 0;
ALTER TABLE tavro_coop.cooperado ADD COLUMN IF NOT EXISTS forma_pagamento char(1);
ALTER TABLE tavro_coop.cooperado ADD COLUMN IF NOT EXISTS codigo_banco numeric(4);
ALTER TABLE tavro_coop.cooperado ADD COLUMN IF NOT EXISTS agencia varchar(10);
ALTER TABLE tavro_coop.cooperado ADD COLUMN IF NOT EXISTS conta_corrente varchar(20);
ALTER TABLE tavro_coop.cooperado ADD COLUMN IF NOT EXISTS codigo_conta_contabil numeric(10);
ALTER TABLE tavro_coop.cooperado ADD COLUMN IF NOT EXISTS favorecido varchar(100);
ALTER TABLE tavro_coop.cooperado ADD COLUMN IF NOT EXISTS numero_matricula varchar(20);
ALTER TABLE tavro_coop.cooperado ADD COLUMN IF NOT EXISTS numero_livro varchar(20);
ALTER TABLE tavro_coop.cooperado ADD COLUMN IF NOT EXISTS numero_folha varchar(20);
ALTER TABLE tavro_coop.cooperado ADD COLUMN IF NOT EXISTS valor_cota_capital_social numeric(15,2);
ALTER TABLE tavro_coop.cooperado ADD COLUMN IF NOT EXISTS observacao varchar(2000);
ALTER TABLE tavro_coop.cooperado ADD COLUMN IF NOT EXISTS codigo_agencia varchar(10);
ALTER TABLE tavro_coop.cooperado ADD COLUMN IF NOT EXISTS tipo_pessoa char(1);
