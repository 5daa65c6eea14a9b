// Credit-limit change requests: the permission checked before anything is read, the period, the
// read-only approved request, the request raised for the customer screen, and the dialog's controls
// after a close that met a lost connection.

#include "../campos_vazios.h"
#include "entities/cadastros/u_solicita_limite_credito.h"
#include "fixture.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "support/fecho_detalhe.h"

#include <QApplication>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLabel>
#include <QSqlError>
#include <QSqlQuery>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

using namespace cadtest;
using tavro::ui::Button;
using tavro::ui::TForm;

namespace {

// Expected when the switch is off, and also when the switch is on but the user has no permission
// row at all.
const char* const kSemSwitch =
    "Atenção! Só é permitido utilizar esse programa se o Parâmetro de Vendas \"Ativar Controle "
    "de Análise de Crédito\" estiver marcado. Por favor, verifique!";
// Expected when the switch is on and the user's permission row exists with its right at 0.
const char* const kSemDireito =
    "Atenção! Usuário concectado não possui permissão para Solicitar Crédito! Por favor, "
    "verifique em Parâmetros de Vendas, abas Crédito e Cobrança, Análise de Crédito.";

// Seeds two customers and four requests, and collects the text of exceptions that reach the
// application handler. A test that provokes an error must check it and clear the list, or TearDown
// fails.
class LimiteTest : public CadastroTest {
protected:
    void SetUp() override
    {
        CadastroTest::SetUp();
        exec(
            "insert into tavro_fin.cliente (codigo_cliente, razao_social, nome_fantazia, tipo_pessoa, cgc, limite_pedido) "
            "values (10, 'CLIENTE DEZ', 'DEZ', 'J', '11444777000161', 500), (20, 'CLIENTE VINTE', 'VINTE', 'F', '52998224725', 0)");
        // The dates surround the period 10 to 12 March that lista() sets: request 1 is on its
        // first day, request 2 late on its last evening, request 3 on the morning after and
        // request 4 a week later. So the unfiltered list holds 2 rows.
        exec(
            "insert into tavro_fin.limite_solicitacao (id_limite_solicitacao, codigo_cliente, data, usuario, valor_solicitado, "
            "situacao, origem) values "
            "(1, 10, timestamp '2026-03-10 09:00', 'ANA', 1000, 'P', 'MA'),"
            "(2, 20, timestamp '2026-03-12 23:30', 'ANA', 2000, 'A', 'TE'),"
            "(3, 10, timestamp '2026-03-13 08:00', 'ANA', 3000, 'P', 'MA'),"
            "(4, 20, timestamp '2026-03-20 08:00', 'ANA', 4000, 'P', 'MA')");
        exec("insert into tavro_ven.parametros (codigo_empresa) values (1) on conflict do nothing");
        // The next number drawn is 101, well clear of the seeded ids 1 to 4, so
        // "id_limite_solicitacao > 4" picks out the requests a test has raised.
        exec("select setval('tavro_fin.sq_limite_solicitacao', 100)");
        tavro::ui::Application().OnException = [this](QObject*, const std::exception& e) {
            errors << tavro::ui::exceptionText(e);
        };
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it is taken out before the fixture goes away.
        tavro::ui::Application().OnException = nullptr;
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        CadastroTest::TearDown();
    }
    // Sets the sales switch and the user's right afresh, deleting earlier permission rows so that
    // calls in a loop don't build on each other. With linha false the user is left with no row,
    // which is a different case from a right of 0.
    void permitir(int ativo, int direito, bool linha = true)
    {
        exec(QStringLiteral("update tavro_ven.parametros set ativar_controle_anali_credito = %1").arg(ativo));
        exec("delete from tavro_ven.permissao_analise_credito");
        if (linha)
            exec(QStringLiteral("insert into tavro_ven.permissao_analise_credito values (1, upper(session_user), %1)")
                     .arg(direito));
    }
    // Returns the list with its period fixed but not yet opened: the caller runs FormShow, after
    // scripting any box it will raise.
    std::unique_ptr<TF_Solicita_Alteracao_Limite_Credito> lista()
    {
        std::unique_ptr<TF_Solicita_Alteracao_Limite_Credito> l(TForm::Create<TF_Solicita_Alteracao_Limite_Credito>(nullptr));
        l->edtDataInicial->setDate(QDate(2026, 3, 10));
        l->edtDataFinal->setDate(QDate(2026, 3, 12));
        return l;
    }
    QStringList errors;
};

}  // namespace

TEST_F(LimiteTest, PermissionIsCheckedBeforeAnythingIsRead)
{
    struct Row {
        const char* name;
        int ativo;
        int direito;
        bool linha;
        const char* message;
    };
    // A missing row gives the same message as the switch being off; only an existing row with
    // right 0 gives the other one. A null message marks the case that must open.
    const Row rows[] = {{"switch off", 0, 1, true, kSemSwitch},
                        {"no permission row", 1, 1, false, kSemSwitch},
                        {"no right", 1, 0, true, kSemDireito},
                        {"allowed", 1, 1, true, nullptr}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        permitir(r.ativo, r.direito, r.linha);
        auto l = lista();
        // The box is raised inside FormShow, so its answer has to be scripted before that call.
        if (r.message)
            dialogs.expect(QString::fromUtf8(r.message), Button::OK);
        l->FormShow(l.get());
        // A refusal must leave the table closed, which shows that no request was read.
        EXPECT_EQ(l->MainTable->Active(), r.message == nullptr);
        // Checked in each round, so a box that never came is reported under its own case.
        dialogs.verify();
    }
}

TEST_F(LimiteTest, PeriodIncludesTheFinalDayAndCustomerZeroIsAll)
{
    permitir(1, 1);
    auto l = lista();
    l->FormShow(l.get());
    EXPECT_EQ(l->MainTable->RecordCount(), 2);  // requests 1 and 2 (the final day's evening included)
    // Of requests 1 and 2 in the period, only request 2 belongs to customer 20, hence the single
    // row.
    l->edtCliente->setValue(20);
    l->B_Localiza->click();
    EXPECT_EQ(l->MainTable->RecordCount(), 1);
    EXPECT_EQ(l->lblCliente->text(), "CLIENTE VINTE");
    // An unknown code is refused with a box and falls back to 0, which stands for all customers,
    // and the label follows.
    l->edtCliente->setValue(99);
    dialogs.expect("Cliente não Cadastrado no Sistema!", Button::OK);
    l->edtClienteExit(l->edtCliente);
    EXPECT_EQ(l->edtCliente->value(), 0);
    EXPECT_EQ(l->lblCliente->text(), "< Todos >");

    // A pending request is drawn in red; the selected row white on navy.
    tavro::ui::TCellDraw cell;
    cell.Value = [](const QString&) { return QVariant(QStringLiteral("Pendente")); };
    EstiloLinhaSolicitacao(cell);
    EXPECT_EQ(cell.TextColor, QColor(Qt::red));
    // The row is still pending here, so this shows that selection wins over the red of a pending
    // request.
    cell.Selected = true;
    EstiloLinhaSolicitacao(cell);
    EXPECT_EQ(cell.TextColor, QColor(Qt::white));
    EXPECT_EQ(cell.Background, QColor(0x0A, 0x24, 0x6A));
    // The same navy as a single number with red in the lowest byte: 10 + 36 * 256 + 106 * 65536 =
    // 6956042.
    EXPECT_EQ(cell.Background.red() + cell.Background.green() * 256 + cell.Background.blue() * 65536, 6956042);
}

TEST_F(LimiteTest, AnEmptiedCustomerCodeLeavesNoNameOfAnotherCustomer)
{
    permitir(1, 1);
    auto l = lista();
    l->FormShow(l.get());
    // The list's filter: an emptied whole number goes back to the code it held, its name with it.
    l->edtCliente->setValue(20);
    l->edtClienteExit(l->edtCliente);
    ASSERT_EQ(l->lblCliente->text(), "CLIENTE VINTE");
    QTest::keyClick(l->edtCliente, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(l->edtCliente, Qt::Key_Backspace);
    // The focus event is sent by hand, so the edit is left, and its value settled, without
    // depending on the window really having the focus.
    QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(l->edtCliente, &saida);
    EXPECT_EQ(l->edtCliente->value(), 20);
    EXPECT_EQ(l->lblCliente->text(), "CLIENTE VINTE");

    // The request's customer: a code with no customer empties the document and both names.
    dialogs.expectForm("Detalhes Solicitação de Limite de Crédito", [&](TForm& f) {
        auto* d = l->Detalhe;
        d->MainTable->FieldByName("CODIGO_CLIENTE")->SetAsFloat(10);
        // Called directly to run the customer lookup for code 10, so the fields checked below
        // start filled and their emptying can be seen.
        d->DBE_CodigoExit(d->DBE_Codigo);
        ASSERT_EQ(d->MainTable->FieldByName("RAZAO_SOCIAL")->AsString(), "CLIENTE DEZ");
        // Each entry names the edit, its field and a dependent field that must end up empty once
        // the code is emptied.
        campostest::EsvaziaTodos(f, {{"DBE_Codigo", "CODIGO_CLIENTE", "CGC", campostest::Limpa},
                                     {"DBE_Codigo", "CODIGO_CLIENTE", "RAZAO_SOCIAL", campostest::Limpa},
                                     {"DBE_Codigo", "CODIGO_CLIENTE", "NOME_FANTAZIA", campostest::Limpa}});
        // The new request is cancelled before the close, so the dialog has no changes to ask about
        // and the count stays at the 4 seeded rows.
        d->MainTable->Cancel();
        d->B_Sair->click();
    });
    l->B_Novo->click();
    EXPECT_TRUE(dialogs.verify());
    EXPECT_EQ(count("tavro_fin.limite_solicitacao"), 4);
}

TEST_F(LimiteTest, ApprovedRequestIsReadOnlyAndNetworkColumnFollowsHeadOffice)
{
    permitir(1, 1);
    auto l = lista();
    l->FormShow(l.get());
    // Request 2 is approved and belongs to customer 20, a person of type 'F' with no head office:
    // hence the locked controls, the CPF label and the hidden network label.
    ASSERT_TRUE(l->MainTable->Locate("ID_LIMITE_SOLICITACAO", 2));
    dialogs.expectForm("Detalhes Solicitação de Limite de Crédito", [&](TForm&) {
        auto* d = l->Detalhe;
        EXPECT_FALSE(d->DBE_LimiteSolicitado->isEnabled());
        EXPECT_FALSE(d->B_Grava->isEnabled());
        EXPECT_FALSE(d->DBE_Codigo->isEnabled());
        EXPECT_EQ(d->LBL_CNPJ->text(), "CPF ");
        EXPECT_FALSE(d->LBL_Rede->isVisibleTo(d));
        d->B_Sair->click();
    });
    l->B_Altera->click();
    // Giving customer 10 a head office is what makes the network label appear when the dialog
    // opens again on request 1.
    exec("update tavro_fin.cliente set cgc_matriz = '11444777000161' where codigo_cliente = 10");
    exec("insert into pkg_cliente.credito_cliente values (10, 800, 100, 50, 'EM DIA')");
    ASSERT_TRUE(l->MainTable->Locate("ID_LIMITE_SOLICITACAO", 1));
    dialogs.expectForm("Detalhes Solicitação de Limite de Crédito", [&](TForm&) {
        auto* d = l->Detalhe;
        EXPECT_TRUE(d->DBE_LimiteSolicitado->isEnabled());
        EXPECT_EQ(d->DBT_Situacao->styleSheet(), "color: red");
        EXPECT_TRUE(d->LBL_Rede->isVisibleTo(d));
        EXPECT_EQ(d->DBT_Dias->text(), "EM DIA");
        EXPECT_EQ(d->ColunaCliente[5]->text(), "650,00");  // 800 + 0 - 100 - 50
        d->B_Sair->click();
    });
    l->B_Altera->click();
}

TEST_F(LimiteTest, DadosClienteRaisesARequestOfOriginES)
{
    permitir(1, 1);
    auto l = lista();
    // The dialog is reached through its global, as a caller outside the list would do; the list is
    // kept alive because the dialog is its Detalhe.
    auto* d = F_Solicita_Alteracao_Limite_Credito_Detalhe;
    ASSERT_EQ(d, l->Detalhe);
    // The steps are scripted first and run while DadosCliente has the dialog open. The customer
    // comes from the caller, so code and search button must be locked.
    dialogs.expectForm("Detalhes Solicitação de Limite de Crédito", [&](TForm&) {
        EXPECT_FALSE(d->DBE_Codigo->isEnabled());
        EXPECT_FALSE(d->B_ProcuraCliente->isEnabled());
        EXPECT_EQ(d->MainTable->FieldByName("RAZAO_SOCIAL")->AsString(), "CLIENTE DEZ");
        d->MainTable->FieldByName("VALOR_SOLICITADO")->SetAsFloat(7500);
        d->MainTable->FieldByName("MOTIVO")->SetAsString("AUMENTO DE COMPRAS");
        d->B_Grava->click();
    });
    d->DadosCliente("ES", 10);
    // The expected text joins origin ES, situation P and customer 10 into "ESP10", then the amount
    // with two decimals and the reason.
    EXPECT_EQ(value("select origem || situacao || codigo_cliente || '|' || valor_solicitado || '|' || motivo "
                    "from tavro_fin.limite_solicitacao where id_limite_solicitacao > 4")
                  .toString(),
              "ESP10|7500.00|AUMENTO DE COMPRAS");
    EXPECT_EQ(
        value("select usuario = upper(session_user) from tavro_fin.limite_solicitacao where id_limite_solicitacao > 4").toBool(),
        true);

    // Refused users get the message and no dialog.
    permitir(0, 0);
    dialogs.expect(QString::fromUtf8(kSemSwitch), Button::OK);
    d->DadosCliente("ES", 10);
    // The 4 seeded requests and the one saved above; the refused call added none.
    EXPECT_EQ(count("tavro_fin.limite_solicitacao"), 5);
}

TEST_F(LimiteTest, TheDialogClosedAfterALostConnectionOpensAgainWithItsControlsEnabled)
{
    permitir(1, 1);
    auto l = lista();
    auto* d = l->Detalhe;
    // The backend is ended from a second session, which survives to report the result. The pid is
    // read while the first connection still answers.
    QSqlDatabase segunda = db->open(handle.connectionName + QStringLiteral("_2"));
    const int pid = backendPid();
    const QString pergunta = QStringLiteral("Dados alterados. Deseja gravar o registro?");
    dialogs.expectForm("Detalhes Solicitação de Limite de Crédito", [&](TForm&) {
        d->MainTable->FieldByName("VALOR_SOLICITADO")->SetAsFloat(7500);
        QSqlQuery q(segunda);
        // The second argument makes PostgreSQL wait up to 10000 ms for the backend to end, so the
        // save that follows is sure to meet a dead connection.
        EXPECT_TRUE(q.exec(QStringLiteral("select pg_terminate_backend(%1, 10000)").arg(pid)))
            << q.lastError().text().toStdString();
        // The save meets the loss: the request stays as typed, its customer still locked.
        dialogs.expect(pergunta, Button::Yes);
        d->B_Sair->click();
        EXPECT_TRUE(dialogs.verify());
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->MainTable->FieldByName("VALOR_SOLICITADO")->AsFloat(), 7500);
        EXPECT_FALSE(d->DBE_Codigo->isEnabled());
        EXPECT_FALSE(d->B_ProcuraCliente->isEnabled());
        // Answering "Não" needs no write, so the dialog can close although the connection is still
        // lost.
        dialogs.expect(pergunta, Button::No);
        d->B_Sair->click();
        EXPECT_FALSE(d->isVisible());
    });
    d->DadosCliente("ES", 10);
    EXPECT_TRUE(dialogs.verify());
    // Exactly one error: the failed save reports the loss, and the close without saving reports
    // nothing more.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().startsWith(ConnectionLostText())) << errors.front().toStdString();
    errors.clear();
    // Passing false fetches the connection without opening it. Closing and reopening it under the
    // same name gives the fixture a live session again for the count below and for the next
    // dialog.
    QSqlDatabase sessao = QSqlDatabase::database(handle.connectionName, false);
    sessao.close();
    ASSERT_TRUE(sessao.open());
    EXPECT_EQ(count("tavro_fin.limite_solicitacao"), 4);

    // Opened again for a new request: the controls the customer's request had locked are back.
    dialogs.expectForm("Detalhes Solicitação de Limite de Crédito", [&](TForm&) {
        // The casts give the list one element type, which the braces need in order to hold
        // different widget classes.
        for (QWidget* w : {static_cast<QWidget*>(d->DBE_Codigo), static_cast<QWidget*>(d->B_ProcuraCliente),
                           static_cast<QWidget*>(d->B_Novo), static_cast<QWidget*>(d->DBE_LimiteSolicitado)})
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(d->Novo1->isEnabled());
        d->MainTable->Cancel();
        d->B_Sair->click();
    });
    l->B_Novo->click();
    EXPECT_TRUE(dialogs.verify());
}

// A customer code its field refuses, at the dialog's close: one box, the dialog stays with the code
// in its edit and nothing is stored. Mended, the close asks: "Sim" stores the request, "Não" leaves
// without it.
TEST_F(LimiteTest, ACodeRefusedAtTheCloseKeepsTheDialogUntilItIsMended)
{
    permitir(1, 1);
    auto l = lista();
    l->FormShow(l.get());
    auto* d = l->Detalhe;
    // Each case pairs a way of closing the dialog with an answer to the save question.
    for (const auto& c : tavro::test::kFechosDetalhe) {
        SCOPED_TRACE(c.nome);
        // Removes what an earlier case stored, so the count of 4 inside the dialog holds in each
        // round.
        exec("delete from tavro_fin.limite_solicitacao where id_limite_solicitacao > 4");
        dialogs.expectForm("Detalhes Solicitação de Limite de Crédito", [&](TForm&) {
            auto fecha = [&] { tavro::test::FechaDetalhe(*d, c.sair); };
            d->DBE_Codigo->setFocus();
            d->DBE_Codigo->selectAll();
            QTest::keyClicks(d->DBE_Codigo, "abc");
            // No question is scripted for this first close: the refused code must end in one
            // collected error before the dialog asks about saving.
            fecha();
            EXPECT_TRUE(d->isVisible());
            ASSERT_EQ(errors.size(), 1) << errors.join('|').toStdString();
            EXPECT_TRUE(errors.front().contains("abc")) << errors.front().toStdString();
            // Cleared here, since the error was expected and both the next round and TearDown look
            // at the same list.
            errors.clear();
            EXPECT_EQ(d->DBE_Codigo->text(), "abc");
            EXPECT_EQ(count("tavro_fin.limite_solicitacao"), 4);
            d->DBE_Codigo->selectAll();
            QTest::keyClicks(d->DBE_Codigo, "20");
            d->MainTable->FieldByName("VALOR_SOLICITADO")->SetAsFloat(900);
            // Scripted only once the code is mended, because only the second close may ask.
            dialogs.expect("Dados alterados. Deseja gravar o registro?", c.resposta);
            fecha();
            EXPECT_FALSE(d->isVisible());
        });
        l->B_Novo->click();
        EXPECT_TRUE(dialogs.verify());
        // string_agg over no rows is null, which coalesce turns into "-". So "Sim" must give
        // "20:900.00", and "Não" must give "-".
        EXPECT_EQ(value("select coalesce(string_agg(concat(codigo_cliente, ':', valor_solicitado), ','), '-') from "
                        "tavro_fin.limite_solicitacao where id_limite_solicitacao > 4")
                      .toString()
                      .toStdString(),
                  c.resposta == Button::Yes ? "20:900.00" : "-");
    }
}
