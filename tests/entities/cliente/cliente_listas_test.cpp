// The customer screen's lists opened as the user opens them: sales agents with the agent dialog,
// the ledger account and the automatic analytic account, owners, information per supplier,
// product lines with their dialog and SIF black list, label models, and the billing postal code
// through the postal-code service.

#include "cliente_acesso.h"
#include "../campos_vazios.h"
#include "cliente_fixture.h"
#include "support/fecho_detalhe.h"
#include "support/galeria.h"

#include "entities/cliente/dialogos/u_entidade2_cliente_agente.h"
#include "entities/cliente/dialogos/u_entidade2_cliente_linha.h"
#include "framework/c_pesquisa_global.h"
#include "framework/c_pesquisa_global5.h"
#include "framework/db_grid.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/core/settings.h"
#include "platform/db/query.h"
#include "platform/db/suite_installer.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "services/other/ws_cep.h"
#include "support/http_responder.h"

#include <QLabel>
#include <QSqlDatabase>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using clientetest::ClienteTest;
using clientetest::DialogoLista;
using tavro::test::HttpResponder;
using tavro::test::ScriptedReply;
using namespace tavro::entities;
using tavro::ui::Button;
using tavro::ui::TForm;

namespace {

// The customer screen's lists over one stored customer.
class ListasTest : public ClienteTest {
protected:
    // A stored customer (entity of the same id) whose row passes the checks before a post.
    void cliente(int id, const QString& documento = QStringLiteral("52998224725"))
    {
        entidade(id, QStringLiteral("F"), documento, QStringLiteral("CLIENTE %1").arg(id));
        papel(id, Papel::Cliente);
        exec(QStringLiteral("UPDATE tavro_fin.cliente SET sequencial_situacao_cliente = 10, cep_cobranca = '89010-025', "
                            "razao_social = 'CLIENTE %1' WHERE id_entidade = %1")
                 .arg(id));
    }
    // Opens the customer, leaves its row unchanged and runs acao; the screen is left afterwards.
    void naTela(int id, const std::function<void(TF_Entidade2_Cliente&)>& acao)
    {
        database->Commit();
        abre(id);
        ASSERT_TRUE(abreCliente([&](TF_Entidade2_Cliente& c) {
            parte<TQuery>(c, "qryCliente")->Cancel();
            acao(c);
            if (parte<TQuery>(c, "qryCliente")->State() != dsBrowse)
                parte<TQuery>(c, "qryCliente")->Cancel();
            c.B_SairClick(nullptr);
        }));
    }
    static TField* f(TDataSet* d, const char* nome) { return d->FieldByName(QString::fromLatin1(nome)); }
};

}  // namespace

// ---------------------------------------------------------------- sales agents

TEST_F(ListasTest, WeekDayTextsNumberTheDaysFromSunday)
{
    const std::pair<const char*, int> casos[] = {{"Domingo", 1}, {"Segunda", 2}, {"Terça", 3},   {"Quarta", 4}, {"Quinta", 5},
                                                 {"Sexta", 6},   {"Sábado", 7},  {"Feriado", 0}, {"", 0}};
    for (const auto& [texto, numero] : casos)
        EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::NumeroDiaSemana(QString::fromUtf8(texto)), numero) << texto;
}

namespace {

class AgentesTest : public ListasTest {
protected:
    void SetUp() override
    {
        ListasTest::SetUp();
        cliente(400);
        exec(QStringLiteral("UPDATE tavro_fin.cliente SET sequencial_regiao_venda = 5 WHERE id_entidade = 400"));
        exec(
            QStringLiteral("INSERT INTO tavro_fin.regiao_venda (sequencial_regiao_venda, nome) VALUES (5, 'NORTE'), (6, 'SUL')"));
        const std::tuple<int, const char*, int> agentes[] = {
            {700, "AGENTE UM", 5}, {701, "AGENTE SUL", 6}, {702, "AGENTE BLOQUEADO", 5}, {703, "AGENTE DOIS", 5}};
        int n = 0;
        for (const auto& [codigo, nome, regiao] : agentes) {
            entidade(codigo, QStringLiteral("F"), cpf(codigo), QString::fromLatin1(nome));
            exec(QStringLiteral("UPDATE tavro_ven.entidade SET fantasia = '%2' WHERE id_entidade = %1")
                     .arg(codigo)
                     .arg(QString::fromLatin1(nome)));
            exec(
                QStringLiteral(
                    "INSERT INTO tavro_fin.representante (codigo_representante, id_entidade, nome_fantasia) VALUES (%1, %1, '%2')")
                    .arg(codigo)
                    .arg(QString::fromLatin1(nome)));
            exec(QStringLiteral("INSERT INTO tavro_fin.regiao_representante (sequencial_regiao_representant, "
                                "sequencial_regiao_venda, codigo_representante) VALUES (%1, %2, %3)")
                     .arg(++n)
                     .arg(regiao)
                     .arg(codigo));
        }
        exec(QStringLiteral(
            "INSERT INTO tavro_fin.hist_bloqueio_representante (id_historico_bloqueio, codigo_representante, tipo) "
            "VALUES (1, 702, 'D'), (2, 702, 'B')"));
        exec(QStringLiteral("SELECT setval('tavro_fin.sq_cliente_representante', 10)"));
    }
    int links(const char* condicao = "true")
    {
        return value(QStringLiteral("SELECT count(*) FROM tavro_fin.cliente_representante WHERE codigo_cliente = 400 AND %1")
                         .arg(QString::fromLatin1(condicao)))
            .toInt();
    }
    // Types an agent code into the dialog and leaves the field.
    void agente(TF_Entidade2_Cliente_Agente& d, int codigo)
    {
        f(d.MainTable, "CODIGO_REPRESENTANTE")->SetAsFloat(codigo);
        roda([&] { d.DBEdit1Exit(d.DBEdit1); });
    }
};

}  // namespace

TEST_F(AgentesTest, AgentsNeedTheRightAndARemovedLinkComesBackCommitted)
{
    exec(QStringLiteral(
        "INSERT INTO tavro_fin.cliente_representante (id_cliente_representante, codigo_cliente, codigo_representante) "
        "VALUES (20, 400, 703)"));
    naTela(400, [&](TF_Entidade2_Cliente& c) {
        parte<tavro::ui::TPageControl>(c, "PageControl1")->setCurrentWidget(parte<tavro::ui::TTabSheet>(c, "TbsCliente_Repres"));
        ASSERT_TRUE(Acesso<TF_Entidade2_Cliente>::Agentes(c).Query->Active()) << "read when the tab is chosen";
        ASSERT_EQ(Acesso<TF_Entidade2_Cliente>::Agentes(c).Query->RecordCount(), 1);
        // Without the right nothing changes.
        dialogs.expect(QStringLiteral("Usuário sem Permissão para efetuar manutenção dos Agentes de Vendas!"), Button::OK);
        Acesso<TF_Entidade2_Cliente>::Agentes(c).Adiciona->click();
        EXPECT_EQ(dialogs.last().caption, QStringLiteral("Atenção"));
        dialogs.expect(QStringLiteral("Usuário sem Permissão para efetuar manutenção dos Agentes de Vendas!"), Button::OK);
        Acesso<TF_Entidade2_Cliente>::Agentes(c).Exclui->click();
        EXPECT_EQ(links("data_exclusao IS NULL"), 1);
        flagsUsuario(QStringLiteral("permite_incluir_agente = 1"));
        // Exclui stamps the link and hides it, inside the panel's transaction.
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), Button::Yes);
        Acesso<TF_Entidade2_Cliente>::Agentes(c).Exclui->click();
        EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::Agentes(c).Query->RecordCount(), 0);
        EXPECT_EQ(links("data_exclusao IS NOT NULL"), 1);
        EXPECT_EQ(value(QStringLiteral(
                            "SELECT usuario_exclusao FROM tavro_fin.cliente_representante WHERE id_cliente_representante = 20"))
                      .toString(),
                  GetUsuario());
        EXPECT_EQ(
            committed(QStringLiteral("SELECT count(*) FROM tavro_fin.cliente_representante WHERE data_exclusao IS NOT NULL"))
                .toInt(),
            0);
        // A new link in the dialog made with the screen: the region and the block are checked.
        dialogs.expectForm(QStringLiteral("Detalhes Agente"), [&](TForm& tela) {
            auto& d = dynamic_cast<TF_Entidade2_Cliente_Agente&>(tela);
            EXPECT_EQ(&tela, Acesso<TF_Entidade2_Cliente>::F_Agente(c).data());
            TDataSet* l = Acesso<TF_Entidade2_Cliente>::Agentes(c).Query;
            EXPECT_EQ(f(l, "ID_CLIENTE_REPRESENTANTE")->AsInteger(), 11);
            EXPECT_EQ(f(l, "CODIGO_CLIENTE")->AsInteger(), 400);
            EXPECT_EQ(f(l, "PERIODICIDADE_VISITA")->AsString(), QStringLiteral("S"));
            EXPECT_EQ(f(l, "DESCRICAO_PERIODICIDADE")->AsString(), QStringLiteral("Semanal"));
            EXPECT_EQ(f(l, "MEDIA_COMPRA")->AsFloat(), 0);
            EXPECT_EQ(f(l, "LIMITE_PEDIDO")->AsFloat(), 0);
            EXPECT_TRUE(d.DBEdit1->isEnabled());
            dialogs.expect(QStringLiteral("O agente não pertence a região desse cliente!"), Button::OK);
            agente(d, 701);
            EXPECT_TRUE(f(l, "FANTASIA")->IsNull());
            dialogs.expect(QStringLiteral("Não é possível realizar esta operação com um agente bloqueado !"), Button::OK);
            agente(d, 702);
            agente(d, 700);
            EXPECT_EQ(f(l, "FANTASIA")->AsString(), QStringLiteral("AGENTE UM"));
            f(l, "DESC_DIA_VISITA")->SetAsString(QStringLiteral("Terça"));
            f(l, "ROTA_VISITA")->SetAsString(QStringLiteral("R1"));
            d.B_Grava->click();
        });
        Acesso<TF_Entidade2_Cliente>::Agentes(c).Adiciona->click();
        EXPECT_EQ(
            value(QStringLiteral("SELECT dia_visita FROM tavro_fin.cliente_representante WHERE id_cliente_representante = 11"))
                .toInt(),
            3);
        ASSERT_EQ(Acesso<TF_Entidade2_Cliente>::Agentes(c).Query->RecordCount(), 1);
        EXPECT_EQ(f(Acesso<TF_Entidade2_Cliente>::Agentes(c).Query, "DESC_DIA_VISITA")->AsString(), QStringLiteral("Terça"));
        // The removed agent again brings the old link back, and the block commits at once.
        dialogs.expectForm(QStringLiteral("Detalhes Agente"), [&](TForm& tela) {
            auto& d = dynamic_cast<TF_Entidade2_Cliente_Agente&>(tela);
            agente(d, 703);
            d.B_Grava->click();
        });
        Acesso<TF_Entidade2_Cliente>::Agentes(c).Adiciona->click();
        EXPECT_EQ(links(), 2) << "no second link";
        EXPECT_EQ(links("data_exclusao IS NULL AND usuario_exclusao IS NULL"), 2);
        EXPECT_EQ(
            committed(QStringLiteral("SELECT count(*) FROM tavro_fin.cliente_representante WHERE data_exclusao IS NULL")).toInt(),
            2);
        EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::Agentes(c).Query->RecordCount(), 2);
    });
}

TEST_F(AgentesTest, TheDialogKeepsOnlyTheDaysOfThePeriodicity)
{
    exec(QStringLiteral(
        "INSERT INTO tavro_fin.cliente_representante (id_cliente_representante, codigo_cliente, codigo_representante, "
        "periodicidade_visita, dia_visita, dia_visita2, dia_mes_visita) VALUES (20, 400, 700, 'B', 2, 4, 15)"));
    flagsUsuario(QStringLiteral("permite_incluir_agente = 1"));
    struct Caso {
        int item;
        bool semana, semana2, mes;
        QVariant d1, d2, dm;
    };
    const Caso casos[] = {
        {1, true, true, false, 2, 4, QVariant()},                      // Bi-Semanal keeps both week days
        {0, true, false, false, 2, QVariant(), QVariant()},            // Semanal the first
        {3, false, false, true, QVariant(), QVariant(), QVariant()},   // Mensal: the day of the month only (none left)
        {4, false, false, false, QVariant(), QVariant(), QVariant()},  // Diário: none
    };
    naTela(400, [&](TF_Entidade2_Cliente& c) {
        parte<tavro::ui::TPageControl>(c, "PageControl1")->setCurrentWidget(parte<tavro::ui::TTabSheet>(c, "TbsCliente_Repres"));
        for (const Caso& k : casos) {
            SCOPED_TRACE(k.item);
            dialogs.expectForm(QStringLiteral("Detalhes Agente"), [&](TForm& tela) {
                auto& d = dynamic_cast<TF_Entidade2_Cliente_Agente&>(tela);
                EXPECT_FALSE(d.DBEdit1->isEnabled()) << "an existing link keeps its agent";
                EXPECT_TRUE(d.b_agente->isEnabled()) << "the controls routine enables every button again";
                d.AdrockDBRadioGroup1->SetItemIndex(k.item);
                d.AdrockDBRadioGroup1Click(d.AdrockDBRadioGroup1);
                EXPECT_EQ(!d.DBComboBox1->isHidden(), k.semana);
                EXPECT_EQ(!d.Label7->isHidden(), k.semana);
                EXPECT_EQ(!d.DBComboBoxDias2->isHidden(), k.semana2);
                EXPECT_EQ(!d.DBComboBoxDiaMes->isHidden(), k.mes);
                EXPECT_EQ(!d.LBL_DiaMes->isHidden(), k.mes);
                EXPECT_EQ(f(d.MainTable, "DESCRICAO_PERIODICIDADE")->AsString(), d.AdrockDBRadioGroup1->Items().value(k.item));
                d.B_Grava->click();
            });
            Acesso<TF_Entidade2_Cliente>::Agentes(c).Modifica->click();
            const std::pair<const char*, QVariant> colunas[] = {
                {"dia_visita", k.d1}, {"dia_visita2", k.d2}, {"dia_mes_visita", k.dm}};
            for (const auto& [coluna, esperado] : colunas) {
                const QVariant v =
                    value(QStringLiteral("SELECT %1 FROM tavro_fin.cliente_representante WHERE id_cliente_representante = 20")
                              .arg(QString::fromLatin1(coluna)));
                EXPECT_EQ(v.isNull(), esperado.isNull()) << coluna;
                if (!esperado.isNull()) {
                    EXPECT_EQ(v.toInt(), esperado.toInt()) << coluna;
                }
            }
        }
    });
}

TEST_F(AgentesTest, TheAgentLookupOffersTheRegionsAgentsAndAMissingRegionStops)
{
    flagsUsuario(QStringLiteral("permite_incluir_agente = 1"));
    naTela(400, [&](TF_Entidade2_Cliente& c) {
        parte<tavro::ui::TPageControl>(c, "PageControl1")->setCurrentWidget(parte<tavro::ui::TTabSheet>(c, "TbsCliente_Repres"));
        dialogs.expectForm(QStringLiteral("Detalhes Agente"), [&](TForm& tela) {
            auto& d = dynamic_cast<TF_Entidade2_Cliente_Agente&>(tela);
            dialogs.expectForm(QStringLiteral("F_PesquisaGlobal2"), [&](TForm& p) {
                auto& pesquisa = dynamic_cast<TF_PesquisaGlobal2&>(p);
                EXPECT_EQ(pesquisa.Query->RecordCount(), 3) << "the agents of region 5";
                ASSERT_TRUE(pesquisa.Query->Locate(QStringLiteral("Código"), 700));
                pesquisa.B_OK->click();
            });
            d.b_agente->click();
            EXPECT_EQ(f(d.MainTable, "CODIGO_REPRESENTANTE")->AsInteger(), 700);
            EXPECT_EQ(f(d.MainTable, "FANTASIA")->AsString(), QStringLiteral("AGENTE UM"));
            // Without a region on the customer the lookup does not open.
            parte<TQuery>(c, "qryCliente")->Edit();
            f(parte<TQuery>(c, "qryCliente"), "SEQUENCIAL_REGIAO_VENDA")->Clear();
            dialogs.expect(QStringLiteral("Informe a Região de Venda para o Cliente!"), Button::OK);
            d.b_agente->click();
            parte<TQuery>(c, "qryCliente")->Cancel();
            d.MainTable->Cancel();
            d.Close();
        });
        Acesso<TF_Entidade2_Cliente>::Agentes(c).Adiciona->click();
        EXPECT_EQ(links(), 0);
    });
}

TEST_F(AgentesTest, AnEmptiedAgentCodeKeepsTheNameAndReturnsToTheCode)
{
    flagsUsuario(QStringLiteral("permite_incluir_agente = 1"));
    naTela(400, [&](TF_Entidade2_Cliente& c) {
        parte<tavro::ui::TPageControl>(c, "PageControl1")->setCurrentWidget(parte<tavro::ui::TTabSheet>(c, "TbsCliente_Repres"));
        dialogs.expectForm(QStringLiteral("Detalhes Agente"), [&](TForm& tela) {
            auto& d = dynamic_cast<TF_Entidade2_Cliente_Agente&>(tela);
            agente(d, 700);
            ASSERT_EQ(f(d.MainTable, "FANTASIA")->AsString(), QStringLiteral("AGENTE UM"));
            d.DBEdit2->setFocus();
            // No message: the exit only stops.
            campostest::EsvaziaTodos(tela, {{"DBEdit1", "CODIGO_REPRESENTANTE", "FANTASIA", campostest::Mantem}});
            EXPECT_TRUE(d.DBEdit1->hasFocus());
            d.MainTable->Cancel();
            d.Close();
        });
        Acesso<TF_Entidade2_Cliente>::Agentes(c).Adiciona->click();
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(links(), 0);
    });
}

TEST_F(AgentesTest, AnInactiveEntityOpensTheAgentDialogReadOnly)
{
    exec(QStringLiteral(
        "INSERT INTO tavro_fin.cliente_representante (id_cliente_representante, codigo_cliente, codigo_representante) "
        "VALUES (20, 400, 700)"));
    flagsUsuario(QStringLiteral("permite_incluir_agente = 1"));
    naTela(400, [&](TF_Entidade2_Cliente& c) {
        parte<tavro::ui::TPageControl>(c, "PageControl1")->setCurrentWidget(parte<tavro::ui::TTabSheet>(c, "TbsCliente_Repres"));
        // The entity made inactive while the customer is open.
        detalhe->qryEntidade->Edit();
        detalhe->qryEntidade->FieldByName(QStringLiteral("ATIVA"))->SetAsFloat(0);
        dialogs.expectForm(QStringLiteral("Detalhes Agente"), [&](TForm& tela) {
            auto& d = dynamic_cast<TF_Entidade2_Cliente_Agente&>(tela);
            EXPECT_TRUE(d.DBEdit2->isReadOnly());
            EXPECT_FALSE(d.b_agente->isEnabled());
            EXPECT_FALSE(d.B_Grava->isEnabled());
            EXPECT_TRUE(d.B_Sair->isEnabled());
            tela.Close();
        });
        Acesso<TF_Entidade2_Cliente>::Agentes(c).Modifica->click();
        detalhe->qryEntidade->Cancel();
    });
}

namespace {

// The agent role screen as "Detalhes" opens it.
class TelaAgente : public TForm {
public:
    explicit TelaAgente(QWidget* owner) : TForm(owner)
    {
        setWindowTitle(QStringLiteral("Representante"));
        nome = new tavro::ui::TEdit(this);
        sair = new QToolButton(this);
        sair->setObjectName(QStringLiteral("B_Sair"));
    }
    tavro::ui::TEdit* nome;
    QToolButton* sair;
};

}  // namespace

TEST_F(AgentesTest, DetailsShowsTheAgentReadOnlyAndReturnsToTheCustomer)
{
    exec(QStringLiteral(
        "INSERT INTO tavro_fin.cliente_representante (id_cliente_representante, codigo_cliente, codigo_representante) "
        "VALUES (20, 400, 700)"));
    substitui(QStringLiteral("TF_Entidade2_Representante"), [](QWidget* owner) -> TForm* { return new TelaAgente(owner); });
    naTela(400, [&](TF_Entidade2_Cliente& c) {
        parte<tavro::ui::TPageControl>(c, "PageControl1")->setCurrentWidget(parte<tavro::ui::TTabSheet>(c, "TbsCliente_Repres"));
        int vista = 0;
        dialogs.expectForm(QStringLiteral("Representante"), [&](TForm& tela) {
            auto& a = dynamic_cast<TelaAgente&>(tela);
            vista = detalhe->qryEntidade->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsInteger();
            EXPECT_TRUE(a.nome->isReadOnly());
            EXPECT_TRUE(a.sair->isEnabled());
            tela.Close();
        });
        parte<QToolButton>(c, "SpeedButton17")->click();
        EXPECT_EQ(vista, 700);
        EXPECT_EQ(detalhe->qryEntidade->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsInteger(), 400);
    });
}

// ---------------------------------------------------------------- ledger account

namespace {

class ContabilidadeTest : public ListasTest {
protected:
    void SetUp() override
    {
        ListasTest::SetUp();
        cliente(410);
        empresa = GetEmpresaAtual().toInt();
        exec(
            QStringLiteral(
                "INSERT INTO tavro_fis.conta_contabil (codigo_conta_contabil, conta, descricao, ativa, codigo_conta_pai, classificacao, "
                "tipo_classificacao, codigo_empresa) VALUES "
                "(1, '112', 'CLIENTES', 1, NULL, '1.1.2', 'A', %1), (2, '11201', 'CLIENTE A', 1, 1, '1.1.2.01', 'A', %1), "
                "(3, '11202', 'CLIENTE INATIVO', 0, 1, '1.1.2.02', 'A', %1), (4, '11203', 'FORA DA LISTA', 1, 1, '1.1.2.03', 'A', %1), "
                "(5, '211', 'FORNECEDORES', 1, NULL, '2.1.1', 'P', %1), (6, '21101', 'FORNECEDOR A', 1, 5, '2.1.1.01', 'P', %1), "
                "(7, '113', 'SINTETICA INATIVA', 0, NULL, '1.1.3', 'A', %1), (8, '11301', 'FILHA', 1, 7, '1.1.3.01', 'A', %1)")
                .arg(empresa));
        exec(QStringLiteral("INSERT INTO tavro_fis.conta_contabil_cliente (codigo_conta_contabil) VALUES (1), (2), (3)"));
    }
    int empresa = 0;
};

}  // namespace

TEST_F(ContabilidadeTest, TheLedgerAccountTakesOnlyAnActiveAnalyticCustomerAccount)
{
    struct Caso {
        const char* conta;
        bool aceita;
        const char* descricao;
    };
    const Caso casos[] = {
        {"11201", true, "CLIENTE A"}, {"11202", false, nullptr}, {"11203", false, nullptr},
        {"112", false, nullptr},      {"999", false, nullptr},   {"", true, nullptr},
    };
    naTela(410, [&](TF_Entidade2_Cliente& c) {
        for (const Caso& k : casos) {
            SCOPED_TRACE(k.conta);
            parte<TQuery>(c, "qryCliente")->Edit();
            f(parte<TQuery>(c, "qryCliente"), "DESCRICAO_CONTA")->SetAsString(QStringLiteral("ANTES"));
            if (*k.conta)
                f(parte<TQuery>(c, "qryCliente"), "CONTA")->SetAsString(QString::fromLatin1(k.conta));
            else
                f(parte<TQuery>(c, "qryCliente"), "CONTA")->Clear();
            if (!k.aceita)
                dialogs.expect(QStringLiteral("Conta não parametrizada, ou não existe no Veltrana"), Button::OK);
            EXPECT_EQ(roda([&] { Acesso<TF_Entidade2_Cliente>::DBEdit2Exit(c, nullptr); }), k.aceita);
            if (k.aceita) {
                EXPECT_EQ(f(parte<TQuery>(c, "qryCliente"), "DESCRICAO_CONTA")->AsString(),
                          QString::fromLatin1(k.descricao ? k.descricao : ""));
            }
            parte<TQuery>(c, "qryCliente")->Cancel();
        }
    });
}

TEST_F(ContabilidadeTest, TheAnalyticAccountIsCheckedCreatedCommittedAndReloaded)
{
    exec(
        QStringLiteral("INSERT INTO tavro_fis.parametros (codigo_empresa, criar_conta_analit_cliente, utiliza_contas_analiticas, "
                       "tipo_classificacao_cliente) VALUES (%1, 0, 1, 'A')")
            .arg(empresa));
    naTela(410, [&](TF_Entidade2_Cliente& c) {
        parte<tavro::ui::TPageControl>(c, "PageControl1")->setCurrentWidget(parte<tavro::ui::TTabSheet>(c, "TbsContabilidade"));
        EXPECT_TRUE(parte<QWidget>(c, "Pnl_ContaAnaliticaAutomatica")->isHidden())
            << "the company does not create analytic accounts";
        exec(QStringLiteral("UPDATE tavro_fis.parametros SET criar_conta_analit_cliente = 1"));
        parte<tavro::ui::TPageControl>(c, "PageControl1")->setCurrentWidget(parte<tavro::ui::TTabSheet>(c, "tsDadosPessoais"));
        parte<tavro::ui::TPageControl>(c, "PageControl1")->setCurrentWidget(parte<tavro::ui::TTabSheet>(c, "TbsContabilidade"));
        ASSERT_FALSE(parte<QWidget>(c, "Pnl_ContaAnaliticaAutomatica")->isHidden());
        EXPECT_TRUE(parte<QLineEdit>(c, "Edt_ContaSintetica")->isEnabled());
        // The synthetic account's checks.
        struct Caso {
            const char* conta;
            const char* mensagem;
        };
        const Caso casos[] = {
            {"999", "Atenção! Conta não cadastrada."},
            {"113", "Atenção! Conta cadastrada e não ativa."},
            {"11201", "Atenção! A conta não é Sintética."},
            {"211",
             "Atenção! O Tipo da Conta Sintética Informada \"Passivo\" não é o mesmo tipo de conta parametrizado em "
             "Parâmetros Contábil, Aba Contas Contábeis/Conta Analítica Automática/Cliente \"Ativo\"."},
        };
        for (const Caso& k : casos) {
            SCOPED_TRACE(k.conta);
            parte<QLabel>(c, "Lbl_ContaAnalitica")->setText(QStringLiteral("ANTES"));
            parte<QLineEdit>(c, "Edt_ContaSintetica")->setText(QString::fromLatin1(k.conta));
            dialogs.expect(QString::fromUtf8(k.mensagem), Button::OK);
            EXPECT_FALSE(roda([&] { Acesso<TF_Entidade2_Cliente>::Edt_ContaSinteticaExit(c, nullptr); }));
            EXPECT_TRUE(parte<QLabel>(c, "Lbl_ContaAnalitica")->text().isEmpty());
        }
        parte<QLineEdit>(c, "Edt_ContaSintetica")->setText(QStringLiteral("112"));
        ASSERT_TRUE(roda([&] { Acesso<TF_Entidade2_Cliente>::Edt_ContaSinteticaExit(c, nullptr); }));
        EXPECT_EQ(parte<QLabel>(c, "Lbl_ContaAnalitica")->text(), QStringLiteral("CLIENTES"));
        // The customer already names an account: the replacement is asked; No creates nothing.
        parte<TQuery>(c, "qryCliente")->Edit();
        f(parte<TQuery>(c, "qryCliente"), "CONTA")->SetAsString(QStringLiteral("11201"));
        dialogs.expect(QStringLiteral("Deseja incluir Conta Contábil Automaticamente?"), Button::Yes);
        dialogs.expect(QStringLiteral("Já existe Conta Contábil vinculada a este Cliente! Deseja substituir?"), Button::No);
        EXPECT_FALSE(roda([&] { Acesso<TF_Entidade2_Cliente>::SpB_ConfirmaContaAnaliticaClick(c, nullptr); }));
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_fis.conta_contabil WHERE codigo_conta_pai = 1")).toInt(), 3);
        // Yes: created under the synthetic account, committed, and the row reloaded.
        dialogs.expect(QStringLiteral("Deseja incluir Conta Contábil Automaticamente?"), Button::Yes);
        dialogs.expect(QStringLiteral("Já existe Conta Contábil vinculada a este Cliente! Deseja substituir?"), Button::Yes);
        dialogs.expect(QStringLiteral("Processo realizado com sucesso."), Button::OK);
        ASSERT_TRUE(roda([&] { Acesso<TF_Entidade2_Cliente>::SpB_ConfirmaContaAnaliticaClick(c, nullptr); }));
        EXPECT_EQ(committed(QStringLiteral(
                                "SELECT c.conta || ' ' || c.descricao || ' ' || c.tipo_classificacao FROM tavro_fin.cliente l "
                                "JOIN tavro_fis.conta_contabil c ON c.codigo_conta_contabil = l.codigo_conta_contabil "
                                "WHERE l.id_entidade = 410"))
                      .toString(),
                  QStringLiteral("112004 CLIENTE 410 A"));
        EXPECT_EQ(f(parte<TQuery>(c, "qryCliente"), "CONTA")->AsString(), QStringLiteral("112004"));
        EXPECT_EQ(f(parte<TQuery>(c, "qryCliente"), "DESCRICAO_CONTA")->AsString(), QStringLiteral("CLIENTE 410"));
        EXPECT_EQ(parte<TQuery>(c, "qryCliente")->State(), dsEdit);
        // The customer has its own account now: the panel is closed.
        EXPECT_FALSE(parte<QLineEdit>(c, "Edt_ContaSintetica")->isEnabled());
        EXPECT_FALSE(parte<QToolButton>(c, "SpB_ConfirmaContaAnalitica")->isEnabled());
        // A blank synthetic account is refused.
        parte<QLineEdit>(c, "Edt_ContaSintetica")->setEnabled(true);
        parte<QToolButton>(c, "SpB_ConfirmaContaAnalitica")->setEnabled(true);
        dialogs.expect(QStringLiteral("Conta Sintética não foi informada. Por Favor Verifique."), Button::OK);
        EXPECT_FALSE(roda([&] { Acesso<TF_Entidade2_Cliente>::SpB_ConfirmaContaAnaliticaClick(c, nullptr); }));
    });
}

TEST_F(ContabilidadeTest, TheAccountSearchesOfferTheCustomerAndSyntheticAccounts)
{
    exec(
        QStringLiteral("INSERT INTO tavro_fis.parametros (codigo_empresa, criar_conta_analit_cliente, utiliza_contas_analiticas, "
                       "tipo_classificacao_cliente) VALUES (%1, 1, 1, 'A')")
            .arg(empresa));
    naTela(410, [&](TF_Entidade2_Cliente& c) {
        auto escolhe = [&](QToolButton* botao, int linhas, const char* conta) {
            dialogs.expectForm(QStringLiteral("F_PesquisaGlobal"), [&](TForm& p) {
                auto& pesquisa = dynamic_cast<TF_PesquisaGlobal&>(p);
                EXPECT_EQ(pesquisa.Query->RecordCount(), linhas);
                ASSERT_TRUE(pesquisa.Query->Locate(QStringLiteral("Conta"), QString::fromLatin1(conta)));
                pesquisa.B_OK->click();
            });
            botao->click();
        };
        escolhe(parte<QToolButton>(c, "b_conta_contabil"), 1, "11201");
        EXPECT_EQ(f(parte<TQuery>(c, "qryCliente"), "DESCRICAO_CONTA")->AsString(), QStringLiteral("CLIENTE A"));
        parte<tavro::ui::TPageControl>(c, "PageControl1")->setCurrentWidget(parte<tavro::ui::TTabSheet>(c, "TbsContabilidade"));
        escolhe(parte<QToolButton>(c, "SpB_ContaSintetica"), 1,
                "112");  // the inactive and the other type's synthetic accounts are left out
        EXPECT_EQ(parte<QLabel>(c, "Lbl_ContaAnalitica")->text(), QStringLiteral("CLIENTES"));
        // No customer account of the company: the search still opens after the notice.
        exec(QStringLiteral("DELETE FROM tavro_fis.conta_contabil_cliente WHERE codigo_conta_contabil <> 1"));
        dialogs.expect(
            QStringLiteral(
                "Atenção: Usuário sem permissão, Por Favor verifique nos parâmetros contábeis Aba \"Contas de Entidades\"."),
            Button::OK);
        dialogs.expectForm(QStringLiteral("F_PesquisaGlobal"), [&](TForm& p) {
            EXPECT_EQ(dynamic_cast<TF_PesquisaGlobal&>(p).Query->RecordCount(), 0);
            dynamic_cast<TF_PesquisaGlobal&>(p).B_Cancela->click();
        });
        parte<QToolButton>(c, "b_conta_contabil")->click();
    });
}

// ---------------------------------------------------------------- owners

namespace {

// The owner dialog's parts the checks read: the name and document edits and the share posted.
class DialogoProprietario : public DialogoLista {
    Q_OBJECT
    Q_PROPERTY(double percentual MEMBER percentual)
public:
    explicit DialogoProprietario(QWidget* owner) : DialogoLista(owner)
    {
        DBEdit3 = new QLineEdit(this);
        DBEdit3->setObjectName(QStringLiteral("DBEdit3"));
        DBEdit4 = new QLineEdit(this);
        DBEdit4->setObjectName(QStringLiteral("DBEdit4"));
    }
    QLineEdit* DBEdit3;
    QLineEdit* DBEdit4;
    double percentual = 0;
};

class ProprietariosTest : public ListasTest {
protected:
    void SetUp() override
    {
        ListasTest::SetUp();
        cliente(420);
        substitui(QStringLiteral("TF_Entidade2_Cliente_Proprietario"),
                  [](QWidget* owner) -> TForm* { return TForm::Create<DialogoProprietario>(owner); });
        exec(QStringLiteral("SELECT setval('tavro_fin.sq_cliente_proprietario', 30)"));
    }
};

}  // namespace

TEST_F(ProprietariosTest, TheOwnersChecksBeforeAPost)
{
    const QString proprio = QStringLiteral("52998224725");
    const QString outro = cpf(123456789);
    struct Caso {
        int validar, aprovacao;
        QString documento;
        std::vector<std::pair<int, double>> guardados;  // customer, share
        double antigo, novo;
        const char* erro;   // nullptr: posted
        const char* aviso;  // a warning before the post goes on
        bool pergunta;      // the other customers' question, answered No
    };
    const Caso casos[] = {
        {1, 0, QStringLiteral("1234567890"), {}, 0, 0, "CPF inválido !", nullptr, false},
        {1, 0, cpf(1).left(10) + QStringLiteral("9"), {}, 0, 0, "CPF inválido !", nullptr, false},
        {1, 0, cpf(1), {}, 0, 0, nullptr, nullptr, false},
        {1, 0, QStringLiteral("112223330001"), {}, 0, 0, "CNPJ inválido !", nullptr, false},
        {1, 0, QStringLiteral("1122233300018"), {}, 0, 0, "CNPJ inválido !", nullptr, false},
        {1, 0, QStringLiteral("11222333000181"), {}, 0, 0, nullptr, nullptr, false},
        {1, 0, QStringLiteral("11222333000182"), {}, 0, 0, "CNPJ inválido !", nullptr, false},
        {1, 0, QStringLiteral("11.222.333/0001-82"), {}, 0, 0, nullptr, nullptr, false},
        {0, 1, proprio, {}, 0, 100, "CPF/CNPJ Inválido !", nullptr, false},
        {0, 1, cpf(2), {{420, 40}}, 0, 40, nullptr, "Percentual sobre participação não Excedeu 100%", false},
        {0, 1, cpf(2), {{420, 40}, {420, 40}}, 0, 40, "Percentual sobre participação Excede 100%", nullptr, false},
        {0, 1, cpf(2), {{420, 40}, {420, 40}}, 40, 60, nullptr, nullptr, false},
        {0, 1, cpf(2), {{420, 33.33}, {420, 33.33}}, 0, 33.34, nullptr, nullptr, false},
        {0, 1, outro, {{420, 50}}, 0, 50, "", nullptr, true},
    };
    exec(QStringLiteral(
             "INSERT INTO tavro_fin.cliente_proprietario (id_cliente_proprietario, codigo_cliente, nome, cpf, percentual) "
             "VALUES (1, 123, 'SOCIO', '%1', 10)")
             .arg(outro));
    naTela(420, [&](TF_Entidade2_Cliente& c) {
        auto* dialogo = dynamic_cast<DialogoProprietario*>(Acesso<TF_Entidade2_Cliente>::F_Proprietario(c).data());
        ASSERT_NE(dialogo, nullptr) << "made with the screen";
        TQuery* donos = Acesso<TF_Entidade2_Cliente>::Proprietarios(c).Query;
        int n = 0;
        for (const Caso& k : casos) {
            SCOPED_TRACE(k.documento.toStdString());
            config(QStringLiteral("validar_cnpj_cpf"), k.validar);
            config(QStringLiteral("aprovacao_limite_credito"), k.aprovacao);
            exec(QStringLiteral("DELETE FROM tavro_fin.cliente_proprietario WHERE codigo_cliente = 420"));
            for (const auto& [cod, parte] : k.guardados)
                exec(QStringLiteral(
                         "INSERT INTO tavro_fin.cliente_proprietario (id_cliente_proprietario, codigo_cliente, percentual) "
                         "VALUES (%1, %2, %3)")
                         .arg(100 + ++n)
                         .arg(cod)
                         .arg(parte));
            Acesso<TF_Entidade2_Cliente>::old_percentual(c) = k.antigo;
            dialogo->percentual = k.novo;
            dialogo->DBEdit3->setText(QStringLiteral("JOAO"));
            dialogo->DBEdit4->setText(k.documento);
            donos->Insert();
            f(donos, "CPF")->SetAsString(k.documento);
            f(donos, "PERCENTUAL")->SetAsFloat(k.novo);
            if (k.aviso)
                dialogs.expect(QString::fromUtf8(k.aviso), Button::OK);
            if (k.pergunta)
                dialogs.expect(QStringLiteral("O sócio JOAO é também sócio do(s) seguinte(s) cliente(s): 123. Deseja continuar o "
                                              "Cadastramento do mesmo?"),
                               Button::No);
            QString erro;
            bool refused = false;
            try {
                donos->Post();
            } catch (const Exception& e) {
                refused = true;
                erro = e.Message();
            }
            EXPECT_EQ(refused, k.erro != nullptr);
            if (k.erro) {
                EXPECT_EQ(erro, QString::fromUtf8(k.erro));
            }
            if (refused)
                donos->Cancel();
            donos->CancelUpdates();
        }
    });
    config(QStringLiteral("aprovacao_limite_credito"), 0);
}

// Reads the owners again, as the screen does when it is shown.
static void AbreListaDeDonos(TF_Entidade2_Cliente& c)
{
    Acesso<TF_Entidade2_Cliente>::Proprietarios(c).Query->Close();
    Acesso<TF_Entidade2_Cliente>::Proprietarios(c).Query->Open();
}

TEST_F(ProprietariosTest, OwnersThroughTheDialogAndTheDocumentCheckCommits)
{
    config(QStringLiteral("validar_cnpj_cpf"), 1);
    naTela(420, [&](TF_Entidade2_Cliente& c) {
        exec(QStringLiteral("UPDATE tavro_fin.cliente SET contato = 'ANTES DO DONO' WHERE id_entidade = 420"));
        dialogs.expectForm(QStringLiteral("Dialogo Lista"), [&](TForm& tela) {
            auto& d = dynamic_cast<DialogoProprietario&>(tela);
            EXPECT_EQ(&tela, Acesso<TF_Entidade2_Cliente>::F_Proprietario(c).data());
            TDataSet* l = Acesso<TF_Entidade2_Cliente>::Proprietarios(c).Query;
            EXPECT_EQ(f(l, "ID_CLIENTE_PROPRIETARIO")->AsInteger(), 31);
            EXPECT_EQ(f(l, "CODIGO_CLIENTE")->AsInteger(), 420);
            EXPECT_EQ(f(l, "PERCENTUAL")->AsFloat(), 0);
            EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::old_percentual(c), 0);
            d.DBEdit4->setText(cpf(5));
            f(l, "NOME")->SetAsString(QStringLiteral("MARIA"));
            f(l, "CPF")->SetAsString(cpf(5));
            f(l, "PERCENTUAL")->SetAsFloat(40);
            d.B_Grava->click();
        });
        Acesso<TF_Entidade2_Cliente>::Proprietarios(c).Adiciona->click();
        EXPECT_EQ(value(QStringLiteral("SELECT nome FROM tavro_fin.cliente_proprietario WHERE id_cliente_proprietario = 31"))
                      .toString(),
                  QStringLiteral("MARIA"));
        EXPECT_EQ(committed(QStringLiteral("SELECT contato FROM tavro_fin.cliente WHERE id_entidade = 420")).toString(),
                  QStringLiteral("ANTES DO DONO"))
            << "the document check commits the open transaction";
        ASSERT_EQ(Acesso<TF_Entidade2_Cliente>::Proprietarios(c).Query->RecordCount(), 1);
        // A title click orders the list by its column, the next one the other way.
        exec(QStringLiteral(
            "INSERT INTO tavro_fin.cliente_proprietario (id_cliente_proprietario, codigo_cliente, nome, percentual) "
            "VALUES (32, 420, 'ANA', 10), (33, 420, 'ZECA', 10)"));
        AbreListaDeDonos(c);
        auto* grade = Acesso<TF_Entidade2_Cliente>::Proprietarios(c).Grade;
        grade->OnTitleClick(grade, grade->Columns(0));
        Acesso<TF_Entidade2_Cliente>::Proprietarios(c).Query->First();
        EXPECT_EQ(f(Acesso<TF_Entidade2_Cliente>::Proprietarios(c).Query, "NOME")->AsString(), QStringLiteral("ANA"));
        grade->OnTitleClick(grade, grade->Columns(0));
        Acesso<TF_Entidade2_Cliente>::Proprietarios(c).Query->First();
        EXPECT_EQ(f(Acesso<TF_Entidade2_Cliente>::Proprietarios(c).Query, "NOME")->AsString(), QStringLiteral("ZECA"));
        exec(QStringLiteral("DELETE FROM tavro_fin.cliente_proprietario WHERE id_cliente_proprietario IN (32, 33)"));
        AbreListaDeDonos(c);
        // Modifica remembers the stored share.
        dialogs.expectForm(QStringLiteral("Dialogo Lista"), [&](TForm& tela) {
            EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::old_percentual(c), 40);
            tela.Close();
        });
        Acesso<TF_Entidade2_Cliente>::Proprietarios(c).Modifica->click();
        // Exclui through the dialog, written at once.
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), Button::Yes);
        Acesso<TF_Entidade2_Cliente>::Proprietarios(c).Exclui->click();
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_fin.cliente_proprietario WHERE codigo_cliente = 420")).toInt(),
                  0);
    });
}

// ---------------------------------------------------------------- information per supplier

namespace {

// The information dialog's parts the list switches.
class DialogoInformacao : public DialogoLista {
public:
    explicit DialogoInformacao(QWidget* owner) : DialogoLista(owner)
    {
        for (const char* nome : {"DBEdit1", "DBEdit2"})
            (new QLineEdit(this))->setObjectName(QString::fromLatin1(nome));
        for (const char* nome : {"SpeedButton3", "SpeedButton1"})
            (new QToolButton(this))->setObjectName(QString::fromLatin1(nome));
    }
    bool habilitados(bool esperado) const
    {
        for (const char* nome : {"DBEdit1", "SpeedButton3", "DBEdit2", "SpeedButton1"})
            if (findChild<QWidget*>(QString::fromLatin1(nome))->isEnabled() != esperado)
                return false;
        return true;
    }
};

}  // namespace

TEST_F(ListasTest, InformationPerSupplierFollowsItsSuppliersAndRestrictedValues)
{
    cliente(430);
    const std::pair<int, const char*> fornecedores[] = {{800, "FORNECEDOR A"}, {801, "FORNECEDOR B"}};
    for (const auto& [codigo, nome] : fornecedores)
        exec(QStringLiteral("INSERT INTO tavro_mat.fornecedor (codigo_fornecedor, razao_social) VALUES (%1, '%2')")
                 .arg(codigo)
                 .arg(QString::fromLatin1(nome)));
    exec(
        QStringLiteral("INSERT INTO tavro_fin.tipo_informacao (id_tipo_informacao, descricao, restricao_valor) "
                       "VALUES (1, 'CODIGO NO FORNECEDOR', 0), (2, 'CANAL', 1)"));
    exec(
        QStringLiteral("INSERT INTO tavro_fin.tipo_informacao_valor (id_tipo_informacao, valor, descricao) "
                       "VALUES (2, 'A', 'ATACADO'), (2, 'V', 'VAREJO')"));
    exec(
        QStringLiteral("INSERT INTO tavro_fin.cliente_fornecedor (id_cliente_fornecedor, codigo_cliente, codigo_fornecedor, "
                       "id_tipo_informacao, valor) VALUES (1, 430, 800, 1, 'X1')"));
    exec(QStringLiteral("SELECT setval('tavro_fin.sq_cliente_fornecedor', 40)"));
    substitui(QStringLiteral("TF_Entidade2_Cliente_Informacao"),
              [](QWidget* owner) -> TForm* { return TForm::Create<DialogoInformacao>(owner); });
    // Without the switch the tab is hidden.
    naTela(430, [&](TF_Entidade2_Cliente& c) { EXPECT_FALSE(parte<tavro::ui::TTabSheet>(c, "TsInformacoes")->TabVisible()); });
    config(QStringLiteral("cliente_fornecedor"), QStringLiteral("1"));
    naTela(430, [&](TF_Entidade2_Cliente& c) {
        ASSERT_TRUE(parte<tavro::ui::TTabSheet>(c, "TsInformacoes")->TabVisible());
        ASSERT_EQ(parte<TQuery>(c, "Q_Entidade2_Fornecedor")->RecordCount(), 1);
        ASSERT_EQ(Acesso<TF_Entidade2_Cliente>::Informacoes(c).Query->RecordCount(), 1);
        EXPECT_EQ(f(Acesso<TF_Entidade2_Cliente>::Informacoes(c).Query, "DESCRICAO")->AsString(),
                  QStringLiteral("CODIGO NO FORNECEDOR"));
        // A new supplier's first information: the restricted type refuses a value it does not list.
        dialogs.expectForm(QStringLiteral("Dialogo Lista"), [&](TForm& tela) {
            auto& d = dynamic_cast<DialogoInformacao&>(tela);
            EXPECT_TRUE(d.habilitados(true));
            TDataSet* l = Acesso<TF_Entidade2_Cliente>::Informacoes(c).Query;
            EXPECT_EQ(f(l, "ID_CLIENTE_FORNECEDOR")->AsInteger(), 41);
            EXPECT_EQ(f(l, "CODIGO_CLIENTE")->AsInteger(), 430);
            f(l, "CODIGO_FORNECEDOR")->SetAsFloat(801);
            f(l, "ID_TIPO_INFORMACAO")->SetAsFloat(2);
            f(l, "VALOR")->SetAsString(QStringLiteral("Z"));
            dialogs.expect(QStringLiteral("Valor inválido para este tipo de informação !"), Button::OK);
            d.B_Grava->click();
            EXPECT_EQ(l->State(), dsInsert);
            f(l, "VALOR")->SetAsString(QStringLiteral("A"));
            d.B_Grava->click();
        });
        Acesso<TF_Entidade2_Cliente>::Informacoes(c).Adiciona->click();
        EXPECT_EQ(
            value(QStringLiteral("SELECT valor FROM tavro_fin.cliente_fornecedor WHERE id_cliente_fornecedor = 41")).toString(),
            QStringLiteral("A"));
        EXPECT_EQ(parte<TQuery>(c, "Q_Entidade2_Fornecedor")->RecordCount(), 2) << "the new supplier is listed";
        // Modifica changes the value only.
        ASSERT_TRUE(parte<TQuery>(c, "Q_Entidade2_Fornecedor")->Locate(QStringLiteral("CODIGO_FORNECEDOR"), 801));
        ASSERT_EQ(Acesso<TF_Entidade2_Cliente>::Informacoes(c).Query->RecordCount(), 1);
        EXPECT_EQ(f(Acesso<TF_Entidade2_Cliente>::Informacoes(c).Query, "DESCRICAO_VALOR")->AsString(),
                  QStringLiteral("ATACADO"));
        dialogs.expectForm(QStringLiteral("Dialogo Lista"), [&](TForm& tela) {
            EXPECT_TRUE(dynamic_cast<DialogoInformacao&>(tela).habilitados(false));
            tela.Close();
        });
        Acesso<TF_Entidade2_Cliente>::Informacoes(c).Modifica->click();
        // Deleting the supplier's last information removes the supplier.
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), Button::Yes);
        Acesso<TF_Entidade2_Cliente>::Informacoes(c).Exclui->click();
        EXPECT_EQ(
            value(QStringLiteral("SELECT count(*) FROM tavro_fin.cliente_fornecedor WHERE codigo_fornecedor = 801")).toInt(), 0);
        EXPECT_EQ(parte<TQuery>(c, "Q_Entidade2_Fornecedor")->RecordCount(), 1);
    });
}

// ---------------------------------------------------------------- product lines and label models

TEST_F(ListasTest, ProductLinesThroughTheirDialogWithTheSifBlackList)
{
    cliente(440);
    exec(QStringLiteral(
        "INSERT INTO tavro_ven.linha (sequencial_linha, codigo_linha, descricao) VALUES (1, '10', 'BOVINOS'), (2, '20', 'SUINOS')"));
    exec(QStringLiteral(
        "INSERT INTO tavro_ven.linha_cliente (id_linha_cliente, sequencial_linha, codigo_cliente, limite_data_producao) "
        "VALUES (5, 1, 440, 30)"));
    exec(QStringLiteral(
        "INSERT INTO tavro_ven.restricao_sif_cliente (id_restricao_sif_cliente, codigo_cliente, codigo_sif, id_linha_cliente) "
        "VALUES (1, 440, '1234', 5), (2, 440, '5678', 5)"));
    exec(QStringLiteral("SELECT setval('tavro_ven.sq_linha_cliente', 50)"));
    exec(QStringLiteral("SELECT setval('tavro_ven.sq_restricao_sif_cliente', 60)"));
    naTela(440, [&](TF_Entidade2_Cliente& c) {
        TQuery* linhas = Acesso<TF_Entidade2_Cliente>::Linhas(c).Query;
        TQuery* sifs = Acesso<TF_Entidade2_Cliente>::RestricoesSIF(c).Query;
        ASSERT_EQ(linhas->RecordCount(), 1);
        EXPECT_EQ(f(linhas, "SIF_BLOQUEADO")->AsString(), QStringLiteral("1234, 5678"));
        EXPECT_EQ(f(linhas, "DESCRICAO")->AsString(), QStringLiteral("BOVINOS"));
        dialogs.expectForm(QStringLiteral("Preferências por Linha de Produto"), [&](TForm& tela) {
            auto& d = dynamic_cast<TF_Entidade2_ClienteLinha&>(tela);
            EXPECT_EQ(f(linhas, "ID_LINHA_CLIENTE")->AsInteger(), 51);
            EXPECT_EQ(f(linhas, "CODIGO_CLIENTE")->AsInteger(), 440);
            EXPECT_EQ(sifs->RecordCount(), 0) << "the new line's black list";
            // The lookup offers the lines the customer does not have.
            dialogs.expectForm(QStringLiteral("F_PesquisaGlobal5"), [&](TForm& p) {
                auto& pesquisa = dynamic_cast<TF_PesquisaGlobal5&>(p);
                EXPECT_EQ(pesquisa.Query->RecordCount(), 1);
                EXPECT_EQ(pesquisa.Query->Fields(0)->AsString(), QStringLiteral("20"));
                pesquisa.B_OK->click();
            });
            d.psqLinha->click();
            EXPECT_EQ(f(linhas, "DESCRICAO")->AsString(), QStringLiteral("SUINOS"));
            EXPECT_EQ(f(linhas, "SEQUENCIAL_LINHA")->AsInteger(), 2);
            // An unknown code stops; an empty one clears.
            f(linhas, "CODIGO_LINHA")->SetAsString(QStringLiteral("99"));
            dialogs.expect(QStringLiteral("Linha não cadastrada!"), Button::OK);
            EXPECT_FALSE(roda([&] { d.dbCodigoLinhaExit(nullptr); }));
            EXPECT_EQ(dialogs.last().caption, QStringLiteral(".:: Advertência ::."));
            f(linhas, "CODIGO_LINHA")->SetAsString(QString());
            EXPECT_TRUE(roda([&] { d.dbCodigoLinhaExit(nullptr); }));
            EXPECT_TRUE(f(linhas, "SEQUENCIAL_LINHA")->IsNull());
            f(linhas, "CODIGO_LINHA")->SetAsString(QStringLiteral("20"));
            ASSERT_TRUE(roda([&] { d.dbCodigoLinhaExit(nullptr); }));
            f(linhas, "LIMITE_DATA_PRODUCAO")->SetAsFloat(45);
            // A restriction saves the line first; one without a code is refused.
            d.b_addRestricao->click();
            EXPECT_EQ(
                value(QStringLiteral("SELECT sequencial_linha FROM tavro_ven.linha_cliente WHERE id_linha_cliente = 51")).toInt(),
                2);
            EXPECT_EQ(linhas->State(), dsEdit);
            ASSERT_EQ(sifs->State(), dsInsert);
            EXPECT_EQ(f(sifs, "ID_RESTRICAO_SIF_CLIENTE")->AsInteger(), 61);
            EXPECT_EQ(f(sifs, "ID_LINHA_CLIENTE")->AsInteger(), 51);
            EXPECT_EQ(f(sifs, "CODIGO_CLIENTE")->AsInteger(), 440);
            dialogs.expect(QStringLiteral("Atenção! É necessário informar o Código SIF."), Button::OK);
            EXPECT_FALSE(roda([&] { sifs->Post(); }));
            f(sifs, "CODIGO_SIF")->SetAsString(QStringLiteral("4321"));
            ASSERT_TRUE(roda([&] { sifs->Post(); }));
            EXPECT_EQ(value(QStringLiteral("SELECT pkg_cliente.sif_bloqueado(51)")).toString(), QStringLiteral("4321"))
                << "written at once";
            // The last restriction removed, then nothing left.
            d.b_ExcluiRestricao->click();
            EXPECT_TRUE(value(QStringLiteral("SELECT pkg_cliente.sif_bloqueado(51)")).isNull());
            dialogs.expect(QStringLiteral("Não existe nenhum registro para ser excluído!"), Button::OK);
            d.b_ExcluiRestricao->click();
            d.B_Grava->click();
        });
        Acesso<TF_Entidade2_Cliente>::Linhas(c).Adiciona->click();
        ASSERT_EQ(linhas->RecordCount(), 2) << "read again";
        EXPECT_EQ(
            value(QStringLiteral("SELECT limite_data_producao FROM tavro_ven.linha_cliente WHERE id_linha_cliente = 51")).toInt(),
            45);
        // Exclui writes at once.
        ASSERT_TRUE(linhas->Locate(QStringLiteral("ID_LINHA_CLIENTE"), 51));
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), Button::Yes);
        Acesso<TF_Entidade2_Cliente>::Linhas(c).Exclui->click();
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_ven.linha_cliente WHERE codigo_cliente = 440")).toInt(), 1);
    });
}

// An unknown line at the dialog's close: its own box, once; the dialog stays with the code in its
// edit and nothing is stored. Mended, the close asks: "Sim" stores the line, "Não" leaves without it.
TEST_F(ListasTest, AnUnknownLineAtTheDialogsCloseKeepsTheDialogUntilItIsMended)
{
    cliente(440);
    exec(QStringLiteral(
        "INSERT INTO tavro_ven.linha (sequencial_linha, codigo_linha, descricao) VALUES (1, '10', 'BOVINOS'), (2, '20', 'SUINOS')"));
    exec(QStringLiteral("SELECT setval('tavro_ven.sq_linha_cliente', 50)"));
    const QString linhas = QStringLiteral("SELECT count(*) FROM tavro_ven.linha_cliente WHERE codigo_cliente = 440");
    naTela(440, [&](TF_Entidade2_Cliente& c) {
        for (const auto& caso : tavro::test::kFechosDetalhe) {
            SCOPED_TRACE(caso.nome);
            exec(QStringLiteral("DELETE FROM tavro_ven.linha_cliente"));
            dialogs.expectForm(QStringLiteral("Preferências por Linha de Produto"), [&](TForm& tela) {
                auto& d = dynamic_cast<TF_Entidade2_ClienteLinha&>(tela);
                auto fecha = [&] { tavro::test::FechaDetalhe(d, caso.sair); };
                d.dbCodigoLinha->setFocus();
                d.dbCodigoLinha->selectAll();
                QTest::keyClicks(d.dbCodigoLinha, QStringLiteral("99"));
                dialogs.expect(QStringLiteral("Linha não cadastrada!"), Button::OK);
                fecha();
                EXPECT_TRUE(dialogs.verify());
                EXPECT_TRUE(d.isVisible());
                EXPECT_EQ(d.dbCodigoLinha->text(), QStringLiteral("99"));
                EXPECT_EQ(value(linhas).toInt(), 0);
                d.dbCodigoLinha->selectAll();
                QTest::keyClicks(d.dbCodigoLinha, QStringLiteral("20"));
                dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), caso.resposta);
                fecha();
                EXPECT_FALSE(d.isVisible());
            });
            Acesso<TF_Entidade2_Cliente>::Linhas(c).Adiciona->click();
            EXPECT_TRUE(dialogs.verify());
            EXPECT_EQ(value(QStringLiteral("SELECT coalesce(string_agg(sequencial_linha::text, ','), '-') FROM "
                                           "tavro_ven.linha_cliente WHERE codigo_cliente = 440"))
                          .toString()
                          .toStdString(),
                      caso.resposta == Button::Yes ? "2" : "-");
        }
    });
}

TEST_F(ListasTest, ALabelModelIsOfferedOnceAndAnInactiveOneIsHidden)
{
    cliente(450);
    exec(
        QStringLiteral("INSERT INTO tavro_ven.layout_exp (id_layout_exp, descricao, ativo, destino) VALUES "
                       "(10, 'ETIQUETA CAIXA', 1, 'ET'), (11, 'ETIQUETA PALETE', 1, 'ET'), (12, 'ETIQUETA ANTIGA', 0, 'ET'), "
                       "(13, 'ARQUIVO', 1, 'AR')"));
    exec(
        QStringLiteral("INSERT INTO tavro_fin.cliente_etiqueta (id_cliente_etiqueta, codigo_cliente, id_layout_exp) "
                       "VALUES (1, 450, 10), (2, 450, 12)"));
    exec(QStringLiteral("SELECT setval('tavro_fin.sq_cliente_etiqueta', 70)"));
    naTela(450, [&](TF_Entidade2_Cliente& c) {
        TQuery* etiquetas = Acesso<TF_Entidade2_Cliente>::Etiquetas(c).Query;
        ASSERT_EQ(etiquetas->RecordCount(), 1) << "the inactive layout's link is kept but not listed";
        dialogs.expectForm(QStringLiteral("F_PesquisaGlobal"), [&](TForm& p) {
            auto& pesquisa = dynamic_cast<TF_PesquisaGlobal&>(p);
            ASSERT_EQ(pesquisa.Query->RecordCount(), 1);
            EXPECT_EQ(pesquisa.Query->Fields(0)->AsInteger(), 11);
            pesquisa.B_OK->click();
        });
        Acesso<TF_Entidade2_Cliente>::Etiquetas(c).Adiciona->click();
        EXPECT_EQ(
            value(QStringLiteral("SELECT id_layout_exp FROM tavro_fin.cliente_etiqueta WHERE id_cliente_etiqueta = 71")).toInt(),
            11);
        ASSERT_EQ(etiquetas->RecordCount(), 2);
        ASSERT_TRUE(etiquetas->Locate(QStringLiteral("ID_LAYOUT_EXP"), 11));
        EXPECT_EQ(f(etiquetas, "DESCRICAO")->AsString(), QStringLiteral("ETIQUETA PALETE"));
        dialogs.expectForm(QStringLiteral("F_PesquisaGlobal"), [&](TForm& p) {
            EXPECT_EQ(dynamic_cast<TF_PesquisaGlobal&>(p).Query->RecordCount(), 0) << "every active label is linked";
            dynamic_cast<TF_PesquisaGlobal&>(p).B_Cancela->click();
        });
        Acesso<TF_Entidade2_Cliente>::Etiquetas(c).Adiciona->click();
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), Button::Yes);
        Acesso<TF_Entidade2_Cliente>::Etiquetas(c).Exclui->click();
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_fin.cliente_etiqueta WHERE codigo_cliente = 450")).toInt(), 2);
        EXPECT_EQ(etiquetas->RecordCount(), 1);
    });
}

TEST_F(ListasTest, ANewCustomerIsSavedBeforeItsFirstLabelModel)
{
    pessoa(470);
    exec(QStringLiteral(
        "INSERT INTO tavro_ven.layout_exp (id_layout_exp, descricao, ativo, destino) VALUES (10, 'ETIQUETA CAIXA', 1, 'ET')"));
    database->Commit();
    abre(470);
    ASSERT_TRUE(abreCliente([&](TF_Entidade2_Cliente& c) {
        ASSERT_EQ(parte<TQuery>(c, "qryCliente")->State(), dsInsert);
        define(c, "CODIGO_SITUACAO", 1);
        dialogs.expectForm(QStringLiteral("F_PesquisaGlobal"), [&](TForm& p) {
            EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_fin.cliente WHERE id_entidade = 470")).toInt(), 1)
                << "saved first";
            EXPECT_EQ(parte<TQuery>(c, "qryCliente")->State(), dsEdit);
            EXPECT_EQ(dynamic_cast<TF_PesquisaGlobal&>(p).Query->RecordCount(), 1);
            dynamic_cast<TF_PesquisaGlobal&>(p).B_Cancela->click();
        });
        Acesso<TF_Entidade2_Cliente>::Etiquetas(c).Adiciona->click();
        EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::Etiquetas(c).Query->RecordCount(), 0) << "nothing chosen, nothing added";
        parte<TQuery>(c, "qryCliente")->Cancel();
        c.B_SairClick(nullptr);
    }));
}

TEST_F(ListasTest, TheDemoCustomerHasRowsInItsLists)
{
    exec(QStringLiteral("DELETE FROM tavro_fin.situacao_cliente"));
    exec(QStringLiteral("DELETE FROM tavro_fin.cep"));
    exec(QStringLiteral("DELETE FROM tavro_fin.cidade"));
    exec(QStringLiteral("DELETE FROM tavro_fis.pais"));
    tavro::db::installDemo(QSqlDatabase::database(handle.connectionName));
    const std::pair<const char*, int> listas[] = {{"tavro_fin.cliente_representante WHERE data_exclusao IS NULL", 1},
                                                  {"tavro_fin.cliente_proprietario", 2},
                                                  {"tavro_fin.cliente_fornecedor", 1},
                                                  {"tavro_ven.linha_cliente", 1},
                                                  {"tavro_fin.cliente_etiqueta", 1}};
    for (const auto& [lista, linhas] : listas) {
        const QString tabela = QString::fromLatin1(lista);
        const QString sql = tabela.contains(QLatin1String(" WHERE "))
                                ? QStringLiteral("SELECT count(*) FROM %1 AND codigo_cliente = 900001").arg(tabela)
                                : QStringLiteral("SELECT count(*) FROM %1 WHERE codigo_cliente = 900001").arg(tabela);
        EXPECT_EQ(value(sql).toInt(), linhas) << lista;
    }
    EXPECT_EQ(value(QStringLiteral("SELECT pkg_cliente.sif_bloqueado(61001)")).toString(), QStringLiteral("2345, 3456"));
}

// ---------------------------------------------------------------- the billing postal code through the service

namespace {

// The postal-code service's reply to ConsultaCep with one address or none.
ScriptedReply respostaConsulta(const QByteArray& endereco, const QByteArray& bairro, bool achou = true)
{
    const QByteArray item = achou ? "<item><cod_munic>4202404</cod_munic><cep>89010025</cep><endereco>" + endereco +
                                        "</endereco><uf>SC</uf>"
                                        "<nome_munic>BLUMENAU</nome_munic><bairro>" +
                                        bairro + "</bairro></item>"
                                  : QByteArray();
    return ScriptedReply::Xml(
        "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Body><r:ConsultaCepResponse "
        "xmlns:r=\"urn:U_SDM-ISDMCep\"><return>" +
        item + "</return></r:ConsultaCepResponse></e:Body></e:Envelope>");
}

class CepServicoTest : public ListasTest {
protected:
    void SetUp() override
    {
        ListasTest::SetUp();
        ASSERT_TRUE(responder.Listen());
        tavro::services::InitializeWS_CEP();
        for (const auto& [nome, valor] : ambiente())
            qputenv(nome, valor);
        tavro::forgetSettingsForTests();
        config(QStringLiteral("utiliza_webservice_cep"), 1);
        cliente(460);
        // The entity's own postal code, checked when the detail screen saves it before the role opens.
        responder.Enqueue(respostaConsulta("RUA XV DE NOVEMBRO", "CENTRO"));
    }
    void TearDown() override
    {
        ListasTest::TearDown();
        for (const auto& [nome, valor] : ambiente())
            qunsetenv(nome);
        tavro::forgetSettingsForTests();
    }
    std::vector<std::pair<const char*, QByteArray>> ambiente() const
    {
        return {{"TAVRO_CEP_HOST", responder.BaseUrl().toUtf8()},
                {"TAVRO_CEP_HASH", "HASH-TESTE"},
                {"TAVRO_CEP_INFO", "tavro teste"}};
    }
    HttpResponder responder;
};

}  // namespace

TEST_F(CepServicoTest, TheBillingPostalCodeExitThroughTheService)
{
    struct Caso {
        const char* tipoPessoa;
        ScriptedReply resposta;
        const char* mensagem;  // nullptr: filled
        bool segue;
        const char* endereco;  // the street then in the row
        bool ruaEditavel;
    };
    const Caso casos[] = {
        {"F", respostaConsulta("RUA DAS PALMEIRAS", "VELHA"), nullptr, true, "RUA DAS PALMEIRAS", false},
        {"F", respostaConsulta("", ""), nullptr, true, "", true},
        {"F", respostaConsulta("", "", false), "CEP não encontrado!", false, "ANTES", false},
        {"E", respostaConsulta("", "", false), nullptr, true, "ANTES", false},
        {"F", ScriptedReply::Xml("<falha/>", 500), "Falha na Comunicação!", false, "ANTES", false},
    };
    naTela(460, [&](TF_Entidade2_Cliente& c) {
        for (const Caso& k : casos) {
            SCOPED_TRACE(k.mensagem ? k.mensagem : k.endereco);
            parte<TQuery>(c, "qryCliente")->Edit();
            f(parte<TQuery>(c, "qryCliente"), "TIPO_PESSOA")->SetAsString(QString::fromLatin1(k.tipoPessoa));
            f(parte<TQuery>(c, "qryCliente"), "CEP_COBRANCA")->SetAsString(QStringLiteral("89010-025"));
            f(parte<TQuery>(c, "qryCliente"), "ENDERECO_COBRANCA")->SetAsString(QStringLiteral("ANTES"));
            responder.Enqueue(k.resposta);
            if (k.mensagem)
                dialogs.expect(QString::fromUtf8(k.mensagem), Button::OK);
            EXPECT_EQ(roda([&] { Acesso<TF_Entidade2_Cliente>::dbeCEPExit(c, nullptr); }), k.segue);
            EXPECT_EQ(f(parte<TQuery>(c, "qryCliente"), "ENDERECO_COBRANCA")->AsString(), QString::fromUtf8(k.endereco));
            if (k.segue && !k.mensagem && QString::fromLatin1(k.tipoPessoa) == QLatin1String("F")) {
                EXPECT_EQ(f(parte<TQuery>(c, "qryCliente"), "CIDADE_COBRANCA")->AsString(), QStringLiteral("BLUMENAU"));
                EXPECT_EQ(c.Controle(QStringLiteral("dbeEndereco"))->isEnabled(), k.ruaEditavel);
            }
            parte<TQuery>(c, "qryCliente")->Cancel();
        }
    });
}

TEST_F(CepServicoTest, ASaveWithAnUnregisteredBillingCodeWritesNothing)
{
    naTela(460, [&](TF_Entidade2_Cliente& c) {
        parte<TQuery>(c, "qryCliente")->Edit();
        f(parte<TQuery>(c, "qryCliente"), "CEP_COBRANCA")->SetAsString(QStringLiteral("88888-888"));
        f(parte<TQuery>(c, "qryCliente"), "CONTATO")->SetAsString(QStringLiteral("NOVO"));
        parte<tavro::ui::TPageControl>(c, "PageControl1")->setCurrentWidget(parte<tavro::ui::TTabSheet>(c, "TabSheet1"));
        dialogs.expect(QStringLiteral("O CEP 88888-888 não está cadastrado."), Button::OK);
        EXPECT_FALSE(grava(c));
        EXPECT_EQ(parte<tavro::ui::TPageControl>(c, "PageControl1")->ActivePage(),
                  parte<tavro::ui::TTabSheet>(c, "tsEnderecoCobranca"));
        EXPECT_TRUE(value(QStringLiteral("SELECT contato FROM tavro_fin.cliente WHERE id_entidade = 460")).isNull());
        // A registered code goes on to the service's answer.
        f(parte<TQuery>(c, "qryCliente"), "CEP_COBRANCA")->SetAsString(QStringLiteral("89010-025"));
        responder.Enqueue(respostaConsulta("RUA XV DE NOVEMBRO", "CENTRO"));
        EXPECT_TRUE(grava(c));
        EXPECT_EQ(value(QStringLiteral("SELECT contato FROM tavro_fin.cliente WHERE id_entidade = 460")).toString(),
                  QStringLiteral("NOVO"));
    });
}

// ---------------------------------------------------------------- pictures

namespace {

class GalleryClienteListas : public ListasTest {};

}  // namespace

TEST_F(GalleryClienteListas, TheDemoCustomersListsAndTheirDialogs)
{
    exec(QStringLiteral("DELETE FROM tavro_fin.situacao_cliente"));
    exec(QStringLiteral("DELETE FROM tavro_fin.cep"));
    exec(QStringLiteral("DELETE FROM tavro_fin.cidade"));
    exec(QStringLiteral("DELETE FROM tavro_fis.pais"));
    tavro::db::installDemo(QSqlDatabase::database(handle.connectionName));
    config(QStringLiteral("cliente_fornecedor"), QStringLiteral("1"));
    flagsUsuario(QStringLiteral("permite_incluir_agente = 1"));
    exec(
        QStringLiteral("INSERT INTO tavro_fis.parametros (codigo_empresa, criar_conta_analit_cliente, utiliza_contas_analiticas, "
                       "tipo_classificacao_cliente) VALUES (%1, 1, 1, 'A') ON CONFLICT DO NOTHING")
            .arg(GetEmpresaAtual().toInt()));
    naTela(900001, [&](TF_Entidade2_Cliente& c) {
        using tavro::test::colours;
        using tavro::test::shoot;
        EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::Proprietarios(c).Query->RecordCount(), 2);
        EXPECT_GT(colours(shoot(c, QStringLiteral("entidade_cliente_proprietarios"))), 8);
        const std::pair<tavro::ui::TTabSheet*, const char*> abas[] = {
            {parte<tavro::ui::TTabSheet>(c, "TbsCliente_Repres"), "entidade_cliente_agentes"},
            {parte<tavro::ui::TTabSheet>(c, "TbsContabilidade"), "entidade_cliente_contabilidade"},
            {parte<tavro::ui::TTabSheet>(c, "TsInformacoes"), "entidade_cliente_informacoes"}};
        for (const auto& [aba, nome] : abas) {
            parte<tavro::ui::TPageControl>(c, "PageControl1")->setCurrentWidget(aba);
            EXPECT_GT(colours(shoot(c, QString::fromLatin1(nome))), 8) << nome;
        }
        EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::Agentes(c).Query->RecordCount(), 1);
        EXPECT_FALSE(parte<QWidget>(c, "Pnl_ContaAnaliticaAutomatica")->isHidden());
        parte<tavro::ui::TPageControl>(c, "PageControl1")->setCurrentWidget(parte<tavro::ui::TTabSheet>(c, "tsPreferencias"));
        parte<tavro::ui::TPageControl>(c, "PageControlPreferencias")->SetActivePageIndex(2);
        EXPECT_GT(colours(shoot(c, QStringLiteral("entidade_cliente_linhas"))), 8);
        parte<tavro::ui::TPageControl>(c, "PageControlPreferencias")->SetActivePageIndex(4);
        EXPECT_GT(colours(shoot(c, QStringLiteral("entidade_cliente_etiquetas"))), 8);
        // The agent and product-line dialogs over the demo rows.
        parte<tavro::ui::TPageControl>(c, "PageControl1")->setCurrentWidget(parte<tavro::ui::TTabSheet>(c, "TbsCliente_Repres"));
        dialogs.expectForm(QStringLiteral("Detalhes Agente"), [&](TForm& d) {
            EXPECT_GT(colours(shoot(d, QStringLiteral("entidade_cliente_agente"))), 8);
            d.Close();
        });
        Acesso<TF_Entidade2_Cliente>::Agentes(c).Modifica->click();
        dialogs.expectForm(QStringLiteral("Preferências por Linha de Produto"), [&](TForm& d) {
            EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::RestricoesSIF(c).Query->RecordCount(), 2);
            EXPECT_GT(colours(shoot(d, QStringLiteral("entidade_cliente_linha"))), 8);
            d.Close();
        });
        Acesso<TF_Entidade2_Cliente>::Linhas(c).Modifica->click();
    });
}

#include "cliente_listas_test.moc"
