#include "platform/db/datetext.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <ctime>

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

constexpr qint64 kHour = 3600;
constexpr qint64 kDay = 24 * kHour;
// Beyond the widest offset from UTC: a day's local hours lie within this much of its UTC hours.
constexpr qint64 kMargin = 26 * kHour;
constexpr long kNoOffset = LONG_MIN;
constexpr qint64 kJulianDayOf1970 = 2440588;  // the Unix epoch's day

long zoneOffset(qint64 utc)
{
    const time_t t = time_t(utc);
    tm local{};
    if (!localtime_r(&t, &local))
        return kNoOffset;
    return local.tm_gmtoff;
}

}  // namespace

long LocalDateText::steadyOffset(qint64 from, qint64 to)
{
    // Hours already known to keep the offset are not sampled again; the zone's changes lie hours
    // and more apart, so an hourly sample finds every one.
    const bool goesOn = m_steadyFrom <= from && from <= m_steadyTo;
    if (goesOn && to <= m_steadyTo)
        return m_steadyOffset;
    qint64 at = goesOn ? m_steadyTo : from;
    const long offset = goesOn ? m_steadyOffset : zoneOffset(from);
    if (offset == kNoOffset)
        return kChanging;
    while (at < to) {
        at = std::min(at + kHour, to);
        if (zoneOffset(at) != offset)
            return kChanging;
    }
    if (!goesOn)
        m_steadyFrom = from;
    m_steadyTo = to;
    m_steadyOffset = offset;
    return offset;
}

int LocalDateText::dayOffset(const QDate& date)
{
    const auto it = m_days.constFind(date.toJulianDay());
    if (it != m_days.constEnd())
        return *it;
    if (!m_zoneRead) {
        // As the driver's mktime does, once for this reading: a TZ the process changed is taken.
        tzset();
        m_zoneRead = true;
    }
    // The day's wall clock read as UTC; its instants lie within kMargin of it, whatever the offset.
    const qint64 midnight = (date.toJulianDay() - kJulianDayOf1970) * kDay;
    const long offset = steadyOffset(midnight - kMargin, midnight + kDay + kMargin);
    const int result = offset == kChanging || offset < -kDay || offset > kDay ? kChanging : int(offset);
    if (m_days.size() > (1 << 18))
        m_days.clear();
    m_days.insert(date.toJulianDay(), result);
    return result;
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
        if (!digits(s + 11, 2, hour) || s[13] != ':' || !digits(s + 14, 2, minute) || s[16] != ':' || !digits(s + 17, 2, second))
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
