/*
 * Collects, in two mutex-guarded registries, what bindings declare about SOAP interfaces and XML
 * types, and answers lookups from it. An interface is stored first; later registrations find its
 * entry and fill in wire names, flags and namespaces. Method then merges these with defaults into
 * one copy that a call can use without the lock. Interface, method and parameter names match in
 * any case, while XML type names must match exactly.
 */
#include "platform/soap/registry.h"

#include "platform/soap/soap_errors.h"

namespace tavro::soap {

namespace {
bool same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
}  // namespace

// Scans left to right for key, '=' and value; text left without an '=' ends the scan and is
// dropped. [Namespace="a,b", ArrayItemName=x] gives (Namespace, a,b) and (ArrayItemName, x).
// Duplicate keys stay in order, so a caller that assigns in a loop ends up with the last.
std::vector<std::pair<QString, QString>> ParseInfoText(const QString& text)
{
    std::vector<std::pair<QString, QString>> out;
    QString t = text.trimmed();
    if (t.startsWith(u'['))
        t.remove(0, 1);
    if (t.endsWith(u']'))
        t.chop(1);
    int i = 0;
    const int n = int(t.size());
    while (i < n) {
        while (i < n && (t[i] == u',' || t[i].isSpace()))
            ++i;
        const int eq = int(t.indexOf(u'=', i));
        if (eq < 0)
            break;
        const QString key = t.mid(i, eq - i).trimmed();
        i = eq + 1;
        while (i < n && t[i].isSpace())
            ++i;
        QString value;
        if (i < n && t[i] == u'"') {
            // There is no escape for a quote inside a value, and without a closing quote the value
            // runs to the end. For k="ab", i is 2 and end is 5, so mid(3, 2) yields ab.
            const int end = int(t.indexOf(u'"', i + 1));
            value = t.mid(i + 1, (end < 0 ? n : end) - i - 1);
            i = end < 0 ? n : end + 1;
        } else {
            int end = int(t.indexOf(u',', i));
            if (end < 0)
                end = n;
            value = t.mid(i, end - i).trimmed();
            i = end;
        }
        out.emplace_back(key, value);
    }
    return out;
}

// ---- interfaces

TInvokableClassRegistry::Iface* TInvokableClassRegistry::find(const QString& iface)
{
    for (Iface& f : m_ifaces)
        if (same(f.name, iface))
            return &f;
    return nullptr;
}

const TInvokableClassRegistry::Iface* TInvokableClassRegistry::find(const QString& iface) const
{
    return const_cast<TInvokableClassRegistry*>(this)->find(iface);
}

// Throws instead of returning null, so callers use the result unchecked. It takes no lock itself:
// the caller must hold m_mutex and keep it while using the reference, because a later
// RegisterInterface may move the elements of m_ifaces.
TInvokableClassRegistry::MethodReg& TInvokableClassRegistry::method(const QString& iface, const QString& name)
{
    Iface* f = find(iface);
    if (!f)
        throw ESoapError(QStringLiteral("Interface %1 não registrada").arg(iface));
    for (MethodReg& m : f->methods)
        if (same(m.decl.name, name))
            return m;
    throw ESoapError(QStringLiteral("Operação %1 não existe em %2").arg(name, iface));
}

void TInvokableClassRegistry::RegisterInterface(const InterfaceInfo& decl, const QString& ns, const QString& encoding,
                                                const QString&, const QString&)
{
    std::lock_guard lock(m_mutex);
    // The first registration stands: a repeat under the same name, in whatever case, is ignored
    // and leaves settings added since untouched.
    if (find(decl.name))
        return;
    Iface f{decl.name, decl.guid, ns, encoding, {}, 0, {}};
    for (const OperacaoInfo& md : decl.methods) {
        MethodReg m{md, {}, {}, 0, {}, {}};
        for (const ParametroInfo& p : md.params)
            m.params.push_back(ParamReg{p, {}, {}, {}, 0});
        if (md.result)
            m.result = ParamReg{ParametroInfo{{}, *md.result, ParamDir::Out}, {}, {}, {}, 0};
        f.methods.push_back(std::move(m));
    }
    m_ifaces.push_back(std::move(f));
}

void TInvokableClassRegistry::RegisterDefaultSOAPAction(const QString& iface, const QString& action)
{
    std::lock_guard lock(m_mutex);
    if (Iface* f = find(iface))
        f->action = action;
}

void TInvokableClassRegistry::RegisterInvokeOptions(const QString& iface, int options)
{
    std::lock_guard lock(m_mutex);
    if (Iface* f = find(iface))
        f->options |= options;
}

void TInvokableClassRegistry::RegisterMethodInfo(const QString& iface, const QString& name, const QString& externalName,
                                                 const QString& info, int flags)
{
    std::lock_guard lock(m_mutex);
    MethodReg& m = method(iface, name);
    // A repeated call replaces the wire name and flags, but the return name changes only when info
    // holds a ReturnName key.
    m.externalName = externalName;
    m.flags = flags;
    for (const auto& [k, v] : ParseInfoText(info))
        if (same(k, QStringLiteral("ReturnName")))
            m.returnName = v;
}

void TInvokableClassRegistry::RegisterParamInfo(const QString& iface, const QString& name, const QString& param,
                                                const QString& externalName, const QString& info, int flags)
{
    std::lock_guard lock(m_mutex);
    MethodReg& m = method(iface, name);
    ParamReg* p = nullptr;
    for (ParamReg& q : m.params)
        if (same(q.decl.name, param))
            p = &q;
    // Declared parameters take precedence. Otherwise the name means the result if it equals the
    // return name or if no return name is registered, whatever the name is. A ReturnName must
    // therefore be registered before this call to be matched here.
    if (!p && m.result && (same(param, m.returnName) || m.returnName.isEmpty()))
        p = &*m.result;
    if (!p)
        throw ESoapError(QStringLiteral("Parâmetro %1 não existe em %2.%3").arg(param, iface, name));
    if (!externalName.isEmpty())
        p->externalName = externalName;
    p->flags |= flags;
    for (const auto& [k, v] : ParseInfoText(info)) {
        if (same(k, QStringLiteral("Namespace")))
            p->ns = v;
        else if (same(k, QStringLiteral("ArrayItemName")))
            p->itemName = v;
    }
}

bool TInvokableClassRegistry::HasInterface(const QString& iface) const
{
    std::lock_guard lock(m_mutex);
    return find(iface) != nullptr;
}

QString TInvokableClassRegistry::GetNamespace(const QString& iface) const
{
    std::lock_guard lock(m_mutex);
    const Iface* f = find(iface);
    return f ? f->ns : QString();
}

QString TInvokableClassRegistry::GetEncoding(const QString& iface) const
{
    std::lock_guard lock(m_mutex);
    const Iface* f = find(iface);
    return f ? f->encoding : QString();
}

int TInvokableClassRegistry::GetInvokeOptions(const QString& iface) const
{
    std::lock_guard lock(m_mutex);
    const Iface* f = find(iface);
    return f ? f->options : 0;
}

OperacaoChamada TInvokableClassRegistry::Method(const QString& iface, const QString& name) const
{
    std::lock_guard lock(m_mutex);
    const auto& m = const_cast<TInvokableClassRegistry*>(this)->method(iface, name);
    // Cannot be null: method() has already thrown for an unknown interface, and the lock has been
    // held since.
    const Iface* f = find(iface);
    OperacaoChamada v;
    v.interfaceName = f->name;
    v.ns = f->ns;
    v.encoding = f->encoding.isEmpty() ? QStringLiteral("utf-8") : f->encoding;
    v.document = (f->options & ioDocument) != 0;
    v.name = m.decl.name;
    v.wireName = m.externalName.isEmpty() ? m.decl.name : m.externalName;
    // The pattern is filled in on a copy, so the stored action keeps it for the other methods.
    // "urn:x#%operationName%" with wire name Soma gives "urn:x#Soma".
    v.soapAction = QString(f->action).replace(QStringLiteral("%operationName%"), v.wireName);
    // A registered return name wins. Without one, wire name Soma gives SomaResult in document
    // style and plain return otherwise.
    v.returnName = !m.returnName.isEmpty() ? m.returnName
                   : v.document            ? v.wireName + QStringLiteral("Result")
                                           : QStringLiteral("return");
    v.resultFlags = m.flags;
    auto view = [](const ParamReg& p) {
        return ParametroChamada{p.decl, p.externalName.isEmpty() ? p.decl.name : p.externalName, p.ns, p.itemName, p.flags};
    };
    for (const ParamReg& p : m.params)
        v.params.push_back(view(p));
    if (m.result) {
        v.result = view(*m.result);
        // Replaces the name view() chose, which is empty for a result without an external name,
        // since RegisterInterface stores the result as a nameless parameter.
        v.result->externalName = v.returnName;
    }
    return v;
}

// ---- types

void TRemotableTypeRegistry::RegisterXSClass(const ContratoInfo& type, const QString& ns, const QString& name,
                                             const QString& xmlName, bool)
{
    RegisterXSInfo(type, ns, name, xmlName);
}

void TRemotableTypeRegistry::RegisterXSInfo(const XsInfo& info, const QString& ns, const QString& name, const QString& xmlName)
{
    std::lock_guard lock(m_mutex);
    // Identity is the descriptor's address, so a second registration of the same descriptor is
    // ignored even under other names. Only the pointer is stored, so the descriptor must live as
    // long as the registry is used.
    for (const Reg& r : m_regs)
        if (r.info == &info)
            return;
    m_regs.push_back(Reg{&info, name, xmlName.isEmpty() ? name : xmlName, ns});
}

void TRemotableTypeRegistry::RegisterExternalPropName(const ContratoInfo& type, const QString& member, const QString& info)
{
    std::lock_guard lock(m_mutex);
    for (const auto& [k, v] : ParseInfoText(info))
        if (same(k, QStringLiteral("ArrayItemName")))
            m_itemNames.emplace_back(&type, member, v);
}

TRemotableTypeRegistry::Entry TRemotableTypeRegistry::Lookup(const XsInfo* info) const
{
    std::lock_guard lock(m_mutex);
    for (const Reg& r : m_regs)
        if (r.info == info)
            return Entry{r.xmlName, r.ns, true};
    return Entry{info ? info->name : QString(), {}, false};
}

const XsInfo* TRemotableTypeRegistry::Find(const QString& xmlName, const QString& ns) const
{
    std::lock_guard lock(m_mutex);
    // XML names are case-sensitive, hence == rather than same(). If two descriptors share a name
    // and namespace, the first registered is found.
    for (const Reg& r : m_regs)
        if (r.xmlName == xmlName && r.ns == ns)
            return r.info;
    return nullptr;
}

QString TRemotableTypeRegistry::ItemName(const ContratoInfo& type, int member) const
{
    std::lock_guard lock(m_mutex);
    const MembroInfo& m = type.members.at(size_t(member));
    for (const auto& [t, name, item] : m_itemNames)
        if (t == &type && same(name, m.name))
            return item;
    return m.itemName;
}

size_t TRemotableTypeRegistry::Count() const
{
    std::lock_guard lock(m_mutex);
    return m_regs.size() + m_itemNames.size();
}

TInvokableClassRegistry& InvRegistry()
{
    // Built on the first call, under the language's thread-safe initialization, so static objects
    // in other units can register while the library loads, whatever order the units start in.
    static TInvokableClassRegistry r;
    return r;
}

TRemotableTypeRegistry& RemClassRegistry()
{
    static TRemotableTypeRegistry r;
    return r;
}

}  // namespace tavro::soap
