-- Schema tavro_rh: employees (the drivers of the loads among them).
CREATE TABLE IF NOT EXISTS tavro_rh.funcionario (
    codigo_funcionario numeric(10) NOT NULL,
    CONSTRAINT pk_funcionario PRIMARY KEY (codigo_funcionario)
);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS nome varchar(100);
