/*
 * Holds a statement's parameters as variants tagged with a field type, and converts them when read
 * in another form. Typed setters fix the type, store the value and mark the parameter bound. The
 * bound flag is separate from null: TQuery's master-detail binding fills in just the parameters
 * not bound, so a null set on purpose stays. The list owns its parameters through pointers and
 * finds them by name in a linear search; when the SQL text changes, TQuery builds a new list and
 * carries the old values over with AssignValues.
 */
#include "platform/db/params.h"

#include "platform/db/errors.h"
#include "platform/format/convert.h"

#include <QFile>

namespace {

// A variant of a kind not listed, an invalid one included, gives ftUnknown, so SetValue leaves the
// type open for a later value to decide.
TFieldType typeOfVariant(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort: return ftInteger;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong: return ftLargeint;
    case QMetaType::Double:
    case QMetaType::Float: return ftFloat;
    case QMetaType::Bool: return ftBoolean;
    case QMetaType::QDate: return ftDate;
    case QMetaType::QTime: return ftTime;
    case QMetaType::QDateTime: return ftDateTime;
    case QMetaType::QByteArray: return ftBlob;
    case QMetaType::QString:
    case QMetaType::QChar: return ftString;
    default: return ftUnknown;
    }
}

}  // namespace

TParam::TParam(const QString& name, TFieldType type, TParamType paramType)
    : m_name(name), m_dataType(type), m_paramType(paramType)
{
}

// Changes the tag alone: the stored value is not converted.
void TParam::SetDataType(TFieldType type)
{
    m_dataType = type;
}

void TParam::SetValue(const QVariant& value)
{
    // The first type to be known stays: after an int, a string set here is stored as a string
    // while the type remains ftInteger.
    if (m_dataType == ftUnknown)
        m_dataType = typeOfVariant(value);
    m_value = value;
    m_bound = true;
}

void TParam::Clear()
{
    // Name and data type survive; being unbound again, the parameter can next be filled from a
    // master row.
    m_value = QVariant();
    m_bound = false;
}

QString TParam::AsString() const
{
    if (m_value.metaType().id() == QMetaType::QByteArray)
        return QString::fromUtf8(m_value.toByteArray());
    return VarToStr(m_value);
}

void TParam::SetAsString(const QString& value)
{
    m_dataType = ftString;
    m_value = value;
    m_bound = true;
}

double TParam::AsFloat() const
{
    // Tested before the text branch, so that a null string gives 0 without reaching StrToFloat.
    if (m_value.isNull())
        return 0;
    if (m_value.metaType().id() == QMetaType::QString)
        return StrToFloat(m_value.toString());
    return m_value.toDouble();
}

void TParam::SetAsFloat(double value)
{
    m_dataType = ftFloat;
    m_value = value;
    m_bound = true;
}

int TParam::AsInteger() const
{
    return static_cast<int>(AsLargeInt());
}

void TParam::SetAsInteger(int value)
{
    m_dataType = ftInteger;
    m_value = value;
    m_bound = true;
}

qint64 TParam::AsLargeInt() const
{
    if (m_value.isNull())
        return 0;
    if (m_value.metaType().id() == QMetaType::QString)
        return StrToInt(m_value.toString());
    // Rounds to the nearest whole number: 2.6 gives 3. AsInteger reads through here and so rounds
    // alike.
    if (m_value.metaType().id() == QMetaType::Double)
        return qRound64(m_value.toDouble());
    return m_value.toLongLong();
}

void TParam::SetAsLargeInt(qint64 value)
{
    m_dataType = ftLargeint;
    m_value = value;
    m_bound = true;
}

QDate TParam::AsDate() const
{
    return AsDateTime().date();
}

void TParam::SetAsDate(const QDate& value)
{
    m_dataType = ftDate;
    // An invalid date becomes null, yet the parameter counts as bound.
    m_value = value.isValid() ? QVariant(value) : QVariant();
    m_bound = true;
}

QDateTime TParam::AsDateTime() const
{
    // A plain date reads as the start of its day in local time.
    if (m_value.metaType().id() == QMetaType::QDate)
        return m_value.toDate().startOfDay();
    return m_value.toDateTime();
}

void TParam::SetAsDateTime(const QDateTime& value)
{
    m_dataType = ftDateTime;
    m_value = value.isValid() ? QVariant(value) : QVariant();
    m_bound = true;
}

void TParam::SetAsMemo(const QString& value)
{
    m_dataType = ftMemo;
    m_value = value;
    m_bound = true;
}

QByteArray TParam::AsBlob() const
{
    if (m_value.metaType().id() == QMetaType::QString)
        return m_value.toString().toUtf8();
    return m_value.toByteArray();
}

void TParam::SetAsBlob(const QByteArray& value)
{
    m_dataType = ftBlob;
    m_value = value;
    m_bound = true;
}

bool TParam::AsBoolean() const
{
    return m_value.toBool();
}

void TParam::SetAsBoolean(bool value)
{
    m_dataType = ftBoolean;
    m_value = value;
    m_bound = true;
}

void TParam::LoadFromFile(const QString& fileName, TFieldType blobType)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        DatabaseError(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(fileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (blobType == ftMemo || blobType == ftOraClob || blobType == ftFmtMemo)
        SetAsMemo(QString::fromUtf8(bytes));
    else
        SetAsBlob(bytes);
    // The setters above leave ftMemo or ftBlob; the type asked for, such as ftOraClob, is put back
    // last.
    m_dataType = blobType;
}

void TParam::Assign(const TParam& other)
{
    m_name = other.m_name;
    m_dataType = other.m_dataType;
    m_paramType = other.m_paramType;
    m_value = other.m_value;
    m_bound = other.m_bound;
}

TParams::TParams(const TParams& other)
{
    Assign(other);
}

TParams& TParams::operator=(const TParams& other)
{
    if (this != &other)
        Assign(other);
    return *this;
}

TParams::~TParams() = default;

TParam& TParams::operator[](int index) const
{
    if (index < 0 || index >= Count())
        DatabaseError(QStringLiteral("Índice fora dos limites da lista (%1).").arg(index));
    return *m_items[static_cast<size_t>(index)];
}

TParam& TParams::ParamByName(const QString& name) const
{
    TParam* p = FindParam(name);
    if (!p)
        DatabaseError(QStringLiteral("Parâmetro '%1' não encontrado.").arg(name));
    return *p;
}

TParam* TParams::FindParam(const QString& name) const
{
    const int i = IndexOf(name);
    return i < 0 ? nullptr : m_items[static_cast<size_t>(i)].get();
}

// With duplicate names the first one wins; CreateParam does not check for them.
int TParams::IndexOf(const QString& name) const
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i]->Name().compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// The reference returned outlives later additions, since growth of the vector moves pointers, not
// parameters. Remove of that parameter, Clear or Assign ends it.
TParam& TParams::CreateParam(TFieldType type, const QString& name, TParamType paramType)
{
    m_items.push_back(std::make_unique<TParam>(name, type, paramType));
    return *m_items.back();
}

void TParams::Clear()
{
    m_items.clear();
}

// Indexing first applies operator[]'s range check, which raises before the erase could run on a
// bad index.
void TParams::Remove(int index)
{
    (void)(*this)[index];
    m_items.erase(m_items.begin() + index);
}

void TParams::Assign(const TParams& other)
{
    // Copied aside in full before the swap, so an exception midway leaves the list as it was, and
    // assigning a list to itself works.
    std::vector<std::unique_ptr<TParam>> items;
    items.reserve(other.m_items.size());
    for (const auto& p : other.m_items) {
        items.push_back(std::make_unique<TParam>());
        items.back()->Assign(*p);
    }
    m_items = std::move(items);
}

// Parameters without a namesake in other keep what they have. The bound flag and the parameter
// type come over with the value.
void TParams::AssignValues(const TParams& other)
{
    for (auto& p : m_items) {
        if (const TParam* source = other.FindParam(p->Name())) {
            // Names match without case, so "ID" here may take its value from "id" there; this
            // list's spelling is saved before Assign overwrites it.
            const QString name = p->Name();
            p->Assign(*source);
            p->SetName(name);
        }
    }
}
