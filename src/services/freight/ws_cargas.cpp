/*
 * Binds the load service's interface to the SOAP run time: a proxy whose methods are expanded from
 * the operation table, and the registration of the interface, its parameters and its types. The
 * parameter rows come from reading the interface declaration and the operation table side by side.
 * RegisterICargas must have run before GetICargas, which otherwise refuses to make a proxy. A call
 * on the proxy passes its operation number to chama, which finds the name in the declaration and
 * sends the call through the THTTPRIO.
 */
#include "services/freight/ws_cargas.h"

#include "platform/soap/registry.h"
#include "platform/soap/soap_errors.h"
#include "services/freight/catalogo.h"
#include "services/freight/espacos.h"

namespace tavro::services::freight {

using namespace soap;

namespace {

constexpr char16_t kIface[] = u"ICargas";

class ICargasProxy final : public ICargas {
public:
    // rio is the object used for calls; owned holds that same object when the proxy made it, and
    // is empty when it belongs to the caller, who must then keep it alive.
    ICargasProxy(std::unique_ptr<THTTPRIO> owned, THTTPRIO* rio) : m_owned(std::move(owned)), m_rio(rio) {}

#define TAVRO_ICARGAS_ARG(kind, nome, ...) SoapArg(nome)
// Expands one table row into an override that wraps its arguments in SoapArg and passes them on in
// the declared order.
#define TAVRO_ICARGAS_CHAMADA(no, nome, resultado, ...) \
    RetornoCargas nome(TAVRO_ICARGAS_MAP(TAVRO_ICARGAS_CPP, __VA_ARGS__)) override \
    { \
        return chama(no, {TAVRO_ICARGAS_MAP(TAVRO_ICARGAS_ARG, __VA_ARGS__)}); \
    }
    TAVRO_ICARGAS_OPERACOES(TAVRO_ICARGAS_CHAMADA)
#undef TAVRO_ICARGAS_CHAMADA
#undef TAVRO_ICARGAS_ARG

private:
    RetornoCargas chama(int numero, std::initializer_list<SoapArg> args)
    {
        // Operations are numbered from 1 and methods from 0: number 1 reads methods[0]. The
        // table's numbers must follow the declaration's order, or a call would go out under
        // another operation's name.
        const QString& operacao = InterfaceCargas().methods.at(size_t(numero - 1)).name;
        // The span only views the caller's braced list, which lives until chama returns.
        CallResult r = m_rio->Call(QString::fromUtf16(kIface), operacao, std::span(args.begin(), args.size()));
        return std::move(r.result.object);
    }

    std::unique_ptr<THTTPRIO> m_owned;
    THTTPRIO* m_rio;
};

// Which parameters are registered: those of a contract, array, string or enumeration type, and the
// plain values the contract lets be nil.
bool registrado(const ParametroInfo& p, const Parametro& linha)
{
    switch (p.type.kind) {
    case XsKind::Complex:
    case XsKind::Array:
    case XsKind::String:
    case XsKind::Enum: return true;
    // A plain value, such as an int, is registered only if its table row is marked Nil.
    default: return linha.nulo == Nil;
    }
}

QString textoRegistro(const XsType& t)
{
    if (!t.info)
        return {};
    // The namespace is that of the parameter's own type. For an array whose items are named X the
    // text becomes [Namespace="uri", ArrayItemName="X"].
    QString s = QStringLiteral("[Namespace=\"%1\"").arg(Espacos().Uri(EspacoDe(t.info)));
    if (const ArranjoInfo* a = t.array())
        s += QStringLiteral(", ArrayItemName=\"%1\"").arg(a->itemName);
    return s + u']';
}

}  // namespace

const InterfaceInfo& ICargasDecl()
{
    return InterfaceCargas();
}

std::vector<RegistroParametro> RegistrosParametros()
{
    std::vector<RegistroParametro> out;
    const InterfaceInfo& d = InterfaceCargas();
    const std::span<const Operacao> linhas = OperacoesCargas();
    // i and j index the declaration and the table together, so both must keep the same operations
    // and parameters in the same order.
    for (size_t i = 0; i < d.methods.size(); ++i) {
        const OperacaoInfo& m = d.methods[i];
        for (size_t j = 0; j < m.params.size(); ++j) {
            const Parametro& linha = linhas[i].parametros[j];
            // Nillable comes from the row alone: a string not marked Nil is still registered, with
            // flags 0.
            if (registrado(m.params[j], linha))
                out.push_back({m.name, m.params[j].name, textoRegistro(m.params[j].type), linha.nulo == Nil ? IS_NLBL : 0});
        }
        // Reads the result type without a test, so an operation here must declare one. The row
        // comes last in its operation's group.
        out.push_back({m.name, m.name + QStringLiteral("Result"), textoRegistro(*m.result), IS_NLBL});
    }
    return out;
}

void RegisterICargas()
{
    // Work is done on the first call only, so a program may call this again without registering
    // twice.
    static int initCount = 0;
    if (initCount++ > 0)
        return;
    const EspacosFrete& espacos = Espacos();
    const QString iface = QString::fromUtf16(kIface);
    TInvokableClassRegistry& registry = InvRegistry();
    registry.RegisterInterface(InterfaceCargas(), espacos.ServiceNamespace, QStringLiteral("utf-8"));
    registry.RegisterDefaultSOAPAction(iface, espacos.ServiceNamespace + QStringLiteral("ICargas/%operationName%"));
    registry.RegisterInvokeOptions(iface, ioDocument);
    const std::vector<RegistroParametro> parametros = RegistrosParametros();
    // The cursor moves forward only and relies on RegistrosParametros listing rows in the order of
    // the same methods.
    auto p = parametros.begin();
    for (const OperacaoInfo& m : InterfaceCargas().methods) {
        registry.RegisterMethodInfo(iface, m.name, {}, QStringLiteral("[ReturnName=\"%1Result\"]").arg(m.name),
                                    IS_OPTN | IS_NLBL);
        for (; p != parametros.end() && p->operacao == m.name; ++p)
            registry.RegisterParamInfo(iface, m.name, p->parametro, {}, p->texto, p->flags);
    }
    // Keeps its own counter, so the types may also have been registered beforehand by a direct
    // call.
    RegisterWSCargasTypes();
}

std::unique_ptr<ICargas> GetICargas(const QString& Addr, THTTPRIO* HTTPRIO)
{
    // The address, the settings and the registration are checked before anything is created or a
    // given HTTPRIO is changed.
    if (Addr.trimmed().isEmpty())
        throw ESoapError(QStringLiteral("Endereço do serviço de cargas não informado."));
    Espacos().Confere();
    if (!InvRegistry().HasInterface(QString::fromUtf16(kIface)))
        throw ESoapError(QStringLiteral("O serviço de cargas não está registrado (RegisterICargas)."));
    std::unique_ptr<THTTPRIO> owned;
    THTTPRIO* rio = HTTPRIO;
    if (!rio) {
        owned = std::make_unique<THTTPRIO>();
        rio = owned.get();
    }
    // Replaces the address of a given HTTPRIO as well.
    rio->URL = Addr.trimmed();
    // Moving owned transfers the pointer, not the object, so rio stays valid.
    return std::make_unique<ICargasProxy>(std::move(owned), rio);
}

void RegisterWSCargasTypes()
{
    static int initCount = 0;
    if (initCount++ > 0)
        return;
    const Catalogo& catalogo = CatalogoCargas();
    const EspacosFrete& espacos = Espacos();
    TRemotableTypeRegistry& registry = RemClassRegistry();
    // Takes the catalogue's whole list of contracts, whether or not an operation reaches them.
    for (const Catalogo::Entrada& c : catalogo.Contratos()) {
        const ContratoInfo& t = *c.tipo.complex();
        registry.RegisterXSClass(t, espacos.Uri(c.ns), c.nome);  // type entry
        registry.RegisterXSClass(t, espacos.Uri(c.ns), c.nome);  // element entry: the same type
    }
    for (const Catalogo::Entrada& a : catalogo.Arrays())
        registry.RegisterXSInfo(*a.tipo.info, espacos.Uri(a.ns), a.nome);
    for (const Catalogo::Entrada& e : catalogo.Enumeracoes())
        registry.RegisterXSInfo(*e.tipo.info, espacos.Uri(e.ns), e.nome);
    // A separate pass, run once the contracts, arrays and enumerations are registered, gives array
    // members their item names.
    for (const Catalogo::Entrada& c : catalogo.Contratos())
        for (const MembroInfo& m : c.tipo.complex()->members)
            if (m.type.kind == XsKind::Array)
                registry.RegisterExternalPropName(*c.tipo.complex(), m.name,
                                                  QStringLiteral("[ArrayItemName=\"%1\"]").arg(m.itemName));
}

}  // namespace tavro::services::freight
