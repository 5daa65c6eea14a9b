#include "platform/ui/controls.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

namespace tavro::ui {

std::optional<QString> runKeyEvents(QObject* sender, const TControlEvents& events, QKeyEvent* event)
{
    if (events.OnKeyDown) {
        int key = event->key();
        if (!guard(sender, [&] { events.OnKeyDown(sender, key, event->modifiers()); }) || key == 0)
            return std::nullopt;
    }
    QString text = event->text();
    if (events.OnKeyPress) {
        QChar ch;
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            ch = QLatin1Char('\r');
        else if (event->key() == Qt::Key_Escape)
            ch = QChar(27);
        else if (!text.isEmpty())
            ch = text.at(0);
        if (!ch.isNull()) {
            const QChar before = ch;
            if (!guard(sender, [&] { events.OnKeyPress(sender, ch); }) || ch.isNull())
                return std::nullopt;
            if (ch != before)
                text = QString(ch);
        }
    }
    return text;
}

void keepFocus(QWidget* control)
{
    QPointer<QWidget> w(control);
    QTimer::singleShot(0, control, [w] {
        if (w && w->isVisible() && w->isEnabled())
            w->setFocus(Qt::OtherFocusReason);
    });
}

bool isLeaving(const QFocusEvent* event)
{
    return event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
}

bool hasWindowFocus(const QWidget* control)
{
    const QWidget* focus = control->window()->focusWidget();
    return focus && control->isVisible() && (focus == control || control->isAncestorOf(focus));
}

void runEnter(QWidget* control, const TControlEvents& events, const QFocusEvent* event)
{
    if (isLeaving(event))
        guard(control, [&] { fire(events.OnEnter, control); });
}

bool refocusAfterRefusal(QWidget* control, const QWidget* focusBefore)
{
    const QWidget* now = control->window()->focusWidget();
    if (now == control || (now != focusBefore && now))
        return false;
    keepFocus(control);
    return true;
}

void runExit(QWidget* control, const TControlEvents& events)
{
    const QWidget* before = control->window()->focusWidget();
    if (events.OnExit && !guard(control, [&] { events.OnExit(control); }))
        refocusAfterRefusal(control, before);
}

TEdit::TEdit(QWidget* owner) : QLineEdit(owner)
{
    on(this, &QLineEdit::textChanged, [this](const QString&) { fire(OnChange, this); });
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString cased = applyCase(text);
        if (cased != text) {
            const int pos = cursorPosition();
            setText(cased);
            setCursorPosition(pos);
        }
    });
}

void TEdit::SetCharCase(TEditCharCase charCase)
{
    m_charCase = charCase;
    if (!inputMask().isEmpty())
        return;
    const QString cased = applyCase(text());
    if (cased != text())
        setText(cased);
}

QString TEdit::applyCase(const QString& text) const
{
    switch (m_charCase) {
    case TEditCharCase::ecUpperCase: return text.toUpper();
    case TEditCharCase::ecLowerCase: return text.toLower();
    case TEditCharCase::ecNormal: break;
    }
    return text;
}

void TEdit::SetPasswordChar(QChar c)
{
    m_passwordChar = c;
    setEchoMode(c.isNull() ? QLineEdit::Normal : QLineEdit::Password);
}

bool TEdit::acceptKey(QKeyEvent*)
{
    return true;
}

void TEdit::keyPressEvent(QKeyEvent* event)
{
    const std::optional<QString> text = runKeyEvents(this, *this, event);
    if (!text) {
        event->accept();
        return;
    }
    if (!acceptKey(event)) {
        event->accept();
        return;
    }
    if (*text != event->text()) {
        QKeyEvent replaced(event->type(), text->isEmpty() ? event->key() : 0, event->modifiers(), *text);
        QLineEdit::keyPressEvent(&replaced);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TEdit::focusInEvent(QFocusEvent* event)
{
    m_entered = true;
    QLineEdit::focusInEvent(event);
    if (m_reentered) {
        m_reentered = false;
        return;
    }
    runEnter(this, *this, event);
}

void TEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (!isLeaving(event) || !std::exchange(m_entered, false))
        return;
    const QWidget* before = window()->focusWidget();
    m_exitRefused = false;
    if (!guard(this, [&] { exiting(); })) {
        m_exitRefused = true;
        m_reentered = refocusAfterRefusal(this, before);
        selectAll();
        return;
    }
    if (OnExit && !guard(this, [&] { OnExit(this); })) {
        m_exitRefused = true;
        m_reentered = refocusAfterRefusal(this, before);
    }
}

void TEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    guard(this, [&] { fire(OnClick, this); });
}

void TEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    guard(this, [&] { fire(OnDblClick, this); });
}

}  // namespace tavro::ui
