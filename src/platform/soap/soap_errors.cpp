#include "platform/soap/soap_errors.h"

namespace tavro::soap {

QString Redact(QString text, const QStringList& secrets)
{
    // Our own texts never hold a secret; this pass removes one that a server echoed. A secret of
    // fewer than four characters is left alone: replacing it would garble every word that holds it.
    for (const QString& s : secrets)
        if (s.size() >= 4)
            text.replace(s, QStringLiteral("***"));
    return text;
}

QString CallFailure(const QString& operation, const QString& host, const QString& reason, const QStringList& secrets)
{
    return Redact(QStringLiteral("Falha ao chamar %1 em %2: %3").arg(operation, host, reason), secrets);
}

}  // namespace tavro::soap
