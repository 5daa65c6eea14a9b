-- Schema tavro_fro: vehicle owners of the fleet module.

-- Vehicle owners of the fleet module.
CREATE TABLE IF NOT EXISTS tavro_fro.proprietario (
    cnpj_cpf varchar(20) NOT NULL,
    CONSTRAINT pk_proprietario PRIMARY KEY (cnpj_cpf)
);
