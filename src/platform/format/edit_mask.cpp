#include "platform/format/edit_mask.h"

#include "platform/format/convert.h"
#include "platform/format/format_settings.h"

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

bool TEditMask::fits(const Position& p, QChar c) const
{
    switch (p.maskChar.toLatin1()) {
    case '0':
    case '9': return IsDigit(c);
    case '#': return IsDigit(c) || c == QLatin1Char('+') || c == QLatin1Char('-');
    case 'L':
    case 'l': return c.isLetter();
    case 'A':
    case 'a': return c.isLetter() || IsDigit(c);
    default: return c.isPrint();
    }
}

QString TEditMask::StoredValue(const QString& maskedText) const
{
    if (m_positions.isEmpty())
        return maskedText;
    QString out;
    bool typed = false;
    for (int i = 0; i < m_positions.size(); ++i) {
        const Position& p = m_positions[i];
        const QChar c = i < maskedText.size() ? maskedText.at(i) : m_blank;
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
            // A value may hold the literals whether the mask keeps them or not.
            if (k < stored.size() && stored.at(k) == p.maskChar)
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

bool TEditMask::IsComplete(const QString& maskedText) const
{
    for (int i = 0; i < m_positions.size(); ++i) {
        const Position& p = m_positions[i];
        if (!p.literal && p.required && (i >= maskedText.size() || empty(maskedText.at(i))))
            return false;
    }
    return true;
}

bool TEditMask::IsCompleteValue(const QString& stored) const
{
    if (stored.isEmpty())
        return !IsMasked();
    const std::optional<QString> text = laidOver(stored, m_blank, true);
    return text && IsComplete(*text);
}

QString TEditMask::IncompleteMessage(const QString& name)
{
    return QStringLiteral("O campo \"%1\" está incompleto: preencha todas as posições.").arg(name);
}

int TEditMask::InputAt(int caret) const
{
    for (int i = qMax(caret, 0); i < m_positions.size(); ++i)
        if (!m_positions[i].literal)
            return i;
    return -1;
}

int TEditMask::InputBefore(int caret) const
{
    for (int i = qMin(caret, Length()) - 1; i >= 0; --i)
        if (!m_positions[i].literal)
            return i;
    return -1;
}

std::optional<int> TEditMask::Type(QString& maskedText, int caret, QChar c) const
{
    caret = qBound(0, caret, Length());
    // Typing the literal at the caret steps over it.
    if (caret < Length() && m_positions[caret].literal && m_positions[caret].maskChar == c) {
        const int next = InputAt(caret + 1);
        return next < 0 ? Length() : next;
    }
    const int at = InputAt(caret);
    if (at < 0 || !fits(m_positions[at], c))
        return std::nullopt;
    const Position& p = m_positions[at];
    maskedText = maskedText.leftJustified(Length(), m_blank, true);
    maskedText[at] = p.caseMode == 1 ? c.toUpper() : p.caseMode == 2 ? c.toLower() : c;
    const int next = InputAt(at + 1);
    return next < 0 ? Length() : next;
}

void TEditMask::Clear(QString& maskedText, int from, int to) const
{
    maskedText = maskedText.leftJustified(Length(), m_blank, true);
    for (int i = qMax(from, 0); i < qMin(to, Length()); ++i)
        if (!m_positions[i].literal)
            maskedText[i] = m_blank;
}
