#pragma once
// Remotable types: the member table of a type drives the writer, the reader, the specified marks and
// ownership. A type is described once (ContratoInfo, ArranjoInfo, EnumeracaoInfo); its XML name and namespace
// come from its registration in the type registry.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace tavro::soap {

// XML's white space: #x20, #x9, #xD and #xA only; any other space (U+00A0, U+3000) is content.
constexpr bool IsXmlSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}
// The text without the XML white space at its ends.
QStringView XmlTrimmed(QStringView text);

// Exact decimal, held as its canonical text.
class TXSDecimal {
public:
    explicit TXSDecimal(const QString& text);  // raises ESoapError on a text that is no decimal
    const QString& AsString() const { return m_text; }
    static bool IsDecimal(QStringView text);
    // The decimal as a variant's value, exact: the variant's toString() gives its text and toDouble()
    // the nearest double.
    QVariant AsVariant() const;
    friend bool operator==(const TXSDecimal&, const TXSDecimal&) = default;

private:
    QString m_text;
};

// A value in local time (Qt::LocalTime) is one with no zone: its date and time are those written,
// never moved by the local zone. One the local zone skips (2018-11-04T00:30:00 in São Paulo) is
// held all the same: Qt takes it for invalid, its date and time kept.
class TXSDateTime {
public:
    explicit TXSDateTime(QDateTime value);
    // A value with no zone, its date and time as given.
    TXSDateTime(QDate data, QTime hora);
    const QDateTime& AsDateTime() const { return m_value; }
    QString NativeToXS() const;  // ISO 8601 with milliseconds and the offset, none for a value with no zone
    // Null unless xsd:dateTime's form (a zone within -14:00 and +14:00), XML white space around it
    // allowed; a fraction of any length is kept to the millisecond, a half rounded up. With no zone
    // the value is read as written.
    static std::unique_ptr<TXSDateTime> XSToNative(QStringView text);

private:
    QDateTime m_value;
    bool m_semZona;
    QDate m_data;  // with no zone, the date and time as written
    QTime m_hora;
};

// Xml: an element of another vocabulary (the XML Schema's schema element) taken whole by reference.
enum class XsKind {
    String,
    Int,
    Long,
    Short,
    Double,
    Boolean,
    UnsignedByte,
    Decimal,
    DateTime,
    Variant,
    Enum,
    Complex,
    Array,
    Stream,
    Xml
};

struct XsInfo {
    QString name;  // the class name of the binding
};
// A string registered under an XML name of its own (XsType String with this info).
struct TextoInfo : XsInfo {};
// The element an Xml member stands for: its name and namespace.
struct XmlInfo : XsInfo {
    QString ns;
};
struct ContratoInfo;
struct ArranjoInfo;
struct EnumeracaoInfo : XsInfo {
    QStringList values;  // value names, in ordinal order
};
struct FluxoInfo : XsInfo {};

// A declared type of a member, parameter or result.
struct XsType {
    XsKind kind = XsKind::String;
    const XsInfo* info = nullptr;  // ContratoInfo, ArranjoInfo, EnumeracaoInfo or FluxoInfo for the named kinds

    static XsType Of(XsKind k) { return {k, nullptr}; }
    static XsType Complex(const ContratoInfo& t);
    static XsType Array(const ArranjoInfo& a);
    static XsType Enum(const EnumeracaoInfo& e) { return {XsKind::Enum, &e}; }
    static XsType Stream(const FluxoInfo& s) { return {XsKind::Stream, &s}; }
    static XsType Text(const TextoInfo& t) { return {XsKind::String, &t}; }
    static XsType Xml(const XmlInfo& x) { return {XsKind::Xml, &x}; }
    const ContratoInfo* complex() const;
    const ArranjoInfo* array() const;
    const EnumeracaoInfo* enumeration() const;
};

struct ArranjoInfo : XsInfo {
    XsType item;
    QString itemName;  // item element name of document style; rpc writes "item"
};

// Flags of methods, parameters and members.
enum : int {
    IS_OPTN = 0x1,  // optional: a member is written only once set
    IS_UNBD = 0x2,  // unbounded: an array member's items repeated inline under the member's name
    IS_NLBL = 0x4,  // nillable
    IS_UNQL = 0x8,  // unqualified: the element has no namespace
};

struct MembroInfo {
    QString name;
    XsType type;
    int flags = IS_OPTN | IS_NLBL;
    QString itemName = {};  // for array members

    bool optional() const { return flags & IS_OPTN; }
    bool nillable() const { return flags & IS_NLBL; }
    bool unbounded() const { return flags & IS_UNBD; }
    bool unqualified() const { return flags & IS_UNQL; }
};

// The name of a kind in error texts ("int", "objeto", ...).
QString KindName(XsKind kind);
// The name of a declared type in error texts: its kind's, and for a record the contract's ("objeto Pessoa").
QString KindName(const XsType& type);

class TRemotable;
struct ContratoInfo : XsInfo {
    std::vector<MembroInfo> members;
    std::function<std::unique_ptr<TRemotable>(const ContratoInfo&)> create;  // default: a plain TRemotable
    int IndexOf(const QString& member) const;                                // -1 when absent; exact, then case-blind
    int ExactIndexOf(QStringView member) const;                              // -1 when absent
    // ExactIndexOf looking first at the member after the one last found (from, -1 for the first):
    // members come in declared order, so a reader finds each at once.
    int ExactIndexOf(QStringView member, int from) const;
    std::unique_ptr<TRemotable> New() const;
};

// One value: a member slot, a parameter or an array item.
class SoapValue {
public:
    SoapValue() = default;
    SoapValue(QVariant v) : scalar(std::move(v)), specified(true) {}
    SoapValue(SoapValue&&) = default;
    SoapValue& operator=(SoapValue&&) = default;

    QVariant scalar;                     // string, numbers, boolean, enumeration name, variant, stream bytes
    std::unique_ptr<TRemotable> object;  // complex
    std::unique_ptr<TXSDecimal> decimal;
    std::unique_ptr<TXSDateTime> dateTime;
    std::vector<SoapValue> items;              // array
    std::shared_ptr<const QByteArray> markup;  // Xml: the element's markup (UTF-8), shared with other holders
    bool specified = false;                    // assigned (or read) at least once
    bool nil = false;                          // read as xsi:nil, or an array assigned as none

    // Whether a value of the kind holds nothing (written as nil).
    bool Empty(XsKind kind) const;
};

class TRemotable {
public:
    explicit TRemotable(const ContratoInfo& type);
    virtual ~TRemotable();
    TRemotable(const TRemotable&) = delete;
    TRemotable& operator=(const TRemotable&) = delete;

    const ContratoInfo& Type() const { return m_type; }
    int MemberCount() const { return int(m_slots.size()); }
    SoapValue& Slot(int i) { return m_slots.at(size_t(i)); }
    const SoapValue& Slot(int i) const { return m_slots.at(size_t(i)); }
    SoapValue& Slot(const QString& member);
    bool Specified(int i) const { return Slot(i).specified; }

    // Typed access by member index; a setter marks the member set whatever the value and raises
    // ESoapError, as the setters by name do, for a value of another kind than the member's (SetItems:
    // an item of another kind than the array's, or a record of another contract).
    QString GetString(int i) const { return Slot(i).scalar.toString(); }
    void SetString(int i, const QString& v) { SetScalar(i, v); }
    qint32 GetInt(int i) const { return Slot(i).scalar.toInt(); }
    void SetInt(int i, qint32 v) { SetScalar(i, v); }
    qint64 GetLong(int i) const { return Slot(i).scalar.toLongLong(); }
    void SetLong(int i, qint64 v) { SetScalar(i, v); }
    double GetDouble(int i) const { return Slot(i).scalar.toDouble(); }
    void SetDouble(int i, double v) { SetScalar(i, v); }
    bool GetBool(int i) const { return Slot(i).scalar.toBool(); }
    void SetBool(int i, bool v) { SetScalar(i, v); }
    void SetScalar(int i, const QVariant& v);
    TXSDecimal* GetDecimal(int i) const { return Slot(i).decimal.get(); }
    void SetDecimal(int i, std::unique_ptr<TXSDecimal> v);
    TXSDateTime* GetDateTime(int i) const { return Slot(i).dateTime.get(); }
    void SetDateTime(int i, std::unique_ptr<TXSDateTime> v);
    TRemotable* GetObject(int i) const { return Slot(i).object.get(); }
    void SetObject(int i, std::unique_ptr<TRemotable> v);  // takes ownership
    void SetItems(int i, std::vector<SoapValue> items);
    void SetMarkup(int i, std::shared_ptr<const QByteArray> v);
    // The enumeration value of a member: its name, the first value of the list while unset.
    QString GetEnum(int i) const;

    // Access by exact member name. Each raises ESoapError for a member the type lacks or a value of
    // another kind than the member's (texts for string and enumeration members, integers for int and
    // long, numbers for double, bool for boolean, bytes for streams, any value for variants); a setter
    // marks the member set whatever the value, and replaces (frees) what it held.
    void Set(QStringView member, const QVariant& v);
    template <class T>
    requires std::is_arithmetic_v<T>  // numbers and bool as themselves (0 is no null object)
    void Set(QStringView member, T v) { Set(member, QVariant::fromValue(v)); }
    void Set(QStringView member, std::unique_ptr<TRemotable> v);
    void Set(QStringView member, std::unique_ptr<TXSDecimal> v);
    void Set(QStringView member, std::unique_ptr<TXSDateTime> v);
    void SetItems(QStringView member, std::vector<SoapValue> items);
    // An Xml member: the element's whole markup, held as long as any holder keeps it.
    void Set(QStringView member, std::shared_ptr<const QByteArray> v);
    bool Specified(QStringView member) const;
    QString GetString(QStringView member) const;
    qint32 GetInt(QStringView member) const;
    qint64 GetLong(QStringView member) const;
    double GetDouble(QStringView member) const;
    bool GetBool(QStringView member) const;
    QString GetEnum(QStringView member) const;
    QVariant GetVariant(QStringView member) const;
    TXSDecimal* GetDecimal(QStringView member) const;
    TXSDateTime* GetDateTime(QStringView member) const;
    TRemotable* GetObject(QStringView member) const;
    const std::vector<SoapValue>& Items(QStringView member) const;
    std::shared_ptr<const QByteArray> GetMarkup(QStringView member) const;

private:
    // The index of an exactly named member of one of the kinds (raises otherwise).
    int member(QStringView name, std::initializer_list<XsKind> kinds) const;
    // Refuses a value for member i (item: ", item N," for an array's item).
    [[noreturn]] void refuse(int i, const QString& item = {}) const;
    // Member i, checked to be of the kind and marked set.
    SoapValue& assign(int i, XsKind kind);

    const ContratoInfo& m_type;
    std::vector<SoapValue> m_slots;
};

// Whether a scalar value of v's type may be held by a value of the kind (integers within range):
// texts for string and enumeration, integers for int, long, short and unsignedByte, numbers for
// double, bool for boolean, bytes for streams, anything for variants.
bool ValueFits(XsKind kind, const QVariant& v);

// Whether a value may stand for the declared type: a record of that very contract (or none), a
// decimal, date-time or list for those kinds (or none), a fitting scalar (or none) for the others.
// The items of a list and the members of a record are not looked into.
bool ValueFits(const XsType& type, const SoapValue& v);

// The array items of a value as objects of type T (ownership moves to the caller).
template <class T> std::vector<std::unique_ptr<T>> TakeObjects(SoapValue& v)
{
    std::vector<std::unique_ptr<T>> out;
    for (SoapValue& item : v.items)
        out.emplace_back(static_cast<T*>(item.object.release()));
    v.items.clear();
    return out;
}

}  // namespace tavro::soap
