-- Schema tavro_rh: employees (the drivers of the loads among them).

CREATE TABLE IF NOT EXISTS tavro_rh.funcionario (
    codigo_funcionario numeric(10) NOT NULL,
    CONSTRAINT pk_funcionario PRIMARY KEY (codigo_funcionario)
);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS nome varchar(100);
-- Employees ('PR') and third parties ('TR'), and each database user's permission flags.
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS id_entidade numeric(10)
    CONSTRAINT fk_funcionario_entidade REFERENCES tavro_ven.entidade (id_entidade);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS tipo varchar(2) DEFAULT 'PR';
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS codigo_empresa numeric(6);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS codigo_re numeric(10);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS data_nascimento date;
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS data_demissao date;
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS situacao varchar(2);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS nome_mae varchar(100);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS numero_pis varchar(20);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS fone varchar(20);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS username varchar(30);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_efetivar_pre_cad_entid numeric(1) DEFAULT 0;
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_incluir_agente numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_bloquear_entidade numeric(1) DEFAULT 0;
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_desbloquear_entidade numeric(1) DEFAULT 0;
CREATE INDEX IF NOT EXISTS funcionario_id_entidade ON tavro_rh.funcionario (id_entidade);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS alterar_regiao_venda numeric(1) DEFAULT 0;
