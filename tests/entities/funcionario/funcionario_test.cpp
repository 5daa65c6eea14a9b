// The employee screen's lifecycle: opened from the role panel and through the per-company list, no
// row (the company focused, the first key inserts), a current row with finished ones, a finished
// row, the inactive entity; the save committing the connection, the update error, and leaving.

#include "../partes.h"
#include "funcionario_acesso.h"
#include "funcionario_fixture.h"

#include "platform/db/errors.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <algorithm>

using namespace funcionariotest;

namespace {

// Drives the employee screen against a live database and reads back what reached the tables. A
// test stages rows with the fixture, opens the entity with abre and makes its checks in the lambda
// given to abreFuncionario, which runs while the screen is up. With no further argument the screen
// comes from the role panel; a number after the lambda goes through the per-company list. Answers
// to dialogs are queued before the action that raises them, and an open edit has to be cancelled,
// saved or answered for before the screen is left.
class FuncionarioLifecycleTest : public FuncionarioTest {};

}  // namespace

// Entity 700 has no employee row here, so the query opens empty: the company can be chosen, and
// there is nothing yet to save.
TEST_F(FuncionarioLifecycleTest, NoRowFocusesTheCompanyAndTheFirstKeyInserts)
{
    abre(700);
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        EXPECT_EQ(F_Entidade2_Funcionario, &t);
        EXPECT_TRUE(t.qryFuncionario->IsEmpty());
        EXPECT_TRUE(parte<tavro::ui::TDBEdit>(t, "dbeEmpresa")->isEnabled());
        EXPECT_TRUE(parte<QToolButton>(t, "sbPesquisaEmpresa")->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), parte<tavro::ui::TDBEdit>(t, "dbeEmpresa"));
        EXPECT_FALSE(t.B_Grava->isEnabled());
        EXPECT_FALSE(t.B_Novo->isVisible());
        EXPECT_FALSE(parte<tavro::ui::TTabSheet>(t, "tsFolhaPagamento")->TabVisible()) << "payroll switch off";
        // A real key press rather than a write to the field, because it is the typing that has to
        // move the empty dataset to dsInsert and switch the save button on.
        QTest::keyClicks(parte<tavro::ui::TDBEdit>(t, "dbeEmpresa"), QStringLiteral("1"));
        EXPECT_EQ(t.qryFuncionario->State(), dsInsert);
        // The first row takes the entity's own number, 700. Once that code is in use another one
        // is needed, as the test of the list's "Novo" shows.
        EXPECT_EQ(campo(t, "CODIGO_FUNCIONARIO")->AsInteger(), 700) << "the entity's first row";
        EXPECT_EQ(t.Caption(), QStringLiteral("Funcionário: 700 - JOAO DA SILVA"));
        EXPECT_TRUE(t.B_Grava->isEnabled());
        // Undoes the insert before leaving, as no answer is queued for a question about saving.
        t.qryFuncionario->Cancel();
        t.B_Sair->click();
    }));
    EXPECT_EQ(F_Entidade2_Funcionario, nullptr) << "cleared when the screen goes";
}

// The arguments of funcionario are the employee code, the entity, the company, the number shown in
// the list and, for a finished employment, the dismissal date. Row 702 has no date and is the
// current one. In company 1 the list offers 13 and hides 11, so 13 leads to row 702 and 12 to row
// 701.
TEST_F(FuncionarioLifecycleTest, TheCurrentRowComesFirstEditableAndTheFinishedOnesReadOnly)
{
    // The list shows one line per company, with its highest number: 13 in company 1, 12 in company 2.
    funcionario(700, 700, 1, 11, QStringLiteral("2020-03-31"));
    funcionario(701, 700, 2, 12, QStringLiteral("2022-06-30"));
    funcionario(702, 700, 1, 13);
    link(700, Papel::Funcionario);
    // With this switch on, the test enters through the list and the payroll tab is visible; the
    // last part sets it back to 0 and enters from the panel.
    config(QStringLiteral("utiliza_folha_pagamento"), 1);
    database->Commit();
    abre(700);
    // Through the list: "Altera" on the current row.
    ASSERT_TRUE(abreFuncionario(
        [&](Tela& t) {
            EXPECT_EQ(campo(t, "CODIGO_FUNCIONARIO")->AsInteger(), 702);
            EXPECT_EQ(t.qryFuncionario->State(), dsEdit) << "a current employment is edited at once";
            EXPECT_FALSE(parte<tavro::ui::TDBEdit>(t, "dbeEmpresa")->isEnabled()) << "the company of a stored row stays";
            EXPECT_TRUE(parte<tavro::ui::TDBEdit>(t, "dbeObjCusto")->isEnabled());
            EXPECT_TRUE(parte<tavro::ui::TTabSheet>(t, "tsFolhaPagamento")->TabVisible());
            EXPECT_EQ(t.Caption(), QStringLiteral("Funcionário: 702 - JOAO DA SILVA"));
            EXPECT_FALSE(t.B_Grava->isEnabled()) << "until the data change";
            // The row was in dsEdit already while the button was off, so it is the changed value,
            // not the dataset's state, that enables the save.
            define(t, "CNH", QStringLiteral("123"));
            EXPECT_TRUE(t.B_Grava->isEnabled());
            // Has to be queued before the click, since the question comes up while the click is
            // still running. The answer No drops the CNH just typed.
            dialogs.expect(QStringLiteral("Deseja gravar os dados?"), Button::No);
            t.B_Sair->click();
        },
        13));
    // Through the list on the finished row of 2022: read-only, closed without a question.
    ASSERT_TRUE(abreFuncionario(
        [&](Tela& t) {
            EXPECT_EQ(campo(t, "CODIGO_FUNCIONARIO")->AsInteger(), 701);
            // The lock is sampled on different kinds of control, an edit, a check box, the
            // situation group and a grid, as a lock that misses one kind would leave part of a
            // finished row open to change.
            EXPECT_FALSE(parte<tavro::ui::TDBEdit>(t, "dbeObjCusto")->isEnabled());
            EXPECT_FALSE(t.B_Grava->isEnabled());
            EXPECT_TRUE(t.B_Sair->isEnabled());
            EXPECT_FALSE(t.findChild<tavro::ui::TDBCheckBox*>(QStringLiteral("DBCheckBox52"))->isEnabled());
            EXPECT_FALSE(t.findChild<QWidget*>(QStringLiteral("dbrgSituacao"))->isEnabled());
            EXPECT_FALSE(parte<tavro::ui::TDBGrid>(t, "cxGrid1")->isEnabled());
            parte<tavro::ui::TPageControl>(t, "PageControl1")->SetActivePage(parte<tavro::ui::TTabSheet>(t, "tsDocumentos"));
            EXPECT_FALSE(t.findChild<QWidget*>(QStringLiteral("DBDateEdit1"))->isEnabled()) << "a tab change keeps it read-only";
            t.B_Sair->click();
        },
        12));
    // From the panel with the switch off: the first row of the query, the current one.
    config(QStringLiteral("utiliza_folha_pagamento"), 0);
    database->Commit();
    // This way in shows all three rows of the entity, not one per company. The order is 702, which
    // has no dismissal date, then 701 of 2022-06-30, ahead of 700 of 2020-03-31.
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        EXPECT_EQ(t.qryFuncionario->RecordCount(), 3);
        EXPECT_EQ(campo(t, "CODIGO_FUNCIONARIO")->AsInteger(), 702);
        EXPECT_EQ(t.qryFuncionario->State(), dsEdit);
        // The current row was put into edit on opening; the cancel brings it back to browsing, so
        // that the move to the next row has nothing to post.
        t.qryFuncionario->Cancel();
        t.qryFuncionario->Next();
        EXPECT_EQ(campo(t, "CODIGO_FUNCIONARIO")->AsInteger(), 701) << "latest dismissal next";
        t.B_Sair->click();
    }));
}

// Passing 0 instead of a list number asks for a new employment. Row 700 exists and must not be
// shown: the screen opens on an empty query even so, and typing the company starts the insert.
TEST_F(FuncionarioLifecycleTest, TheListsNovoOpensOnNoRow)
{
    funcionario(700, 700, 1, 11);
    link(700, Papel::Funcionario);
    config(QStringLiteral("utiliza_folha_pagamento"), 1);
    database->Commit();
    abre(700);
    ASSERT_TRUE(abreFuncionario(
        [&](Tela& t) {
            EXPECT_TRUE(t.qryFuncionario->IsEmpty()) << "company 543281 matches none";
            EXPECT_TRUE(parte<tavro::ui::TDBEdit>(t, "dbeEmpresa")->isEnabled());
            QTest::keyClicks(parte<tavro::ui::TDBEdit>(t, "dbeEmpresa"), QStringLiteral("2"));
            EXPECT_EQ(t.qryFuncionario->State(), dsInsert);
            // Tests just for a difference, because the data staged here do not fix which code the
            // new row gets.
            EXPECT_NE(campo(t, "CODIGO_FUNCIONARIO")->AsInteger(), 700) << "the entity has a row: a new code";
            t.qryFuncionario->Cancel();
            t.B_Sair->click();
        },
        0));
}

// Row 710 carries no dismissal date, so it would be editable by itself; what locks the screen is
// the INATIVO status of its entity.
TEST_F(FuncionarioLifecycleTest, AnInactiveEntityOpensWithOnlySair)
{
    entidade(710, QStringLiteral("F"), QStringLiteral("11144477735"), QStringLiteral("INATIVO"), 0);
    funcionario(710, 710, 1, 1);
    link(710, Papel::Funcionario);
    database->Commit();
    abre(710);
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        EXPECT_TRUE(t.B_Sair->isEnabled());
        EXPECT_FALSE(t.B_Grava->isEnabled());
        EXPECT_FALSE(parte<tavro::ui::TDBGrid>(t, "cxGrid1")->isEnabled());
        // The edit is tested for read-only here, where the finished row's test looks at whether
        // the same edit is enabled. The two locks are not interchangeable in a check.
        EXPECT_TRUE(parte<tavro::ui::TDBEdit>(t, "dbeObjCusto")->isReadOnly());
        EXPECT_FALSE(t.findChild<QToolButton*>(QStringLiteral("sbPesquisaObjCusto"))->isEnabled());
        EXPECT_FALSE(t.findChild<QWidget*>(QStringLiteral("dbrgSituacao"))->isEnabled());
        // Changing the tab must neither wake the buttons on the new page nor take B_Sair away,
        // which is the one way out left to the user.
        parte<tavro::ui::TPageControl>(t, "PageControl1")->SetActivePage(parte<tavro::ui::TTabSheet>(t, "tsDocumentos"));
        EXPECT_FALSE(t.findChild<QToolButton*>(QStringLiteral("btnSeguradora"))->isEnabled());
        EXPECT_TRUE(t.B_Sair->isEnabled());
        t.qryFuncionario->Cancel();
        t.B_Sair->click();
    }));
}

TEST_F(FuncionarioLifecycleTest, TheSaveCommitsTheConnectionWithTheEntitysPendingChange)
{
    abre(700);
    // No commit follows, so the new name can reach the committed read at the end only if the
    // screen's save commits the whole connection and not just its own row.
    exec(QStringLiteral("UPDATE tavro_ven.entidade SET fantasia = 'PENDENTE' WHERE id_entidade = 700"));
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        define(t, "CODIGO_EMPRESA", 1);
        define(t, "CNH", QStringLiteral("04512345678"));
        t.B_Grava->click();
        EXPECT_EQ(t.ModalResult(), tavro::ui::mrOk);
        // Once saved, the row counts as stored and its company is locked, just as when a stored
        // row is opened.
        EXPECT_FALSE(parte<tavro::ui::TDBEdit>(t, "dbeEmpresa")->isEnabled());
    }));
    // The three columns are joined into one text, and in PostgreSQL a null in any of them makes
    // the whole text null, so one comparison covers them all. The test never sets PR itself: it
    // has to be filled in on the way to the table.
    EXPECT_EQ(committed(QStringLiteral("SELECT cnh || '/' || tipo || '/' || codigo_empresa FROM tavro_rh.funcionario "
                                       "WHERE codigo_funcionario = 700"))
                  .toString(),
              QStringLiteral("04512345678/PR/1"));
    EXPECT_EQ(committed(QStringLiteral("SELECT fantasia FROM tavro_ven.entidade WHERE id_entidade = 700")).toString(),
              QStringLiteral("PENDENTE"));
    // No link was staged in this test, so the one found here was written by the save.
    EXPECT_EQ(links(700, Papel::Funcionario), 1);
}

TEST_F(FuncionarioLifecycleTest, AnUpdateErrorIsShownAndTheRowStaysInEdit)
{
    funcionario(700, 700, 1, 1);
    link(700, Papel::Funcionario);
    // Makes the database refuse the CNH, so that the failure comes back from the update itself and
    // not from a check made by the screen beforehand.
    recusaCnh();
    database->Commit();
    abre(700);
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        define(t, "CNH", QStringLiteral("X"));
        // The queued text is just the opening of the message, up to the carriage return; the
        // database's own words follow it and are looked for separately below.
        dialogs.expect(QStringLiteral("Erro durante a gravação dos dados.\r"), Button::OK);
        // The handler is called directly inside roda, whose false result tells that the save did
        // not run through.
        EXPECT_FALSE(roda([&] { t.B_GravaClick(nullptr); }));
        EXPECT_TRUE(dialogs.last().text.contains(QStringLiteral("CNH recusada pelo banco")));
        EXPECT_EQ(t.qryFuncionario->State(), dsEdit);
        EXPECT_NE(t.ModalResult(), tavro::ui::mrOk);
        t.qryFuncionario->Cancel();
        t.B_Sair->click();
    }));
    // The coalesce turns a null into '-', so the comparison tells an untouched column from one
    // that was written.
    EXPECT_EQ(committed(QStringLiteral("SELECT coalesce(cnh, '-') FROM tavro_rh.funcionario WHERE codigo_funcionario = 700"))
                  .toString(),
              QStringLiteral("-"));
}

TEST_F(FuncionarioLifecycleTest, LeavingAsksWhileTheCurrentRowIsEdited)
{
    funcionario(700, 700, 1, 1);
    funcionario(701, 700, 2, 2, QStringLiteral("2021-01-31"));
    link(700, Papel::Funcionario);
    database->Commit();
    // One answer to the question on leaving, whether the screen then closes, and the CNH found in
    // the table afterwards, with '-' for none.
    struct Caso {
        Button resposta;
        bool fecha;
        const char* cnh;  // stored afterwards
    };
    const Caso casos[] = {{Button::Yes, true, "777"}, {Button::No, true, "-"}, {Button::Cancel, false, "-"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(tavro::ui::buttonName(c.resposta).toStdString());
        // Each pass starts from an empty CNH. Without this, the 777 stored by the Yes pass would
        // still be there for No and Cancel, which both expect '-'.
        exec(QStringLiteral("UPDATE tavro_rh.funcionario SET cnh = NULL"));
        database->Commit();
        abre(700);
        ASSERT_TRUE(abreFuncionario([&](Tela& t) {
            define(t, "CNH", QStringLiteral("777"));
            dialogs.expect(QStringLiteral("Deseja gravar os dados?"), c.resposta);
            t.Close();
            EXPECT_EQ(t.isVisible(), !c.fecha);
            if (t.isVisible()) {
                EXPECT_EQ(t.qryFuncionario->State(), dsEdit) << "Cancel keeps the change";
                // Reached after the Cancel answer alone, when the screen is still open with 777
                // typed; undoing it here is why the table must still read '-'.
                t.qryFuncionario->Cancel();
            }
        }));
        EXPECT_EQ(committed(QStringLiteral("SELECT coalesce(cnh, '-') FROM tavro_rh.funcionario WHERE codigo_funcionario = 700"))
                      .toString(),
                  QString::fromLatin1(c.cnh));
    }
    // Yes with a refused save stays open with the row in edit.
    abre(700);
    // The deficiency flag is set without a type, which the save refuses. The two dialogs are
    // queued in the order they appear, the question first and the refusal second, and a refused
    // save must also stop the close.
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        define(t, "DEFICIENTE_FISICO", 1);
        dialogs.expect(QStringLiteral("Deseja gravar os dados?"), Button::Yes);
        dialogs.expect(QStringLiteral("Informar o Tipo da Deficiência !"), Button::OK);
        roda([&] { t.Close(); });
        EXPECT_TRUE(t.isVisible());
        EXPECT_EQ(t.qryFuncionario->State(), dsEdit);
        t.qryFuncionario->Cancel();
    }));
}

// With no current employment the panel opens on the finished row.
TEST_F(FuncionarioLifecycleTest, AFinishedRowClosesWithoutAsking)
{
    funcionario(701, 700, 2, 2, QStringLiteral("2021-01-31"));
    link(700, Papel::Funcionario);
    database->Commit();
    abre(700);
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        EXPECT_EQ(campo(t, "CODIGO_FUNCIONARIO")->AsInteger(), 701);
        // A finished row is in dsEdit as well, so the state alone cannot decide whether to ask on
        // leaving; the close below must go through with no question queued.
        EXPECT_EQ(t.qryFuncionario->State(), dsEdit) << "as shown";
        t.Close();
        EXPECT_FALSE(t.isVisible());
    }));
}

TEST_F(FuncionarioLifecycleTest, ClosingClosesTheRowAndItsLists)
{
    funcionario(701, 700, 2, 2, QStringLiteral("2021-01-31"));
    link(700, Papel::Funcionario);
    database->Commit();
    abre(700);
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        const std::pair<const char*, TQuery*> consultas[] = {{"cost objects", parte<TQuery>(t, "qryFuncObjCusto")},
                                                             {"subordinates", Acesso<Tela>::Subordinados(t).Query},
                                                             {"companies", Acesso<Tela>::Empresas(t).Query},
                                                             {"employee", t.qryFuncionario}};
        // The same queries are checked before and after the close, since a query that had never
        // been opened would pass the second loop for nothing.
        for (const auto& [nome, q] : consultas)
            EXPECT_TRUE(q->Active()) << nome;
        t.Close();
        for (const auto& [nome, q] : consultas)
            EXPECT_FALSE(q->Active()) << nome;
    }));
}

// An emptied code keeps its description, except on the fields that look up whatever the code
// holds (ledger account, FPAS, insurer): their description goes with the code.
TEST_F(FuncionarioLifecycleTest, AnEmptiedCodeKeepsItsDescriptionButOnTheFieldsWithoutTheNullTest)
{
    funcionario(701, 700, 2, 2);
    link(700, Papel::Funcionario);
    database->Commit();
    abre(700);
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        struct Caso {
            const char* edit;
            const char* codigo;
            const char* descricao;
            bool limpa;
        };
        const Caso casos[] = {
            {"DBEdit9", "CODIGO_BANCO", "NOME_BANCO", false},
            {"DBEdit4", "ID_TIPO_FUNCIONARIO", "DESCRICAO_TIPO_FUNCIONARIO", false},
            {"DBEdit2", "NUMERO_CONTA", "DESCRICAO_CONTA", true},
            {"DBEdit14", "CODIGO_FPAS", "DESCRICAO_FPAS", true},
            {"edtSeguradora", "ID_SEGURADORA", "NOME_SEGURADORA", true},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.edit);
            // The exits are meant to work on a row in edit, so a pass that finds another state
            // stops the test here.
            ASSERT_EQ(t.qryFuncionario->State(), dsEdit);
            // A known old description goes in first; without it, a kept description and an emptied
            // one would both read as empty.
            campo(t, c.descricao)->SetAsString(QStringLiteral("ANTIGA"));
            campo(t, c.codigo)->Clear();
            // Runs the exit by the name of its edit, so the check does not depend on where the
            // focus is or on which tab shows the edit.
            Acesso<Tela>::CampoExit(t, QString::fromLatin1(c.edit));
            EXPECT_EQ(campo(t, c.descricao)->AsString(), c.limpa ? QString() : QStringLiteral("ANTIGA"));
        }
        t.qryFuncionario->Cancel();
    }));
}

// The server ends the clerk's session while the link of a new employee is written, after the
// employee's own commit: the clerk reads the lost connection in Portuguese once per action, the
// save's and the close's (it reads the staff file again); the reload of the entity after the close
// is the rest of the action that opened the screen, which was told already.
TEST_F(FuncionarioLifecycleTest, ASessionEndedDuringTheLinkReadsAsOneLostConnectionPerAction)
{
    // The function ends its own database session. Termination is a signal sent to the backend, so
    // the sleep holds the insert back until it takes effect; without it the row might be written
    // first.
    exec(
        QStringLiteral("CREATE FUNCTION public.encerra_sessao() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                       "PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(30); RETURN NEW; END $$"));
    // Fires on the link's table alone, so the employee's own insert and commit go through before
    // the session ends.
    exec(
        QStringLiteral("CREATE TRIGGER encerra_sessao BEFORE INSERT ON tavro_ven.relacionamento_entidade FOR EACH ROW "
                       "EXECUTE FUNCTION public.encerra_sessao()"));
    database->Commit();
    abre(700);
    // The panel is worked by hand instead of through abreFuncionario, so that the dialogs can
    // still be checked after the click that opened the screen has returned.
    detalhe->rbTipos[int(Papel::Funcionario)]->setChecked(true);
    dialogs.expectForm(QStringLiteral("F_Entidade2_Funcionario"), [&](TForm& f) {
        auto& t = dynamic_cast<Tela&>(f);
        define(t, "CODIGO_EMPRESA", 1);
        define(t, "CNH", QStringLiteral("04512345678"));
        // The message must name the insert of the link, which proves that the loss struck there
        // and not at the employee's row.
        dialogs.expect(
            ConnectionLostText() + QStringLiteral("\nSQL: INSERT /*PRG #4375*/ INTO TAVRO_VEN.RELACIONAMENTO_ENTIDADE"),
            Button::OK);
        t.B_Grava->click();
        EXPECT_TRUE(dialogs.verify());
        // The clerk leaves the screen, its changes undone: one action.
        dialogs.expect(ConnectionLostText(), Button::OK);
        // The guard takes the cancel and the close as one action, so whichever of them meets the
        // dead connection, one message is expected.
        tavro::ui::guard(&t, [&] {
            if (t.qryFuncionario->State() != dsBrowse)
                t.qryFuncionario->Cancel();
            t.Close();
        });
    });
    detalhe->bbEditTipoEntidade->click();
    EXPECT_TRUE(dialogs.verify());
    // Counts over all dialogs seen, not just those still queued: one from the save and one from
    // the close make 2, and a third from the reload would fail the test.
    const auto perdida = std::count_if(dialogs.seen().begin(), dialogs.seen().end(),
                                       [](const auto& d) { return d.text.contains(ConnectionLostText()); });
    EXPECT_EQ(perdida, 2);
    // The employee was committed before the link; the link went with the session.
    EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_rh.funcionario WHERE id_entidade = 700")).toInt(), 1);
    EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_ven.relacionamento_entidade WHERE id_entidade = 700")).toInt(),
              0);
    // A new session for the fixture's end.
    QSqlDatabase sessao = QSqlDatabase::database(handle.connectionName, false);
    // The handle stands for the named connection itself, not for a copy, so closing and opening it
    // here gives the fixture a working session again.
    sessao.close();
    ASSERT_TRUE(sessao.open());
}
