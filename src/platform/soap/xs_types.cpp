#include "platform/soap/xs_types.h"

#include "platform/soap/soap_errors.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>

namespace tavro::soap {

QStringView XmlTrimmed(QStringView text)
{
    while (!text.isEmpty() && IsXmlSpace(text.front().unicode()))
        text = text.sliced(1);
    while (!text.isEmpty() && IsXmlSpace(text.back().unicode()))
        text.chop(1);
    return text;
}

bool TXSDecimal::IsDecimal(QStringView text)
{
    // [+-]? then digits with at most one point, at least one digit
    qsizetype i = !text.isEmpty() && (text[0] == u'+' || text[0] == u'-') ? 1 : 0;
    bool digit = false, point = false;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9')
            digit = true;
        else if (c == u'.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

TXSDecimal::TXSDecimal(const QString& text) : m_text(text.trimmed())
{
    if (!IsDecimal(m_text))
        throw ESoapError(QStringLiteral("Valor decimal inválido: \"%1\"").arg(Quote(text, 40, {})));
}

QVariant TXSDecimal::AsVariant() const
{
    static const bool converters = [] {
        QMetaType::registerConverter<TXSDecimal, QString>([](const TXSDecimal& d) { return d.AsString(); });
        QMetaType::registerConverter<TXSDecimal, double>([](const TXSDecimal& d) { return d.AsString().toDouble(); });
        return true;
    }();
    Q_UNUSED(converters);
    return QVariant::fromValue(*this);
}

TXSDateTime::TXSDateTime(QDateTime value)
    : m_value(std::move(value)), m_semZona(m_value.timeSpec() == Qt::LocalTime), m_data(m_value.date()), m_hora(m_value.time())
{
}

TXSDateTime::TXSDateTime(QDate data, QTime hora) : m_value(data, hora, Qt::LocalTime), m_semZona(true), m_data(data), m_hora(hora)
{
}

QString TXSDateTime::NativeToXS() const
{
    if (m_semZona)
        return !m_data.isValid() || !m_hora.isValid()
                   ? QString()
                   : m_data.toString(Qt::ISODate) + QLatin1Char('T') + m_hora.toString(QStringLiteral("HH:mm:ss.zzz"));
    return m_value.toString(Qt::ISODateWithMs);
}

namespace {

// A value with no zone, its fraction's digits: its date and time as written, the millisecond
// rounded as the zoned ones are, 24:00:00 the next day's midnight; none past the year 9999.
std::unique_ptr<TXSDateTime> semZona(QStringView lexical, QStringView fraction)
{
    QDate data = QDate::fromString(lexical.first(10), Qt::ISODate);
    const int hora = lexical.sliced(11, 2).toInt();
    QTime tempo(hora % 24, lexical.sliced(14, 2).toInt(), lexical.sliced(17, 2).toInt());
    if (!data.isValid() || !tempo.isValid() || hora > 24)
        return nullptr;
    if (hora == 24)
        data = data.addDays(1);
    int ms = 0;
    if (!fraction.isEmpty()) {
        const QStringView digits = fraction.sliced(1);
        ms = digits.first(std::min<qsizetype>(digits.size(), 3)).toString().leftJustified(3, u'0').toInt();
        ms += digits.size() > 3 && digits[3] >= u'5' ? 1 : 0;
    }
    // The clock's arithmetic in UTC, which no zone moves.
    const QDateTime escrito = QDateTime(data, tempo, Qt::UTC).addMSecs(ms);
    if (escrito.date().year() > 9999)
        return nullptr;
    return std::make_unique<TXSDateTime>(escrito.date(), escrito.time());
}

}  // namespace

std::unique_ptr<TXSDateTime> TXSDateTime::XSToNative(QStringView text)
{
    // The lexical form of xsd:dateTime only: "T" between date and time, seconds always, a fraction
    // and a zone when given, the zone within -14:00 and +14:00; Qt's ISO reading also takes a blank,
    // no seconds, a date alone or any zone of hours and minutes.
    static const QRegularExpression form(
        QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}T(?<hour>[0-9]{2}):(?<minutes>[0-9]{2}:[0-9]{2})(?<fraction>\\.[0-9]+)?"
                       "(?<zone>Z|[+-]((0[0-9]|1[0-3]):[0-5][0-9]|14:00))?$"));
    QString lexical = XmlTrimmed(text).toString();
    const QRegularExpressionMatch match = form.match(lexical);
    if (!match.hasMatch())
        return nullptr;
    // 24:00:00 is the end of the day, the next day's midnight: only zeros may follow it (Qt, given
    // the millisecond below, would take 24:00:00.0004 for it).
    const QStringView fraction = match.capturedView(u"fraction");
    if (match.capturedView(u"hour") == u"24" &&
        (match.capturedView(u"minutes") != u"00:00" ||
         std::any_of(fraction.begin(), fraction.end(), [](QChar c) { return c >= u'1' && c <= u'9'; })))
        return nullptr;
    if (!match.hasCaptured(u"zone"))
        return semZona(lexical, fraction);
    // Any number of fraction digits, kept to the millisecond, a half rounded up. Qt reads the fraction
    // as one integer (none past 2^64 - 1) and rounds it through a double: it is given the three
    // digits of the millisecond and a fourth, 0 below a half and 9 from a half up, which its rounding
    // takes exactly (into the next second, and the next day, at .9995).
    if (const qsizetype point = match.capturedStart(u"fraction"); point >= 0) {
        const QStringView digits = fraction.sliced(1);
        QString kept = digits.first(std::min<qsizetype>(digits.size(), 3)).toString().leftJustified(3, u'0');
        kept += digits.size() > 3 && digits[3] >= u'5' ? u'9' : u'0';
        lexical.replace(point + 1, digits.size(), kept);
    }
    QDateTime dt = QDateTime::fromString(lexical, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(lexical, Qt::ISODate);
    // A value written back as it was read: no year past 9999, which a midnight at the end of
    // 9999-12-31 or its last millisecond rounded up reach, and which the writer cannot write.
    if (!dt.isValid() || dt.date().year() > 9999)
        return nullptr;
    return std::make_unique<TXSDateTime>(dt);
}

XsType XsType::Complex(const ContratoInfo& t)
{
    return {XsKind::Complex, &t};
}
XsType XsType::Array(const ArranjoInfo& a)
{
    return {XsKind::Array, &a};
}
const ContratoInfo* XsType::complex() const
{
    return kind == XsKind::Complex ? static_cast<const ContratoInfo*>(info) : nullptr;
}
const ArranjoInfo* XsType::array() const
{
    return kind == XsKind::Array ? static_cast<const ArranjoInfo*>(info) : nullptr;
}
const EnumeracaoInfo* XsType::enumeration() const
{
    return kind == XsKind::Enum ? static_cast<const EnumeracaoInfo*>(info) : nullptr;
}

int ContratoInfo::IndexOf(const QString& member) const
{
    for (size_t i = 0; i < members.size(); ++i)
        if (members[i].name == member)
            return int(i);
    for (size_t i = 0; i < members.size(); ++i)
        if (members[i].name.compare(member, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

std::unique_ptr<TRemotable> ContratoInfo::New() const
{
    return create ? create(*this) : std::make_unique<TRemotable>(*this);
}

bool SoapValue::Empty(XsKind kind) const
{
    switch (kind) {
    case XsKind::Complex: return !object;
    case XsKind::Decimal: return !decimal;
    case XsKind::DateTime: return !dateTime;
    case XsKind::Array: return nil;
    case XsKind::Stream: return scalar.toByteArray().isEmpty();
    case XsKind::Variant: return scalar.isNull();
    case XsKind::Xml: return !markup;
    default: return nil;
    }
}

TRemotable::TRemotable(const ContratoInfo& type) : m_type(type), m_slots(type.members.size()) {}
TRemotable::~TRemotable() = default;

SoapValue& TRemotable::Slot(const QString& member)
{
    const int i = m_type.IndexOf(member);
    if (i < 0)
        throw ESoapError(QStringLiteral("%1 não tem o membro %2").arg(m_type.name, member));
    return Slot(i);
}

}  // namespace tavro::soap
