// The entity detail screen's transaction when the clerk's session goes under a role screen: the host
// opening its connection again under the agent's save (the transaction begun again with it and
// stored by the panel's commit; nothing said when it was committed before), and the carrier screen
// closed on a lost connection (every later action of the detail screen that needs the server says
// so; the entity stays shown).

#include "../partes.h"
#include "../representante/representante_fixture.h"
#include "../transportadora/transportadora_fixture.h"

#include "platform/db/errors.h"
#include "support/fecho_perda.h"

#include <QSqlQuery>
#include <QThread>
#include <QToolButton>
#include <functional>
#include <utility>

using tavro::entities::Papel;
using tavro::ui::Button;
using tavro::ui::TForm;

namespace {

// What the role panel's box adds when nothing was stored and only the entity's typing is kept.
const QString kEntidadeMantida = QStringLiteral("Nada foi gravado. O que foi digitado na entidade foi mantido na tela");

// No box since desde says that something was discarded.
void NadaDescartado(const tavro::ui::ScriptedDialogs& dialogs, qsizetype desde = 0)
{
    for (const auto& v : tavro::test::CaixasDesde(dialogs, desde))
        EXPECT_FALSE(v.text.contains(QStringLiteral("descartadas"))) << v.text.toStdString();
}

// The host closes the clerk's connection and opens it again under the same name, as a desktop
// client does after a network fault.
void reabre(const QString& conexao)
{
    QSqlDatabase sessao = QSqlDatabase::database(conexao, false);
    ASSERT_TRUE(tavro::test::Reopen(sessao));
}

// The messages of a loss among those shown, from the desde-th on.
int mensagensDePerda(const tavro::ui::ScriptedDialogs& dialogs, qsizetype desde = 0)
{
    return static_cast<int>(std::count_if(dialogs.seen().begin() + desde, dialogs.seen().end(),
                                          [](const auto& d) { return d.text.contains(ConnectionLostText()); }));
}

class AgentePerdaTest : public representantetest::RepresentanteTest {
protected:
    AgentePerdaTest() { balconista = true; }
    // Opens the agent screen of entity 500 from the role panel, saves a new agent there and runs
    // depois before the screen closes.
    void gravaAgente(const std::function<void()>& depois)
    {
        detalhe->rbTipos[int(Papel::Representante)]->setChecked(true);
        dialogs.expectForm(QStringLiteral("Agente"), [&](TForm& f) {
            auto& t = dynamic_cast<representantetest::Tela&>(f);
            dialogs.expectForm(QStringLiteral("F_PesquisaGlobal2"), [](TForm& p) { escolhe<TF_PesquisaGlobal2>(p, 2); });
            parte<QToolButton>(t, "SpeedButton4")->click();
            t.B_Grava->click();
            depois();
            if (t.isVisible())
                t.Close();
        });
    }
    int agentes(int id = 500)
    {
        return committed(QStringLiteral("SELECT count(*) FROM tavro_fin.representante WHERE id_entidade = %1").arg(id)).toInt();
    }
    // The detail screen opened for a new entity, a company typed in that passes every check.
    void abreNova()
    {
        fecha();
        detalhe = TForm::Create<TF_Entidade2_Detalhe>(nullptr);
        F_Entidade2_Detalhe = detalhe;
        detalhe->PreparaDetalhe(0, true);
        detalhe->situacao = QStringLiteral("N");
        detalhe->show();
        for (const auto& [coluna, valor] : kNova)
            detalhe->qryEntidade->FieldByName(QString::fromLatin1(coluna))->SetAsString(QString::fromLatin1(valor));
    }
    static constexpr std::pair<const char*, const char*> kNova[] = {
        {"CPF_CNPJ", "11222333000181"},
        {"RG_INSCRICAO", "ISENTO"},
        {"NOME", "NOVA EMPRESA LTDA"},
        {"CEP", "89010-025"},
        {"ENDERECO", "RUA XV DE NOVEMBRO"},
        {"NUMERO", "10"},
        {"BAIRRO", "CENTRO"},
        {"CIDADE", "BLUMENAU"},
        {"UF", "SC"},
    };
    int entidades(int id)
    {
        return committed(QStringLiteral("SELECT count(*) FROM tavro_ven.entidade WHERE id_entidade = %1").arg(id)).toInt();
    }
};

// The agent's row is in the detail screen's transaction when the host opens its connection again:
// the transaction is begun again on the new session with it, and the panel's commit stores the
// agent and its link once, with no box; the entity is shown with the role.
TEST_F(AgentePerdaTest, AnAgentSavedIntoTheTransactionTheHostsReopenTookIsStoredByThePanelsCommit)
{
    abre(500);
    gravaAgente([&] { reabre(handle.connectionName); });
    detalhe->bbEditTipoEntidade->click();
    EXPECT_TRUE(dialogs.verify());
    EXPECT_EQ(agentes(), 1);
    EXPECT_EQ(links(500, Papel::Representante), 1);
    EXPECT_TRUE(detalhe->qryEntidade->Active());
    EXPECT_EQ(detalhe->qryEntidade->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("JOAO AGENTE"));
    EXPECT_TRUE(detalhe->cbTipos[int(Papel::Representante)]->isChecked());
    detalhe->B_Sair->click();
    EXPECT_TRUE(dialogs.verify());
    EXPECT_FALSE(detalhe->isVisible());
    EXPECT_EQ(mensagensDePerda(dialogs), 0);
    EXPECT_EQ(agentes(), 1);
}

// A new entity, written into the detail screen's transaction before the agent screen opened, is
// begun again with it on the host's new session: the panel's commit stores the entity, the agent
// and its link once, with no box, and the screen shows the entity as stored.
TEST_F(AgentePerdaTest, ANewEntityWhoseInsertWentWithTheHostsReopenIsStoredWithItsAgent)
{
    abreNova();
    const int id = detalhe->qryEntidade->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsInteger();
    gravaAgente([&] {
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_ven.entidade WHERE id_entidade = %1").arg(id)).toInt(), 1);
        reabre(handle.connectionName);
    });
    detalhe->bbEditTipoEntidade->click();
    EXPECT_TRUE(dialogs.verify());
    EXPECT_EQ(mensagensDePerda(dialogs), 0);
    EXPECT_EQ(entidades(id), 1);
    EXPECT_EQ(agentes(id), 1);
    EXPECT_EQ(links(id, Papel::Representante), 1);
    EXPECT_EQ(detalhe->qryEntidade->State(), dsBrowse);
    EXPECT_EQ(detalhe->qryEntidade->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsInteger(), id);
    for (const auto& [coluna, valor] : kNova)
        EXPECT_EQ(detalhe->qryEntidade->FieldByName(QString::fromLatin1(coluna))->AsString().toStdString(), valor) << coluna;
    EXPECT_TRUE(detalhe->cbTipos[int(Papel::Representante)]->isChecked());
}

// The panel committed the agent before the host opened its connection again: the transaction that
// went with the old session held nothing, and nothing is said discarded.
TEST_F(AgentePerdaTest, AnAgentCommittedBeforeTheHostsReopenIsKeptAndNothingIsSaidDiscarded)
{
    abre(500);
    gravaAgente([] {});
    detalhe->bbEditTipoEntidade->click();
    EXPECT_TRUE(dialogs.verify());
    EXPECT_EQ(agentes(), 1);
    reabre(handle.connectionName);
    detalhe->B_Sair->click();
    EXPECT_TRUE(dialogs.verify());
    EXPECT_FALSE(detalhe->isVisible());
    EXPECT_EQ(mensagensDePerda(dialogs), 0);
    EXPECT_EQ(std::count_if(dialogs.seen().begin(), dialogs.seen().end(),
                            [](const auto& d) { return d.what == QLatin1String("message"); }),
              0)
        << dialogs.last().text.toStdString();
    EXPECT_EQ(agentes(), 1);
    EXPECT_EQ(links(500, Papel::Representante), 1);
}

class TransportadoraPerdaTest : public transptest::TransportadoraTest {
protected:
    TransportadoraPerdaTest() { balconista = true; }
    // Waits until the server has ended the session of pid.
    void esperaOFimDe(int pid)
    {
        bool acabou = false;
        for (int i = 0; i < 600 && !acabou; ++i) {
            acabou = committed(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1").arg(pid)).toInt() == 0;
            if (!acabou)
                QThread::msleep(50);
        }
        ASSERT_TRUE(acabou) << "the session of " << pid << " did not end";
    }
};

// The clerk's session ends while the carrier screen is open, the entity's change in the
// transaction: after the carrier's "Sair" the panel says the loss once, the entity's change kept;
// the detail screen keeps showing the entity as typed, and each later "Grava" and the close's "Sim"
// say the loss again. Nothing is stored.
TEST_F(TransportadoraPerdaTest, AfterTheCarrierScreenClosedOnALostConnectionEveryActionOfTheDetailSaysSo)
{
    const struct {
        const char* como;
        std::function<void(int)> encerra;
    } casos[] = {
        {"the backend ended",
         [this](int pid) { execOutside(QStringLiteral("SELECT pg_terminate_backend(%1, 10000)").arg(pid)); }},
        {"the idle-in-transaction time-out",
         [this](int pid) {
             QSqlQuery q(QSqlDatabase::database(handle.connectionName, false));
             ASSERT_TRUE(q.exec(QStringLiteral("SET idle_in_transaction_session_timeout = 100")));
             esperaOFimDe(pid);
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.como);
        const qsizetype desde = dialogs.seen().size();
        abre(600);
        const int pid = backendPid();
        detalhe->qryEntidade->Edit();
        detalhe->qryEntidade->FieldByName(QStringLiteral("FANTASIA"))->SetAsString(QStringLiteral("RODOSUL"));
        detalhe->rbTipos[int(Papel::Transportadora)]->setChecked(true);
        dialogs.expectForm(transptest::kTitulo, [&](TForm& f) {
            c.encerra(pid);
            dialogs.expect(ConnectionLostText(), Button::OK);
            dynamic_cast<transptest::Tela&>(f).B_Sair->click();
        });
        detalhe->bbEditTipoEntidade->click();
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(mensagensDePerda(dialogs, desde), 1);
        EXPECT_TRUE(dialogs.last().text.contains(kEntidadeMantida)) << dialogs.last().text.toStdString();
        NadaDescartado(dialogs, desde);
        EXPECT_EQ(detalhe->qryEntidade->FieldByName(QStringLiteral("FANTASIA"))->AsString(), QStringLiteral("RODOSUL"));

        // The entity stays on the screen as it was.
        for (const auto& [coluna, valor] :
             {std::pair{"CPF_CNPJ", "11222333000181"}, std::pair{"NOME", "RODOVIARIO SUL LTDA"}, std::pair{"CEP", "89010-025"}})
            EXPECT_EQ(detalhe->qryEntidade->FieldByName(QString::fromLatin1(coluna))->AsString(), QString::fromLatin1(valor))
                << coluna;
        detalhe->qryEntidade->Edit();
        detalhe->qryEntidade->FieldByName(QStringLiteral("FANTASIA"))->SetAsString(QStringLiteral("RODOSUL NOVA"));
        for (int vez = 1; vez <= 2; ++vez) {
            SCOPED_TRACE(vez);
            dialogs.expect(ConnectionLostText(), Button::OK);
            detalhe->B_Grava->click();
            EXPECT_TRUE(dialogs.verify());
            EXPECT_TRUE(detalhe->isVisible());
        }
        dialogs.expect(QStringLiteral("Deseja gravar os dados?"), Button::Yes);
        dialogs.expect(ConnectionLostText(), Button::OK);
        detalhe->B_Sair->click();
        EXPECT_TRUE(dialogs.verify());
        EXPECT_TRUE(detalhe->isVisible());
        EXPECT_EQ(mensagensDePerda(dialogs, desde), 4);

        dialogs.expect(QStringLiteral("Deseja gravar os dados?"), Button::No);
        detalhe->B_Sair->click();
        EXPECT_TRUE(dialogs.verify());
        EXPECT_FALSE(detalhe->isVisible());
        EXPECT_EQ(committed(QStringLiteral("SELECT fantasia FROM tavro_ven.entidade WHERE id_entidade = 600")).toString(),
                  QStringLiteral("FANTASIA"));
        EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_ven.transportadora WHERE id_entidade = 600")).toInt(), 0);
        reabre(handle.connectionName);
        exec(QStringLiteral("SELECT pkg_tavro.set_empresa(1)"));  // the new session's company
    }
}

}  // namespace
