#pragma once
// The process's local zone (TZ) set, or unset, for the scope of a test and restored after. Header
// only.

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

namespace tavro::test {

class ScopedTz {
public:
    explicit ScopedTz(const char* value) : m_had(qEnvironmentVariableIsSet("TZ")), m_old(qgetenv("TZ")) { set(value); }
    ~ScopedTz() { set(m_had ? m_old.constData() : nullptr); }
    ScopedTz(const ScopedTz&) = delete;
    ScopedTz& operator=(const ScopedTz&) = delete;
    static void set(const char* value)
    {
        if (value)
            qputenv("TZ", value);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    bool m_had;
    QByteArray m_old;
};

}  // namespace tavro::test
