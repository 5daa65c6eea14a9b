#pragma once
// Conversions between texts, numbers and variants with the library's format settings, and the
// conversion error they raise.

#include "platform/core/exceptions.h"
#include "platform/format/format_settings.h"

#include <QString>
#include <QVariant>

// Raised when a text is not a number or a date ("'abc' não é um número válido").
class EConvertError : public Exception {
public:
    explicit EConvertError(QString message);
};

// Whether the character is a decimal digit "0" to "9" (no other script's digits).
bool IsDigit(QChar c);

// A number written with the library's decimal separator: optional blanks around it, a sign, digits
// with at most one decimal separator, an optional exponent ("1,5E3"). No thousands separators.
bool TryStrToFloat(const QString& text, double& value);
bool TryStrToFloat(const QString& text, double& value, const TFormatSettings& settings);
double StrToFloat(const QString& text);  // EConvertError when not a number
double StrToFloat(const QString& text, const TFormatSettings& settings);

// A whole number: optional blanks around it, a sign and decimal digits.
bool TryStrToInt(const QString& text, qint64& value);
qint64 StrToInt(const QString& text);  // EConvertError when not a whole number

// The text of a variant: Null gives the empty text, numbers FloatToStr's text (10.0 gives "10"),
// dates DateToStr's text (and the time after a blank when not midnight), Booleans "True"/"False".
QString VarToStr(const QVariant& value);
