#include "services/freight/ws_cargas.h"

#include "platform/soap/registry.h"
#include "services/freight/catalogo.h"
#include "services/freight/espacos.h"

namespace tavro::services::freight {

using namespace soap;

void RegisterWSCargasTypes()
{
    static int initCount = 0;
    if (initCount++ > 0)
        return;
    const Catalogo& catalogo = CatalogoCargas();
    const EspacosFrete& espacos = Espacos();
    TRemotableTypeRegistry& registry = RemClassRegistry();
    for (const Catalogo::Entrada& c : catalogo.Contratos()) {
        const TypeInfo& t = *c.tipo.complex();
        registry.RegisterXSClass(t, espacos.Uri(c.ns), c.nome);  // type entry
        registry.RegisterXSClass(t, espacos.Uri(c.ns), c.nome);  // element entry: the same type
    }
    for (const Catalogo::Entrada& a : catalogo.Arrays())
        registry.RegisterXSInfo(*a.tipo.info, espacos.Uri(a.ns), a.nome);
    for (const Catalogo::Entrada& e : catalogo.Enumeracoes())
        registry.RegisterXSInfo(*e.tipo.info, espacos.Uri(e.ns), e.nome);
    for (const Catalogo::Entrada& c : catalogo.Contratos())
        for (const MemberInfo& m : c.tipo.complex()->members)
            if (m.type.kind == XsKind::Array)
                registry.RegisterExternalPropName(*c.tipo.complex(), m.name,
                                                  QStringLiteral("[ArrayItemName=\"%1\"]").arg(m.itemName));
}

}  // namespace tavro::services::freight
