#include "services/freight/catalogo.h"

#include "platform/soap/soap_errors.h"
#include "services/freight/servicos_documentos.h"

namespace tavro::services::freight {

using namespace soap;

const Catalogo& CatalogoCargas()
{
    static const Catalogo c(contratos::GruposCargas());
    return c;
}

XsType TipoFrete(QStringView xmlName, QStringView N)
{
    const XsType t = CatalogoDocumentos().Procura(xmlName, N);  // the load service's contracts and theirs
    if (!t.info)
        throw ESoapError(QStringLiteral("A plataforma de fretes não tem o tipo %1 em %2").arg(xmlName, N));
    return t;
}

std::unique_ptr<TRemotable> NovoContrato(QStringView xmlName, QStringView N)
{
    const XsType t = TipoFrete(xmlName, N);
    if (!t.complex())
        throw ESoapError(QStringLiteral("%1 (%2) não é um contrato").arg(xmlName, N));
    return t.complex()->New();
}

}  // namespace tavro::services::freight
