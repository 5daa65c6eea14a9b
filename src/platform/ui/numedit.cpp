/*
 * Keeps a number as the text of a line edit and works it out from that text whenever it is asked
 * for. Typed characters and the clipboard keys pass through filterKey before they reach the text.
 * Taking the focus rewrites the text in plain form; losing it checks the range, and an
 * out-of-range number brings the focus back through a timer. Without the focus the widget paints a
 * formatted copy and leaves its text as it is.
 */
#include "platform/ui/numedit.h"

#include "platform/format/convert.h"
#include "platform/format/format_float.h"
#include "platform/format/format_settings.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

namespace tavro::ui {

namespace {
constexpr QChar kCtrlC(3);
constexpr QChar kCtrlV(22);
constexpr QChar kCtrlX(24);
constexpr QChar kBackspace(8);

Qt::Alignment qtAlignment(TAlignment a)
{
    switch (a) {
    case TAlignment::taLeftJustify: return Qt::AlignLeft;
    case TAlignment::taCenter: return Qt::AlignHCenter;
    case TAlignment::taRightJustify: break;
    }
    return Qt::AlignRight;
}
}  // namespace

TNumEdit::TNumEdit(QWidget* owner) : QLineEdit(owner)
{
    QLineEdit::setAlignment(qtAlignment(m_alignment) | Qt::AlignVCenter);
    // textChanged also comes from setText, so OnChange fires when the program sets a value or the
    // focus rewrites the text, if the text differs.
    on(this, &QLineEdit::textChanged, [this](const QString&) { fire(OnChange, this); });
}

void TNumEdit::SetAlignment(TAlignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    QLineEdit::setAlignment(qtAlignment(alignment) | Qt::AlignVCenter);
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::SetDecimals(int decimals)
{
    m_decimals = std::clamp(decimals, 0, 255);
    // The text is the only store of the value, so decimals dropped by this rewrite do not return
    // when the count is raised again.
    SetValue(Value());
}

void TNumEdit::SetShowSeparator(bool show)
{
    if (show == m_showSeparator)
        return;
    m_showSeparator = show;
    update();
}

double TNumEdit::Value() const
{
    const QString t = text();
    // A text equal to the object name counts as 0; otherwise the digits of a name such as Edit1
    // would be read as 1.
    if (!objectName().isEmpty() && t == objectName())
        return 0;
    const QChar ds = FormatSettings().DecimalSeparator;
    // The leading 0 makes an empty text read as 0 and a bare fraction such as .5 as 0.5;
    // characters other than digits and the first separator are skipped.
    QString number = QStringLiteral("0");
    bool appended = false;
    bool separator = false;
    for (QChar c : t) {
        if (IsDigit(c) || (c == ds && !separator)) {
            separator = separator || c == ds;
            number += c;
            appended = true;
        }
    }
    double value = 0;
    if (!TryStrToFloat(number, value))
        value = 0;
    // The loop skipped the sign, so it is applied here; a lone minus has no digits and stays 0.
    if (appended && t.startsWith(QLatin1Char('-')))
        value = -value;
    return value;
}

QString TNumEdit::PlainText(double value) const
{
    QString mask = QStringLiteral("0");
    if (m_decimals > 0)
        mask += QLatin1Char('.') + QString(m_decimals, QLatin1Char('0'));
    return FormatFloat(mask, value);
}

QString TNumEdit::PaintedText() const
{
    const QString plain = PlainText(Value());
    if (!m_showSeparator)
        return plain;
    QString mask = QStringLiteral(",0");
    if (m_decimals > 0)
        mask += QLatin1Char('.') + QString(m_decimals, QLatin1Char('0'));
    return FormatFloat(mask, Value());
}

void TNumEdit::SetValue(double value)
{
    setText(PlainText(value));
    if (hasFocus())
        selectAll();
    update();
}

bool TNumEdit::InRange() const
{
    // Both limits at 0 mean no limit. With a maximum of 100 and the minimum left at 0, -1 is out
    // of range.
    if (m_minValue == 0 && m_maxValue == 0)
        return true;
    const double v = Value();
    return v <= m_maxValue && v >= m_minValue;
}

bool TNumEdit::wholeTextSelected() const
{
    return hasSelectedText() && selectedText() == text();
}

QChar TNumEdit::filterKey(QChar key)
{
    const QChar ds = FormatSettings().DecimalSeparator;
    if (key == QLatin1Char(',') || key == QLatin1Char('.'))
        key = ds;
    bool accepted = key == kCtrlC || key == kBackspace || key == kCtrlV || key == kCtrlX || IsDigit(key) ||
                    key == QLatin1Char('-') || key == ds;
    // With the cursor before the minus sign nothing may be put in front of it; only another minus,
    // which toggles the sign, passes.
    if (accepted && Value() < 0 && cursorPosition() == 0 && !hasSelectedText() && key != QLatin1Char('-'))
        accepted = false;
    if (key == ds && m_decimals == 0)
        accepted = false;
    if (!accepted) {
        Beep();
        return QChar();
    }
    if (key == QLatin1Char('-')) {
        if (wholeTextSelected())
            return key;
        QString t = text();
        int pos = cursorPosition();
        const double v = Value();
        // The minus toggles the sign and the cursor keeps its place among the digits: 12.50 with
        // the cursor at 2 becomes -12.50 with it at 3. At 0 the text does not change.
        if (v < 0) {
            t.remove(0, 1);
            pos = std::max(0, pos - 1);
        } else if (v > 0) {
            t.prepend(QLatin1Char('-'));
            ++pos;
        }
        setText(t);
        setCursorPosition(pos);
        return QChar();
    }
    if (key == ds) {
        QString t = text();
        const int pos = cursorPosition();
        const bool whole = wholeTextSelected();
        if (t.contains(ds) && !whole) {
            setCursorPosition(int(t.indexOf(ds)) + 1);
            return QChar();
        }
        // Cuts what follows the cursor down to the allowed decimals before the separator goes in:
        // with 2 decimals, 12345 and the cursor at 2 becomes 1234, then 12.34.
        if (!whole && pos + m_decimals < t.size()) {
            t.truncate(pos + m_decimals);
            setText(t);
            setCursorPosition(pos);
        }
        return key;
    }
    // A digit typed among full decimals takes the place of the last one; at the end it is refused.
    if (IsDigit(key)) {
        QString t = text();
        const qsizetype dsPos = t.indexOf(ds);
        const int pos = cursorPosition();
        // With 2 decimals, typing 7 into 1.25 just after the point chops it to 1.2, and the insert
        // then gives 1.72.
        if (dsPos >= 0 && pos > dsPos && !hasSelectedText() && t.size() - dsPos - 1 >= m_decimals) {
            if (pos < t.size()) {
                t.chop(1);
                setText(t);
                setCursorPosition(pos);
            } else {
                Beep();
                return QChar();
            }
        }
    }
    return key;
}

void TNumEdit::keyPressEvent(QKeyEvent* event)
{
    QChar key;
    if (event->matches(QKeySequence::Copy))
        key = kCtrlC;
    else if (event->matches(QKeySequence::Paste))
        key = kCtrlV;
    else if (event->matches(QKeySequence::Cut))
        key = kCtrlX;
    else if (event->key() == Qt::Key_Backspace)
        key = kBackspace;
    else if (!event->text().isEmpty() && event->text().at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier))
        key = event->text().at(0);
    // Keys without a character here, such as arrows, Home and Delete, keep the usual line edit
    // behaviour, as does every key when read-only.
    if (key.isNull() || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QChar result = filterKey(key);
    if (result.isNull()) {
        event->accept();
        return;
    }
    if (result == key && key.unicode() < 32) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // The filtered character is inserted rather than the event passed on, since a typed comma or
    // point may have become the other separator.
    insert(QString(result));
    event->accept();
}

void TNumEdit::focusInEvent(QFocusEvent* event)
{
    setText(PlainText(Value()));
    QLineEdit::focusInEvent(event);
    selectAll();
    // A focus that focusOutEvent itself brought back is no new entry, so OnEnter stays quiet.
    if (!m_refocusing)
        guard(this, [&] { fire(OnEnter, this); });
    m_refocusing = false;
}

void TNumEdit::focusOutEvent(QFocusEvent* event)
{
    // A focus lost to a popup or a window switch is no exit: neither the range check nor OnExit
    // runs.
    const bool leaving = event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
    if (leaving && !InRange()) {
        if (OnOutOfRange)
            guard(this, [&] { OnOutOfRange(this); });
        else
            Beep();
        selectAll();
        m_refocusing = true;
        // Deferred to the event loop so that the focus change in progress finishes first; setting
        // the focus here would run inside it.
        QTimer::singleShot(0, this, [this] {
            setFocus(Qt::OtherFocusReason);
            selectAll();
        });
        return;
    }
    QLineEdit::focusOutEvent(event);
    update();
    if (leaving && OnExit && !guard(this, [&] { OnExit(this); })) {
        m_refocusing = true;
        QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
    }
}

void TNumEdit::mousePressEvent(QMouseEvent* event)
{
    const bool had = hasFocus();
    QLineEdit::mousePressEvent(event);
    if (!had)
        selectAll();
}

void TNumEdit::paintEvent(QPaintEvent* event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, this);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this);
    const QMargins m = textMargins();
    r = r.marginsRemoved(m).adjusted(2, 0, -2, 0);
    p.setClipRect(r);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.setFont(font());
    p.drawText(r, int(qtAlignment(m_alignment) | Qt::AlignVCenter), PaintedText());
}

}  // namespace tavro::ui
