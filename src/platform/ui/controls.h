#pragma once
// The standard controls the screens use beyond Qt's own: the edit box (character case, password
// character, VCL-style events) and the shared event set of the controls. An OnExit handler that
// raises keeps the focus on its control (the error goes to the exception hook, a silent abort
// shows nothing).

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
    TKeyEvent OnKeyDown;       // key 0 swallows the key
    TKeyPressEvent OnKeyPress; // the null character swallows it
};

// Runs OnKeyDown and OnKeyPress for a key event; returns the character the control receives (the
// event's own when unchanged), or nothing when a handler swallowed the key.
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
    // The last leaving of the edit was refused (by exiting or OnExit) and no leaving passed since.
    bool m_exitRefused = false;

private:
    // The edit received the focus (a focus-in) and has not lost it since: a focus that only passed
    // through it, moved on by another control's exit before it arrived, is no leaving of it.
    bool m_entered = false;
    TEditCharCase m_charCase = TEditCharCase::ecNormal;
    QChar m_passwordChar;
    bool m_reentered = false;
};

}  // namespace tavro::ui
