#pragma once
// Date and timestamp values of a result read from the server's ISO text, as local time. The local
// offset comes from libc's zone as localtime_r gives it (the zone read once, not checked again per
// value as mktime does), once a day of values. A day with an offset change within a day of it (or
// any text of another form) is left to the driver, which looks the zone up itself.

#include <QDateTime>
#include <QHash>

namespace tavro::db {

class LocalDateText {
public:
    // "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS[.fraction]" into value as local time, as the driver
    // reads it; false when the text has another form or its day changes offset.
    bool read(const char* text, QDateTime& value);

private:
    // The day's offset from UTC in seconds, or kChanging when the day does not keep one offset.
    int dayOffset(const QDate& date);
    // The offset over UTC seconds [from, to], sampled every hour, or kChanging.
    long steadyOffset(qint64 from, qint64 to);
    static constexpr int kChanging = 1 << 30;
    QHash<qint64, int> m_days;
    bool m_zoneRead = false;
    // The last stretch of UTC seconds found to keep one offset: the next day's only needs its new hours.
    qint64 m_steadyFrom = 0;
    qint64 m_steadyTo = -1;
    long m_steadyOffset = 0;
};

}  // namespace tavro::db
