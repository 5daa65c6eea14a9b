#include "platform/core/exceptions.h"

Exception::Exception(QString message) : m_message(std::move(message)), m_what(m_message.toStdString()) {}

Exception::~Exception() = default;

void Exception::SetMessage(const QString& message)
{
    m_message = message;
    m_what = message.toStdString();
}

EAbort::EAbort() : Exception(QStringLiteral("Operation aborted")) {}

void Abort()
{
    throw EAbort();
}
