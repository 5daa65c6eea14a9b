#pragma once
// What the settings tests share: a variable set for a scope, and a setting read as its value or its
// refusal's message.

#include "platform/core/exceptions.h"
#include "platform/core/settings.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace tavro::test {

// $name set to value (nullptr: unset) while the object lives; the settings are read again after each
// change.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
        forgetSettingsForTests();
    }
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
        forgetSettingsForTests();
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

// What a case of a table expects besides a value.
constexpr double kRecusado = -1;  // the case is refused
constexpr double kPadrao = -2;    // unset: the reader's default

// The value read, or the refusal's message.
struct Lido {
    std::optional<double> valor;
    QString recusa;
};

inline Lido le(const NumericSetting& s)
{
    try {
        return {numericSetting(s), {}};
    } catch (const Exception& e) {
        return {std::nullopt, e.Message()};
    }
}

// The message of what read raises; empty when it raises nothing.
inline QString recusa(const std::function<void()>& read)
{
    try {
        read();
        return {};
    } catch (const Exception& e) {
        return e.Message();
    }
}

}  // namespace tavro::test
