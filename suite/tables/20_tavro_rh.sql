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
-- 1: the user may change the carriers' insurance policies.
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_alterar_dados_seguro numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_efetivar_pre_cad_entid numeric(1) DEFAULT 0;
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_incluir_agente numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_bloquear_entidade numeric(1) DEFAULT 0;
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_desbloquear_entidade numeric(1) DEFAULT 0;
CREATE INDEX IF NOT EXISTS funcionario_id_entidade ON tavro_rh.funcionario (id_entidade);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS alterar_regiao_venda numeric(1) DEFAULT 0;

-- The payroll data one employee row hands to another (pkg_funcionario.copiar_dados_funcionario).
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS id_tipo_folha numeric(10);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS id_sindicato numeric(10);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS id_tipo_funcionario numeric(10);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS id_cargo numeric(10);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS numero_cbo varchar(10);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS codigo_funcao numeric(10);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS estagiario numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS id_horario_trabalho numeric(10);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS codigo_grau_instrucao numeric(4);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS id_tipo_pagamento numeric(10);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS codigo_banco numeric(4);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS codigo_agencia varchar(10);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS digito_agencia varchar(2);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS conta_bancaria varchar(20);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS digito_conta_bancaria varchar(2);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS tipo_conta char(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS codigo_vinculo_empregaticio numeric(4);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS id_jornada_trabalho numeric(10);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS codigo_fpas numeric(6);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS codigo_ocorrencia_sefip numeric(4);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS id_categoria_trabalhador numeric(10);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS id_plano_saude numeric(10);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS salario numeric(15,2);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS salario_contratual numeric(15,2);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS dias_primeiro_periodo numeric(4);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS dias_prorrogacao numeric(4);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS aprendiz numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS periodicidade_exame numeric(2);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS possui_adicional_periculosidad numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS possui_adicional_insalubridade numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS percentual_insalubridade numeric(7,4);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS utiliza_vale_transporte numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS utiliza_vale_refeicao numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS recebe_cesta_basica numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS contribui_previdencia numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS contribui_mensalidade numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS contribui_confederativa numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS contribui_sindical numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS recebe_adiantamento_salarial numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS recebe_hora_extra numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS cartao_ponto_automatico numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS recebe_gratificacao_funcao numeric(1);
-- The identity card's issuing state and date and the sex (the carriers' card bearer).
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS uf_emissao_rg varchar(2);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS data_emissao_rg date;
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS sexo char(1);
