// Access to a remotable's members by name, checked against the member table.

#include "platform/soap/soap_errors.h"
#include "platform/soap/xs_types.h"

namespace tavro::soap {

// Without a default case a compiler can warn when a new kind lacks a name; a value outside the
// enumeration gives an empty text.
QString KindName(XsKind k)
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

QString KindName(const XsType& t)
{
    // The contract's name is added where there is one, so that an error tells which object was
    // expected.
    const ContratoInfo* c = t.complex();
    return c ? KindName(t.kind) + u' ' + c->name : KindName(t.kind);
}

namespace {

// Goes by the stored type, not by what QVariant could convert: a bool or the text "12" is no
// integer here.
bool isInteger(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return true;
    default: return false;
    }
}

}  // namespace

bool ValueFits(XsKind kind, const QVariant& v)
{
    const int t = v.metaType().id();
    auto within = [&](qint64 lo, qint64 hi) {
        if (!isInteger(v))
            return false;
        // Compared unsigned: 18446744073709551615 read by toLongLong is -1 and would pass as an
        // int. The lower bound needs no test, since no kind's lo is above 0.
        if (t == QMetaType::ULongLong)
            return v.toULongLong() <= quint64(hi);
        const qint64 n = v.toLongLong();
        return n >= lo && n <= hi;
    };
    switch (kind) {
    case XsKind::String:
    case XsKind::Enum: return t == QMetaType::QString;
    case XsKind::Int: return within(INT32_MIN, INT32_MAX);
    case XsKind::Short: return within(-32768, 32767);
    case XsKind::UnsignedByte: return within(0, 255);
    case XsKind::Long: return within(INT64_MIN, INT64_MAX);
    case XsKind::Double: return t == QMetaType::Double || t == QMetaType::Float || isInteger(v);
    case XsKind::Boolean: return t == QMetaType::Bool;
    case XsKind::Stream: return t == QMetaType::QByteArray;
    case XsKind::Variant: return true;
    // The remaining kinds have fields of their own in SoapValue and are not held as a scalar.
    default: return false;
    }
}

// Looks for content in a field that belongs to another kind. A value with nothing set passes for
// each kind, so whether a nil is allowed is not decided here. Array items are not examined;
// SetItems tests them itself.
bool ValueFits(const XsType& t, const SoapValue& v)
{
    const bool scalar = !v.scalar.isNull();
    const bool list = !v.items.empty();
    switch (t.kind) {
    // Contracts are compared by address, so an object whose contract merely has the same name or
    // members does not fit.
    case XsKind::Complex: return !scalar && !list && !v.decimal && !v.dateTime && (!v.object || &v.object->Type() == t.complex());
    case XsKind::Decimal: return !scalar && !list && !v.object && !v.dateTime;
    case XsKind::DateTime: return !scalar && !list && !v.object && !v.decimal;
    case XsKind::Array: return !scalar && !v.object && !v.decimal && !v.dateTime;
    case XsKind::Xml: return !scalar && !list && !v.object && !v.decimal && !v.dateTime;
    default: return !list && !v.object && !v.decimal && !v.dateTime && (!scalar || ValueFits(t.kind, v.scalar));
    }
}

int ContratoInfo::ExactIndexOf(QStringView member) const
{
    return ExactIndexOf(member, -1);
}

int ContratoInfo::ExactIndexOf(QStringView member, int from) const
{
    const int n = int(members.size());
    // Searches in a circle from the member after from, ending with from itself: with 4 members and
    // from 2 the order is 3, 0, 1, 2. Members asked for in declared order are thus found at the
    // first comparison. from must be -1, which starts at 0, or a valid index; with no members the
    // loop is skipped, so nothing is divided by zero.
    for (int k = 1; k <= n; ++k) {
        const int i = (from + k) % n;
        if (members[size_t(i)].name == member)
            return i;
    }
    return -1;
}

[[noreturn]] void TRemotable::refuse(int i, const QString& item) const
{
    const MembroInfo& m = m_type.members[size_t(i)];
    // A non-empty item means an array item was refused; the message then names the array's item
    // type, so the member must be an array.
    throw ESoapError(QStringLiteral("%1.%2%3 é do tipo %4; valor de outro tipo recusado")
                         .arg(m_type.name, m.name, item, KindName(item.isEmpty() ? m.type : m.type.array()->item)));
}

// Turns a name into the index that the indexed methods take. An unknown name and a kind outside
// the list both raise; refuse does not return, so nothing follows it.
int TRemotable::member(QStringView name, std::initializer_list<XsKind> kinds) const
{
    const int i = m_type.ExactIndexOf(name);
    if (i < 0)
        throw ESoapError(QStringLiteral("%1 não tem o membro %2").arg(m_type.name, name));
    const XsKind k = m_type.members[size_t(i)].type.kind;
    for (XsKind want : kinds)
        if (want == k)
            return i;
    refuse(i);
}

void TRemotable::SetScalar(int i, const QVariant& v)
{
    const XsKind k = m_type.members.at(size_t(i)).type.kind;
    // Tested before the slot is touched, so a refused value leaves the member as it was.
    if (!ValueFits(k, v))
        refuse(i);
    SoapValue& s = Slot(i);
    // Keeps one C++ type per kind, however the number was given: a quint8 for an Int member is
    // held as int, an int for a Double member as double.
    if (k == XsKind::Int || k == XsKind::Short || k == XsKind::UnsignedByte)
        s.scalar = v.toInt();
    else if (k == XsKind::Long)
        s.scalar = v.toLongLong();
    else if (k == XsKind::Double)
        s.scalar = v.toDouble();
    else
        s.scalar = v;
    s.nil = false;
    s.specified = true;
}

// Shared by the setters of non-scalar kinds. When it raises, nothing has been moved into the slot,
// and the setter's own parameter frees the value.
SoapValue& TRemotable::assign(int i, XsKind kind)
{
    if (m_type.members.at(size_t(i)).type.kind != kind)
        refuse(i);
    SoapValue& s = Slot(i);
    s.specified = true;
    return s;
}

void TRemotable::SetDecimal(int i, std::unique_ptr<TXSDecimal> v)
{
    assign(i, XsKind::Decimal).decimal = std::move(v);
}
void TRemotable::SetDateTime(int i, std::unique_ptr<TXSDateTime> v)
{
    assign(i, XsKind::DateTime).dateTime = std::move(v);
}
void TRemotable::SetMarkup(int i, std::shared_ptr<const QByteArray> v)
{
    assign(i, XsKind::Xml).markup = std::move(v);
}

void TRemotable::SetObject(int i, std::unique_ptr<TRemotable> v)
{
    const XsType& t = m_type.members.at(size_t(i)).type;
    // Tested here to name the expected contract; a member of another kind is left for assign to
    // refuse. A null object passes and leaves the member specified but without an object.
    if (t.kind == XsKind::Complex && v && &v->Type() != t.complex())
        throw ESoapError(QStringLiteral("%1.%2 recebe %3; objeto de outro tipo recusado")
                             .arg(m_type.name, m_type.members[size_t(i)].name, t.complex()->name));
    assign(i, XsKind::Complex).object = std::move(v);
}

void TRemotable::SetItems(int i, std::vector<SoapValue> items)
{
    const XsType& t = m_type.members.at(size_t(i)).type;
    // The whole list is tested before the slot changes, so one bad item leaves the old items in
    // place. The index in the message counts from 0.
    if (t.kind == XsKind::Array)
        for (size_t k = 0; k < items.size(); ++k)
            if (!ValueFits(t.array()->item, items[k]))
                refuse(i, QStringLiteral(", item %1,").arg(k));
    SoapValue& s = assign(i, XsKind::Array);
    s.items = std::move(items);
    // An empty list is a value too, so the member stops being nil even with no items.
    s.nil = false;
}

// A member without a value reads as the first declared one: with A and B declared, A. It is not
// marked as specified by this.
QString TRemotable::GetEnum(int i) const
{
    const SoapValue& s = Slot(i);
    if (s.specified && !s.scalar.isNull())
        return s.scalar.toString();
    const EnumeracaoInfo* e = m_type.members[size_t(i)].type.enumeration();
    return e && !e->values.isEmpty() ? e->values.first() : QString();
}

void TRemotable::Set(QStringView name, const QVariant& v)
{
    // The kinds listed are those held in the scalar field; SetScalar then tests the value itself.
    SetScalar(member(name, {XsKind::String, XsKind::Int, XsKind::Long, XsKind::Short, XsKind::Double, XsKind::Boolean,
                            XsKind::UnsignedByte, XsKind::Variant, XsKind::Enum, XsKind::Stream}),
              v);
}

void TRemotable::Set(QStringView name, std::unique_ptr<TRemotable> v)
{
    SetObject(member(name, {XsKind::Complex}), std::move(v));
}

// The value's C++ type selects the overload and with it the one kind the member may have.
void TRemotable::Set(QStringView name, std::unique_ptr<TXSDecimal> v)
{
    SetDecimal(member(name, {XsKind::Decimal}), std::move(v));
}
void TRemotable::Set(QStringView name, std::unique_ptr<TXSDateTime> v)
{
    SetDateTime(member(name, {XsKind::DateTime}), std::move(v));
}
void TRemotable::SetItems(QStringView name, std::vector<SoapValue> items)
{
    SetItems(member(name, {XsKind::Array}), std::move(items));
}
void TRemotable::Set(QStringView name, std::shared_ptr<const QByteArray> v)
{
    SetMarkup(member(name, {XsKind::Xml}), std::move(v));
}

bool TRemotable::Specified(QStringView name) const
{
    // Looked up directly, as the member's kind does not matter here. An unknown name raises
    // instead of reading as not specified.
    const int i = m_type.ExactIndexOf(name);
    if (i < 0)
        throw ESoapError(QStringLiteral("%1 não tem o membro %2").arg(m_type.name, name));
    return Specified(i);
}

QString TRemotable::GetString(QStringView name) const
{
    // An enumeration is refused here; GetEnum reads it and supplies its default.
    return GetString(member(name, {XsKind::String}));
}
qint32 TRemotable::GetInt(QStringView name) const
{
    // These are the three kinds SetScalar stores as int; a Long is refused because its value may
    // not fit in 32 bits.
    return GetInt(member(name, {XsKind::Int, XsKind::Short, XsKind::UnsignedByte}));
}
qint64 TRemotable::GetLong(QStringView name) const
{
    return GetLong(member(name, {XsKind::Long}));
}
double TRemotable::GetDouble(QStringView name) const
{
    return GetDouble(member(name, {XsKind::Double}));
}
bool TRemotable::GetBool(QStringView name) const
{
    return GetBool(member(name, {XsKind::Boolean}));
}
QString TRemotable::GetEnum(QStringView name) const
{
    return GetEnum(member(name, {XsKind::Enum}));
}
QVariant TRemotable::GetVariant(QStringView name) const
{
    return Slot(member(name, {XsKind::Variant})).scalar;
}
TXSDecimal* TRemotable::GetDecimal(QStringView name) const
{
    return GetDecimal(member(name, {XsKind::Decimal}));
}
TXSDateTime* TRemotable::GetDateTime(QStringView name) const
{
    return GetDateTime(member(name, {XsKind::DateTime}));
}
TRemotable* TRemotable::GetObject(QStringView name) const
{
    return GetObject(member(name, {XsKind::Complex}));
}
const std::vector<SoapValue>& TRemotable::Items(QStringView name) const
{
    // Refers to the list inside the member: a later SetItems on it replaces the contents, so copy
    // them to keep them.
    return Slot(member(name, {XsKind::Array})).items;
}
std::shared_ptr<const QByteArray> TRemotable::GetMarkup(QStringView name) const
{
    // Shares ownership, so the caller's bytes stay valid after the member is set again.
    return Slot(member(name, {XsKind::Xml})).markup;
}

}  // namespace tavro::soap
