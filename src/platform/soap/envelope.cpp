#include "platform/soap/envelope.h"

#include "platform/soap/soap_errors.h"

#include <QHash>
#include <QStringDecoder>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <deque>

namespace tavro::soap {

const QString kSoapEnvNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kSoapEncNs = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
const QString kXsdNs = QStringLiteral("http://www.w3.org/2001/XMLSchema");
const QString kXsiNs = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

namespace {

constexpr int kMaxDepth = 64;

// Ends a call whose deadline passed while its reply was read.
[[noreturn]] void timedOut(const CallContext& ctx)
{
    throw ESoapError(CallFailure(ctx.operation, ctx.host,
                                 QStringLiteral("tempo da chamada esgotado (%1 ms)").arg(ctx.callTimeoutMs), ctx.secrets));
}

// Ends a call whose deadline has passed: checked at the end of each reading too, since the reading
// looks at the clock only every so many tokens.
void inTime(const CallContext& ctx)
{
    if (ctx.deadline.hasExpired())
        timedOut(ctx);
}

// The same every 4,096 tokens of a reading: tokens counts them.
void inTime(const CallContext& ctx, qint64& tokens)
{
    if ((++tokens & 0xFFF) == 0)
        inTime(ctx);
}

// A server's text with the call's secrets hidden, within the call's deadline.
QString hideSecrets(const CallContext& ctx, const QString& text)
{
    std::optional<QString> hidden = Redact(text, ctx.secrets, ctx.deadline);
    if (!hidden)
        timedOut(ctx);
    return *std::move(hidden);
}

// Kinds whose value is an object.
bool holdsObjectKind(XsKind k)
{
    return k == XsKind::Complex || k == XsKind::Decimal || k == XsKind::DateTime;
}

// Whether an xsd:boolean's text is true: "true" or "1", XML white space around it collapsed away.
bool xsTrue(QStringView s)
{
    s = XmlTrimmed(s);
    return s == u"true" || s == u"1";
}

// Whether the text is xsd:double's numeric form: a decimal (a sign, digits, at most one point), then
// an exponent when given, E or e with a sign and digits. QStringView::toDouble alone also takes any
// Unicode space around it, "inf" and "nan".
bool doubleForm(QStringView s)
{
    const qsizetype e = std::max(s.indexOf(u'e'), s.indexOf(u'E'));
    if (e < 0)
        return TXSDecimal::IsDecimal(s);
    QStringView exponent = s.sliced(e + 1);
    if (!exponent.isEmpty() && (exponent.front() == u'+' || exponent.front() == u'-'))
        exponent = exponent.sliced(1);
    return TXSDecimal::IsDecimal(s.first(e)) && !exponent.isEmpty() &&
           std::all_of(exponent.begin(), exponent.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The bytes of an xsd:base64Binary text: XML white space anywhere in it, the rest whole groups of four
// Base64 characters, the last one ending in "=" or "==" only where its bits end there (the character
// before "=" one of AEIMQUYcgkosw048, before "==" one of AQgw); none for any other text. Read in one
// pass, each group decoded into the bytes as it completes.
std::optional<QByteArray> base64Binary(QStringView text)
{
    static constexpr std::array<qint8, 128> kDigits = [] {
        std::array<qint8, 128> d{};
        d.fill(-1);
        for (int i = 0; i < 26; ++i) {
            d[size_t('A' + i)] = qint8(i);
            d[size_t('a' + i)] = qint8(26 + i);
        }
        for (int i = 0; i < 10; ++i)
            d[size_t('0' + i)] = qint8(52 + i);
        d['+'] = 62;
        d['/'] = 63;
        return d;
    }();
    QByteArray bytes(text.size() / 4 * 3, Qt::Uninitialized);
    char* out = bytes.data();
    quint32 bits = 0;  // the characters of the group read so far, 6 bits each
    int held = 0;      // how many
    int pads = 0;      // the "=" read: the group ends with one after three characters, two after two
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        const int digit = c < 128 ? kDigits[c] : -1;
        if (digit >= 0 && !pads) {
            bits = bits << 6 | quint32(digit);
            if (++held == 4) {
                *out++ = char(bits >> 16);
                *out++ = char(bits >> 8);
                *out++ = char(bits);
                bits = 0;
                held = 0;
            }
        } else if (!IsXmlSpace(c) && (c != u'=' || held < 2 || ++pads > 4 - held)) {
            return std::nullopt;
        }
    }
    if (held) {
        // The padded group: the bits past its last byte are zero.
        if (pads != 4 - held || (bits & (held == 2 ? 0xF : 0x3)) != 0)
            return std::nullopt;
        *out++ = char(held == 2 ? bits >> 4 : bits >> 10);
        if (held == 3)
            *out++ = char(bits >> 2);
    }
    bytes.truncate(out - bytes.data());
    return bytes;
}

// Kinds whose element holds text only.
bool simpleKind(XsKind k)
{
    return k != XsKind::Complex && k != XsKind::Array && k != XsKind::Variant && k != XsKind::Xml;
}

// ---------------------------------------------------------------- writing

class Writer {
public:
    Writer(bool latin1, bool rpc) : m_latin1(latin1), m_rpc(rpc) {}

    QString out;

    void text(const QString& s, bool attribute = false)
    {
        for (qsizetype i = 0; i < s.size(); ++i) {
            const QChar c = s[i];
            const char16_t u = c.unicode();
            if (u == '&')
                out += u"&amp;";
            else if (u == '<')
                out += u"&lt;";
            else if (u == '>')
                out += u"&gt;";
            else if (attribute && u == '"')
                out += u"&quot;";
            else if (u == '\r')
                out += u"&#13;";
            else if (u < 0x20 && u != '\t' && u != '\n')
                throw ESoapError(QStringLiteral("Caractere de controle não permitido em XML (código %1)").arg(int(u)));
            else if (m_latin1 && u > 0xFF) {
                char32_t cp = u;
                if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
                    cp = QChar::surrogateToUcs4(c, s[++i]);
                out += QStringLiteral("&#%1;").arg(quint32(cp));
            } else
                out += c;
        }
    }

    // Opens an element: ns is the element's namespace ("" unqualified), extra the attributes text.
    void open(const QString& name, const QString& ns, const QString& extra = {})
    {
        if (m_pending)
            out += u'>';
        out += u'<';
        out += name;
        if (!m_rpc && ns != m_default.back()) {
            out += u" xmlns=\"";
            text(ns, true);
            out += u'"';
        }
        out += extra;
        if (m_names.empty())
            out += rootDecl;
        m_default.push_back(m_rpc ? QString() : ns);
        m_pending = true;
        m_names.push_back(name);
    }
    void close()
    {
        if (m_pending)
            out += u"/>";
        else {
            out += u"</";
            out += m_names.back();
            out += u'>';
        }
        m_pending = false;
        m_names.pop_back();
        m_default.pop_back();
    }
    void body(const QString& s)
    {
        if (s.isEmpty())
            return;
        if (m_pending) {
            out += u'>';
            m_pending = false;
        }
        text(s);
    }
    // Markup taken whole (an Xml value): characters past Latin-1 as references where the body is
    // ISO-8859-1, as text() writes them.
    void raw(const QString& markup)
    {
        if (m_pending) {
            out += u'>';
            m_pending = false;
        }
        if (!m_latin1) {
            out += markup;
            return;
        }
        for (qsizetype i = 0; i < markup.size(); ++i) {
            const QChar c = markup[i];
            if (c.unicode() <= 0xFF) {
                out += c;
                continue;
            }
            char32_t cp = c.unicode();
            if (c.isHighSurrogate() && i + 1 < markup.size() && markup[i + 1].isLowSurrogate())
                cp = QChar::surrogateToUcs4(c, markup[++i]);
            out += QStringLiteral("&#%1;").arg(quint32(cp));
        }
    }
    // A new prefix declaration for ns, as " xmlns:NSn=\"ns\"" appended to decl; returns the prefix.
    QString prefix(const QString& ns, QString& decl)
    {
        const QString p = QStringLiteral("NS%1").arg(++m_prefixes);
        decl += QStringLiteral(" xmlns:%1=\"").arg(p);
        Writer tmp(m_latin1, true);
        tmp.text(ns, true);
        decl += tmp.out + u'"';
        return p;
    }
    void setDefault(const QString& ns) { m_default.back() = ns; }

    const bool m_latin1;
    const bool m_rpc;
    QString rootDecl;  // namespace declarations of the outermost element

private:
    std::vector<QString> m_default{QString()};
    std::vector<QString> m_names;
    bool m_pending = false;
    int m_prefixes = 0;
};

QString xsdName(XsKind k)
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
    case XsKind::Stream: return QStringLiteral("base64Binary");
    default: return QStringLiteral("anyType");
    }
}

QString doubleText(double d)
{
    if (qIsNaN(d))
        return QStringLiteral("NaN");
    if (qIsInf(d))
        return d > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

// The decimal a variant holds (TXSDecimal::AsVariant); null for any other value.
const TXSDecimal* decimalIn(const QVariant& v)
{
    return v.metaType() == QMetaType::fromType<TXSDecimal>() ? static_cast<const TXSDecimal*>(v.constData()) : nullptr;
}

// The text of a scalar value of the kind; the variant's xsd type name in variantType.
QString scalarText(const SoapValue& v, XsKind kind, QString* variantType = nullptr)
{
    switch (kind) {
    case XsKind::Int:
    case XsKind::Long:
    case XsKind::Short:
    case XsKind::UnsignedByte: return QString::number(v.scalar.toLongLong());
    case XsKind::Double: return doubleText(v.scalar.toDouble());
    case XsKind::Boolean: return v.scalar.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case XsKind::Decimal: return v.decimal ? v.decimal->AsString() : QString();
    case XsKind::DateTime: return v.dateTime ? v.dateTime->NativeToXS() : QString();
    case XsKind::Stream: return QString::fromLatin1(v.scalar.toByteArray().toBase64());
    case XsKind::Variant: {
        const int t = v.scalar.metaType().id();
        QString name = QStringLiteral("string");
        QString s = v.scalar.toString();
        if (t == QMetaType::Int)
            name = QStringLiteral("int");
        else if (t == QMetaType::LongLong)
            name = QStringLiteral("long");
        else if (t == QMetaType::Double) {
            name = QStringLiteral("double");
            s = doubleText(v.scalar.toDouble());
        } else if (t == QMetaType::Bool) {
            name = QStringLiteral("boolean");
            s = v.scalar.toBool() ? "true" : "false";
        } else if (const TXSDecimal* d = decimalIn(v.scalar)) {
            name = QStringLiteral("decimal");
            s = d->AsString();
        }
        if (variantType)
            *variantType = name;
        return s;
    }
    default: return v.scalar.toString();
    }
}

struct Emit {
    Writer& w;
    QString origin;  // what is written, for a refusal: "O parâmetro p de Op", "O elemento e"
    const TRemotableTypeRegistry& types = RemClassRegistry();

    // The member or item being written, outermost first: a member of a record, or an array's item.
    struct Step {
        const ContratoInfo* type;  // null for an item
        qsizetype at;              // member index or item index
    };
    std::vector<Step> path = {};

    // Refuses the value being written, naming the parameter or element and the way down to it.
    [[noreturn]] void refuse(const XsType& t) const
    {
        QString where = origin;
        for (const Step& s : path)
            where += s.type ? QStringLiteral(", membro %1.%2").arg(s.type->name, s.type->members[size_t(s.at)].name)
                            : QStringLiteral(", item %1").arg(s.at);
        throw ESoapError(QStringLiteral("%1%2 é do tipo %3; valor de outro tipo recusado.")
                             .arg(where, path.empty() ? QString() : QStringLiteral(","), KindName(t)));
    }

    QString nsOf(const XsInfo* info, const QString& fallback) const
    {
        const auto e = types.Lookup(info);
        return e.found ? e.ns : fallback;
    }
    QString xmlNameOf(const XsInfo* info) const { return types.Lookup(info).xmlName; }

    // rpc type attribute for a value of type t (declarations added to decl).
    QString typeAttr(const XsType& t, const SoapValue& v, QString& decl)
    {
        switch (t.kind) {
        case XsKind::Complex:
        case XsKind::Enum: {
            const QString p = w.prefix(nsOf(t.info, {}), decl);
            return QStringLiteral(" xsi:type=\"%1:%2\"").arg(p, xmlNameOf(t.info));
        }
        case XsKind::Array: return QStringLiteral(" xsi:type=\"SOAP-ENC:Array\"");
        case XsKind::Variant: {
            QString name;
            scalarText(v, XsKind::Variant, &name);
            return QStringLiteral(" xsi:type=\"xsd:%1\"").arg(name);
        }
        default: return QStringLiteral(" xsi:type=\"xsd:%1\"").arg(xsdName(t.kind));
        }
    }

    // Writes one element of name in ns holding v of type t; itemName for arrays; typeNs the namespace
    // that the members of a complex value take when the registry has none.
    void value(const QString& name, const QString& ns, const XsType& t, const SoapValue& v, const QString& itemName,
               const QString& typeNs = {})
    {
        if (!ValueFits(t, v))
            refuse(t);
        if (t.kind == XsKind::Xml && v.markup) {
            w.raw(QString::fromUtf8(*v.markup));
            return;
        }
        if (v.Empty(t.kind))
            return nil(name, ns);
        if (t.kind == XsKind::Complex)
            return record(name, ns, t, *v.object, typeNs);
        if (t.kind == XsKind::Array)
            return array(name, ns, t, v.items, itemName);
        QString decl;
        QString attrs;
        if (w.m_rpc && t.kind == XsKind::Variant) {
            rpcVariant(name, v.scalar);
            return;
        }
        if (w.m_rpc)
            attrs = typeAttr(t, v, decl);
        else if (t.kind == XsKind::Variant) {
            variant(name, ns, v.scalar);
            return;
        }
        if (t.kind == XsKind::Enum) {
            const EnumeracaoInfo* e = t.enumeration();
            if (!e->values.isEmpty() && !e->values.contains(v.scalar.toString()))
                throw ESoapError(QStringLiteral("Valor fora da enumeração %1 no elemento %2").arg(xmlNameOf(e), name));
        }
        w.open(name, ns, decl + attrs);
        w.body(scalarText(v, t.kind));
        w.close();
    }

    void nil(const QString& name, const QString& ns)
    {
        w.open(name, ns, QStringLiteral(" xsi:nil=\"true\""));
        w.close();
    }

    void record(const QString& name, const QString& ns, const XsType& t, const TRemotable& obj, const QString& typeNs)
    {
        static const SoapValue kNone;
        QString decl;
        const QString attrs = w.m_rpc ? typeAttr(t, kNone, decl) : QString();
        w.open(name, ns, decl + attrs);
        members(obj, typeNs.isEmpty() ? nsOf(t.info, ns) : typeNs);
        w.close();
    }

    void array(const QString& name, const QString& ns, const XsType& t, const std::vector<SoapValue>& items,
               const QString& itemName)
    {
        static const SoapValue kNone;
        const ArranjoInfo* a = t.array();
        QString decl;
        QString attrs;
        if (w.m_rpc) {
            attrs = typeAttr(t, kNone, decl);
            QString itemType;
            if (a->item.kind == XsKind::Complex || a->item.kind == XsKind::Enum)
                itemType = w.prefix(nsOf(a->item.info, {}), decl) + u':' + xmlNameOf(a->item.info);
            else
                itemType = QStringLiteral("xsd:") + xsdName(a->item.kind);
            attrs += QStringLiteral(" SOAP-ENC:arrayType=\"%1[%2]\"").arg(itemType).arg(items.size());
        }
        w.open(name, ns, decl + attrs);
        const QString item = w.m_rpc ? QStringLiteral("item") : (itemName.isEmpty() ? a->itemName : itemName);
        const QString itemNs = nsOf(a, ns);
        path.push_back({nullptr, 0});
        for (const SoapValue& i : items) {
            value(item, itemNs, a->item, i, {});
            ++path.back().at;
        }
        path.pop_back();
        w.close();
    }

    // A call's argument: a borrowed record or array written in place, a decimal or date-time as its
    // value, a plain value as a member's.
    void argument(const QString& name, const QString& ns, const XsType& t, const SoapArg& a, const QString& itemName,
                  const QString& typeNs)
    {
        static const SoapValue kNone;
        switch (a.forma) {
        case SoapArg::Forma::Nada: return value(name, ns, t, kNone, itemName, typeNs);
        case SoapArg::Forma::Valor: return value(name, ns, t, *a.valor, itemName, typeNs);
        case SoapArg::Forma::Escalar: return value(name, ns, t, SoapValue(a.scalar), itemName, typeNs);
        case SoapArg::Forma::Objeto: return a.objeto ? record(name, ns, t, *a.objeto, typeNs) : nil(name, ns);
        case SoapArg::Forma::Lista: return a.itens ? array(name, ns, t, *a.itens, itemName) : nil(name, ns);
        case SoapArg::Forma::Decimal: {
            SoapValue v;
            if (a.decimal)
                v.decimal = std::make_unique<TXSDecimal>(*a.decimal);
            return value(name, ns, t, v, itemName, typeNs);
        }
        case SoapArg::Forma::DataHora: {
            SoapValue v;
            if (a.dataHora)
                v.dateTime = std::make_unique<TXSDateTime>(*a.dataHora);
            return value(name, ns, t, v, itemName, typeNs);
        }
        }
    }

    // A variant of document style: null gives nil, bytes Base64, a list one "anyType" item per entry,
    // a date-time xsd:dateTime, booleans "1"/"0", anything else its plain text; never a type attribute.
    void variant(const QString& name, const QString& ns, const QVariant& v)
    {
        if (v.isNull()) {
            w.open(name, ns, QStringLiteral(" xsi:nil=\"true\""));
            w.close();
            return;
        }
        w.open(name, ns);
        const int t = v.metaType().id();
        if (t == QMetaType::QVariantList || t == QMetaType::QStringList) {
            for (const QVariant& item : v.toList())
                variant(QStringLiteral("anyType"), ns, item);
        } else if (t == QMetaType::QByteArray)
            w.body(QString::fromLatin1(v.toByteArray().toBase64()));
        else if (t == QMetaType::QDateTime)
            w.body(TXSDateTime(v.toDateTime()).NativeToXS());
        else if (t == QMetaType::Bool)
            w.body(v.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
        else if (t == QMetaType::Double || t == QMetaType::Float)
            w.body(doubleText(v.toDouble()));
        else if (const TXSDecimal* d = decimalIn(v))
            w.body(d->AsString());
        else
            w.body(v.toString());
        w.close();
    }

    // A variant of rpc style, typed: null gives nil, a list a SOAP-encoded array of items typed one
    // by one, bytes xsd:base64Binary, a date-time xsd:dateTime, numbers and booleans their xsd type
    // (a decimal exact, as xsd:decimal), anything else xsd:string.
    void rpcVariant(const QString& name, const QVariant& v)
    {
        if (v.isNull()) {
            w.open(name, {}, QStringLiteral(" xsi:nil=\"true\""));
            w.close();
            return;
        }
        const int t = v.metaType().id();
        if (t == QMetaType::QVariantList || t == QMetaType::QStringList) {
            const QVariantList list = v.toList();
            w.open(name, {},
                   QStringLiteral(" xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"xsd:anyType[%1]\"").arg(list.size()));
            for (const QVariant& item : list)
                rpcVariant(QStringLiteral("item"), item);
            w.close();
            return;
        }
        QString type, text;
        if (t == QMetaType::QByteArray) {
            type = QStringLiteral("base64Binary");
            text = QString::fromLatin1(v.toByteArray().toBase64());
        } else if (t == QMetaType::QDateTime) {
            type = QStringLiteral("dateTime");
            text = TXSDateTime(v.toDateTime()).NativeToXS();
        } else {
            SoapValue s(v);
            text = scalarText(s, XsKind::Variant, &type);
        }
        w.open(name, {}, QStringLiteral(" xsi:type=\"xsd:%1\"").arg(type));
        w.body(text);
        w.close();
    }

    void members(const TRemotable& obj, const QString& ns)
    {
        const ContratoInfo& t = obj.Type();
        for (int i = 0; i < obj.MemberCount(); ++i) {
            const MembroInfo& m = t.members[size_t(i)];
            const SoapValue& v = obj.Slot(i);
            if (m.optional() && !v.specified)
                continue;
            const QString mns = (m.unqualified() || w.m_rpc) ? QString() : ns;
            const QString item = types.ItemName(t, i);
            path.push_back({&t, i});
            if (m.unbounded() && m.type.kind == XsKind::Array) {
                if (!ValueFits(m.type, v))
                    refuse(m.type);
                path.push_back({nullptr, 0});
                for (const SoapValue& it : v.items) {
                    value(m.name, mns, m.type.array()->item, it, {});
                    ++path.back().at;
                }
                path.pop_back();
            } else
                value(m.name, mns, m.type, v, item);
            path.pop_back();
        }
    }
};

}  // namespace

namespace {

// Whether an argument may stand for a parameter of type t.
bool accepts(const XsType& t, const SoapArg& a)
{
    using F = SoapArg::Forma;
    switch (a.forma) {
    case F::Nada: return true;
    case F::Objeto: return t.kind == XsKind::Complex && (!a.objeto || &a.objeto->Type() == t.complex());
    case F::Lista: return t.kind == XsKind::Array;
    case F::Decimal: return t.kind == XsKind::Decimal;
    case F::DataHora: return t.kind == XsKind::DateTime;
    case F::Escalar: return ValueFits(t.kind, a.scalar);
    case F::Valor: return ValueFits(t, *a.valor);
    }
    return false;
}

// Whether an argument of a decimal or dateTime parameter holds no value.
bool holdsNoValue(const SoapArg& a)
{
    using F = SoapArg::Forma;
    switch (a.forma) {
    case F::Decimal: return !a.decimal;
    case F::DataHora: return !a.dataHora;
    case F::Valor: return !a.valor->decimal && !a.valor->dateTime;
    default: return a.forma == F::Nada;
    }
}

QString parameterText(const ParametroChamada& p, const OperacaoChamada& m)
{
    return QStringLiteral("O parâmetro %1 de %2").arg(p.decl.name, m.name);
}

}  // namespace

void CheckArguments(const OperacaoChamada& m, std::span<const SoapArg> args)
{
    if (args.size() != m.params.size())
        throw ESoapError(QStringLiteral("%1 recebe %2 argumentos; chamada com %3 recusada.")
                             .arg(m.name)
                             .arg(m.params.size())
                             .arg(args.size()));
    for (size_t i = 0; i < args.size(); ++i) {
        const ParametroChamada& p = m.params[i];
        if (p.decl.dir == ParamDir::Out)
            continue;
        const XsKind k = p.decl.type.kind;
        if (!accepts(p.decl.type, args[i]))
            throw ESoapError(
                QStringLiteral("%1 é do tipo %2; valor de outro tipo recusado.").arg(parameterText(p, m), KindName(k)));
        if (m.document && (k == XsKind::Decimal || k == XsKind::DateTime) && !(p.flags & IS_NLBL) && holdsNoValue(args[i]))
            throw ESoapError(QStringLiteral("%1 não aceita valor nulo.").arg(parameterText(p, m)));
    }
}

QByteArray WriteRequest(const OperacaoChamada& m, const std::vector<SoapValue>& args)
{
    const std::vector<SoapArg> views(args.begin(), args.end());
    return WriteRequest(m, views);
}

QByteArray WriteRequest(const OperacaoChamada& m, std::span<const SoapArg> args)
{
    CheckArguments(m, args);
    const bool latin1 = m.encoding.compare(QStringLiteral("ISO-8859-1"), Qt::CaseInsensitive) == 0;
    Writer w(latin1, !m.document);
    Emit e{w, {}};
    w.out = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>").arg(latin1 ? "ISO-8859-1" : "utf-8");
    w.out += QStringLiteral("<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"%1\" xmlns:xsd=\"%2\" xmlns:xsi=\"%3\"")
                 .arg(kSoapEnvNs, kXsdNs, kXsiNs);
    if (!m.document)
        w.out += QStringLiteral(" xmlns:SOAP-ENC=\"%1\"").arg(kSoapEncNs);
    w.out += u'>';
    if (m.document) {
        w.out += u"<SOAP-ENV:Body>";
        w.open(m.wireName, m.ns);
        for (size_t i = 0; i < m.params.size(); ++i) {
            const ParametroChamada& p = m.params[i];
            if (p.decl.dir == ParamDir::Out)
                continue;
            const QString pns = (p.flags & IS_UNQL) ? QString() : m.ns;
            e.origin = parameterText(p, m);
            e.argument(p.externalName, pns, p.decl.type, args[i], p.itemName, p.ns);
        }
        w.close();
    } else {
        w.out += QStringLiteral("<SOAP-ENV:Body SOAP-ENV:encodingStyle=\"%1\">").arg(kSoapEncNs);
        QString decl;
        const QString prefix = w.prefix(m.ns, decl);
        const QString wrapper = prefix + u':' + m.wireName;
        w.open(wrapper, {}, decl);
        for (size_t i = 0; i < m.params.size(); ++i) {
            const ParametroChamada& p = m.params[i];
            if (p.decl.dir == ParamDir::Out)
                continue;
            e.origin = parameterText(p, m);
            e.argument(p.externalName, {}, p.decl.type, args[i], p.itemName, {});
        }
        w.close();
    }
    w.out += u"</SOAP-ENV:Body></SOAP-ENV:Envelope>";
    return latin1 ? w.out.toLatin1() : w.out.toUtf8();
}

// ---------------------------------------------------------------- reading

namespace {

// How an element's xsi:type stands: absent, a name resolved against the namespace declarations in
// scope, or one that cannot be resolved (a prefix declared nowhere, or no qualified name at all).
enum class TypeName : quint8 { None, Resolved, Undeclared, Malformed };

struct XAttrs {
    QString id, href;      // the attributes the reader uses besides xsi:nil and xsi:type
    QString typeNs, type;  // xsi:type's namespace and local name
    QString typeSent;      // xsi:type as sent
    TypeName typeName = TypeName::None;
    bool arrayType = false;  // carries SOAP-ENC:arrayType
};

// An element of a reply. The nodes of a document live in one arena and link to their children;
// elements of one name or namespace share its text. An element's text is its character data up to
// its first child, held in the document's text.
struct XNode {
    QString ns, name;
    QStringView text;
    std::unique_ptr<XAttrs> attrs;  // only when one of them is present
    XNode* first = nullptr;         // first child
    XNode* last = nullptr;
    XNode* next = nullptr;  // next sibling
    bool nil = false;
    mutable bool reading = false;  // being read (a reference back to it is a cycle)
    qint32 from = 0, to = 0;       // the element's markup in the decoded document (a reply is < 2 GiB)

    const QString& id() const { return attrs ? attrs->id : none(); }
    const QString& href() const { return attrs ? attrs->href : none(); }
    const QString& type() const { return attrs ? attrs->type : none(); }
    const QString& typeNs() const { return attrs ? attrs->typeNs : none(); }
    TypeName typeName() const { return attrs ? attrs->typeName : TypeName::None; }
    bool arrayType() const { return attrs && attrs->arrayType; }
    static const QString& none()
    {
        static const QString empty;
        return empty;
    }
};

struct XDoc {
    QString text;                      // the elements' texts one after the other, never reallocated
    std::deque<XNode> nodes;           // in document order, the root first
    std::vector<const XNode*> withId;  // the nodes that carry an id
    const XNode& root() const { return nodes.front(); }
};

// The document as the reader decoded it, for the markup of an element.
struct Source {
    const QByteArray* body = nullptr;
    QString encoding;
    mutable QString text;
    QString markup(const XNode& n) const
    {
        if (text.isNull()) {
            QStringDecoder d(encoding.isEmpty() ? "UTF-8" : encoding.toLatin1().constData());
            text = d.isValid() ? QString(d(*body)) : QString::fromUtf8(*body);
            if (text.isNull())
                text = QStringLiteral("");
        }
        // The reader's offsets may stand one character past a token's edge: the element runs from
        // its '<' to its last '>'.
        const qsizetype begin = text.indexOf(u'<', qMax<qint64>(0, n.from - 1));
        const qsizetype end = text.lastIndexOf(u'>', qMax<qint64>(0, n.to - 1)) + 1;
        return begin < 0 || end <= begin ? QString() : text.mid(begin, end - begin);
    }
};

// What a reply may build, by its size: elements, and values read (a referenced value counted at every
// use), one per 8 bytes; objects and arrays one per 16 bytes, and never more than the setting.
qint64 elementBudget(qsizetype size)
{
    return 1024 + size / 8;
}
qint64 objectBudget(qsizetype size, qint64 limit)
{
    return std::min<qint64>(limit, 256 + size / 16);
}

// Which of a record's members were read; inline for up to 256 members.
class Seen {
public:
    explicit Seen(size_t members)
    {
        if (members > 256)
            m_more.resize((members + 63) / 64);
    }
    // Marks member i; true when it was marked already.
    bool Mark(size_t i)
    {
        quint64& word = m_more.empty() ? m_bits[i / 64] : m_more[i / 64];
        const quint64 bit = quint64(1) << (i % 64);
        const bool was = word & bit;
        word |= bit;
        return was;
    }

private:
    quint64 m_bits[4] = {};
    std::vector<quint64> m_more;
};

struct Reader {
    const OperacaoChamada& m;
    const CallContext& ctx;
    const qint64 valueBudget;
    const qint64 objectBudget;
    const Source& source;
    QHash<QString, const XNode*> ids;
    qint64 values = 0;
    qint64 objects = 0;

    [[noreturn]] void fail(const QString& reason) const
    {
        throw ESoapError(CallFailure(ctx.operation, ctx.host, reason, ctx.secrets));
    }

    // An element's name as a message names it: the server's text, its secrets hidden.
    QString named(const XNode& e) const { return hideSecrets(ctx, e.name); }

    [[noreturn]] void invalid(const XNode& e) const { fail(QStringLiteral("valor inválido no elemento %1").arg(named(e))); }

    // Refuses an element read whose xsi:type names no type: a prefix declared nowhere, or no
    // qualified name.
    void typeResolved(const XNode& e) const
    {
        const TypeName t = e.typeName();
        if (t == TypeName::Undeclared || t == TypeName::Malformed)
            fail(QStringLiteral("%1 no elemento %2: %3")
                     .arg(t == TypeName::Undeclared ? QStringLiteral("xsi:type de prefixo não declarado")
                                                    : QStringLiteral("xsi:type inválido"),
                          named(e), Quote(e.attrs->typeSent, 80, ctx.secrets)));
    }

    const XNode* resolve(const XNode* n, int& depth) const
    {
        while (!n->href().isEmpty()) {
            if (!n->href().startsWith(u'#'))
                fail(QStringLiteral("referência externa na resposta recusada"));
            const XNode* t = ids.value(n->href().mid(1));
            if (!t)
                fail(QStringLiteral("referência %1 sem destino na resposta").arg(Quote(n->href(), 40, ctx.secrets)));
            if (++depth > kMaxDepth || t == n)
                fail(QStringLiteral("referência circular na resposta"));
            n = t;
        }
        return n;
    }

    qint64 integer(const XNode& n, qint64 lo, qint64 hi) const
    {
        bool ok = false;
        const qint64 v = XmlTrimmed(n.text).toLongLong(&ok);
        if (!ok || v < lo || v > hi)
            invalid(n);
        return v;
    }

    // xsd:double (and xsd:float), XML white space around it: its numeric form, INF, +INF, -INF or NaN.
    double floating(const XNode& n) const
    {
        const QStringView s = XmlTrimmed(n.text);
        if (s == u"INF" || s == u"+INF")
            return qInf();
        if (s == u"-INF")
            return -qInf();
        if (s == u"NaN")
            return qQNaN();
        bool ok = false;
        const double d = doubleForm(s) ? s.toDouble(&ok) : 0;
        if (!ok)
            invalid(n);
        return d;
    }

    // xsd:boolean, XML white space around it: "true" or "1", "false" or "0".
    bool boolean(const XNode& n) const
    {
        const QStringView s = XmlTrimmed(n.text);
        if (s == u"true" || s == u"1")
            return true;
        if (s != u"false" && s != u"0")
            invalid(n);
        return false;
    }

    void countObject()
    {
        if (++objects > objectBudget)
            fail(QStringLiteral("resposta com objetos demais (mais de %1)").arg(objectBudget));
    }

    // nillable: whether the element may come as xsi:nil; nil reads as set with no value.
    SoapValue read(const XNode* node, const XsType& t, const QString& itemName, int depth, bool nillable)
    {
        if (depth > kMaxDepth)
            fail(QStringLiteral("resposta aninhada demais"));
        if (++values > valueBudget)
            fail(QStringLiteral("resposta com elementos demais (mais de %1)").arg(valueBudget));
        if ((values & 0xFFF) == 0)
            inTime(ctx);
        const XNode* n = resolve(node, depth);
        if (n->reading)
            fail(QStringLiteral("referência circular na resposta"));
        typeResolved(*node);
        typeResolved(*n);
        SoapValue v;
        if (n->nil || node->nil) {
            if (!nillable)
                fail(QStringLiteral("valor nulo não permitido no elemento %1").arg(named(*node)));
            v.nil = true;
            v.specified = true;
            return v;
        }
        v.specified = true;
        if (n->first && simpleKind(t.kind))
            fail(QStringLiteral("conteúdo misto no elemento %1").arg(named(*node)));
        switch (t.kind) {
        case XsKind::String: v.scalar = n->text.toString(); break;
        case XsKind::Int: v.scalar = int(integer(*n, INT32_MIN, INT32_MAX)); break;
        case XsKind::Short: v.scalar = int(integer(*n, -32768, 32767)); break;
        case XsKind::UnsignedByte: v.scalar = int(integer(*n, 0, 255)); break;
        case XsKind::Long: v.scalar = integer(*n, INT64_MIN, INT64_MAX); break;
        case XsKind::Double: v.scalar = floating(*n); break;
        case XsKind::Boolean: v.scalar = boolean(*n); break;
        case XsKind::Decimal: {
            const QStringView s = XmlTrimmed(n->text);
            if (!TXSDecimal::IsDecimal(s))
                invalid(*n);
            v.decimal = std::make_unique<TXSDecimal>(s.toString());
            break;
        }
        case XsKind::DateTime:
            v.dateTime = TXSDateTime::XSToNative(n->text);
            if (!v.dateTime)
                invalid(*n);
            break;
        case XsKind::Enum: {
            // Trimmed of XML white space and case-blind, kept as the listed name; empty gives the first value.
            const QStringView s = XmlTrimmed(n->text);
            const QStringList& values = t.enumeration()->values;
            if (values.isEmpty()) {
                v.scalar = s.toString();
                break;
            }
            if (s.isEmpty()) {
                v.scalar = values.first();
                break;
            }
            for (const QString& name : values)
                if (name.compare(s, Qt::CaseInsensitive) == 0) {
                    v.scalar = name;
                    break;
                }
            if (v.scalar.isNull())
                fail(QStringLiteral("valor desconhecido no elemento %1").arg(named(*n)));
            break;
        }
        case XsKind::Variant: v.scalar = variant(*n, depth); break;
        case XsKind::Stream: {
            std::optional<QByteArray> bytes = base64Binary(n->text);
            if (!bytes)
                invalid(*n);
            v.scalar = *std::move(bytes);
            break;
        }
        case XsKind::Xml: v.markup = std::make_shared<const QByteArray>(source.markup(*n).toUtf8()); break;
        case XsKind::Complex: {
            countObject();
            n->reading = true;
            v.object = t.complex()->New();
            readMembers(*n, *v.object, depth + 1);
            n->reading = false;
            break;
        }
        case XsKind::Array: {
            countObject();
            n->reading = true;
            const ArranjoInfo* a = t.array();
            const QString item = itemName.isEmpty() ? a->itemName : itemName;
            // An item has no nillable mark of its own: nil only as a variant's null value.
            const bool itemNillable = a->item.kind == XsKind::Variant;
            for (const XNode* k = n->first; k; k = k->next) {
                if (m.document && !item.isEmpty() && k->name != item)
                    continue;
                v.items.push_back(read(k, a->item, {}, depth + 1, itemNillable));
            }
            n->reading = false;
            break;
        }
        }
        return v;
    }

    // A variant: nil null, an element typed by XML Schema or SOAP encoding as a member of its type
    // reads (xsd:decimal exact, TXSDecimal::AsVariant; xsd:byte within its range; SOAP-ENC:base64
    // as xsd:base64Binary), an element of another type or none: text as text, one child element its
    // markup as text, two or more children a list.
    QVariant variant(const XNode& n, int depth)
    {
        if (depth > kMaxDepth)
            fail(QStringLiteral("resposta aninhada demais"));
        typeResolved(n);
        if (n.nil)
            return {};
        const bool encoded = n.typeNs() == kSoapEncNs;
        const QString& type = encoded || n.typeNs() == kXsdNs ? n.type() : XNode::none();
        const QStringView s = XmlTrimmed(n.text);
        if (type == u"int")
            return int(integer(n, INT32_MIN, INT32_MAX));
        if (type == u"short")
            return int(integer(n, -32768, 32767));
        if (type == u"byte")
            return int(integer(n, -128, 127));
        if (type == u"unsignedByte")
            return int(integer(n, 0, 255));
        if (type == u"long")
            return integer(n, INT64_MIN, INT64_MAX);
        if (type == u"decimal") {
            if (!TXSDecimal::IsDecimal(s))
                invalid(n);
            return TXSDecimal(s.toString()).AsVariant();
        }
        if (type == u"double" || type == u"float")
            return floating(n);
        if (type == u"boolean")
            return boolean(n);
        if (type == u"dateTime") {
            const auto dt = TXSDateTime::XSToNative(s);
            if (!dt)
                invalid(n);
            return dt->AsDateTime();
        }
        if (type == u"base64Binary" || (encoded && type == u"base64")) {
            std::optional<QByteArray> bytes = base64Binary(n.text);
            if (!bytes)
                invalid(n);
            return *std::move(bytes);
        }
        if ((encoded && type == u"Array") || (n.typeName() == TypeName::None && n.arrayType())) {
            // A SOAP-encoded array: every item a variant, referenced items followed.
            QVariantList list;
            n.reading = true;
            for (const XNode* k = n.first; k; k = k->next) {
                if (++values > valueBudget)
                    fail(QStringLiteral("resposta com elementos demais (mais de %1)").arg(valueBudget));
                int hops = depth;
                const XNode* item = resolve(k, hops);
                if (item->reading)
                    fail(QStringLiteral("referência circular na resposta"));
                list.push_back(variant(*item, hops + 1));
            }
            n.reading = false;
            return list;
        }
        if (n.first && !n.first->next)
            return source.markup(*n.first);
        if (n.first) {
            QVariantList list;
            for (const XNode* k = n.first; k; k = k->next) {
                if (++values > valueBudget)
                    fail(QStringLiteral("resposta com elementos demais (mais de %1)").arg(valueBudget));
                list.push_back(variant(*k, depth + 1));
            }
            return list;
        }
        return n.text.toString();
    }

    // The members by their exact names; a member the contract holds once may come once.
    void readMembers(const XNode& n, TRemotable& obj, int depth)
    {
        const ContratoInfo& t = obj.Type();
        Seen seen(t.members.size());
        int last = -1;
        for (const XNode* k = n.first; k; k = k->next) {
            const int i = t.ExactIndexOf(k->name, last);
            if (i < 0)
                continue;
            last = i;
            const MembroInfo& mi = t.members[size_t(i)];
            SoapValue& slot = obj.Slot(i);
            if (mi.unbounded() && mi.type.kind == XsKind::Array) {
                const XsType& item = mi.type.array()->item;
                slot.items.push_back(read(k, item, {}, depth + 1, mi.nillable() && !holdsObjectKind(item.kind)));
                slot.specified = true;
                continue;
            }
            if (seen.Mark(size_t(i)))
                fail(QStringLiteral("elemento repetido: %1").arg(named(*k)));
            const QString item = mi.type.kind == XsKind::Array ? RemClassRegistry().ItemName(t, i) : QString();
            slot = read(k, mi.type, item, depth + 1, mi.nillable());
        }
    }
};

// The texts of the element's leaves in document order, each trimmed of XML white space, the empty
// ones left out, joined by blanks; the secrets are hidden in that text as it is shown, so that a secret
// sent over several leaves is hidden too.
QString faultDetail(const XNode& n, const CallContext& ctx)
{
    QString shown;
    const auto gather = [&](const auto& self, const XNode& e) -> void {
        if (const QStringView t = e.first ? QStringView() : XmlTrimmed(e.text); !t.isEmpty()) {
            if (!shown.isEmpty())
                shown += u' ';
            shown += t;
        }
        for (const XNode* k = e.first; k; k = k->next)
            self(self, *k);
    };
    gather(gather, n);
    return hideSecrets(ctx, shown);
}

// The encoding a byte-order mark at the start of the body names; empty without one.
QByteArray bomEncoding(const QByteArray& body)
{
    if (body.startsWith("\xEF\xBB\xBF"))
        return "UTF-8";
    if (body.startsWith(QByteArrayView("\xFF\xFE\0\0", 4)))
        return "UTF-32LE";
    if (body.startsWith(QByteArrayView("\0\0\xFE\xFF", 4)))
        return "UTF-32BE";
    if (body.startsWith("\xFF\xFE"))
        return "UTF-16LE";
    if (body.startsWith("\xFE\xFF"))
        return "UTF-16BE";
    return {};
}

// The encoding the XML declaration names; empty when the document has no declaration or it names none.
QByteArray declaredEncoding(const QByteArray& body)
{
    const qsizetype start = body.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    if (body.mid(start, 5) != "<?xml" || body.size() <= start + 5 || !IsXmlSpace(char16_t(body[start + 5])))
        return {};
    const qsizetype end = body.indexOf("?>", start);
    const qsizetype at = end < 0 ? -1 : body.indexOf("encoding", start);
    if (at < 0 || at > end)
        return {};
    qsizetype i = at + 8;
    while (i < end && (IsXmlSpace(char16_t(body[i])) || body[i] == '='))
        ++i;
    if (i >= end || (body[i] != '"' && body[i] != '\''))
        return {};
    const qsizetype close = body.indexOf(body[i], i + 1);
    return close < 0 || close > end ? QByteArray() : body.mid(i + 1, close - i - 1);
}

// Whether two names stand for one encoding ("utf-8" and "UTF8", "latin1" and "ISO-8859-1").
bool sameEncoding(const QByteArray& a, const QByteArray& b)
{
    const auto ea = QStringConverter::encodingForName(a.constData());
    const auto eb = QStringConverter::encodingForName(b.constData());
    if (ea && eb)
        return *ea == *eb;
    auto plain = [](QByteArray s) { return s.toLower().replace('-', "").replace('_', ""); };
    return plain(a) == plain(b);
}

// Refuses a body whose byte-order mark and XML declaration name different encodings; the
// declaration is read in the mark's encoding ("UTF-16" and "UTF-32" stand for either byte order).
void checkByteOrderMark(const QByteArray& body, const CallContext& ctx)
{
    const QByteArray bom = bomEncoding(body);
    if (bom.isEmpty())
        return;
    QByteArray head = body.left(1024);
    if (bom != "UTF-8") {
        QStringDecoder decode(bom.constData());
        head = QString(decode(head)).toLatin1();
    }
    const QByteArray declared = declaredEncoding(head);
    if (declared.isEmpty() || sameEncoding(declared, bom))
        return;
    const QByteArray family = declared.toUpper().replace('-', "").replace('_', "");
    if ((family == "UTF16" || family == "UTF32") && QByteArray(bom).replace('-', "").startsWith(family))
        return;
    const QString reason = QStringLiteral("a marca de ordem de bytes diz %1 e a declaração XML diz %2")
                               .arg(QString::fromLatin1(bom), Quote(QString::fromLatin1(declared), 40, ctx.secrets));
    throw ESoapError(CallFailure(ctx.operation, ctx.host, reason, ctx.secrets));
}

// The namespace declarations in scope of the element being read, innermost last: prefix ("" for the
// default namespace) and namespace.
using NamespaceScope = std::vector<std::pair<QString, QString>>;

// Resolves an xsi:type's qualified name (XML white space around it) against the declarations in
// scope: an unprefixed name takes the default namespace, none when none is declared, and the prefix
// "xml" its own. local receives the name's local part, ns its namespace when resolved.
TypeName resolveType(QStringView sent, const NamespaceScope& scope, QStringView& local, QString& ns)
{
    static const QString kXmlNs = QStringLiteral("http://www.w3.org/XML/1998/namespace");
    const QStringView name = XmlTrimmed(sent);
    const qsizetype colon = name.indexOf(u':');
    const QStringView prefix = colon < 0 ? QStringView(u"") : name.first(colon);
    local = name.sliced(colon + 1);
    if ((colon >= 0 && prefix.isEmpty()) || local.isEmpty() || local.contains(u':') ||
        std::any_of(name.begin(), name.end(), [](QChar c) { return IsXmlSpace(c.unicode()); }))
        return TypeName::Malformed;
    for (auto it = scope.rbegin(); it != scope.rend(); ++it)
        if (it->first == prefix) {
            ns = it->second;
            return TypeName::Resolved;
        }
    if (prefix.isEmpty() || prefix == u"xml") {
        ns = prefix.isEmpty() ? QString() : kXmlNs;
        return TypeName::Resolved;
    }
    return TypeName::Undeclared;
}

// Parses the whole document into nodes, at most one element per 8 bytes of it. The text is decoded
// as the XML declaration says, else as the HTTP charset of the context says, else as UTF-8; a
// declaration that contradicts the HTTP charset or the byte-order mark is refused. encoding receives
// what was used.
XDoc parse(const QByteArray& body, const CallContext& ctx, QString* encoding = nullptr)
{
    auto fail = [&](const QString& reason) { throw ESoapError(CallFailure(ctx.operation, ctx.host, reason, ctx.secrets)); };
    const qint64 budget = elementBudget(body.size());
    checkByteOrderMark(body, ctx);
    const QByteArray declared = declaredEncoding(body);
    const QByteArray charset = ctx.charset.trimmed().toLatin1();
    QXmlStreamReader r;
    QString decoded;
    if (!declared.isEmpty() && !charset.isEmpty() && !sameEncoding(declared, charset))
        fail(QStringLiteral("a declaração XML diz %1 e o cabeçalho HTTP diz %2")
                 .arg(Quote(QString::fromLatin1(declared), 40, ctx.secrets),
                      Quote(QString::fromLatin1(charset), 40, ctx.secrets)));
    auto unknown = [&](const QByteArray& name) {
        fail(QStringLiteral("codificação da resposta desconhecida (%1)").arg(Quote(QString::fromLatin1(name), 40, ctx.secrets)));
    };
    if (!declared.isEmpty() && !QStringDecoder(declared.constData()).isValid())
        unknown(declared);
    if (declared.isEmpty() && !charset.isEmpty()) {
        QStringDecoder decoder(charset.constData());
        if (!decoder.isValid())
            unknown(charset);
        decoded = decoder(body);
        if (decoder.hasError())
            fail(QStringLiteral("conteúdo da resposta inválido em %1").arg(Quote(QString::fromLatin1(charset), 40, ctx.secrets)));
        r.addData(decoded);
    } else
        r.addData(body);
    if (encoding)
        *encoding = QString::fromLatin1(declared.isEmpty() ? charset : declared);
    XDoc doc;
    // Decoded text is never longer than the bytes it comes from: the views into it stay valid.
    doc.text.reserve(std::max<qsizetype>(decoded.size(), body.size()) + 1);
    std::vector<XNode*> stack;
    NamespaceScope scope;
    std::vector<size_t> scopeAt;         // per open element, the size of the scope outside it
    QHash<QStringView, QString> shared;  // names and namespaces; each key views its value
    auto share = [&](QStringView s) {
        const auto it = shared.constFind(s);
        if (it != shared.constEnd())
            return *it;
        const QString text = s.toString();
        shared.insert(QStringView(text), text);
        return text;
    };
    qint64 tokens = 0;
    while (!r.atEnd()) {
        inTime(ctx, tokens);
        const qint64 at = r.characterOffset();
        switch (r.readNext()) {
        case QXmlStreamReader::DTD: fail(QStringLiteral("resposta com DTD recusada")); break;
        case QXmlStreamReader::EntityReference: fail(QStringLiteral("resposta com entidade não declarada")); break;
        case QXmlStreamReader::StartElement: {
            if (int(stack.size()) >= kMaxDepth + 8)
                fail(QStringLiteral("resposta aninhada demais"));
            if (stack.empty() && !doc.nodes.empty())
                fail(QStringLiteral("XML inválido"));
            if (qint64(doc.nodes.size()) >= budget)
                fail(QStringLiteral("resposta com elementos demais (mais de %1)").arg(budget));
            XNode& n = doc.nodes.emplace_back();
            XNode* parent = stack.empty() ? nullptr : stack.back();
            const XNode* before = parent ? parent->last : nullptr;
            if (parent) {
                (before ? parent->last->next : parent->first) = &n;
                parent->last = &n;
            }
            // Most elements share their namespace with their parent and their name with the sibling before.
            const QStringView uri = r.namespaceUri();
            n.ns = parent && parent->ns == uri ? parent->ns : share(uri);
            const QStringView name = r.name();
            n.name = before && before->name == name ? before->name : share(name);
            n.from = qint32(at);
            scopeAt.push_back(scope.size());
            for (const QXmlStreamNamespaceDeclaration& d : r.namespaceDeclarations())
                scope.emplace_back(share(d.prefix()), share(d.namespaceUri()));
            const QXmlStreamAttributes attrs = r.attributes();
            auto attrsOf = [&]() -> XAttrs& {
                if (!n.attrs)
                    n.attrs = std::make_unique<XAttrs>();
                return *n.attrs;
            };
            for (const QXmlStreamAttribute& a : attrs) {
                const auto an = a.name();
                if (an == u"id" && a.namespaceUri().isEmpty())
                    attrsOf().id = a.value().toString();
                else if (an == u"href" && a.namespaceUri().isEmpty())
                    attrsOf().href = a.value().toString();
                else if (an == u"nil" && a.namespaceUri() == kXsiNs)
                    n.nil = xsTrue(a.value());
                else if (an == u"type" && a.namespaceUri() == kXsiNs) {
                    XAttrs& t = attrsOf();
                    QStringView local;
                    t.typeName = resolveType(a.value(), scope, local, t.typeNs);
                    t.type = share(local);
                    if (t.typeName != TypeName::Resolved)
                        t.typeSent = a.value().toString();
                } else if (an == u"arrayType" && a.namespaceUri() == kSoapEncNs) {
                    attrsOf().arrayType = true;
                }
            }
            if (n.attrs && !n.attrs->id.isEmpty())
                doc.withId.push_back(&n);
            stack.push_back(&n);
            break;
        }
        case QXmlStreamReader::EndElement: {
            XNode* n = stack.back();
            n->to = qint32(r.characterOffset());
            scope.erase(scope.begin() + qsizetype(scopeAt.back()), scope.end());
            scopeAt.pop_back();
            // A nilled element holds nothing (XML white space aside).
            if (n->nil && (n->first || !XmlTrimmed(n->text).isEmpty()))
                fail(QStringLiteral("valor nulo com conteúdo no elemento %1").arg(hideSecrets(ctx, n->name)));
            stack.pop_back();
            break;
        }
        case QXmlStreamReader::Characters: {
            // Text after a child is of no use to any reading: a simple value with a child is refused,
            // a record's text is not read, a variant with children reads them.
            XNode* n = stack.empty() ? nullptr : stack.back();
            if (!n || n->first)
                break;
            const QStringView add = r.text();
            if (doc.text.size() + add.size() > doc.text.capacity())
                fail(QStringLiteral("XML inválido"));
            if (n->text.isNull())
                n->text = QStringView(doc.text.constData() + doc.text.size(), qsizetype(0));
            doc.text.append(add);
            n->text = QStringView(n->text.data(), n->text.size() + add.size());
            break;
        }
        default: break;
        }
    }
    inTime(ctx);
    // The reader's own message may quote the reply (an entity's name): only where and what kind of fault.
    if (r.hasError())
        fail(QStringLiteral("XML inválido na linha %1, coluna %2: %3")
                 .arg(r.lineNumber())
                 .arg(r.columnNumber())
                 .arg(r.error() == QXmlStreamReader::PrematureEndOfDocumentError ? QStringLiteral("documento incompleto")
                                                                                 : QStringLiteral("documento mal formado")));
    if (doc.nodes.empty())
        fail(QStringLiteral("resposta vazia"));
    return doc;
}

const XNode* soapBody(const XNode& root, const CallContext& ctx)
{
    if (root.ns != kSoapEnvNs || root.name != u"Envelope")
        throw ESoapError(CallFailure(ctx.operation, ctx.host, QStringLiteral("resposta não é um envelope SOAP"), ctx.secrets));
    for (const XNode* k = root.first; k; k = k->next)
        if (k->ns == kSoapEnvNs && k->name == u"Body")
            return k;
    throw ESoapError(CallFailure(ctx.operation, ctx.host, QStringLiteral("envelope SOAP sem corpo"), ctx.secrets));
}

void throwFault(const XNode& body, const CallContext& ctx)
{
    for (const XNode* k = body.first; k; k = k->next) {
        if (k->ns != kSoapEnvNs || k->name != u"Fault")
            continue;
        QString code, string, actor, detail;
        for (const XNode* f = k->first; f; f = f->next) {
            // Secrets are hidden, once, before the fields are trimmed of XML white space.
            if (f->name == u"faultcode")
                code = XmlTrimmed(hideSecrets(ctx, f->text.toString())).toString();
            else if (f->name == u"faultstring")
                string = XmlTrimmed(hideSecrets(ctx, f->text.toString())).toString();
            else if (f->name == u"faultactor")
                actor = XmlTrimmed(hideSecrets(ctx, f->text.toString())).toString();
            else if (f->name == u"detail")
                detail = faultDetail(*f, ctx);
        }
        // Built of the hidden fields and our own text.
        const QString msg =
            CallFailure(ctx.operation, ctx.host, QStringLiteral("o serviço respondeu com a falha \"%1\" (%2)").arg(string, code),
                        ctx.secrets);
        throw ESoapFault(msg, code, string, actor, detail);
    }
}

// The wrapper must answer this operation: in document style "<Op>Response" in the operation's
// namespace; in rpc style, whose wrapper name is free, any "<Other>Response" is refused.
void checkWrapper(const OperacaoChamada& m, const XNode& wrapper, const Reader& rd)
{
    static const QString suffix = QStringLiteral("Response");
    const QString expected = m.wireName + suffix;
    const bool same = wrapper.name.compare(expected, Qt::CaseInsensitive) == 0;
    const bool other = m.document ? !same : !same && wrapper.name.size() > suffix.size() && wrapper.name.endsWith(suffix);
    if (other)
        rd.fail(QStringLiteral("resposta de outra operação: %1").arg(Quote(wrapper.name, 80, rd.ctx.secrets)));
    if (m.document && wrapper.ns != m.ns)
        rd.fail(QStringLiteral("resposta %1 em outro namespace: esperado \"%2\", recebido \"%3\"")
                    .arg(rd.named(wrapper), Quote(m.ns, 200, {}), Quote(wrapper.ns, 200, rd.ctx.secrets)));
}

}  // namespace

void ThrowIfFault(const QByteArray& body, const CallContext& context)
{
    const XDoc doc = parse(body, context);
    throwFault(*soapBody(doc.root(), context), context);
}

CallResult ReadResponse(const OperacaoChamada& m, const QByteArray& body, const CallContext& ctx)
{
    Source source{&body, {}, {}};
    const XDoc doc = parse(body, ctx, &source.encoding);
    const XNode* b = soapBody(doc.root(), ctx);
    throwFault(*b, ctx);
    Reader rd{m, ctx, elementBudget(body.size()), objectBudget(body.size(), ctx.objectLimit), source, {}};
    for (const XNode* n : doc.withId)
        rd.ids.insert(n->id(), n);
    // One wrapper; the body's other elements are the values it refers to, each with an id.
    const XNode* wrapper = nullptr;
    for (const XNode* k = b->first; k; k = k->next) {
        if (!k->id().isEmpty())
            continue;
        if (wrapper)
            rd.fail(QStringLiteral("segundo elemento no corpo da resposta: %1").arg(Quote(k->name, 80, ctx.secrets)));
        wrapper = k;
    }
    if (!wrapper)
        rd.fail(QStringLiteral("resposta sem conteúdo"));
    int depth = 0;
    wrapper = rd.resolve(wrapper, depth);
    checkWrapper(m, *wrapper, rd);

    CallResult out;
    out.outs.resize(m.params.size());
    for (const ParametroChamada& p : m.params)
        out.names << p.decl.name;
    auto isOutName = [&](const QString& name) {
        for (const ParametroChamada& p : m.params)
            if (p.decl.dir != ParamDir::In && p.externalName == name)
                return true;
        return false;
    };
    // A result or out parameter comes nil as an object only where it is registered nillable.
    auto nillable = [](const XsType& t, int flags) { return !holdsObjectKind(t.kind) || (flags & IS_NLBL) != 0; };
    auto repeated = [&](const XNode& k) { rd.fail(QStringLiteral("elemento repetido: %1").arg(rd.named(k))); };
    if (m.result) {
        const XNode* found = nullptr;
        for (const XNode* k = wrapper->first; k; k = k->next)
            if (m.document ? k->name.compare(m.returnName, Qt::CaseInsensitive) == 0 : !isOutName(k->name)) {
                if (!found)
                    found = k;
                else if (m.document || k->name == found->name)
                    repeated(*k);
            }
        if (!found)
            rd.fail(QStringLiteral("resposta sem o resultado %1").arg(m.returnName));
        out.result = rd.read(found, m.result->decl.type, m.result->itemName, 1,
                             nillable(m.result->decl.type, m.resultFlags | m.result->flags));
    }
    for (size_t i = 0; i < m.params.size(); ++i) {
        const ParametroChamada& p = m.params[i];
        if (p.decl.dir == ParamDir::In)
            continue;
        for (const XNode* k = wrapper->first; k; k = k->next)
            if (k->name == p.externalName) {
                if (out.outs[i].specified)
                    repeated(*k);
                out.outs[i] = rd.read(k, p.decl.type, p.itemName, 1, nillable(p.decl.type, p.flags));
            }
    }
    inTime(ctx);
    return out;
}

SoapValue& CallResult::Out(QStringView param)
{
    const qsizetype i = names.indexOf(param);
    if (i < 0 || size_t(i) >= outs.size())
        throw ESoapError(QStringLiteral("A operação não tem o parâmetro %1").arg(param));
    return outs[size_t(i)];
}

QByteArray WriteValue(const QString& name, const QString& ns, const XsType& type, const SoapValue& value, const QString& itemName)
{
    Writer w(false, false);
    w.rootDecl = QStringLiteral(" xmlns:xsi=\"%1\"").arg(kXsiNs);
    Emit e{w, QStringLiteral("O elemento %1").arg(name)};
    e.value(name, ns, type, value, itemName);
    return w.out.toUtf8();
}

SoapValue ReadValue(const QByteArray& xml, const XsType& type, const QString& itemName, const CallContext& ctx)
{
    Source source{&xml, {}, {}};
    const XDoc doc = parse(xml, ctx, &source.encoding);
    OperacaoChamada document;
    document.document = true;
    Reader rd{document, ctx, elementBudget(xml.size()), objectBudget(xml.size(), ctx.objectLimit), source, {}};
    for (const XNode* n : doc.withId)
        rd.ids.insert(n->id(), n);
    SoapValue v = rd.read(&doc.root(), type, itemName, 0, true);
    inTime(ctx);
    return v;
}

QString WsdlPortAddress(const QByteArray& wsdl, const QString& service, const QString& port, const CallContext& ctx)
{
    parse(wsdl, ctx);  // refuses what a reply may not hold (DTD, malformed XML)
    // Service and port names are attributes the generic parse does not keep: read them again.
    QXmlStreamReader r(wsdl);
    bool inService = false, inPort = false;
    QString address;
    for (qint64 tokens = 0; !r.atEnd() && address.isEmpty();) {
        inTime(ctx, tokens);
        const auto tok = r.readNext();
        if (tok == QXmlStreamReader::DTD)
            break;
        if (tok == QXmlStreamReader::StartElement) {
            const auto n = r.name();
            if (n == u"service")
                inService = r.attributes().value(QStringLiteral("name")) == service;
            else if (n == u"port" && inService)
                inPort = r.attributes().value(QStringLiteral("name")) == port;
            else if (n == u"address" && inService && inPort &&
                     r.namespaceUri().startsWith(QStringLiteral("http://schemas.xmlsoap.org/wsdl/soap")))
                address = r.attributes().value(QStringLiteral("location")).toString();
        } else if (tok == QXmlStreamReader::EndElement) {
            if (r.name() == u"service")
                inService = false;
            else if (r.name() == u"port")
                inPort = false;
        }
    }
    inTime(ctx);
    return address;
}

}  // namespace tavro::soap
