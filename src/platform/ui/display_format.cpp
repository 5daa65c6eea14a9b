#include "platform/ui/display_format.h"

#include "platform/db/field.h"
#include "platform/format/convert.h"
#include "platform/format/format_datetime.h"
#include "platform/format/format_float.h"

#include <QDateTime>
#include <QVariant>

namespace tavro::ui {

QString FormatDisplay(const QString& displayFormat, const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QString();
    if (displayFormat.isEmpty())
        return VarToStr(value);
    switch (value.metaType().id()) {
    case QMetaType::QDateTime: return FormatDateTime(displayFormat, value.toDateTime());
    case QMetaType::QDate: return FormatDateTime(displayFormat, value.toDate());
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Long: return FormatFloat(displayFormat, value.toDouble());
    default: return VarToStr(value);
    }
}

QString FieldDisplayText(const TField* field)
{
    if (!field)
        return QString();
    if (field->DisplayFormat().isEmpty() || field->IsNull())
        return field->DisplayText();
    return FormatDisplay(field->DisplayFormat(), field->Value());
}

}  // namespace tavro::ui
