#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/scripted_dialogs.h"
#include "scripted_gtest.h"

#include <QPushButton>
#include <gmock/gmock.h>

using namespace tavro::ui;

namespace {

// One row of the table: the flags passed in, the buttons and kind the prompt must be recorded
// with, then the scripted answer and the result MessageBox must turn it into.
struct MessageBoxCase {
    unsigned flags;
    Buttons buttons;
    MsgKind kind;
    Button answer;
    int result;
};

class MessageBoxFlags : public ::testing::TestWithParam<MessageBoxCase> {};

TEST_P(MessageBoxFlags, ButtonsKindAndResult)
{
    const auto& c = GetParam();
    ScriptedDialogs script;
    // Declared after the script, so it is destroyed first and the script outlives its
    // installation.
    ScopedDialogs installed(script);
    // A fragment is enough to match: "Deseja gravar" is only the start of the text shown below.
    script.expect(QStringLiteral("Deseja gravar"), c.answer);
    EXPECT_EQ(Application().MessageBox(QStringLiteral("Deseja gravar os dados?"), QStringLiteral("Mensagem"), c.flags), c.result);
    EXPECT_EQ(script.last().caption, QStringLiteral("Mensagem"));
    EXPECT_EQ(script.last().text, QStringLiteral("Deseja gravar os dados?"));
    EXPECT_EQ(script.last().buttons, c.buttons);
    EXPECT_EQ(script.last().kind, c.kind);
}

// A row without an icon flag expects MsgKind::None. MB_YESNOCANCEL | MB_ICONQUESTION, for example,
// must be recorded as kYesNoCancel and Confirmation, and the answer Button::No must come back as
// mrNo.
INSTANTIATE_TEST_SUITE_P(
    All, MessageBoxFlags,
    ::testing::Values(MessageBoxCase{MB_OK, kOK, MsgKind::None, Button::OK, mrOk},
                      MessageBoxCase{MB_OKCANCEL | MB_ICONWARNING, kOKCancel, MsgKind::Warning, Button::Cancel, mrCancel},
                      MessageBoxCase{MB_YESNO | MB_ICONQUESTION, kYesNo, MsgKind::Confirmation, Button::Yes, mrYes},
                      MessageBoxCase{MB_YESNOCANCEL | MB_ICONQUESTION, kYesNoCancel, MsgKind::Confirmation, Button::No, mrNo},
                      MessageBoxCase{MB_OK | MB_ICONERROR, kOK, MsgKind::Error, Button::OK, mrOk},
                      MessageBoxCase{MB_OK | MB_ICONINFORMATION, kOK, MsgKind::Information, Button::OK, mrOk}));

TEST(Dialogs, MessageDlgAndShowMessageCaptions)
{
    ScriptedDialogs script;
    ScopedDialogs installed(script);
    Application().SetTitle(QStringLiteral("Tavro"));
    script.expect(QStringLiteral("Deseja excluir registro?"), Button::No).expect(QStringLiteral("Nota impressa"), Button::OK);
    EXPECT_EQ(MessageDlg(QStringLiteral("Deseja excluir registro?"), MsgKind::Confirmation, kYesNo), mrNo);
    // MessageDlg is given no caption, so it derives one from the kind. ShowMessage below uses the
    // application title set above instead.
    EXPECT_EQ(script.seen()[0].caption, QStringLiteral("Confirmação"));
    ShowMessage(QStringLiteral("Nota impressa"));
    EXPECT_EQ(script.seen()[1].caption, QStringLiteral("Tavro"));
    EXPECT_EQ(script.seen()[1].kind, MsgKind::None);
}

TEST(Dialogs, CaptionMatchesAndInputFilePrint)
{
    ScriptedDialogs script;
    ScopedDialogs installed(script);
    // This one matches by caption, since the text "qualquer texto" does not contain it. The two
    // "Filtro" entries are consumed in order: the first gives NOME, the second std::nullopt, which
    // InputBox hands back as a result distinct from an empty string.
    script.expect(QStringLiteral(".:: Advertência ::."), Button::OK)
        .expectInput(QStringLiteral("Filtro"), QStringLiteral("NOME"))
        .expectInput(QStringLiteral("Filtro"), std::nullopt)
        .expectFile(QStringLiteral("Abrir"), QStringLiteral("/tmp/x.jpg"))
        .expectPrint(QStringLiteral("Impressão"), PrintAnswer{true, QStringLiteral("lp0"), 1, false});
    MessageBox(QStringLiteral("qualquer texto"), QStringLiteral(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
    EXPECT_EQ(InputBox(QStringLiteral("Filtro"), QString(), QString()), QStringLiteral("NOME"));
    EXPECT_EQ(InputBox(QStringLiteral("Filtro"), QString(), QString()), std::nullopt);
    EXPECT_EQ(OpenFileDialog(QStringLiteral("Abrir"), QStringLiteral("Imagens|*.jpg;*.bmp")), QStringLiteral("/tmp/x.jpg"));
    // Index 3 is the fourth prompt, after the message box and two inputs. A file dialog records
    // its filter as the text.
    EXPECT_EQ(script.seen()[3].text, QStringLiteral("Imagens|*.jpg;*.bmp"));
    EXPECT_EQ(PrintDialog(QStringLiteral("Impressão")).printerName, QStringLiteral("lp0"));
}

TEST(Dialogs, UnexpectedPromptIsReportedWithItsTextAndAborts)
{
    QStringList failures;
    ScriptedDialogs::SetReporter([&](const QString& f) { failures << f; });
    {
        // The inner block ends the script's life while the list still exists, so that the report
        // made by its destructor can be counted.
        ScriptedDialogs script;
        ScopedDialogs installed(script);
        script.expect(QStringLiteral("Outra"), Button::OK);
        // The text does not match "Outra", so nothing can answer it. EAbort leaves the call
        // instead of returning a made-up result, and the expectation stays unused.
        EXPECT_THROW(ShowMessage(QStringLiteral("Categoria não cadastrada!")), EAbort);
        ASSERT_EQ(failures.size(), 1);
        EXPECT_THAT(failures[0].toStdString(), ::testing::HasSubstr("Categoria não cadastrada!"));
        EXPECT_THAT(failures[0].toStdString(), ::testing::HasSubstr("Outra"));
    }
    // the expectation left unused is reported by the destructor
    ASSERT_EQ(failures.size(), 2);
    EXPECT_THAT(failures[1].toStdString(), ::testing::HasSubstr("never shown"));
    // The earlier reporter refers to the local list, so it is replaced before the list goes out of
    // scope by one that fails the running test.
    ScriptedDialogs::SetReporter([](const QString& f) { ADD_FAILURE() << f.toStdString(); });
}

TEST(Dialogs, AnswerThatIsNotAButtonOfThePromptFails)
{
    QStringList failures;
    ScriptedDialogs::SetReporter([&](const QString& f) { failures << f; });
    {
        ScriptedDialogs script;
        ScopedDialogs installed(script);
        script.expect(QStringLiteral("Salvar?"), Button::Cancel);
        // The text matches, but Cancel is not among kYesNo. The expectation still counts as used:
        // the destructor adds no second report, hence the single failure checked after the block.
        MessageDlg(QStringLiteral("Salvar?"), MsgKind::Confirmation, kYesNo);
    }
    EXPECT_EQ(failures.size(), 1);
    ScriptedDialogs::SetReporter([](const QString& f) { ADD_FAILURE() << f.toStdString(); });
}

TEST(AnswersFile, AnswersInOrderThenReusesTheLast)
{
    // Comment and blank lines are skipped and a CRLF ending is accepted. The left side is a
    // fragment of a prompt's text or caption, the right side its answer; several lines with the
    // same left side form a sequence.
    AnswersFileDialogs answers(QStringLiteral("# comment\n"
                                              "Deseja imprimir => Yes\n"
                                              "Deseja imprimir => No\n"
                                              "\n"
                                              "Mensagem => OK\r\n"
                                              "Setup => Preview\n"
                                              "Informe o número => 123\n"),
                               false);
    ScopedDialogs installed(answers);
    EXPECT_EQ(MessageDlg(QStringLiteral("Deseja imprimir a nota 1?"), MsgKind::Confirmation, kYesNo), mrYes);
    EXPECT_EQ(MessageDlg(QStringLiteral("Deseja imprimir a nota 2?"), MsgKind::Confirmation, kYesNo), mrNo);
    // Two lines match, and Yes and No have been given for notes 1 and 2. The third prompt
    // therefore gets the last one, No, again.
    EXPECT_EQ(MessageDlg(QStringLiteral("Deseja imprimir a nota 3?"), MsgKind::Confirmation, kYesNo), mrNo);
    // Found by the caption, as "qualquer" is on no line. The carriage return after OK must not
    // become part of the answer.
    EXPECT_EQ(MessageBox(QStringLiteral("qualquer"), QStringLiteral("Mensagem"), MB_OK), mrOk);
    const PrintAnswer p = PrintDialog(QStringLiteral("Setup"));
    EXPECT_TRUE(p.accepted);
    // For a print dialog, the answer Preview means accepted with the preview flag set.
    EXPECT_TRUE(p.preview);
    EXPECT_EQ(InputBox(QStringLiteral("Número"), QStringLiteral("Informe o número"), QString()), QStringLiteral("123"));
}

TEST(AnswersFile, PromptWithoutAnswerAndNoDisplayRaisesNamingIt)
{
    AnswersFileDialogs answers(QStringLiteral("Outra coisa => OK\n"), false);
    ScopedDialogs installed(answers);
    try {
        MessageDlg(QStringLiteral("A nota possui mais itens que o permitido!"), MsgKind::Information, kOK);
        // Reached only if the prompt returned, that is, if some answer was made up for it.
        FAIL() << "no error";
    } catch (const EUnexpectedDialog& e) {
        EXPECT_THAT(e.Message().toStdString(), ::testing::HasSubstr("A nota possui mais itens que o permitido!"));
    }
    // an answer that is not one of the buttons is an error too
    AnswersFileDialogs wrong(QStringLiteral("Gravar => Yes\n"), false);
    // Installed over the first one while that is still in scope; from here on this one answers.
    ScopedDialogs installed2(wrong);
    EXPECT_THROW(MessageDlg(QStringLiteral("Gravar"), MsgKind::Warning, kOK), EUnexpectedDialog);
}

TEST(AnswersFile, MalformedLineIsRejected)
{
    // The line has no "=>", and the constructor itself throws, before any prompt is raised.
    EXPECT_THROW(AnswersFileDialogs(QStringLiteral("sem seta\n"), false), Exception);
}

TEST(Dialogs, VclFileFilterBecomesQtFilter)
{
    // The input alternates description and patterns. Each pair becomes "description (patterns)",
    // semicolons turn into spaces, and ";;" joins the pairs.
    EXPECT_EQ(qtFileFilter(QStringLiteral("Imagens|*.jpg;*.bmp|Todos|*.*")),
              QStringLiteral("Imagens (*.jpg *.bmp);;Todos (*.*)"));
    // Text without a bar is taken to be in Qt form and passes through unchanged.
    EXPECT_EQ(qtFileFilter(QStringLiteral("Texto (*.txt)")), QStringLiteral("Texto (*.txt)"));
}

// ----- the guard

struct GuardFixture : ::testing::Test {
    QStringList hooked;
    TApplication::ExceptionEvent previous;
    void SetUp() override
    {
        previous = Application().OnException;
        Application().OnException = [this](QObject*, const std::exception& e) { hooked << exceptionText(e); };
    }
    // Runs even after a failed assertion, so a hook that captured the fixture does not stay
    // installed once the fixture is gone.
    void TearDown() override { Application().OnException = previous; }
};

TEST_F(GuardFixture, ClickHandlerErrorReachesTheHookAndAbortIsSilent)
{
    QPushButton button;
    int clicks = 0;
    // Neither exception may leave click(). The first click throws an ordinary error, which goes to
    // the hook; the second calls Abort(), which ends the handler without reaching it, so two
    // clicks leave one entry.
    on(&button, &QPushButton::clicked, [&](bool) {
        ++clicks;
        if (clicks == 1)
            throw Exception(QStringLiteral("ORA-00001: unique constraint"));
        Abort();
    });
    button.click();
    button.click();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(hooked, QStringList{QStringLiteral("ORA-00001: unique constraint")});
}

TEST_F(GuardFixture, FailingHookFallsBackToTheDefaultMessageWithTheOriginalText)
{
    // Takes the place of the fixture's recording hook; TearDown still puts back the one saved
    // before both.
    Application().OnException = [](QObject*, const std::exception&) { throw Exception(QStringLiteral("sem banco")); };
    ScriptedDialogs script;
    ScopedDialogs installed(script);
    script.expect(QStringLiteral("erro original"), Button::OK);
    // The guard returns false because the callable threw. The prompt must carry "erro original",
    // not the "sem banco" thrown by the hook, or the real cause would be lost.
    EXPECT_FALSE(guard(nullptr, [] { throw std::runtime_error("erro original"); }));
    EXPECT_EQ(script.last().kind, MsgKind::Error);
}

TEST(Guard, WithoutHookTheDefaultHandlerShowsTheError)
{
    const auto previous = Application().OnException;
    // With an empty hook the guard falls to the default handler, which shows the error under the
    // application title. There is no fixture here, so the test saves and restores the hook itself.
    Application().OnException = nullptr;
    ScriptedDialogs script;
    ScopedDialogs installed(script);
    Application().SetTitle(QStringLiteral("Tavro"));
    script.expect(QStringLiteral("Nenhum campo foi selecionado !"), Button::OK);
    guard(nullptr, [] { throw Exception(QStringLiteral("Nenhum campo foi selecionado !")); });
    EXPECT_EQ(script.last().caption, QStringLiteral("Tavro"));
    Application().OnException = previous;
}

}  // namespace
