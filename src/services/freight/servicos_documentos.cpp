/*
 * Turns a service's operation table into registrations with the SOAP run time, and carries the
 * calls of the proxies built on the same table. Fecho resolves the table against the catalogue,
 * works out which parameters to register and walks the types the operations reach;
 * RegistraDocumentos then writes that result to the two registries. Chama reads the operation back
 * from the registry, so a service must be registered before its first call. It checks the
 * arguments against the registered declaration and only then hands them to the THTTPRIO. The
 * catalogue and the namespace settings serve both sides, which is why types can be compared by
 * address.
 */
#include "services/freight/servicos_documentos.h"

#include "platform/soap/soap_errors.h"
#include "services/freight/catalogo.h"
#include "services/freight/contratos/documentos.h"
#include "services/freight/espacos.h"

#include <set>

namespace tavro::services::freight {

using namespace soap;

namespace {

QString texto(const char16_t* s)
{
    return s ? QString::fromUtf16(s) : QString();
}

Catalogo& catalogo()
{
    using namespace contratos;
    // The load service's wrappers the documents answer with come from the base catalogue.
    static const Embrulhos nfe(EmbrulhosNFe()), cte(EmbrulhosCTe()), mdfe(EmbrulhosMDFe());
    static const Grupo retornos[] = {
        {u"Retornos de notas fiscais", nfe.Contratos()},
        {u"Retornos de conhecimentos", cte.Contratos()},
        {u"Retornos de manifestos", mdfe.Contratos()},
    };
    static const Grupo* const grupos[] = {&GrupoNFe(), &GrupoCTe(), &GrupoMDFe(), &retornos[0], &retornos[1], &retornos[2]};
    // Built on the first call. The wrappers and groups above are constructed before it and so
    // destroyed after it, which keeps them alive for as long as the catalogue may refer to them.
    static Catalogo c(grupos, &CatalogoCargas());
    return c;
}

// Builds the registry's text for a namespace and an optional item name: "u" and "X" give
// [Namespace="u", ArrayItemName="X"]. With no namespace the text is empty, even if an item name
// was given.
QString info(const QString& ns, const QString& item = {})
{
    if (ns.isEmpty())
        return {};
    if (item.isEmpty())
        return QStringLiteral("[Namespace=\"%1\"]").arg(ns);
    // One arg call with both values replaces in a single pass, so text such as %2 inside the URI
    // stays as it is; chained calls could replace it.
    return QStringLiteral("[Namespace=\"%1\", ArrayItemName=\"%2\"]").arg(ns, item);
}

// The types the operations reach, each once, in the order first reached.
struct Visita {
    const Catalogo& catalogo;
    FechoDocumentos& fecho;
    std::set<const XsInfo*> vistos;

    void tipo(const XsType& t)
    {
        // Simple types carry no info and need no registration. A type is marked as seen before its
        // members are walked, so a contract that reaches itself ends the recursion here.
        if (!t.info || !vistos.insert(t.info).second)
            return;
        const Catalogo::Entrada* e = catalogo.EntradaDe(t.info);
        if (!e)
            throw ESoapError(QStringLiteral("O tipo %1 não está no catálogo dos serviços de documentos").arg(t.info->name));
        switch (t.kind) {
        case XsKind::Complex:
            // The contract is listed before what it contains: A with a member B and an array of C
            // gives the contracts A, B, C.
            fecho.contratos.push_back(e);
            for (const MembroInfo& m : t.complex()->members) {
                // Noted per member and before the descent, so two members sharing one array type
                // each keep their item name although the type itself is listed once.
                if (m.type.kind == XsKind::Array)
                    fecho.itens.push_back({t.complex(), m.name, m.itemName});
                tipo(m.type);
            }
            break;
        case XsKind::Array:
            fecho.arrays.push_back(e);
            tipo(t.array()->item);
            break;
        case XsKind::Enum: fecho.enumeracoes.push_back(e); break;
        case XsKind::Stream: fecho.fluxos.push_back(e); break;
        default: break;
        }
    }
};

// Both names must match exactly, including case; a linear search is enough for these short lists.
bool nulo(const ServicoDocumentos& s, const QString& operacao, const QString& parametro)
{
    for (const ValorNulo& v : s.valoresNulos)
        if (operacao == QStringView(v.operacao) && parametro == QStringView(v.parametro))
            return true;
    return false;
}

// "Name (N)" of a contract, for messages.
QString nomeCompleto(const XsInfo* info)
{
    const Catalogo::Entrada* e = CatalogoDocumentos().EntradaDe(info);
    return e ? QStringLiteral("%1 (%2)").arg(e->nome, e->ns) : info->name;
}

// Gives an empty string for a type outside the catalogue, which info then turns into an empty
// registration text.
QString nsDe(const XsType& t)
{
    const Catalogo::Entrada* e = CatalogoDocumentos().EntradaDe(t.info);
    return e ? UriDocumentos(e->ns) : QString();
}

}  // namespace

const Catalogo& CatalogoDocumentos()
{
    return catalogo();
}

QString UriDocumentos(const QString& N)
{
    return N == QStringView(nsMensagem) ? Espacos().MessageNamespace : Espacos().Uri(N);
}

FechoDocumentos Fecho(const ServicoDocumentos& s)
{
    FechoDocumentos f{catalogo().Interface(texto(s.interface), {}, s.operacoes), {}, {}, {}, {}, {}, {}};
    // The result rows share this one namespace, whatever contract the operation answers with.
    const QString resultado = info(UriDocumentos(texto(nsWebServiceVUR)));
    for (const OperacaoInfo& m : f.interface.methods) {
        for (const ParametroInfo& p : m.params) {
            // Strings, records and arrays are registered as nillable; enumerations and streams are
            // registered with flags 0. A string carries no namespace text, having no catalogue
            // type.
            switch (p.type.kind) {
            case XsKind::String: f.parametros.push_back({m.name, p.name, {}, IS_NLBL}); break;
            case XsKind::Complex: f.parametros.push_back({m.name, p.name, info(nsDe(p.type)), IS_NLBL}); break;
            case XsKind::Array:
                f.parametros.push_back({m.name, p.name, info(nsDe(p.type), p.type.array()->itemName), IS_NLBL});
                break;
            case XsKind::Enum:
            case XsKind::Stream: f.parametros.push_back({m.name, p.name, info(nsDe(p.type)), 0}); break;
            default:  // value types: registered only where the service lets them be nil
                // An int that the service does not list as nillable gets no row at all, rather
                // than a row with flags 0.
                if (nulo(s, m.name, p.name))
                    f.parametros.push_back({m.name, p.name, {}, IS_NLBL});
                break;
            }
        }
        // The result closes its operation's group. For Op(a string, b plain int) the rows are a,
        // OpResult. RegistraDocumentos depends on this grouping.
        f.parametros.push_back({m.name, m.name + QStringLiteral("Result"), resultado, IS_NLBL});
    }
    // The visitor holds a reference to f and fills its type lists directly; its set of seen types
    // spans the operations, so a type shared by two of them is listed once.
    Visita v{catalogo(), f, {}};
    for (const OperacaoInfo& m : f.interface.methods) {
        for (const ParametroInfo& p : m.params)
            v.tipo(p.type);
        if (m.result)
            v.tipo(*m.result);
    }
    return f;
}

void RegistraDocumentos(const ServicoDocumentos& s)
{
    const EspacosFrete& espacos = Espacos();
    // Computed before either registry is touched: a type missing from the catalogue throws here
    // with nothing registered.
    const FechoDocumentos f = Fecho(s);
    const QString iface = f.interface.name;
    TInvokableClassRegistry& inv = InvRegistry();
    inv.RegisterInterface(f.interface, espacos.ServiceNamespace, QStringLiteral("utf-8"));
    // The interface name is joined straight to ServiceNamespace, so any separator between them
    // must come from the setting. %operationName% goes to the registry as literal text.
    inv.RegisterDefaultSOAPAction(iface, espacos.ServiceNamespace + iface + QStringLiteral("/%operationName%"));
    inv.RegisterInvokeOptions(iface, ioDocument);
    // A single cursor runs through the rows while the loop runs through the operations. It works
    // because Fecho emits the rows in the same operation order; a row out of place would stop the
    // cursor and leave the rest unregistered.
    auto parametro = f.parametros.begin();
    for (const OperacaoInfo& m : f.interface.methods) {
        inv.RegisterMethodInfo(iface, m.name, {}, QStringLiteral("[ReturnName=\"%1Result\"]").arg(m.name), IS_OPTN | IS_NLBL);
        for (; parametro != f.parametros.end() && parametro->operacao == m.name; ++parametro)
            inv.RegisterParamInfo(iface, m.name, parametro->nome, {}, parametro->info, parametro->flags);
    }
    TRemotableTypeRegistry& types = RemClassRegistry();
    for (const Catalogo::Entrada* c : f.contratos) {
        const ContratoInfo& t = *c->tipo.complex();
        types.RegisterXSClass(t, UriDocumentos(c->ns), c->nome);
        // Matched by the address of the contract, after its class is registered.
        for (const FechoDocumentos::Item& i : f.itens)
            if (i.tipo == &t)
                types.RegisterExternalPropName(t, i.membro, QStringLiteral("[ArrayItemName=\"%1\"]").arg(i.item));
    }
    for (const Catalogo::Entrada* c : f.contratos)  // the element entries: the same types
        types.RegisterXSClass(*c->tipo.complex(), UriDocumentos(c->ns), c->nome);
    for (const auto* lista : {&f.arrays, &f.fluxos, &f.enumeracoes})
        for (const Catalogo::Entrada* e : *lista)
            types.RegisterXSInfo(*e->tipo.info, UriDocumentos(e->ns), e->nome);
}

// ---- the client

ClienteDocumentos::ClienteDocumentos(const char16_t* interface, const QString& oQueFalta, const QString& Addr, THTTPRIO* HTTPRIO)
    : m_interface(interface)
{
    // An address of blanks only counts as empty.
    if (Addr.trimmed().isEmpty())
        throw ESoapError(oQueFalta);
    Espacos().ConfereDocumentos();
    if (!HTTPRIO) {
        m_owned = std::make_unique<THTTPRIO>();
        HTTPRIO = m_owned.get();
    }
    // A given HTTPRIO must outlive this client, and its URL is replaced: two clients sharing one
    // would both call the address set last.
    m_rio = HTTPRIO;
    m_rio->URL = Addr.trimmed();
}

ClienteDocumentos::~ClienteDocumentos() = default;

std::unique_ptr<TRemotable> ClienteDocumentos::Chama(const char16_t* operacao, std::vector<SoapValue> args)
{
    const QString iface = texto(m_interface);
    const OperacaoChamada m = InvRegistry().Method(iface, texto(operacao));
    // Also what allows args and m.params to be walked with one index below.
    if (args.size() != m.params.size())
        throw ESoapError(QStringLiteral("%1 recebe %2 parâmetros, não %3.").arg(m.name).arg(m.params.size()).arg(args.size()));
    for (size_t i = 0; i < args.size(); ++i) {
        const ParametroChamada& p = m.params[i];
        const XsType& t = p.decl.type;
        const SoapValue& a = args[i];
        // Decimals and date-times arrive as pointers and may be null, whereas an int has a value
        // by its type. The registered flags decide whether null is allowed.
        if ((t.kind == XsKind::Decimal || t.kind == XsKind::DateTime) && !(p.flags & IS_NLBL) && a.Empty(t.kind))
            throw ESoapError(QStringLiteral("O parâmetro %1 de %2 não aceita valor nulo.").arg(p.decl.name, m.name));
        // Applies to nillable parameters too: null may be sent there, but a date-time that yields
        // no text may not.
        if (t.kind == XsKind::DateTime && a.dateTime && a.dateTime->NativeToXS().isEmpty())
            throw ESoapError(QStringLiteral("O parâmetro %1 de %2 recebeu uma data-hora sem data ou hora válida; nada foi "
                                            "enviado.")
                                 .arg(p.decl.name, m.name));
        // A null record passes as a parameter but not as an array item. Types are compared by the
        // address of their description, so a contract with the same name but another description
        // is refused.
        auto confere = [&](const SoapValue& v, const XsType& tipo, bool item) {
            if (item && !v.object)
                throw ESoapError(QStringLiteral("O parâmetro %1 de %2 não aceita item nulo.").arg(p.decl.name, m.name));
            if (v.object && &v.object->Type() != tipo.complex())
                throw ESoapError(QStringLiteral("O parâmetro %1 de %2 recebe %3; objeto de %4 recusado.")
                                     .arg(p.decl.name, m.name, nomeCompleto(tipo.info), nomeCompleto(&v.object->Type())));
        };
        if (t.kind == XsKind::Complex)
            confere(a, t, false);
        else if (t.kind == XsKind::Array && t.array()->item.kind == XsKind::Complex)
            for (const SoapValue& item : a.items)
                confere(item, t.array()->item, true);
    }
    // The arguments are given up only here, after the whole list has passed the checks.
    CallResult r = m_rio->Invoke(iface, m.name, std::move(args));
    return std::move(r.result.object);
}

SoapValue ClienteDocumentos::Valor(qint32 v)
{
    return SoapValue(QVariant(v));
}
SoapValue ClienteDocumentos::Valor(const QString& v)
{
    return SoapValue(QVariant(v));
}
SoapValue ClienteDocumentos::Valor(const QByteArray& v)
{
    return SoapValue(QVariant(v));
}

// Marked as specified even when the list is empty, so that an empty array remains a given value.
SoapValue ClienteDocumentos::Valor(const QStringList& v)
{
    SoapValue s;
    s.specified = true;
    for (const QString& item : v)
        s.items.emplace_back(QVariant(item));
    return s;
}

// A null pointer is accepted here and judged in Chama, where the parameter's flags are known.
SoapValue ClienteDocumentos::Valor(std::unique_ptr<TXSDecimal> v)
{
    SoapValue s;
    s.specified = true;
    s.decimal = std::move(v);
    return s;
}

SoapValue ClienteDocumentos::Valor(std::unique_ptr<TXSDateTime> v)
{
    SoapValue s;
    s.specified = true;
    // Kept as given: a time with no zone the local zone skipped is held as written (Qt takes it for
    // invalid); one that cannot be written is refused by the call, naming its parameter.
    s.dateTime = std::move(v);
    return s;
}

SoapValue ClienteDocumentos::Valor(std::unique_ptr<TRemotable> v)
{
    SoapValue s;
    s.specified = true;
    s.object = std::move(v);
    return s;
}

// Each record goes through the overload above; a null one becomes an item with no object, which
// Chama refuses.
SoapValue ClienteDocumentos::Valor(std::vector<std::unique_ptr<TRemotable>> v)
{
    SoapValue s;
    s.specified = true;
    for (auto& item : v)
        s.items.push_back(Valor(std::move(item)));
    return s;
}

}  // namespace tavro::services::freight
