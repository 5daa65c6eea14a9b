#include "platform/format/format_datetime.h"

#include "platform/format/convert.h"

namespace {

QString pad(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

bool hasAmPm(const QString& f)
{
    QChar quote;
    for (qsizetype i = 0; i < f.size(); ++i) {
        const QChar c = f[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (f.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0 ||
                   f.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0 ||
                   f.mid(i, 4).compare(QLatin1String("ampm"), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

void format(QString& out, const QString& f, const QDateTime& value, const TFormatSettings& s, int depth)
{
    const QDate date = value.date();
    const QTime time = value.time();
    const bool twelve = hasAmPm(f);
    bool afterHour = false;
    qsizetype i = 0;
    while (i < f.size()) {
        const QChar c = f[i];
        const QChar lower = c.toLower();
        qsizetype run = 1;
        while (i + run < f.size() && f[i + run].toLower() == lower)
            ++run;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = f.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? f.size() : end;
            out += f.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (depth < 2 && lower == QLatin1Char('c')) {
            format(out, s.ShortDateFormat, value, s, depth + 1);
            if (time != QTime(0, 0)) {
                out += QLatin1Char(' ');
                format(out, s.LongTimeFormat, value, s, depth + 1);
            }
            afterHour = false;
            i += 1;
            continue;
        }
        if (lower == QLatin1Char('a')) {
            const bool pm = time.hour() >= 12;
            if (f.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
                QString t = pm ? QStringLiteral("pm") : QStringLiteral("am");
                if (f[i].isUpper())
                    t = t.toUpper();
                out += t;
                i += 5;
                continue;
            }
            if (f.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
                QString t = pm ? QStringLiteral("p") : QStringLiteral("a");
                if (f[i].isUpper())
                    t = t.toUpper();
                out += t;
                i += 3;
                continue;
            }
            if (f.mid(i, 4).compare(QLatin1String("ampm"), Qt::CaseInsensitive) == 0) {
                out += pm ? s.TimePMString : s.TimeAMString;
                i += 4;
                continue;
            }
        }
        switch (lower.unicode()) {
        case 'd':
            if (run == 1 || run == 2)
                out += pad(date.day(), static_cast<int>(run));
            else if (run == 3)
                out += s.ShortDayNames.value(date.dayOfWeek() % 7);
            else if (run == 4)
                out += s.LongDayNames.value(date.dayOfWeek() % 7);
            else if (depth < 2)
                format(out, run == 5 ? s.ShortDateFormat : s.LongDateFormat, value, s, depth + 1);
            afterHour = false;
            i += run > 6 ? 6 : run;
            continue;
        case 'm':
            if (afterHour && run <= 2) {
                out += pad(time.minute(), static_cast<int>(run));
            } else if (run <= 2) {
                out += pad(date.month(), static_cast<int>(run));
            } else {
                out += (run == 3 ? s.ShortMonthNames : s.LongMonthNames).value(date.month() - 1);
            }
            afterHour = false;
            i += run > 4 ? 4 : run;
            continue;
        case 'y':
            out += run <= 2 ? pad(date.year() % 100, 2) : pad(date.year(), 4);
            afterHour = false;
            i += run > 4 ? 4 : run;
            continue;
        case 'h': {
            int hour = time.hour();
            if (twelve) {
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            out += pad(hour, run >= 2 ? 2 : 1);
            afterHour = true;
            i += run > 2 ? 2 : run;
            continue;
        }
        case 'n':
        case 's':
        case 'z': {
            // Minutes and seconds in one or two digits, milliseconds in one or three.
            const int longest = lower == QLatin1Char('z') ? 3 : 2;
            const int value = lower == QLatin1Char('n') ? time.minute() : lower == QLatin1Char('s') ? time.second() : time.msec();
            out += pad(value, run >= longest ? longest : 1);
            afterHour = false;
            i += run > longest ? longest : run;
            continue;
        }
        case 't':
            if (depth < 2)
                format(out, run >= 2 ? s.LongTimeFormat : s.ShortTimeFormat, value, s, depth + 1);
            afterHour = false;
            i += run > 2 ? 2 : run;
            continue;
        case '/': out += s.DateSeparator; break;
        case ':': out += s.TimeSeparator; break;
        default: out += c; break;
        }
        ++i;
    }
}

}  // namespace

QString FormatDateTime(const QString& f, const QDateTime& value)
{
    return FormatDateTime(f, value, FormatSettings());
}

QString FormatDateTime(const QString& f, const QDateTime& value, const TFormatSettings& settings)
{
    QString out;
    format(out, f.isEmpty() ? QStringLiteral("c") : f, value, settings, 0);
    return out;
}

QString FormatDateTime(const QString& f, const QDate& value)
{
    return FormatDateTime(f, QDateTime(value, QTime(0, 0)));
}

QString DateToStr(const QDate& value)
{
    return FormatDateTime(FormatSettings().ShortDateFormat, value);
}

QString TimeToStr(const QTime& value)
{
    return FormatDateTime(FormatSettings().LongTimeFormat, QDateTime(QDate(1899, 12, 30), value));
}

QString DateTimeToStr(const QDateTime& value)
{
    return FormatDateTime(QStringLiteral("c"), value);
}

bool TryStrToDate(const QString& text, QDate& value)
{
    const QStringList parts = text.trimmed().split(FormatSettings().DateSeparator);
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    int numbers[3] = {0, 0, QDate::currentDate().year()};
    for (int k = 0; k < parts.size(); ++k) {
        const QString p = parts[k].trimmed();
        if (p.isEmpty() || p.size() > 4)
            return false;
        for (const QChar c : p)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        numbers[k] = p.toInt();
        if (k == 2 && p.size() <= 2) {
            const int current = QDate::currentDate().year();
            int year = current - current % 100 + numbers[2];
            if (year > current + 50)
                year -= 100;
            else if (year <= current - 50)
                year += 100;
            numbers[2] = year;
        }
    }
    const QDate d(numbers[2], numbers[1], numbers[0]);
    if (!d.isValid())
        return false;
    value = d;
    return true;
}

QDate StrToDate(const QString& text)
{
    QDate value;
    if (!TryStrToDate(text, value))
        throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(text));
    return value;
}
