/*
 * Turns one constant column table into the update, insert and delete text for TAVRO_RH.FUNCIONARIO
 * and into the starting values of a new row. The update and insert builders walk the table in
 * order, keep the columns whose usage bits match the kind of person, and let Valor choose between
 * a named parameter and a fixed expression. AplicaPadroes walks the same table on its own and
 * looks only at the default texts, not at the usage bits. It and MontaAtualizacao must be given
 * the same kind, or a row marked with one TIPO is saved with the other kind's columns. The two
 * SELECT fragments at the end share table aliases and belong in the same query.
 */
#include "entities/papeis/colunas_pessoal.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/updatesql.h"

#include <QStringList>

namespace tavro::entities {

namespace {

// A column with this mask (1 + 2 + 4 + 8 = 15) is in both modifies and both inserts. Other masks
// in the table leave some out: Altera | Insere (3) is never written for a third party, and Insere
// | InsereTerceiro (10) is written at insert only, so a later modify leaves the stored value
// alone. The order of the table's rows is the order of the columns in the statements.
constexpr unsigned Todos = Altera | Insere | AlteraTerceiro | InsereTerceiro;

// clang-format off
const std::vector<TColunaFuncionario> kColunas = {
    {"CODIGO_FUNCIONARIO", Todos, nullptr, nullptr},
    {"ID_ENTIDADE", Todos, nullptr, nullptr},
    {"NOME", Todos, nullptr, nullptr},
    {"TIPO", Todos, "'PR'", "'TR'"},
    {"CONTA_CONTABIL", Altera | Insere, nullptr, nullptr},
    {"ID_FPAS", Todos, nullptr, nullptr},
    {"ID_CAUSA_DEMISSAO", Altera | Insere | AlteraTerceiro, nullptr, nullptr},
    {"ID_NACIONALIDADE", Todos, nullptr, nullptr},
    {"ID_NACIONALIDADE_PAI", Todos, nullptr, nullptr},
    {"ID_NACIONALIDADE_MAE", Todos, nullptr, nullptr},
    {"ID_GRAU_INSTRUCAO", Todos, nullptr, nullptr},
    {"ID_ESTADO_CIVIL", Todos, nullptr, nullptr},
    {"ID_TIPO_AVISO", Todos, nullptr, nullptr},
    {"ID_VINCULO_EMPREGATICIO", Todos, nullptr, nullptr},
    {"ID_COR_RACA", Todos, nullptr, nullptr},
    {"ID_OCORRENCIA_SEFIP", Todos, nullptr, nullptr},
    {"ID_CAGED_DEMISSAO", Todos, nullptr, nullptr},
    {"NUMERO_CARTEIRA_TRABALHO", Todos, nullptr, nullptr},
    {"SERIE_CARTEIRA_TRABALHO", Todos, nullptr, nullptr},
    {"DATA_EMISSAO_CARTEIRA", Todos, nullptr, nullptr},
    {"UF_EMISSAO_CARTEIRA", Todos, nullptr, nullptr},
    {"NOME_PAI", Todos, nullptr, nullptr},
    {"NOME_MAE", Todos, nullptr, nullptr},
    {"DATA_NASCIMENTO", Todos, nullptr, nullptr, ":NASCIMENTO_ENTIDADE"},
    {"LOCAL_NASCIMENTO", Todos, nullptr, nullptr},
    {"UF_NASCIMENTO", Todos, nullptr, nullptr},
    {"NUMERO_CARTEIRA_RESERVISTA", Todos, nullptr, nullptr},
    {"CATEGORIA_RESERVISTA", Todos, nullptr, nullptr},
    {"TITULO_ELEITOR", Todos, nullptr, nullptr},
    {"ZONA_TITULO_ELEITOR", Todos, nullptr, nullptr},
    {"SECAO_TITULO_ELEITOR", Todos, nullptr, nullptr},
    {"DATA_CHEGADA", Todos, nullptr, nullptr},
    {"CASADO_BRASILEIRO", Todos, "0", "0"},
    {"NATURALIZADO", Todos, nullptr, nullptr},
    {"NOME_CONJUGE", Todos, nullptr, nullptr},
    {"SEXO", Todos, "'F'", "'F'"},
    {"CONTA_FGTS", Todos, nullptr, nullptr},
    {"NUMERO_REGISTRO", Altera | Insere, nullptr, nullptr},
    {"NUMERO_CHAPEIRA", Altera | Insere, nullptr, nullptr},
    {"NUMERO_CARTAO", Altera | Insere, nullptr, nullptr},
    {"DEFICIENTE_FISICO", Todos, "0", "0"},
    {"TIPO_DEFICIENCIA", Todos, "Null", "Null"},
    {"CODIGO_BANCO_FGTS", Todos, nullptr, nullptr},
    {"CODIGO_AGENCIA_FGTS", Todos, nullptr, nullptr},
    {"DIGITO_AGENCIA_FGTS", Todos, nullptr, nullptr},
    {"DIGITO_CONTA_FGTS", Todos, nullptr, nullptr},
    {"NUMERO_FOLHA", Altera | Insere, nullptr, nullptr},
    {"GRUPO_SANGUINEO", Todos, nullptr, nullptr},
    {"ALTERA_BALANCAO", Todos, "0", "0"},
    {"PERMITE_ESTORNAR_PRODUCAO", Todos, "0", "0"},
    {"ESTORNAR_PRODUCAO_LEITOR", Todos, "0", "0"},
    {"ESTORNAR_PRODUCAO_MANUAL", Todos, "0", "0"},
    {"CTE_PERMITIR_LANCAR_DESCONTO", Todos, "0", "0"},
    {"CODIGO_EMPRESA", Todos, nullptr, nullptr},
    {"CODIGO_OBJETO_CUSTO", Altera | Insere, nullptr, nullptr},
    {"CODIGO_FUNCAO", Todos, nullptr, nullptr},
    {"USERNAME", Altera | Insere, nullptr, nullptr},
    {"REFERENCIA_NUMERICA", Todos, nullptr, nullptr},
    {"SITUACAO", Todos, "'A'", "'A'"},
    {"ORGAO_EMISSOR_RG", Todos, nullptr, nullptr},
    {"DATA_EMISSAO_RG", Todos, nullptr, nullptr},
    {"UF_EMISSAO_RG", Todos, nullptr, nullptr},
    {"CNH", Todos, nullptr, nullptr},
    {"DATA_VALIDADE_CNH", Todos, nullptr, nullptr},
    {"ID_SEGURADORA", Todos, nullptr, nullptr},
    {"CODIGO_SEGURO", Todos, nullptr, nullptr},
    {"DATA_VIGENCIA_SEGURO", Todos, nullptr, nullptr},
    {"NUMERO_PIS", Todos, nullptr, nullptr},
    {"CUSTO_HORA_NORMAL", Altera | Insere, nullptr, nullptr},
    {"CUSTO_HORA_EXTRA", Altera | Insere, nullptr, nullptr},
    {"CUSTO_HORA_TERCEIRO", Altera | Insere, nullptr, nullptr},
    {"CODIGO_RE", Todos, nullptr, nullptr},
    {"ID_TIPO_FOLHA", Altera | Insere, nullptr, nullptr},
    {"ID_SINDICATO", Altera | Insere, nullptr, nullptr},
    {"ID_TIPO_FUNCIONARIO", Altera | Insere, nullptr, nullptr},
    {"ID_CARGO", Altera | Insere, nullptr, nullptr},
    {"NUMERO_CBO", Altera | Insere, nullptr, nullptr},
    {"ESTAGIARIO", Altera | Insere, "0", nullptr},
    {"ID_HORARIO_TRABALHO", Altera | Insere, nullptr, nullptr},
    {"CODIGO_GRAU_INSTRUCAO", Altera | Insere, nullptr, nullptr},
    {"ID_TIPO_PAGAMENTO", Todos, nullptr, nullptr},
    {"CODIGO_BANCO", Todos, nullptr, nullptr},
    {"CODIGO_AGENCIA", Todos, nullptr, nullptr},
    {"DIGITO_AGENCIA", Todos, nullptr, nullptr},
    {"CONTA_BANCARIA", Todos, nullptr, nullptr},
    {"DIGITO_CONTA_BANCARIA", Todos, nullptr, nullptr},
    {"TIPO_CONTA", Todos, "'S'", "'S'"},
    {"CODIGO_VINCULO_EMPREGATICIO", Altera | Insere, nullptr, nullptr},
    {"ID_JORNADA_TRABALHO", Altera | Insere, nullptr, nullptr},
    {"CODIGO_FPAS", Altera | Insere, nullptr, nullptr},
    {"CODIGO_OCORRENCIA_SEFIP", Altera | Insere, nullptr, nullptr},
    {"ID_CATEGORIA_TRABALHADOR", Todos, nullptr, nullptr},
    {"ID_PLANO_SAUDE", Altera | Insere, nullptr, nullptr},
    {"DATA_ADMISSAO", Altera | Insere, nullptr, nullptr},
    {"ID_CAGED_ADMISSAO", Altera | Insere, nullptr, nullptr},
    {"SALARIO_CONTRATUAL", Altera | Insere, nullptr, nullptr},
    {"DIAS_PRIMEIRO_PERIODO", Altera | Insere, "30", nullptr},
    {"DIAS_PRORROGACAO", Altera | Insere, nullptr, nullptr},
    {"DATA_INICIO_EXPERIENCIA", Altera | Insere, nullptr, nullptr},
    {"DATA_FINAL_EXPERIENCIA", Altera | Insere, nullptr, nullptr},
    {"DATA_INICIO_PRORROGACAO", Altera | Insere, nullptr, nullptr},
    {"DATA_FINAL_PRORROGACAO", Altera | Insere, nullptr, nullptr},
    {"APRENDIZ", Altera | Insere, "0", nullptr},
    {"CONTRIBUICAO_SINDICAL_ADMISSAO", Altera | Insere, "0", nullptr},
    {"PERIODICIDADE_EXAME", Altera | Insere, "6", nullptr},
    {"DATA_ULTIMO_EXAME", Altera | Insere, nullptr, nullptr},
    {"POSSUI_ADICIONAL_PERICULOSIDAD", Altera | Insere, "0", nullptr},
    {"POSSUI_ADICIONAL_INSALUBRIDADE", Altera | Insere, "0", nullptr},
    {"PERCENTUAL_INSALUBRIDADE", Altera | Insere, "0", nullptr},
    {"UTILIZA_VALE_TRANSPORTE", Altera | Insere, "0", nullptr},
    {"UTILIZA_VALE_REFEICAO", Altera | Insere, "0", nullptr},
    {"RECEBE_CESTA_BASICA", Altera | Insere, "0", nullptr},
    {"CONTRIBUI_PREVIDENCIA", Altera | Insere, "0", nullptr},
    {"CONTRIBUI_MENSALIDADE", Altera | Insere, "0", nullptr},
    {"CONTRIBUI_CONFEDERATIVA", Altera | Insere, "1", nullptr},
    {"CONTRIBUI_SINDICAL", Todos, "1", "0"},
    {"RECEBE_ADIANTAMENTO_SALARIAL", Todos, "1", "0"},
    {"RECEBE_HORA_EXTRA", Todos, "1", "0"},
    {"CARTAO_PONTO_AUTOMATICO", Altera | Insere, "0", nullptr},
    {"RECEBE_GRATIFICACAO_FUNCAO", Altera | Insere, "0", nullptr},
    {"MODO_ALTERACAO_COMISSAO", Todos, "2", "2"},
    {"VISUALIZAR_REGIOES", Todos, "0", "0"},
    {"LIBERAR_VENDA", Todos, "0", "0"},
    {"LIBERAR_DESCONTO", Todos, "0", "0"},
    {"VISUALIZAR_PEDIDOS", Todos, "0", "0"},
    {"ALTERAR_PEDIDOS", Todos, "0", "0"},
    {"DESBLOQUEIO_TABELA_PRECO", Todos, "0", "0"},
    {"CANCELAR_PEDIDO", Todos, "0", "0"},
    {"ALTERAR_REGIAO_VENDA", Todos, "0", "0"},
    {"OBSERVACAO_SIGILOSA", Todos, "0", "0"},
    {"PERMITE_VISUALIZAR_COMISSAO", Todos, "0", "0"},
    {"VISUALIZA_FRETE_PEDIDO", Todos, "0", "0"},
    {"VISUALIZA_PERC_LIMITE_PEDIDO", Todos, "0", "0"},
    {"APROVACAO_PEDIDO", Todos, "0", "0"},
    {"ALTERA_PEDIDO_APROVADO", Todos, "0", "0"},
    {"PERMITE_DESATIVAR_VALIDACAO", Todos, "0", "0"},
    {"VISUALIZA_PEDIDOS_USUARIO", Todos, "1", "0"},
    {"LIBERA_PEDIDO_SEM_SINTEGRA", Todos, "0", "0"},
    {"PERMITE_INCLUIR_AGENTE", Todos, "1", "0"},
    {"PERMITE_CLIENTE_DEV_ROMANEIO", Todos, "0", "0"},
    {"LIBERA_CARREGAMENTO_DIVERGENTE", Todos, "0", "0"},
    {"PERMITE_LIBERAR_CARGA_EXP", Altera | Insere, "0", nullptr},
    {"PERMITE_PREC_FORA_FX_LIBERACAO", Altera | Insere, "0", nullptr},
    {"PERMITE_LIBERAR_PRECO_VENDA", Altera | Insere, "0", nullptr},
    {"PERMITE_REABRIR_PEDIDO", Altera | Insere, "1", nullptr},
    {"PERMITE_GERAR_ROM_TELA_PEDIDO", Altera | Insere, "1", nullptr},
    {"PERMITE_DESATIVAR_COTA", Altera | Insere, "0", nullptr},
    {"VERIFICA_ESTOQUE", Todos, "0", "0"},
    {"LIBERACAO_MODO", Todos, "'N'", "'N'", "NVL(CAST(:LIBERACAO_MODO AS VARCHAR), 'N')", true},
    {"VISUALIZAR_TITULO_PAGAR", Todos, "0", "0"},
    {"VISUALIZAR_TITULO_RECEBER", Todos, "0", "0"},
    {"ALTERAR_TITULO", Todos, "0", "0"},
    {"ALTERAR_PARAMETRO_FINANCEIRO", Todos, "0", "0"},
    {"APROVACAO_PAGAMENTO", Todos, "0", "0"},
    {"LIBERA_TITULO_APROVACAO", Todos, "0", "0"},
    {"LIBERAR_BLOQUEIOS", Todos, "0", "0"},
    {"ALTERAR_MOVIMENTO_BANCARIO", Todos, "0", "0"},
    {"ALTERAR_DATA_BASE_LIQUIDACAO", Todos, "0", "0"},
    {"ALTERAR_DISTRIBUICAO", Todos, "0", "0"},
    {"PERMITE_DESFAZER_REMESSA_BANC", Todos, "0", "0"},
    {"PERMITE_EXCLUIR_INSTRUCOES", Todos, "0", "0"},
    {"PERMITE_EXCLUIR_OCORRENCIA", Todos, "0", "0"},
    {"PERMITE_EXCLUIR_DISTRIB_FIN", Todos, "0", "0"},
    {"PERMITE_ALTERAR_CONTA_BANCARIO", Todos, "0", "0"},
    {"APROVACAO_MODO", Todos, "'N'", "'N'"},
    {"CANCELAR_LIQUIDACAO", Todos, "0", "0"},
    {"AJUSTAR_LIMITE_CLIENTE", Todos, "0", "0"},
    {"PERM_AJUSTAR_LIMITE_CONGELADO", Altera | Insere, "0", nullptr},
    {"PERMITE_BLOQ_MANUAL_CLIENTE", Todos, "0", "0"},
    {"LIBERAR_EXPEDICAO", Todos, "0", "0"},
    {"EXCLUIR_REQUISICAO", Todos, "0", "0"},
    {"PERMITE_EXPEDICAO_MANUAL", Todos, "0", "0"},
    {"VISUALIZA_PESO_CONTA_CORRENTE", Todos, "0", "0"},
    {"PERMITE_ALTERAR_CONTA_CORRENTE", Todos, "0", "0"},
    {"VISUALIZA_CRITERIO_EXPEDICAO", Todos, "0", "0"},
    {"ALTERAR_EMPENHO_SOLICIT_COMPRA", Todos, "0", "0"},
    {"PERMITE_PRORROGAR_ENTR_VENC", Todos, "0", "0"},
    {"PERMITE_ALTERAR_REQUISICAO", Todos, "0", "0"},
    {"REQ_TODOS_PROD_ALMOXARIFADO", Todos, "0", "0"},
    {"PERMITE_ESTORNO_EXPEDICAO", Todos, "0", "0"},
    {"PERMITE_REABRIR_REQ_PRODUTO", Altera | Insere | InsereTerceiro, "1", "1"},
    {"PERMITE_ESTORNO_FECH_EXPEDICAO", Todos, "0", "0"},
    {"CODBAR_MANUAL_EXPEDICAO", Altera | Insere, "0", nullptr},
    {"CODBAR_MANUAL_DEV_FISICA", Altera | Insere, "0", nullptr},
    {"IMPRIMIR_ETIQUETA_DESOSSA", Todos, "0", "0"},
    {"IMPRIMIR_ETIQUETA_MIUDOS", Todos, "0", "0"},
    {"IMPRIMIR_ETIQUETA_TENDAL", Todos, "0", "0"},
    {"UTILIZA_PESO_PADRAO", Todos, "0", "0"},
    {"ENCERRAR_ORDEM_PRODUCAO", Todos, "0", "0"},
    {"PERMITE_ALTERAR_TARA_PRODUTO", Todos, "0", "0"},
    {"PERMITE_PESAGEM_DESOSSA_MANUAL", Todos, "0", "0"},
    {"IMPRIMIR_ETIQUETA_EMBUTIDOS", Todos, "0", "0"},
    {"PERMITE_PESAGEM_QUARTEIO_MAN", Todos, "0", "0"},
    {"IMPRIMIR_ETIQ_INDUSTRIALIZADO", Todos, "0", "0"},
    {"PERMITIR_PESAGEM_DESOSSA_AUT", Todos, "0", "0"},
    {"PERMITE_REIMPRESSAO_ETIQUETAS", Todos, "0", "0"},
    {"PERMITE_IMP_ETQ_MAN_BRINCO", Todos, "0", "0"},
    {"PESAGEM_DESOSSA_LEITOR", Todos, "0", "0"},
    {"PESAGEM_DESOSSA_MANUAL", Todos, "0", "0"},
    {"PESAGEM_PRODUTO_MANUAL", Todos, "0", "0"},
    {"PERMITE_ALTERAR_DATA_IMPRESSA", Todos, "1", "0"},
    {"PERMITE_ALTERAR_LOTE_IMP_EQTA", Todos, "0", "0"},
    {"SOLICITA_SENHA_ALTERA_LOTE", Todos, "0", "0"},
    {"PERMITE_IMPRESSAO_2_VIA", Altera | Insere, "0", nullptr},
    {"PERMITE_MONTAR_PALLET_MISTO", Altera | Insere, "0", nullptr},
    {"PERMITE_DIGIT_MANUAL_CRACHA", Altera | Insere, "0", nullptr},
    {"PERMITE_ENDERECAMENTO_MANUAL", Altera | Insere, "0", nullptr},
    {"PERMITE_REORGANIZAR_SEQ_ABATE", Altera | Insere, "0", nullptr},
    {"VISUALIZA_BENS_PATRIMONIAIS", Todos, "0", "0"},
    {"VISUALIZA_BENS_EQUIPAMENTOS", Todos, "0", "0"},
    {"VISUALIZA_BENS_VEICULOS", Todos, "0", "0"},
    {"PERMITE_CANCELAR_CALCULO_RH", Todos, "0", "0"},
    {"PERMITE_ALTERAR_PARAMETROS_NFE", Todos, "0", "0"},
    {"PERMITE_OPERACAO_EMISSOR_NFE", Todos, "0", "0"},
    {"MODO_EMISSAO_DOCUMENTO_EDOC", Todos, "'I'", "'I'"},
    {"ALTERAR_NOTA_SAIDA", Todos, "0", "0"},
    {"ALTERAR_VALOR_NOTA", Todos, "0", "0"},
    {"CTE_PERMITIR_FATURAR", Todos, "1", "0"},
    {"PERMISSAO_ORDEM_COMPRA_GADO", Todos, "0", "0"},
    {"LIBERAR_ACERTO", Todos, "0", "0"},
    {"IMPRIMIR_PESAGEM_CARCACA", Todos, "0", "0"},
    {"PERMITE_LIBERAR_PES_CARCACA", Todos, "0", "0"},
    {"VISUALIZA_RASTREABILIDADE", Todos, "0", "0"},
    {"PERMITE_ALTERAR_PRECOS_LOTE", Todos, "0", "0"},
    {"PERMITE_ACOMPANHAR_PESO_ABATE", Todos, "0", "0"},
    {"PERMITE_BLOQUEAR_PROPRIEDADE", Todos, "0", "0"},
    {"ALTERAR_PROGRAMA_BONUS", Todos, "0", "0"},
    {"PERMITE_PESOMANUAL_RECEBIMENTO", Todos, "0", "0"},
    {"PERMITE_RECEPCIONAR_ESPECIE", Todos, "0", "0"},
    {"ALTERAR_VALOR_NEGOCIADO", Todos, "0", "0"},
    {"CANCELAR_ORDEM_COMPRA_GADO", Todos, "1", "0"},
    {"ALTERA_TAB_DESCONTO_GADO", Todos, "0", "0"},
    {"PERMITE_BAIXA_CARCACA_MANUAL", Todos, "0", "0"},
    {"PERMITE_DESFAZER_FRETE_GADO", Altera | Insere, "0", nullptr},
    {"PERMITE_ALTERAR_KM_NEGOCIADO", Altera | Insere, "1", nullptr},
    {"PERMITE_DESATIVAR_PISTOLA_AUT", Altera | Insere, "0", nullptr},
    {"PERMITE_ENCER_LOTE_ACOMP_ABATE", Altera | Insere, "0", nullptr},
    {"PERMITE_PESAGEM_FETO_MANUAL", Altera | Insere, "0", nullptr},
    {"APROVACAO_ORCAMENTO", Todos, "'N'", "'N'"},
    {"PESO_MANUAL", Todos, "0", "0"},
    {"OBRIGA_NUMERO_CAIXA_RECEPCAO", Todos, "0", "0"},
    {"ALTERAR_LANCAMENTO_CONTABIL", Todos, "0", "0"},
    {"IMPRIME_RECEPCAO_PRODUTO", Todos, "0", "0"},
    {"LIBERAR_REQUISICAO_EPI", Todos, "0", "0"},
    {"ENCERRAR_ITEM_EXPEDICAO", Todos, "0", "0"},
    {"PERMITIR_PESAGEM_RECEPCAO_AUT", Todos, "0", "0"},
    {"PERMITE_ESTORNAR_RECEPCAO", Todos, "0", "0"},
    {"PERMITE_EFETIVAR_PRE_CAD_ENTID", Todos, "0", "0"},
    {"PERMITE_AJUSTE_TOLERANCIA", Altera | Insere, "0", nullptr},
    {"PERMITE_ENCERRAR_ROMANEIO_EXP", Altera | Insere | InsereTerceiro, "0", "0"},
    {"PERMITE_INF_QTDE_GANCHOS_ROMAN", Altera | Insere | InsereTerceiro, "1", "1"},
    {"PERMITE_INF_QTDE_PALLET_ROMAN", Altera | Insere | InsereTerceiro, "1", "1"},
    {"PERMITE_BLOQUEAR_ENTIDADE", Altera | Insere, "0", nullptr},
    {"PERMITE_DESBLOQUEAR_ENTIDADE", Altera | Insere, "0", nullptr},
    {"PERMITE_DESFAZER_DEV_PEDIDO", Todos, "0", "0"},
    {"PERMITE_FECHAMENTO_FRETE_VENDA", Todos, "0", "0"},
    {"PERMITE_ALTERAR_TABELA_PAUTA", Todos, "0", "0"},
    {"ALTERAR_VALOR_DEV_NF_SAIDA", Todos, "0", "0"},
    {"PERMITE_ALTERAR_ROM_INTEGRADO", Altera | Insere, "0", nullptr},
    {"PERMITE_ALTERAR_DADOS_SEGURO", Altera | Insere, "0", nullptr},
    {"ALTERAR_FINANCEIRO_MATRICULA", Insere | InsereTerceiro, nullptr, nullptr, "0"},
    {"APONTAMENTO_BIS", Insere | InsereTerceiro, nullptr, nullptr},
    {"CODIGO_ESTABELECIMENTO", Insere | InsereTerceiro, nullptr, nullptr},
    {"CODIGO_SECAO", Insere | InsereTerceiro, nullptr, nullptr},
    {"GERENTE_VENDAS", Insere | InsereTerceiro, nullptr, nullptr},
    {"MOTIVO_DEMISSAO", Insere | InsereTerceiro, nullptr, nullptr},
    {"SALARIO", Insere, nullptr, nullptr},
    {"TIPO_FUNCIONARIO", Insere | InsereTerceiro, nullptr, nullptr},
};
// clang-format on

unsigned UsoAltera(TPessoal p)
{
    // One bit comes back, 1 for an employee or 4 for a third party, so a test against a column's
    // mask answers for a single statement. ID_CAUSA_DEMISSAO has mask 1 + 2 + 4 = 7, and 7 & 4 is
    // not zero, so the third party's modify writes it.
    return p == TPessoal::Funcionario ? Altera : AlteraTerceiro;
}

// The insert has its own bit because a column's part in the two statements can differ: for
// ID_CAUSA_DEMISSAO 7 & 8 is 0, so the third party's insert leaves out a column that the modify
// writes.
unsigned UsoInsere(TPessoal p)
{
    // Whatever is not Funcionario takes the third party's bit, here, in UsoAltera and in
    // AplicaPadroes, so a further kind added to TPessoal would be treated as a third party until
    // all three places are changed.
    return p == TPessoal::Funcionario ? Insere : InsereTerceiro;
}

// The right-hand side of a column in a statement. Most columns give their own parameter, as NOME
// gives ":NOME"; DATA_NASCIMENTO gives ":NASCIMENTO_ENTIDADE" in both statements, so what is
// stored is the value bound to that name and not the one of its own field.
QString Valor(const TColunaFuncionario& c, bool altera)
{
    // An expression marked soAltera is used in a modify only. LIBERACAO_MODO is the one such
    // column: its modify writes NVL(CAST(:LIBERACAO_MODO AS VARCHAR), 'N'), which turns a null
    // into 'N', while its insert falls through to the plain ":LIBERACAO_MODO" and would pass a
    // null on.
    if (c.expressao && (altera || !c.soAltera))
        return QString::fromLatin1(c.expressao);
    // The parameter is named exactly like the column, so a renamed column in the table also
    // changes the name that has to be bound.
    return QLatin1Char(':') + QString::fromLatin1(c.nome);
}

// Prepares the change tag to stand right after a statement's first keyword. It goes into the SQL
// as it is, with no quoting, so it must be text the database accepts at that place, such as a
// comment.
QString Marca(const QString& tag)
{
    // The blank comes with the tag and not with the statement's text: a tag X gives "update X
    // TAVRO_RH.FUNCIONARIO" and an empty one "update TAVRO_RH.FUNCIONARIO", without a doubled
    // blank.
    return tag.isEmpty() ? QString() : tag + QLatin1Char(' ');
}

}  // namespace

// Gives the table itself and not a copy, so the reference stays good for the life of the program
// and cannot be used to change it. The table is filled during static initialization; a static
// object of another source file must not count on it in its own constructor.
const std::vector<TColunaFuncionario>& ColunasFuncionario()
{
    return kColunas;
}

// Tells the three forms of default text apart by their look: the exact word Null, a leading quote,
// and otherwise a whole number. Any other text, a decimal such as "1.5" included, would fail the
// conversion and come out as 0, so a new kind of default needs its own case here.
QVariant ValorPadrao(const char* padrao)
{
    // A null pointer would become an empty text and end as the number 0, which is why
    // AplicaPadroes skips columns without a default before it calls this.
    const QString t = QString::fromLatin1(padrao);
    // The comparison is case-sensitive. The empty QVariant returned here is what lets the caller
    // tell "clear the field" from the number 0.
    if (t == QLatin1String("Null"))
        return QVariant();
    // Drops the first and the last character: "'N'" has size 3, so mid(1, 1) leaves N. The closing
    // quote is taken for granted, and doubled quotes inside the text would stay doubled.
    if (t.startsWith(QLatin1Char('\'')))
        return t.mid(1, t.size() - 2);
    return t.toInt();
}

// Builds the modify from the columns that carry the kind's bit, one "  NOME = :NOME" line each. A
// column without the bit is not mentioned at all, so the database keeps its stored value even when
// the dataset's field was changed.
QString ComandoAltera(TPessoal pessoal, const QString& tag)
{
    QStringList sets;
    // Both texts go through a single two-argument arg call, which replaces the markers in one
    // pass, so a percent sign inside an expression would not be taken for a marker.
    for (const TColunaFuncionario& c : kColunas)
        if (c.uso & UsoAltera(pessoal))
            sets << QStringLiteral("  %1 = %2").arg(QString::fromLatin1(c.nome), Valor(c, true));
    // CODIGO_FUNCIONARIO is itself in the set list, so the row is found by the separate parameter
    // OLD_CODIGO_FUNCIONARIO and not by the value being written. Joining with commas leaves none
    // at the end, and the list cannot be empty because that first column belongs to every modify.
    // The tag is put in before the list is appended, so arg never scans the columns.
    return QStringLiteral("update %1TAVRO_RH.FUNCIONARIO\nset\n").arg(Marca(tag)) + sets.join(QStringLiteral(",\n")) +
           QStringLiteral("\nwhere\n  CODIGO_FUNCIONARIO = :OLD_CODIGO_FUNCIONARIO");
}

// Builds the insert from the columns that carry the kind's insert bit. A column left out, such as
// SALARIO for a third party, gets the default the database has for it, or null.
QString ComandoInsere(TPessoal pessoal, const QString& tag)
{
    // The lists are matched by position in the finished statement, so each kept column must add
    // one entry to both.
    QStringList colunas, valores;
    for (const TColunaFuncionario& c : kColunas)
        if (c.uso & UsoInsere(pessoal)) {
            colunas << QString::fromLatin1(c.nome);
            // Passing false ignores the expressions reserved for the modify. Others still apply:
            // ALTERAR_FINANCEIRO_MATRICULA is inserted as the literal 0, whatever its field holds.
            valores << Valor(c, false);
        }
    return QStringLiteral("insert %1into TAVRO_RH.FUNCIONARIO\n  (").arg(Marca(tag)) + colunas.join(QStringLiteral(", ")) +
           QStringLiteral(")\nvalues\n  (") + valores.join(QStringLiteral(", ")) + QStringLiteral(")");
}

// Needs no kind of person, since no column is listed and the condition is the key alone; TIPO is
// not checked, so the same text deletes an employee or a third party.
QString ComandoExclui(const QString& tag)
{
    return QStringLiteral("delete %1from TAVRO_RH.FUNCIONARIO\nwhere\n  CODIGO_FUNCIONARIO = :OLD_CODIGO_FUNCIONARIO")
        .arg(Marca(tag));
}

// Gives the update object its three statements, all for the one kind chosen here. With Terceiro, a
// change to CONTA_CONTABIL reaches the database by neither insert nor modify, because that column
// carries only the employee's bits.
void MontaAtualizacao(TUpdateSQL* atualizacao, TPessoal pessoal, const QString& tag)
{
    atualizacao->ModifySQL().SetText(ComandoAltera(pessoal, tag));
    atualizacao->InsertSQL().SetText(ComandoInsere(pessoal, tag));
    atualizacao->DeleteSQL().SetText(ComandoExclui(tag));
}

// Meant for a row that has just been started: a column with a default is overwritten whatever it
// holds, so values that should win must be set after this call. The row must accept changes. TIPO
// is set here too, to PR or TR, and that marks the kind of person in the stored row.
void AplicaPadroes(TDataSet* ds, TPessoal pessoal)
{
    for (const TColunaFuncionario& c : kColunas) {
        // The two defaults are independent: VISUALIZA_PEDIDOS_USUARIO starts at 1 for an employee
        // and 0 for a third party, and DIAS_PRIMEIRO_PERIODO at 30 for an employee and with no
        // default for a third party.
        const char* padrao = pessoal == TPessoal::Funcionario ? c.padrao : c.padraoTerceiro;
        // No default means the field is left as it is, unlike the text "Null", which clears it.
        if (!padrao)
            continue;
        // The field is used without a check, so the dataset must have a field for each column that
        // has a default for this kind; a default added to the table calls for the column in the
        // role query as well.
        TField* f = ds->FieldByName(QString::fromLatin1(c.nome));
        const QVariant v = ValorPadrao(padrao);
        // Only TIPO_DEFICIENCIA, whose default is "Null", takes this branch; a default of "0"
        // yields a real number and goes to SetValue.
        if (v.isNull())
            f->Clear();
        else
            f->SetValue(v);
    }
}

// A piece of a select list, not a whole one: it has no comma before its first column or after its
// last, so the query around it supplies them. PostgreSQL's CONCAT skips nulls, so a row with no
// dismissal cause reads " - " in CAUSA_DEMISSAO, where a plain description such as DESCRICAO_CARGO
// is null.
QString ColunasDescricaoFuncionario()
{
    // Tables joined more than once need the AS names to keep their columns apart: NA, NP and NM
    // are the nationality of the person, the father and the mother, BA and BF the salary and FGTS
    // banks, CGA and CGD the CAGED rows of admission and dismissal. Screens find the fields by
    // these names, so they must stay unique in the whole query.
    return QStringLiteral(
        "       FU.DESCRICAO DESCRICAO_FUNCAO,\n"
        "       NA.CODIGO_NACIONALIDADE, NA.DESCRICAO DESCRICAO_NACIONALIDADE,\n"
        "       NP.CODIGO_NACIONALIDADE CODIGO_NACIONALIDADE_PAI, NP.DESCRICAO DESCRICAO_NACIONALIDADE_PAI,\n"
        "       NM.CODIGO_NACIONALIDADE CODIGO_NACIONALIDADE_MAE, NM.DESCRICAO DESCRICAO_NACIONALIDADE_MAE,\n"
        "       CR.CODIGO_COR_RACA, CR.DESCRICAO DESCRICAO_COR_RACA,\n"
        "       EC.CODIGO_ESTADO_CIVIL, EC.DESCRICAO DESCRICAO_ESTADO_CIVIL,\n"
        "       TF.DESCRICAO DESCRICAO_TIPO_FOLHA,\n"
        "       SI.NOME NOME_SINDICATO,\n"
        "       TI.DESCRICAO DESCRICAO_TIPO_FUNCIONARIO,\n"
        "       CA.DESCRICAO DESCRICAO_CARGO,\n"
        "       HT.DESCRICAO DESCRICAO_HORARIO_TRABALHO,\n"
        "       GI.DESCRICAO DESCRICAO_GRAU_INSTRUCAO,\n"
        "       TP.DESCRICAO DESCRICAO_TIPO_PAGAMENTO,\n"
        "       BA.NOME NOME_BANCO, BF.NOME NOME_BANCO_FGTS,\n"
        "       VE.DESCRICAO DESCRICAO_VINCULO_EMPREGATICIO,\n"
        "       JT.DESCRICAO DESCRICAO_JORNADA_TRABALHO,\n"
        "       FP.DESCRICAO DESCRICAO_FPAS, FP.PERCENTUAL_FPAS,\n"
        "       OS.DESCRICAO DESCRICAO_OCORRENCIA_SEFIP,\n"
        "       CT.DESCRICAO DESCRICAO_CATEGORIA,\n"
        "       PS.DESCRICAO DESCRICAO_PLANO_SAUDE,\n"
        "       CGA.DESCRICAO DESCRICAO_CAGEDA,\n"
        "       CONCAT(CGD.CODIGO_CAGED, ' - ', CGD.DESCRICAO) DESCRICAO_CAGEDD,\n"
        "       CONCAT(CD.CODIGO_CAUSA_DEMISSAO, ' - ', CD.DESCRICAO) CAUSA_DEMISSAO,\n"
        "       CONCAT(TA.ID_TIPO_AVISO, ' - ', TA.DESCRICAO) DESCRICAO_TIPO_AVISO,\n"
        "       SG.NOME NOME_SEGURADORA");
}

// Goes right after a FROM that names the staff table F and before any WHERE; the text ends with a
// line break, so the next clause can follow directly. The left joins keep the staff row when a
// code is null or has no match. Each joined key must be unique in its table, or the staff row
// would come back more than once.
QString JuncoesDescricaoFuncionario()
{
    // The joining column is not always the ID: schooling, employment bond, FPAS and SEFIP
    // occurrence are matched by their CODIGO columns, although F also has ID columns for them. A
    // change to ID_FPAS alone therefore leaves DESCRICAO_FPAS as it was.
    return QStringLiteral(
        "  LEFT JOIN TAVRO_RH.FUNCAO FU ON FU.CODIGO_FUNCAO = F.CODIGO_FUNCAO\n"
        "  LEFT JOIN TAVRO_RH.NACIONALIDADE NA ON NA.ID_NACIONALIDADE = F.ID_NACIONALIDADE\n"
        "  LEFT JOIN TAVRO_RH.NACIONALIDADE NP ON NP.ID_NACIONALIDADE = F.ID_NACIONALIDADE_PAI\n"
        "  LEFT JOIN TAVRO_RH.NACIONALIDADE NM ON NM.ID_NACIONALIDADE = F.ID_NACIONALIDADE_MAE\n"
        "  LEFT JOIN TAVRO_RH.COR_RACA CR ON CR.ID_COR_RACA = F.ID_COR_RACA\n"
        "  LEFT JOIN TAVRO_RH.ESTADO_CIVIL EC ON EC.ID_ESTADO_CIVIL = F.ID_ESTADO_CIVIL\n"
        "  LEFT JOIN TAVRO_RH.TIPO_FOLHA TF ON TF.ID_TIPO_FOLHA = F.ID_TIPO_FOLHA\n"
        "  LEFT JOIN TAVRO_RH.SINDICATO SI ON SI.ID_SINDICATO = F.ID_SINDICATO\n"
        "  LEFT JOIN TAVRO_RH.TIPO_FUNCIONARIO TI ON TI.ID_TIPO_FUNCIONARIO = F.ID_TIPO_FUNCIONARIO\n"
        "  LEFT JOIN TAVRO_RH.CARGO CA ON CA.ID_CARGO = F.ID_CARGO\n"
        "  LEFT JOIN TAVRO_RH.HORARIO_TRABALHO HT ON HT.ID_HORARIO_TRABALHO = F.ID_HORARIO_TRABALHO\n"
        "  LEFT JOIN TAVRO_RH.GRAU_INSTRUCAO GI ON GI.CODIGO_GRAU_INSTRUCAO = F.CODIGO_GRAU_INSTRUCAO\n"
        "  LEFT JOIN TAVRO_RH.TIPO_PAGAMENTO TP ON TP.ID_TIPO_PAGAMENTO = F.ID_TIPO_PAGAMENTO\n"
        "  LEFT JOIN TAVRO_FIN.BANCO BA ON BA.CODIGO_BANCO = F.CODIGO_BANCO\n"
        "  LEFT JOIN TAVRO_FIN.BANCO BF ON BF.CODIGO_BANCO = F.CODIGO_BANCO_FGTS\n"
        "  LEFT JOIN TAVRO_RH.VINCULO_EMPREGATICIO VE ON VE.CODIGO_VINCULO_EMPREGATICIO = F.CODIGO_VINCULO_EMPREGATICIO\n"
        "  LEFT JOIN TAVRO_RH.JORNADA_TRABALHO JT ON JT.ID_JORNADA_TRABALHO = F.ID_JORNADA_TRABALHO\n"
        "  LEFT JOIN TAVRO_RH.FPAS FP ON FP.CODIGO_FPAS = F.CODIGO_FPAS\n"
        "  LEFT JOIN TAVRO_RH.OCORRENCIA_SEFIP OS ON OS.CODIGO_OCORRENCIA_SEFIP = F.CODIGO_OCORRENCIA_SEFIP\n"
        "  LEFT JOIN TAVRO_RH.CATEGORIA_TRABALHADOR CT ON CT.ID_CATEGORIA_TRABALHADOR = F.ID_CATEGORIA_TRABALHADOR\n"
        "  LEFT JOIN TAVRO_RH.PLANO_SAUDE PS ON PS.ID_PLANO_SAUDE = F.ID_PLANO_SAUDE\n"
        "  LEFT JOIN TAVRO_RH.CAGED CGA ON CGA.ID_CAGED = F.ID_CAGED_ADMISSAO\n"
        "  LEFT JOIN TAVRO_RH.CAGED CGD ON CGD.ID_CAGED = F.ID_CAGED_DEMISSAO\n"
        "  LEFT JOIN TAVRO_RH.CAUSA_DEMISSAO CD ON CD.ID_CAUSA_DEMISSAO = F.ID_CAUSA_DEMISSAO\n"
        "  LEFT JOIN TAVRO_RH.TIPO_AVISO TA ON TA.ID_TIPO_AVISO = F.ID_TIPO_AVISO\n"
        "  LEFT JOIN TAVRO_FIS.SEGURADORA SG ON SG.ID_SEGURADORA = F.ID_SEGURADORA\n");
}

}  // namespace tavro::entities
