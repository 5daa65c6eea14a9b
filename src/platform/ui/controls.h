#pragma once
// The standard controls the screens use beyond Qt's own: the edit box (character case, password
// character, edit mask, VCL-style events) and the shared event set of the controls. An OnExit
// handler that raises keeps the focus on its control (the error goes to the exception hook, a
// silent abort shows nothing).

#include "platform/format/edit_mask.h"
#include "platform/ui/application.h"

#include <QLineEdit>
#include <functional>
#include <optional>

namespace tavro::ui {

enum class TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

using TKeyEvent = std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)>;
using TKeyPressEvent = std::function<void(QObject* sender, QChar& key)>;

struct TControlEvents {
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnChange;
    TKeyEvent OnKeyDown;        // key 0 swallows the key
    TKeyPressEvent OnKeyPress;  // the null character swallows it
};

// Whether a key is a shortcut (Ctrl or Meta held, AltGr's Ctrl+Alt aside) rather than a character.
bool isShortcutKey(const QKeyEvent* event);
// Whether a key typed into a text control changes its text: a character (text, not a shortcut),
// Backspace, Delete, paste, cut, undo, redo; and Enter and Tab in a multi-line one.
bool changesText(const QKeyEvent* event, const QString& text, bool multiLine = false);
// Runs OnKeyDown and OnKeyPress for a key event; returns the character the control receives (the
// event's own when unchanged), or nothing when a handler swallowed the key. OnKeyPress gets the
// characters: printable ones, Enter, Esc, Backspace and Tab; never the editing shortcuts (Ctrl+A,
// Ctrl+C, ...) nor Delete.
std::optional<QString> runKeyEvents(QObject* sender, const TControlEvents& events, QKeyEvent* event);
// Runs OnEnter when the focus came from another control.
void runEnter(QWidget* control, const TControlEvents& events, const QFocusEvent* event);
// Runs OnExit; when it raises, the focus goes back to the control (unless the handler put it on
// another control).
void runExit(QWidget* control, const TControlEvents& events);
// Puts the focus back on a control once the current focus change is over.
void keepFocus(QWidget* control);
// After an exit of the control refused: the focus goes back to it, unless the handler put it on a
// control of its own choice (focusBefore: the window's focus widget before the handler ran).
// Returns whether the focus is to come back (a focus-in follows).
bool refocusAfterRefusal(QWidget* control, const QWidget* focusBefore);
// Whether a focus-out event is the focus moving to another control of the window.
bool isLeaving(const QFocusEvent* event);
// Whether the control (or a widget inside it) is its window's focus widget.
bool hasWindowFocus(const QWidget* control);
// The text of the label of a control in its window (the label of its form row, or the label whose
// buddy it is), without "&" and a final ":"; empty when it has none.
QString LabelCaption(const QWidget* control);

class TEdit : public QLineEdit, public TControlEvents {
    Q_OBJECT
public:
    explicit TEdit(QWidget* owner = nullptr);

    TEditCharCase CharCase() const { return m_charCase; }
    void SetCharCase(TEditCharCase charCase);
    // A password character ('*') hides the text; the null character shows it.
    void SetPasswordChar(QChar c);
    QChar PasswordChar() const { return m_passwordChar; }
    QString Text() const { return text(); }
    void SetText(const QString& value) { setText(value); }

    // The edit mask ("LLL 0A00", "00000\\-000;1;_"; empty: none). A masked edit always shows the
    // whole masked text; a typed key goes to the input position at the caret, the literals before it
    // stepped over, and a key that does not fit that position is refused there (the caret stays,
    // nothing moves). Backspace and Delete empty positions; nothing shifts. A text set by code that
    // is not a masked text is laid over the mask as a stored value.
    void SetMask(const QString& editMask);
    const QString& EditMask() const { return m_editMask; }
    const TEditMask& Mask() const { return m_mask; }
    // The value of the text per the mask (the text itself when not masked).
    QString MaskedValue() const;
    // Shows a stored value (laid over the mask when masked).
    void ShowValue(const QString& stored);
    // The name of the edit in messages: its caption (LabelCaption), else its object name.
    virtual QString Caption() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // The key filter of heirs, after the handlers: false refuses the key.
    virtual bool acceptKey(QKeyEvent* event);
    // Called when the focus leaves for another control, before OnExit; raising keeps the focus.
    virtual void exiting() {}
    QString applyCase(const QString& text) const;
    // Refuses leaving a masked edit whose text fills some required positions but not all:
    // EDatabaseError naming the edit (an empty text passes).
    void checkComplete() const;
    // The last leaving of the edit was refused (by exiting or OnExit) and no leaving passed since.
    bool m_exitRefused = false;

private:
    // The edit received the focus (a focus-in) and has not lost it since: a focus that only passed
    // through it, moved on by another control's exit before it arrived, is no leaving of it.
    bool m_entered = false;
    TEditCharCase m_charCase = TEditCharCase::ecNormal;
    QChar m_passwordChar;
    bool m_reentered = false;
    // Masked typing: whether the key was the mask's to handle (it then is handled or refused).
    bool maskKey(QKeyEvent* event, const QString& typed);
    void setMaskedText(const QString& text, int caret);
    // Types the characters at the caret (over the selection); false when none was taken.
    bool typeText(const QString& text);
    QString m_editMask;
    TEditMask m_mask;
    bool m_settingMasked = false;
};

}  // namespace tavro::ui
