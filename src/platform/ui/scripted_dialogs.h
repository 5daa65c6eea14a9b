#pragma once
// Responders of the dialog service that need no person: the scripted responder of the tests and
// the answers file of the host program.

#include "platform/core/exceptions.h"
#include "platform/ui/dialogs.h"

#include <QList>
#include <QString>
#include <functional>
#include <variant>

namespace tavro::ui {

// Raised by a responder for a prompt it cannot answer; names the prompt.
class EUnexpectedDialog : public Exception {
public:
    explicit EUnexpectedDialog(QString message) : Exception(std::move(message)) {}
};

// What a responder saw, in order.
struct SeenDialog {
    QString what;  // "message", "input", "file", "print", "form"
    QString caption;
    QString text;
    MsgKind kind = MsgKind::None;
    Buttons buttons;
};

QString describe(const SeenDialog& seen);

// Answers the expected prompts in the order they were expected. A prompt matches when its text
// begins with the expected text or its caption (a form's caption or object name) equals it. A
// prompt that does not match the next expectation is a failure: the reporter is called with its
// text and the action ends with a silent abort. Unused expectations are failures too, reported by
// verify() and by the destructor.
class ScriptedDialogs : public DialogService {
public:
    using Reporter = std::function<void(const QString& failure)>;
    using FormAction = std::function<void(TForm& form)>;

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // The reporter of every responder (tests: a gtest failure). Without one a failure is written
    // to stderr and the process aborts.
    static void SetReporter(Reporter reporter);

    ScriptedDialogs& expect(const QString& match, Button answer);
    ScriptedDialogs& expectInput(const QString& match, std::optional<QString> answer);
    ScriptedDialogs& expectFile(const QString& match, std::optional<QString> answer);
    ScriptedDialogs& expectPrint(const QString& match, PrintAnswer answer);
    // A modal form: the action runs inside the form's modal loop (the form is shown) and must
    // close it; when it leaves the form open the form is closed with mrCancel and that is a failure
    // (a form that refuses that close too is hidden, its modal loop ended with mrCancel).
    ScriptedDialogs& expectForm(const QString& match, FormAction action);

    int message(const MessageRequest& request) override;
    std::optional<QString> input(const InputRequest& request) override;
    std::optional<QString> openFile(const FileRequest& request) override;
    PrintAnswer print(const PrintRequest& request) override;
    int runModal(TForm& form) override;

    const QList<SeenDialog>& seen() const { return m_seen; }
    const SeenDialog& last() const;
    int pending() const { return int(m_expected.size()); }
    // Reports every unused expectation and forgets them; true when none was left.
    bool verify();

private:
    struct Expected {
        QString what;
        QString match;
        std::variant<Button, std::optional<QString>, PrintAnswer, FormAction> answer;
    };
    Expected take(const SeenDialog& seen);
    void fail(const QString& failure);

    QList<Expected> m_expected;
    QList<SeenDialog> m_seen;
};

// The host program's responder: lines "TEXT => ANSWER" of a file. The first unused line whose TEXT
// begins the prompt's text or equals its caption answers it; once every matching line was used the
// last one answers again. ANSWER is a button ("OK", "Cancel", "Yes", "No", ...), "Preview" for the
// printer setup, the caption of a button of a modal form, a tool button or check box too (the
// preview window "Visualização": "Imprimir" or "Fechar"; the entity list "Entidade": "Altera"),
// EDIT=TEXT for a modal form, TEXT typed into its edit of that object name, and the text or file
// name for input and file prompts. A form the answer leaves open is closed as by its window's
// close, and closed once more when that close left it open. Lines starting with "#" and
// blank lines are ignored. A prompt without an answer goes to the interactive dialogs when a display
// is there, otherwise it raises EUnexpectedDialog naming it.
class AnswersFileDialogs : public DialogService {
public:
    // Reads the file; an unreadable file, a line without " => " or a line of the print set-up
    // ("Imprimir") or the preview ("Visualização") whose answer is none of theirs raises Exception
    // naming the line.
    static AnswersFileDialogs fromFile(const QString& path);
    explicit AnswersFileDialogs(const QString& contents, bool displayAvailable);

    int message(const MessageRequest& request) override;
    std::optional<QString> input(const InputRequest& request) override;
    std::optional<QString> openFile(const FileRequest& request) override;
    std::optional<QString> saveFile(const FileRequest& request) override;
    PrintAnswer print(const PrintRequest& request) override;
    int runModal(TForm& form) override;

    // Whether the process has a display (not the offscreen or minimal platform).
    static bool displayAvailable();

private:
    struct Line {
        QString text;
        QString answer;
        bool used = false;
    };
    const Line* find(const QString& caption, const QString& text);
    std::optional<QString> fileAnswer(const FileRequest& request, bool save);
    [[noreturn]] void noAnswer(const SeenDialog& seen);

    QList<Line> m_lines;
    bool m_display;
    WidgetDialogs m_widgets;
};

}  // namespace tavro::ui
