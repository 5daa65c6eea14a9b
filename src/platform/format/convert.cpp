#include "platform/format/convert.h"

#include "platform/format/format_datetime.h"
#include "platform/format/format_float.h"

#include <QLocale>

EConvertError::EConvertError(QString message) : Exception(std::move(message)) {}

namespace {

QString trimBlanks(const QString& text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text[b] == QLatin1Char(' '))
        ++b;
    while (e > b && text[e - 1] == QLatin1Char(' '))
        --e;
    return text.mid(b, e - b);
}

}  // namespace

bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool TryStrToFloat(const QString& text, double& value)
{
    return TryStrToFloat(text, value, FormatSettings());
}

bool TryStrToFloat(const QString& text, double& value, const TFormatSettings& settings)
{
    const QString t = trimBlanks(text);
    QString c;  // the number in the C locale's spelling
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        c += t[i++];
    int digits = 0;
    while (i < t.size() && IsDigit(t[i])) {
        c += t[i++];
        ++digits;
    }
    if (i < t.size() && t[i] == settings.DecimalSeparator) {
        c += QLatin1Char('.');
        ++i;
        while (i < t.size() && IsDigit(t[i])) {
            c += t[i++];
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        c += QLatin1Char('e');
        ++i;
        if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
            c += t[i++];
        int exponentDigits = 0;
        while (i < t.size() && IsDigit(t[i])) {
            c += t[i++];
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return false;
    }
    if (i != t.size())
        return false;
    bool ok = false;
    const double v = QLocale::c().toDouble(c, &ok);
    if (!ok)
        return false;
    value = v;
    return true;
}

double StrToFloat(const QString& text)
{
    return StrToFloat(text, FormatSettings());
}

double StrToFloat(const QString& text, const TFormatSettings& settings)
{
    double value = 0;
    if (!TryStrToFloat(text, value, settings))
        throw EConvertError(QStringLiteral("'%1' não é um número válido").arg(text));
    return value;
}

bool TryStrToInt(const QString& text, qint64& value)
{
    const QString t = trimBlanks(text);
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    if (i == t.size())
        return false;
    for (qsizetype k = i; k < t.size(); ++k)
        if (!IsDigit(t[k]))
            return false;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok)
        return false;
    value = v;
    return true;
}

qint64 StrToInt(const QString& text)
{
    qint64 value = 0;
    if (!TryStrToInt(text, value))
        throw EConvertError(QStringLiteral("'%1' não é um número inteiro válido").arg(text));
    return value;
}

QString VarToStr(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return FloatToStr(value.toDouble());
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate: return DateToStr(value.toDate());
    case QMetaType::QTime: return TimeToStr(value.toTime());
    case QMetaType::QDateTime: return DateTimeToStr(value.toDateTime());
    case QMetaType::QByteArray: return QString::fromUtf8(value.toByteArray());
    default: return value.toString();
    }
}
