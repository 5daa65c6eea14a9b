#pragma once
// Exception types shared by the host and the plug-in: the general error with its message, and the
// silent abort that ends a refused action without any message.

#include <QString>
#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(QString message);
    ~Exception() override;

    const QString& Message() const { return m_message; }
    void SetMessage(const QString& message);
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    std::string m_what;
};

// Raised by Abort(); the application's exception hook swallows it.
class EAbort : public Exception {
public:
    EAbort();
};

// Ends the current action silently.
[[noreturn]] void Abort();
