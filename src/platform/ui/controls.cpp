#include "platform/ui/controls.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace tavro::ui {

bool isShortcutKey(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers m = event->modifiers();
    return (m & (Qt::ControlModifier | Qt::MetaModifier)) && !(m & Qt::AltModifier);
}

bool changesText(const QKeyEvent* event, const QString& text, bool multiLine)
{
    const int key = event->key();
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Undo) ||
        event->matches(QKeySequence::Redo) || key == Qt::Key_Backspace || key == Qt::Key_Delete)
        return true;
    if (multiLine && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab))
        return true;
    return !isShortcutKey(event) && !text.isEmpty() && text.at(0).isPrint();
}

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
        else if (!text.isEmpty() && !isShortcutKey(event) &&
                 (text.at(0).isPrint() || text.at(0) == QChar(8) || text.at(0) == QChar(9)))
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

namespace {

// Whether a text is a masked text of the mask: its length, its literals in place.
bool isMaskedText(const TEditMask& mask, const QString& text)
{
    if (text.size() != mask.Length())
        return false;
    QString probe = text;
    mask.Clear(probe, 0, mask.Length());
    return probe == mask.EditText(QString());
}

QString plainCaption(QString text)
{
    text.remove(QLatin1Char('&'));
    text = text.trimmed();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

}  // namespace

TEdit::TEdit(QWidget* owner) : QLineEdit(owner)
{
    // A text set by code (or by the toolkit's own paste or drop) that is no masked text is laid over
    // the mask as a stored value.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_mask.IsMasked() && !m_settingMasked && !isMaskedText(m_mask, text))
            setMaskedText(m_mask.EditText(text), cursorPosition());
    });
    on(this, &QLineEdit::textChanged, [this](const QString&) { fire(OnChange, this); });
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_mask.IsMasked())
            return;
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
    if (m_mask.IsMasked())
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

void TEdit::SetMask(const QString& editMask)
{
    if (editMask == m_editMask && m_mask.IsMasked() == !editMask.isEmpty())
        return;
    const QString value = MaskedValue();
    m_editMask = editMask;
    m_mask = TEditMask(editMask);
    if (m_mask.IsMasked())
        setMaxLength(32767);
    ShowValue(value);
}

QString TEdit::MaskedValue() const
{
    return m_mask.IsMasked() ? m_mask.StoredValue(text()) : text();
}

void TEdit::ShowValue(const QString& stored)
{
    if (m_mask.IsMasked())
        setMaskedText(m_mask.EditText(stored), 0);
    else
        setText(stored);
}

QString LabelCaption(const QWidget* control)
{
    auto* field = const_cast<QWidget*>(control);
    for (QWidget* w = field->parentWidget(); w; w = w->parentWidget()) {
        for (auto* form : w->findChildren<QFormLayout*>()) {
            for (int row = 0; row < form->rowCount(); ++row) {
                QLayoutItem* item = form->itemAt(row, QFormLayout::FieldRole);
                QLayoutItem* labelItem = form->itemAt(row, QFormLayout::LabelRole);
                auto* label = labelItem ? qobject_cast<QLabel*>(labelItem->widget()) : nullptr;
                if (label && item && (item->widget() == field || (item->layout() && item->layout()->indexOf(field) >= 0)))
                    return plainCaption(label->text());
            }
        }
        for (auto* label : w->findChildren<QLabel*>()) {
            if (label->buddy() == control)
                return plainCaption(label->text());
        }
        if (w->isWindow())
            break;
    }
    return QString();
}

QString TEdit::Caption() const
{
    const QString caption = LabelCaption(this);
    return caption.isEmpty() ? objectName() : caption;
}

void TEdit::checkComplete() const
{
    if (m_mask.IsMasked() && !MaskedValue().isEmpty() && !m_mask.IsComplete(text()))
        throw Exception(TEditMask::IncompleteMessage(Caption()));
}

void TEdit::setMaskedText(const QString& text, int caret)
{
    const bool was = std::exchange(m_settingMasked, true);
    if (text != this->text())
        setText(text);
    setCursorPosition(caret);
    m_settingMasked = was;
}

bool TEdit::typeText(const QString& typed)
{
    QString text = this->text();
    int caret = cursorPosition();
    if (hasSelectedText()) {
        caret = selectionStart();
        m_mask.Clear(text, caret, selectionEnd());
    }
    bool any = false;
    for (const QChar c : applyCase(typed)) {
        if (const std::optional<int> next = m_mask.Type(text, caret, c)) {
            caret = *next;
            any = true;
            continue;
        }
        // Pasted formatting (another literal) is skipped; any other character ends the paste.
        if (typed.size() > 1 && c.isPrint() && !c.isLetterOrNumber())
            continue;
        Beep();
        break;
    }
    if (any)
        setMaskedText(text, caret);
    return any;
}

bool TEdit::maskKey(QKeyEvent* event, const QString& typed)
{
    if (isReadOnly())
        return false;
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int end = hasSelectedText() ? selectionEnd() : cursorPosition();
    QString text = this->text();
    if (event->matches(QKeySequence::Paste)) {
        typeText(QApplication::clipboard()->text().simplified());
        return true;
    }
    if (event->matches(QKeySequence::Cut)) {
        if (start < end) {
            copy();
            m_mask.Clear(text, start, end);
            setMaskedText(text, start);
        }
        return true;
    }
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        if (start < end) {
            m_mask.Clear(text, start, end);
            setMaskedText(text, start);
            return true;
        }
        const int at = event->key() == Qt::Key_Backspace ? m_mask.InputBefore(start) : m_mask.InputAt(start);
        if (at >= 0) {
            m_mask.Clear(text, at, at + 1);
            setMaskedText(text, event->key() == Qt::Key_Backspace ? at : start);
        }
        return true;
    }
    if (typed.size() == 1 && typed.at(0).isPrint() && !isShortcutKey(event)) {
        // A refused key leaves the text, the caret and the selection as they were.
        typeText(typed);
        return true;
    }
    return false;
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
    if (m_mask.IsMasked()) {
        QKeyEvent replaced(event->type(), event->key(), event->modifiers(), *text);
        if (maskKey(&replaced, *text)) {
            event->accept();
            return;
        }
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
    // A masked edit entered without a selection: the caret on its first empty input position.
    if (m_mask.IsMasked() && !hasSelectedText() && event->reason() != Qt::MouseFocusReason) {
        int at = m_mask.InputAt(0);
        while (at >= 0 && at < text().size() && text().at(at) != m_mask.Blank() && text().at(at) != QLatin1Char(' '))
            at = m_mask.InputAt(at + 1);
        setCursorPosition(at >= 0 ? at : m_mask.Length());
    }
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
