#pragma once
// The text a control or grid shows for a field: its display format in the original's syntax
// (",#0.00", "###,###,##0.00" for numbers, "dd/mm/yyyy" for dates), else the field's own text.

#include <QString>

class TField;

namespace tavro::ui {

QString FieldDisplayText(const TField* field);
// A value formatted with a display format; an empty format gives the plain text.
QString FormatDisplay(const QString& displayFormat, const QVariant& value);

}  // namespace tavro::ui
