#pragma once
// The library's format settings: separators, date and time formats and the names of months and
// days. They are pinned to the Brazilian conventions (decimal ',', thousands '.', "dd/mm/yyyy")
// whatever the locale of the machine or process, so printed amounts and parsed texts never change
// with the environment.

#include <QChar>
#include <QString>
#include <QStringList>

struct TFormatSettings {
    QChar DecimalSeparator = QLatin1Char(',');
    QChar ThousandSeparator = QLatin1Char('.');
    QChar DateSeparator = QLatin1Char('/');
    QChar TimeSeparator = QLatin1Char(':');
    QString ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString LongDateFormat = QStringLiteral("dddd, d' de 'mmmm' de 'yyyy");
    QString ShortTimeFormat = QStringLiteral("hh:nn");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");
    QString TimeAMString = QStringLiteral("AM");
    QString TimePMString = QStringLiteral("PM");
    // Indexed 0..11 (January first) and 0..6 (Sunday first).
    QStringList ShortMonthNames;
    QStringList LongMonthNames;
    QStringList ShortDayNames;
    QStringList LongDayNames;

    // The Brazilian settings.
    static TFormatSettings Brazilian();
};

// The library's settings, shared by every formatting and parsing routine that takes none.
TFormatSettings& FormatSettings();

// Restores the library's settings to the Brazilian ones for the lifetime of the object, or installs
// the given settings, putting the previous ones back afterwards.
class ScopedFormatSettings {
public:
    explicit ScopedFormatSettings(const TFormatSettings& settings = TFormatSettings::Brazilian());
    ~ScopedFormatSettings();
    ScopedFormatSettings(const ScopedFormatSettings&) = delete;
    ScopedFormatSettings& operator=(const ScopedFormatSettings&) = delete;

private:
    TFormatSettings m_previous;
};
