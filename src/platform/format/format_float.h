#pragma once
// Number masks and the general text of a number, with the library's separators.
//
// Mask syntax: "0" a digit always written, "#" a digit written when the number has one there (every
// "#" right of the first "0" of the integer part, and left of the last "0" of the decimals, is
// written as if it were "0"); the first "." places the decimal separator (later ones are ignored);
// any "," asks for thousands separators every three integer digits; ';' separates the sections for
// positive, negative and zero values (an empty or missing section falls back to the first; the
// negative section writes no minus sign of its own); text between quotes ('..' or "..") and every
// other character are written as they stand. Decimals are rounded half away from zero on the
// number's 15 significant digits. An empty mask gives FloatToStr's text.

#include "platform/format/format_settings.h"

#include <QString>

QString FormatFloat(const QString& format, double value);
QString FormatFloat(const QString& format, double value, const TFormatSettings& settings);

// The shortest text of up to 15 significant digits: fixed notation when the number has at most 15
// integer digits and is not below 0.00001, otherwise "1,5E20" / "1E-7".
QString FloatToStr(double value);
QString FloatToStr(double value, const TFormatSettings& settings);
