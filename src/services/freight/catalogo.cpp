#include "services/freight/catalogo.h"

#include "platform/soap/soap_errors.h"

namespace tavro::services::freight {

using namespace soap;

namespace {

struct Simples {
    const char16_t* palavra;
    XsKind kind;
};
constexpr Simples kSimples[] = {
    {u"string", XsKind::String},     {u"int", XsKind::Int},           {u"long", XsKind::Long},
    {u"double", XsKind::Double},     {u"boolean", XsKind::Boolean},   {u"decimal", XsKind::Decimal},
    {u"dateTime", XsKind::DateTime}, {u"variant", XsKind::Variant},
};

QString texto(const char16_t* s) { return s ? QString::fromUtf16(s) : QString(); }

[[noreturn]] void recusa(const Contrato& c, const Membro& m, const QString& motivo)
{
    throw ESoapError(QStringLiteral("Contrato %1 (%2), membro %3: %4").arg(texto(c.nome), texto(c.ns), texto(m.nome), motivo));
}

}  // namespace

Catalogo::Catalogo(std::span<const Grupo* const> grupos)
{
    auto declara = [&](const QString& nome, const QString& ns, XsType tipo, std::vector<Entrada>& lista) {
        if (!m_porNome.emplace(std::pair(nome, ns), tipo).second)
            throw ESoapError(QStringLiteral("Tipo %1 (%2) declarado duas vezes").arg(nome, ns));
        lista.push_back(Entrada{nome, ns, tipo});
    };
    // Every contract and enumeration first, so that members may name any of them.
    for (const Grupo* g : grupos) {
        for (const Contrato& c : g->contratos) {
            TypeInfo& t = m_types.emplace_back();
            t.name = texto(c.nome);
            declara(t.name, texto(c.ns), XsType::Complex(t), m_contratos);
        }
        for (const Enumeracao& e : g->enumeracoes) {
            EnumInfo& info = m_enumInfos.emplace_back();
            info.name = texto(e.nome);
            for (const char16_t* v : e.valores)
                info.values << texto(v);
            declara(info.name, texto(e.ns), XsType::Enum(info), m_enumeracoes);
        }
    }
    auto type = m_types.begin();
    for (const Grupo* g : grupos) {
        for (const Contrato& c : g->contratos) {
            TypeInfo& t = *type++;
            for (const Membro& m : c.membros) {
                XsType tipo = resolve(c, m);
                QString item;
                if (m.item) {
                    item = texto(m.item);
                    const bool simples = tipo.info == nullptr;
                    if (!simples && item != tipo.info->name)
                        recusa(c, m, QStringLiteral("o item de um array tem o nome do seu tipo (%1)").arg(tipo.info->name));
                    QString ns;
                    if (!simples)
                        for (const Entrada& e : tipo.kind == XsKind::Enum ? m_enumeracoes : m_contratos)
                            if (e.tipo.info == tipo.info)
                                ns = e.ns;
                    tipo = array(tipo, item, ns);
                }
                const int flags = (m.envio == Quando ? IS_OPTN : 0) | (m.nulo == Nil ? IS_NLBL : 0);
                t.members.push_back(MemberInfo{texto(m.nome), tipo, flags, item});
            }
        }
    }
}

XsType Catalogo::resolve(const Contrato& c, const Membro& m) const
{
    const QString palavra = texto(m.tipo);
    for (const Simples& s : kSimples)
        if (palavra == QStringView(s.palavra)) {
            if (m.ns)
                recusa(c, m, QStringLiteral("o tipo %1 não tem namespace").arg(palavra));
            return XsType::Of(s.kind);
        }
    if (m.ns) {
        const auto it = m_porNome.find(std::pair(palavra, texto(m.ns)));
        if (it == m_porNome.end())
            recusa(c, m, QStringLiteral("o tipo %1 não existe em %2").arg(palavra, texto(m.ns)));
        return it->second;
    }
    QStringList achados;
    XsType tipo;
    for (const auto& [chave, t] : m_porNome)
        if (chave.first == palavra) {
            achados << chave.second;
            tipo = t;
        }
    if (achados.isEmpty())
        recusa(c, m, QStringLiteral("o tipo %1 não existe").arg(palavra));
    if (achados.size() > 1)
        recusa(c, m, QStringLiteral("o tipo %1 existe em %2; falta o namespace").arg(palavra, achados.join(QStringLiteral(", "))));
    return tipo;
}

XsType Catalogo::array(const XsType& item, const QString& itemName, const QString& ns)
{
    const QString nome = QStringLiteral("ArrayOf") + itemName;
    const auto it = m_porNome.find(std::pair(nome, ns));
    if (it != m_porNome.end()) {
        const ArrayInfo* a = it->second.array();
        if (a && a->item.kind == item.kind && a->item.info == item.info)
            return it->second;
        throw ESoapError(QStringLiteral("Array %1 (%2) com itens de tipos diferentes").arg(nome, ns));
    }
    ArrayInfo& a = m_arrayInfos.emplace_back();
    a.name = nome;
    a.item = item;
    a.itemName = itemName;
    const XsType tipo = XsType::Array(a);
    m_porNome.emplace(std::pair(nome, ns), tipo);
    m_arrays.push_back(Entrada{nome, ns, tipo});
    return tipo;
}

XsType Catalogo::Procura(QStringView nome, QStringView ns) const
{
    const auto it = m_porNome.find(std::pair(nome.toString(), ns.toString()));
    return it == m_porNome.end() ? XsType{} : it->second;
}

const Catalogo& CatalogoCargas()
{
    static const Catalogo c(contratos::GruposCargas());
    return c;
}

XsType TipoFrete(QStringView xmlName, QStringView N)
{
    const XsType t = CatalogoCargas().Procura(xmlName, N);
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
