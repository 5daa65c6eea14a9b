#include "platform/db/field.h"

#include "platform/db/dataset.h"
#include "platform/format/convert.h"
#include "platform/format/format_datetime.h"
#include "platform/format/format_float.h"

#include <QFile>

namespace {

QString typeText(const QVariant& value)
{
    return VarToStr(value);
}

[[noreturn]] void conversionError(const TField& field, const QString& what)
{
    DatabaseError(QStringLiteral("Campo '%1': %2.").arg(field.FieldName(), what));
}

QDateTime parseDateTime(const QString& text)
{
    const QString t = text.trimmed();
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    QDate date;
    if (!TryStrToDate(blank < 0 ? t : t.left(blank), date))
        throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(text));
    QTime time(0, 0);
    if (blank >= 0) {
        const QString timeText = t.mid(blank + 1).trimmed();
        time = QTime::fromString(timeText, QStringLiteral("H:mm:ss"));
        if (!time.isValid())
            time = QTime::fromString(timeText, QStringLiteral("H:mm"));
        if (!time.isValid())
            throw EConvertError(QStringLiteral("'%1' não é uma data e hora válida").arg(text));
    }
    return QDateTime(date, time);
}

}  // namespace

TField::TField(TDataSet* dataSet, const QString& fieldName, TFieldType type, int index)
    : m_dataSet(dataSet), m_fieldName(fieldName), m_origin(fieldName), m_dataType(type), m_index(index)
{
}

TField::~TField() = default;

bool TField::IsNumeric() const
{
    switch (m_dataType) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftLargeint:
    case ftAutoInc: return true;
    default: return false;
    }
}

void TField::SetDisplayFormat(const QString& format)
{
    if (format == m_displayFormat)
        return;
    m_displayFormat = format;
    propertyChanged();
}

void TField::SetEditMask(const QString& mask)
{
    if (mask == m_editMask)
        return;
    m_editMask = mask;
    propertyChanged();
}

void TField::propertyChanged()
{
    if (m_dataSet && m_dataSet->Active())
        m_dataSet->notifyDataSetChanged();
}

QVariant TField::Value() const
{
    return m_dataSet->fieldValue(m_index);
}

void TField::SetValue(const QVariant& value)
{
    if (m_readOnly)
        DatabaseError(QStringLiteral("O campo '%1' não pode ser modificado.").arg(m_fieldName));
    m_dataSet->setFieldValue(this, value.isNull() || !value.isValid() ? QVariant() : convert(value));
}

QVariant TField::OldValue() const
{
    return m_dataSet->oldFieldValue(m_index);
}

bool TField::IsNull() const
{
    return m_dataSet->fieldValue(m_index).isNull();
}

QString TField::AsString() const
{
    return typeText(m_dataSet->fieldValue(m_index));
}

void TField::SetAsString(const QString& value)
{
    SetValue(value.isEmpty() ? QVariant() : QVariant(value));
}

double TField::AsFloat() const
{
    const QVariant& v = m_dataSet->fieldValue(m_index);
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString)
        return StrToFloat(v.toString());
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        conversionError(*this, QStringLiteral("não pode ser lido como número"));
    return d;
}

void TField::SetAsFloat(double value)
{
    SetValue(value);
}

int TField::AsInteger() const
{
    const QVariant& v = m_dataSet->fieldValue(m_index);
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString)
        return static_cast<int>(StrToInt(v.toString()));
    if (v.typeId() == QMetaType::Double)
        return static_cast<int>(qRound64(v.toDouble()));
    return v.toInt();
}

void TField::SetAsInteger(int value)
{
    SetValue(value);
}

qint64 TField::AsLargeInt() const
{
    const QVariant& v = m_dataSet->fieldValue(m_index);
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString)
        return StrToInt(v.toString());
    if (v.typeId() == QMetaType::Double)
        return qRound64(v.toDouble());
    return v.toLongLong();
}

QDateTime TField::AsDateTime() const
{
    const QVariant& v = m_dataSet->fieldValue(m_index);
    if (v.isNull())
        return QDateTime();
    if (v.typeId() == QMetaType::QString)
        return parseDateTime(v.toString());
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    if (v.typeId() != QMetaType::QDateTime)
        conversionError(*this, QStringLiteral("não pode ser lido como data"));
    return v.toDateTime();
}

void TField::SetAsDateTime(const QDateTime& value)
{
    SetValue(value.isValid() ? QVariant(value) : QVariant());
}

bool TField::AsBoolean() const
{
    const QVariant& v = m_dataSet->fieldValue(m_index);
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toUpper();
        return s == QLatin1String("TRUE") || s == QLatin1String("T") || s == QLatin1String("1") || s == QLatin1String("S");
    }
    return v.toBool();
}

void TField::SetAsBoolean(bool value)
{
    SetValue(value);
}

QVariant TField::convert(const QVariant& value) const
{
    return value;
}

void TStringField::SetAsString(const QString& value)
{
    SetValue(value.isEmpty() ? QVariant() : QVariant(value));
}

// A text longer than the column is refused here, in the clerk's words, as the server would refuse
// it (blanks beyond the length are the server's to cut).
QVariant TStringField::convert(const QVariant& value) const
{
    const QString text = value.typeId() == QMetaType::QString ? value.toString() : typeText(value);
    if (Size() > 0 && text.size() > Size() && !QStringView(text).mid(Size()).trimmed().isEmpty())
        DatabaseError(QStringLiteral("O campo %1 aceita no máximo %2 caracteres.").arg(DisplayLabel()).arg(Size()));
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant TIntegerField::convert(const QVariant& value) const
{
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return QVariant();
        return StrToInt(text);
    }
    case QMetaType::Double: {
        const double d = value.toDouble();
        if (d != std::floor(d))
            throw EConvertError(QStringLiteral("'%1' não é um número inteiro válido").arg(FloatToStr(d)));
        return static_cast<qint64>(d);
    }
    case QMetaType::Bool: return value.toBool() ? 1 : 0;
    default: {
        bool ok = false;
        const qint64 i = value.toLongLong(&ok);
        if (!ok)
            throw EConvertError(QStringLiteral("'%1' não é um número inteiro válido").arg(typeText(value)));
        return i;
    }
    }
}

QString TFloatField::AsString() const
{
    const QVariant& v = DataSet()->fieldValue(Index());
    if (v.isNull())
        return QString();
    return FloatToStr(AsFloat());
}

QVariant TFloatField::convert(const QVariant& value) const
{
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return QVariant();
        return StrToFloat(text);
    }
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' não é um número válido").arg(typeText(value)));
    return d;
}

QString TDateTimeField::AsString() const
{
    const QVariant& v = DataSet()->fieldValue(Index());
    if (v.isNull())
        return QString();
    return DateTimeToStr(AsDateTime());
}

QVariant TDateTimeField::convert(const QVariant& value) const
{
    switch (value.typeId()) {
    case QMetaType::QString: {
        if (value.toString().trimmed().isEmpty())
            return QVariant();
        return parseDateTime(value.toString());
    }
    case QMetaType::QDate: return value.toDate().startOfDay();
    case QMetaType::QDateTime: return value;
    default: throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(typeText(value)));
    }
}

QString TBooleanField::AsString() const
{
    const QVariant& v = DataSet()->fieldValue(Index());
    if (v.isNull())
        return QString();
    return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
}

QVariant TBooleanField::convert(const QVariant& value) const
{
    if (value.typeId() == QMetaType::QString) {
        const QString s = value.toString().trimmed().toUpper();
        if (s.isEmpty())
            return QVariant();
        if (s == QLatin1String("TRUE") || s == QLatin1String("T"))
            return true;
        if (s == QLatin1String("FALSE") || s == QLatin1String("F"))
            return false;
        throw EConvertError(QStringLiteral("'%1' não é um valor lógico válido").arg(value.toString()));
    }
    return value.toBool();
}

QByteArray TBlobField::AsBytes() const
{
    const QVariant& v = DataSet()->fieldValue(Index());
    if (v.typeId() == QMetaType::QString)
        return v.toString().toUtf8();
    return v.toByteArray();
}

void TBlobField::SetAsBytes(const QByteArray& bytes)
{
    SetValue(bytes.isEmpty() ? QVariant() : QVariant(bytes));
}

void TBlobField::LoadFromFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        DatabaseError(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(fileName, file.errorString()));
    SetAsBytes(file.readAll());
}

void TBlobField::SaveToFile(const QString& fileName) const
{
    QFile file(fileName);
    const QByteArray bytes = AsBytes();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
        DatabaseError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(fileName, file.errorString()));
}

QString TBlobField::AsString() const
{
    return QString::fromUtf8(AsBytes());
}

QVariant TBlobField::convert(const QVariant& value) const
{
    if (value.typeId() == QMetaType::QString)
        return value.toString().toUtf8();
    return value.toByteArray();
}

TMemoField::TMemoField(TDataSet* dataSet, const QString& fieldName, TFieldType type, int index)
    : TBlobField(dataSet, fieldName, type, index)
{
    SetBlobType(ftMemo);
}

QString TMemoField::AsString() const
{
    const QVariant& v = DataSet()->fieldValue(Index());
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

QVariant TMemoField::convert(const QVariant& value) const
{
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    return value.toString();
}
