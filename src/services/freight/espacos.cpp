/*
 * Reads the freight platform's namespaces from the settings once, and builds type namespaces from
 * them. Reading does not fail on a missing value: it stays empty until one of the two checks is
 * called, so a check has to come before a call to the platform.
 */
#include "services/freight/espacos.h"

#include "platform/core/settings.h"
#include "platform/soap/soap_errors.h"

#include <QStringList>

namespace tavro::services::freight {

namespace {

QString setting(const char* env, const char* key, bool keepSlash)
{
    QString v = installationSetting(env, QString::fromLatin1(key)).trimmed();
    // Uri appends paths that begin with a slash, so "base//" becomes "base" here. A value made
    // only of slashes ends up empty and counts as missing.
    while (!keepSlash && v.endsWith(u'/'))
        v.chop(1);
    return v;
}

}  // namespace

QString EspacosFrete::Uri(const QString& N) const
{
    if (N.isEmpty())
        return SerializationNamespaceBase + QStringLiteral("/2003/10/Serialization/Arrays");
    return DataContractNamespaceBase + QStringLiteral("/2004/07/") + N;
}

void EspacosFrete::Confere() const
{
    confere(false);
}
void EspacosFrete::ConfereDocumentos() const
{
    confere(true);
}

void EspacosFrete::confere(bool mensagens) const
{
    // Gathers all the gaps first, so that one error names every missing setting.
    QStringList falta;
    if (ServiceNamespace.isEmpty())
        falta << QStringLiteral("TAVRO_FREIGHT_SERVICE_NAMESPACE ou [freight] service_namespace");
    if (DataContractNamespaceBase.isEmpty())
        falta << QStringLiteral("TAVRO_FREIGHT_DATA_CONTRACT_BASE ou [freight] data_contract_base");
    if (SerializationNamespaceBase.isEmpty())
        falta << QStringLiteral("TAVRO_FREIGHT_SERIALIZATION_BASE ou [freight] serialization_base");
    if (mensagens && MessageNamespace.isEmpty())
        falta << QStringLiteral("TAVRO_FREIGHT_MESSAGE_NAMESPACE ou [freight] message_namespace");
    if (!falta.isEmpty())
        throw soap::ESoapError(
            QStringLiteral("Namespaces da plataforma de fretes não configurados: %1.").arg(falta.join(QStringLiteral("; "))));
}

// The four values are matched to the fields of EspacosFrete by position; all are QString, so a
// swap would compile.
const EspacosFrete& Espacos()
{
    // The service namespace ends in "/" (the SOAP action is built on it); the bases have none.
    static const EspacosFrete e{
        setting("TAVRO_FREIGHT_SERVICE_NAMESPACE", "freight/service_namespace", true),
        setting("TAVRO_FREIGHT_DATA_CONTRACT_BASE", "freight/data_contract_base", false),
        setting("TAVRO_FREIGHT_SERIALIZATION_BASE", "freight/serialization_base", false),
        setting("TAVRO_FREIGHT_MESSAGE_NAMESPACE", "freight/message_namespace", true),
    };
    return e;
}

}  // namespace tavro::services::freight
