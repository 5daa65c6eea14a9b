#include "platform/db/datetext.h"

#include <cmath>

namespace tavro::db {

namespace {

bool digits(const char* s, int n, int& value)
{
    value = 0;
    for (int i = 0; i < n; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        value = value * 10 + (s[i] - '0');
    }
    return true;
}

}  // namespace

int LocalDateText::dayOffset(const QDate& date)
{
    const auto it = m_days.constFind(date.toJulianDay());
    if (it != m_days.constEnd())
        return *it;
    const QDateTime first(date, QTime(0, 0));
    const QDateTime last(date, QTime(23, 59, 59, 999));
    int offset = kChanging;
    if (first.isValid() && last.isValid() && first.offsetFromUtc() == last.offsetFromUtc()
        && first.msecsTo(last) == 86399999)
        offset = first.offsetFromUtc();
    if (m_days.size() > 4096)
        m_days.clear();
    m_days.insert(date.toJulianDay(), offset);
    return offset;
}

bool LocalDateText::read(const char* s, QDateTime& value)
{
    int year, month, day;
    if (!digits(s, 4, year) || s[4] != '-' || !digits(s + 5, 2, month) || s[7] != '-' || !digits(s + 8, 2, day))
        return false;
    const QDate date(year, month, day);
    if (!date.isValid())
        return false;
    QTime time(0, 0);
    if (s[10] == ' ') {
        int hour, minute, second;
        if (!digits(s + 11, 2, hour) || s[13] != ':' || !digits(s + 14, 2, minute) || s[16] != ':'
            || !digits(s + 17, 2, second))
            return false;
        int msec = 0;
        const char* rest = s + 19;
        if (*rest == '.') {
            int n = 0;
            while (n < 7 && rest[1 + n] >= '0' && rest[1 + n] <= '9')
                ++n;
            int fraction;
            if (n == 0 || n > 6 || rest[1 + n] != '\0' || !digits(rest + 1, n, fraction))
                return false;
            // The driver's rounding: the fraction of a second to the nearest millisecond.
            msec = qRound(fraction / std::pow(10.0, n) * 1000.0);
            if (msec > 999)
                return false;
        } else if (*rest != '\0') {
            return false;
        }
        time = QTime(hour, minute, second, msec);
        if (!time.isValid())
            return false;
    } else if (s[10] != '\0') {
        return false;
    }
    const int offset = dayOffset(date);
    if (offset == kChanging)
        return false;
    value = QDateTime(date, time, Qt::OffsetFromUTC, offset);
    return true;
}

}  // namespace tavro::db
