#pragma once
// Date and timestamp values of a result read from the server's ISO text, with the local offset
// looked up once a day of values rather than once a value. A value on a day with an offset change
// (or any text of another form) is left to the driver, which looks the zone up itself.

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
    static constexpr int kChanging = 1 << 30;
    QHash<qint64, int> m_days;
};

}  // namespace tavro::db
