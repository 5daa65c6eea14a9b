/*
 * Builds the catalogue and the ICargas declaration together on first use and answers lookups from
 * them. TipoFrete, and NovoContrato through it, search CatalogoDocumentos instead, while EspacoDe
 * knows only the load service's own catalogue.
 */
#include "services/freight/catalogo.h"

#include "platform/soap/soap_errors.h"
#include "services/freight/servicos_documentos.h"

namespace tavro::services::freight {

using namespace soap;

namespace {

// The order of the members matters: icargas is initialised by a call on catalogo, which must
// already be built.
struct Cargas {
    Catalogo catalogo{contratos::GruposCargas()};
    InterfaceInfo icargas = catalogo.Interface(QStringLiteral("ICargas"), {}, OperacoesCargas());
};

const Cargas& cargas()
{
    static const Cargas c;
    return c;
}

}  // namespace

const Catalogo& CatalogoCargas()
{
    return cargas().catalogo;
}

const InterfaceInfo& InterfaceCargas()
{
    return cargas().icargas;
}

// Matches the descriptor's address, not its name, so an equal-looking copy is not found. A null
// info only leaves the name in the error empty.
QString EspacoDe(const XsInfo* info)
{
    const Catalogo& c = CatalogoCargas();
    for (const auto* lista : {&c.Contratos(), &c.Arrays(), &c.Enumeracoes()})
        for (const Catalogo::Entrada& e : *lista)
            if (e.tipo.info == info)
                return e.ns;
    throw ESoapError(QStringLiteral("O tipo %1 não é da plataforma de fretes").arg(info ? info->name : QString()));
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
