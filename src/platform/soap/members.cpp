// Access to a remotable's members by name, checked against the member table.

#include "platform/soap/soap_errors.h"
#include "platform/soap/xs_types.h"

namespace tavro::soap {

namespace {

QString kindName(XsKind k)
{
    switch (k) {
    case XsKind::String: return QStringLiteral("string");
    case XsKind::Int: return QStringLiteral("int");
    case XsKind::Long: return QStringLiteral("long");
    case XsKind::Short: return QStringLiteral("short");
    case XsKind::Double: return QStringLiteral("double");
    case XsKind::Boolean: return QStringLiteral("boolean");
    case XsKind::UnsignedByte: return QStringLiteral("unsignedByte");
    case XsKind::Decimal: return QStringLiteral("decimal");
    case XsKind::DateTime: return QStringLiteral("dateTime");
    case XsKind::Variant: return QStringLiteral("variant");
    case XsKind::Enum: return QStringLiteral("enumeração");
    case XsKind::Complex: return QStringLiteral("objeto");
    case XsKind::Array: return QStringLiteral("array");
    case XsKind::Stream: return QStringLiteral("stream");
    case XsKind::Xml: return QStringLiteral("xml");
    }
    return {};
}

bool isInteger(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

}  // namespace

bool ValueFits(XsKind kind, const QVariant& v)
{
    const int t = v.metaType().id();
    auto within = [&](qint64 lo, qint64 hi) {
        if (!isInteger(v))
            return false;
        if (t == QMetaType::ULongLong)
            return v.toULongLong() <= quint64(hi);
        const qint64 n = v.toLongLong();
        return n >= lo && n <= hi;
    };
    switch (kind) {
    case XsKind::String: case XsKind::Enum: return t == QMetaType::QString;
    case XsKind::Int: return within(INT32_MIN, INT32_MAX);
    case XsKind::Short: return within(-32768, 32767);
    case XsKind::UnsignedByte: return within(0, 255);
    case XsKind::Long: return within(INT64_MIN, INT64_MAX);
    case XsKind::Double: return t == QMetaType::Double || t == QMetaType::Float || isInteger(v);
    case XsKind::Boolean: return t == QMetaType::Bool;
    case XsKind::Stream: return t == QMetaType::QByteArray;
    case XsKind::Variant: return true;
    default: return false;
    }
}

int TypeInfo::ExactIndexOf(QStringView member) const
{
    for (size_t i = 0; i < members.size(); ++i)
        if (members[i].name == member)
            return int(i);
    return -1;
}

int TRemotable::member(QStringView name, std::initializer_list<XsKind> kinds) const
{
    const int i = m_type.ExactIndexOf(name);
    if (i < 0)
        throw ESoapError(QStringLiteral("%1 não tem o membro %2").arg(m_type.name, name));
    const XsKind k = m_type.members[size_t(i)].type.kind;
    for (XsKind want : kinds)
        if (want == k)
            return i;
    throw ESoapError(QStringLiteral("%1.%2 é do tipo %3; valor de outro tipo recusado")
                         .arg(m_type.name, name, kindName(k)));
}

QString TRemotable::GetEnum(int i) const
{
    const SoapValue& s = Slot(i);
    if (s.specified && !s.scalar.isNull())
        return s.scalar.toString();
    const EnumInfo* e = m_type.members[size_t(i)].type.enumeration();
    return e && !e->values.isEmpty() ? e->values.first() : QString();
}

void TRemotable::Set(QStringView name, const QVariant& v)
{
    const int i = member(name, {XsKind::String, XsKind::Int, XsKind::Long, XsKind::Short, XsKind::Double,
                                XsKind::Boolean, XsKind::UnsignedByte, XsKind::Variant, XsKind::Enum, XsKind::Stream});
    const XsKind k = m_type.members[size_t(i)].type.kind;
    if (!ValueFits(k, v))
        throw ESoapError(QStringLiteral("%1.%2 é do tipo %3; valor de outro tipo recusado")
                             .arg(m_type.name, name, kindName(k)));
    if (k == XsKind::Int || k == XsKind::Short || k == XsKind::UnsignedByte)
        SetScalar(i, v.toInt());
    else if (k == XsKind::Long)
        SetScalar(i, v.toLongLong());
    else if (k == XsKind::Double)
        SetScalar(i, v.toDouble());
    else
        SetScalar(i, v);
}

void TRemotable::Set(QStringView name, std::unique_ptr<TRemotable> v)
{
    const int i = member(name, {XsKind::Complex});
    if (v && &v->Type() != m_type.members[size_t(i)].type.complex())
        throw ESoapError(QStringLiteral("%1.%2 recebe %3; objeto de outro tipo recusado")
                             .arg(m_type.name, name, m_type.members[size_t(i)].type.complex()->name));
    SetObject(i, std::move(v));
}

void TRemotable::Set(QStringView name, std::unique_ptr<TXSDecimal> v) { SetDecimal(member(name, {XsKind::Decimal}), std::move(v)); }
void TRemotable::Set(QStringView name, std::unique_ptr<TXSDateTime> v) { SetDateTime(member(name, {XsKind::DateTime}), std::move(v)); }
void TRemotable::SetItems(QStringView name, std::vector<SoapValue> items) { SetItems(member(name, {XsKind::Array}), std::move(items)); }
void TRemotable::Set(QStringView name, std::shared_ptr<const QByteArray> v) { SetMarkup(member(name, {XsKind::Xml}), std::move(v)); }

bool TRemotable::Specified(QStringView name) const
{
    const int i = m_type.ExactIndexOf(name);
    if (i < 0)
        throw ESoapError(QStringLiteral("%1 não tem o membro %2").arg(m_type.name, name));
    return Specified(i);
}

QString TRemotable::GetString(QStringView name) const { return GetString(member(name, {XsKind::String})); }
qint32 TRemotable::GetInt(QStringView name) const
{
    return GetInt(member(name, {XsKind::Int, XsKind::Short, XsKind::UnsignedByte}));
}
qint64 TRemotable::GetLong(QStringView name) const { return GetLong(member(name, {XsKind::Long})); }
double TRemotable::GetDouble(QStringView name) const { return GetDouble(member(name, {XsKind::Double})); }
bool TRemotable::GetBool(QStringView name) const { return GetBool(member(name, {XsKind::Boolean})); }
QString TRemotable::GetEnum(QStringView name) const { return GetEnum(member(name, {XsKind::Enum})); }
QVariant TRemotable::GetVariant(QStringView name) const { return Slot(member(name, {XsKind::Variant})).scalar; }
TXSDecimal* TRemotable::GetDecimal(QStringView name) const { return GetDecimal(member(name, {XsKind::Decimal})); }
TXSDateTime* TRemotable::GetDateTime(QStringView name) const { return GetDateTime(member(name, {XsKind::DateTime})); }
TRemotable* TRemotable::GetObject(QStringView name) const { return GetObject(member(name, {XsKind::Complex})); }
const std::vector<SoapValue>& TRemotable::Items(QStringView name) const { return Slot(member(name, {XsKind::Array})).items; }
std::shared_ptr<const QByteArray> TRemotable::GetMarkup(QStringView name) const { return Slot(member(name, {XsKind::Xml})).markup; }

}  // namespace tavro::soap
