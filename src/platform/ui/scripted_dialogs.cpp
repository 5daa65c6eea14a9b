/*
 * Answers dialogs without a person, in two ways. ScriptedDialogs holds a queue of expectations:
 * each dialog shown must fit the first one, which take removes, and verify reports what is left
 * over. AnswersFileDialogs parses lines of text and answer, looks a dialog up by its text or
 * caption, and hands it to the real widgets when no line fits and a display exists. Both run
 * answered forms through runFormWith, which acts on the form from a timer inside its modal loop. A
 * mismatch in the first goes to a shared reporter or aborts the process; in the second it throws
 * EUnexpectedDialog.
 */
#include "platform/ui/scripted_dialogs.h"

#include "platform/ui/forms.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace tavro::ui {

namespace {

ScriptedDialogs::Reporter& reporter()
{
    // One reporter for the whole process: every ScriptedDialogs shares the one set last, and while
    // it is empty fail aborts.
    static ScriptedDialogs::Reporter r;
    return r;
}

QString buttonsText(const Buttons& buttons)
{
    QStringList names;
    for (Button b : buttons)
        names << buttonName(b);
    return names.join(QLatin1Char('/'));
}

bool matches(const QString& match, const QString& caption, const QString& text)
{
    // A match is the beginning of the text or the whole caption: "Save" fits the text "Save
    // changes?" but not the caption "Save as". An empty match would begin every text, so it is
    // kept to an empty caption.
    return (!match.isEmpty() && text.startsWith(match)) || caption == match;
}

SeenDialog seenForm(const TForm& form)
{
    SeenDialog seen;
    seen.what = QStringLiteral("form");
    seen.caption = form.windowTitle();
    seen.text = form.objectName();
    return seen;
}

// Runs the form's modal loop with action run once inside it, once the form is active (as a
// person would find it), or after a short while when the platform does not activate it. A form the
// action left open is closed as by its window's close, then once more; when it refuses both and
// endLoop, its modal loop is ended all the same (hidden, Cancel), its close handlers not run again.
void actWhenActive(QPointer<TForm> self, std::function<void(TForm&)> action, bool* leftOpen, int tries, bool endLoop)
{
    if (!self)
        return;
    // Tried every 10 ms; with the 50 tries runFormWith gives, the action runs after about half a
    // second even on an inactive form.
    if (!self->isActiveWindow() && tries > 0) {
        QTimer::singleShot(10, self, [=] { actWhenActive(self, action, leftOpen, tries - 1, endLoop); });
        return;
    }
    // The script stands for the person at the screen: each handler it sets off is an action.
    contain(self, [&] { action(*self); });
    // The action may have closed or destroyed the form, so the pointer is tested again here and
    // after each step of closing.
    if (self && self->IsModal() && self->isVisible()) {
        *leftOpen = true;
        self->SetModalResult(mrCancel);
        if (self && self->isVisible())
            self->done(QDialog::Rejected);
        // The qualified call bypasses the virtual done, so no override in the form gets to refuse
        // this one.
        if (endLoop && self && self->isVisible())
            self->QDialog::done(QDialog::Rejected);
    }
}

int runFormWith(TForm& form, const std::function<void(TForm&)>& action, bool* leftOpen, bool endLoop = false)
{
    QPointer<TForm> self(&form);
    // Queued before execModal blocks, so it is delivered by the form's own loop.
    QTimer::singleShot(0, &form, [self, action, leftOpen, endLoop] { actWhenActive(self, action, leftOpen, 50, endLoop); });
    return form.execModal();
}

// Types text into the edit as a person would: the edit focused, what it held selected, then key by
// key (a data-aware edit puts its row in edit at the first key).
void typeInto(const QPointer<QLineEdit>& edit, const QString& text)
{
    if (!edit)
        return;
    edit->setFocus();
    edit->selectAll();
    for (const QChar c : text) {
        if (!edit)
            return;
        // For Latin-1 letters Qt's key code is the code of the upper-case letter: a gives 0x41,
        // Qt::Key_A. Characters beyond that go as Key_unknown, and the event's text carries them.
        const char16_t upper = c.toUpper().unicode();
        const int key = upper <= 0xff ? int(upper) : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(edit, &release);
    }
}

}  // namespace

QString describe(const SeenDialog& seen)
{
    // One arg call fills all three places in a single pass, so a %1 inside a caption is left as it
    // is.
    QString out = QStringLiteral("%1 \"%2\" caption \"%3\"").arg(seen.what, seen.text, seen.caption);
    if (seen.what == QLatin1String("message"))
        out += QStringLiteral(" (%1, %2)").arg(kindName(seen.kind), buttonsText(seen.buttons));
    return out;
}

ScriptedDialogs::ScriptedDialogs() = default;

ScriptedDialogs::~ScriptedDialogs()
{
    verify();
}

void ScriptedDialogs::SetReporter(Reporter r)
{
    reporter() = std::move(r);
}

void ScriptedDialogs::fail(const QString& failure)
{
    // With a reporter set this returns, so callers must still end or go on by themselves; without
    // one the process stops here.
    if (reporter()) {
        reporter()(failure);
        return;
    }
    std::fprintf(stderr, "ScriptedDialogs: %s\n", failure.toLocal8Bit().constData());
    std::abort();
}

ScriptedDialogs& ScriptedDialogs::expect(const QString& match, Button answer)
{
    // The kind string and the type of the answer go together: message a Button, input and file an
    // optional text, print a PrintAnswer, form an action. take returns only an entry of the kind
    // asked for, so the std::get of its callers finds the right type.
    m_expected.append({QStringLiteral("message"), match, answer});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectInput(const QString& match, std::optional<QString> answer)
{
    m_expected.append({QStringLiteral("input"), match, answer});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectFile(const QString& match, std::optional<QString> answer)
{
    m_expected.append({QStringLiteral("file"), match, answer});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectPrint(const QString& match, PrintAnswer answer)
{
    m_expected.append({QStringLiteral("print"), match, answer});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectForm(const QString& match, FormAction action)
{
    m_expected.append({QStringLiteral("form"), match, std::move(action)});
    return *this;
}

const SeenDialog& ScriptedDialogs::last() const
{
    // An empty record while nothing was shown, so the reference is valid. A reference into m_seen
    // holds only until the next dialog is appended.
    static const SeenDialog none;
    return m_seen.isEmpty() ? none : m_seen.last();
}

ScriptedDialogs::Expected ScriptedDialogs::take(const SeenDialog& seen)
{
    m_seen.append(seen);
    const bool formMatch = seen.what == QLatin1String("form");
    if (!m_expected.isEmpty()) {
        // Only the first expectation is compared, so dialogs must come in the order written. One
        // that does not fit stays queued, and verify names it later. A form needs its whole title
        // or object name, not a beginning.
        const Expected& next = m_expected.first();
        const bool ok = next.what == seen.what && (formMatch ? (next.match == seen.caption || next.match == seen.text)
                                                             : matches(next.match, seen.caption, seen.text));
        if (ok)
            return m_expected.takeFirst();
    }
    QString failure = QStringLiteral("unexpected %1").arg(describe(seen));
    if (!m_expected.isEmpty())
        failure += QStringLiteral("; expected %1 \"%2\"").arg(m_expected.first().what, m_expected.first().match);
    fail(failure);
    // Reached when a reporter let fail return: there is no answer to hand back, so the call is
    // abandoned.
    Abort();
}

int ScriptedDialogs::message(const MessageRequest& request)
{
    const Expected e = take({QStringLiteral("message"), request.caption, request.text, request.kind, request.buttons});
    const Button answer = std::get<Button>(e.answer);
    // The expectation is already used up here, and last() is this dialog, since take has just
    // recorded it. With a reporter the answer is returned all the same.
    if (!request.buttons.contains(answer))
        fail(QStringLiteral("answer %1 is not a button of %2").arg(buttonName(answer), describe(last())));
    return resultOf(answer);
}

std::optional<QString> ScriptedDialogs::input(const InputRequest& request)
{
    const Expected e = take({QStringLiteral("input"), request.caption, request.prompt, MsgKind::None, {}});
    return std::get<std::optional<QString>>(e.answer);
}

std::optional<QString> ScriptedDialogs::openFile(const FileRequest& request)
{
    const Expected e = take({QStringLiteral("file"), request.caption, request.filter, MsgKind::None, {}});
    return std::get<std::optional<QString>>(e.answer);
}

PrintAnswer ScriptedDialogs::print(const PrintRequest& request)
{
    const Expected e = take({QStringLiteral("print"), request.caption, request.caption, MsgKind::None, {}});
    return std::get<PrintAnswer>(e.answer);
}

int ScriptedDialogs::runModal(TForm& form)
{
    const Expected e = take(seenForm(form));
    bool leftOpen = false;
    // A form that refuses to close (its close asked what the script does not answer) ends all the
    // same: the test fails, and never waits for a person.
    const int result = runFormWith(form, std::get<FormAction>(e.answer), &leftOpen, true);
    // leftOpen tells what the action left behind, even if the form then closed on Cancel.
    if (leftOpen)
        fail(QStringLiteral("the action left the form \"%1\" open").arg(form.windowTitle()));
    return result;
}

bool ScriptedDialogs::verify()
{
    if (m_expected.isEmpty())
        return true;
    QStringList left;
    for (const Expected& e : m_expected)
        left << QStringLiteral("%1 \"%2\"").arg(e.what, e.match);
    // Emptied before fail, so that the destructor's own call does not report the same expectations
    // twice.
    m_expected.clear();
    fail(QStringLiteral("expected but never shown: %1").arg(left.join(QStringLiteral(", "))));
    return false;
}

// ----- answers file

AnswersFileDialogs AnswersFileDialogs::fromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo de respostas \"%1\": %2").arg(path, file.errorString()));
    return AnswersFileDialogs(QString::fromUtf8(file.readAll()), displayAvailable());
}

namespace {

// The dialogs of every print, by caption, with the answers they take: the print set-up and the
// preview window (its buttons). Other captions and messages are checked when they are shown.
struct KnownDialog {
    const char* caption;
    std::initializer_list<const char*> answers;
};
const KnownDialog kKnownDialogs[] = {
    {"Imprimir", {"OK", "Cancel", "Preview"}},
    {"Visualização", {"Imprimir", "Anterior", "Próxima", "Fechar"}},
};

const KnownDialog* knownDialog(const QString& caption)
{
    // The caption must be exact, case included, while takes ignores case in the answer.
    for (const KnownDialog& d : kKnownDialogs)
        if (caption == QString::fromUtf8(d.caption))
            return &d;
    return nullptr;
}

bool takes(const KnownDialog& dialog, const QString& answer)
{
    for (const char* a : dialog.answers)
        if (answer.compare(QString::fromUtf8(a), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString answersOf(const KnownDialog& dialog)
{
    QStringList names;
    for (const char* a : dialog.answers)
        names << QString::fromUtf8(a);
    return names.join(QStringLiteral(", "));
}

}  // namespace

AnswersFileDialogs::AnswersFileDialogs(const QString& contents, bool display) : m_display(display)
{
    const QStringList lines = contents.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(QLatin1Char('#')))
            continue;
        // The last arrow splits the line, so the text may hold one itself: "A => B => OK" is the
        // text "A => B" with the answer OK. The blanks count: a line ending in "=>" has no arrow,
        // one ending in " => " has an empty answer.
        const qsizetype arrow = line.lastIndexOf(QLatin1String(" => "));
        if (arrow < 0)
            throw Exception(QStringLiteral("Linha %1 do arquivo de respostas sem \" => \": %2").arg(i + 1).arg(line));
        Line answer{line.left(arrow).trimmed(), line.mid(arrow + 4).trimmed(), false};
        // For a caption in the table a wrong answer stops the reading at once. The line number
        // counts blank and comment lines too, and fills %1 first, so the three texts go to %2 to
        // %4.
        if (const KnownDialog* dialog = knownDialog(answer.text); dialog && !takes(*dialog, answer.answer))
            throw Exception(QStringLiteral("Linha %1 do arquivo de respostas: \"%2\" não é uma resposta de \"%3\" (%4)")
                                .arg(i + 1)
                                .arg(answer.answer, answer.text, answersOf(*dialog)));
        m_lines.append(answer);
    }
}

bool AnswersFileDialogs::displayAvailable()
{
    const QString platform = QGuiApplication::platformName();
    // The name is empty before a QGuiApplication exists, so fromFile called that early finds no
    // display, and dialogs without an answer throw.
    return !platform.isEmpty() && platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

const AnswersFileDialogs::Line* AnswersFileDialogs::find(const QString& caption, const QString& text)
{
    // Lines are used up in file order, and when all that fit are used the last of them serves
    // again. With two lines for one text, Yes then No, the first dialog gets Yes and each later
    // one No.
    Line* lastMatch = nullptr;
    for (Line& line : m_lines) {
        if (!matches(line.text, caption, text))
            continue;
        if (!line.used) {
            line.used = true;
            return &line;
        }
        lastMatch = &line;
    }
    return lastMatch;
}

void AnswersFileDialogs::noAnswer(const SeenDialog& seen)
{
    throw EUnexpectedDialog(QStringLiteral("Sem resposta para %1").arg(describe(seen)));
}

int AnswersFileDialogs::message(const MessageRequest& request)
{
    if (const Line* line = find(request.caption, request.text)) {
        const auto b = buttonFromName(line->answer);
        // A line that fits but names no offered button throws even with a display; the widgets
        // only get dialogs without a line.
        if (!b || !request.buttons.contains(*b))
            throw EUnexpectedDialog(QStringLiteral("Resposta \"%1\" não é um botão de %2")
                                        .arg(line->answer, describe({QStringLiteral("message"), request.caption, request.text,
                                                                     request.kind, request.buttons})));
        return resultOf(*b);
    }
    if (m_display)
        return m_widgets.message(request);
    noAnswer({QStringLiteral("message"), request.caption, request.text, request.kind, request.buttons});
}

std::optional<QString> AnswersFileDialogs::input(const InputRequest& request)
{
    if (const Line* line = find(request.caption, request.prompt)) {
        // Cancel, in upper or lower case, means no value, so that word cannot be given as the
        // input itself.
        if (line->answer.compare(QLatin1String("Cancel"), Qt::CaseInsensitive) == 0)
            return std::nullopt;
        return line->answer;
    }
    if (m_display)
        return m_widgets.input(request);
    noAnswer({QStringLiteral("input"), request.caption, request.prompt, MsgKind::None, {}});
}

std::optional<QString> AnswersFileDialogs::openFile(const FileRequest& request)
{
    return fileAnswer(request, false);
}

std::optional<QString> AnswersFileDialogs::saveFile(const FileRequest& request)
{
    return fileAnswer(request, true);
}

std::optional<QString> AnswersFileDialogs::fileAnswer(const FileRequest& request, bool save)
{
    if (const Line* line = find(request.caption, request.filter)) {
        if (line->answer.compare(QLatin1String("Cancel"), Qt::CaseInsensitive) == 0)
            return std::nullopt;
        return line->answer;
    }
    if (m_display)
        return save ? m_widgets.saveFile(request) : m_widgets.openFile(request);
    noAnswer({QStringLiteral("file"), request.caption, request.filter, MsgKind::None, {}});
}

PrintAnswer AnswersFileDialogs::print(const PrintRequest& request)
{
    if (const Line* line = find(request.caption, request.caption)) {
        PrintAnswer answer;
        answer.copies = request.copies;
        if (line->answer.compare(QLatin1String("Preview"), Qt::CaseInsensitive) == 0) {
            answer.accepted = true;
            answer.preview = true;
        } else {
            const auto b = buttonFromName(line->answer);
            // An unknown name gives an empty optional, which differs from both buttons and so
            // throws as well.
            if (b != Button::OK && b != Button::Cancel)
                throw EUnexpectedDialog(
                    QStringLiteral("Resposta \"%1\" não é um botão de %2")
                        .arg(line->answer,
                             describe({QStringLiteral("print"), request.caption, request.caption, MsgKind::None, {}})));
            answer.accepted = b == Button::OK;
        }
        return answer;
    }
    if (m_display)
        return m_widgets.print(request);
    noAnswer({QStringLiteral("print"), request.caption, request.caption, MsgKind::None, {}});
}

int AnswersFileDialogs::runModal(TForm& form)
{
    if (const Line* line = find(form.windowTitle(), form.objectName())) {
        bool leftOpen = false;
        // A button name is tried first and sets the modal result directly, without looking for
        // such a button on the form. The loop is not forced to end here or below: a form that
        // refuses to close stays open.
        if (const auto b = buttonFromName(line->answer)) {
            const int result = resultOf(*b);
            return runFormWith(
                form, [result](TForm& f) { f.SetModalResult(result); }, &leftOpen);
        }
        // Else EDIT=TEXT, the text typed into the form's edit of that name, the form then left open
        // (closed as by its window's close, see actWhenActive).
        const qsizetype eq = line->answer.indexOf(QLatin1Char('='));
        // Only the first = splits, so A=b=c types b=c into A. When the form has no edit of that
        // name, the whole answer is tried as a button caption.
        if (eq > 0) {
            QPointer<QLineEdit> edit(form.findChild<QLineEdit*>(line->answer.left(eq).trimmed()));
            if (edit) {
                // The form is not shown yet, so its children are not visible; isHidden picks out
                // just those hidden explicitly.
                if (!edit->isEnabled() || edit->isReadOnly() || edit->isHidden())
                    throw EUnexpectedDialog(QStringLiteral("O campo \"%1\" não está disponível em %2")
                                                .arg(edit->objectName(), describe(seenForm(form))));
                const QString text = line->answer.mid(eq + 1).trimmed();
                return runFormWith(
                    form, [edit, text](TForm&) { typeInto(edit, text); }, &leftOpen);
            }
        }
        // Else the caption of one of the form's own buttons, pressed as a person would: a push
        // button's, else a tool button's or check box's.
        QAbstractButton* button = nullptr;
        QAbstractButton* other = nullptr;
        for (QAbstractButton* candidate : form.findChildren<QAbstractButton*>()) {
            // The mnemonic mark is dropped, so &Gravar fits gravar. Of several push buttons with
            // one caption the last found wins.
            if (candidate->text().remove(QLatin1Char('&')).compare(line->answer, Qt::CaseInsensitive) == 0)
                (qobject_cast<QPushButton*>(candidate) ? button : other) = candidate;
        }
        if (!button)
            button = other;
        if (!button)
            throw EUnexpectedDialog(QStringLiteral("Resposta \"%1\" não é um botão nem um campo para %2")
                                        .arg(line->answer, describe(seenForm(form))));
        if (!button->isEnabled() || button->isHidden())
            throw EUnexpectedDialog(
                QStringLiteral("O botão \"%1\" não está disponível em %2").arg(line->answer, describe(seenForm(form))));
        QPointer<QAbstractButton> target(button);
        return runFormWith(
            form,
            [target](TForm&) {
                // The button may be gone by the time the loop runs the action.
                if (target)
                    target->click();
            },
            &leftOpen);
    }
    if (m_display)
        return form.execModal();
    noAnswer(seenForm(form));
}

}  // namespace tavro::ui
