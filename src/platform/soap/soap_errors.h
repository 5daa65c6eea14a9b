#pragma once
// Errors of the SOAP and HTTP client: a fault the service returned, an HTTP status other than success,
// and every other failure of a call (transport, time-out, unreadable reply) as ESoapError.

#include "platform/core/exceptions.h"

#include <QDeadlineTimer>
#include <QStringList>

#include <optional>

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
// as sent, its UTF-8 bytes read as Latin-1 or as windows-1252, its line breaks as an XML reader leaves
// them, trimmed; each character of these raw, XML-escaped by name or by a numeric reference (decimal or
// hexadecimal, any case, leading zeros), such an escape escaped once more ("&amp;#115;"), or
// percent-encoded (hex digits in either case; a blank and '+' stand for each other). Each run of
// characters that belong to some occurrence of a secret becomes one "***". The work is linear in the
// text and the secrets' length.
QString Redact(QString text, const QStringList& secrets);
// As Redact; none once the deadline has passed, while the text is searched or when it is done.
std::optional<QString> Redact(QString text, const QStringList& secrets, const QDeadlineTimer& deadline);

// A server's text for an error text: the secrets hidden first, then cut to limit characters, a
// character outside the BMP that the cut would split left out whole.
QString Quote(const QString& text, qsizetype limit, const QStringList& secrets);

// "Falha ao chamar <operation> em <host>: <reason>", the secrets hidden in the host. Only the parts
// that come from outside are searched, never our own text: the reason's are its maker's to hide
// (Quote, Redact), the operation is our own name.
QString CallFailure(const QString& operation, const QString& host, const QString& reason, const QStringList& secrets);

}  // namespace tavro::soap
