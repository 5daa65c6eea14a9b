// The supplier's ledger accounts: the automatic analytic account's panel, its synthetic account and
// "Confirma", the own account, the accounts per company in the grid, the accounts per entry
// category and their dialog, and the entity's bank accounts.

#include "../partes.h"
#include "fornecedor_acesso.h"
#include "fornecedor_fixture.h"

#include "entities/fornecedor/dialogos/u_entidade2_fornecedor_conta_categoria.h"
#include "framework/c_detail_grid5.h"
#include "platform/core/exceptions.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/forms.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace fornecedortest;
using tavro::ui::MsgKind;

namespace {

// Adds to the supplier fixture the accounts and entry categories these tests need, switches for
// the automatic account, and shortcuts to the grid of accounts per company.
class FornecedorContabilidadeTest : public FornecedorTest {
protected:
    // Replaced in SetUp by the company the session reports, so that parameter rows are written for
    // the company the screen works in.
    int empresa = 1;
    void SetUp() override
    {
        FornecedorTest::SetUp();
        empresa = value(QStringLiteral("SELECT pkg_tavro.get_empresa()")).toInt();
        // An inactive synthetic account 22 with its child, the categories of the notes of entry.
        exec(QStringLiteral(
            "INSERT INTO tavro_fis.conta_contabil (codigo_conta_contabil, conta, descricao, ativa, codigo_conta_pai, "
            "classificacao, tipo_classificacao, codigo_empresa) VALUES "
            "(510, '22', 'ANTIGAS', 0, NULL, '2.2', 'P', 1), (511, '2201', 'ANTIGA 1', 1, 510, '2.2.01', 'P', 1)"));
        // No column list is given, so the values must follow the table's column order. Category 3
        // has 0 as its last value and is the one the category dialog refuses as inactive.
        exec(QStringLiteral(
            "INSERT INTO tavro_mat.categoria_nota_entrada VALUES (1, 'REVENDA', 1), (2, 'USO E CONSUMO', 1), (3, 'EXTINTA', 0)"));
        database->Commit();
    }
    // The company group enabled for automatic accounts of the type given.
    void grupoHabilitado(const char* tipo = "P")
    {
        // Inserts or updates, so it works whether or not the company already has a parameter row.
        // The second arg call fills both places of %2. Nothing is committed here: the caller does
        // it, directly or through existente().
        exec(QStringLiteral(
                 "INSERT INTO tavro_fis.parametros (codigo_empresa, criar_conta_analit_fornecedor, utiliza_contas_analiticas, "
                 "tipo_classificacao_fornec) VALUES (%1, 1, 1, '%2') ON CONFLICT (codigo_empresa) DO UPDATE SET "
                 "criar_conta_analit_fornecedor = 1, utiliza_contas_analiticas = 1, tipo_classificacao_fornec = '%2'")
                 .arg(empresa)
                 .arg(QString::fromLatin1(tipo)));
        // The group: the company and its branch company 2.
        exec(QStringLiteral("INSERT INTO tavro_fis.filial VALUES (%1, 2) ON CONFLICT DO NOTHING").arg(empresa));
    }
    // Creates supplier 500, with extra columns when given, commits and then points the fixture at
    // it. The commit also takes along whatever the test seeded before the call, such as the rows
    // of grupoHabilitado().
    void existente(const QString& colunas = {}, const QString& valores = {})
    {
        fornecedor(500, colunas, valores);
        database->Commit();
        abre(500);
    }
    // Finds a grid column by its field name, case-sensitively, so that a test does not depend on
    // the column order. The result is null when no column shows that field.
    static tavro::ui::TColumn* coluna(Tela& t, const char* campo)
    {
        auto* g = Acesso<Tela>::ContasEmpresa(t).Grade;
        for (int i = 0; i < g->ColumnCount(); ++i)
            if (g->Columns(i)->FieldName == QLatin1String(campo))
                return g->Columns(i);
        return nullptr;
    }
    // Gives a field of the current row of the accounts per company, including a row still being
    // inserted.
    static TField* empresaCampo(Tela& t, const char* nome)
    {
        return Acesso<Tela>::ContasEmpresa(t).Query->FieldByName(QString::fromLatin1(nome));
    }
};

}  // namespace

// Opens the same supplier three times: without parameters the panel is hidden, with the group
// enabled it is shown and usable, and once the supplier has an account in the company it is still
// shown but its controls are disabled.
TEST_F(FornecedorContabilidadeTest, TheAutomaticAccountPanelIsHiddenShownAndDisabled)
{
    existente();
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        mostraAba(t, parte<tavro::ui::TTabSheet>(t, "tsContabilidade"));
        // Visibility is asked relative to the tab, so the answer is about the panel itself and not
        // about whether the screen's window is on display.
        EXPECT_FALSE(
            parte<QWidget>(t, "Pnl_ContaAnaliticaAutomatica")->isVisibleTo(parte<tavro::ui::TTabSheet>(t, "tsContabilidade")))
            << "no group enabled";
    }));
    grupoHabilitado();
    database->Commit();
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        mostraAba(t, parte<tavro::ui::TTabSheet>(t, "tsContabilidade"));
        EXPECT_TRUE(
            parte<QWidget>(t, "Pnl_ContaAnaliticaAutomatica")->isVisibleTo(parte<tavro::ui::TTabSheet>(t, "tsContabilidade")));
        // The casts give the braced list one element type; a line edit pointer and a tool button
        // pointer would not deduce to a common one.
        for (QWidget* w : {static_cast<QWidget*>(parte<QLineEdit>(t, "Edt_ContaSintetica")),
                           static_cast<QWidget*>(parte<QToolButton>(t, "SpB_ContaSintetica")),
                           static_cast<QWidget*>(parte<QToolButton>(t, "SpB_ConfirmaContaAnalitica"))})
            EXPECT_TRUE(w->isEnabled());
    }));
    // Gives supplier 500 the account with code 501 in the session's company, which is the state
    // that disables the controls.
    exec(QStringLiteral("INSERT INTO tavro_fis.parametro_fornecedor VALUES (1, 500, %1, 501)").arg(empresa));
    database->Commit();
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        mostraAba(t, parte<tavro::ui::TTabSheet>(t, "tsContabilidade"));
        EXPECT_TRUE(
            parte<QWidget>(t, "Pnl_ContaAnaliticaAutomatica")->isVisibleTo(parte<tavro::ui::TTabSheet>(t, "tsContabilidade")));
        for (QWidget* w : {static_cast<QWidget*>(parte<QLineEdit>(t, "Edt_ContaSintetica")),
                           static_cast<QWidget*>(parte<QToolButton>(t, "SpB_ContaSintetica")),
                           static_cast<QWidget*>(parte<QToolButton>(t, "SpB_ConfirmaContaAnalitica"))})
            EXPECT_FALSE(w->isEnabled()) << "the supplier has an account of the company";
    }));
}

// Runs the field's exit handler over a table of accounts and checks four things for each: the
// message, how the handler ended, the kind of message and the description label.
TEST_F(FornecedorContabilidadeTest, TheSyntheticAccountsExitRefusesAndWarnsOfAnotherType)
{
    grupoHabilitado();
    existente();
    // The message decides the rest of the expectation: when it is empty the handler must end
    // normally, otherwise it must abort after a warning.
    struct Caso {
        const char* conta;
        QString mensagem;  // empty: accepted
        QString rotulo;
    };
    // Account 22 is inactive but has the child 2201, so it is refused for being inactive and not
    // for lacking children. Account 31 is synthetic but of the expense type, while
    // grupoHabilitado() set the parameter to 'P', which the message names "Passivo". Account 21
    // passes.
    const Caso casos[] = {
        {"9999", QStringLiteral("Atenção! Conta não cadastrada."), QString()},
        {"22", QStringLiteral("Atenção! Conta cadastrada e não ativa."), QString()},
        {"2101", QStringLiteral("Atenção! A conta não é Sintética."), QString()},
        {"31",
         QStringLiteral(
             "Atenção! O Tipo da Conta Sintética Informada \"Despesas\" não é o mesmo tipo de conta parametrizado em Parâmetros "
             "Contábil, Aba Contas Contábeis/Conta Analítica Automática/Fornecedor \"Passivo\"."),
         QString()},
        {"21", QString(), QStringLiteral("FORNECEDORES")},
    };
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        mostraAba(t, parte<tavro::ui::TTabSheet>(t, "tsContabilidade"));
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.conta);
            // Old text is put in the label so that both outcomes show: a refusal must clear it,
            // and an accepted account must replace it with its description.
            parte<QLabel>(t, "Lbl_ContaAnalitica")->setText(QStringLiteral("ANTES"));
            parte<QLineEdit>(t, "Edt_ContaSintetica")->setText(QString::fromLatin1(c.conta));
            if (!c.mensagem.isEmpty())
                dialogs.expect(c.mensagem, Button::OK);
            // As used in these tests, falha gives an empty string when the handler ends normally,
            // "<abort>" for the silent abort, and the error's text for another exception.
            const QString erro =
                falha([&] { Acesso<Tela>::Edt_ContaSinteticaExit(t, parte<QLineEdit>(t, "Edt_ContaSintetica")); });
            EXPECT_TRUE(dialogs.verify());
            EXPECT_EQ(erro, c.mensagem.isEmpty() ? QString() : QStringLiteral("<abort>"));
            if (!c.mensagem.isEmpty()) {
                EXPECT_EQ(dialogs.last().kind, MsgKind::Warning);
            }
            EXPECT_EQ(parte<QLabel>(t, "Lbl_ContaAnalitica")->text(), c.rotulo);
        }
    }));
}

// Walks the confirm button through its outcomes on one open screen: no synthetic account, the
// question declined, the question accepted. It then checks what was committed and the state the
// screen is left in.
TEST_F(FornecedorContabilidadeTest, ConfirmaDeclinedAcceptedAndCommittedThenTheRowReloaded)
{
    grupoHabilitado();
    existente();
    // The new account's number is the synthetic account followed by the supplier's code: 21 and
    // 500 give 21500. Counting on the second connection proves a commit, which a read on the
    // host's session could not.
    auto criadas = [this] {
        return committed(QStringLiteral("SELECT count(*) FROM tavro_fis.conta_contabil WHERE conta = '21500'")).toInt();
    };
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        mostraAba(t, parte<tavro::ui::TTabSheet>(t, "tsContabilidade"));
        // Without a synthetic account.
        dialogs.expect(QStringLiteral("Conta Sintética não foi informada. Por Favor Verifique."), Button::OK);
        // A synthetic account that was not given ends in the silent abort, unlike a declined
        // question, which ends normally.
        EXPECT_EQ(falha([&] { Acesso<Tela>::SpB_ConfirmaContaAnaliticaClick(t, nullptr); }), QStringLiteral("<abort>"));
        parte<QLineEdit>(t, "Edt_ContaSintetica")->setText(QStringLiteral("21"));
        dialogs.expect(QStringLiteral("Deseja incluir Conta Contábil Automaticamente?"), Button::No);
        EXPECT_EQ(falha([&] { Acesso<Tela>::SpB_ConfirmaContaAnaliticaClick(t, nullptr); }), QString());
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(criadas(), 0);
        // The two boxes are answered in the order queued: first the question, then the notice of
        // success.
        dialogs.expect(QStringLiteral("Deseja incluir Conta Contábil Automaticamente?"), Button::Yes);
        dialogs.expect(QStringLiteral("Processo realizado com sucesso."), Button::OK);
        EXPECT_EQ(falha([&] { Acesso<Tela>::SpB_ConfirmaContaAnaliticaClick(t, nullptr); }), QString());
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(criadas(), 1) << "committed: the second connection sees it";
        // Number and description are read from the supplier's reloaded row; the test typed
        // neither, just the synthetic 21.
        EXPECT_EQ(texto(t, "CONTA"), QStringLiteral("21500"));
        EXPECT_EQ(texto(t, "DESCRICAO_CONTA"), QStringLiteral("FRIGORIFICO SERRANO LTDA"));
        // Confirming also produced a row in the list of accounts per company, and that row is what
        // disables the button checked next.
        EXPECT_EQ(Acesso<Tela>::ContasEmpresa(t).Query->RecordCount(), 1);
        EXPECT_FALSE(parte<QToolButton>(t, "SpB_ConfirmaContaAnalitica")->isEnabled());
        // The reloaded row is left in edit: the close asks.
        EXPECT_EQ(parte<TQuery>(t, "qryFornecedor")->State(), dsEdit);
        // Queued as the lambda's last step because the screen closes after the lambda returns; for
        // the same reason the check that it was asked stands outside.
        dialogs.expect(QStringLiteral("Deseja gravar os dados?"), Button::No);
    }));
    EXPECT_TRUE(dialogs.verify());
    // Both joins go through the same account code, so a row comes back when the supplier's own
    // account and its account for the company are one and the same. Answering No at the close did
    // not undo it.
    EXPECT_EQ(stored(QStringLiteral("SELECT cc.conta || '|' || p.codigo_empresa FROM tavro_mat.fornecedor f "
                                    "JOIN tavro_fis.conta_contabil cc ON cc.codigo_conta_contabil = f.codigo_conta_contabil "
                                    "JOIN tavro_fis.parametro_fornecedor p ON p.codigo_conta_contabil = cc.codigo_conta_contabil "
                                    "WHERE f.id_entidade = 500")),
              QStringLiteral("21500|%1").arg(empresa));
}

// Covers a supplier that already has an account: declining the replacement must create nothing,
// and an error from the database function must reach the user with its cause.
TEST_F(FornecedorContabilidadeTest, ConfirmaWithALinkedAccountAsksToReplaceAndAFailingFunctionIsNamed)
{
    grupoHabilitado();
    // The two 501s are different things: the first is the supplier, the second the code of account
    // 2101, linked to it from the start.
    fornecedor(501, QStringLiteral("codigo_conta_contabil"), QStringLiteral("501"));
    database->Commit();
    abre(501);
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        mostraAba(t, parte<tavro::ui::TTabSheet>(t, "tsContabilidade"));
        parte<QLineEdit>(t, "Edt_ContaSintetica")->setText(QStringLiteral("21"));
        dialogs.expect(QStringLiteral("Deseja incluir Conta Contábil Automaticamente?"), Button::Yes);
        // Declining this second question aborts the handler, whereas declining the first one ends
        // it normally.
        dialogs.expect(QStringLiteral("Já existe Conta Contábil vinculada a este Fornecedor! Deseja substituir?"), Button::No);
        EXPECT_EQ(falha([&] { Acesso<Tela>::SpB_ConfirmaContaAnaliticaClick(t, nullptr); }), QStringLiteral("<abort>"));
        EXPECT_TRUE(dialogs.verify());
        // Read on the host's own session, so an account created but not yet committed would be
        // counted too. 21501 is the synthetic 21 followed by supplier 501.
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_fis.conta_contabil WHERE conta = '21501'")).toInt(), 0);
        // A synthetic account the function does not find.
        parte<QLineEdit>(t, "Edt_ContaSintetica")->setText(QStringLiteral("77"));
        // Setting the text does not run the field's exit handler, which would have refused an
        // unknown account, so 77 gets as far as the function.
        dialogs.expect(QStringLiteral("Deseja incluir Conta Contábil Automaticamente?"), Button::Yes);
        dialogs.expect(QStringLiteral("Já existe Conta Contábil vinculada a este Fornecedor! Deseja substituir?"), Button::Yes);
        // This is an error with a text and not the silent abort, so the message itself comes back.
        const QString erro = falha([&] { Acesso<Tela>::SpB_ConfirmaContaAnaliticaClick(t, nullptr); });
        EXPECT_TRUE(dialogs.verify());
        // The fixed beginning and the account number are checked, leaving the wording in between
        // free.
        EXPECT_TRUE(erro.startsWith(QStringLiteral("Ocorreu erro ao incluir Conta Contábil Automaticamente \r")))
            << erro.toStdString();
        EXPECT_TRUE(erro.contains(QStringLiteral("77"))) << erro.toStdString();
        // In PostgreSQL a failed statement leaves the transaction refusing further ones until it
        // is rolled back. Cancelling the supplier's pending updates comes next, so that leaving
        // the screen asks nothing; no answer is queued for it.
        database->Rollback();
        parte<TQuery>(t, "qryFornecedor")->CancelUpdates();
        t.B_Sair->click();
    }));
}

// Checks the supplier's own account and its history, both typed as visible codes and stored as
// internal ones.
TEST_F(FornecedorContabilidadeTest, TheOwnAccountRefusesSyntheticInactiveAndNonSupplierAccounts)
{
    existente();
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        // Four different reasons share one message: 21 is synthetic, 2102 inactive, 2103 not a
        // supplier account and 9999 not registered.
        for (const char* conta : {"21", "2102", "2103", "9999"}) {
            SCOPED_TRACE(conta);
            define(t, "CONTA", QString::fromLatin1(conta));
            dialogs.expect(QStringLiteral("Conta não parametrizada, ou não existe no Veltrana"), Button::OK);
            EXPECT_EQ(falha([&] { Acesso<Tela>::dbeContaContabilExit(t, nullptr); }), QStringLiteral("<abort>"));
            EXPECT_TRUE(dialogs.verify());
        }
        // The accepted value follows the refused ones on the same row, so a refusal must leave the
        // field open to correction.
        define(t, "CONTA", QStringLiteral("2101"));
        Acesso<Tela>::dbeContaContabilExit(t, nullptr);
        EXPECT_EQ(texto(t, "DESCRICAO_CONTA"), QStringLiteral("FORNECEDORES NACIONAIS"));
        // A history by its code.
        define(t, "CODIGO_HISTORICO", 8);
        // The typed code 8 is resolved to the history stored as 80, as the final comparison shows.
        Acesso<Tela>::DBEdit3Exit(t, nullptr);
        EXPECT_EQ(texto(t, "DESCRICAO_HISTORICO"), QStringLiteral("COMPRA DE GADO"));
        t.B_Grava->click();
        // The save button also sets the dialog result, so the screen closes as accepted and no
        // question is queued.
        EXPECT_EQ(t.ModalResult(), tavro::ui::mrOk);
    }));
    // 501 is the code of account 2101 and 80 the id of history 8.
    EXPECT_EQ(stored(QStringLiteral(
                  "SELECT codigo_conta_contabil || '|' || id_historico FROM tavro_mat.fornecedor WHERE id_entidade = 500")),
              QStringLiteral("501|80"));
}

// Follows one grid row from the refused attempts to add it, through the checks made on leaving the
// company and account columns, to its post and deletion. The steps build on each other: a refused
// value leaves the row in insert, and the next step corrects it there.
TEST_F(FornecedorContabilidadeTest, TheAccountsPerCompanyAreAddedOnlyByAdicionaCheckedAndWrittenAtPost)
{
    // The supplier starts with account 2101 of its own, which rules out accounts per company until
    // the field is cleared further down.
    existente(QStringLiteral("codigo_conta_contabil"), QStringLiteral("501"));
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        mostraAba(t, parte<tavro::ui::TTabSheet>(t, "tsContabilidade"));
        TQuery* p = Acesso<Tela>::ContasEmpresa(t).Query;
        // With an account of its own.
        EXPECT_EQ(texto(t, "CONTA"), QStringLiteral("2101"));
        dialogs.expect(
            QStringLiteral("Para adicionar as contas por Empresa o campo \"Conta Contábil\" não pode conter informação."),
            Button::OK);
        EXPECT_EQ(falha([&] { Acesso<Tela>::SpeedButton2Click(t, nullptr); }), QStringLiteral("<abort>"));
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(p->RecordCount(), 0);
        // With its own account cleared, the supplier may have accounts per company.
        define(t, "CONTA", QVariant());
        // Past the last row (the grid's append) nothing is added.
        EXPECT_EQ(falha([&] { p->Append(); }), QStringLiteral("<abort>"));
        // The abort comes before a row is begun, so the list is still browsing.
        EXPECT_EQ(p->State(), dsBrowse);
        // An empty company discards the new row.
        Acesso<Tela>::SpeedButton2Click(t, nullptr);
        // The button is the accepted way in: the same query that refused a direct append is now
        // inserting.
        EXPECT_EQ(p->State(), dsInsert);
        EXPECT_EQ(parte<TQuery>(t, "qryFornecedor")->State(), dsBrowse) << "the supplier row stored first";
        // Nothing was typed in the company, so leaving its column cancels the row instead of
        // showing a message.
        Acesso<Tela>::DBGrid3ColExit(t, coluna(t, "CODIGO_EMPRESA"));
        EXPECT_EQ(p->State(), dsBrowse);
        EXPECT_EQ(p->RecordCount(), 0);
        // An unknown company.
        Acesso<Tela>::SpeedButton2Click(t, nullptr);
        // No company 9 is among the test's data; the check runs on leaving the column, not when
        // the value is set.
        empresaCampo(t, "CODIGO_EMPRESA")->SetValue(9);
        dialogs.expect(QStringLiteral("Empresa inexistente ou não possui Plano de Contas cadastrado!"), Button::OK);
        EXPECT_EQ(falha([&] { Acesso<Tela>::DBGrid3ColExit(t, coluna(t, "CODIGO_EMPRESA")); }), QStringLiteral("<abort>"));
        EXPECT_TRUE(dialogs.verify());
        // The refused company left the row in insert, so it is corrected in place without pressing
        // the button again.
        empresaCampo(t, "CODIGO_EMPRESA")->SetValue(1);
        Acesso<Tela>::DBGrid3ColExit(t, coluna(t, "CODIGO_EMPRESA"));
        EXPECT_EQ(empresaCampo(t, "RAZAO_SOCIAL_EMPRESA")->AsString(), QStringLiteral("MATRIZ NORTE"));
        // The three account refusals of the company's supplier accounts.
        exec(QStringLiteral("INSERT INTO tavro_fis.conta_contabil_fornecedor VALUES (500)"));  // synthetic
        // Code 500 is the synthetic account 21. With it listed among the supplier accounts, the
        // refusal left to show is that it is not a last-level account.
        struct Caso {
            const char* conta;
            QString mensagem;
        };
        // 3101 is an account of company 2 and the row is for company 1; 21 has accounts below it;
        // 2102 is inactive.
        for (const Caso& c : {Caso{"3101", QStringLiteral("Conta inexistente ou não cadastrada para esta empresa!")},
                              Caso{"21", QStringLiteral("A conta não é do último nível !")},
                              Caso{"2102", QStringLiteral("Conta Contábil informada está desativada!")}}) {
            SCOPED_TRACE(c.conta);
            empresaCampo(t, "CONTA")->SetValue(QString::fromLatin1(c.conta));
            dialogs.expect(c.mensagem, Button::OK);
            EXPECT_EQ(falha([&] { Acesso<Tela>::DBGrid3ColExit(t, coluna(t, "CONTA")); }), QStringLiteral("<abort>"));
            EXPECT_TRUE(dialogs.verify());
            // A refused account must not lose the row or the company already chosen on it.
            EXPECT_EQ(p->State(), dsInsert);
        }
        // The refusals wrote nothing, not even within the host's open transaction.
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_fis.parametro_fornecedor")).toInt(), 0);
        empresaCampo(t, "CONTA")->SetValue(QStringLiteral("2101"));
        // Leaving the account column with an accepted account posts the row, hence the browse
        // state checked next.
        Acesso<Tela>::DBGrid3ColExit(t, coluna(t, "CONTA"));
        EXPECT_EQ(p->State(), dsBrowse);
        EXPECT_EQ(empresaCampo(t, "DESCRICAO_CONTA")->AsString(), QStringLiteral("FORNECEDORES NACIONAIS"));
        // Supplier, company and account code: 500, 1 and 501, the code of account 2101.
        EXPECT_EQ(value(QStringLiteral("SELECT codigo_fornecedor || '|' || codigo_empresa || '|' || codigo_conta_contabil "
                                       "FROM tavro_fis.parametro_fornecedor"))
                      .toString(),
                  QStringLiteral("500|1|501"))
            << "written at the post";
        // The delete, asked.
        dialogs.expect(QStringLiteral("Deseja excluir o registro ?"), Button::Yes);
        Acesso<Tela>::SpeedButton3Click(t, nullptr);
        EXPECT_TRUE(dialogs.verify());
        // The deletion is applied at once; no save of the screen comes in between.
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_fis.parametro_fornecedor")).toInt(), 0);
    }));
}

// Adds two category accounts, tries a refused change on the first and then deletes it, so that the
// second is what remains at the end.
TEST_F(FornecedorContabilidadeTest, TheCategoryAccountsAreAddedModifiedAndDeletedThroughTheDialog)
{
    existente();
    // Fills the category and the account in the open dialog and presses its save button. It serves
    // both adding and modifying.
    auto preenche = [](TForm& f, const QVariant& categoria, const QString& conta) {
        auto& d = dynamic_cast<TF_Entidade2_Fornecedor_Conta_Categoria&>(f);
        TQuery* q = d.qryContaCategoria;
        // A dialog opened to add is already inserting, while one opened to modify is still
        // browsing and has to be put into edit before a field can be set.
        if (q->State() == dsBrowse)
            q->Edit();
        q->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->SetValue(categoria);
        q->FieldByName(QStringLiteral("NUMERO_CONTA"))->SetValue(conta);
        d.B_Grava->click();
    };
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        mostraAba(t, parte<tavro::ui::TTabSheet>(t, "tsContabilidade"));
        TQuery* lista = Acesso<Tela>::ContasCategoria(t).Query;
        dialogs.expectForm(QStringLiteral("Conta Categoria"), [&](TForm& f) { preenche(f, 1, QStringLiteral("2101")); });
        Acesso<Tela>::ContasCategoria(t).Adiciona->click();
        dialogs.expectForm(QStringLiteral("Conta Categoria"), [&](TForm& f) { preenche(f, 2, QStringLiteral("2101")); });
        Acesso<Tela>::ContasCategoria(t).Adiciona->click();
        EXPECT_TRUE(dialogs.verify());
        ASSERT_EQ(lista->RecordCount(), 2);
        // Modify the first row: back on it.
        lista->First();
        // The key is kept to prove that the list returns to the same row after the dialog, not
        // merely to some row.
        const int primeira = lista->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CATEGORIA"))->AsInteger();
        // The dialog is expected first, and the two boxes queued after it are met while it is
        // open: the refusal when saving, then the question when closing.
        dialogs.expectForm(QStringLiteral("Conta Categoria"), [&](TForm& f) {
            // The flag is read while the dialog is open, when it must tell a modification from an
            // addition.
            EXPECT_TRUE(Acesso<Tela>::modifica(t));
            // 3101 belongs to company 2, so the save is refused and the dialog stays open with its
            // change pending.
            preenche(f, 1, QStringLiteral("3101"));
            f.Close();
        });
        dialogs.expect(QStringLiteral("Conta Contábil não cadastrada para empresa informada, ou esta incorreta!!"), Button::OK);
        dialogs.expect(QStringLiteral("Deseja gravar os dados?"), Button::No);
        Acesso<Tela>::ContasCategoria(t).Modifica->click();
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(lista->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CATEGORIA"))->AsInteger(), primeira);
        // Delete: the list is read again.
        dialogs.expect(QStringLiteral("Deseja excluir esta linha?"), Button::Yes);
        // Deletes the row the list came back to, the first one.
        Acesso<Tela>::ContasCategoria(t).Exclui->click();
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(lista->RecordCount(), 1);
    }));
    // Category 1 was deleted, so category 2 remains with code 501, that of account 2101. The
    // refused 3101 left no trace.
    EXPECT_EQ(
        stored(QStringLiteral(
            "SELECT string_agg(sequencial_categoria_entrada || ':' || codigo_conta_contabil, ',') FROM tavro_mat.conta_categoria "
            "WHERE codigo_fornecedor = 500")),
        QStringLiteral("2:501"));
}

// Runs the category dialog over a table of refused and accepted rows, then tries a duplicate, and
// lastly a lookup on a stored row. The later parts rely on the two rows the table leaves behind.
TEST_F(FornecedorContabilidadeTest, TheCategoryDialogsFiveChecksInOrderAndTheAccountsItAccepts)
{
    // Company 2 a branch of company 1; company 3 a branch of 2 without a chart of accounts; the
    // synthetic 21 marked a supplier account.
    exec(QStringLiteral(
        "INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, ramo_atividade) VALUES (3, 'SEM PLANO', 'OUTR')"));
    // Makes a chain: company 2 belongs to 1, and company 3 to 2.
    exec(QStringLiteral("INSERT INTO tavro_fis.filial VALUES (1, 2), (2, 3)"));
    exec(QStringLiteral("INSERT INTO tavro_fis.conta_contabil_fornecedor VALUES (500)"));
    existente();
    // A case with an empty message must be stored. Otherwise foco names the control that must hold
    // the focus once the message is closed; it is null for the stored cases.
    struct Caso {
        const char* nome;
        QVariant empresa, categoria;
        QString conta;
        QString mensagem;  // empty: stored
        const char* foco;
    };
    // An empty company stands for the session's. The two accepted cases come last: branch 2 with
    // account 2101 of its head company 1, and no company with 2101. They use categories 1 and 2,
    // so they do not clash as duplicates.
    const Caso casos[] = {
        {"sem conta", {}, 1, QString(), QStringLiteral("A conta contábil deve ser informada!"), "DBEdit3"},
        {"conta de outra empresa (a da sessão)",
         {},
         1,
         QStringLiteral("3101"),
         QStringLiteral("Conta Contábil não cadastrada para empresa informada, ou esta incorreta!!"),
         "DBEdit3"},
        {"conta inativa", {}, 1, QStringLiteral("2102"), QStringLiteral("Conta Contábil informada está desativada!!"), "DBEdit3"},
        {"conta sintética",
         {},
         1,
         QStringLiteral("21"),
         QStringLiteral("Conta Contábil informada não é de último nível!!"),
         "DBEdit3"},
        {"empresa sem plano", 3, 1, QStringLiteral("3101"),
         QStringLiteral("A Empresa informada não possui plano de contas cadastrado ou o usuário não tem permissão para usá-la!!"),
         "DBEdit1"},
        {"categoria inativa", {}, 3, QStringLiteral("2101"), QStringLiteral("A categoria informada não está ativa!"), "DBEdit2"},
        {"conta da matriz numa filial", 2, 1, QStringLiteral("2101"), QString(), nullptr},
        {"conta da sessão", {}, 2, QStringLiteral("2101"), QString(), nullptr},
    };
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        mostraAba(t, parte<tavro::ui::TTabSheet>(t, "tsContabilidade"));
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            // Captures the case by reference, which holds because the dialog opens and closes
            // within the click of this same pass.
            dialogs.expectForm(QStringLiteral("Conta Categoria"), [&](TForm& f) {
                auto& d = dynamic_cast<TF_Entidade2_Fornecedor_Conta_Categoria&>(f);
                TQuery* q = d.qryContaCategoria;
                EXPECT_EQ(q->State(), dsInsert);
                q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(c.empresa);
                q->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->SetValue(c.categoria);
                // An account not given is set as null and not as an empty text.
                q->FieldByName(QStringLiteral("NUMERO_CONTA"))->SetValue(c.conta.isEmpty() ? QVariant() : QVariant(c.conta));
                // The box appears during the click on the save button, so its answer must be
                // queued before it.
                if (!c.mensagem.isEmpty())
                    dialogs.expect(c.mensagem, Button::OK);
                d.B_Grava->click();
                // A stored row needs no further answers; the checks below are about a refusal.
                if (c.mensagem.isEmpty())
                    return;
                // These refusals are errors, while those of the synthetic account field are
                // warnings.
                EXPECT_EQ(dialogs.last().kind, MsgKind::Error);
                // The dialog's own focus widget is asked because it is known even when the window
                // is not the active one.
                EXPECT_EQ(d.focusWidget(), d.findChild<QWidget*>(QString::fromLatin1(c.foco)));
                // The refused row is still being inserted, which is why closing asks whether to
                // save.
                EXPECT_EQ(q->State(), dsInsert);
                dialogs.expect(QStringLiteral("Deseja gravar os dados?"), Button::No);
                d.Close();
            });
            Acesso<Tela>::ContasCategoria(t).Adiciona->click();
            EXPECT_TRUE(dialogs.verify());
        }
        // Company, category and account code, '-' standing for no company: "2:1:501" is the branch
        // with category 1, "-:2:501" the row without a company with category 2. Rows left by the
        // refused cases would show here too.
        EXPECT_EQ(
            value(QStringLiteral(
                      "SELECT string_agg(coalesce(codigo_empresa::text, '-') || ':' || sequencial_categoria_entrada || ':' || "
                      "codigo_conta_contabil, ',' ORDER BY sequencial_conta_categoria) FROM tavro_mat.conta_categoria"))
                .toString(),
            QStringLiteral("2:1:501,-:2:501"))
            << "written in the open transaction";
        // The second connection sees nothing, so the rows still depend on the screen's own save.
        EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_mat.conta_categoria")).toInt(), 0)
            << "nothing committed by the dialog";
        EXPECT_EQ(Acesso<Tela>::ContasCategoria(t).Query->RecordCount(), 2);
        // The same category and account again.
        dialogs.expectForm(QStringLiteral("Conta Categoria"), [&](TForm& f) {
            auto& d = dynamic_cast<TF_Entidade2_Fornecedor_Conta_Categoria&>(f);
            d.qryContaCategoria->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->SetValue(2);
            d.qryContaCategoria->FieldByName(QStringLiteral("NUMERO_CONTA"))->SetValue(QStringLiteral("2101"));
            // Category 2 with account 2101 and no company repeats the second stored row.
            dialogs.expect(QStringLiteral("Esta Categoria de Entrada e esta Conta Contábil já estão cadastradas."), Button::OK);
            d.B_Grava->click();
            dialogs.expect(QStringLiteral("Deseja gravar os dados?"), Button::No);
            d.Close();
        });
        Acesso<Tela>::ContasCategoria(t).Adiciona->click();
        EXPECT_TRUE(dialogs.verify());
        // Counted on the host's session, where a duplicate would show even before a commit.
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_mat.conta_categoria")).toInt(), 2);
        // A lookup on an unchanged row puts it into edit.
        Acesso<Tela>::ContasCategoria(t).Query->First();
        dialogs.expectForm(QStringLiteral("Conta Categoria"), [&](TForm& f) {
            auto& d = dynamic_cast<TF_Entidade2_Fornecedor_Conta_Categoria&>(f);
            // Opening to modify does not start an edit by itself.
            EXPECT_EQ(d.qryContaCategoria->State(), dsBrowse);
            // Both descriptions are there on opening, looked up from the stored codes before
            // anything is typed: category 1 is REVENDA.
            EXPECT_EQ(d.lblConta->text(), QStringLiteral("FORNECEDORES NACIONAIS"));
            EXPECT_EQ(d.lblCategoria->text(), QStringLiteral("REVENDA"));
            // The search form opens inside the category dialog, so its answer is queued from
            // within the dialog's handler.
            dialogs.expectForm(QStringLiteral("F_PesquisaGlobal5"), [](TForm& p) { escolhe<TF_PesquisaGlobal5>(p, 2); });
            d.b_pesquisaEmpresa->click();
            // The first row already holds company 2, and 2 is what was chosen, yet the lookup
            // leaves the row in edit. That is why the close below has to answer a question.
            EXPECT_EQ(d.qryContaCategoria->State(), dsEdit);
            dialogs.expect(QStringLiteral("Deseja gravar os dados?"), Button::No);
            d.Close();
        });
        Acesso<Tela>::ContasCategoria(t).Modifica->click();
        EXPECT_TRUE(dialogs.verify());
    }));
}

// Checks the list's order and style, the values a new account starts with, and when the payee is
// tested: on a new account and on a changed payee, but not when the payee is left as it was.
TEST_F(FornecedorContabilidadeTest, TheBankAccountsDefaultsPayeeChecksAndInactiveRowsLastInItalics)
{
    entidade(503, QStringLiteral("F"), QStringLiteral("11144477735"), QStringLiteral("FAVORECIDO"));
    // 9001 is inactive and has no payee. 9002 is active and paid to 503, which makes 503 a payee
    // already used for entity 500.
    exec(QStringLiteral(
        "INSERT INTO tavro_fin.conta_corrente_entidade (id_conta_corrente_entidade, codigo_banco, id_entidade, conta, agencia, "
        "nome, ativa, tipo_conta, id_entidade_favorecido, beneficiario_terceiro) VALUES "
        "(9001, 1, 500, '111', '1', 'ANTIGA', 0, 1, NULL, 0), (9002, 341, 500, '222', '2', 'TERCEIRO', 1, 2, 503, 1)"));
    fornecedor(503);  // the payee is a supplier
    existente();
    // The dialog edits the list's own query, so these fields serve both to read the list and to
    // fill in the open dialog.
    auto campoConta = [](Tela& t, const char* n) {
        return Acesso<Tela>::ContasBancarias(t).Query->FieldByName(QString::fromLatin1(n));
    };
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        mostraAba(t, parte<tavro::ui::TTabSheet>(t, "TabSheet1"));
        TQuery* q = Acesso<Tela>::ContasBancarias(t).Query;
        ASSERT_EQ(q->RecordCount(), 2);
        // Inactive accounts last, drawn in italics.
        q->Last();
        // 9001 has the lower id and still comes last, so the order follows the active flag and not
        // the id.
        EXPECT_EQ(campoConta(t, "ID_CONTA_CORRENTE_ENTIDADE")->AsInteger(), 9001);
        // The style function needs no screen, so it is called directly with the flag. Font and
        // colours are new in each pass, so italics cannot carry over from the inactive case.
        for (const auto& [ativa, italico] : {std::pair{0, true}, std::pair{1, false}}) {
            QFont fonte;
            QColor texto, fundo;
            Acesso<Tela>::EstiloConta(ativa, fonte, texto, fundo);
            EXPECT_EQ(fonte.italic(), italico);
        }
        // A new account: its defaults; a second account of the same payee is refused.
        dialogs.expectForm(QStringLiteral("Contas Bancárias"), [&](TForm& f) {
            // The values checked from here on are set by opening the dialog; the test has typed
            // nothing yet.
            EXPECT_EQ(q->State(), dsInsert);
            EXPECT_EQ(campoConta(t, "ID_ENTIDADE")->AsInteger(), 500);
            EXPECT_EQ(campoConta(t, "NOME")->AsString(), QStringLiteral("ANTIGO")) << "the supplier's name";
            EXPECT_EQ(campoConta(t, "ATIVA")->AsInteger(), 1);
            EXPECT_EQ(campoConta(t, "TIPO_CONTA")->AsInteger(), 1);
            EXPECT_EQ(campoConta(t, "CNPJ_CPF_FAVORECIDO")->AsString(), QStringLiteral("11222333000181"));
            EXPECT_EQ(campoConta(t, "TIPO_PESSOA_FAVORECIDO")->AsString(), QStringLiteral("J"));
            EXPECT_EQ(campoConta(t, "BENEFICIARIO_TERCEIRO")->AsInteger(), 0);
            campoConta(t, "CODIGO_BANCO")->SetValue(756);
            campoConta(t, "CONTA")->SetValue(QStringLiteral("333"));
            // 503 is already the payee of account 9002 of the same entity, so the save must be
            // refused.
            campoConta(t, "ID_ENTIDADE_FAVORECIDO")->SetValue(503);
            dialogs.expect(QStringLiteral("Atenção! Favorecido já cadastrado para essa Entidade."), Button::OK);
            dynamic_cast<TF_DetailGrid5&>(f).B_Grava->click();
            // A refused save leaves the dialog open, so the same row can be corrected and tried
            // again.
            EXPECT_TRUE(f.isVisible());
            // A payee's account without its payee.
            campoConta(t, "ID_ENTIDADE_FAVORECIDO")->Clear();
            // With the third-party flag set a payee is required; with it back at 0 the same row is
            // stored without one.
            campoConta(t, "BENEFICIARIO_TERCEIRO")->SetValue(1);
            dialogs.expect(QStringLiteral("Atenção! É Necessário informar o Favorecido!"), Button::OK);
            dynamic_cast<TF_DetailGrid5&>(f).B_Grava->click();
            campoConta(t, "BENEFICIARIO_TERCEIRO")->SetValue(0);
            dynamic_cast<TF_DetailGrid5&>(f).B_Grava->click();
        });
        Acesso<Tela>::ContasBancarias(t).Adiciona->click();
        EXPECT_TRUE(dialogs.verify());
        // The screen itself has not been saved yet, so the row on the second connection comes from
        // the dialog's own commit.
        EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_fin.conta_corrente_entidade WHERE conta = '333'")).toInt(),
                  1)
            << "the account dialog's save commits";
        // The payee's own account modified with its payee unchanged is not tested again.
        ASSERT_TRUE(q->Locate(QStringLiteral("ID_CONTA_CORRENTE_ENTIDADE"), 9002));
        // The payee of 9002 is 503, in use by this very account. No message is queued, so a
        // repeated payee test would show up as an unexpected box.
        dialogs.expectForm(QStringLiteral("Contas Bancárias"), [&](TForm& f) {
            campoConta(t, "AGENCIA")->SetValue(QStringLiteral("22"));
            dynamic_cast<TF_DetailGrid5&>(f).B_Grava->click();
        });
        Acesso<Tela>::ContasBancarias(t).Modifica->click();
        EXPECT_TRUE(dialogs.verify());
        // A payee changed to one already used is refused.
        ASSERT_TRUE(q->Locate(QStringLiteral("CONTA"), QStringLiteral("333")));
        // Account 333 was stored without a payee; giving it 503 is a change and is tested again.
        dialogs.expectForm(QStringLiteral("Contas Bancárias"), [&](TForm& f) {
            campoConta(t, "ID_ENTIDADE_FAVORECIDO")->SetValue(503);
            dialogs.expect(QStringLiteral("Atenção! Favorecido já cadastrado para essa Entidade."), Button::OK);
            dynamic_cast<TF_DetailGrid5&>(f).B_Grava->click();
            // The pending edit is dropped before closing, so that the close asks nothing.
            q->Cancel();
            f.Close();
        });
        Acesso<Tela>::ContasBancarias(t).Modifica->click();
        EXPECT_TRUE(dialogs.verify());
    }));
    // Account 333 is left out because its id was not chosen by the test. Of the seeded ones, 9002
    // has its branch changed from 2 to 22 and 9001 is untouched.
    EXPECT_EQ(
        stored(QStringLiteral(
            "SELECT string_agg(id_conta_corrente_entidade || ':' || agencia || ':' || coalesce(id_entidade_favorecido::text, '-'), ',' "
            "ORDER BY id_conta_corrente_entidade) FROM tavro_fin.conta_corrente_entidade WHERE id_entidade = 500 AND conta <> '333'")),
        QStringLiteral("9001:1:-,9002:22:503"));
}

// Covers the search key in the grid: the accounts offered depend on the company of the row, and
// choosing one posts the row without a separate exit from the column.
TEST_F(FornecedorContabilidadeTest, F3OnTheAccountColumnListsTheRowsCompanysSupplierAccountsAndPosts)
{
    existente();
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        mostraAba(t, parte<tavro::ui::TTabSheet>(t, "tsContabilidade"));
        TQuery* p = Acesso<Tela>::ContasEmpresa(t).Query;
        Acesso<Tela>::SpeedButton2Click(t, nullptr);
        empresaCampo(t, "CODIGO_EMPRESA")->SetValue(2);
        // Leaving the column checks company 2 before the search is opened for it.
        Acesso<Tela>::DBGrid3ColExit(t, coluna(t, "CODIGO_EMPRESA"));
        // The key acts on the selected column, so the account column is selected first; the
        // assertion after it stops the lambda if the column order has changed.
        Acesso<Tela>::ContasEmpresa(t).Grade->SetSelectedIndex(2);
        ASSERT_EQ(Acesso<Tela>::ContasEmpresa(t).Grade->Columns(2)->FieldName, QStringLiteral("CONTA"));
        dialogs.expectForm(QStringLiteral("F_PesquisaGlobal"), [](TForm& f) {
            auto& d = dynamic_cast<TF_PesquisaGlobal&>(f);
            EXPECT_EQ(d.Query->RecordCount(), 1) << "company 2's last-level supplier accounts only";
            // 3101 is the account refused for company 1 in the test of the accounts per company;
            // here it is the one offered for company 2.
            escolhe<TF_PesquisaGlobal>(f, QStringLiteral("3101"));
        });
        // A named int, so that the handler is given a variable and not the enumerator.
        int f3 = Qt::Key_F3;
        Acesso<Tela>::DBGrid3KeyDown(t, nullptr, f3, Qt::NoModifier);
        EXPECT_TRUE(dialogs.verify());
        // The choice has posted the row; the test never calls the column's exit handler for the
        // account.
        EXPECT_EQ(p->State(), dsBrowse);
        EXPECT_EQ(empresaCampo(t, "DESCRICAO_CONTA")->AsString(), QStringLiteral("DESPESAS GERAIS"));
    }));
    // Company 2 with 601, the code of its account 3101.
    EXPECT_EQ(value(QStringLiteral("SELECT codigo_empresa || '|' || codigo_conta_contabil FROM tavro_fis.parametro_fornecedor"))
                  .toString(),
              QStringLiteral("2|601"));
}
