/*
 * Keeps an ordered list of text lines that can also be read as "name=value" pairs and converted to
 * and from plain text or a comma-separated form. Edits change m_lines and then go through
 * changed(), which calls OnChange at once or, inside a BeginUpdate/EndUpdate block, only notes
 * that a call is due. Index-based calls throw an Exception when the index is out of range, while
 * the searches return -1 when nothing matches.
 */
#include "platform/db/strings.h"

#include "platform/core/exceptions.h"

TStrings::TStrings(const QStringList& lines) : m_lines(lines) {}

// Takes over only the lines; the source's OnChange handler and open update block are not carried
// across.
TStrings::TStrings(const TStrings& other) : m_lines(other.m_lines) {}

TStrings& TStrings::operator=(const TStrings& other)
{
    Assign(other);
    return *this;
}

const QString& TStrings::operator[](int index) const
{
    if (index < 0 || index >= Count())
        throw Exception(QStringLiteral("Índice fora dos limites da lista (%1).").arg(index));
    return m_lines.at(index);
}

void TStrings::SetStrings(int index, const QString& line)
{
    (void)(*this)[index];
    m_lines[index] = line;
    changed();
}

int TStrings::Add(const QString& line)
{
    m_lines.append(line);
    changed();
    return Count() - 1;
}

void TStrings::Insert(int index, const QString& line)
{
    // Unlike operator[], an index equal to Count() is accepted and appends the line.
    if (index < 0 || index > Count())
        throw Exception(QStringLiteral("Índice fora dos limites da lista (%1).").arg(index));
    m_lines.insert(index, line);
    changed();
}

void TStrings::Delete(int index)
{
    (void)(*this)[index];
    m_lines.removeAt(index);
    changed();
}

void TStrings::Clear()
{
    if (m_lines.isEmpty())
        return;
    m_lines.clear();
    changed();
}

void TStrings::AddStrings(const TStrings& other)
{
    if (other.m_lines.isEmpty())
        return;
    m_lines.append(other.m_lines);
    changed();
}

void TStrings::Assign(const TStrings& other)
{
    if (this == &other)
        return;
    m_lines = other.m_lines;
    changed();
}

// Moves the lines from position from onwards to the end of target, keeping their order: with 5
// lines and from = 3, the last 2 move. A negative from moves everything; one past the end does
// nothing and notifies nobody.
void TStrings::MoveTail(int from, TStrings& target)
{
    if (from < 0)
        from = 0;
    if (from >= Count())
        return;
    // Groups the additions so that target reports one change rather than one per line.
    target.BeginUpdate();
    for (int i = from; i < Count(); ++i)
        target.Add(m_lines.at(i));
    target.EndUpdate();
    m_lines.erase(m_lines.begin() + from, m_lines.end());
    changed();
}

QString TStrings::Text() const
{
    QString text;
    for (const QString& line : m_lines) {
        text += line;
        text += QLatin1Char('\n');
    }
    return text;
}

// Splits at CR, LF or CR LF. A break ends a line rather than starting another, so "a\n\nb\n" gives
// "a", "" and "b", and the output of Text() yields the same count of lines when none contains a
// break.
void TStrings::SetText(const QString& text)
{
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(text.mid(start, i - start));
            // CR LF counts as one break; without this skip it would add an empty line.
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    m_lines = lines;
    changed();
}

int TStrings::IndexOf(const QString& line) const
{
    for (int i = 0; i < Count(); ++i) {
        if (m_lines.at(i).compare(line, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int TStrings::IndexOfName(const QString& name) const
{
    for (int i = 0; i < Count(); ++i) {
        const QString& line = m_lines.at(i);
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // A line without "=" has no name and never matches; only the first match is returned.
        if (eq >= 0 && QStringView(line).left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Searches backwards, so the last line containing the marker wins; unlike IndexOf, case matters.
int TStrings::IndexOfMarker(const QString& marker) const
{
    for (int i = Count() - 1; i >= 0; --i) {
        if (m_lines.at(i).contains(marker))
            return i;
    }
    return -1;
}

QString TStrings::Values(const QString& name) const
{
    const int i = IndexOfName(name);
    return i < 0 ? QString() : ValueFromIndex(i);
}

void TStrings::SetValues(const QString& name, const QString& value)
{
    const int i = IndexOfName(name);
    // An empty value removes the pair instead of storing "name=".
    if (value.isEmpty()) {
        if (i >= 0)
            Delete(i);
        return;
    }
    const QString line = name + QLatin1Char('=') + value;
    if (i >= 0)
        SetStrings(i, line);
    else
        Add(line);
}

QString TStrings::Names(int index) const
{
    const QString& line = (*this)[index];
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : line.left(eq);
}

QString TStrings::ValueFromIndex(int index) const
{
    const QString& line = (*this)[index];
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : line.mid(eq + 1);
}

QString TStrings::CommaText() const
{
    QStringList parts;
    for (const QString& line : m_lines) {
        // An empty line is written as "" so that a list holding one empty line differs from an
        // empty list.
        bool quote = line.isEmpty();
        for (QChar c : line) {
            // These characters would end or split an unquoted item in SetCommaText.
            if (c.unicode() <= ' ' || c == QLatin1Char(',') || c == QLatin1Char('"')) {
                quote = true;
                break;
            }
        }
        if (quote) {
            QString q = line;
            q.replace(QLatin1String("\""), QLatin1String("\"\""));
            parts.append(QLatin1Char('"') + q + QLatin1Char('"'));
        } else {
            parts.append(line);
        }
    }
    return parts.join(QLatin1Char(','));
}

// Unquoted items end at a comma or a blank, so "a b,c" gives three items; quoted ones may contain
// both.
void TStrings::SetCommaText(const QString& text)
{
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < n && text.at(i).unicode() <= ' ')
            ++i;
    };
    skipBlanks();
    while (i < n) {
        QString item;
        if (text.at(i) == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (text.at(i) == QLatin1Char('"')) {
                    // A doubled quote inside a quoted item stands for one quote character.
                    if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text.at(i++);
            }
            // Text between the closing quote and the next comma is dropped.
            while (i < n && text.at(i) != QLatin1Char(','))
                ++i;
        } else {
            while (i < n && text.at(i) != QLatin1Char(',') && text.at(i).unicode() > ' ')
                item += text.at(i++);
            skipBlanks();
        }
        lines.append(item);
        if (i < n && text.at(i) == QLatin1Char(',')) {
            ++i;
            skipBlanks();
            // A trailing comma announces one more, empty item: "a," gives "a" and "".
            if (i >= n)
                lines.append(QString());
        }
    }
    m_lines = lines;
    changed();
}

void TStrings::BeginUpdate()
{
    ++m_updateCount;
}

// Blocks nest: only the outermost end notifies, once, and only if something changed. A surplus
// call is ignored.
void TStrings::EndUpdate()
{
    if (m_updateCount > 0 && --m_updateCount == 0 && m_pendingChange) {
        // Cleared before the call, so a handler that opens and closes its own block without edits
        // does not trigger itself again.
        m_pendingChange = false;
        if (OnChange)
            OnChange();
    }
}

void TStrings::changed()
{
    if (m_updateCount > 0) {
        m_pendingChange = true;
        return;
    }
    if (OnChange)
        OnChange();
}
