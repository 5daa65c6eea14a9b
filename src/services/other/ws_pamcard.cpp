/*
 * Describes a SOAP service with one operation and builds the proxy that calls it. The factory
 * reads host and namespace from the settings and returns a proxy; its execute registers the
 * interface for that namespace if needed, checks the addresses for https, copies the request and
 * hands it to Invoke. The type tables are built on first use and shared by registration, request
 * building and copying, so their member order must match the index enums of the header. One mutex
 * guards the set of namespaces already registered.
 */
#include "services/other/ws_pamcard.h"

#include "platform/core/settings.h"
#include "platform/soap/soap_errors.h"
#include "services/other/servico.h"

#include <mutex>
#include <set>

namespace tavro::services {

using namespace soap;

namespace {

constexpr char16_t kServicePath[] = u"/sistemapamcard/services/WSTransacional";
constexpr char16_t kWsdlPath[] = u"/sistemapamcard/services/WSTransacional-wsdl.xml?WSDL";
constexpr char16_t kIface[] = u"WSTransacional";

// Array type of a request's fields member. It is built on first use and fetches fieldTOInfo while
// doing so, so the load order of the tables does not matter.
const ArranjoInfo& fieldsInfo()
{
    static const ArranjoInfo a = [] {
        ArranjoInfo x;
        x.name = QStringLiteral("fields");
        x.item = XsType::Complex(fieldTOInfo());
        x.itemName = QStringLiteral("fields");
        return x;
    }();
    return a;
}

// The interface as registered under one target namespace: its own name per namespace, so a changed
// setting reaches the next call.
QString NomeInterface(const QString& ns)
{
    // For a namespace abc the name is WSTransacional|abc. Registration and Invoke both take it
    // from here; two different spellings would name two interfaces.
    return QString::fromUtf16(kIface) + u'|' + ns;
}

// Registers interface and types the first time a namespace is seen; the same text later returns at
// the insert. The lock is held to the end, so a second thread asking for the same namespace waits
// until its registration is complete.
void RegistraInterface(const QString& ns)
{
    static std::mutex mutex;
    static std::set<QString> feitos;
    std::lock_guard lock(mutex);
    if (!feitos.insert(ns).second)
        return;
    InterfaceInfo d = WSTransacionalDecl();
    // The copy is renamed before the first registration, because the calls below refer to the
    // interface by d.name.
    d.name = NomeInterface(ns);
    TInvokableClassRegistry& inv = InvRegistry();
    inv.RegisterInterface(d, ns, QStringLiteral("utf-8"));
    inv.RegisterDefaultSOAPAction(d.name, QString());
    inv.RegisterInvokeOptions(d.name, ioDocument);
    inv.RegisterMethodInfo(d.name, QStringLiteral("execute"), QString(), QStringLiteral("[ReturnName=\"return\"]"),
                           IS_OPTN | IS_UNQL);
    inv.RegisterParamInfo(d.name, QStringLiteral("execute"), QStringLiteral("arg0"), QString(), QString(), IS_UNQL);
    // The item name must stay equal to itemName in responseTOInfo.
    inv.RegisterParamInfo(d.name, QStringLiteral("execute"), QStringLiteral("return"), QString(),
                          QStringLiteral("[ArrayItemName=\"fields\"]"), IS_UNQL);
    TRemotableTypeRegistry& types = RemClassRegistry();
    // The types carry the target namespace as well, so they are registered again for each new one.
    types.RegisterXSClass(requestTOInfo(), ns, QStringLiteral("requestTO"));
    types.RegisterXSClass(fieldTOInfo(), ns, QStringLiteral("fieldTO"));
    types.RegisterXSInfo(responseTOInfo(), ns, QStringLiteral("responseTO"));
}

// The namespace is fixed when the proxy is made: a changed setting takes effect with the next
// proxy, not with one already in use.
class WSTransacionalProxy : public WSTransacional {
public:
    WSTransacionalProxy(std::unique_ptr<THTTPRIO> owned, THTTPRIO* rio, QString ns)
        : m_owned(std::move(owned)), m_rio(rio), m_ns(std::move(ns))
    {
    }

    responseTO execute(const requestTO& arg0) override
    {
        // Comes first because Invoke below names the interface by its namespace.
        RegistraInterface(m_ns);
        // Card and bearer data go only over https (or to this machine): the description's address
        // is checked before it is fetched, the service's before anything is sent to it.
        const QString iface = QString::fromUtf16(kIface);
        // Without a fixed URL the endpoint has to come from the description, so that address is
        // checked before Endpoint is asked. With a URL set only the second check applies.
        if (m_rio->URL.isEmpty() && !m_rio->WSDLLocation.isEmpty())
            ExigeHttps(QUrl(m_rio->WSDLLocation), iface);
        ExigeHttps(m_rio->Endpoint(QStringLiteral("execute")), iface);
        std::vector<SoapValue> a(1);
        // The argument owns its object while arg0 is only borrowed, hence the copy.
        a[0].object = Copia(arg0);
        a[0].specified = true;
        CallResult r = m_rio->Invoke(NomeInterface(m_ns), QStringLiteral("execute"), std::move(a));
        return TakeObjects<fieldTO>(r.result);
    }

private:
    // The request as the call's own argument (the caller keeps its object).
    static std::unique_ptr<TRemotable> Copia(const requestTO& r)
    {
        // Only members that are set are copied, so an unset context or fields stays unset and does
        // not turn into an empty value.
        auto c = requestTOInfo().New();
        if (r.Specified(kRequestContext))
            c->SetString(kRequestContext, r.GetString(kRequestContext));
        if (r.Specified(kRequestFields)) {
            std::vector<SoapValue> itens;
            for (const SoapValue& i : r.Slot(kRequestFields).items) {
                SoapValue v;
                // A null item still gives an entry, specified but without an object, so count and
                // order stay as the caller built them.
                if (i.object) {
                    v.object = fieldTOInfo().New();
                    for (int m : {kFieldKey, kFieldValue})
                        if (i.object->Specified(m))
                            v.object->SetString(m, i.object->GetString(m));
                }
                v.specified = true;
                itens.push_back(std::move(v));
            }
            c->SetItems(kRequestFields, std::move(itens));
        }
        return c;
    }

    // Null when the caller supplied the THTTPRIO; m_rio then points to the caller's object, which
    // must outlive this proxy.
    std::unique_ptr<THTTPRIO> m_owned;
    THTTPRIO* m_rio;
    QString m_ns;
};

QString Configuracao(const char* env, const char* chave)
{
    // A value of blanks alone becomes empty and so counts as not configured.
    QString v = installationSetting(env, QString::fromLatin1(chave)).trimmed();
    return v;
}

}  // namespace

const ContratoInfo& fieldTOInfo()
{
    static const ContratoInfo t = [] {
        ContratoInfo x;
        x.name = QStringLiteral("fieldTO");
        // The positions are the indexes kFieldKey 0 and kFieldValue 1; reordering the table means
        // changing the enum with it.
        x.members = {{QStringLiteral("key"), XsType::Of(XsKind::String), IS_OPTN | IS_UNQL},
                     {QStringLiteral("value"), XsType::Of(XsKind::String), IS_OPTN | IS_UNQL}};
        return x;
    }();
    return t;
}

const ContratoInfo& requestTOInfo()
{
    static const ContratoInfo t = [] {
        ContratoInfo x;
        x.name = QStringLiteral("requestTO");
        // Here too the order is fixed by the enum: kRequestContext 0, kRequestFields 1.
        x.members = {{QStringLiteral("context"), XsType::Of(XsKind::String), IS_OPTN | IS_UNQL},
                     {QStringLiteral("fields"), XsType::Array(fieldsInfo()), IS_OPTN | IS_UNBD | IS_NLBL | IS_UNQL,
                      QStringLiteral("fields")}};
        return x;
    }();
    return t;
}

const ArranjoInfo& responseTOInfo()
{
    static const ArranjoInfo a = [] {
        ArranjoInfo x;
        x.name = QStringLiteral("responseTO");
        x.item = XsType::Complex(fieldTOInfo());
        x.itemName = QStringLiteral("fields");
        return x;
    }();
    return a;
}

const InterfaceInfo& WSTransacionalDecl()
{
    // The operation and parameter names must match those RegistraInterface passes to the registry.
    static const InterfaceInfo d{QString::fromUtf16(kIface),
                                 QStringLiteral("{6B1D0E2A-8C3F-4A71-9E55-2F0C7D41A913}"),
                                 {{QStringLiteral("execute"),
                                   {{QStringLiteral("arg0"), XsType::Complex(requestTOInfo())}},
                                   XsType::Array(responseTOInfo())}}};
    return d;
}

std::unique_ptr<requestTO> NovoRequest(const QString& context, const std::vector<std::pair<QString, QString>>& pairs)
{
    auto r = requestTOInfo().New();
    r->SetString(kRequestContext, context);
    // Returns before SetItems, so an empty list leaves the fields member unset.
    if (pairs.empty())
        return r;
    std::vector<SoapValue> itens;
    // Each pair becomes its own item in the given order; duplicate keys are kept.
    for (const auto& [key, value] : pairs) {
        SoapValue v;
        v.object = fieldTOInfo().New();
        v.object->SetString(kFieldKey, key);
        v.object->SetString(kFieldValue, value);
        v.specified = true;
        itens.push_back(std::move(v));
    }
    r->SetItems(kRequestFields, std::move(itens));
    return r;
}

QString PamCardServiceHost()
{
    QString host = Configuracao("TAVRO_PAMCARD_HOST", "pamcard/host");
    // Both service paths begin with a slash, so all trailing ones go: host// becomes host.
    while (host.endsWith(u'/'))
        host.chop(1);
    return host;
}

QString PamCardNamespace()
{
    return Configuracao("TAVRO_PAMCARD_NAMESPACE", "pamcard/namespace");
}

std::unique_ptr<WSTransacional> CreateWSTransacional(bool UseWSDL, const QString& Addr, THTTPRIO* HTTPRIO)
{
    // Needed even when Addr is given, since the interface is registered under it. It is checked
    // before a caller's HTTPRIO is touched.
    const QString ns = PamCardNamespace();
    if (ns.isEmpty())
        throw ESoapError(
            QStringLiteral("Namespace do serviço PamCard não configurado (TAVRO_PAMCARD_NAMESPACE ou [pamcard] namespace)."));
    // A given address is used as it stands, as the description's with UseWSDL and as the service's
    // without; the host setting is then not read.
    QString addr = Addr;
    if (addr.isEmpty()) {
        const QString host = PamCardServiceHost();
        if (host.isEmpty())
            throw ESoapError(
                QStringLiteral("Endereço do serviço PamCard não configurado (TAVRO_PAMCARD_HOST ou [pamcard] host)."));
        addr = host + QString::fromUtf16(UseWSDL ? kWsdlPath : kServicePath);
    }
    std::unique_ptr<THTTPRIO> owned;
    THTTPRIO* rio = HTTPRIO;
    if (!rio) {
        owned = std::make_unique<THTTPRIO>();
        rio = owned.get();
    }
    // These properties are also written on a caller's HTTPRIO, replacing what they held.
    if (UseWSDL) {
        rio->WSDLLocation = addr;
        rio->Service = QString::fromUtf16(kIface);
        rio->Port = QString::fromUtf16(kIface);
    } else
        rio->URL = addr;
    // Moving owned does not move the object it points to, so rio stays valid.
    return std::make_unique<WSTransacionalProxy>(std::move(owned), rio, ns);
}

void InitializeWS_PamCard()
{
    static int initCount = 0;
    if (initCount++ > 0)
        return;
    // Needs no namespace and can therefore run at load; the types themselves are registered per
    // namespace in RegistraInterface.
    RemClassRegistry().RegisterExternalPropName(requestTOInfo(), QStringLiteral("fields"),
                                                QStringLiteral("[ArrayItemName=\"fields\"]"));
}

namespace {

TAVRO_SOAP_BINDING(4) const TRegistroBinding pamcard(InitializeWS_PamCard);

}  // namespace

}  // namespace tavro::services
