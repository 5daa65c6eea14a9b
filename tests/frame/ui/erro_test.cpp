/*
 * Throws exceptions out of a button's click handler and checks what the application's error dialog
 * shows, keeps and hands on. A test assigns the body of the click, queues the window it expects,
 * clicks, and then compares the texts recorded while the dialog was open. The expectation has to
 * be queued before the click, because the dialog opens and closes inside it. Tests that need the
 * constraint messages open a DataBaseSession. The exception handler belongs to the whole
 * application, so the fixture saves it and puts it back.
 */
#include "frame/u_erro.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/scripted_gtest.h"
#include "session.h"

#include <QClipboard>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace tavro::ui;

namespace {

// Members are initialised in this order, and it matters: the handler is saved before SetUp
// installs the dialog's own, and script exists before installed takes a reference to it.
struct ErrorDialog : ::testing::Test {
    TApplication::ExceptionEvent previous = Application().OnException;
    TF_Erro* F_Erro = TForm::Create<TF_Erro>(nullptr);
    ScriptedDialogs script;
    ScopedDialogs installed{script};
    QPushButton button;
    std::function<void()> click;

    void SetUp() override
    {
        F_Erro->Install();
        // The lambda reads click at the moment of the click, so a test can assign it after SetUp,
        // and more than once. What it throws leaves the slot through on(), the path under test.
        on(&button, &QPushButton::clicked, [this](bool) { click(); });
    }
    void TearDown() override
    {
        // A test that has already deleted the dialog must leave F_Erro null, which makes this
        // delete do nothing. The saved handler is put back last, so it is what remains whatever
        // the dialog's destruction does to it.
        delete F_Erro;
        Application().OnException = previous;
    }
    // Expects the dialog, records what it shows and closes it with the OK button.
    void expectDialog(QString* shown, QString* technical)
    {
        // The lambda keeps the two pointers until the dialog opens, so the strings must live until
        // the click has returned. The cast is unchecked: it relies on the caption belonging to a
        // TF_Erro.
        script.expectForm(QStringLiteral("Mensagem"), [shown, technical](TForm& f) {
            auto& dialog = static_cast<TF_Erro&>(f);
            *shown = dialog.Memo1->toPlainText();
            *technical = dialog.sMensagemTecnica;
            dialog.SpeedButton1->click();
        });
    }
};

TEST_F(ErrorDialog, ClickHandlerErrorIsTranslatedAndTheTechnicalTextKept)
{
    DataBaseSession session;
    // The row pairs a constraint's schema-qualified name with the sentence for the clerk. The
    // error thrown below carries the same name between quotes, and that is what links the two.
    session.exec(
        QStringLiteral("INSERT INTO tavro.mensagem_constraint VALUES ('TAVRO_VEN.UK_ENTIDADE_CPF', "
                       "'Já existe uma entidade com este CPF/CNPJ.')"));
    const QString technical = QStringLiteral(
        "ERROR: duplicate key value violates unique constraint "
        "\"TAVRO_VEN.UK_ENTIDADE_CPF\"");
    click = [&] { throw Exception(technical); };
    QString shown, kept;
    expectDialog(&shown, &kept);
    button.click();
    EXPECT_EQ(shown, QStringLiteral("Já existe uma entidade com este CPF/CNPJ."));
    EXPECT_EQ(kept, technical);
    EXPECT_EQ(script.pending(), 0);
}

TEST_F(ErrorDialog, SilentAbortShowsNothing)
{
    click = [] { Abort(); };
    button.click();
    // An Abort must open neither the error dialog nor a message box, so the whole record of
    // windows is checked and nothing is queued.
    EXPECT_TRUE(script.seen().isEmpty());
}

TEST_F(ErrorDialog, OriginalTextWhenTheTranslationQueryFails)
{
    // no "Data_Base" at all
    click = [] { throw std::runtime_error("Nenhum campo foi selecionado !"); };
    // The error is a plain std::runtime_error, not the library's Exception, and it must still
    // reach the dialog. With no translation to be had, the shown and the technical text are both
    // the original.
    QString shown, kept;
    expectDialog(&shown, &kept);
    button.click();
    EXPECT_EQ(shown, QStringLiteral("Nenhum campo foi selecionado !"));
    EXPECT_EQ(kept, QStringLiteral("Nenhum campo foi selecionado !"));
}

TEST_F(ErrorDialog, TextWithoutAKnownConstraintComesBackAsItIs)
{
    // Here the session exists, unlike in the test before, so the lookup can run. The text names no
    // constraint that has a message and must come back unchanged.
    DataBaseSession session;
    click = [] { throw Exception(QStringLiteral("Sequence SEQ_X não existe!")); };
    QString shown, kept;
    expectDialog(&shown, &kept);
    button.click();
    EXPECT_EQ(shown, QStringLiteral("Sequence SEQ_X não existe!"));
}

TEST_F(ErrorDialog, AccountingMarkerIsCaseSensitiveAndShownUntilItsListExists)
{
    QStringList road;
    struct Case {
        const char* text;
        bool roadSet;
        bool dialog;
    };
    // The three cases are: marker with no receiver, dialog; marker with a receiver, the text goes
    // to road and no dialog opens; lower-case marker with a receiver, dialog again, since the
    // match respects case.
    for (const Case& c : {Case{"ORA-20001: CTB_ONLINE lançamento inconsistente", false, true},
                          Case{"ORA-20001: CTB_ONLINE lançamento inconsistente", true, false},
                          Case{"ORA-20001: ctb_online minúsculo", true, true}}) {
        // An empty std::function stands for no receiver. Its type is spelled out because the
        // lambda and the empty value need a common type in the conditional.
        F_Erro->OnContabilOnline =
            c.roadSet ? [&](QObject*, const QString& t) { road << t; } : std::function<void(QObject*, const QString&)>();
        const QString text = QString::fromUtf8(c.text);
        click = [text] { throw Exception(text); };
        QString shown, kept;
        // When the receiver takes the text no form is queued, shown stays empty, and the
        // comparison with QString() below proves that the dialog was not used.
        if (c.dialog)
            expectDialog(&shown, &kept);
        road.clear();
        button.click();
        EXPECT_EQ(road.isEmpty(), c.dialog) << c.text;
        EXPECT_EQ(shown, c.dialog ? text : QString()) << c.text;
    }
}

TEST_F(ErrorDialog, CopyTechnicalInformationAndEnterCloses)
{
    click = [] { throw Exception(QStringLiteral("falha técnica")); };
    QString clipboard;
    script.expectForm(QStringLiteral("Mensagem"), [&](TForm& f) {
        auto& dialog = static_cast<TF_Erro&>(f);
        dialog.Copiarinformaestcnicas1->trigger();
        clipboard = QApplication::clipboard()->text();
        dialog.Memo1->setFocus();
        // The key goes to the memo, not to a button: Return has to close the dialog even while the
        // text has the focus.
        QTest::keyClick(dialog.Memo1, Qt::Key_Return);
    });
    button.click();
    EXPECT_FALSE(F_Erro->isVisible());
    // Five lines are expected: a heading, the shown text, a blank line, a heading and the
    // technical text. Nothing translates this error, so both texts are the same.
    EXPECT_EQ(clipboard.split(QLatin1Char('\n')),
              (QStringList{QStringLiteral("****** Mensagem Exibida ******"), QStringLiteral("falha técnica"), QString(),
                           QStringLiteral("****** Mensagem Técnica ******"), QStringLiteral("falha técnica")}));
}

// The longest box a lost connection gives a clerk: a save of the employee screen's six tables, rows
// included, changed and removed in each and a routine called, given up as it was begun again on a
// session with another search path. The error dialog and the message box show it whole on a
// 1024x768 screen: the dialog grows past its own size, its memo with nothing to scroll.
TEST_F(ErrorDialog, TheLongestGivenUpBoxShowsItsWholeTextOnTheScreen)
{
    DataBaseSession session;
    session.exec(QStringLiteral("CREATE SCHEMA perda_rh"));
    const QStringList tabelas{"FUNCIONARIO", "FUNCIONARIO_EMPRESA", "FUNCIONARIO_SUBORDINADO",
                              "DEPENDENTE",  "FUNCIONARIO_ARQUIVO", "PERMISSAO_FUNCIONARIO"};
    for (const QString& tabela : tabelas) {
        session.exec(QStringLiteral("CREATE TABLE perda_rh.%1 (id int PRIMARY KEY, nome text)").arg(tabela));
        session.exec(QStringLiteral("INSERT INTO perda_rh.%1 VALUES (1, 'um'), (2, 'dois')").arg(tabela));
    }
    // The function adds 100 to the id it is given, so the call with 7 inserts row 107 and does not
    // collide with ids 1 to 3 used by the other statements.
    session.exec(
        QStringLiteral("CREATE FUNCTION perda_rh.registra_historico(a int, b text) RETURNS int LANGUAGE sql AS "
                       "'INSERT INTO perda_rh.funcionario VALUES (a + 100, b) RETURNING 1'"));
    session.database->StartTransaction();
    // Six tables with an insert, an update and a delete each make 18 statements, and the routine
    // call makes 19. PostgreSQL folds the unquoted upper-case names to the tables created above.
    for (const QString& tabela : tabelas) {
        session.exec(QStringLiteral("INSERT INTO PERDA_RH.%1 VALUES (3, 'tres')").arg(tabela));
        session.exec(QStringLiteral("UPDATE PERDA_RH.%1 SET nome = 'UM' WHERE id = 1").arg(tabela));
        session.exec(QStringLiteral("DELETE FROM PERDA_RH.%1 WHERE id = 2").arg(tabela));
    }
    session.exec(QStringLiteral("SELECT perda_rh.registra_historico(7, 'admissão do funcionário na empresa')"));
    // Connect options take effect at the next open, so Reopen is what brings the new search path.
    // The transaction begun above ends with the old session, and Commit must report it as lost.
    session.connection.setConnectOptions(QStringLiteral("options='-c search_path=perda_rh,public'"));
    ASSERT_TRUE(tavro::test::Reopen(session.connection));
    const EDatabaseError relato = [&] {
        try {
            session.database->Commit();
        } catch (const EDatabaseError& e) {
            return e;
        }
        // Reached if Commit does not throw. The empty message then fails the content checks below
        // instead of letting the test go on with no text.
        return EDatabaseError(QString());
    }();
    const QString texto = relato.Message();
    ASSERT_TRUE(relato.ReportsLostTransaction()) << texto.toStdString();
    ASSERT_TRUE(texto.contains(QStringLiteral("caminho de busca"))) << texto.toStdString();
    ASSERT_TRUE(texto.contains(QStringLiteral("- comando SELECT perda_rh.registra_historico"))) << texto.toStdString();

    // Each dimension is limited separately: a 1920x1080 screen gives 1024x768, a 1280x720 one
    // gives 1024x720.
    const QSize tela = QGuiApplication::primaryScreen()->availableGeometry().size().boundedTo(QSize(1024, 768));
    click = [relato] { throw relato; };
    QString mostrado;
    script.expectForm(QStringLiteral("Mensagem"), [&](TForm& f) {
        auto& dialog = static_cast<TF_Erro&>(f);
        mostrado = dialog.Memo1->toPlainText();
        EXPECT_GT(dialog.height(), 208);
        EXPECT_LE(dialog.width(), tela.width());
        EXPECT_LE(dialog.height(), tela.height());
        // A maximum of 0 means the scroll bar has no range, so every line of the memo is in view.
        EXPECT_EQ(dialog.Memo1->verticalScrollBar()->maximum(), 0) << "the memo scrolls";
        dialog.SpeedButton1->click();
    });
    button.click();
    EXPECT_EQ(mostrado, texto);

    // The message box a screen shows it in.
    bool visto = false;
    // message() blocks until its box is closed, so the check is queued first and runs from the
    // box's own event loop. done(0) then ends that loop, and visto proves that a box was found.
    QTimer::singleShot(0, [&] {
        for (QWidget* janela : QApplication::topLevelWidgets()) {
            auto* caixa = qobject_cast<QMessageBox*>(janela);
            if (!caixa || !caixa->isVisible())
                continue;
            visto = true;
            EXPECT_EQ(caixa->text(), texto);
            EXPECT_LE(caixa->width(), tela.width());
            EXPECT_LE(caixa->height(), tela.height());
            caixa->done(0);
        }
    });
    // This object is called directly and not installed, so script still answers the last click of
    // the test.
    WidgetDialogs caixas;
    caixas.message({QStringLiteral("Erro"), texto, MsgKind::Error, kOK, 0});
    EXPECT_TRUE(visto);
    // A short text keeps the dialog's own size.
    click = [] { throw Exception(QStringLiteral("falha técnica")); };
    // The same dialog object has just been shown enlarged. Its size must return to 479x208 for a
    // short text, so growth may not carry over from one error to the next.
    QSize tamanho;
    script.expectForm(QStringLiteral("Mensagem"), [&](TForm& f) {
        tamanho = f.size();
        static_cast<TF_Erro&>(f).SpeedButton1->click();
    });
    button.click();
    EXPECT_EQ(tamanho, QSize(479, 208));
}

TEST_F(ErrorDialog, FreedDialogLeavesTheDefaultHandler)
{
    delete F_Erro;
    // Nulling the pointer keeps TearDown from deleting the dialog a second time.
    F_Erro = nullptr;
    // With the dialog gone the error must arrive as an ordinary message box with an OK button, so
    // a message is queued here and not a form.
    script.expect(QStringLiteral("depois do LibExit"), Button::OK);
    click = [] { throw Exception(QStringLiteral("depois do LibExit")); };
    button.click();
    EXPECT_EQ(script.last().kind, MsgKind::Error);
}

}  // namespace
