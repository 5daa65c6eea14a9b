// The permission tab and the permitted cost objects: every box's caption and column by sub-tab, the
// rules between the boxes, the states shown without a click, the romaneio caption by the routing
// layout, the order-approval group by line of business; the cost objects written at each click.

#include "../partes.h"
#include "funcionario_acesso.h"
#include "funcionario_fixture.h"
#include "../rival.h"

#include "platform/db/errors.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dialogs.h"
#include "support/encerra_durante.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace funcionariotest;
using tavro::ui::TDBCheckBox;
using tavro::ui::TDBRadioGroup;

namespace {

// The permission tab as its tables give it: sub-tab, column, and the caption of a box or the items
// ("caption=value|...") of a radio group.
struct Caixa {
    // Caption of the PageControl2 sub-tab the control must sit on. It is compared with the result
    // of AbaDe, so it has to match the tab's caption exactly, accents included.
    const char* aba;
    // Column name in upper case. It is both the key by which the control is looked up and the
    // value its DataField must have; the table test upper-cases both sides before comparing.
    const char* coluna;
    // For a check box this is the whole caption. For a radio group it is each item as
    // caption=value joined by "|", so "Visto=V|Aprovação=A" means two items that store V and A.
    const char* rotulo;
};
// Captions are compared character for character, so trailing spaces, double spaces and unusual
// spellings here must equal what the screen shows. Row order matters in one place:
// APROVACAO_PEDIDO appears twice because two radio groups write the same column, and the table
// test takes the first row for rgAprovacaoPedidoAgri and the second for rgAprovacaoPedido.
// Swapping those two rows would make both comparisons fail.
const Caixa kCaixas[] = {
    {"Vendas", "MODO_ALTERACAO_COMISSAO", "Para Cima=0|Para Baixo=1|Ambos=2"},
    {"Vendas", "VISUALIZAR_REGIOES", "Visualizar todas as Regiões de venda"},
    {"Vendas", "LIBERAR_VENDA", "Permite Liberar Venda"},
    {"Vendas", "LIBERAR_DESCONTO", "Permite Liberar Desconto"},
    {"Vendas", "VISUALIZAR_PEDIDOS", "Permite Visualizar Pedidos de todas Regiões de Venda"},
    {"Vendas", "ALTERAR_PEDIDOS", "Permite Alterar os Pedidos enviados para a Expedição"},
    {"Vendas", "DESBLOQUEIO_TABELA_PRECO", "Permite Desbloquear Tabela Preço"},
    {"Vendas", "CANCELAR_PEDIDO", "Permite Cancelar Pedidos/Notas"},
    {"Vendas", "ALTERAR_REGIAO_VENDA", "Permite Alterar Região de Venda"},
    {"Vendas", "OBSERVACAO_SIGILOSA", "Permite ver Observação de Sigilo no Pedido"},
    {"Vendas", "PERMITE_VISUALIZAR_COMISSAO", "Permite Visualizar Comissão"},
    {"Vendas", "VISUALIZA_FRETE_PEDIDO", "Permite Visualizar Tipo Frete Pedido"},
    {"Vendas", "VISUALIZA_PERC_LIMITE_PEDIDO", "Permite Visualizar Percentual do Limite do Pedido"},
    {"Vendas", "APROVACAO_PEDIDO", "Não=0|1º Aprovação=1|2º Aprovação=2|3º Aprovação=3"},
    {"Vendas", "APROVACAO_PEDIDO", "Não=0|Financeiro=1|Comercial=2|Ambas=3"},
    {"Vendas", "ALTERA_PEDIDO_APROVADO", "Permite Alterar Pedido Aprovado"},
    {"Vendas", "PERMITE_DESATIVAR_VALIDACAO", "Permitir Desativar Validação da Ordem Venda"},
    {"Vendas", "VISUALIZA_PEDIDOS_USUARIO", "Visualizar Pedidos somente do Usuário"},
    {"Vendas", "LIBERA_PEDIDO_SEM_SINTEGRA", "Permitir Liberar Pedidos Sem Consulta de Sintegra "},
    {"Vendas", "PERMITE_INCLUIR_AGENTE", "Permite Alterar / Incluir Agentes de Vendas nos Clientes"},
    {"Vendas", "PERMITE_CLIENTE_DEV_ROMANEIO", "Permite incluir Cliente Inadimplente na montagem de Romaneio"},
    {"Vendas", "LIBERA_CARREGAMENTO_DIVERGENTE", "Permite Liberar Carregamento com Peso Divergente"},
    {"Vendas", "PERMITE_LIBERAR_CARGA_EXP", "Permite Liberar Carregamento com Carga Superior a Capacidade do Veículo"},
    {"Vendas", "PERMITE_PREC_FORA_FX_LIBERACAO",
     "Permite Liberar Preços Fora da Faixa de Liberação (Sujeito a Aprovação do Pedido)"},
    {"Vendas", "PERMITE_LIBERAR_PRECO_VENDA", "Permite Liberar Preço de Venda"},
    {"Vendas", "PERMITE_REABRIR_PEDIDO", "Permite Reabrir Pedido"},
    {"Vendas", "PERMITE_GERAR_ROM_TELA_PEDIDO", "Permite gerar Romaneio através das telas de Digitação de Pedido"},
    {"Vendas", "PERMITE_DESATIVAR_COTA", "Permite Desativar Cota de Faturamento"},
    {"Vendas", "VERIFICA_ESTOQUE", "Validar Disponibilidade de Estoque na Digitação do Pedido"},
    {"Financeiro", "LIBERACAO_MODO", "Contábil=C|Estoque=E|Financeiro=F|Fiscal=I"},
    {"Financeiro", "VISUALIZAR_TITULO_PAGAR", "Visualizar Todos Títulos a Pagar"},
    {"Financeiro", "VISUALIZAR_TITULO_RECEBER", "Visualizar Todos Títulos a Receber"},
    {"Financeiro", "ALTERAR_TITULO", "Alterar Títulos"},
    {"Financeiro", "ALTERAR_PARAMETRO_FINANCEIRO", "Alterar Parâmetros Financeiros"},
    {"Financeiro", "APROVACAO_PAGAMENTO", "Permite aprovar Títulos a Pagar"},
    {"Financeiro", "LIBERA_TITULO_APROVACAO",
     "Cancelar Visto e Aprovação de Títulos a Pagar, Instruções e Movimentos Bancários "},
    {"Financeiro", "LIBERAR_BLOQUEIOS", "Permite Liberar Bloqueios"},
    {"Financeiro", "ALTERAR_MOVIMENTO_BANCARIO", "Permite Alterar Vencimento de Movimentação Bancária de Pagamentos"},
    {"Financeiro", "ALTERAR_DATA_BASE_LIQUIDACAO", "Permite Alterar Data Base na Liquidação de Títulos"},
    {"Financeiro", "ALTERAR_DISTRIBUICAO", "Permite Alterar Distribuição em Títulos Vistados e Aprovados"},
    {"Financeiro", "PERMITE_DESFAZER_REMESSA_BANC", "Permite Desfazer Remessa Bancária"},
    {"Financeiro", "PERMITE_EXCLUIR_INSTRUCOES", "Permite Excluir Instruções de Títulos a Receber"},
    {"Financeiro", "PERMITE_EXCLUIR_OCORRENCIA", "Permite Excluir Ocorrências de Títulos a Pagar"},
    {"Financeiro", "PERMITE_EXCLUIR_DISTRIB_FIN", "Permite Alterar / Excluir Distribuição Financeira de Títulos a Pagar"},
    {"Financeiro", "PERMITE_ALTERAR_CONTA_BANCARIO", "Permite Alterar Conta Contábil/Objeto Custo de Movimentação Bancária"},
    {"Financeiro", "APROVACAO_MODO", "Visto=V|Aprovação=A"},
    {"Financeiro", "CANCELAR_LIQUIDACAO", "Permite Cancelar Liquidação/Devolução Títulos e Cheques"},
    {"Financeiro", "AJUSTAR_LIMITE_CLIENTE", "Permite Alterar Parâmetros Crédito/Bloqueio"},
    {"Financeiro", "PERM_AJUSTAR_LIMITE_CONGELADO", "Permite Ajustar Limite de Crédito Congelado"},
    {"Financeiro", "PERMITE_BLOQ_MANUAL_CLIENTE", "Permite Bloquear/Desbloquear Clientes Manualmente"},
    {"Estoque", "LIBERAR_EXPEDICAO", "Liberar Expedição"},
    {"Estoque", "EXCLUIR_REQUISICAO", "Excluir Requisições Atendidas"},
    {"Estoque", "PERMITE_EXPEDICAO_MANUAL", "Permite Expedição Manual"},
    {"Estoque", "VISUALIZA_PESO_CONTA_CORRENTE", "Permite Visualizar o Peso do Conta Corrente Produto"},
    {"Estoque", "PERMITE_ALTERAR_CONTA_CORRENTE", "Permite Alteração no Conta Corrente Produto"},
    {"Estoque", "VISUALIZA_CRITERIO_EXPEDICAO", "Visualiza Critério Expedição"},
    {"Estoque", "ALTERAR_EMPENHO_SOLICIT_COMPRA", "Permite Alterar Empenho na Solicitação Compra"},
    {"Estoque", "PERMITE_PRORROGAR_ENTR_VENC", "Permite Prorrogar Entrega / Vencimento de Ordens de Compra já Aprovadas"},
    {"Estoque", "PERMITE_ALTERAR_REQUISICAO", "Permite Alterar Conta Contábil/Objeto Custo de Requisições Atendidas"},
    {"Estoque", "REQ_TODOS_PROD_ALMOXARIFADO", "Permite Requisitar Todos  os  Produtos de um Almoxarifado numa Única Operação"},
    {"Estoque", "PERMITE_ESTORNO_EXPEDICAO", "Permite Efetuar Estorno na Expedição"},
    {"Estoque", "PERMITE_REABRIR_REQ_PRODUTO", "Permite Reabrir Requisição de Produtos"},
    {"Estoque", "PERMITE_ESTORNO_FECH_EXPEDICAO", "Permitir Estornar Fechamento da Expedição"},
    {"Estoque", "CODBAR_MANUAL_EXPEDICAO", "Permite Código Barras Manual - Expedição"},
    {"Estoque", "CODBAR_MANUAL_DEV_FISICA", "Permite Código Barras Manual - Recepção Física de Devolução"},
    {"Produção", "IMPRIMIR_ETIQUETA_DESOSSA", "Imprimir Etiqueta Desossa "},
    {"Produção", "IMPRIMIR_ETIQUETA_MIUDOS", "Imprimir Etiqueta Miúdos "},
    {"Produção", "IMPRIMIR_ETIQUETA_TENDAL", "Imprimir Etiqueta Tendal"},
    {"Produção", "UTILIZA_PESO_PADRAO", "Utiliza Peso Padrão"},
    {"Produção", "ENCERRAR_ORDEM_PRODUCAO", "Permite Encerrrar Ordem Produção"},
    {"Produção", "PERMITE_ALTERAR_TARA_PRODUTO", "Permite Alterar Taras dos Produtos no Cadastro"},
    {"Produção", "PERMITE_PESAGEM_DESOSSA_MANUAL", "Permite Pesagem Desossa Manual"},
    {"Produção", "IMPRIMIR_ETIQUETA_EMBUTIDOS", "Imprimir Etiqueta Embutidos"},
    {"Produção", "PERMITE_PESAGEM_QUARTEIO_MAN", "Permite Pesagem Quarteio Manual"},
    {"Produção", "IMPRIMIR_ETIQ_INDUSTRIALIZADO", "Imprimir Etiqueta Industrializados"},
    {"Produção", "PERMITIR_PESAGEM_DESOSSA_AUT", "Permitir Pesagem Desossa Automática"},
    {"Produção", "PERMITE_REIMPRESSAO_ETIQUETAS", "Permite Reimpressão de Etiquetas"},
    {"Produção", "PERMITE_IMP_ETQ_MAN_BRINCO", "Permite Imprimir Etiquetas no Consulta Rastreabilidade "},
    {"Produção", "PESAGEM_DESOSSA_LEITOR", "Leitor/Balança"},
    {"Produção", "PESAGEM_DESOSSA_MANUAL", "Manual"},
    {"Produção", "PESAGEM_PRODUTO_MANUAL", "Permite Pesagem Produto Manual"},
    {"Produção", "PERMITE_ALTERAR_DATA_IMPRESSA", "Permite Alterar Data Impressão Etiqueta"},
    {"Produção", "PERMITE_ALTERAR_LOTE_IMP_EQTA", "Permite Alterar Lote Impressão Etiqueta"},
    {"Produção", "SOLICITA_SENHA_ALTERA_LOTE", "Solicita Senha na Alteração do Lote Impressão Etiqueta"},
    {"Produção", "PERMITE_IMPRESSAO_2_VIA", "Permite Impressão 2a via Etiquetas"},
    {"Produção", "PERMITE_MONTAR_PALLET_MISTO", "Permite Montar Pallet Misto"},
    {"Produção", "PERMITE_DIGIT_MANUAL_CRACHA", "Permite digitação manual de Crachá na Classificação Final Abate"},
    {"Produção", "PERMITE_ENDERECAMENTO_MANUAL", "Permite digitação manual da caixa na Tela de Endereçamento de Caixa"},
    {"Produção", "PERMITE_REORGANIZAR_SEQ_ABATE",
     "Permite Reorganizar / Desfazer Sequência de Abate na Consulta de Rastreabilidade"},
    {"Patrimônio", "VISUALIZA_BENS_PATRIMONIAIS", "Visualiza Bens "},
    {"Patrimônio", "VISUALIZA_BENS_EQUIPAMENTOS", "Visualiza Equipamentos"},
    {"Patrimônio", "VISUALIZA_BENS_VEICULOS", "Visualiza Veículos"},
    {"Folha Pagamento", "PERMITE_CANCELAR_CALCULO_RH", "Permite Cancelar Cálculos Folha Pagamento"},
    {"NFe", "PERMITE_ALTERAR_PARAMETROS_NFE", "Permite Alterar Parâmetros NFe"},
    {"NFe", "PERMITE_OPERACAO_EMISSOR_NFE", "Permite Operacões Emissor Nfe"},
    {"NFe", "MODO_EMISSAO_DOCUMENTO_EDOC", "Visualizar Documentos Antes de Imprimir"},
    {"NFe", "ALTERAR_NOTA_SAIDA", "Alterar Notas Saída"},
    {"NFe", "ALTERAR_VALOR_NOTA", "Alterar Valores de Notas"},
    {"CTe", "CTE_PERMITIR_FATURAR", "Permite Faturar CTe"},
    {"Matéria-Prima", "PERMISSAO_ORDEM_COMPRA_GADO", "Permite Visualizar Lote Abate na Ordem de Compra"},
    {"Matéria-Prima", "LIBERAR_ACERTO", "Liberar Acerto"},
    {"Matéria-Prima", "IMPRIMIR_PESAGEM_CARCACA", "Imprimir Pesagem de Carcaça"},
    {"Matéria-Prima", "PERMITE_LIBERAR_PES_CARCACA", "Permite Liberar Pesagem Carcaça"},
    {"Matéria-Prima", "VISUALIZA_RASTREABILIDADE", "Permite Consultar Dados da Rastreabilidade"},
    {"Matéria-Prima", "PERMITE_ALTERAR_PRECOS_LOTE", "Permite alterar Preços do Lote"},
    {"Matéria-Prima", "PERMITE_ACOMPANHAR_PESO_ABATE", "Permite Acompanhar peso Abate"},
    {"Matéria-Prima", "PERMITE_BLOQUEAR_PROPRIEDADE", "Permite Bloquear / Desbloquear Propriedade Rural"},
    {"Matéria-Prima", "ALTERAR_PROGRAMA_BONUS", "Permite Alterar Bônus Fidelidade/Qualidade"},
    {"Matéria-Prima", "PERMITE_PESOMANUAL_RECEBIMENTO", "Permite Pesagem Manual no Recebimento de Animais"},
    {"Matéria-Prima", "PERMITE_RECEPCIONAR_ESPECIE", "Permite Recepcionar Espécie não Negociada na Ordem de Compra"},
    {"Matéria-Prima", "ALTERAR_VALOR_NEGOCIADO", "Permite Alterar Preço e Prazo Negociado na Ordem de Compra de Animais"},
    {"Matéria-Prima", "CANCELAR_ORDEM_COMPRA_GADO", "Permite Cancelar Ordem Compra de Animais"},
    {"Matéria-Prima", "ALTERA_TAB_DESCONTO_GADO", "Permite alterar Tabela de Desconto Negociada na Compra de Animais"},
    {"Matéria-Prima", "PERMITE_BAIXA_CARCACA_MANUAL",
     "Permite dar Baixa Manualmente nas Carcaças que não Foram Pesadas no Quarteio"},
    {"Matéria-Prima", "PERMITE_DESFAZER_FRETE_GADO", "Permite Desfazer Fechamento de Frete de Compra de Matéria-Prima"},
    {"Matéria-Prima", "PERMITE_ALTERAR_KM_NEGOCIADO", "Permite Alterar KM Negociado no Fechamento de Frete"},
    {"Matéria-Prima", "PERMITE_DESATIVAR_PISTOLA_AUT", "Permite Desativar Pistola Serial para Tipificação de Carcaças"},
    {"Matéria-Prima", "PERMITE_ENCER_LOTE_ACOMP_ABATE", "Permite Encerrar Lote no acompanhamento da Pesagem Abate"},
    {"Matéria-Prima", "PERMITE_PESAGEM_FETO_MANUAL", "Permite Registrar ou Excluir Pesagem de Feto Manualmente"},
    {"Outros", "APROVACAO_ORCAMENTO", "Visto=V|Aprovação=A"},
    {"Outros", "PESO_MANUAL", "Permite pesagem manual na Recepção de Produtos"},
    {"Outros", "OBRIGA_NUMERO_CAIXA_RECEPCAO", "Obrigatório digitação do número da caixa"},
    {"Outros", "ALTERAR_LANCAMENTO_CONTABIL", "Alterar Lançamentos Contábeis"},
    {"Outros", "IMPRIME_RECEPCAO_PRODUTO", "Imprime Recepção de Produtos"},
    {"Outros", "LIBERAR_REQUISICAO_EPI", "Requisitar Materiais que não atingiram a Durabilidade"},
    {"Outros", "ENCERRAR_ITEM_EXPEDICAO", "Permite Encerrar Item na Expedição Produtos"},
    {"Outros", "PERMITIR_PESAGEM_RECEPCAO_AUT", "Permitir Pesagem Automática na Recepção de Produtos"},
    {"Outros", "PERMITE_ESTORNAR_RECEPCAO", "Permite Estornar Pesagem/Leitura na Recepção de Produtos "},
    {"Outros", "PERMITE_EFETIVAR_PRE_CAD_ENTID", "Permite Efetivar Pré Cadastro de Entidade"},
    {"Outros", "PERMITE_AJUSTE_TOLERANCIA",
     "Permite efetuar ajustes no Fechamento da Recepção de Devolução para valores acima da tolerância"},
    {"Outros", "PERMITE_ENCERRAR_ROMANEIO_EXP", "Permite Encerrar Romaneio na Expedição Produtos"},
    {"Outros", "PERMITE_INF_QTDE_GANCHOS_ROMAN", "Permite Informar Quantidade de Ganchos no Romaneio"},
    {"Outros", "PERMITE_INF_QTDE_PALLET_ROMAN", "Permite Informar Quantidade de Pallet no Romaneio"},
    {"Outros", "PERMITE_BLOQUEAR_ENTIDADE", "Permite Inativar Entidade"},
    {"Outros", "PERMITE_DESBLOQUEAR_ENTIDADE", "Permite Ativar Entidade"},
    {"Outros", "PERMITE_DESFAZER_DEV_PEDIDO", "Permite Desfazer Devolução"},
    {"Outros", "PERMITE_FECHAMENTO_FRETE_VENDA", "Permite Fechamento Frete Vendas"},
    {"Outros", "PERMITE_ALTERAR_TABELA_PAUTA", "Permite Alterar Tabela de Pauta"},
    {"Outros", "ALTERAR_VALOR_DEV_NF_SAIDA", "Permitir Alterar Valores Devolução Notas Saída"},
    {"Outros", "PERMITE_ALTERAR_ROM_INTEGRADO", "Permite alterar Romaneio já Integrado"},
    {"Outros", "PERMITE_ALTERAR_DADOS_SEGURO", "Permite Editar Dados do Seguro no Cadastro de Transportadora"},
};

// Base for the tests that open employee 700 as admin. Its helpers find a control by the column it
// edits rather than by object name, and separate what the widget shows from what the row holds,
// since many rules change one without the other.
class FuncionarioPermissoesTest : public FuncionarioTest {
protected:
    // Runs again before each test, so every case below starts from the same employee and can rely
    // on the boxes it clicks being unticked.
    void SetUp() override
    {
        // The base fixture has to be set up first, because the calls below write through the
        // database objects the tests share with it.
        FuncionarioTest::SetUp();
        // Employee 700 is the one row that the screens, the updates and the cost-object queries of
        // this suite refer to. A new number here means changing it in all of them.
        funcionario(700, 700, 1, 12);
        link(700, Papel::Funcionario);
        // Commit before changing user, so that the employee is stored data and not part of a
        // transaction still open when the session's user changes.
        database->Commit();
        // The session stays as admin for the body of the test. A test that needs the owner's
        // rights must reset the authorization and call this again, as the failing-insert test
        // does.
        comoUsuario(QStringLiteral("admin"));
    }
    // The cast gives null when the column is edited by a radio group, so use this only for check
    // box columns; for the others use controle, which returns the plain widget.
    static TDBCheckBox* caixa(Tela& t, const char* coluna)
    {
        return qobject_cast<TDBCheckBox*>(Acesso<Tela>::ControlePermissao(t, QString::fromLatin1(coluna)));
    }
    // Serves radio groups and boxes alike when only visibility, tooltip or parent matters.
    // APROVACAO_PEDIDO has two groups, so the tests take those by object name instead.
    static QWidget* controle(Tela& t, const char* coluna)
    {
        return Acesso<Tela>::ControlePermissao(t, QString::fromLatin1(coluna));
    }
    // A click on the box as the user gives it.
    static void clica(Tela& t, const char* coluna) { clicaCaixa(caixa(t, coluna)); }
    // On the box's indicator (a box stretched by its layout takes no click past its text).
    static void clicaCaixa(QWidget* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }
    // Reads the dataset's field and not the widget, which lets a test tell a box that is merely
    // disabled from one whose stored value was also set to 0.
    static int valor(Tela& t, const char* coluna) { return campo(t, coluna)->AsInteger(); }
    // Shown by the rules (its sub-tab may be another than the current one).
    static bool mostrado(QWidget* w) { return !w->isHidden(); }
};

// The sub-tab a control sits on.
QString AbaDe(QWidget* w, tavro::ui::TPageControl* paginas)
{
    // isAncestorOf looks through any depth of nesting, so a control inside a group box or panel is
    // still found on its page.
    for (int i = 0; i < paginas->PageCount(); ++i)
        if (paginas->Page(i)->isAncestorOf(w))
            return paginas->Page(i)->Caption();
    // A control on none of the pages gives an empty string. No expected caption is empty, so the
    // comparison in the caller then fails instead of passing unnoticed.
    return QString();
}

}  // namespace

// Walks kCaixas row by row and checks place, caption and column of each control, then a few
// properties the table cannot hold. Adding a permission to the screen means adding a row to the
// table, since controls without a row are not looked at here.
TEST_F(FuncionarioPermissoesTest, EveryBoxHasTheCaptionAndColumnOfTheTable)
{
    abre(700);
    // The lambda runs with the screen open and has to leave it by its own means, which is why each
    // of these bodies ends with a click on B_Sair.
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        ASSERT_TRUE(parte<tavro::ui::TTabSheet>(t, "tsPermissoes")->TabVisible());
        QStringList abas;
        for (int i = 0; i < parte<tavro::ui::TPageControl>(t, "PageControl2")->PageCount(); ++i)
            abas << parte<tavro::ui::TPageControl>(t, "PageControl2")->Page(i)->Caption();
        // Both the names and their order are fixed. Other tests go to a sub-tab by index, for
        // example 3 for Produção and 9 for Outros, so a reordered tab would send them to the wrong
        // page.
        EXPECT_EQ(abas, QStringList({QStringLiteral("Vendas"), QStringLiteral("Financeiro"), QStringLiteral("Estoque"),
                                     QStringLiteral("Produção"), QStringLiteral("Patrimônio"), QStringLiteral("Folha Pagamento"),
                                     QStringLiteral("NFe"), QStringLiteral("CTe"), QStringLiteral("Matéria-Prima"),
                                     QStringLiteral("Outros")}));
        // Remembers whether the first APROVACAO_PEDIDO row has been met, as the column alone
        // cannot tell its two groups apart.
        bool segundaAprovacao = false;
        for (const Caixa& c : kCaixas) {
            // Names the column in any failure below. A failed ASSERT in the loop leaves the whole
            // lambda, so the rows after it are then not checked.
            SCOPED_TRACE(c.coluna);
            const QString coluna = QString::fromLatin1(c.coluna);
            // For APROVACAO_PEDIDO this result is replaced just below; for the other columns it is
            // the control under test.
            QWidget* w = Acesso<Tela>::ControlePermissao(t, coluna);
            if (coluna == QLatin1String("APROVACAO_PEDIDO")) {
                // The first pass has the flag false and takes the Agri group, whose items run from
                // "1º Aprovação" to "3º Aprovação"; the second takes the group with Financeiro,
                // Comercial and Ambas.
                w = segundaAprovacao ? parte<tavro::ui::TDBRadioGroup>(t, "rgAprovacaoPedido")
                                     : parte<tavro::ui::TDBRadioGroup>(t, "rgAprovacaoPedidoAgri");
                segundaAprovacao = true;
            }
            // A column the screen does not know stops the test here, before the null pointer is
            // used by the checks that follow.
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(AbaDe(w, parte<tavro::ui::TPageControl>(t, "PageControl2")), QString::fromUtf8(c.aba));
            // The kind of the widget decides how rotulo is read: radio groups are rebuilt into the
            // joined form, anything else must be a check box.
            if (auto* g = qobject_cast<TDBRadioGroup*>(w)) {
                QStringList itens;
                // Items and Values are parallel lists. For APROVACAO_MODO the loop builds
                // "Visto=V" and "Aprovação=A", which joined give "Visto=V|Aprovação=A"; a value
                // paired with the wrong caption would change the text.
                for (int i = 0; i < g->Items().size(); ++i)
                    itens << g->Items()[i] + QLatin1Char('=') + g->Values()[i];
                EXPECT_EQ(itens.join(QLatin1Char('|')), QString::fromUtf8(c.rotulo));
                // Upper-casing makes the check blind to the case in which the screen spells its
                // column names.
                EXPECT_EQ(g->DataField().toUpper(), coluna.toUpper());
            } else {
                auto* b = qobject_cast<TDBCheckBox*>(w);
                // A column edited by some third kind of control fails here rather than at the
                // caption check.
                ASSERT_NE(b, nullptr);
                EXPECT_EQ(b->text(), QString::fromUtf8(c.rotulo));
                EXPECT_EQ(b->DataField().toUpper(), coluna.toUpper());
            }
        }
        // This box is not found through a column like the others but by its object name, so it has
        // no row in kCaixas and its caption is checked apart.
        EXPECT_EQ(parte<QCheckBox>(t, "CheckBox1")->text(), QStringLiteral("Pagamento Orçamento"));
        EXPECT_EQ(caixa(t, "MODO_EMISSAO_DOCUMENTO_EDOC")->ValueChecked, QStringLiteral("V"));
        EXPECT_EQ(caixa(t, "MODO_EMISSAO_DOCUMENTO_EDOC")->ValueUnchecked, QStringLiteral("I"));
        EXPECT_EQ(controle(t, "VISUALIZA_BENS_VEICULOS")->toolTip(),
                  QStringLiteral("Visualiza os Bens que estão configurados como Veículo"));
        // The panel has no column of its own, but its sub-tab matters: the rule tests check it
        // with isVisible, which is true only while Produção is the current page.
        EXPECT_EQ(AbaDe(parte<QWidget>(t, "pnlFormaEntrada"), parte<tavro::ui::TPageControl>(t, "PageControl2")),
                  QStringLiteral("Produção"));
        // The direct parent must be the group box itself, not merely some ancestor.
        EXPECT_TRUE(qobject_cast<QGroupBox*>(controle(t, "PERM_AJUSTAR_LIMITE_CONGELADO")->parentWidget()) != nullptr);
        // The screen opens with the row in edit. Cancelling drops that edit before leaving,
        // because this test is not about saving.
        t.qryFuncionario->Cancel();
        t.B_Sair->click();
    }));
}

// Clicks each master box on and then off and checks what happens to the control that depends on
// it. The pairs run on one open screen, so each untick starts from the state its tick left behind,
// and the save at the end shows what all of them together store.
TEST_F(FuncionarioPermissoesTest, TheRulesBetweenTheBoxes)
{
    abre(700);
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        // The permission tab must be the current one, since a mouse click and isVisible need the
        // widget to be really on screen.
        parte<tavro::ui::TPageControl>(t, "PageControl1")->SetActivePage(parte<tavro::ui::TTabSheet>(t, "tsPermissoes"));
        struct Caso {
            // Column of the box that is clicked; the dependent controls are named inside verifica.
            const char* mestre;
            bool marca;  // the master ends ticked
            // Runs right after the click, on the same open screen. Clicks made in here last into
            // the next case, and the untick cases count on that.
            std::function<void(Tela&)> verifica;
        };
        // Each tick comes directly before its untick and the order must stay so: the loop asserts
        // that the box is in the opposite state before it clicks. Several tick cases also set the
        // dependent to a value the untick has to undo, since otherwise a dependent still at 0
        // would prove nothing.
        const Caso casos[] = {
            {"APROVACAO_PAGAMENTO", true,
             [](Tela& t) {
                 EXPECT_TRUE(mostrado(controle(t, "APROVACAO_MODO")));
                 EXPECT_TRUE(mostrado(Acesso<Tela>::RotuloModo(t, QStringLiteral("APROVACAO_MODO"))));
                 // 'N' is not among the group's values V and A, so ticking the master picks the
                 // first item, V. Merely opening the tab does not do this, as the test of the
                 // states without a click shows.
                 EXPECT_EQ(campo(t, "APROVACAO_MODO")->AsString(), QStringLiteral("V")) << "'N' becomes the first item";
             }},
            {"APROVACAO_PAGAMENTO", false, [](Tela& t) { EXPECT_FALSE(mostrado(controle(t, "APROVACAO_MODO"))); }},
            {"LIBERAR_BLOQUEIOS", true,
             [](Tela& t) {
                 EXPECT_TRUE(mostrado(controle(t, "LIBERACAO_MODO")));
                 // The same first-item rule: the group's values are C, E, F and I, so C is chosen.
                 EXPECT_EQ(campo(t, "LIBERACAO_MODO")->AsString(), QStringLiteral("C"));
             }},
            {"LIBERAR_BLOQUEIOS", false, [](Tela& t) { EXPECT_FALSE(mostrado(controle(t, "LIBERACAO_MODO"))); }},
            {"PERMITE_VISUALIZAR_COMISSAO", true,
             [](Tela& t) {
                 EXPECT_TRUE(mostrado(controle(t, "MODO_ALTERACAO_COMISSAO")));
                 EXPECT_EQ(Acesso<Tela>::RotuloModo(t, QStringLiteral("MODO_ALTERACAO_COMISSAO"))->text(),
                           QStringLiteral("Alterar Comissão"));
                 // Stores 0, "Para Cima", so that the 2 expected after the untick must come from
                 // the rule and cannot be a value left over.
                 static_cast<TDBRadioGroup*>(controle(t, "MODO_ALTERACAO_COMISSAO"))->SetItemIndex(0);
             }},
            {"PERMITE_VISUALIZAR_COMISSAO", false,
             [](Tela& t) {
                 EXPECT_FALSE(mostrado(controle(t, "MODO_ALTERACAO_COMISSAO")));
                 // Unticking here does more than hide the group: it sets the column to 2. The two
                 // mode groups above are checked only for being hidden at this point.
                 EXPECT_EQ(valor(t, "MODO_ALTERACAO_COMISSAO"), 2) << "\"Ambos\"";
             }},
            {"PERMITE_EXCLUIR_DISTRIB_FIN", true,
             [](Tela& t) {
                 EXPECT_TRUE(caixa(t, "ALTERAR_DISTRIBUICAO")->isEnabled());
                 // Ticking the master only makes the dependent box available; it does not tick it.
                 // The click below then sets it to 1, which gives the next case something to
                 // reset.
                 EXPECT_EQ(valor(t, "ALTERAR_DISTRIBUICAO"), 0) << "enabled but unticked";
                 clica(t, "ALTERAR_DISTRIBUICAO");
                 EXPECT_EQ(valor(t, "ALTERAR_DISTRIBUICAO"), 1);
             }},
            {"PERMITE_EXCLUIR_DISTRIB_FIN", false,
             [](Tela& t) {
                 EXPECT_FALSE(caixa(t, "ALTERAR_DISTRIBUICAO")->isEnabled());
                 // The 1 left by the click in the previous case has gone back to 0, so disabling
                 // the box also clears its column.
                 EXPECT_EQ(valor(t, "ALTERAR_DISTRIBUICAO"), 0);
             }},
            {"PESO_MANUAL", true,
             [](Tela& t) {
                 EXPECT_TRUE(caixa(t, "OBRIGA_NUMERO_CAIXA_RECEPCAO")->isEnabled());
                 // Ticks the dependent so that the following case can see it cleared.
                 clica(t, "OBRIGA_NUMERO_CAIXA_RECEPCAO");
             }},
            {"PESO_MANUAL", false,
             [](Tela& t) {
                 EXPECT_FALSE(caixa(t, "OBRIGA_NUMERO_CAIXA_RECEPCAO")->isEnabled());
                 EXPECT_EQ(valor(t, "OBRIGA_NUMERO_CAIXA_RECEPCAO"), 0);
             }},
            {"PERMITE_ALTERAR_LOTE_IMP_EQTA", true,
             [](Tela& t) {
                 EXPECT_TRUE(caixa(t, "SOLICITA_SENHA_ALTERA_LOTE")->isEnabled());
                 clica(t, "SOLICITA_SENHA_ALTERA_LOTE");
                 EXPECT_EQ(valor(t, "SOLICITA_SENHA_ALTERA_LOTE"), 1);
             }},
            {"PERMITE_ALTERAR_LOTE_IMP_EQTA", false,
             [](Tela& t) {
                 EXPECT_FALSE(caixa(t, "SOLICITA_SENHA_ALTERA_LOTE")->isEnabled());
                 EXPECT_EQ(valor(t, "SOLICITA_SENHA_ALTERA_LOTE"), 0);
             }},
            {"PERMITE_PESAGEM_DESOSSA_MANUAL", true,
             [](Tela& t) { EXPECT_TRUE(parte<QWidget>(t, "pnlFormaEntrada")->isVisible()); }},
            {"PERMITE_PESAGEM_DESOSSA_MANUAL", false,
             [](Tela& t) { EXPECT_FALSE(parte<QWidget>(t, "pnlFormaEntrada")->isVisible()); }},
            {"PERMITE_LIBERAR_PRECO_VENDA", true,
             [](Tela& t) {
                 EXPECT_TRUE(caixa(t, "PERMITE_PREC_FORA_FX_LIBERACAO")->isEnabled());
                 clica(t, "PERMITE_PREC_FORA_FX_LIBERACAO");
                 EXPECT_EQ(valor(t, "PERMITE_PREC_FORA_FX_LIBERACAO"), 1);
             }},
            {"PERMITE_LIBERAR_PRECO_VENDA", false,
             [](Tela& t) {
                 EXPECT_FALSE(caixa(t, "PERMITE_PREC_FORA_FX_LIBERACAO")->isEnabled());
                 // The value was 1 after the previous case, so the 0 comes from the untick itself
                 // and is there before any save.
                 EXPECT_EQ(valor(t, "PERMITE_PREC_FORA_FX_LIBERACAO"), 0) << "stored 0 while editing";
             }},
            {"AJUSTAR_LIMITE_CLIENTE", true,
             [](Tela& t) {
                 EXPECT_TRUE(caixa(t, "PERM_AJUSTAR_LIMITE_CONGELADO")->isEnabled());
                 // Leaves the congealed-limit box ticked on purpose; the next case expects the
                 // untick of its master to bring it back to 0.
                 clica(t, "PERM_AJUSTAR_LIMITE_CONGELADO");
             }},
            {"AJUSTAR_LIMITE_CLIENTE", false,
             [](Tela& t) {
                 EXPECT_FALSE(caixa(t, "PERM_AJUSTAR_LIMITE_CONGELADO")->isEnabled());
                 EXPECT_EQ(valor(t, "PERM_AJUSTAR_LIMITE_CONGELADO"), 0);
             }},
        };
        for (const Caso& c : casos) {
            // Two cases share each master, so the trace needs the direction as well as the column.
            SCOPED_TRACE(std::string(c.mestre) + (c.marca ? " ticked" : " unticked"));
            QWidget* w = caixa(t, c.mestre);
            QWidget* p = w;
            // Climbs from the box to its tab sheet, however many group boxes or panels lie
            // between, so the cases need not name their sub-tab.
            while (p && !qobject_cast<tavro::ui::TTabSheet*>(p))
                p = p->parentWidget();
            // A box on a page that is not current is hidden and would take no click.
            parte<tavro::ui::TPageControl>(t, "PageControl2")->SetActivePage(static_cast<tavro::ui::TTabSheet*>(p));
            // Checks that the click will really change the box. If an earlier case left it in the
            // wrong state, the test stops here and not at a confusing later check.
            ASSERT_NE(caixa(t, c.mestre)->isChecked(), c.marca);
            clica(t, c.mestre);
            // The master's own column must follow the click before the dependent is looked at.
            EXPECT_EQ(valor(t, c.mestre), c.marca ? 1 : 0);
            c.verifica(t);
        }
        // "Pagamento Orçamento" shows its group and marks the row changed; unticked the post makes it 'N'.
        parte<tavro::ui::TPageControl>(t, "PageControl2")->SetActivePageIndex(9);
        // The box belongs to no column the helpers could look up, so it is fetched by object name
        // and clicked through clicaCaixa.
        clicaCaixa(parte<QCheckBox>(t, "CheckBox1"));
        // mostrado asks only whether the rules hid the group itself; it does not depend on the
        // current page.
        EXPECT_TRUE(mostrado(controle(t, "APROVACAO_ORCAMENTO")));
        EXPECT_TRUE(t.B_Grava->isEnabled());
        // Index 1 is "Aprovação", which stores A. That is the first letter expected in the row
        // read back below.
        static_cast<TDBRadioGroup*>(controle(t, "APROVACAO_ORCAMENTO"))->SetItemIndex(1);
        // Saves by calling the button's handler directly. The rules have left their values in the
        // edited row, and this one post stores them all.
        ASSERT_TRUE(roda([&] { t.B_GravaClick(nullptr); }));
    }));
    // Six columns read as one string: A for the budget approval, N for the payment mode, C for the
    // release mode, 2 for the commission mode, then 0 and 0 for the two dependents cleared by
    // their masters. In PostgreSQL concat skips nulls, so a column left null would shorten the
    // string and fail the test.
    EXPECT_EQ(
        committed(QStringLiteral("SELECT concat(aprovacao_orcamento, aprovacao_modo, liberacao_modo, modo_alteracao_comissao, "
                                 "alterar_distribuicao, solicita_senha_altera_lote) FROM tavro_rh.funcionario "
                                 "WHERE codigo_funcionario = 700"))
            .toString(),
        QStringLiteral("ANC200"))
        << "the payment mode of an unticked box 'N', the release mode kept";
    // Opened again the budget box follows the stored approval.
    abre(700);
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        // The box has to be worked out from the column when the screen opens: the stored A makes
        // it ticked without any click.
        EXPECT_TRUE(parte<QCheckBox>(t, "CheckBox1")->isChecked());
        parte<tavro::ui::TPageControl>(t, "PageControl1")->SetActivePage(parte<tavro::ui::TTabSheet>(t, "tsPermissoes"));
        EXPECT_TRUE(mostrado(controle(t, "APROVACAO_ORCAMENTO")));
        t.qryFuncionario->Cancel();
        t.B_Sair->click();
    }));
}

// Opens a row whose dependents contradict their masters and checks which are corrected at opening
// and which are only disabled or hidden. The answer differs by pair, so a common rule for all of
// them would break this test.
TEST_F(FuncionarioPermissoesTest, TheStatesShownWithoutAClick)
{
    // Masters for price release, credit limit and manual weight are 0 while their dependents are
    // 1; the distribution and payment masters are 1. The commission master is 0 with mode 1, a
    // value different from the 2 a click would set. There is no WHERE clause, so every employee
    // row gets these values.
    exec(
        QStringLiteral("UPDATE tavro_rh.funcionario SET permite_liberar_preco_venda = 0, permite_prec_fora_fx_liberacao = 1, "
                       "ajustar_limite_cliente = 0, perm_ajustar_limite_congelado = 1, permite_excluir_distrib_fin = 1, "
                       "alterar_distribuicao = 1, peso_manual = 0, obriga_numero_caixa_recepcao = 1, "
                       "permite_pesagem_desossa_manual = 1, aprovacao_pagamento = 1, aprovacao_modo = 'N', "
                       "permite_visualizar_comissao = 0, modo_alteracao_comissao = 1"));
    database->Commit();
    abre(700);
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        // The stored 1 has already become 0, although nobody touched the master and the permission
        // tab has not been entered yet.
        EXPECT_EQ(valor(t, "PERMITE_PREC_FORA_FX_LIBERACAO"), 0) << "set at once: the row is in edit";
        EXPECT_FALSE(caixa(t, "PERMITE_PREC_FORA_FX_LIBERACAO")->isEnabled());
        EXPECT_EQ(valor(t, "PERM_AJUSTAR_LIMITE_CONGELADO"), 0);
        EXPECT_FALSE(caixa(t, "PERM_AJUSTAR_LIMITE_CONGELADO")->isEnabled());
        // Its master is 1, so the box stays available and keeps its 1.
        EXPECT_TRUE(caixa(t, "ALTERAR_DISTRIBUICAO")->isEnabled());
        EXPECT_EQ(valor(t, "ALTERAR_DISTRIBUICAO"), 1) << "not unticked at show";
        EXPECT_FALSE(caixa(t, "OBRIGA_NUMERO_CAIXA_RECEPCAO")->isEnabled());
        // Unlike the price and limit pairs, a master at 0 does not clear this column at opening.
        // Only the click on PESO_MANUAL does, as the rule test shows.
        EXPECT_EQ(valor(t, "OBRIGA_NUMERO_CAIXA_RECEPCAO"), 1) << "disabled, kept";
        parte<tavro::ui::TPageControl>(t, "PageControl1")->SetActivePage(parte<tavro::ui::TTabSheet>(t, "tsPermissoes"));
        // No sub-tab has been chosen by the test; the screen itself stands on the first one,
        // Vendas.
        EXPECT_EQ(parte<tavro::ui::TPageControl>(t, "PageControl2")->ActivePageIndex(), 0);
        EXPECT_TRUE(mostrado(controle(t, "APROVACAO_MODO")));
        // The payment master is 1, so the group is shown with N and no item chosen. A click on the
        // master would have turned N into V.
        EXPECT_EQ(campo(t, "APROVACAO_MODO")->AsString(), QStringLiteral("N")) << "entering the tab selects nothing";
        EXPECT_FALSE(mostrado(controle(t, "MODO_ALTERACAO_COMISSAO"))) << "the tab selected by the screen shows its rules too";
        // The group is hidden but the 1 stays. The change to 2 belongs to the untick, not to
        // hiding the group.
        EXPECT_EQ(valor(t, "MODO_ALTERACAO_COMISSAO"), 1) << "kept";
        // Index 3 is Produção. The panel must be on the current page for isVisible to be true.
        parte<tavro::ui::TPageControl>(t, "PageControl2")->SetActivePageIndex(3);
        EXPECT_TRUE(parte<QWidget>(t, "pnlFormaEntrada")->isVisible());
        t.qryFuncionario->Cancel();
        t.B_Sair->click();
    }));
}

// Opens the screen once per layout and checks the ending added to one caption. kCaixas holds the
// caption without an ending, so the table test relies on the fixture's parameters giving none.
TEST_F(FuncionarioPermissoesTest, TheRomaneioCaptionFollowsTheRoutingLayout)
{
    const QString base = QStringLiteral("Permite alterar Romaneio já Integrado");
    const struct {
        // Pasted unquoted into the INSERT, so the text "NULL" becomes an SQL null and "1" a
        // number. The null pointer is another case: no row is inserted at all.
        const char* layout;  // nullptr: no parameters row
        // Added directly after the base caption, hence the leading space. Layout 1 gives "Permite
        // alterar Romaneio já Integrado no Roteirizador".
        const char* sufixo;
    } casos[] = {{nullptr, ""},        {"NULL", ""}, {"0", ""}, {"1", " no Roteirizador"}, {"2", " no Roteirizador Visilog"},
                 {"3", " no Pathfind"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.layout ? c.layout : "no row");
        // Removes the row of the previous case, so that each round sees one parameters row at most
        // and the first round sees none.
        exec(QStringLiteral("DELETE FROM tavro_ven.parametros"));
        if (c.layout)
            exec(QStringLiteral("INSERT INTO tavro_ven.parametros (codigo_empresa, layout_exportacao_dados) VALUES (1, %1)")
                     .arg(QString::fromLatin1(c.layout)));
        // Stored before the screen is opened, as each case needs a fresh opening to show its own
        // caption.
        database->Commit();
        abre(700);
        ASSERT_TRUE(abreFuncionario([&](Tela& t) {
            EXPECT_EQ(caixa(t, "PERMITE_ALTERAR_ROM_INTEGRADO")->text(), base + QString::fromUtf8(c.sufixo));
            t.qryFuncionario->Cancel();
            t.B_Sair->click();
        }));
    }
}

// Exactly one of the two groups over APROVACAO_PEDIDO must be visible, depending on the session's
// company: company 1 shows rgAprovacaoPedido and company 2 shows rgAprovacaoPedidoAgri.
TEST_F(FuncionarioPermissoesTest, TheOrderApprovalGroupByLineOfBusiness)
{
    for (int empresa : {1, 2}) {
        SCOPED_TRACE(empresa);
        // Changes the company of this session only through the database package; the employee
        // stays the same in both rounds.
        exec(QStringLiteral("SELECT pkg_tavro.set_empresa(%1)").arg(empresa));
        database->Commit();
        // Opened anew in each round, so that the choice of group is made under the company just
        // set.
        abre(700);
        ASSERT_TRUE(abreFuncionario([&](Tela& t) {
            parte<tavro::ui::TPageControl>(t, "PageControl1")->SetActivePage(parte<tavro::ui::TTabSheet>(t, "tsPermissoes"));
            // isVisible needs the whole chain of pages to be current. Entering tsPermissoes is
            // enough, since the sub-tab first shown is Vendas, where both groups sit.
            EXPECT_EQ(parte<tavro::ui::TDBRadioGroup>(t, "rgAprovacaoPedidoAgri")->isVisible(), empresa == 2) << "AGRI";
            EXPECT_EQ(parte<tavro::ui::TDBRadioGroup>(t, "rgAprovacaoPedido")->isVisible(), empresa == 1) << "OUTR";
            t.qryFuncionario->Cancel();
            t.B_Sair->click();
        }));
    }
}

// ----- cost objects

class FuncionarioObjetosTest : public FuncionarioPermissoesTest {
protected:
    // Adds five cost objects and one permission to the admin session prepared by the parent class.
    void SetUp() override
    {
        FuncionarioPermissoesTest::SetUp();
        // Four objects carry 1 in the last column and INATIVO carries 0. Codes and classifications
        // differ on purpose: code 2 has classification 1.01 and code 3 has classification 2, so a
        // mix-up of the two shows in the filter test.
        exec(QStringLiteral(
            "INSERT INTO tavro_ger.objeto_custo VALUES (1, 'ADMINISTRACAO', '1', 1), (2, 'FINANCEIRO', '1.01', 1), "
            "(3, 'ABATE', '2', 1), (4, 'DESOSSA', '2.01', 1), (5, 'INATIVO', '3', 0)"));
        // Employee 700 starts with object 3, ABATE, alone. Every expected list below is worked out
        // from this single permission.
        exec(QStringLiteral(
            "INSERT INTO tavro_ger.objeto_custo_funcionario VALUES (nextval('tavro_ger.sq_objeto_funcionario'), 3, 700)"));
        database->Commit();
    }
    // Gives the stored permissions as a comma list in code order, such as "1,3", read through
    // committed so that a tick not yet committed does not count. An employee with none gives an
    // empty string, because string_agg over no rows is null and coalesce replaces it.
    QString permitidos(int funcionario)
    {
        return committed(
                   QStringLiteral("SELECT coalesce(string_agg(codigo_objeto_custo::text, ',' ORDER BY codigo_objeto_custo), '') "
                                  "FROM tavro_ger.objeto_custo_funcionario WHERE codigo_funcionario = %1")
                       .arg(funcionario))
            .toString();
    }
    // Ticks or unticks the check of the grid's row as a click does.
    static bool marca(Tela& t, int linha, bool marcado)
    {
        // Goes through the grid's model with the check state role on column 0, the path an edit in
        // the view takes. linha is the row shown, not the object's code: row 0 is code 1 and row 3
        // is code 4. The result is false when the change was refused.
        return parte<tavro::ui::TDBGrid>(t, "cxGrid1")
            ->model()
            ->setData(parte<tavro::ui::TDBGrid>(t, "cxGrid1")->model()->index(linha, 0), marcado ? Qt::Checked : Qt::Unchecked,
                      Qt::CheckStateRole);
    }
};

TEST_F(FuncionarioObjetosTest, TheGridListsTheActiveCostObjectsByClassification)
{
    abre(700);
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        // Five objects exist, but INATIVO is left out.
        ASSERT_EQ(parte<tavro::ui::TDBGrid>(t, "cxGrid1")->RowCount(), 4);
        // The order is by classification and each level adds four spaces: "1" gives four and
        // "1.01" gives eight. The spaces are part of the value returned by the grid.
        const char* const descricoes[] = {"    ADMINISTRACAO", "        FINANCEIRO", "    ABATE", "        DESOSSA"};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(parte<tavro::ui::TDBGrid>(t, "cxGrid1")->RowValue(i, QStringLiteral("DESCRICAO")).toString(),
                      QString::fromLatin1(descricoes[i]));
        // Row 2 is ABATE, the one object permitted in SetUp; row 0 shows that the others come out
        // as 0 and not empty.
        EXPECT_EQ(parte<tavro::ui::TDBGrid>(t, "cxGrid1")->RowValue(2, QStringLiteral("PERMITIDO")).toInt(), 1);
        EXPECT_EQ(parte<tavro::ui::TDBGrid>(t, "cxGrid1")->RowValue(0, QStringLiteral("PERMITIDO")).toInt(), 0);
        // Only the permission column may be changed from the grid; the description is for reading.
        EXPECT_TRUE(parte<tavro::ui::TDBGrid>(t, "cxGrid1")->ColumnByField(QStringLiteral("DESCRICAO"))->ReadOnly);
        EXPECT_FALSE(parte<tavro::ui::TDBGrid>(t, "cxGrid1")->ColumnByField(QStringLiteral("PERMITIDO"))->ReadOnly);
        t.qryFuncionario->Cancel();
        t.B_Sair->click();
    }));
}

// Each tick is a write of its own, apart from the employee's edit and its Cancel or save.
TEST_F(FuncionarioObjetosTest, AToggleIsCommittedAtOnceAndKeptAfterCancel)
{
    abre(700);
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        // Ends the employee's edit first, so the ticks below are made with no employee change
        // pending and what gets stored is the permission alone.
        t.qryFuncionario->Cancel();
        EXPECT_TRUE(marca(t, 0, true));
        // Row 0 is object 1, added to the 3 from SetUp. It is read while the screen is still open,
        // which shows that the commit does not wait for a save or for leaving.
        EXPECT_EQ(permitidos(700), QStringLiteral("1,3"));
        EXPECT_TRUE(marca(t, 2, false));
        // Row 2 is object 3, so unticking deletes the permission that was there before the screen
        // opened.
        EXPECT_EQ(permitidos(700), QStringLiteral("1"));
        t.B_Sair->click();
    }));
    // Read again after leaving, to show that closing the screen undoes nothing.
    EXPECT_EQ(permitidos(700), QStringLiteral("1"));
}

// On the superuser's session: the fixture acts as another user by SET SESSION AUTHORIZATION, then
// enables the application role as that user.
TEST_F(FuncionarioObjetosTest, AToggleWhoseWriteLosesTheSessionSaysTheLossAsItIs)
{
    // The permission's insert waits in the server until another connection ends the session.
    execOutside(tavro::test::FuncaoEspera());
    // Tied to inserts on this one table, so only the permission's write is held back and the
    // opening of the screen is not.
    execOutside(tavro::test::GatilhoEspera(QStringLiteral("INSERT"), QStringLiteral("tavro_ger.objeto_custo_funcionario")));
    abre(700);
    abreFuncionario([&](Tela& t) {
        t.qryFuncionario->Cancel();
        // Taken while the session is alive and idle; the thread below needs the number to
        // recognise which connection to end.
        const int pid = backendPid();
        // Started before the tick, because marca blocks in the server until the session is gone.
        // Without the other thread already waiting, nothing would end that wait.
        auto encerra =
            tavro::test::EncerraQuandoDormir(db->connInfo(), pid, QStringLiteral("INSERT tavro_ger.objeto_custo_funcionario"));
        // Number of boxes seen so far, so that the count below covers only those raised by the
        // tick.
        const qsizetype desde = dialogs.seen().size();
        dialogs.expect(ConnectionLostText(), Button::OK);
        marca(t, 0, true);
        // Joined before the checks, so that the thread has finished with its connection before
        // this one is used again.
        encerra.join();
        EXPECT_TRUE(dialogs.verify());
        // One box only: the loss of the connection must not be followed by a second message about
        // the failed insert.
        EXPECT_EQ(caixasDesde(desde), 1);
        // The screen still has datasets to cancel and a way out to go through, and the checks
        // after it query the database, so the connection is restored first.
        reconecta();
        // The detail's transaction went with the loss already said: it is not told again.
        cancelaEdicoes(t);
    });
    EXPECT_TRUE(dialogs.verify());
    // Object 1 is not there: the insert was still waiting when its session ended, so the server
    // rolled it back.
    EXPECT_EQ(permitidos(700), QStringLiteral("3"));
}

// Ticking a cost object while the employee is still being inserted must store the employee first,
// since the permission refers to it. The second half covers an employee that cannot be stored.
TEST_F(FuncionarioObjetosTest, ANewEmployeeIsStoredBeforeItsFirstCostObject)
{
    // Removes what SetUp created, so that the screen for 700 opens on an empty employee dataset.
    exec(QStringLiteral("DELETE FROM tavro_ger.objeto_custo_funcionario"));
    exec(QStringLiteral("DELETE FROM tavro_rh.funcionario"));
    database->Commit();
    abre(700);
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        ASSERT_TRUE(t.qryFuncionario->IsEmpty());
        t.qryFuncionario->Insert();
        // The only field the test fills before the tick, and enough for the store to go through.
        define(t, "CODIGO_EMPRESA", 1);
        // Row 1 is FINANCEIRO, code 2, which is why the permission read back below is "2".
        EXPECT_TRUE(marca(t, 1, true));
        // Browse state means that the insert was posted by the tick; no save button was pressed.
        EXPECT_EQ(t.qryFuncionario->State(), dsBrowse) << "stored";
        t.B_Sair->click();
    }));
    EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_rh.funcionario WHERE codigo_funcionario = 700")).toInt(), 1);
    EXPECT_EQ(permitidos(700), QStringLiteral("2"));
    // A refused store writes no permission.
    exec(QStringLiteral("DELETE FROM tavro_ger.objeto_custo_funcionario"));
    // Employee and permission are removed again, so the second half also begins with an employee
    // still to be inserted.
    exec(QStringLiteral("DELETE FROM tavro_rh.funcionario"));
    exec(QStringLiteral("DELETE FROM tavro_ven.relacionamento_entidade"));
    database->Commit();
    abre(700);
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        t.qryFuncionario->Insert();
        define(t, "CODIGO_EMPRESA", 1);
        // Marks a disability without giving its type, which the employee's own check refuses with
        // the message expected below.
        define(t, "DEFICIENTE_FISICO", 1);
        dialogs.expect(QStringLiteral("Informar o Tipo da Deficiência !"), Button::OK);
        // The refusal goes back through the model: the tick reports false, and the check after it
        // sees the row still at 0.
        EXPECT_FALSE(marca(t, 1, true));
        EXPECT_EQ(parte<tavro::ui::TDBGrid>(t, "cxGrid1")->RowValue(1, QStringLiteral("PERMITIDO")).toInt(), 0);
        t.qryFuncionario->Cancel();
        t.B_Sair->click();
    }));
    // Nothing was written. A null QString compares equal to the empty string that permitidos
    // returns for no rows.
    EXPECT_EQ(permitidos(700), QString());
}

// Follows the three bulk buttons through changing filters. Each step starts from the set the
// previous one left, so the expected lists make sense only in this order.
TEST_F(FuncionarioObjetosTest, TheBulkButtonsTouchOnlyTheRowsInView)
{
    abre(700);
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        t.qryFuncionario->Cancel();
        // The filter looks in the code, the classification and the description: "2" is FINANCEIRO
        // (code 2), ABATE (classification 2) and DESOSSA (2.01), not ADMINISTRACAO (1).
        parte<QLineEdit>(t, "edtFiltroObjCusto")->setText(QStringLiteral("2"));
        // Selects the three filtered rows. Object 3 is permitted already and must come out once,
        // not twice.
        parte<QToolButton>(t, "b_SelecionarTodos")->click();
        EXPECT_EQ(permitidos(700), QStringLiteral("2,3,4"));
        // A lower-case piece from the middle of DESOSSA still finds it, so the filter ignores case
        // and matches anywhere in the text. Only object 4 is then unticked.
        parte<QLineEdit>(t, "edtFiltroObjCusto")->setText(QStringLiteral("sossa"));
        parte<QToolButton>(t, "b_DesmarcarTodos")->click();
        EXPECT_EQ(permitidos(700), QStringLiteral("2,3"));
        parte<QLineEdit>(t, "edtFiltroObjCusto")->clear();
        // With no filter all four rows are in view, so object 1 joins 2 and 3, and 4 returns.
        // INATIVO is not in the grid and stays out.
        parte<QToolButton>(t, "b_SelecionarTodos")->click();
        EXPECT_EQ(permitidos(700), QStringLiteral("1,2,3,4"));
        parte<QLineEdit>(t, "edtFiltroObjCusto")->setText(QStringLiteral("FINANCEIRO"));
        // Takes out object 2 alone and leaves 1, 3 and 4 ready for the inversion.
        parte<QToolButton>(t, "b_DesmarcarTodos")->click();
        EXPECT_EQ(permitidos(700), QStringLiteral("1,3,4"));
        parte<QLineEdit>(t, "edtFiltroObjCusto")->clear();
        parte<QToolButton>(t, "b_InverterSelecao")->click();
        // Inverting 1, 3 and 4 over four rows leaves only 2.
        EXPECT_EQ(permitidos(700), QStringLiteral("2"));
        // The grid must agree with the database after the inversion: row 1 is object 2 and the
        // only one ticked.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(parte<tavro::ui::TDBGrid>(t, "cxGrid1")->RowValue(i, QStringLiteral("PERMITIDO")).toInt(), i == 1 ? 1 : 0)
                << i;
        t.B_Sair->click();
    }));
}

// From the single permission 3, the first inversion gives 1, 2 and 4, and the second must delete
// those three and insert 3 again. Both buttons' results are read from committed data.
TEST_F(FuncionarioObjetosTest, InvertingTwiceGivesTheSetBack)
{
    abre(700);
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        t.qryFuncionario->Cancel();
        parte<QToolButton>(t, "b_InverterSelecao")->click();
        EXPECT_EQ(permitidos(700), QStringLiteral("1,2,4"));
        parte<QToolButton>(t, "b_InverterSelecao")->click();
        EXPECT_EQ(permitidos(700), QStringLiteral("3"));
        t.B_Sair->click();
    }));
}

// Another session permits the same pair while the clerk ticks it: one row is kept, and the clerk
// reads which pair was there, not the key's text.
TEST_F(FuncionarioObjetosTest, ARacingPermissionIsRefusedNamingThePair)
{
    // The backend the clerk's screen works on, handed to the rival so that it can follow what this
    // session does.
    const int clerk = backendPid();
    abre(700);
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        t.qryFuncionario->Cancel();
        // Inserts object 1 for employee 700, the pair the clerk ticks next. It is created only
        // after the screen has loaded, so the grid still shows row 0 unticked and the tick leads
        // to an insert.
        enttest::Rival rival(db->connInfo(),
                             QStringLiteral("INSERT INTO tavro_ger.objeto_custo_funcionario VALUES "
                                            "(nextval('tavro_ger.sq_objeto_funcionario'), 1, 700)"),
                             clerk);
        // The fixed first line is followed by a carriage return and a sentence with both numbers,
        // object 1 and employee 700.
        dialogs.expect(
            QStringLiteral("Erro ao incluir Objeto de Custo !\rO objeto de custo 1 já está permitido ao funcionário 700."),
            Button::OK);
        EXPECT_FALSE(marca(t, 0, true));
        EXPECT_TRUE(rival.terminou()) << "the clerk's insert met the rival's row";
        t.B_Sair->click();
    }));
    // Exactly one row: the pair is permitted through the rival's insert, and the clerk's refused
    // one left nothing beside it.
    EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_ger.objeto_custo_funcionario WHERE codigo_objeto_custo = 1 "
                                       "AND codigo_funcionario = 700"))
                  .toInt(),
              1);
}

// An insert error other than a duplicate pair must reach the user with the server's own words, and
// the tick must go back.
TEST_F(FuncionarioObjetosTest, AFailingInsertShowsTheDatabasesText)
{
    // Made by the suite's owner, then the session goes back to the administrator.
    exec(QStringLiteral("RESET SESSION AUTHORIZATION"));
    // Raises only for object 4 and returns NEW for the others, so the failure belongs to one known
    // row of the grid.
    exec(
        QStringLiteral("CREATE FUNCTION tavro_ger.recusa_objeto() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                       "IF NEW.codigo_objeto_custo = 4 THEN RAISE EXCEPTION 'objeto bloqueado'; END IF; RETURN NEW; END $$"));
    // As a BEFORE INSERT row trigger its exception stops the insert itself, so no permission row
    // for object 4 can remain.
    exec(
        QStringLiteral("CREATE TRIGGER recusa_objeto BEFORE INSERT ON tavro_ger.objeto_custo_funcionario FOR EACH ROW "
                       "EXECUTE FUNCTION tavro_ger.recusa_objeto()"));
    database->Commit();
    // The screen has to be opened by the administrator as in the other tests, not by the owner who
    // made the trigger.
    comoUsuario(QStringLiteral("admin"));
    abre(700);
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        t.qryFuncionario->Cancel();
        // Only the fixed head of the message is given here. What follows comes from the database,
        // so the trigger's words are looked for in the box afterwards.
        dialogs.expect(QStringLiteral("Erro ao incluir Objeto de Custo !\r"), Button::OK);
        // Row 3 is DESOSSA, code 4, the object the trigger refuses.
        EXPECT_FALSE(marca(t, 3, true));
        EXPECT_TRUE(dialogs.last().text.contains(QStringLiteral("objeto bloqueado")));
        EXPECT_EQ(parte<tavro::ui::TDBGrid>(t, "cxGrid1")->RowValue(3, QStringLiteral("PERMITIDO")).toInt(), 0);
        t.B_Sair->click();
    }));
    // Still the single permission from SetUp: the failed insert added nothing and did not disturb
    // the row already there.
    EXPECT_EQ(permitidos(700), QStringLiteral("3"));
}
