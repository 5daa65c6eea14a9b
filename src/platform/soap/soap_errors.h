#pragma once
// Errors of the SOAP and HTTP client: a fault the service returned, an HTTP status other than success,
// and every other failure of a call (transport, time-out, unreadable reply) as ESoapError.

#include "platform/core/exceptions.h"

#include <QStringList>

namespace tavro::soap {

class ESoapError : public Exception {
public:
    explicit ESoapError(QString message) : Exception(std::move(message)) {}
};

class ESoapFault : public ESoapError {
public:
    ESoapFault(QString message, QString faultCode, QString faultString, QString faultActor, QString detail)
        : ESoapError(std::move(message)),
          FaultCode(std::move(faultCode)),
          FaultString(std::move(faultString)),
          FaultActor(std::move(faultActor)),
          FaultDetail(std::move(detail))
    {
    }
    QString FaultCode, FaultString, FaultActor, FaultDetail;
};

class ESoapHttpError : public ESoapError {
public:
    ESoapHttpError(QString message, int status) : ESoapError(std::move(message)), StatusCode(status) {}
    int StatusCode;
};

// The text with every secret (of four characters or more) hidden in every form it takes on the way:
// as sent, its UTF-8 bytes read as Latin-1, its line breaks as an XML reader leaves them, trimmed,
// and each character of these raw, XML-escaped or percent-encoded (a blank also as '+'). Each run of
// characters that belong to some occurrence of a secret becomes one "***".
QString Redact(QString text, const QStringList& secrets);

// "Falha ao chamar <operation> em <host>: <reason>", secrets removed.
QString CallFailure(const QString& operation, const QString& host, const QString& reason, const QStringList& secrets);

}  // namespace tavro::soap
