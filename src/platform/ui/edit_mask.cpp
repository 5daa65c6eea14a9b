#include "platform/ui/edit_mask.h"

#include "platform/format/format_settings.h"

#include <QLineEdit>

namespace tavro::ui {

namespace {
bool isInputChar(QChar c)
{
    return QStringLiteral("09#LlAaCc").contains(c);
}
}  // namespace

TEditMask::TEditMask(const QString& editMask)
{
    if (editMask.isEmpty())
        return;
    // Fields are separated by ';' (the last two fields); a "\;" belongs to the mask.
    QString mask = editMask;
    int fieldsFound = 0;
    QStringList tail;
    for (int n = 0; n < 2; ++n) {
        const qsizetype pos = mask.lastIndexOf(QLatin1Char(';'));
        if (pos < 0 || (pos > 0 && mask.at(pos - 1) == QLatin1Char('\\')))
            break;
        tail.prepend(mask.mid(pos + 1));
        mask.truncate(pos);
        ++fieldsFound;
    }
    if (fieldsFound >= 1) {
        if (!tail.isEmpty() && !tail[0].isEmpty())
            m_keepLiterals = tail[0].at(0) != QLatin1Char('0');
        if (tail.size() >= 2 && !tail[1].isEmpty())
            m_blank = tail[1].at(0);
    }
    int caseMode = 0;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        if (c == QLatin1Char('<') && i + 1 < mask.size() && mask.at(i + 1) == QLatin1Char('>')) {
            caseMode = 0;
            ++i;
            continue;
        }
        if (c == QLatin1Char('>')) {
            caseMode = 1;
            continue;
        }
        if (c == QLatin1Char('<')) {
            caseMode = 2;
            continue;
        }
        if (c == QLatin1Char('!'))
            continue;
        Position p;
        p.caseMode = caseMode;
        if (c == QLatin1Char('\\') && i + 1 < mask.size()) {
            p.literal = true;
            p.maskChar = mask.at(++i);
        } else if (c == QLatin1Char(':')) {
            p.literal = true;
            p.maskChar = FormatSettings().TimeSeparator;
        } else if (c == QLatin1Char('/')) {
            p.literal = true;
            p.maskChar = FormatSettings().DateSeparator;
        } else if (c == QLatin1Char('_')) {
            p.literal = true;
            p.maskChar = QLatin1Char(' ');
        } else if (isInputChar(c)) {
            p.maskChar = c;
            p.required = QStringLiteral("0LAC").contains(c);
        } else {
            p.literal = true;
            p.maskChar = c;
        }
        m_positions.append(p);
    }
}

QString TEditMask::QtInputMask() const
{
    if (m_positions.isEmpty())
        return QString();
    QString out;
    int caseMode = 0;
    for (const Position& p : m_positions) {
        if (p.caseMode != caseMode) {
            out += p.caseMode == 1 ? QStringLiteral(">") : p.caseMode == 2 ? QStringLiteral("<") : QStringLiteral("!");
            caseMode = p.caseMode;
        }
        if (p.literal) {
            if (QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{};").contains(p.maskChar))
                out += QLatin1Char('\\');
            out += p.maskChar;
            continue;
        }
        switch (p.maskChar.toLatin1()) {
        case '0': out += QLatin1Char('9'); break;
        case '9': out += QLatin1Char('0'); break;
        case '#': out += QLatin1Char('#'); break;
        case 'L': out += QLatin1Char('A'); break;
        case 'l': out += QLatin1Char('a'); break;
        case 'A': out += QLatin1Char('N'); break;
        case 'a': out += QLatin1Char('n'); break;
        case 'C': out += QLatin1Char('X'); break;
        default: out += QLatin1Char('x'); break;
        }
    }
    return out + QLatin1Char(';') + m_blank;
}

bool TEditMask::fits(const Position& p, QChar c) const
{
    switch (p.maskChar.toLatin1()) {
    case '0':
    case '9': return c.isDigit();
    case '#': return c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('-');
    case 'L':
    case 'l': return c.isLetter();
    case 'A':
    case 'a': return c.isLetterOrNumber();
    default: return !c.isNull();
    }
}

QString TEditMask::StoredValue(const QString& displayText) const
{
    if (m_positions.isEmpty())
        return displayText;
    QString out;
    bool typed = false;
    for (int i = 0; i < m_positions.size(); ++i) {
        const Position& p = m_positions[i];
        const QChar c = i < displayText.size() ? displayText.at(i) : m_blank;
        if (p.literal) {
            if (m_keepLiterals)
                out += p.maskChar;
            continue;
        }
        if (c == m_blank || c == QLatin1Char(' ')) {
            out += QLatin1Char(' ');
        } else {
            out += c;
            typed = true;
        }
    }
    if (!typed)
        return QString();
    while (out.endsWith(QLatin1Char(' ')))
        out.chop(1);
    return out;
}

std::optional<QString> TEditMask::laidOver(const QString& stored, QChar blank, bool strict) const
{
    QString out;
    qsizetype k = 0;
    for (const Position& p : m_positions) {
        if (p.literal) {
            out += p.maskChar;
            if (m_keepLiterals && k < stored.size() && stored.at(k) == p.maskChar)
                ++k;
            continue;
        }
        QChar c = k < stored.size() ? stored.at(k) : QChar();
        if (!c.isNull())
            ++k;
        if (!c.isNull() && c != QLatin1Char(' ') && fits(p, c))
            out += p.caseMode == 1 ? c.toUpper() : p.caseMode == 2 ? c.toLower() : c;
        else if (strict && !c.isNull() && c != QLatin1Char(' '))
            return std::nullopt;
        else
            out += blank;
    }
    if (strict && stored.mid(k).trimmed().size() > 0)
        return std::nullopt;
    return out;
}

QString TEditMask::EditText(const QString& stored) const
{
    return *laidOver(stored, m_blank, false);
}

QString TEditMask::DisplayText(const QString& stored) const
{
    if (stored.isEmpty() || m_positions.isEmpty())
        return stored;
    return laidOver(stored, QLatin1Char(' '), true).value_or(stored);
}

bool TEditMask::IsComplete(const QString& displayText) const
{
    for (int i = 0; i < m_positions.size(); ++i) {
        const Position& p = m_positions[i];
        if (p.literal || !p.required)
            continue;
        if (i >= displayText.size() || displayText.at(i) == m_blank || displayText.at(i) == QLatin1Char(' '))
            return false;
    }
    return true;
}

void TEditMask::ApplyTo(QLineEdit* edit) const
{
    edit->setInputMask(QtInputMask());
}

QString TEditMask::ValueOf(const QLineEdit* edit) const
{
    return IsMasked() ? StoredValue(edit->displayText()) : edit->text();
}

void TEditMask::Show(QLineEdit* edit, const QString& stored) const
{
    if (!IsMasked()) {
        edit->setText(stored);
        return;
    }
    // Qt places the characters of setText() in the input positions in order and skips the literals
    // it meets, so hand it the typed characters only.
    const QString full = EditText(stored);
    QString chars;
    for (int i = 0; i < m_positions.size() && i < full.size(); ++i) {
        if (m_positions[i].literal)
            chars += m_positions[i].maskChar;
        else
            chars += full.at(i) == m_blank ? QLatin1Char(' ') : full.at(i);
    }
    edit->setText(chars);
}

}  // namespace tavro::ui
