/*
 * Fills contract objects from their type descriptions and compares two of them, so that a trip
 * through the SOAP writer and reader can be checked without naming a single member.
 * ValorPreenchido and Preenchido call each other down the type tree, carrying the level and an
 * optional set of the types met. The two Diferenca overloads descend the same tree in step and
 * stop at the first mismatch, adding the path piece by piece as they return. RegistraCargas and
 * Expande share the test namespaces, which have to change together.
 */
#include "fixture.h"

#include "services/freight/catalogo.h"
#include "platform/core/settings.h"
#include "services/freight/espacos.h"
#include "services/freight/ws_cargas.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace fretetest {

using namespace tavro::soap;
using namespace tavro::services::freight;

void RegistraCargas()
{
    qputenv("TAVRO_FREIGHT_SERVICE_NAMESPACE", "urn:servico/");
    qputenv("TAVRO_FREIGHT_DATA_CONTRACT_BASE", "urn:contratos");
    qputenv("TAVRO_FREIGHT_SERIALIZATION_BASE", "urn:serializacao");
    // Comes after the variables are set and before the registration, so that no value read earlier
    // in the process is used for the contracts.
    tavro::forgetSettingsForTests();
    RegisterICargas();
}

QString Expande(QString xml)
{
    // Takes letters and dots only: "@Dominio.Enumeradores" becomes
    // "urn:contratos/2004/07/Dominio.Enumeradores", while a mark holding a digit or underscore
    // would stay as it is.
    static const QRegularExpression dc(QStringLiteral("xmlns=\"@([A-Za-z.]+)\""));
    xml.replace(dc, QStringLiteral("xmlns=\"urn:contratos/2004/07/\\1\""));
    xml.replace(QStringLiteral("xmlns=\"#\""), QStringLiteral("xmlns=\"urn:serializacao/2003/10/Serialization/Arrays\""));
    xml.replace(QStringLiteral("xmlns:xsi=\"~\""), QStringLiteral("xmlns:xsi=\"%1\"").arg(tavro::soap::kXsiNs));
    return xml;
}

namespace {

// With the root at level 0, records are filled at levels 1 and 2 and no deeper, which also ends
// the descent for types that contain themselves.
constexpr int kNiveis = 2;

QVariant simples(XsKind k, const XsInfo* info, int semente)
{
    switch (k) {
    case XsKind::String: return QStringLiteral("Texto %1 <ç&ã>").arg(semente);
    case XsKind::Int: return 7 + semente;
    // Beyond the 32-bit range, so a reader that narrows the value shows up as a difference.
    case XsKind::Long: return qint64(5000000000) + semente;
    case XsKind::Double: return 2.5 + semente;
    case XsKind::Boolean: return semente % 2 == 0;
    case XsKind::Variant: return QStringLiteral("variante %1").arg(semente);
    case XsKind::Enum: {
        const QStringList& v = static_cast<const EnumeracaoInfo*>(info)->values;
        // The second value when there are two or more, the only one when there is one; an empty
        // list gets a made-up name.
        return v.isEmpty() ? QStringLiteral("Integradora%1").arg(semente) : v.at(qMin<qsizetype>(1, v.size() - 1));
    }
    default: return {};
    }
}

}  // namespace

SoapValue ValorPreenchido(const XsType& t, int nivel, std::set<const XsInfo*>* vistos)
{
    // Recorded before the level is looked at, so a type counts as met even when its record is left
    // null.
    if (vistos && t.info)
        vistos->insert(t.info);
    SoapValue v;
    v.specified = true;
    switch (t.kind) {
    case XsKind::Complex:
        if (nivel <= kNiveis)
            v.object = Preenchido(*t.complex(), nivel, vistos);
        break;
    case XsKind::Array: {
        const ArranjoInfo& a = *t.array();
        if (a.item.kind == XsKind::Complex && nivel > kNiveis)
            break;
        for (int i = 0; i < 2; ++i) {
            SoapValue item = ValorPreenchido(a.item, nivel, vistos);
            // Scalar items are made again with seeds 1 and 2, so int items are 8 and 9 and a
            // swapped order is noticed.
            if (item.scalar.isValid() && a.item.kind != XsKind::Complex)
                item.scalar = simples(a.item.kind, a.item.info, i + 1);
            v.items.push_back(std::move(item));
        }
        break;
    }
    case XsKind::Decimal: v.decimal = std::make_unique<TXSDecimal>(QStringLiteral("-1234.0567")); break;
    case XsKind::DateTime:
        v.dateTime = std::make_unique<TXSDateTime>(QDateTime(QDate(2026, 12, 17), QTime(10, 30, 15, 250), QTimeZone(-3 * 3600)));
        break;
    default: v.scalar = simples(t.kind, t.info, nivel); break;
    }
    return v;
}

std::unique_ptr<TRemotable> Preenchido(const ContratoInfo& t, int nivel, std::set<const XsInfo*>* vistos)
{
    if (vistos)
        vistos->insert(&t);
    std::unique_ptr<TRemotable> o = t.New();
    for (int i = 0; i < o->MemberCount(); ++i) {
        const MembroInfo& m = t.members[size_t(i)];
        const bool registro = m.type.kind == XsKind::Complex || (m.type.array() && m.type.array()->item.kind == XsKind::Complex);
        if (registro && nivel >= kNiveis)
            continue;  // the deepest records hold no records
        SoapValue v = ValorPreenchido(m.type, nivel + 1, vistos);
        // The member's index replaces the level as the seed: an int at index 3 holds 10, and
        // neighbours of one kind differ.
        if (v.scalar.isValid())
            v.scalar = simples(m.type.kind, m.type.info, i);
        o->Slot(i) = std::move(v);
    }
    return o;
}

QString Diferenca(const XsType& t, const SoapValue& e, const SoapValue& l, const QString& onde)
{
    auto falha = [&](const QString& o, const QString& a) { return QStringLiteral("%1: esperado %2, lido %3").arg(onde, o, a); };
    switch (t.kind) {
    case XsKind::Complex:
        if (!e.object || !l.object)
            return e.object || l.object ? falha(e.object ? "objeto" : "nenhum", l.object ? "objeto" : "nenhum") : QString();
        // Types are compared by address, so equal names from two namespaces still differ.
        if (&e.object->Type() != &l.object->Type())
            return falha(e.object->Type().name, l.object->Type().name);
        if (const QString d = Diferenca(*e.object, *l.object); !d.isEmpty())
            return onde + QStringLiteral(" > ") + d;
        return {};
    case XsKind::Array: {
        // Equal sizes are needed before the loop indexes both lists.
        if (e.items.size() != l.items.size())
            return falha(QString::number(e.items.size()) + " itens", QString::number(l.items.size()) + " itens");
        for (size_t i = 0; i < e.items.size(); ++i) {
            const QString d = Diferenca(t.array()->item, e.items[i], l.items[i], QStringLiteral("%1[%2]").arg(onde).arg(i));
            if (!d.isEmpty())
                return d;
        }
        return {};
    }
    case XsKind::Decimal: {
        const QString a = e.decimal ? e.decimal->AsString() : "nenhum", b = l.decimal ? l.decimal->AsString() : "nenhum";
        return a == b ? QString() : falha(a, b);
    }
    case XsKind::DateTime: {
        const QString a = e.dateTime ? e.dateTime->NativeToXS() : "nenhum", b = l.dateTime ? l.dateTime->NativeToXS() : "nenhum";
        return a == b ? QString() : falha(a, b);
    }
    default: return e.scalar == l.scalar ? QString() : falha(e.scalar.toString(), l.scalar.toString());
    }
}

QString Diferenca(const TRemotable& e, const TRemotable& l)
{
    const ContratoInfo& t = e.Type();
    if (&t != &l.Type())
        return QStringLiteral("%1: lido %2").arg(t.name, l.Type().name);
    for (int i = 0; i < e.MemberCount(); ++i) {
        const MembroInfo& m = t.members[size_t(i)];
        const QString onde = t.name + u'.' + m.name;
        // The mark is compared apart from the value, because an unset member and one holding an
        // empty value could otherwise look equal.
        if (m.optional() && e.Specified(i) != l.Specified(i))
            return QStringLiteral("%1: marca %2, lida %3").arg(onde).arg(e.Specified(i)).arg(l.Specified(i));
        const QString d = Diferenca(m.type, e.Slot(i), l.Slot(i), onde);
        if (!d.isEmpty())
            return d;
    }
    return {};
}

}  // namespace fretetest
