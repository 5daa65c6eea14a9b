// The sales-agent screen from the role panel and from the customer's "Detalhes": the new agent's
// row, the code rule, the show step by company and user, the document caption, the checks before a
// post, the type rules, the checks at close and the grouping.

#include "../partes.h"
#include "../papeis/gravacao_perda.h"
#include "../papeis/linha_retida.h"
#include "representante_acesso.h"
#include "representante_fixture.h"

#include "entities/cliente/u_entidade2_cliente.h"
#include "entities/registro_telas.h"
#include "platform/db/database.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/forms.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

using representantetest::RepresentanteTest;
using representantetest::Tela;
using tavro::entities::Papel;
using tavro::ui::Button;
using tavro::ui::TForm;

namespace {

// Drives the sales-agent screen on a test database, from seeded rows through the open form to what
// is stored. Each case commits its rows, opens an entity with abre and passes abreAgente a lambda
// that works on the live form; stored results are read once the lambda has ended. Dialogs and
// pickers are queued in dialogs before the click that raises them. The suites further down hand
// the same screen to the shared loss and kept-row cases, described by a TelaDaPerda that holds its
// role, dataset, table and opener.
class AgenteTest : public RepresentanteTest {};

}  // namespace

TEST_F(AgenteTest, ANewAgentTakesItsDefaultsAndTheEntityCode)
{
    abre(500);
    ASSERT_TRUE(abreAgente([&](Tela& t) {
        EXPECT_EQ(F_Entidade2_Representante, &t);
        EXPECT_TRUE(parte<TQuery>(t, "qryRepresentante")->IsEmpty());
        EXPECT_FALSE(t.B_Novo->isVisible());
        EXPECT_FALSE(t.B_Grava->isEnabled()) << "nothing typed yet";
        EXPECT_EQ(parte<tavro::ui::TPageControl>(t, "PageControl1")->ActivePage(), parte<tavro::ui::TTabSheet>(t, "tsComissoes"));
        EXPECT_EQ(parte<tavro::ui::TPageControl>(t, "PageControlPreferencias")->ActivePage(),
                  parte<tavro::ui::TTabSheet>(t, "tsCategoriaPedido"));
        // Direct children are searched, and one radio button is enough: this proves that the group
        // built its options, not which one is checked.
        EXPECT_EQ(parte<tavro::ui::TDBRadioGroup>(t, "dbrgTipoAgente")
                          ->findChild<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly) != nullptr,
                  true);
        // A pick makes the row, with its defaults.
        dialogs.expectForm(QStringLiteral("F_PesquisaGlobal2"), [](TForm& f) { escolhe<TF_PesquisaGlobal2>(f, 2); });
        // The picker opens inside this click, so its answer has to be queued beforehand. The 2
        // picked there comes back in the list below as ID_TIPO_FECHAMENTO_COMISSAO.
        parte<QToolButton>(t, "SpeedButton4")->click();
        // An assertion rather than an expectation, because the field checks that follow need the
        // inserted row to exist.
        ASSERT_EQ(parte<TQuery>(t, "qryRepresentante")->State(), dsInsert);
        EXPECT_TRUE(t.B_Grava->isEnabled());
        // Values are compared as text, so numbers are written the way the field prints them:
        // PERCENTUAL_LIMITE_PEDIDO is "20" here, while the stored column read through SQL further
        // down gives "20.00".
        const std::pair<const char*, const char*> novos[] = {
            {"TIPO_AGENTE", "R"},
            {"COMISSAO", "0"},
            {"COMISSAO_AVISTA", "0"},
            {"COMISSAO_OUTROS", "0"},
            {"PERCENTUAL_FATURAMENTO", "0"},
            {"PERCENTUAL_RECEBIMENTO", "0"},
            {"TIPO_PESSOA", "F"},
            {"RECEBE_COMISSAO_EQUIPE", "0"},
            {"BASE_COMISSAO_SUPERVISOR", "C"},
            {"BLOQUEIO_AUTOMATICO", "1"},
            {"VERIFICA_LIMITE_CREDITO", "1"},
            {"VENDA_PADRAO", "BA"},
            {"VENDA_BALCAO", "0"},
            {"VENDA_TELEFONE", "0"},
            {"VENDA_VISITA", "0"},
            {"DESCONTO_PROMOCIONAL", "0"},
            {"DESCONTO_CONCEDIDO", "0"},
            {"DESCONTO_ESPECIAL", "0"},
            {"ACESSAR_COBRANCA", "0"},
            {"PERCENTUAL_LIMITE_PEDIDO", "20"},
            {"ABATIMENTO_AUTOMATICO_TIT", "0"},
            {"PARTICIPA_CAMPANHA_VENDA", "0"},
            {"ID_TIPO_FECHAMENTO_COMISSAO", "2"},
            {"DESC_TIPO_FECHAMENTO_COMISSAO", "QUINZENAL"},
        };
        for (const auto& [c, v] : novos)
            EXPECT_EQ(campo(t, c)->AsString(), QString::fromLatin1(v)) << c;
        EXPECT_TRUE(campo(t, "CODIGO_REPRESENTANTE")->IsNull()) << "set by the save";
        t.B_Grava->click();
        // Read inside the lambda, while the form is still at hand: a save that was refused would
        // not have set mrOk.
        EXPECT_EQ(t.ModalResult(), tavro::ui::mrOk);
    }));
    EXPECT_TRUE(dialogs.verify());
    // Stored with the entity's copy and code, committed by the panel.
    EXPECT_EQ(
        committed(QStringLiteral("SELECT codigo_representante || '/' || razao_social || '/' || cgc_cpf || '/' || tipo_pessoa "
                                 "|| '/' || tipo_agente || '/' || percentual_limite_pedido FROM tavro_fin.representante "
                                 "WHERE id_entidade = 500"))
            .toString(),
        QStringLiteral("500/JOAO AGENTE/52998224725/F/R/20.00"));
    // Exactly one link: 0 would mean an agent row without its role, 2 a role linked twice by the
    // same save.
    EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_ven.relacionamento_entidade WHERE id_entidade = 500 AND "
                                       "id_tipo_entidade = %1")
                            .arg(chave(Papel::Representante)))
                  .toInt(),
              1);
}

TEST_F(AgenteTest, NothingTypedAsksNothingAndStoresNothing)
{
    abre(500);
    ASSERT_TRUE(abreAgente([&](Tela& t) {
        EXPECT_FALSE(t.B_Grava->isEnabled());
        // Shown, for a new agent, as "Representante" selling at the counter.
        EXPECT_EQ(parte<tavro::ui::TDBRadioGroup>(t, "dbrgTipoAgente")->findChildren<QRadioButton*>().at(3)->isChecked(), true);
        // Positions count from zero in the order the buttons were created, so at(0) is the group's
        // first option and at(3) above is the fourth. Reordering the options breaks these checks.
        EXPECT_EQ(parte<tavro::ui::TDBRadioGroup>(t, "dbrgVendaPadrao")->findChildren<QRadioButton*>().at(0)->isChecked(), true);
        // No question is queued for this click, so the defaults displayed for a new agent must not
        // count as a change to be saved.
        t.B_Sair->click();
        EXPECT_FALSE(t.isVisible());
    }));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_fin.representante WHERE id_entidade = 500")).toInt(), 0);
    EXPECT_EQ(links(500, Papel::Representante), 0);
}

TEST_F(AgenteTest, TheCodeRuleKeepsTheCodeOfAnAgentWhoseEntityCodeIsHeld)
{
    // Entity 510's code 510 is held by the agent of entity 511; entity 510's agent has code 77.
    agente(511, 510, QStringLiteral("V"), QStringLiteral("DONO DO CODIGO"));
    // The second argument is the agent code: entity 510 gets 77, since 510 was given to entity 511
    // on the line above. A save that set the code from the entity again would run into that other
    // agent's row.
    agente(510, 77, QStringLiteral("V"), QStringLiteral("AGENTE 77"));
    database->Commit();
    abre(510);
    ASSERT_TRUE(abreAgente([&](Tela& t) {
        // The row has to be in edit state before a field is set, and the change gives the save
        // something to write.
        parte<TQuery>(t, "qryRepresentante")->Edit();
        campo(t, "PARTICIPA_CAMPANHA_VENDA")->SetAsInteger(1);
        t.B_Grava->click();
    }));
    // The expected "77/1" proves two things at once: the 1 shows that the save did write the row,
    // and the 77 that it left the code alone while doing so.
    EXPECT_EQ(
        committed(QStringLiteral("SELECT codigo_representante || '/' || participa_campanha_venda FROM tavro_fin.representante "
                                 "WHERE id_entidade = 510"))
            .toString(),
        QStringLiteral("77/1"));
}

TEST_F(AgenteTest, AnInactiveEntityIsOnlyShown)
{
    // The last argument, 0, makes the entity inactive; the other entities in these tests leave it
    // at its default.
    entidade(520, QStringLiteral("F"), QStringLiteral("11144477735"), QStringLiteral("INATIVO"), 0);
    database->Commit();
    abre(520);
    ASSERT_TRUE(abreAgente([&](Tela& t) {
        // The casts give the list a single element type, QWidget*, since the buttons belong to
        // different classes. The object name in the message tells which one was left enabled.
        for (QWidget* w : {static_cast<QWidget*>(parte<QToolButton>(t, "SpeedButton3")),
                           static_cast<QWidget*>(parte<QToolButton>(t, "b_conta")),
                           static_cast<QWidget*>(parte<QToolButton>(t, "SpeedButton12")), static_cast<QWidget*>(t.B_Grava)})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        // The edit box is tested for being read-only, not disabled, unlike the buttons above.
        EXPECT_TRUE(parte<tavro::ui::TDBEdit>(t, "DBEdit1")->isReadOnly());
        EXPECT_TRUE(t.B_Sair->isEnabled());
        // A tab change keeps it read-only.
        parte<tavro::ui::TPageControl>(t, "PageControl1")->setCurrentWidget(parte<tavro::ui::TTabSheet>(t, "tsPreferencias"));
        EXPECT_FALSE(t.B_Grava->isEnabled());
        EXPECT_FALSE(parte<QToolButton>(t, "b_conta")->isEnabled());
        t.B_Sair->click();
    }));
}

TEST_F(AgenteTest, TheCustomersDetailsShowTheAgentReadOnlyAndReturn)
{
    // The agent belongs to entity 530 and the customer is entity 531. Two different ids let the
    // check after the return tell whether the detail screen is back on the customer.
    agente(530, 530, QStringLiteral("V"), QStringLiteral("AGENTE DO CLIENTE"));
    entidade(531, QStringLiteral("J"), QStringLiteral("11222333000181"), QStringLiteral("CLIENTE"));
    papel(531, Papel::Cliente);
    exec(QStringLiteral(
        "INSERT INTO tavro_fin.cliente_representante (id_cliente_representante, codigo_cliente, codigo_representante) "
        "VALUES (20, 531, 530)"));
    database->Commit();
    abre(531);
    // Set by the form's lambda and checked at the end. Without it, a "Detalhes" button that opened
    // nothing would leave the checks in that lambda unrun.
    bool visto = false;
    ASSERT_TRUE(abrePapel<TF_Entidade2_Cliente>(Papel::Cliente, QStringLiteral("Entidade Cliente"), [&](TF_Entidade2_Cliente& c) {
        parte<tavro::ui::TPageControl>(c, "PageControl1")->setCurrentWidget(parte<tavro::ui::TTabSheet>(c, "TbsCliente_Repres"));
        dialogs.expectForm(QStringLiteral("Agente"), [&](TForm& f) {
            // A cast to a reference throws std::bad_cast if another form opened, so the checks
            // below cannot run on the wrong screen.
            auto& t = dynamic_cast<Tela&>(f);
            visto = true;
            EXPECT_EQ(campo(t, "RAZAO_SOCIAL")->AsString(), QStringLiteral("AGENTE DO CLIENTE"));
            for (QWidget* w :
                 {static_cast<QWidget*>(parte<QToolButton>(t, "SpeedButton3")),
                  static_cast<QWidget*>(parte<QToolButton>(t, "SpeedButton1")),
                  static_cast<QWidget*>(Acesso<Tela>::PagamentoComissao(t).Adiciona), static_cast<QWidget*>(t.B_Grava),
                  static_cast<QWidget*>(parte<tavro::ui::TDBRadioGroup>(t, "dbrgTipoAgente"))})
                EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
            EXPECT_TRUE(parte<tavro::ui::TDBEdit>(t, "DBEdit1")->isReadOnly());
            EXPECT_TRUE(t.B_Sair->isEnabled());
            parte<tavro::ui::TPageControl>(t, "PageControl1")->setCurrentWidget(parte<tavro::ui::TTabSheet>(t, "tsSuplente"));
            EXPECT_FALSE(parte<QToolButton>(t, "SpeedButton12")->isEnabled()) << "a tab change keeps it read-only";
            EXPECT_FALSE(t.B_Grava->isEnabled());
            t.B_Sair->click();
        });
        // The agent's form is shown and closed within this click, so the lines after it see the
        // customer's screen again.
        parte<QToolButton>(c, "SpeedButton17")->click();
        EXPECT_EQ(detalhe->qryEntidade->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsInteger(), 531) << "back on the customer";
        // The global pointer must be null once the agent's screen has closed, or later code could
        // reach a form that is gone.
        EXPECT_EQ(F_Entidade2_Representante, nullptr);
        // The question is queued only if the customer's row is in edit, because an answer queued
        // for a box that does not come would stay unmet.
        if (parte<TQuery>(c, "qryCliente")->Editing())
            dialogs.expect(QStringLiteral("Deseja gravar os dados?"), Button::No);
        c.B_Sair->click();
    }));
    EXPECT_TRUE(visto);
}

namespace {

// The agent screen under the loss cases: its close check reads the company's requirements, which
// meet the loss the save said and close the screen without a box of their own.
papeistest::TelaDaPerda telaDaPerda(std::function<bool(const std::function<void(TDetailGridBase&)>&)> abre)
{
    // The values follow the member order of TelaDaPerda. The opener arrives by value and is moved
    // in, which saves copying what it captured.
    return {Papel::Representante, "qryRepresentante", "tavro_fin.representante", "USUARIO_ALTERA_TIPO_COMISSAO", std::move(abre)};
}

}  // namespace

using GravacaoRepresentantePerdaTest = papeistest::GravacaoPerda<RepresentanteTest>;

TEST_P(GravacaoRepresentantePerdaTest, TheSaveThatMetTheLossStoresTheRowOnceAfterTheReopen)
{
    // A case with nova set starts with entity 500 lacking the role, so the screen has to create
    // it. The others grant the role first and commit it, so that it is there when the screen
    // opens.
    if (!GetParam().nova) {
        papel(500, Papel::Representante);
        database->Commit();
    }
    // The shared case works on any detail screen through TDetailGridBase&, while abreAgente hands
    // out a Tela&. The inner lambda bridges the two by passing the agent's screen as its base.
    confere(telaDaPerda([this](const auto& acao) { return abreAgente([&](Tela& t) { acao(t); }); }), 500, GetParam(),
            QStringLiteral("CAIXA"));
}

// Runs the test above once for each value of CasosDaPerda and names each run with NomeDaPerda, so
// a failure points to its case.
INSTANTIATE_TEST_SUITE_P(Perdas, GravacaoRepresentantePerdaTest, ::testing::ValuesIn(papeistest::CasosDaPerda()),
                         papeistest::NomeDaPerda);

using PerdaRepetidaRepresentanteTest = papeistest::PerdaRepetida<RepresentanteTest>;

// Entity 500 is not given the role beforehand, so the save that finally succeeds has to write both
// the agent row and its link.
TEST_F(PerdaRepetidaRepresentanteTest, TheLinkLostTwiceThenTheThirdSaveStoresTheRowAndItsLinkTogetherOnce)
{
    confere(telaDaPerda([this](const auto& acao) { return abreAgente([&](Tela& t) { acao(t); }); }), 500,
            QStringLiteral("CAIXA"));
}

// The agent screen and its row, for the kept-row cases.
class LinhaRetidaRepresentanteTest : public papeistest::LinhaRetida<RepresentanteTest> {
protected:
    // Each call builds a new descriptor whose opener holds this fixture's pointer, so it must not
    // be kept beyond the test.
    papeistest::TelaDaPerda tela()
    {
        return telaDaPerda([this](const auto& acao) { return abreAgente([&](Tela& t) { acao(t); }); });
    }
    std::function<void(int)> criaLinha()
    {
        // The id is left as a parameter for the shared case to supply, which lets the cases below
        // work with different entities.
        return [this](int id) {
            entidade(id, QStringLiteral("F"), QStringLiteral("11144477735"), QStringLiteral("JOSE AGENTE"));
            papel(id, Papel::Representante);
        };
    }
};

TEST_F(LinhaRetidaRepresentanteTest, TheRowKeptAfterARefusedCommitIsTheStoredRowWithTheClerksChangesOnIt)
{
    confere(tela(), 900, criaLinha(), "SENHA_POCKET", QStringLiteral("CAIXA"));
}

TEST_F(LinhaRetidaRepresentanteTest, TheSaveDoneAgainOnTheScreenWritesTheStoredRowWithTheClerksChangesOnIt)
{
    confereNaTela(tela(), 920, criaLinha(), "SENHA_POCKET", QStringLiteral("CAIXA"), QStringLiteral("recusado na gravação"));
}
