/*
 * Turns static tables of rows into linked type descriptions, then turns operation tables into
 * interface descriptions against the same catalogue. The constructor runs two passes: the first
 * registers each declared name in m_porNome, the second resolves the type words of members and
 * array items, so rows may refer forward or to each other. Members, parameters and results go
 * through tipo, which calls resolve for the word and array when an item name is given. Lookups try
 * this catalogue before its base. Interface can still add derived arrays after construction, so
 * Arrays() may grow with each call.
 */
#include "platform/soap/tabelas.h"

#include "platform/soap/soap_errors.h"

namespace tavro::soap {

namespace {

struct Simples {
    const char16_t* palavra;
    XsKind kind;
};
// Matched exactly, case included, and before declared names, so a declared type called "string"
// could not be reached by its word. "schema" is absent because it needs a description as well as a
// kind.
constexpr Simples kSimples[] = {
    {u"string", XsKind::String},     {u"int", XsKind::Int},
    {u"long", XsKind::Long},         {u"double", XsKind::Double},
    {u"boolean", XsKind::Boolean},   {u"decimal", XsKind::Decimal},
    {u"dateTime", XsKind::DateTime}, {u"variant", XsKind::Variant},
    {u"short", XsKind::Short},       {u"unsignedByte", XsKind::UnsignedByte},
};

// The schema element of the XML Schema namespace.
const XmlInfo& schemaElement()
{
    // One shared object, built on first use: array() compares descriptions by address, not by
    // content.
    static const XmlInfo info{{QStringLiteral("schema")}, QStringLiteral("http://www.w3.org/2001/XMLSchema")};
    return info;
}

QString texto(const char16_t* s)
{
    // A null pointer gives a null QString, which compares equal to an empty one, so a row without
    // N and a row with u"" produce the same key.
    return s ? QString::fromUtf16(s) : QString();
}

// dono: "Contrato X (N)", "Operação I.X"; membro: "membro M", "parâmetro P", "resultado".
[[noreturn]] void recusa(const QString& dono, const QString& membro, const QString& motivo)
{
    // The arg overload with several arguments replaces all places in one pass, so a "%1" inside a
    // name stays as text.
    throw ESoapError(QStringLiteral("%1, %2: %3").arg(dono, membro, motivo));
}

QString contrato(const Contrato& c)
{
    return QStringLiteral("Contrato %1 (%2)").arg(texto(c.nome), texto(c.ns));
}

}  // namespace

Catalogo::Catalogo(std::span<const Grupo* const> grupos, const Catalogo* base) : m_base(base)
{
    auto declara = [&](const QString& nome, const QString& ns, XsType tipo, std::vector<Entrada>& lista) {
        // The key is name and N without the kind, so a contract and an enumeration sharing both
        // also collide. The base is asked first; emplace reports a duplicate within this
        // catalogue.
        if ((m_base && m_base->Procura(nome, ns).info) || !m_porNome.emplace(std::pair(nome, ns), tipo).second)
            throw ESoapError(QStringLiteral("Tipo %1 (%2) declarado duas vezes").arg(nome, ns));
        lista.push_back(Entrada{nome, ns, tipo});
    };
    // Every contract, enumeration and declared array first, so that members may name any of them.
    std::vector<ArranjoInfo*> declarados;
    for (const Grupo* g : grupos) {
        for (const Contrato& c : g->contratos) {
            // The deque keeps references valid while it grows at the end; the XsType handed to
            // declara refers to this element, so a vector would not do here.
            ContratoInfo& t = m_types.emplace_back();
            t.name = texto(c.nome);
            declara(t.name, texto(c.ns), XsType::Complex(t), m_contratos);
        }
        for (const Enumeracao& e : g->enumeracoes) {
            EnumeracaoInfo& info = m_enumInfos.emplace_back();
            info.name = texto(e.nome);
            for (const char16_t* v : e.valores)
                info.values << texto(v);
            declara(info.name, texto(e.ns), XsType::Enum(info), m_enumeracoes);
        }
        for (const Texto& x : g->textos) {
            TextoInfo& info = m_textInfos.emplace_back();
            info.name = texto(x.nome);
            declara(info.name, texto(x.ns), XsType::Text(info), m_textos);
        }
        for (const Arranjo& a : g->arranjos) {
            ArranjoInfo& info = m_arrayInfos.emplace_back();
            info.name = texto(a.nome);
            info.itemName = texto(a.item);
            // Kept in row order for the second pass, which fills in the item type once all names
            // are known.
            declarados.push_back(&info);
            declara(info.name, texto(a.ns), XsType::Array(info), m_arrays);
        }
        for (const Fluxo& f : g->fluxos) {
            FluxoInfo& info = m_streamInfos.emplace_back();
            info.name = texto(f.nome);
            declara(info.name, texto(f.ns), XsType::Stream(info), m_fluxos);
        }
    }
    // The second pass walks the groups in the same order as the first, so the n-th contract row
    // meets the n-th description. Nothing is added to m_types here, which keeps this iterator
    // valid.
    auto type = m_types.begin();
    // Runs over saved pointers, not over m_arrayInfos: resolving members may append derived arrays
    // there, which invalidates deque iterators but not pointers to elements.
    auto arranjo = declarados.begin();
    for (const Grupo* g : grupos) {
        for (const Contrato& c : g->contratos) {
            ContratoInfo& t = *type++;
            for (const Membro& m : c.membros) {
                const XsType x = tipo(contrato(c), QStringLiteral("membro ") + texto(m.nome), m.tipo, m.ns, m.item);
                // For example, Quando with Nil gives IS_OPTN | IS_NLBL, and Sempre with SemNil
                // gives 0.
                const int flags = (m.envio == Quando ? IS_OPTN : 0) | (m.nulo == Nil ? IS_NLBL : 0);
                t.members.push_back(MembroInfo{texto(m.nome), x, flags, texto(m.item)});
            }
        }
        for (const Arranjo& a : g->arranjos)
            (*arranjo++)->item = resolve(QStringLiteral("Array %1 (%2)").arg(texto(a.nome), texto(a.ns)), QStringLiteral("item"),
                                         a.tipo, a.tipoNs);
    }
}

// Tries plain words, then schema, then the given N, and last a search through every N. A word that
// fits none of these raises, so a null info in the result comes only from a plain word.
XsType Catalogo::resolve(const QString& dono, const QString& membro, const char16_t* tipo, const char16_t* ns) const
{
    const QString palavra = texto(tipo);
    for (const Simples& s : kSimples)
        if (palavra == QStringView(s.palavra)) {
            // Tests the pointer, not the text: even an empty u"" counts as a given namespace and
            // is refused.
            if (ns)
                recusa(dono, membro, QStringLiteral("o tipo %1 não tem namespace").arg(palavra));
            return XsType::Of(s.kind);
        }
    if (palavra == u"schema") {
        if (ns)
            recusa(dono, membro, QStringLiteral("o tipo schema não tem namespace"));
        return XsType::Xml(schemaElement());
    }
    if (ns) {
        const XsType t = Procura(palavra, QString::fromUtf16(ns));
        if (!t.info)
            recusa(dono, membro, QStringLiteral("o tipo %1 não existe em %2").arg(palavra, texto(ns)));
        return t;
    }
    QStringList achados;
    XsType achado;
    // this-> is needed because the local list hides the method of the same name.
    this->achados(palavra, achados, achado);
    if (achados.isEmpty())
        recusa(dono, membro, QStringLiteral("o tipo %1 não existe").arg(palavra));
    // A word found under N "A" and "B" is refused with "A, B" in the message, so adding a type to
    // a second N can break rows that leave N out.
    if (achados.size() > 1)
        recusa(dono, membro,
               QStringLiteral("o tipo %1 existe em %2; falta o namespace").arg(palavra, achados.join(QStringLiteral(", "))));
    return achado;
}

// The type of a member or parameter: the word's, or with an item name the array of it.
XsType Catalogo::tipo(const QString& dono, const QString& membro, const char16_t* palavra, const char16_t* ns,
                      const char16_t* item)
{
    const XsType x = resolve(dono, membro, palavra, ns);
    if (!item)
        return x;
    const QString nomeItem = texto(item);
    // The array's name is built from the item name, so a described type must lend its own. Plain
    // types have no such name and accept any item name.
    if (x.info && nomeItem != x.info->name)
        recusa(dono, membro, QStringLiteral("o item de um array tem o nome do seu tipo (%1)").arg(x.info->name));
    const Entrada* elemento = x.info ? EntradaDe(x.info) : nullptr;
    // The array takes its element's N: items "Item" of a contract in "A" give "ArrayOfItem" in
    // "A", while strings with item "nome" give "ArrayOfnome" in the empty N.
    return array(x, nomeItem, elemento ? elemento->ns : QString());
}

// The names of palavra's types in every namespace of this catalogue and its base; tipo the last.
void Catalogo::achados(const QString& palavra, QStringList& ns, XsType& tipo) const
{
    // The base's finds come first, then this catalogue's sorted by N. tipo is overwritten at each
    // find, so it is meaningful only when the list ends with one entry.
    if (m_base)
        m_base->achados(palavra, ns, tipo);
    for (const auto& [chave, t] : m_porNome)
        if (chave.first == palavra) {
            ns << chave.second;
            tipo = t;
        }
}

// Finds or creates, so members that use the same array share one description.
XsType Catalogo::array(const XsType& item, const QString& itemName, const QString& ns)
{
    const QString nome = QStringLiteral("ArrayOf") + itemName;
    if (const XsType existente = Procura(nome, ns); existente.info) {
        const ArranjoInfo* a = existente.array();
        // Same name and N is not enough: "ArrayOfnome" first made for strings and then asked for
        // with int items differs in kind and raises. Comparing info as well separates two
        // contracts, which share a kind.
        if (a && a->item.kind == item.kind && a->item.info == item.info)
            return existente;
        throw ESoapError(QStringLiteral("Array %1 (%2) com itens de tipos diferentes").arg(nome, ns));
    }
    ArranjoInfo& a = m_arrayInfos.emplace_back();
    a.name = nome;
    a.item = item;
    a.itemName = itemName;
    const XsType tipo = XsType::Array(a);
    // Entered in the map so the next request finds it, and in m_arrays so that Arrays() lists it
    // in order of first use.
    m_porNome.emplace(std::pair(nome, ns), tipo);
    m_arrays.push_back(Entrada{nome, ns, tipo});
    return tipo;
}

XsType Catalogo::Procura(QStringView nome, QStringView ns) const
{
    const auto it = m_porNome.find(std::pair(nome.toString(), ns.toString()));
    if (it != m_porNome.end())
        return it->second;
    return m_base ? m_base->Procura(nome, ns) : XsType{};
}

const Catalogo::Entrada* Catalogo::EntradaDe(const XsInfo* info) const
{
    // A linear search by the description's address, so types of equal name in different N are not
    // confused.
    for (const std::vector<Entrada>* lista : {&m_contratos, &m_arrays, &m_enumeracoes, &m_fluxos})
        for (const Entrada& e : *lista)
            if (e.tipo.info == info)
                return &e;
    return m_base ? m_base->EntradaDe(info) : nullptr;
}

// Not const, because an array parameter or result may create its array type here. Arrays added
// before a later row raises stay in the catalogue.
InterfaceInfo Catalogo::Interface(const QString& nome, const QString& guid, std::span<const Operacao> operacoes)
{
    InterfaceInfo d{nome, guid, {}};
    for (const Operacao& o : operacoes) {
        const QString dono = QStringLiteral("Operação %1.%2").arg(nome, texto(o.nome));
        OperacaoInfo m{texto(o.nome), {}, std::nullopt};
        for (const Parametro& p : o.parametros)
            m.params.push_back(ParametroInfo{
                texto(p.nome), tipo(dono, QStringLiteral("parâmetro ") + texto(p.nome), p.tipo, p.ns, p.item), p.dir});
        // A null type word marks an operation without result; m.result then stays nullopt.
        if (o.resultado.tipo)
            m.result = tipo(dono, QStringLiteral("resultado"), o.resultado.tipo, o.resultado.ns, o.resultado.item);
        d.methods.push_back(std::move(m));
    }
    return d;
}

}  // namespace tavro::soap
