// The tab "Permissões": the ten sub-tabs of the flags the suite reads for the row's database user,
// made from one table (sub-tab, column, caption, kind, values, group, hint), the two order-approval
// groups by the company's line of business, "Pagamento Orçamento", and the rules between the boxes.

#include "entities/funcionario/u_entidade2_funcionario.h"
#include "entities/kit/ligacoes.h"

#include "entities/entidade/u_entidade2_detalhe.h"
#include "frame/u_tavro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/classname.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/forms.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace tavro;
using namespace tavro::ui;

namespace {

// The kind decides which control criaPermissoes makes and which other fields of the table row it
// reads. Radio must have itens, as the list is split without a null test; Livre goes with an empty
// column name, which keeps it out of the map of permissions.
enum class K {
    Marca,    // check box, 1 ticked, 0 unticked
    MarcaVI,  // check box, 'V' ticked, 'I' unticked
    Radio,    // radio group, the items' values
    Livre,    // check box not bound to a column
};

// One table row makes one control, and the order of the rows is the order on the screen. The
// members point to string literals, which live as long as the program, so nothing is copied or
// freed.
struct TPermissao {
    // Caption of the sub-tab and also the key that finds it again. It must be spelled the same in
    // each row of a tab, since a different spelling opens a further page.
    const char* aba;
    // Field of the employee query the control is bound to, and its key in m_permissoes. Keep it in
    // upper case: ControlePermissao turns the name it is given to upper case before looking it up.
    const char* coluna;
    // Caption of a check box. It is empty for radio groups, which take their texts from itens and
    // their label from RotuloDoModo.
    const char* rotulo;
    K tipo;
    const char* itens;  // radio group: "caption=value|..."
    // Null puts the control straight on the sub-tab. The text is used exactly as written, leading
    // and trailing spaces included, both as title and as part of the key.
    const char* grupo;  // the group box it sits in
    // Tooltip of the control; null leaves it without one.
    const char* dica;
};

// clang-format off
const TPermissao kPermissoes[] = {
    {"Vendas", "MODO_ALTERACAO_COMISSAO", "", K::Radio, "Para Cima=0|Para Baixo=1|Ambos=2", nullptr, nullptr},
    {"Vendas", "VISUALIZAR_REGIOES", "Visualizar todas as Regiões de venda", K::Marca, nullptr, nullptr, nullptr},
    {"Vendas", "LIBERAR_VENDA", "Permite Liberar Venda", K::Marca, nullptr, nullptr, nullptr},
    {"Vendas", "LIBERAR_DESCONTO", "Permite Liberar Desconto", K::Marca, nullptr, nullptr, nullptr},
    {"Vendas", "VISUALIZAR_PEDIDOS", "Permite Visualizar Pedidos de todas Regiões de Venda", K::Marca, nullptr, nullptr, nullptr},
    {"Vendas", "ALTERAR_PEDIDOS", "Permite Alterar os Pedidos enviados para a Expedição", K::Marca, nullptr, nullptr, nullptr},
    {"Vendas", "DESBLOQUEIO_TABELA_PRECO", "Permite Desbloquear Tabela Preço", K::Marca, nullptr, nullptr, nullptr},
    {"Vendas", "CANCELAR_PEDIDO", "Permite Cancelar Pedidos/Notas", K::Marca, nullptr, nullptr, nullptr},
    {"Vendas", "ALTERAR_REGIAO_VENDA", "Permite Alterar Região de Venda", K::Marca, nullptr, nullptr, nullptr},
    {"Vendas", "OBSERVACAO_SIGILOSA", "Permite ver Observação de Sigilo no Pedido", K::Marca, nullptr, nullptr, nullptr},
    {"Vendas", "PERMITE_VISUALIZAR_COMISSAO", "Permite Visualizar Comissão", K::Marca, nullptr, nullptr, nullptr},
    {"Vendas", "VISUALIZA_FRETE_PEDIDO", "Permite Visualizar Tipo Frete Pedido", K::Marca, nullptr, nullptr, nullptr},
    {"Vendas", "VISUALIZA_PERC_LIMITE_PEDIDO", "Permite Visualizar Percentual do Limite do Pedido", K::Marca, nullptr, nullptr, nullptr},
    {"Vendas", "APROVACAO_PEDIDO", "", K::Radio, "Não=0|1º Aprovação=1|2º Aprovação=2|3º Aprovação=3", nullptr, nullptr},
    {"Vendas", "APROVACAO_PEDIDO", "", K::Radio, "Não=0|Financeiro=1|Comercial=2|Ambas=3", nullptr, nullptr},
    {"Vendas", "ALTERA_PEDIDO_APROVADO", "Permite Alterar Pedido Aprovado", K::Marca, nullptr, nullptr, nullptr},
    {"Vendas", "PERMITE_DESATIVAR_VALIDACAO", "Permitir Desativar Validação da Ordem Venda", K::Marca, nullptr, nullptr, nullptr},
    {"Vendas", "VISUALIZA_PEDIDOS_USUARIO", "Visualizar Pedidos somente do Usuário", K::Marca, nullptr, nullptr, nullptr},
    {"Vendas", "LIBERA_PEDIDO_SEM_SINTEGRA", "Permitir Liberar Pedidos Sem Consulta de Sintegra ", K::Marca, nullptr, nullptr, nullptr},
    {"Vendas", "PERMITE_INCLUIR_AGENTE", "Permite Alterar / Incluir Agentes de Vendas nos Clientes", K::Marca, nullptr, nullptr, nullptr},
    {"Vendas", "PERMITE_CLIENTE_DEV_ROMANEIO", "Permite incluir Cliente Inadimplente na montagem de Romaneio", K::Marca, nullptr, nullptr, nullptr},
    {"Vendas", "LIBERA_CARREGAMENTO_DIVERGENTE", "Permite Liberar Carregamento com Peso Divergente", K::Marca, nullptr, nullptr, nullptr},
    {"Vendas", "PERMITE_LIBERAR_CARGA_EXP", "Permite Liberar Carregamento com Carga Superior a Capacidade do Veículo", K::Marca, nullptr, nullptr, nullptr},
    {"Vendas", "PERMITE_PREC_FORA_FX_LIBERACAO", "Permite Liberar Preços Fora da Faixa de Liberação (Sujeito a Aprovação do Pedido)", K::Marca, nullptr, nullptr, nullptr},
    {"Vendas", "PERMITE_LIBERAR_PRECO_VENDA", "Permite Liberar Preço de Venda", K::Marca, nullptr, nullptr, nullptr},
    {"Vendas", "PERMITE_REABRIR_PEDIDO", "Permite Reabrir Pedido", K::Marca, nullptr, nullptr, nullptr},
    {"Vendas", "PERMITE_GERAR_ROM_TELA_PEDIDO", "Permite gerar Romaneio através das telas de Digitação de Pedido", K::Marca, nullptr, nullptr, nullptr},
    {"Vendas", "PERMITE_DESATIVAR_COTA", "Permite Desativar Cota de Faturamento", K::Marca, nullptr, nullptr, nullptr},
    {"Vendas", "VERIFICA_ESTOQUE", "Validar Disponibilidade de Estoque na Digitação do Pedido", K::Marca, nullptr, nullptr, nullptr},
    {"Financeiro", "LIBERACAO_MODO", "", K::Radio, "Contábil=C|Estoque=E|Financeiro=F|Fiscal=I", nullptr, nullptr},
    {"Financeiro", "VISUALIZAR_TITULO_PAGAR", "Visualizar Todos Títulos a Pagar", K::Marca, nullptr, nullptr, nullptr},
    {"Financeiro", "VISUALIZAR_TITULO_RECEBER", "Visualizar Todos Títulos a Receber", K::Marca, nullptr, nullptr, nullptr},
    {"Financeiro", "ALTERAR_TITULO", "Alterar Títulos", K::Marca, nullptr, nullptr, nullptr},
    {"Financeiro", "ALTERAR_PARAMETRO_FINANCEIRO", "Alterar Parâmetros Financeiros", K::Marca, nullptr, nullptr, nullptr},
    {"Financeiro", "APROVACAO_PAGAMENTO", "Permite aprovar Títulos a Pagar", K::Marca, nullptr, nullptr, nullptr},
    {"Financeiro", "LIBERA_TITULO_APROVACAO", "Cancelar Visto e Aprovação de Títulos a Pagar, Instruções e Movimentos Bancários ", K::Marca, nullptr, nullptr, nullptr},
    {"Financeiro", "LIBERAR_BLOQUEIOS", "Permite Liberar Bloqueios", K::Marca, nullptr, nullptr, nullptr},
    {"Financeiro", "ALTERAR_MOVIMENTO_BANCARIO", "Permite Alterar Vencimento de Movimentação Bancária de Pagamentos", K::Marca, nullptr, nullptr, nullptr},
    {"Financeiro", "ALTERAR_DATA_BASE_LIQUIDACAO", "Permite Alterar Data Base na Liquidação de Títulos", K::Marca, nullptr, nullptr, nullptr},
    {"Financeiro", "ALTERAR_DISTRIBUICAO", "Permite Alterar Distribuição em Títulos Vistados e Aprovados", K::Marca, nullptr, nullptr, nullptr},
    {"Financeiro", "PERMITE_DESFAZER_REMESSA_BANC", "Permite Desfazer Remessa Bancária", K::Marca, nullptr, nullptr, nullptr},
    {"Financeiro", "PERMITE_EXCLUIR_INSTRUCOES", "Permite Excluir Instruções de Títulos a Receber", K::Marca, nullptr, nullptr, nullptr},
    {"Financeiro", "PERMITE_EXCLUIR_OCORRENCIA", "Permite Excluir Ocorrências de Títulos a Pagar", K::Marca, nullptr, nullptr, nullptr},
    {"Financeiro", "PERMITE_EXCLUIR_DISTRIB_FIN", "Permite Alterar / Excluir Distribuição Financeira de Títulos a Pagar", K::Marca, nullptr, nullptr, nullptr},
    {"Financeiro", "PERMITE_ALTERAR_CONTA_BANCARIO", "Permite Alterar Conta Contábil/Objeto Custo de Movimentação Bancária", K::Marca, nullptr, nullptr, nullptr},
    {"Financeiro", "APROVACAO_MODO", "", K::Radio, "Visto=V|Aprovação=A", nullptr, nullptr},
    {"Financeiro", "CANCELAR_LIQUIDACAO", "Permite Cancelar Liquidação/Devolução Títulos e Cheques", K::Marca, nullptr, nullptr, nullptr},
    {"Financeiro", "AJUSTAR_LIMITE_CLIENTE", "Permite Alterar Parâmetros Crédito/Bloqueio", K::Marca, nullptr, " Perfil Cliente ", nullptr},
    {"Financeiro", "PERM_AJUSTAR_LIMITE_CONGELADO", "Permite Ajustar Limite de Crédito Congelado", K::Marca, nullptr, " Perfil Cliente ", nullptr},
    {"Financeiro", "PERMITE_BLOQ_MANUAL_CLIENTE", "Permite Bloquear/Desbloquear Clientes Manualmente", K::Marca, nullptr, " Perfil Cliente ", nullptr},
    {"Estoque", "LIBERAR_EXPEDICAO", "Liberar Expedição", K::Marca, nullptr, nullptr, nullptr},
    {"Estoque", "EXCLUIR_REQUISICAO", "Excluir Requisições Atendidas", K::Marca, nullptr, nullptr, nullptr},
    {"Estoque", "PERMITE_EXPEDICAO_MANUAL", "Permite Expedição Manual", K::Marca, nullptr, nullptr, nullptr},
    {"Estoque", "VISUALIZA_PESO_CONTA_CORRENTE", "Permite Visualizar o Peso do Conta Corrente Produto", K::Marca, nullptr, nullptr, nullptr},
    {"Estoque", "PERMITE_ALTERAR_CONTA_CORRENTE", "Permite Alteração no Conta Corrente Produto", K::Marca, nullptr, nullptr, nullptr},
    {"Estoque", "VISUALIZA_CRITERIO_EXPEDICAO", "Visualiza Critério Expedição", K::Marca, nullptr, nullptr, nullptr},
    {"Estoque", "ALTERAR_EMPENHO_SOLICIT_COMPRA", "Permite Alterar Empenho na Solicitação Compra", K::Marca, nullptr, nullptr, nullptr},
    {"Estoque", "PERMITE_PRORROGAR_ENTR_VENC", "Permite Prorrogar Entrega / Vencimento de Ordens de Compra já Aprovadas", K::Marca, nullptr, nullptr, nullptr},
    {"Estoque", "PERMITE_ALTERAR_REQUISICAO", "Permite Alterar Conta Contábil/Objeto Custo de Requisições Atendidas", K::Marca, nullptr, nullptr, nullptr},
    {"Estoque", "REQ_TODOS_PROD_ALMOXARIFADO", "Permite Requisitar Todos  os  Produtos de um Almoxarifado numa Única Operação", K::Marca, nullptr, nullptr, nullptr},
    {"Estoque", "PERMITE_ESTORNO_EXPEDICAO", "Permite Efetuar Estorno na Expedição", K::Marca, nullptr, nullptr, nullptr},
    {"Estoque", "PERMITE_REABRIR_REQ_PRODUTO", "Permite Reabrir Requisição de Produtos", K::Marca, nullptr, nullptr, nullptr},
    {"Estoque", "PERMITE_ESTORNO_FECH_EXPEDICAO", "Permitir Estornar Fechamento da Expedição", K::Marca, nullptr, nullptr, nullptr},
    {"Estoque", "CODBAR_MANUAL_EXPEDICAO", "Permite Código Barras Manual - Expedição", K::Marca, nullptr, nullptr, nullptr},
    {"Estoque", "CODBAR_MANUAL_DEV_FISICA", "Permite Código Barras Manual - Recepção Física de Devolução", K::Marca, nullptr, nullptr, nullptr},
    {"Produção", "IMPRIMIR_ETIQUETA_DESOSSA", "Imprimir Etiqueta Desossa ", K::Marca, nullptr, nullptr, nullptr},
    {"Produção", "IMPRIMIR_ETIQUETA_MIUDOS", "Imprimir Etiqueta Miúdos ", K::Marca, nullptr, nullptr, nullptr},
    {"Produção", "IMPRIMIR_ETIQUETA_TENDAL", "Imprimir Etiqueta Tendal", K::Marca, nullptr, nullptr, nullptr},
    {"Produção", "UTILIZA_PESO_PADRAO", "Utiliza Peso Padrão", K::Marca, nullptr, nullptr, nullptr},
    {"Produção", "ENCERRAR_ORDEM_PRODUCAO", "Permite Encerrrar Ordem Produção", K::Marca, nullptr, nullptr, nullptr},
    {"Produção", "PERMITE_ALTERAR_TARA_PRODUTO", "Permite Alterar Taras dos Produtos no Cadastro", K::Marca, nullptr, nullptr, nullptr},
    {"Produção", "PERMITE_PESAGEM_DESOSSA_MANUAL", "Permite Pesagem Desossa Manual", K::Marca, nullptr, nullptr, nullptr},
    {"Produção", "IMPRIMIR_ETIQUETA_EMBUTIDOS", "Imprimir Etiqueta Embutidos", K::Marca, nullptr, nullptr, nullptr},
    {"Produção", "PERMITE_PESAGEM_QUARTEIO_MAN", "Permite Pesagem Quarteio Manual", K::Marca, nullptr, nullptr, nullptr},
    {"Produção", "IMPRIMIR_ETIQ_INDUSTRIALIZADO", "Imprimir Etiqueta Industrializados", K::Marca, nullptr, nullptr, nullptr},
    {"Produção", "PERMITIR_PESAGEM_DESOSSA_AUT", "Permitir Pesagem Desossa Automática", K::Marca, nullptr, nullptr, nullptr},
    {"Produção", "PERMITE_REIMPRESSAO_ETIQUETAS", "Permite Reimpressão de Etiquetas", K::Marca, nullptr, nullptr, nullptr},
    {"Produção", "PERMITE_IMP_ETQ_MAN_BRINCO", "Permite Imprimir Etiquetas no Consulta Rastreabilidade ", K::Marca, nullptr, nullptr, nullptr},
    {"Produção", "PESAGEM_DESOSSA_LEITOR", "Leitor/Balança", K::Marca, nullptr, "Forma de Entrada", nullptr},
    {"Produção", "PESAGEM_DESOSSA_MANUAL", "Manual", K::Marca, nullptr, "Forma de Entrada", nullptr},
    {"Produção", "PESAGEM_PRODUTO_MANUAL", "Permite Pesagem Produto Manual", K::Marca, nullptr, nullptr, nullptr},
    {"Produção", "PERMITE_ALTERAR_DATA_IMPRESSA", "Permite Alterar Data Impressão Etiqueta", K::Marca, nullptr, nullptr, nullptr},
    {"Produção", "PERMITE_ALTERAR_LOTE_IMP_EQTA", "Permite Alterar Lote Impressão Etiqueta", K::Marca, nullptr, nullptr, nullptr},
    {"Produção", "SOLICITA_SENHA_ALTERA_LOTE", "Solicita Senha na Alteração do Lote Impressão Etiqueta", K::Marca, nullptr, nullptr, nullptr},
    {"Produção", "PERMITE_IMPRESSAO_2_VIA", "Permite Impressão 2a via Etiquetas", K::Marca, nullptr, nullptr, nullptr},
    {"Produção", "PERMITE_MONTAR_PALLET_MISTO", "Permite Montar Pallet Misto", K::Marca, nullptr, nullptr, nullptr},
    {"Produção", "PERMITE_DIGIT_MANUAL_CRACHA", "Permite digitação manual de Crachá na Classificação Final Abate", K::Marca, nullptr, nullptr, nullptr},
    {"Produção", "PERMITE_ENDERECAMENTO_MANUAL", "Permite digitação manual da caixa na Tela de Endereçamento de Caixa", K::Marca, nullptr, nullptr, nullptr},
    {"Produção", "PERMITE_REORGANIZAR_SEQ_ABATE", "Permite Reorganizar / Desfazer Sequência de Abate na Consulta de Rastreabilidade", K::Marca, nullptr, nullptr, nullptr},
    {"Patrimônio", "VISUALIZA_BENS_PATRIMONIAIS", "Visualiza Bens ", K::Marca, nullptr, nullptr, "Visualiza os Bens que não estão configurados como Equipamento ou Veículo"},
    {"Patrimônio", "VISUALIZA_BENS_EQUIPAMENTOS", "Visualiza Equipamentos", K::Marca, nullptr, nullptr, "Visualiza os Bens que estão configurados como Equipamento"},
    {"Patrimônio", "VISUALIZA_BENS_VEICULOS", "Visualiza Veículos", K::Marca, nullptr, nullptr, "Visualiza os Bens que estão configurados como Veículo"},
    {"Folha Pagamento", "PERMITE_CANCELAR_CALCULO_RH", "Permite Cancelar Cálculos Folha Pagamento", K::Marca, nullptr, nullptr, nullptr},
    {"NFe", "PERMITE_ALTERAR_PARAMETROS_NFE", "Permite Alterar Parâmetros NFe", K::Marca, nullptr, nullptr, nullptr},
    {"NFe", "PERMITE_OPERACAO_EMISSOR_NFE", "Permite Operacões Emissor Nfe", K::Marca, nullptr, nullptr, nullptr},
    {"NFe", "MODO_EMISSAO_DOCUMENTO_EDOC", "Visualizar Documentos Antes de Imprimir", K::MarcaVI, nullptr, nullptr, nullptr},
    {"NFe", "ALTERAR_NOTA_SAIDA", "Alterar Notas Saída", K::Marca, nullptr, nullptr, nullptr},
    {"NFe", "ALTERAR_VALOR_NOTA", "Alterar Valores de Notas", K::Marca, nullptr, nullptr, nullptr},
    {"CTe", "CTE_PERMITIR_FATURAR", "Permite Faturar CTe", K::Marca, nullptr, nullptr, nullptr},
    {"Matéria-Prima", "PERMISSAO_ORDEM_COMPRA_GADO", "Permite Visualizar Lote Abate na Ordem de Compra", K::Marca, nullptr, nullptr, nullptr},
    {"Matéria-Prima", "LIBERAR_ACERTO", "Liberar Acerto", K::Marca, nullptr, nullptr, nullptr},
    {"Matéria-Prima", "IMPRIMIR_PESAGEM_CARCACA", "Imprimir Pesagem de Carcaça", K::Marca, nullptr, nullptr, nullptr},
    {"Matéria-Prima", "PERMITE_LIBERAR_PES_CARCACA", "Permite Liberar Pesagem Carcaça", K::Marca, nullptr, nullptr, nullptr},
    {"Matéria-Prima", "VISUALIZA_RASTREABILIDADE", "Permite Consultar Dados da Rastreabilidade", K::Marca, nullptr, nullptr, nullptr},
    {"Matéria-Prima", "PERMITE_ALTERAR_PRECOS_LOTE", "Permite alterar Preços do Lote", K::Marca, nullptr, nullptr, nullptr},
    {"Matéria-Prima", "PERMITE_ACOMPANHAR_PESO_ABATE", "Permite Acompanhar peso Abate", K::Marca, nullptr, nullptr, nullptr},
    {"Matéria-Prima", "PERMITE_BLOQUEAR_PROPRIEDADE", "Permite Bloquear / Desbloquear Propriedade Rural", K::Marca, nullptr, nullptr, nullptr},
    {"Matéria-Prima", "ALTERAR_PROGRAMA_BONUS", "Permite Alterar Bônus Fidelidade/Qualidade", K::Marca, nullptr, nullptr, nullptr},
    {"Matéria-Prima", "PERMITE_PESOMANUAL_RECEBIMENTO", "Permite Pesagem Manual no Recebimento de Animais", K::Marca, nullptr, nullptr, nullptr},
    {"Matéria-Prima", "PERMITE_RECEPCIONAR_ESPECIE", "Permite Recepcionar Espécie não Negociada na Ordem de Compra", K::Marca, nullptr, nullptr, nullptr},
    {"Matéria-Prima", "ALTERAR_VALOR_NEGOCIADO", "Permite Alterar Preço e Prazo Negociado na Ordem de Compra de Animais", K::Marca, nullptr, nullptr, nullptr},
    {"Matéria-Prima", "CANCELAR_ORDEM_COMPRA_GADO", "Permite Cancelar Ordem Compra de Animais", K::Marca, nullptr, nullptr, nullptr},
    {"Matéria-Prima", "ALTERA_TAB_DESCONTO_GADO", "Permite alterar Tabela de Desconto Negociada na Compra de Animais", K::Marca, nullptr, nullptr, nullptr},
    {"Matéria-Prima", "PERMITE_BAIXA_CARCACA_MANUAL", "Permite dar Baixa Manualmente nas Carcaças que não Foram Pesadas no Quarteio", K::Marca, nullptr, nullptr, nullptr},
    {"Matéria-Prima", "PERMITE_DESFAZER_FRETE_GADO", "Permite Desfazer Fechamento de Frete de Compra de Matéria-Prima", K::Marca, nullptr, nullptr, nullptr},
    {"Matéria-Prima", "PERMITE_ALTERAR_KM_NEGOCIADO", "Permite Alterar KM Negociado no Fechamento de Frete", K::Marca, nullptr, nullptr, nullptr},
    {"Matéria-Prima", "PERMITE_DESATIVAR_PISTOLA_AUT", "Permite Desativar Pistola Serial para Tipificação de Carcaças", K::Marca, nullptr, nullptr, nullptr},
    {"Matéria-Prima", "PERMITE_ENCER_LOTE_ACOMP_ABATE", "Permite Encerrar Lote no acompanhamento da Pesagem Abate", K::Marca, nullptr, nullptr, nullptr},
    {"Matéria-Prima", "PERMITE_PESAGEM_FETO_MANUAL", "Permite Registrar ou Excluir Pesagem de Feto Manualmente", K::Marca, nullptr, nullptr, nullptr},
    {"Outros", "APROVACAO_ORCAMENTO", "", K::Radio, "Visto=V|Aprovação=A", nullptr, nullptr},
    {"Outros", "", "Pagamento Orçamento", K::Livre, nullptr, nullptr, nullptr},
    {"Outros", "PESO_MANUAL", "Permite pesagem manual na Recepção de Produtos", K::Marca, nullptr, nullptr, nullptr},
    {"Outros", "OBRIGA_NUMERO_CAIXA_RECEPCAO", "Obrigatório digitação do número da caixa", K::Marca, nullptr, nullptr, nullptr},
    {"Outros", "ALTERAR_LANCAMENTO_CONTABIL", "Alterar Lançamentos Contábeis", K::Marca, nullptr, nullptr, nullptr},
    {"Outros", "IMPRIME_RECEPCAO_PRODUTO", "Imprime Recepção de Produtos", K::Marca, nullptr, nullptr, nullptr},
    {"Outros", "LIBERAR_REQUISICAO_EPI", "Requisitar Materiais que não atingiram a Durabilidade", K::Marca, nullptr, nullptr, nullptr},
    {"Outros", "ENCERRAR_ITEM_EXPEDICAO", "Permite Encerrar Item na Expedição Produtos", K::Marca, nullptr, nullptr, nullptr},
    {"Outros", "PERMITIR_PESAGEM_RECEPCAO_AUT", "Permitir Pesagem Automática na Recepção de Produtos", K::Marca, nullptr, nullptr, nullptr},
    {"Outros", "PERMITE_ESTORNAR_RECEPCAO", "Permite Estornar Pesagem/Leitura na Recepção de Produtos ", K::Marca, nullptr, nullptr, nullptr},
    {"Outros", "PERMITE_EFETIVAR_PRE_CAD_ENTID", "Permite Efetivar Pré Cadastro de Entidade", K::Marca, nullptr, nullptr, nullptr},
    {"Outros", "PERMITE_AJUSTE_TOLERANCIA", "Permite efetuar ajustes no Fechamento da Recepção de Devolução para valores acima da tolerância", K::Marca, nullptr, nullptr, nullptr},
    {"Outros", "PERMITE_ENCERRAR_ROMANEIO_EXP", "Permite Encerrar Romaneio na Expedição Produtos", K::Marca, nullptr, nullptr, nullptr},
    {"Outros", "PERMITE_INF_QTDE_GANCHOS_ROMAN", "Permite Informar Quantidade de Ganchos no Romaneio", K::Marca, nullptr, nullptr, nullptr},
    {"Outros", "PERMITE_INF_QTDE_PALLET_ROMAN", "Permite Informar Quantidade de Pallet no Romaneio", K::Marca, nullptr, nullptr, nullptr},
    {"Outros", "PERMITE_BLOQUEAR_ENTIDADE", "Permite Inativar Entidade", K::Marca, nullptr, nullptr, nullptr},
    {"Outros", "PERMITE_DESBLOQUEAR_ENTIDADE", "Permite Ativar Entidade", K::Marca, nullptr, nullptr, nullptr},
    {"Outros", "PERMITE_DESFAZER_DEV_PEDIDO", "Permite Desfazer Devolução", K::Marca, nullptr, nullptr, nullptr},
    {"Outros", "PERMITE_FECHAMENTO_FRETE_VENDA", "Permite Fechamento Frete Vendas", K::Marca, nullptr, nullptr, nullptr},
    {"Outros", "PERMITE_ALTERAR_TABELA_PAUTA", "Permite Alterar Tabela de Pauta", K::Marca, nullptr, nullptr, nullptr},
    {"Outros", "ALTERAR_VALOR_DEV_NF_SAIDA", "Permitir Alterar Valores Devolução Notas Saída", K::Marca, nullptr, nullptr, nullptr},
    {"Outros", "PERMITE_ALTERAR_ROM_INTEGRADO", "Permite alterar Romaneio já Integrado", K::Marca, nullptr, nullptr, nullptr},
    {"Outros", "PERMITE_ALTERAR_DADOS_SEGURO", "Permite Editar Dados do Seguro no Cadastro de Transportadora", K::Marca, nullptr, nullptr, "Este campo indica se o usuario tem permissão para editar dados do Seguro no cadastro da Transportadora"},
};
// clang-format on

// The caption of the label beside a mode group.
const char* RotuloDoModo(const QString& coluna)
{
    // The commission mode has a caption of its own and the other mode groups share "Modo". The two
    // APROVACAO_PEDIDO groups never ask, as criaPermissoes gives them no label.
    return coluna == QLatin1String("MODO_ALTERACAO_COMISSAO") ? "Alterar Comissão" : "Modo";
}

}  // namespace

// Walks the table once, making each sub-tab and group box when a row first needs it, then the
// control, which is bound and entered in m_permissoes. The rule methods below find their boxes in
// that map and use them without a null test, so this must have run before any of them.
void TF_Entidade2_Funcionario::criaPermissoes(QWidget* pagina)
{
    auto* layout = new QVBoxLayout(pagina);
    PageControl2 = new TPageControl(pagina);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    layout->addWidget(PageControl2, 1);
    // Both maps serve only this walk: they lead from a tab caption, or a tab and group key, to the
    // layout that takes the next control. The widgets belong to their Qt parents and outlive the
    // maps.
    QHash<QString, QVBoxLayout*> abas;
    QHash<QString, QVBoxLayout*> grupos;
    for (const TPermissao& p : kPermissoes) {
        const QString aba = QString::fromUtf8(p.aba);
        // The first row of a tab builds the page, a scroll area in it and the content widget in
        // that. Later rows find the layout in the map, so rows of one tab need not stand together,
        // though the pages follow the order of first mention.
        if (!abas.contains(aba)) {
            TTabSheet* folha = PageControl2->AddPage(aba);
            auto* rolagem = new QScrollArea(folha);
            // The content widget is handed over before it has any controls. Being resizable, it
            // grows as they are added; otherwise it would keep the size it had when empty.
            rolagem->setWidgetResizable(true);
            auto* conteudo = new QWidget(rolagem);
            rolagem->setWidget(conteudo);
            auto* v = new QVBoxLayout(conteudo);
            (new QVBoxLayout(folha))->addWidget(rolagem);
            abas.insert(aba, v);
        }
        QVBoxLayout* onde = abas.value(aba);
        // The parent is taken from the layout, so a control is always the child of the widget
        // whose layout places it. Both variables are replaced below when the row names a group.
        QWidget* pai = onde->parentWidget();
        if (p.grupo) {
            // The tab is part of the key, giving for example "Produção/Forma de Entrada". The same
            // title on two tabs would thus make two boxes.
            const QString chave = aba + QLatin1Char('/') + QString::fromUtf8(p.grupo);
            if (!grupos.contains(chave)) {
                auto* caixa = new QGroupBox(QString::fromUtf8(p.grupo), pai);
                // This box is kept in a member because it is shown only while manual boning
                // weighing is ticked; RegrasPainel and PermissaoClick both switch it.
                if (QByteArray(p.grupo) == "Forma de Entrada") {
                    caixa->setObjectName(QStringLiteral("pnlFormaEntrada"));
                    pnlFormaEntrada = caixa;
                }
                // The box takes its place where its first row stands. Later rows of the group go
                // into it even if ungrouped rows come between.
                onde->addWidget(caixa);
                grupos.insert(chave, new QVBoxLayout(caixa));
            }
            onde = grupos.value(chave);
            pai = onde->parentWidget();
        }
        const QString coluna = QString::fromLatin1(p.coluna);
        QWidget* w = nullptr;
        switch (p.tipo) {
        case K::Livre: {
            CheckBox1 = new QCheckBox(QString::fromUtf8(p.rotulo), pai);
            CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
            // toggled is emitted for changes made by code as well as by the user, so setting the
            // check from elsewhere also runs CheckBox1Click, with its switch to edit state.
            connect(CheckBox1, &QCheckBox::toggled, this, [this](bool) { guard(this, [&] { CheckBox1Click(CheckBox1); }); });
            w = CheckBox1;
            break;
        }
        case K::Radio: {
            QStringList itens, valores;
            // Cuts the list into two parallel ones. "Visto=V|Aprovação=A" gives the captions Visto
            // and Aprovação and the values V and A, matched by index. The value is all that
            // follows the first equals sign.
            for (const QString& item : QString::fromUtf8(p.itens).split(QLatin1Char('|'))) {
                itens << item.section(QLatin1Char('='), 0, 0);
                valores << item.section(QLatin1Char('='), 1);
            }
            TDBRadioGroup* g = entities::CriaGrupo(pai, dsFuncionario, QString(), QString(), coluna, itens, valores);
            SetClassName(g, "TcxDBRadioGroup");
            if (coluna == QLatin1String("APROVACAO_PEDIDO")) {
                // Two table rows share this column. The member is still null at the first of them,
                // so that group becomes rgAprovacaoPedidoAgri and the second rgAprovacaoPedido.
                // Swapping the rows in the table would swap the two groups.
                const bool agri = !rgAprovacaoPedidoAgri;
                g->setObjectName(agri ? QStringLiteral("rgAprovacaoPedidoAgri") : QStringLiteral("rgAprovacaoPedido"));
                (agri ? rgAprovacaoPedidoAgri : rgAprovacaoPedido) = g;
            } else {
                g->setObjectName(QStringLiteral("rg") + coluna);
                // The label joins the layout before the group does, which puts it above. It is
                // kept by column so that MostraModos can show and hide the two together.
                auto* rotulo = new QLabel(QString::fromUtf8(RotuloDoModo(coluna)), pai);
                rotulo->setObjectName(QStringLiteral("lbl") + coluna);
                onde->addWidget(rotulo);
                m_rotulos.insert(coluna, rotulo);
            }
            // Starts hidden along with its label, because it depends on CheckBox1, which starts
            // unticked. The label must already be in m_rotulos at this point.
            if (coluna == QLatin1String("APROVACAO_ORCAMENTO")) {
                g->setVisible(false);
                m_rotulos.value(coluna)->setVisible(false);
            }
            w = g;
            break;
        }
        case K::Marca:
        case K::MarcaVI: {
            auto* c = new TDBCheckBox(pai);
            c->setText(QString::fromUtf8(p.rotulo));
            // Two boxes carry fixed names; the others are named from the column, so LIBERAR_VENDA
            // gives "dbcbLIBERAR_VENDA".
            c->setObjectName(coluna == QLatin1String("VISUALIZAR_PEDIDOS") ? QStringLiteral("dbCbVisuTodosPedidos")
                             : coluna == QLatin1String("PERMITE_LIBERAR_PRECO_VENDA")
                                 ? QStringLiteral("chkPermiteLiberarPrecoVenda")
                                 : QStringLiteral("dbcb") + coluna);
            // Only this kind replaces the box's own pair of values, and it does so before the box
            // is bound, so the field is never read with the wrong pair.
            if (p.tipo == K::MarcaVI) {
                c->ValueChecked = QStringLiteral("V");
                c->ValueUnchecked = QStringLiteral("I");
            }
            c->SetDataSource(dsFuncionario);
            c->SetDataField(coluna);
            // This box writes its field in its own handler. The others pass their column to
            // PermissaoClick, which does nothing for a column without a rule. The column name is
            // captured by copy, since the loop variable is gone by the time of a click.
            if (coluna == QLatin1String("VISUALIZAR_PEDIDOS"))
                c->OnClick = [this](QObject* s) { dbCbVisuTodosPedidosClick(s); };
            else
                c->OnClick = [this, coluna](QObject*) { PermissaoClick(coluna); };
            w = c;
            break;
        }
        }
        if (p.dica)
            w->setToolTip(QString::fromUtf8(p.dica));
        // The first control of a column wins. For APROVACAO_PEDIDO the map therefore holds the
        // Agri group, and the second is reached only through rgAprovacaoPedido. The unbound box
        // has no column and is reached through CheckBox1.
        if (!coluna.isEmpty() && !m_permissoes.contains(coluna))
            m_permissoes.insert(coluna, w);
        onde->addWidget(w);
    }
    // The stretch pushes the controls to the top of each sub-tab. It is added only after the walk,
    // as controls added later would end up below it.
    for (QVBoxLayout* v : abas)
        v->addStretch(1);
}

// Takes the column in any letter case and returns null for one that is not in the table, so the
// caller has to test the result.
QWidget* TF_Entidade2_Funcionario::ControlePermissao(const QString& coluna) const
{
    return m_permissoes.value(coluna.toUpper());
}

// Null for check boxes and for APROVACAO_PEDIDO, as only the other radio groups have an entry in
// m_rotulos.
QLabel* TF_Entidade2_Funcionario::RotuloModo(const QString& coluna) const
{
    return m_rotulos.value(coluna.toUpper());
}

namespace {

// Null when the column is unknown or its control is not a check box, a radio group for instance.
// The rules below use the result at once, so the names they pass must be check box rows of the
// table; renaming a column there means renaming it here too.
TDBCheckBox* Caixa(const QHash<QString, QWidget*>& controles, const char* coluna)
{
    return qobject_cast<TDBCheckBox*>(controles.value(QString::fromLatin1(coluna)));
}

}  // namespace

// The dependent box follows its master: enabled exactly while the master is ticked; unticked
// (writing 0 while the row is edited) never, when the master is unticked, or always.
void TF_Entidade2_Funcionario::RegraDependente(const char* mestre, const char* dependente, TDesmarca desmarca)
{
    // The tick is read from the control, not from the field, so the rule follows what the user
    // sees.
    const bool marcado = Caixa(m_permissoes, mestre)->isChecked();
    TDBCheckBox* d = Caixa(m_permissoes, dependente);
    d->setEnabled(marcado);
    // Sempre gives true whatever the master shows, and Nunca always gives false. SemMestre gives
    // true only with the master unticked: ticking it leaves the dependent alone, unticking it
    // clears it.
    const bool desmarcar = desmarca == TDesmarca::Sempre || (desmarca == TDesmarca::SemMestre && !marcado);
    // The 0 goes to the field, not to the box, and only if the box is ticked and the row is being
    // edited. Just viewing a row thus changes its enabled states but never its data.
    if (desmarcar && d->isChecked() && EmEdicao())
        qryFuncionario->FieldByName(QString::fromLatin1(dependente))->SetAsInteger(0);
}

void TF_Entidade2_Funcionario::RegrasPainel()
{
    // The entry-form panel, the label-lot password box and the sale-price rule.
    pnlFormaEntrada->setVisible(Caixa(m_permissoes, "PERMITE_PESAGEM_DESOSSA_MANUAL")->isChecked());
    // Nunca sets only the enabled state here, so a stored tick survives this call even with the
    // master unticked. The clearing belongs to the click, where PermissaoClick passes SemMestre.
    RegraDependente("PERMITE_ALTERAR_LOTE_IMP_EQTA", "SOLICITA_SENHA_ALTERA_LOTE", TDesmarca::Nunca);
    RegraPrecoVenda();
}

// Close to RegraDependente with SemMestre, with one difference: the current tick is not looked at.
// While the row is edited and the master is unticked, 0 is written even if the box is already
// clear, so a null field becomes 0 as well.
void TF_Entidade2_Funcionario::RegraPrecoVenda()
{
    const bool liberado = Caixa(m_permissoes, "PERMITE_LIBERAR_PRECO_VENDA")->isChecked();
    Caixa(m_permissoes, "PERMITE_PREC_FORA_FX_LIBERACAO")->setEnabled(liberado);
    if (!liberado && EmEdicao())
        qryFuncionario->FieldByName(QStringLiteral("PERMITE_PREC_FORA_FX_LIBERACAO"))->SetAsInteger(0);
}

// Ticking the master only enables the frozen-limit box. Unticking it disables that box and, if it
// was ticked on a row being edited, writes 0 to its field. A row that is only viewed keeps its
// stored value.
void TF_Entidade2_Funcionario::RegraLimiteCredito()
{
    const bool ajusta = Caixa(m_permissoes, "AJUSTAR_LIMITE_CLIENTE")->isChecked();
    TDBCheckBox* congelado = Caixa(m_permissoes, "PERM_AJUSTAR_LIMITE_CONGELADO");
    congelado->setEnabled(ajusta);
    if (!ajusta && congelado->isChecked() && EmEdicao())
        qryFuncionario->FieldByName(QStringLiteral("PERM_AJUSTAR_LIMITE_CONGELADO"))->SetAsInteger(0);
}

// Sets the enabled states alone and writes no field, so it can run on a row that is not being
// edited. The five pairs are the ones PermissaoClick has rules for; a new pair has to be added in
// both places.
void TF_Entidade2_Funcionario::EstadosDependentes()
{
    for (const auto& [mestre, dependente] : {std::pair{"PERMITE_EXCLUIR_DISTRIB_FIN", "ALTERAR_DISTRIBUICAO"},
                                             std::pair{"PESO_MANUAL", "OBRIGA_NUMERO_CAIXA_RECEPCAO"},
                                             std::pair{"PERMITE_ALTERAR_LOTE_IMP_EQTA", "SOLICITA_SENHA_ALTERA_LOTE"},
                                             std::pair{"PERMITE_LIBERAR_PRECO_VENDA", "PERMITE_PREC_FORA_FX_LIBERACAO"},
                                             std::pair{"AJUSTAR_LIMITE_CLIENTE", "PERM_AJUSTAR_LIMITE_CONGELADO"}})
        Caixa(m_permissoes, dependente)->setEnabled(Caixa(m_permissoes, mestre)->isChecked());
}

// The mode groups of rules 1 to 4 follow their boxes; selecionaModos adds the first-item choice of
// a mode still 'N' and the "Ambos" reset.
void TF_Entidade2_Funcionario::MostraModos(bool selecionaModos)
{
    // Each line ties a check box to the radio group it reveals. Both names must be columns of the
    // table, and the mode needs an entry in m_rotulos, because none of the lookups below is tested
    // for null.
    const struct {
        const char* caixa;
        const char* modo;
    } regras[] = {
        {"APROVACAO_PAGAMENTO", "APROVACAO_MODO"},
        {"LIBERAR_BLOQUEIOS", "LIBERACAO_MODO"},
        {"PERMITE_VISUALIZAR_COMISSAO", "MODO_ALTERACAO_COMISSAO"},
    };
    for (const auto& r : regras) {
        const bool mostra = Caixa(m_permissoes, r.caixa)->isChecked();
        auto* grupo = qobject_cast<TDBRadioGroup*>(m_permissoes.value(QString::fromLatin1(r.modo)));
        // Group and label are shown or hidden on each call, whatever the state of the row. Only
        // the choice of an item further down needs both the flag and an edit in progress.
        grupo->setVisible(mostra);
        m_rotulos.value(QString::fromLatin1(r.modo))->setVisible(mostra);
        if (!selecionaModos || !EmEdicao())
            continue;
        TField* modo = qryFuncionario->FieldByName(QString::fromLatin1(r.modo));
        // The commission mode works the other way round from the two others: it is set when its
        // box is unticked, to index 2, which is "Ambos" with the value 2. When the box is ticked,
        // the mode is left as it is.
        if (QByteArray(r.modo) == "MODO_ALTERACAO_COMISSAO") {
            if (!mostra)
                grupo->SetItemIndex(2);
        } else if (mostra && modo->AsString() == QLatin1String("N")) {
            // "N" is not among the values of either group, so no item would match it. Index 0 then
            // picks "Visto" (V) for APROVACAO_MODO and "Contábil" (C) for LIBERACAO_MODO. A mode
            // that already has another value is kept, and so is one whose box is unticked.
            grupo->SetItemIndex(0);
        }
    }
    // The budget approval group has no bound box behind it; its visibility comes from the current
    // tick of CheckBox1, which no column stores.
    const bool orcamento = CheckBox1->isChecked();
    m_permissoes.value(QStringLiteral("APROVACAO_ORCAMENTO"))->setVisible(orcamento);
    m_rotulos.value(QStringLiteral("APROVACAO_ORCAMENTO"))->setVisible(orcamento);
}

// Each showing of the tab starts at the first sub-tab. Passing false means that opening the tab
// shows or hides the mode groups but chooses no item, so looking at a row does not alter it.
void TF_Entidade2_Funcionario::tsPermissoesShow()
{
    PageControl2->SetActivePageIndex(0);
    MostraModos(false);
}

// Picks the rule for the column that was clicked; columns not named here need nothing more. Any of
// the first three boxes refreshes all the mode groups, so a click on LIBERAR_BLOQUEIOS during an
// edit also sets the commission mode to "Ambos" if its own box is unticked.
void TF_Entidade2_Funcionario::PermissaoClick(const QString& coluna)
{
    if (coluna == QLatin1String("APROVACAO_PAGAMENTO") || coluna == QLatin1String("LIBERAR_BLOQUEIOS") ||
        coluna == QLatin1String("PERMITE_VISUALIZAR_COMISSAO"))
        MostraModos(true);
    else if (coluna == QLatin1String("PERMITE_EXCLUIR_DISTRIB_FIN"))
        RegraDependente("PERMITE_EXCLUIR_DISTRIB_FIN", "ALTERAR_DISTRIBUICAO", TDesmarca::Sempre);
    else if (coluna == QLatin1String("PESO_MANUAL"))
        RegraDependente("PESO_MANUAL", "OBRIGA_NUMERO_CAIXA_RECEPCAO", TDesmarca::Sempre);
    else if (coluna == QLatin1String("PERMITE_ALTERAR_LOTE_IMP_EQTA"))
        RegraDependente("PERMITE_ALTERAR_LOTE_IMP_EQTA", "SOLICITA_SENHA_ALTERA_LOTE", TDesmarca::SemMestre);
    else if (coluna == QLatin1String("PERMITE_PESAGEM_DESOSSA_MANUAL"))
        pnlFormaEntrada->setVisible(Caixa(m_permissoes, "PERMITE_PESAGEM_DESOSSA_MANUAL")->isChecked());
    else if (coluna == QLatin1String("PERMITE_LIBERAR_PRECO_VENDA"))
        RegraPrecoVenda();
    else if (coluna == QLatin1String("AJUSTAR_LIMITE_CLIENTE"))
        RegraLimiteCredito();
}

// The box is bound to no field, so ticking it would not by itself put the row in edit. This does
// it by hand, offers the save button and then shows or hides the budget approval group.
void TF_Entidade2_Funcionario::CheckBox1Click(QObject*)
{
    // Only an open query with a row that is not yet being edited is switched. An insert in
    // progress is left as it is.
    if (qryFuncionario->Active() && !qryFuncionario->IsEmpty() && !EmEdicao())
        qryFuncionario->Edit();
    // Tested after the switch above, so a row that has just entered edit counts. For a dismissed
    // employee or an inactive entity the button is not touched.
    if (EmEdicao() && !Demitido() && entities::EntidadeAtiva())
        B_Grava->setEnabled(true);
    // The group and its label are switched directly, not through MostraModos(true), which during
    // an edit could also choose items in the other mode groups.
    const bool mostra = CheckBox1->isChecked();
    m_permissoes.value(QStringLiteral("APROVACAO_ORCAMENTO"))->setVisible(mostra);
    m_rotulos.value(QStringLiteral("APROVACAO_ORCAMENTO"))->setVisible(mostra);
}

void TF_Entidade2_Funcionario::dbCbVisuTodosPedidosClick(QObject*)
{
    // Nothing is written while m_mostrando is false or the query is closed; in both cases the
    // click changes only the box.
    if (!m_mostrando || !qryFuncionario->Active())
        return;
    // The row must be in edit or insert state before its field can be set, so this comes ahead of
    // the write.
    if (!EmEdicao())
        qryFuncionario->Edit();
    // The field takes its value from the box as it stands after the click, 1 for ticked and 0 for
    // unticked, the same pair the table gives for this kind.
    qryFuncionario->FieldByName(QStringLiteral("VISUALIZAR_PEDIDOS"))
        ->SetAsInteger(Caixa(m_permissoes, "VISUALIZAR_PEDIDOS")->isChecked() ? 1 : 0);
}

// Replaces the caption of one box with the text the query gives for the current company. The box
// is looked up in m_permissoes, so criaPermissoes must have run first.
void TF_Entidade2_Funcionario::LegendaRomaneio()
{
    // Closed before the parameter changes, so that Open runs the query again for the company now
    // current and does not keep an earlier result.
    Q_PermiteAlterarRomaneioIntegrado->Close();
    Q_PermiteAlterarRomaneioIntegrado->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(GetEmpresaAtual().toDouble());
    Q_PermiteAlterarRomaneioIntegrado->Open();
    // With no row for the company the box keeps the caption it has at that moment, which is the
    // one from the table until a first row is found.
    if (!Q_PermiteAlterarRomaneioIntegrado->IsEmpty())
        Caixa(m_permissoes, "PERMITE_ALTERAR_ROM_INTEGRADO")
            ->setText(Q_PermiteAlterarRomaneioIntegrado->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
    // The text has been copied to the box by now, so the query need not stay open between calls.
    Q_PermiteAlterarRomaneioIntegrado->Close();
}
