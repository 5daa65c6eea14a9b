#include "frame/u_erro.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/scripted_gtest.h"
#include "session.h"

#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace tavro::ui;

namespace {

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
        on(&button, &QPushButton::clicked, [this](bool) { click(); });
    }
    void TearDown() override
    {
        delete F_Erro;
        Application().OnException = previous;
    }
    // Expects the dialog, records what it shows and closes it with the OK button.
    void expectDialog(QString* shown, QString* technical)
    {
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
    EXPECT_TRUE(script.seen().isEmpty());
}

TEST_F(ErrorDialog, OriginalTextWhenTheTranslationQueryFails)
{
    // no "Data_Base" at all
    click = [] { throw std::runtime_error("Nenhum campo foi selecionado !"); };
    QString shown, kept;
    expectDialog(&shown, &kept);
    button.click();
    EXPECT_EQ(shown, QStringLiteral("Nenhum campo foi selecionado !"));
    EXPECT_EQ(kept, QStringLiteral("Nenhum campo foi selecionado !"));
}

TEST_F(ErrorDialog, TextWithoutAKnownConstraintComesBackAsItIs)
{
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
    for (const Case& c : {Case{"ORA-20001: CTB_ONLINE lançamento inconsistente", false, true},
                          Case{"ORA-20001: CTB_ONLINE lançamento inconsistente", true, false},
                          Case{"ORA-20001: ctb_online minúsculo", true, true}}) {
        F_Erro->OnContabilOnline =
            c.roadSet ? [&](QObject*, const QString& t) { road << t; } : std::function<void(QObject*, const QString&)>();
        const QString text = QString::fromUtf8(c.text);
        click = [text] { throw Exception(text); };
        QString shown, kept;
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
        QTest::keyClick(dialog.Memo1, Qt::Key_Return);
    });
    button.click();
    EXPECT_FALSE(F_Erro->isVisible());
    EXPECT_EQ(clipboard.split(QLatin1Char('\n')),
              (QStringList{QStringLiteral("****** Mensagem Exibida ******"), QStringLiteral("falha técnica"), QString(),
                           QStringLiteral("****** Mensagem Técnica ******"), QStringLiteral("falha técnica")}));
}

TEST_F(ErrorDialog, FreedDialogLeavesTheDefaultHandler)
{
    delete F_Erro;
    F_Erro = nullptr;
    script.expect(QStringLiteral("depois do LibExit"), Button::OK);
    click = [] { throw Exception(QStringLiteral("depois do LibExit")); };
    button.click();
    EXPECT_EQ(script.last().kind, MsgKind::Error);
}

}  // namespace
