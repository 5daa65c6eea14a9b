#include "fixture.h"

#include "services/freight/catalogo.h"
#include "services/freight/espacos.h"
#include "services/freight/ws_cargas.h"

#include <QRegularExpression>

namespace fretetest {

using namespace tavro::services::freight;

void RegistraCargas()
{
    qputenv("TAVRO_FREIGHT_SERVICE_NAMESPACE", "urn:servico/");
    qputenv("TAVRO_FREIGHT_DATA_CONTRACT_BASE", "urn:contratos");
    qputenv("TAVRO_FREIGHT_SERIALIZATION_BASE", "urn:serializacao");
    RegisterWSCargasTypes();
}

QString Expande(QString xml)
{
    static const QRegularExpression dc(QStringLiteral("xmlns=\"@([A-Za-z.]+)\""));
    xml.replace(dc, QStringLiteral("xmlns=\"urn:contratos/2004/07/\\1\""));
    xml.replace(QStringLiteral("xmlns=\"#\""), QStringLiteral("xmlns=\"urn:serializacao/2003/10/Serialization/Arrays\""));
    xml.replace(QStringLiteral("xmlns:xsi=\"~\""), QStringLiteral("xmlns:xsi=\"%1\"").arg(tavro::soap::kXsiNs));
    return xml;
}

}  // namespace fretetest
