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
-- 1: the agent screen shows the order's maximum increase beside the ledger account.
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS visualiza_perc_limite_pedido numeric(1) DEFAULT 0;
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

-- The employee screen's row: personal data, documents, payroll identification and admission, the
-- codes kept beside their ids, the hourly costs and every permission flag of the row's database user.
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS conta_contabil numeric(10);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS id_fpas numeric(10);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS id_causa_demissao numeric(10);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS id_nacionalidade numeric(10);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS id_nacionalidade_pai numeric(10);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS id_nacionalidade_mae numeric(10);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS id_grau_instrucao numeric(10);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS id_estado_civil numeric(10);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS id_tipo_aviso numeric(10);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS id_vinculo_empregaticio numeric(10);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS id_cor_raca numeric(10);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS id_ocorrencia_sefip numeric(10);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS id_caged_demissao numeric(10);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS numero_carteira_trabalho varchar(15);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS serie_carteira_trabalho varchar(10);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS data_emissao_carteira date;
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS uf_emissao_carteira varchar(2);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS nome_pai varchar(100);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS local_nascimento varchar(60);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS uf_nascimento varchar(2);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS numero_carteira_reservista varchar(20);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS categoria_reservista varchar(10);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS titulo_eleitor varchar(20);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS zona_titulo_eleitor varchar(10);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS secao_titulo_eleitor varchar(10);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS data_chegada date;
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS casado_brasileiro numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS naturalizado varchar(20);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS nome_conjuge varchar(100);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS sexo char(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS conta_fgts varchar(20);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS numero_registro varchar(20);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS numero_chapeira varchar(20);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS numero_cartao varchar(20);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS deficiente_fisico numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS tipo_deficiencia numeric(2);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS codigo_banco_fgts numeric(4);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS codigo_agencia_fgts varchar(10);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS digito_agencia_fgts varchar(2);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS digito_conta_fgts varchar(2);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS numero_folha varchar(10);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS grupo_sanguineo varchar(3);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS altera_balancao numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_estornar_producao numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS estornar_producao_leitor numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS estornar_producao_manual numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS cte_permitir_lancar_desconto numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS codigo_objeto_custo numeric(10);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS referencia_numerica numeric(6);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS orgao_emissor_rg varchar(20);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS data_emissao_rg date;
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS uf_emissao_rg varchar(2);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS cnh varchar(20);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS data_validade_cnh date;
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS id_seguradora numeric(10);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS codigo_seguro varchar(30);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS data_vigencia_seguro date;
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS custo_hora_normal numeric(15,2);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS custo_hora_extra numeric(15,2);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS custo_hora_terceiro numeric(15,2);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS data_admissao date;
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS id_caged_admissao numeric(10);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS data_inicio_experiencia date;
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS data_final_experiencia date;
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS data_inicio_prorrogacao date;
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS data_final_prorrogacao date;
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS contribuicao_sindical_admissao numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS data_ultimo_exame date;
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS data_aviso_previo date;
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS modo_alteracao_comissao numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS visualizar_regioes numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS liberar_venda numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS liberar_desconto numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS visualizar_pedidos numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS alterar_pedidos numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS desbloqueio_tabela_preco numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS cancelar_pedido numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS observacao_sigilosa numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_visualizar_comissao numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS visualiza_frete_pedido numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS visualiza_perc_limite_pedido numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS aprovacao_pedido numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS altera_pedido_aprovado numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_desativar_validacao numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS visualiza_pedidos_usuario numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS libera_pedido_sem_sintegra numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_cliente_dev_romaneio numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS libera_carregamento_divergente numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_liberar_carga_exp numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_prec_fora_fx_liberacao numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_liberar_preco_venda numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_reabrir_pedido numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_gerar_rom_tela_pedido numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_desativar_cota numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS verifica_estoque numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS liberacao_modo char(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS visualizar_titulo_pagar numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS visualizar_titulo_receber numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS alterar_titulo numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS alterar_parametro_financeiro numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS aprovacao_pagamento numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS libera_titulo_aprovacao numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS liberar_bloqueios numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS alterar_movimento_bancario numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS alterar_data_base_liquidacao numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS alterar_distribuicao numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_desfazer_remessa_banc numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_excluir_instrucoes numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_excluir_ocorrencia numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_excluir_distrib_fin numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_alterar_conta_bancario numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS aprovacao_modo char(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS cancelar_liquidacao numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS ajustar_limite_cliente numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS perm_ajustar_limite_congelado numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_bloq_manual_cliente numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS liberar_expedicao numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS excluir_requisicao numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_expedicao_manual numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS visualiza_peso_conta_corrente numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_alterar_conta_corrente numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS visualiza_criterio_expedicao numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS alterar_empenho_solicit_compra numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_prorrogar_entr_venc numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_alterar_requisicao numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS req_todos_prod_almoxarifado numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_estorno_expedicao numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_reabrir_req_produto numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_estorno_fech_expedicao numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS codbar_manual_expedicao numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS codbar_manual_dev_fisica numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS imprimir_etiqueta_desossa numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS imprimir_etiqueta_miudos numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS imprimir_etiqueta_tendal numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS utiliza_peso_padrao numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS encerrar_ordem_producao numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_alterar_tara_produto numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_pesagem_desossa_manual numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS imprimir_etiqueta_embutidos numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_pesagem_quarteio_man numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS imprimir_etiq_industrializado numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permitir_pesagem_desossa_aut numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_reimpressao_etiquetas numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_imp_etq_man_brinco numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS pesagem_desossa_leitor numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS pesagem_desossa_manual numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS pesagem_produto_manual numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_alterar_data_impressa numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_alterar_lote_imp_eqta numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS solicita_senha_altera_lote numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_impressao_2_via numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_montar_pallet_misto numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_digit_manual_cracha numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_enderecamento_manual numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_reorganizar_seq_abate numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS visualiza_bens_patrimoniais numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS visualiza_bens_equipamentos numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS visualiza_bens_veiculos numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_cancelar_calculo_rh numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_alterar_parametros_nfe numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_operacao_emissor_nfe numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS modo_emissao_documento_edoc char(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS alterar_nota_saida numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS alterar_valor_nota numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS cte_permitir_faturar numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permissao_ordem_compra_gado numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS liberar_acerto numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS imprimir_pesagem_carcaca numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_liberar_pes_carcaca numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS visualiza_rastreabilidade numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_alterar_precos_lote numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_acompanhar_peso_abate numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_bloquear_propriedade numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS alterar_programa_bonus numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_pesomanual_recebimento numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_recepcionar_especie numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS alterar_valor_negociado numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS cancelar_ordem_compra_gado numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS altera_tab_desconto_gado numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_baixa_carcaca_manual numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_desfazer_frete_gado numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_alterar_km_negociado numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_desativar_pistola_aut numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_encer_lote_acomp_abate numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_pesagem_feto_manual numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS aprovacao_orcamento char(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS peso_manual numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS obriga_numero_caixa_recepcao numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS alterar_lancamento_contabil numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS imprime_recepcao_produto numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS liberar_requisicao_epi numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS encerrar_item_expedicao numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permitir_pesagem_recepcao_aut numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_estornar_recepcao numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_ajuste_tolerancia numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_encerrar_romaneio_exp numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_inf_qtde_ganchos_roman numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_inf_qtde_pallet_roman numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_desfazer_dev_pedido numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_fechamento_frete_venda numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_alterar_tabela_pauta numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS alterar_valor_dev_nf_saida numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_alterar_rom_integrado numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_alterar_dados_seguro numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS alterar_financeiro_matricula numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS apontamento_bis numeric(1);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS codigo_estabelecimento numeric(10);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS codigo_secao numeric(10);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS gerente_vendas numeric(10);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS motivo_demissao varchar(200);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS tipo_funcionario numeric(4);

-- The code tables the employee row refers to.
-- The transport block of a third party ('D' unblocked, anything else blocked).
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS situacao_bloqueio varchar(1) DEFAULT 'D';

-- The person's portrait (its file's name without folder) and signature bitmap, as chosen.
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS foto bytea;
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS nome_arquivo_foto varchar(30);
ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS assinatura bytea;
-- A numeric reference belongs to one entity: its rows may share it, another entity's may not.
SELECT tavro.adiciona_restricao('tavro_rh.funcionario', 'ex_funcionario_referencia_numerica',
    'EXCLUDE USING gist (referencia_numerica WITH =, id_entidade WITH <>)',
    'SELECT ''referencia_numerica '' || referencia_numerica FROM tavro_rh.funcionario WHERE referencia_numerica IS NOT NULL '
    'GROUP BY referencia_numerica HAVING count(DISTINCT id_entidade) > 1');

-- Personal ('P') and commercial ('C') references of a third party.
CREATE SEQUENCE IF NOT EXISTS tavro_rh.sq_funcionario_referencia;
CREATE TABLE IF NOT EXISTS tavro_rh.funcionario_referencia (
    id_funcionario_referencia numeric(10) NOT NULL,
    CONSTRAINT pk_funcionario_referencia PRIMARY KEY (id_funcionario_referencia)
);
ALTER TABLE tavro_rh.funcionario_referencia ADD COLUMN IF NOT EXISTS codigo_funcionario numeric(10)
    CONSTRAINT fk_funcionario_referencia_func REFERENCES tavro_rh.funcionario (codigo_funcionario);
ALTER TABLE tavro_rh.funcionario_referencia ADD COLUMN IF NOT EXISTS referencia varchar(1) DEFAULT 'P';
ALTER TABLE tavro_rh.funcionario_referencia ADD COLUMN IF NOT EXISTS nome varchar(100);
ALTER TABLE tavro_rh.funcionario_referencia ADD COLUMN IF NOT EXISTS fone1 varchar(20);
ALTER TABLE tavro_rh.funcionario_referencia ADD COLUMN IF NOT EXISTS fone2 varchar(20);
ALTER TABLE tavro_rh.funcionario_referencia ADD COLUMN IF NOT EXISTS observacao varchar(4000);
CREATE INDEX IF NOT EXISTS ix_funcionario_referencia_func ON tavro_rh.funcionario_referencia (codigo_funcionario);

-- The digital files of an entity's staff rows, keyed by the entity's code (ID_FUNCIONARIO holds
-- CODIGO_ENTIDADE): every employee and third party row of the entity sees the same files.
CREATE SEQUENCE IF NOT EXISTS tavro_rh.sq_funcionario_arquivo;
CREATE TABLE IF NOT EXISTS tavro_rh.funcionario_arquivo (
    id_funcionario_arquivo numeric(10) NOT NULL,
    id_funcionario         numeric(10),
    descricao              varchar(255),
    arquivo                bytea,
    data_criacao           timestamp(0),
    CONSTRAINT pk_funcionario_arquivo PRIMARY KEY (id_funcionario_arquivo)
);
CREATE INDEX IF NOT EXISTS ix_funcionario_arquivo_func ON tavro_rh.funcionario_arquivo (id_funcionario);

CREATE TABLE IF NOT EXISTS tavro_rh.funcao (
    codigo_funcao numeric(10) NOT NULL,
    descricao     varchar(60),
    CONSTRAINT pk_funcao PRIMARY KEY (codigo_funcao)
);
CREATE TABLE IF NOT EXISTS tavro_rh.nacionalidade (
    id_nacionalidade     numeric(10) NOT NULL,
    codigo_nacionalidade numeric(4),
    descricao            varchar(60),
    CONSTRAINT pk_nacionalidade PRIMARY KEY (id_nacionalidade)
);
CREATE TABLE IF NOT EXISTS tavro_rh.cor_raca (
    id_cor_raca     numeric(10) NOT NULL,
    codigo_cor_raca numeric(4),
    descricao       varchar(60),
    CONSTRAINT pk_cor_raca PRIMARY KEY (id_cor_raca)
);
CREATE TABLE IF NOT EXISTS tavro_rh.estado_civil (
    id_estado_civil     numeric(10) NOT NULL,
    codigo_estado_civil numeric(4),
    descricao           varchar(60),
    CONSTRAINT pk_estado_civil PRIMARY KEY (id_estado_civil)
);
CREATE TABLE IF NOT EXISTS tavro_rh.tipo_folha (
    id_tipo_folha numeric(10) NOT NULL,
    descricao     varchar(60),
    CONSTRAINT pk_tipo_folha PRIMARY KEY (id_tipo_folha)
);
CREATE TABLE IF NOT EXISTS tavro_rh.sindicato (
    id_sindicato numeric(10) NOT NULL,
    nome         varchar(100),
    CONSTRAINT pk_sindicato PRIMARY KEY (id_sindicato)
);
CREATE TABLE IF NOT EXISTS tavro_rh.tipo_funcionario (
    id_tipo_funcionario numeric(10) NOT NULL,
    descricao           varchar(60),
    CONSTRAINT pk_tipo_funcionario PRIMARY KEY (id_tipo_funcionario)
);
CREATE TABLE IF NOT EXISTS tavro_rh.cargo (
    id_cargo   numeric(10) NOT NULL,
    descricao  varchar(60),
    numero_cbo varchar(10),
    CONSTRAINT pk_cargo PRIMARY KEY (id_cargo)
);
CREATE TABLE IF NOT EXISTS tavro_rh.horario_trabalho (
    id_horario_trabalho numeric(10) NOT NULL,
    descricao           varchar(60),
    CONSTRAINT pk_horario_trabalho PRIMARY KEY (id_horario_trabalho)
);
CREATE TABLE IF NOT EXISTS tavro_rh.grau_instrucao (
    id_grau_instrucao     numeric(10) NOT NULL,
    codigo_grau_instrucao numeric(4),
    descricao             varchar(60),
    CONSTRAINT pk_grau_instrucao PRIMARY KEY (id_grau_instrucao)
);
CREATE TABLE IF NOT EXISTS tavro_rh.tipo_pagamento (
    id_tipo_pagamento numeric(10) NOT NULL,
    descricao         varchar(60),
    CONSTRAINT pk_tipo_pagamento PRIMARY KEY (id_tipo_pagamento)
);
CREATE TABLE IF NOT EXISTS tavro_rh.vinculo_empregaticio (
    id_vinculo_empregaticio     numeric(10) NOT NULL,
    codigo_vinculo_empregaticio numeric(4),
    descricao                   varchar(100),
    CONSTRAINT pk_vinculo_empregaticio PRIMARY KEY (id_vinculo_empregaticio)
);
CREATE TABLE IF NOT EXISTS tavro_rh.jornada_trabalho (
    id_jornada_trabalho numeric(10) NOT NULL,
    descricao           varchar(60),
    CONSTRAINT pk_jornada_trabalho PRIMARY KEY (id_jornada_trabalho)
);
CREATE TABLE IF NOT EXISTS tavro_rh.fpas (
    id_fpas         numeric(10) NOT NULL,
    codigo_fpas     numeric(6),
    descricao       varchar(100),
    percentual_fpas numeric(7,4),
    CONSTRAINT pk_fpas PRIMARY KEY (id_fpas)
);
CREATE TABLE IF NOT EXISTS tavro_rh.ocorrencia_sefip (
    id_ocorrencia_sefip     numeric(10) NOT NULL,
    codigo_ocorrencia_sefip numeric(4),
    descricao               varchar(100),
    CONSTRAINT pk_ocorrencia_sefip PRIMARY KEY (id_ocorrencia_sefip)
);
CREATE TABLE IF NOT EXISTS tavro_rh.categoria_trabalhador (
    id_categoria_trabalhador numeric(10) NOT NULL,
    codigo_categoria         numeric(4),
    descricao                varchar(100),
    CONSTRAINT pk_categoria_trabalhador PRIMARY KEY (id_categoria_trabalhador)
);
CREATE TABLE IF NOT EXISTS tavro_rh.plano_saude (
    id_plano_saude numeric(10) NOT NULL,
    descricao      varchar(60),
    CONSTRAINT pk_plano_saude PRIMARY KEY (id_plano_saude)
);
CREATE TABLE IF NOT EXISTS tavro_rh.caged (
    id_caged     numeric(10) NOT NULL,
    codigo_caged numeric(4),
    descricao    varchar(100),
    CONSTRAINT pk_caged PRIMARY KEY (id_caged)
);
CREATE TABLE IF NOT EXISTS tavro_rh.causa_demissao (
    id_causa_demissao     numeric(10) NOT NULL,
    codigo_causa_demissao numeric(4),
    descricao             varchar(100),
    CONSTRAINT pk_causa_demissao PRIMARY KEY (id_causa_demissao)
);
CREATE TABLE IF NOT EXISTS tavro_rh.tipo_aviso (
    id_tipo_aviso numeric(10) NOT NULL,
    descricao     varchar(60),
    CONSTRAINT pk_tipo_aviso PRIMARY KEY (id_tipo_aviso)
);

-- The payroll parameters of a company: its FPAS and whether an employee may have another.
CREATE TABLE IF NOT EXISTS tavro_rh.parametro_folha (
    codigo_empresa            numeric(6) NOT NULL,
    id_fpas                   numeric(10),
    permite_personalizar_fpas numeric(1) DEFAULT 0,
    CONSTRAINT pk_parametro_folha PRIMARY KEY (codigo_empresa)
);

-- Registration numbers of the employees when they come from neither the employee code nor the company.
CREATE SEQUENCE IF NOT EXISTS tavro_rh.sq_codigo_re;

-- The companies an employee's user may work in.
CREATE SEQUENCE IF NOT EXISTS tavro_rh.sq_funcionario_empresa;
CREATE TABLE IF NOT EXISTS tavro_rh.funcionario_empresa (
    sequencial_funcionario_empresa numeric(10) NOT NULL,
    codigo_funcionario             numeric(10) NOT NULL
        CONSTRAINT fk_funcionario_empresa_func REFERENCES tavro_rh.funcionario (codigo_funcionario),
    codigo_empresa                 numeric(6) NOT NULL
        CONSTRAINT fk_funcionario_empresa_empresa REFERENCES tavro_fis.empresa (codigo_empresa),
    CONSTRAINT pk_funcionario_empresa PRIMARY KEY (sequencial_funcionario_empresa),
    CONSTRAINT rh0586_0008 UNIQUE (codigo_funcionario, codigo_empresa)
);

-- The employees under an employee, and whether he approves their titles.
CREATE SEQUENCE IF NOT EXISTS tavro_rh.sq_subordinado;
CREATE TABLE IF NOT EXISTS tavro_rh.funcionario_subordinado (
    sequencial_subordinado numeric(10) NOT NULL,
    codigo_funcionario     numeric(10) NOT NULL
        CONSTRAINT fk_subordinado_funcionario REFERENCES tavro_rh.funcionario (codigo_funcionario),
    codigo_subordinado     numeric(10) NOT NULL
        CONSTRAINT fk_subordinado_subordinado REFERENCES tavro_rh.funcionario (codigo_funcionario),
    aprovacao_titulo       numeric(1) DEFAULT 0,
    CONSTRAINT pk_funcionario_subordinado PRIMARY KEY (sequencial_subordinado),
    CONSTRAINT rh0487_0001 UNIQUE (codigo_funcionario, codigo_subordinado)
);

-- The dependants of an employee or third party (children, parents, spouse ...).
CREATE SEQUENCE IF NOT EXISTS tavro_rh.sq_dependente;
CREATE TABLE IF NOT EXISTS tavro_rh.dependente (
    id_dependente           numeric(10) NOT NULL,
    codigo_funcionario      numeric(10) NOT NULL
        CONSTRAINT fk_dependente_funcionario REFERENCES tavro_rh.funcionario (codigo_funcionario),
    nome                    varchar(100),
    cpf                     varchar(20),
    sexo                    varchar(1) DEFAULT 'F',
    id_estado_civil         numeric(10) CONSTRAINT fk_dependente_estado_civil REFERENCES tavro_rh.estado_civil (id_estado_civil),
    id_nacionalidade        numeric(10) CONSTRAINT fk_dependente_nacionalidade REFERENCES tavro_rh.nacionalidade (id_nacionalidade),
    data_nascimento         date,
    local_nascimento        varchar(60),
    uf                      varchar(2),
    data_entrega_certidao   date,
    grau_parentesco         numeric(2) DEFAULT 1,
    cartorio                varchar(100),
    numero_registro         varchar(20),
    numero_livro            varchar(20),
    numero_folha            varchar(20),
    data_frequencia_escolar date,
    data_ultima_vacinacao   date,
    depende_salario_familia numeric(1) DEFAULT 0,
    depende_imposto_renda   numeric(1) DEFAULT 0,
    depende_plano_saude     numeric(1) DEFAULT 0,
    CONSTRAINT pk_dependente PRIMARY KEY (id_dependente)
);
CREATE INDEX IF NOT EXISTS ix_dependente_funcionario ON tavro_rh.dependente (codigo_funcionario);
