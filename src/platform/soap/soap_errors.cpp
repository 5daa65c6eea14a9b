#include "platform/soap/soap_errors.h"

namespace tavro::soap {

QString Redact(QString text, const QStringList& secrets)
{
    for (const QString& s : secrets)
        if (!s.isEmpty())
            text.replace(s, QStringLiteral("***"));
    return text;
}

QString CallFailure(const QString& operation, const QString& host, const QString& reason, const QStringList& secrets)
{
    return Redact(QStringLiteral("Falha ao chamar %1 em %2: %3").arg(operation, host, reason), secrets);
}

}  // namespace tavro::soap
