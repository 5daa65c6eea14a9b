-- Package pkg_funcionario: the employee rows.

-- Copies the payroll data (identification for payroll, contract and calculation settings) of one
-- employee row onto another; the registration number, dates and personal data stay. Refuses an
-- unknown origin or destination. The caller's block commits.
CREATE OR REPLACE FUNCTION pkg_funcionario.copiar_dados_funcionario(p_funcionario_origem numeric,
                                                                    p_funcionario_destino numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM tavro_rh.funcionario WHERE codigo_funcionario = p_funcionario_origem) THEN
        RAISE EXCEPTION 'Funcionário % não encontrado.', p_funcionario_origem;
    END IF;
    UPDATE tavro_rh.funcionario d
       SET id_tipo_folha = o.id_tipo_folha,
           id_sindicato = o.id_sindicato,
           id_tipo_funcionario = o.id_tipo_funcionario,
           id_cargo = o.id_cargo,
           numero_cbo = o.numero_cbo,
           codigo_funcao = o.codigo_funcao,
           estagiario = o.estagiario,
           id_horario_trabalho = o.id_horario_trabalho,
           codigo_grau_instrucao = o.codigo_grau_instrucao,
           id_tipo_pagamento = o.id_tipo_pagamento,
           codigo_banco = o.codigo_banco,
           codigo_agencia = o.codigo_agencia,
           digito_agencia = o.digito_agencia,
           conta_bancaria = o.conta_bancaria,
           digito_conta_bancaria = o.digito_conta_bancaria,
           tipo_conta = o.tipo_conta,
           codigo_vinculo_empregaticio = o.codigo_vinculo_empregaticio,
           id_jornada_trabalho = o.id_jornada_trabalho,
           codigo_fpas = o.codigo_fpas,
           codigo_ocorrencia_sefip = o.codigo_ocorrencia_sefip,
           id_categoria_trabalhador = o.id_categoria_trabalhador,
           id_plano_saude = o.id_plano_saude,
           salario = o.salario,
           salario_contratual = o.salario_contratual,
           dias_primeiro_periodo = o.dias_primeiro_periodo,
           dias_prorrogacao = o.dias_prorrogacao,
           aprendiz = o.aprendiz,
           periodicidade_exame = o.periodicidade_exame,
           possui_adicional_periculosidad = o.possui_adicional_periculosidad,
           possui_adicional_insalubridade = o.possui_adicional_insalubridade,
           percentual_insalubridade = o.percentual_insalubridade,
           utiliza_vale_transporte = o.utiliza_vale_transporte,
           utiliza_vale_refeicao = o.utiliza_vale_refeicao,
           recebe_cesta_basica = o.recebe_cesta_basica,
           contribui_previdencia = o.contribui_previdencia,
           contribui_mensalidade = o.contribui_mensalidade,
           contribui_confederativa = o.contribui_confederativa,
           contribui_sindical = o.contribui_sindical,
           recebe_adiantamento_salarial = o.recebe_adiantamento_salarial,
           recebe_hora_extra = o.recebe_hora_extra,
           cartao_ponto_automatico = o.cartao_ponto_automatico,
           recebe_gratificacao_funcao = o.recebe_gratificacao_funcao
      FROM tavro_rh.funcionario o
     WHERE o.codigo_funcionario = p_funcionario_origem
       AND d.codigo_funcionario = p_funcionario_destino;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Funcionário % não encontrado.', p_funcionario_destino;
    END IF;
END
$$;
