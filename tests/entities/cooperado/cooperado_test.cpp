// The cooperative-member screen opened from the detail screen's role panel: the row made by the
// first edit with its defaults, the payment form's bank fields, the ledger account checked before
// the post, the bank lookup, the save inside the panel's transaction, the inactive entity.

#include "../partes.h"
#include "cooperado_acesso.h"
#include "../papeis/entidade_e_papel.h"
#include "../papeis/gravacao_perda.h"
#include "../papeis/linha_retida.h"
#include "../papeis/papeis_fixture.h"

#include "entities/cooperado/u_entidade2_cooperado.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using papeistest::PapeisTest;
using tavro::entities::Papel;
using tavro::ui::Button;
using tavro::ui::TForm;
using Tela = TF_Entidade2_Cooperado;

namespace {

// Goes to abrePapel with Papel::Cooperado in abreCooperado, the one way the tests below open this
// screen.
const QString kTitulo = QStringLiteral("Detalhes Cooperado");

// Adds to PapeisTest two banks, a two-level chart of accounts, a company and a person. The loss,
// kept-row and entity-with-role fixtures further down are templates built over this class, so a
// change to its rows or helpers reaches them too.
class CooperadoTest : public PapeisTest {
protected:
    void SetUp() override
    {
        // The base comes first because the inserts below go through the connection and helpers
        // inherited from it.
        PapeisTest::SetUp();
        exec(QStringLiteral("INSERT INTO tavro_fin.banco VALUES (1, 'BANCO DO BRASIL'), (756, 'SICOOB')"));
        // Account 21 is the parent of 2101, so only 2101 is of the last level. The ledger test
        // needs both: one number to be refused at the save and one to be accepted.
        exec(QStringLiteral(
            "INSERT INTO tavro_fis.conta_contabil (codigo_conta_contabil, conta, descricao, codigo_conta_pai) VALUES "
            "(500, '21', 'FORNECEDORES', NULL), (501, '2101', 'COOPERADOS A PAGAR', 500)"));
        // The entity ids 500 and 501 are also the keys of the two accounts above. They are
        // unrelated rows, so an expected 501 may mean the person or the account 2101, depending on
        // the column read.
        entidade(500, QStringLiteral("J"), QStringLiteral("11222333000181"), QStringLiteral("COOPERATIVA SUL"));
        entidade(501, QStringLiteral("F"), QStringLiteral("52998224725"), QStringLiteral("MARIA COOPERADA"));
        // Committed so that a rollback during a test does not take these rows away.
        database->Commit();
    }
    // Runs the action with the open screen as its concrete class. The action has to end the visit
    // itself, by a save or by B_Sair, and callers assert the result so that a screen that never
    // opened does not pass silently.
    bool abreCooperado(const std::function<void(Tela&)>& acao) { return abrePapel<Tela>(Papel::Cooperado, kTitulo, acao); }
    // Reads the dataset and not the control, so it gives what the row holds, lookup columns such
    // as NOME_BANCO included. A null column comes back as empty text.
    static QString campo(Tela& t, const char* nome)
    {
        return parte<TQuery>(t, "QryCooperado")->FieldByName(QString::fromLatin1(nome))->AsString();
    }
    // Changes a column without going through its control. Edit is called only from browse, so a
    // row already being inserted or edited keeps its state and its earlier changes; on an empty
    // dataset that Edit starts an insert.
    static void define(Tela& t, const char* nome, const QVariant& v)
    {
        if (parte<TQuery>(t, "QryCooperado")->State() == dsBrowse)
            parte<TQuery>(t, "QryCooperado")->Edit();
        parte<TQuery>(t, "QryCooperado")->FieldByName(QString::fromLatin1(nome))->SetValue(v);
    }
};

}  // namespace

TEST_F(CooperadoTest, TheFirstEditMakesTheRowWithItsDefaults)
{
    // One company and one person, neither with a member row yet, because TIPO_PESSOA must follow
    // the entity: J for 500, F for 501.
    for (int id : {500, 501}) {
        SCOPED_TRACE(id);
        abre(id);
        ASSERT_TRUE(abreCooperado([&](Tela& t) {
            EXPECT_EQ(F_Entidade2_Cooperado, &t);
            EXPECT_TRUE(parte<TQuery>(t, "QryCooperado")->IsEmpty());
            // Opening the screen must not start a row by itself; the insert waits for the first
            // change.
            EXPECT_EQ(parte<TQuery>(t, "QryCooperado")->State(), dsBrowse);
            EXPECT_FALSE(parte<QWidget>(t, "pnlBanco")->isVisible()) << "nothing chosen";
            EXPECT_FALSE(t.B_Grava->isEnabled());
            EXPECT_EQ(parte<tavro::ui::TDBText>(t, "DBTextNome")->text(),
                      id == 500 ? QStringLiteral("COOPERATIVA SUL") : QStringLiteral("MARIA COOPERADA"));
            EXPECT_EQ(parte<tavro::ui::TDBEdit>(t, "DBEditCPF")->text(), QString()) << "no entity list open";
            EXPECT_FALSE(parte<tavro::ui::TDBEdit>(t, "DBEditCPF")->isEnabled());
            // The first write to the empty dataset. The defaults checked below must come from the
            // insert it starts, since only CODIGO_ANTIGO is set here.
            define(t, "CODIGO_ANTIGO", QStringLiteral("A-1"));
            EXPECT_EQ(parte<TQuery>(t, "QryCooperado")->State(), dsInsert);
            EXPECT_TRUE(t.B_Grava->isEnabled());
            struct Caso {
                const char* coluna;
                QString esperado;
            };
            const Caso casos[] = {
                {"TIPO_CARRETO", QStringLiteral("C")},    {"FORNECEDOR_NAO_COOPERADO", QStringLiteral("0")},
                {"ID_ENTIDADE", QString::number(id)},     {"CODIGO_COOPERADO", QString::number(id)},
                {"FORMA_PAGAMENTO", QStringLiteral("C")}, {"TIPO_PESSOA", id == 500 ? QStringLiteral("J") : QStringLiteral("F")},
            };
            for (const Caso& c : casos)
                EXPECT_EQ(campo(t, c.coluna), c.esperado) << c.coluna;
            // The key is already there before the post, so it does not depend on the save.
            EXPECT_GT(parte<TQuery>(t, "QryCooperado")->FieldByName(QStringLiteral("ID_COOPERADO"))->AsInteger(), 0);
            t.B_Grava->click();
            EXPECT_EQ(t.ModalResult(), tavro::ui::mrOk);
        }));
        // The columns are joined in one text: for 500 that is 500, C, C, J and A-1, giving
        // 500CCJA-1. In SQL a null operand makes the whole text null, so one default missing from
        // the stored row fails the comparison.
        EXPECT_EQ(
            committed(QStringLiteral("SELECT codigo_cooperado || tipo_carreto || forma_pagamento || tipo_pessoa || codigo_antigo "
                                     "FROM tavro_coop.cooperado WHERE id_entidade = %1")
                          .arg(id))
                .toString(),
            QString::number(id) + (id == 500 ? QStringLiteral("CCJA-1") : QStringLiteral("CCFA-1")));
        // The save must also link the entity to the member role, exactly once.
        EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_ven.relacionamento_entidade WHERE id_entidade = %1 "
                                           "AND id_tipo_entidade = %2")
                                .arg(id)
                                .arg(chave(Papel::Cooperado)))
                      .toInt(),
                  1);
    }
}

TEST_F(CooperadoTest, ThePaymentFormShowsHidesAndClearsTheBankFieldsWhileEditing)
{
    papel(500, Papel::Cooperado);
    database->Commit();
    abre(500);
    ASSERT_TRUE(abreCooperado([&](Tela& t) {
        struct Caso {
            int item;
            bool mostra;
        };
        // Items 0 and 3 need the bank fields, 1 and 2 do not, and -1 stands for a row with no
        // payment form at all.
        const Caso casos[] = {{0, true}, {1, false}, {2, false}, {3, true}, {-1, false}};
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.item);
            // Filled again for every case, because a case that hides the panel empties them.
            // Without this, the case of item 2 would find them already blank and prove nothing.
            for (const auto& [coluna, valor] :
                 {std::pair{"CODIGO_BANCO", QVariant(756)}, std::pair{"AGENCIA", QVariant("3069")},
                  std::pair{"CONTA_CORRENTE", QVariant("45012-7")}, std::pair{"CODIGO_AGENCIA", QVariant("1")}})
                define(t, coluna, valor);
            // The null form is set on the field, as no item of the group stands for it.
            if (c.item < 0)
                parte<TQuery>(t, "QryCooperado")->FieldByName(QStringLiteral("FORMA_PAGAMENTO"))->Clear();
            else
                parte<tavro::ui::TDBRadioGroup>(t, "AdrockDBRadioGroup1")->SetItemIndex(c.item);  // as a click
            // Called directly so that the rule also runs for the null form, where nothing was
            // chosen in the group.
            Acesso<Tela>::AdrockDBRadioGroup1Click(t, parte<tavro::ui::TDBRadioGroup>(t, "AdrockDBRadioGroup1"));
            EXPECT_EQ(parte<QWidget>(t, "pnlBanco")->isVisible(), c.mostra);
            for (const char* coluna : {"CODIGO_BANCO", "AGENCIA", "CONTA_CORRENTE", "CODIGO_AGENCIA"})
                EXPECT_EQ(campo(t, coluna).isEmpty(), !c.mostra) << coluna;
        }
        // The pending edit is dropped first, so that the screen is left with nothing to save.
        parte<TQuery>(t, "QryCooperado")->Cancel();
        t.B_Sair->click();
    }));
}

// The rule runs when the focus leaves the group too, not only on a click: a payment form changed
// without a click (here by the row) clears the bank fields as the clerk leaves the group.
TEST_F(CooperadoTest, LeavingThePaymentFormGroupRunsItsRule)
{
    // The role row has to exist before the update below, which would otherwise match nothing.
    papel(500, Papel::Cooperado);
    exec(
        QStringLiteral("UPDATE tavro_coop.cooperado SET forma_pagamento = 'B', codigo_banco = 756, agencia = '3069' "
                       "WHERE id_entidade = 500"));
    database->Commit();
    abre(500);
    ASSERT_TRUE(abreCooperado([&](Tela& t) {
        // Qt delivers focus changes only in an active window, and this rule hangs on one.
        t.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
        EXPECT_TRUE(parte<QWidget>(t, "pnlBanco")->isVisible());
        // Changes the form from B to D behind the group's back. The panel and the bank code must
        // stay as they are until the focus leaves.
        define(t, "FORMA_PAGAMENTO", QStringLiteral("D"));
        // value(2) gives null when the group has fewer than three buttons, hence the assertion
        // before it is used.
        auto* botao = parte<tavro::ui::TDBRadioGroup>(t, "AdrockDBRadioGroup1")->findChildren<QRadioButton*>().value(2);
        ASSERT_NE(botao, nullptr);
        botao->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(campo(t, "CODIGO_BANCO"), QStringLiteral("756")) << "still in the group";
        EXPECT_TRUE(parte<QWidget>(t, "pnlBanco")->isVisible());
        // DBEdit1 lies outside the group, so this is the move that must run the rule. The events
        // are processed before the checks so that queued focus work is done.
        t.findChild<QWidget*>(QStringLiteral("DBEdit1"))->setFocus();
        QApplication::processEvents();
        EXPECT_FALSE(parte<QWidget>(t, "pnlBanco")->isVisible());
        for (const char* coluna : {"CODIGO_BANCO", "AGENCIA"})
            EXPECT_TRUE(campo(t, coluna).isEmpty()) << coluna;
        parte<TQuery>(t, "QryCooperado")->Cancel();
        t.B_Sair->click();
    }));
}

TEST_F(CooperadoTest, ABrowsedRowsPaymentFormIsShownWithoutAWrite)
{
    papel(500, Papel::Cooperado);
    for (const char* forma : {"B", "C", "D", "N"}) {
        SCOPED_TRACE(forma);
        // The bank code is stored with all four forms, even C and D, for which an edit would clear
        // it. Finding 756 afterwards shows that opening the screen only sets the panel's
        // visibility.
        exec(QStringLiteral("UPDATE tavro_coop.cooperado SET forma_pagamento = '%1', codigo_banco = 756 WHERE id_entidade = 500")
                 .arg(QString::fromLatin1(forma)));
        database->Commit();
        abre(500);
        ASSERT_TRUE(abreCooperado([&](Tela& t) {
            // QByteArray compares the letters; comparing the bare char pointers would compare
            // addresses.
            EXPECT_EQ(parte<QWidget>(t, "pnlBanco")->isVisible(), QByteArray(forma) == "B" || QByteArray(forma) == "N");
            EXPECT_EQ(campo(t, "CODIGO_BANCO"), QStringLiteral("756")) << "browsing: nothing cleared";
            EXPECT_EQ(campo(t, "NOME_BANCO"), QStringLiteral("SICOOB"));
            EXPECT_EQ(parte<TQuery>(t, "QryCooperado")->State(), dsBrowse);
            t.B_Sair->click();
        }));
    }
}

// Three saves of one member: refused with account 21, stored without an account for 9999, then
// stored with 2101 on reopening.
TEST_F(CooperadoTest, TheLedgerAccountAndTheBankLookup)
{
    abre(501);
    ASSERT_TRUE(abreCooperado([&](Tela& t) {
        // The bank picked on the empty dataset starts the row.
        dialogs.expectForm(QStringLiteral("F_PesquisaGlobal2"), [](TForm& f) { escolhe<TF_PesquisaGlobal2>(f, 756); });
        // The answer to the lookup is scripted before the click, because the click opens it and
        // the checks after it need the choice already made.
        parte<QToolButton>(t, "b_banco")->click();
        EXPECT_EQ(parte<TQuery>(t, "QryCooperado")->State(), dsInsert);
        EXPECT_EQ(campo(t, "NOME_BANCO"), QStringLiteral("SICOOB"));
        // The account lookup offers the last level only.
        dialogs.expectForm(QStringLiteral("F_PesquisaGlobal2"), [](TForm& f) {
            // Of the two accounts in the chart, 21 is left out because it has a child.
            EXPECT_EQ(dynamic_cast<TF_PesquisaGlobal2&>(f).Query->RecordCount(), 1);
            escolhe<TF_PesquisaGlobal2>(f, QStringLiteral("2101"));
        });
        parte<QToolButton>(t, "b_conta")->click();
        EXPECT_EQ(campo(t, "NUMERO_CONTA"), QStringLiteral("2101"));
        EXPECT_EQ(campo(t, "DESCRICAO_CONTA_CONTABIL"), QStringLiteral("COOPERADOS A PAGAR"));
        // An account with sub-accounts is refused at the save, the row stays in edit.
        define(t, "NUMERO_CONTA", QStringLiteral("21"));
        dialogs.expect(QStringLiteral("A conta contábil não é do último nível !"), Button::OK);
        EXPECT_FALSE(roda([&] { t.B_GravaClick(nullptr); }));
        EXPECT_NE(t.ModalResult(), tavro::ui::mrOk);
        EXPECT_TRUE(parte<TQuery>(t, "QryCooperado")->Editing());
        // The refused save must leave no role link behind.
        EXPECT_EQ(links(501, Papel::Cooperado), 0);
        // An unknown number is stored as no account.
        define(t, "NUMERO_CONTA", QStringLiteral("9999"));
        ASSERT_TRUE(roda([&] { t.B_GravaClick(nullptr); }));
        EXPECT_EQ(t.ModalResult(), tavro::ui::mrOk);
    }));
    // coalesce turns the missing account into 0, giving 0/756; without it the null would blank the
    // whole text and hide the bank code.
    EXPECT_EQ(
        committed(QStringLiteral("SELECT coalesce(codigo_conta_contabil, 0) || '/' || codigo_banco FROM tavro_coop.cooperado "
                                 "WHERE id_entidade = 501"))
            .toString(),
        QStringLiteral("0/756"));
    // The last-level account is stored with its key.
    ASSERT_TRUE(abreCooperado([&](Tela& t) {
        // The row holds only the bank's code; its name must be found again when the screen is
        // reopened.
        EXPECT_EQ(campo(t, "NOME_BANCO"), QStringLiteral("SICOOB"));
        define(t, "NUMERO_CONTA", QStringLiteral("2101"));
        ASSERT_TRUE(roda([&] { t.B_GravaClick(nullptr); }));
        EXPECT_EQ(t.ModalResult(), tavro::ui::mrOk);
    }));
    // The 501 here is the key of account 2101, not the entity id.
    EXPECT_EQ(committed(QStringLiteral("SELECT codigo_conta_contabil || '/' || codigo_banco FROM tavro_coop.cooperado "
                                       "WHERE id_entidade = 501"))
                  .toString(),
              QStringLiteral("501/756"));
    // The second save updates a member already linked, so the count stays at one.
    EXPECT_EQ(links(501, Papel::Cooperado), 1);
}

TEST_F(CooperadoTest, AnInactiveEntityIsOnlyShown)
{
    // The last argument, 0, makes the entity inactive.
    entidade(502, QStringLiteral("F"), QStringLiteral("11144477735"), QStringLiteral("INATIVA"), 0);
    papel(502, Papel::Cooperado);
    database->Commit();
    abre(502);
    ASSERT_TRUE(abreCooperado([&](Tela& t) {
        for (QWidget* w :
             {static_cast<QWidget*>(parte<QToolButton>(t, "b_banco")), static_cast<QWidget*>(parte<QToolButton>(t, "b_conta")),
              static_cast<QWidget*>(t.B_Grava), static_cast<QWidget*>(parte<tavro::ui::TDBRadioGroup>(t, "AdrockDBRadioGroup1")),
              static_cast<QWidget*>(t.findChild<QCheckBox*>(QStringLiteral("DBCheckBox1")))})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        // The text edit is read-only where the controls above are disabled.
        EXPECT_TRUE(parte<tavro::ui::TDBEdit>(t, "DBEdit2")->isReadOnly());
        EXPECT_TRUE(t.B_Sair->isEnabled());
        t.B_Sair->click();
    }));
}

using GravacaoCooperadoPerdaTest = papeistest::GravacaoPerda<CooperadoTest>;

TEST_P(GravacaoCooperadoPerdaTest, TheSaveThatMetTheLossStoresTheRowOnceAfterTheReopen)
{
    // A case that is not nova starts from a stored member, so its save updates a row; the others
    // start with none and insert it.
    if (!GetParam().nova) {
        papel(501, Papel::Cooperado);
        database->Commit();
    }
    // The harness gets the role, dataset, table, column and a way to open the screen. The inner
    // lambda passes the concrete screen on to the harness's action, so the shared code need not
    // name this class.
    confere({Papel::Cooperado, "QryCooperado", "tavro_coop.cooperado", "CODIGO_ANTIGO",
             [this](const auto& acao) { return abreCooperado([&](Tela& t) { acao(t); }); }},
            501, GetParam(), QStringLiteral("A-7"));
}

// The TEST_P above has no cases without this; the list and the case names come from the shared
// harness.
INSTANTIATE_TEST_SUITE_P(Perdas, GravacaoCooperadoPerdaTest, ::testing::ValuesIn(papeistest::CasosDaPerda()),
                         papeistest::NomeDaPerda);

using PerdaRepetidaCooperadoTest = papeistest::PerdaRepetida<CooperadoTest>;

// Entity 501 has no member row at the start, so the row and its link are both still to be
// inserted.
TEST_F(PerdaRepetidaCooperadoTest, TheLinkLostTwiceThenTheThirdSaveStoresTheRowAndItsLinkTogetherOnce)
{
    confere({Papel::Cooperado, "QryCooperado", "tavro_coop.cooperado", "CODIGO_ANTIGO",
             [this](const auto& acao) { return abreCooperado([&](Tela& t) { acao(t); }); }},
            501, QStringLiteral("A-7"));
}

// The member screen and its row, for the kept-row cases.
class LinhaRetidaCooperadoTest : public papeistest::LinhaRetida<CooperadoTest> {
protected:
    papeistest::TelaDaPerda tela()
    {
        return {Papel::Cooperado, "QryCooperado", "tavro_coop.cooperado", "CODIGO_ANTIGO",
                [this](const auto& acao) { return abreCooperado([&](Tela& t) { acao(t); }); }};
    }
    // Returns a maker of an entity with its member row for whichever id the harness passes. It
    // captures this, so it may be used only while the fixture lives, and it issues no commit of
    // its own.
    std::function<void(int)> criaLinha()
    {
        return [this](int id) {
            entidade(id, QStringLiteral("F"), QStringLiteral("52998224725"), QStringLiteral("ANA COOPERADA"));
            papel(id, Papel::Cooperado);
        };
    }
};

TEST_F(LinhaRetidaCooperadoTest, TheRowKeptAfterARefusedCommitIsTheStoredRowWithTheClerksChangesOnIt)
{
    // Besides CODIGO_ANTIGO from tela(), a second column, NUMERO_LIVRO, is given.
    confere(tela(), 900, criaLinha(), "NUMERO_LIVRO", QStringLiteral("A-7"));
}

TEST_F(LinhaRetidaCooperadoTest, TheSaveDoneAgainOnTheScreenWritesTheStoredRowWithTheClerksChangesOnIt)
{
    // Same screen and row maker as the test above, but from id 920 and with the text of the
    // refusal to be met.
    confereNaTela(tela(), 920, criaLinha(), "NUMERO_LIVRO", QStringLiteral("A-7"), QStringLiteral("recusado na gravação"));
}

using EntidadeECooperadoTest = papeistest::EntidadeEPapel<CooperadoTest>;

TEST_F(EntidadeECooperadoTest, TheEntityAndTheRoleTypedTogetherAreStoredOnceAfterTheLoss)
{
    confere(
        {Papel::Cooperado, "QryCooperado", "tavro_coop.cooperado", "CODIGO_ANTIGO",
         [this](const auto& acao) { return abreCooperado([&](Tela& t) { acao(t); }); }},
        940,
        [this](int id) {
            entidade(id, QStringLiteral("F"), QStringLiteral("52998224725"), QStringLiteral("ANA COOPERADA"));
            papel(id, Papel::Cooperado);
        },
        QStringLiteral("A-7"));
}
