#pragma once
// Date and time masks and texts with the library's format settings.
//
// Mask syntax (letters in either case): d dd (day), ddd dddd (day name), ddddd (short date),
// dddddd (long date), m mm (month, or minutes right after an hour), mmm mmmm (month name), yy yyyy
// (year), h hh (hour), n nn (minutes), s ss (seconds), z zzz (milliseconds), t (short time),
// tt (long time), c (short date and long time, the time left out at midnight), am/pm and a/p
// (12-hour clock), "/" the date separator, ":" the time separator, text between quotes as it stands;
// any other character is written as it stands.

#include "platform/format/format_settings.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

QString FormatDateTime(const QString& format, const QDateTime& value);
QString FormatDateTime(const QString& format, const QDateTime& value, const TFormatSettings& settings);
QString FormatDateTime(const QString& format, const QDate& value);

QString DateToStr(const QDate& value);          // short date format
QString TimeToStr(const QTime& value);          // long time format
QString DateTimeToStr(const QDateTime& value);  // short date, and the long time unless midnight

// A date typed in the order of the short date format (day, month, year), its parts separated by the
// date separator; a year of one or two digits is taken in the window of the current century.
bool TryStrToDate(const QString& text, QDate& value);
QDate StrToDate(const QString& text);  // EConvertError "'x' não é uma data válida"
