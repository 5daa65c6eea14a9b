// "Demissão": the register of the entity's other finished employments, the view of one of them and
// the return, the readmission by the RE rule and its failure.

#include "../partes.h"
#include "funcionario_fixture.h"

#include "platform/db/errors.h"
#include "platform/ui/dbgrid.h"
#include "support/encerra_durante.h"

#include <QToolButton>

using namespace funcionariotest;

namespace {

// Drives the employee screen over an entity with one current and three finished employments, to
// check what can be done with the finished ones. The fixture stores the rows; each test sets the
// payroll switch, opens the screen through abre and abreFuncionario, and checks it in the callback
// while it is still up. The first test views a finished row and returns to the current one. The
// others readmit from row 702: once under each RE rule, once against a trigger that refuses the
// insert, and once with the session ended during it.
class FuncionarioDemissaoTest : public FuncionarioTest {
protected:
    // Set in the constructor because the base SetUp runs after it and must already find the flag.
    FuncionarioDemissaoTest() { balconista = true; }
    void SetUp() override
    {
        // The base comes first: it stores entity 700 and the companies these employment rows refer
        // to.
        FuncionarioTest::SetUp();
        // Row 700 has no dismissal date and is the current employment. The next three are
        // finished, with dates rising from RE 11 to 13, and 702 is the only row in company 2,
        // which the readmission tests count on.
        funcionario(700, 700, 1, 20);
        funcionario(701, 700, 1, 11, QStringLiteral("2019-01-31"));
        funcionario(702, 700, 2, 12, QStringLiteral("2020-02-29"));
        funcionario(703, 700, 1, 13, QStringLiteral("2021-03-31"));
        // A finished third party row of the entity is no employment.
        exec(QStringLiteral(
            "INSERT INTO tavro_rh.funcionario (codigo_funcionario, id_entidade, tipo, nome, situacao, codigo_empresa, "
            "codigo_re, data_demissao) VALUES (704, 700, 'TR', 'JOAO DA SILVA', 'D', 1, 14, DATE '2022-01-01')"));
        link(700, Papel::Funcionario);
        database->Commit();
    }
    // Reads the register in its own order, so callers check the sorting as well as the content.
    // The walk leaves the query at its end, so a caller that needs a line must locate it
    // afterwards.
    static QList<int> registro(Tela& t)
    {
        QList<int> res;
        for (parte<TQuery>(t, "Q_RegistroDemissoes")->First(); !parte<TQuery>(t, "Q_RegistroDemissoes")->Eof();
             parte<TQuery>(t, "Q_RegistroDemissoes")->Next())
            res << parte<TQuery>(t, "Q_RegistroDemissoes")->FieldByName(QStringLiteral("CODIGO_RE"))->AsInteger();
        return res;
    }
};

}  // namespace

TEST_F(FuncionarioDemissaoTest, TheRegisterListsTheOtherFinishedEmploymentsAndShowsOne)
{
    for (const bool lista : {false, true}) {
        // Both ways into the screen must behave alike: with the switch off it opens straight from
        // the panel (-1), with it on through the list line of RE 20.
        SCOPED_TRACE(lista ? "through the list" : "from the panel");
        config(QStringLiteral("utiliza_folha_pagamento"), lista ? 1 : 0);
        database->Commit();
        abre(700);
        ASSERT_TRUE(abreFuncionario(
            [&](Tela& t) {
                EXPECT_EQ(campo(t, "CODIGO_FUNCIONARIO")->AsInteger(), 700);
                // Row 704 is dated 2022, later than the others, so its RE 14 would lead the list
                // if third party rows were let in.
                EXPECT_EQ(registro(t), QList<int>({13, 12, 11})) << "every finished employment, latest first";
                EXPECT_TRUE(parte<QToolButton>(t, "SpeedButton1")->isEnabled());
                EXPECT_FALSE(parte<QToolButton>(t, "sbReadimitirFuncionario")->isEnabled()) << "a current employment";
                // Leaves an unsaved edit on row 700, so the click below has something to store
                // before it moves to another row.
                define(t, "CNH", QStringLiteral("55"));
                // Needed because registro left the query at its end; the button shows the
                // register's current line, here RE 12, which is row 702.
                ASSERT_TRUE(parte<TQuery>(t, "Q_RegistroDemissoes")->Locate(QStringLiteral("CODIGO_RE"), 12));
                parte<QToolButton>(t, "SpeedButton1")->click();
                EXPECT_EQ(
                    committed(QStringLiteral("SELECT cnh FROM tavro_rh.funcionario WHERE codigo_funcionario = 700")).toString(),
                    QStringLiteral("55"))
                    << "the edited row stored first";
                EXPECT_EQ(campo(t, "CODIGO_FUNCIONARIO")->AsInteger(), 702);
                // The register leaves out the row on show: 702 is gone from it, and 700 does not
                // take its place because it is not finished.
                EXPECT_EQ(registro(t), QList<int>({13, 11})) << "the other two";
                EXPECT_FALSE(parte<QToolButton>(t, "B_Retornar")->isHidden());
                EXPECT_TRUE(parte<QToolButton>(t, "B_Retornar")->isEnabled());
                EXPECT_TRUE(t.B_Sair->isEnabled());
                EXPECT_FALSE(parte<tavro::ui::TDBEdit>(t, "dbeObjCusto")->isEnabled()) << "read-only";
                EXPECT_FALSE(t.B_Grava->isEnabled());
                parte<QToolButton>(t, "B_Retornar")->click();
                EXPECT_TRUE(parte<QToolButton>(t, "B_Retornar")->isHidden());
                EXPECT_EQ(campo(t, "CODIGO_FUNCIONARIO")->AsInteger(), 700) << "the company of the list's line, or any";
                EXPECT_TRUE(parte<tavro::ui::TDBEdit>(t, "dbeObjCusto")->isEnabled());
                // Leaves by the screen's own button; abreFuncionario cancels and closes only a
                // screen that is still visible.
                t.B_Sair->click();
            },
            lista ? 20 : -1));
    }
}

TEST_F(FuncionarioDemissaoTest, AReadmissionAddsACurrentRowByTheReRule)
{
    config(QStringLiteral("utiliza_folha_pagamento"), 1);
    const struct {
        const char* regra;
        int esperado;  // the new row's RE; 0: the new employee code; -1: the RE sequence's next
    } casos[] = {{"E", 0}, {"R", 13}, {"S", -1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.regra);
        // Puts company 2 back to row 702 alone, so a row added under one rule can't change the RE
        // expected under the next. For "R" the highest RE there is then 12, and 13 is expected.
        exec(QStringLiteral("DELETE FROM tavro_rh.funcionario WHERE codigo_empresa = 2 AND codigo_funcionario <> 702"));
        config(QStringLiteral("codigo_re_funcionario"), QString::fromLatin1(c.regra));
        database->Commit();
        // Reading the sequence uses up a number, so the readmission gets the one after it: if this
        // returns 41, RE 42 is expected.
        const double sequenciaRe = value(QStringLiteral("SELECT nextval('tavro_rh.sq_codigo_re')")).toDouble() + 1;
        abre(700);
        ASSERT_TRUE(abreFuncionario(
            [&](Tela& t) {
                EXPECT_EQ(campo(t, "CODIGO_FUNCIONARIO")->AsInteger(), 702);
                EXPECT_TRUE(parte<QToolButton>(t, "sbReadimitirFuncionario")->isEnabled());
                EXPECT_FALSE(parte<tavro::ui::TDBEdit>(t, "dbeEmpresa")->isEnabled());
                parte<QToolButton>(t, "sbReadimitirFuncionario")->click();
                // Read straight after the click, while the last number drawn from the sequence is
                // still the new row's code.
                const double codigo = value(QStringLiteral("SELECT last_value FROM tavro_ven.sq_entidade")).toDouble();
                EXPECT_EQ(campo(t, "CODIGO_FUNCIONARIO")->AsFloat(), codigo) << "the new row first";
                EXPECT_TRUE(campo(t, "DATA_DEMISSAO")->IsNull());
                // 0 and -1 in the table are markers, not REs: 0 stands for the code just read, a
                // negative for the sequence's number, and anything else is the RE itself.
                EXPECT_EQ(campo(t, "CODIGO_RE")->AsFloat(), c.esperado == 0 ? codigo : c.esperado < 0 ? sequenciaRe : c.esperado);
                // The new row keeps the company and name of the finished one, so it lands in
                // company 2 although the entity's current employment is in company 1.
                EXPECT_EQ(value(QStringLiteral("SELECT tipo || '/' || codigo_empresa || '/' || nome FROM tavro_rh.funcionario "
                                               "WHERE codigo_funcionario = %1")
                                    .arg(codigo))
                              .toString(),
                          QStringLiteral("PR/2/JOAO DA SILVA"));
                EXPECT_TRUE(parte<tavro::ui::TDBEdit>(t, "dbeEmpresa")->isEnabled());
                EXPECT_FALSE(parte<QToolButton>(t, "sbReadimitirFuncionario")->isEnabled());
                EXPECT_FALSE(t.B_Grava->isEnabled());
                t.qryFuncionario->Cancel();
            },
            12));
    }
}

TEST_F(FuncionarioDemissaoTest, AFailingReadmissionIsShownAndTheRowReopened)
{
    // Created after SetUp has stored its rows, so the readmission's insert is the one that meets
    // the refusal.
    comoDono(
        QStringLiteral("CREATE FUNCTION tavro_rh.recusa_funcionario() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                       "RAISE EXCEPTION 'sem readmissao'; END $$"));
    comoDono(
        QStringLiteral("CREATE TRIGGER recusa_funcionario BEFORE INSERT ON tavro_rh.funcionario FOR EACH ROW "
                       "EXECUTE FUNCTION tavro_rh.recusa_funcionario()"));
    config(QStringLiteral("utiliza_folha_pagamento"), 1);
    database->Commit();
    abre(700);
    ASSERT_TRUE(abreFuncionario(
        [&](Tela& t) {
            // Announced before the click, because the message box comes up while the click is
            // still running.
            dialogs.expect(QStringLiteral("Não foi possível readimitir o funcionário!"), Button::OK);
            parte<QToolButton>(t, "sbReadimitirFuncionario")->click();
            EXPECT_EQ(dialogs.last().kind, tavro::ui::MsgKind::Error);
            EXPECT_EQ(campo(t, "CODIGO_FUNCIONARIO")->AsInteger(), 702) << "reopened, still the finished row";
            EXPECT_FALSE(parte<QToolButton>(t, "sbReadimitirFuncionario")->isEnabled());
            t.qryFuncionario->Cancel();
        },
        12));
    // Only row 702 remains in company 2: the refused insert left nothing behind.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_rh.funcionario WHERE codigo_empresa = 2")).toInt(), 1);
}

TEST_F(FuncionarioDemissaoTest, AReadmissionWhoseWriteLosesTheSessionSaysTheLoss)
{
    // The new employment's insert waits in the server until another connection ends the session.
    comoDono(tavro::test::FuncaoEspera());
    comoDono(tavro::test::GatilhoEspera(QStringLiteral("INSERT"), QStringLiteral("tavro_rh.funcionario")));
    config(QStringLiteral("utiliza_folha_pagamento"), 1);
    database->Commit();
    abre(700);
    ASSERT_TRUE(abreFuncionario(
        [&](Tela& t) {
            // Taken before the click, since the helper must know which server session to end once
            // the insert is waiting.
            const int pid = backendPid();
            auto encerra = tavro::test::EncerraQuandoDormir(db->connInfo(), pid, QStringLiteral("INSERT tavro_rh.funcionario"));
            // Marks how many boxes were seen so far, so the count below covers the readmission
            // alone and proves the loss is told once.
            const qsizetype desde = dialogs.seen().size();
            dialogs.expect(ConnectionLostText(), Button::OK);
            parte<QToolButton>(t, "sbReadimitirFuncionario")->click();
            // The click returns once its session is gone; joining here makes sure the helper has
            // finished before the test reconnects.
            encerra.join();
            EXPECT_TRUE(dialogs.verify());
            EXPECT_EQ(caixasDesde(desde), 1);
            // Still locked, as for a finished row; after a successful readmission this field is
            // open.
            EXPECT_FALSE(parte<tavro::ui::TDBEdit>(t, "dbeEmpresa")->isEnabled());
            // The loss was said: the screen's transaction lost with it is not told again.
            reconecta();
            cancelaEdicoes(t);
        },
        12));
    // The insert was lost with its session, so company 2 still has its single committed row.
    EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_rh.funcionario WHERE codigo_empresa = 2")).toInt(), 1);
}
