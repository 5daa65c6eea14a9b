/*
 * Converts between the CR LF text callers use and the bare LF a QPlainTextEdit holds, and starts a
 * time edit at midnight, shown as hours and minutes.
 */
#include "platform/ui/memo.h"

#include <QFont>

namespace tavro::ui {

TMemo::TMemo(QWidget* owner) : QPlainTextEdit(owner)
{
    setTabChangesFocus(true);
}

QString TMemo::Text() const
{
    QString text = toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

void TMemo::SetText(const QString& text)
{
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Must follow the CR LF pass, or each pair would become two line breaks.
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setPlainText(plain);
}

int TMemo::LinesCount() const
{
    const QString text = toPlainText();
    if (text.isEmpty())
        return 0;
    return int(text.count(QLatin1Char('\n'))) + (text.endsWith(QLatin1Char('\n')) ? 0 : 1);
}

TcxTimeEdit::TcxTimeEdit(QWidget* owner) : QTimeEdit(owner)
{
    setDisplayFormat(QStringLiteral("HH:mm"));
    setTime(QTime(0, 0));
}

}  // namespace tavro::ui
