#pragma once
// Settings of the installation: the environment first, then "tavro.ini" beside the host program,
// read once per process, at the first ask, into one snapshot that every setting reads.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace tavro {

// The value of a setting: $<envName>, else key (as "group/name") of tavro.ini (a null key: the
// environment only, as TAVRO_PRINTER_QUEUE), as the file holds it
// (commas, semicolons and backslashes included; the blanks around it left out unless the value is in
// double quotes, which are not part of it). A value of blanks only, or none, is unset wherever it is
// written: an empty or blank variable leaves the file's value, a blank value in the file the
// default. Raises an Exception naming the variable when it is not UTF-8, and the file and why when
// tavro.ini is refused (readInstallationFile), at every ask.
QString installationSetting(const char* envName, const QString& key);

// Where a setting's value comes from, by the rule of installationSetting.
enum class SettingOrigin { Unset, Environment, File };
SettingOrigin settingOrigin(const char* envName, const QString& key);

// The largest tavro.ini read, in bytes.
constexpr qint64 kInstallationFileLimit = 64 * 1024;

// tavro.ini beside the program as the snapshot holds it: every key as "group/name" with its value;
// none when there is no such file. Raises an Exception naming the file and why when it is not a
// regular file, is larger than kInstallationFileLimit, is not UTF-8 text (a UTF-16 or UTF-32 mark,
// bytes that are not UTF-8, a NUL), or holds a line that is neither a [group], a known key of its
// group with its value nor a comment (an unknown key is named, its control characters escaped).
QHash<QString, QString> readInstallationFile();

// For tests only: drops the snapshot, so that the next ask reads tavro.ini and the variables again
// (after a test changes them).
void forgetSettingsForTests();

// The printers' ports of the snapshot: every variable TAVRO_PRINTER_PORT_<PORT> that is set (not
// blank), by name, as <PORT> (as written) and its value. Raises an Exception naming the first
// variable whose value or name is not UTF-8, that names no port (TAVRO_PRINTER_PORT_ alone, or
// blanks), whose port begins or ends in a blank or a character shownInRefusal escapes (a print
// names its port trimmed, so never that one) or holds such a character or a blank other than the
// space anywhere (a print never names one), at every ask. Their values are read by printerValues
// (printer_values.h).
QList<std::pair<QString, QString>> printerPortVariables();
// A printer's port as a refusal names it and its variable: what shownInRefusal escapes, and the
// blanks other than the space (no-break, ideographic, Ogham...), written escaped.
QString shownPortName(QStringView port);
// A port's variable as every refusal and error names it: TAVRO_PRINTER_PORT_ and the port as
// shownPortName writes it.
QString shownPortVariable(QStringView port);

// Text of tavro.ini, of a variable, of the program's path or of a printer's value as a refusal or
// an error echoes it: every character that is not visible (escapedInRefusal) written as \xHH,
// \uHHHH or \UHHHHHHHH, so that none reaches a terminal or a message box as it is.
QString shownInRefusal(QStringView text);
// Whether shownInRefusal escapes the code point: a control or format character (the direction
// controls, the zero-width ones and the tags among them), a line or paragraph separator, a surrogate
// left unpaired, a private-use or unassigned code point, another that Unicode renders as nothing
// (the fillers, the variation selectors, the grapheme joiner), or one drawn blank that is no blank
// (the braille blank U+2800, the Khitan filler U+16FE4, the musical null notehead U+1D159). Blanks
// and visible text, marks included, are shown as they are.
bool escapedInRefusal(char32_t c);
// Whether text holds a code point that shownInRefusal escapes.
bool holdsEscapedInRefusal(QStringView text);

// The environment variables that hold a secret: the passwords and the credential among the
// settings, TAVRO_DB (a connection string may hold a password) and libpq's PGPASSWORD.
const QStringList& secretEnvironmentVariables();

// The most bytes of the role password that count: bcrypt, which hashes it, reads no more.
constexpr int kRolePasswordLimit = 72;

// The application role's password (TAVRO_ROLE_PASSWORD, or [role] password); empty when unset.
// Raises an Exception naming the setting and the limit when its UTF-8 is longer than
// kRolePasswordLimit bytes.
QString rolePassword();

// A numeric setting: a finite number from minimum to maximum, a whole one when whole (digits, an
// optional sign); a decimal comma is read as a point only where decimalComma says so.
struct NumericSetting {
    const char* envName;
    const char* key;  // "group/name" of tavro.ini; nullptr: read from the environment only
    double minimum;
    double maximum;
    double byDefault;  // the value when unset or blank; NaN: its reader decides (the carriage: by the page)
    bool whole;
    bool decimalComma;
    const char* what;  // the refusal's lead: "Tempo de espera pelo bloqueio inválido"
    const char* unit;  // what to give: "os segundos"
};

// The numeric settings the library and the host read, each a row of settings.cpp.
extern const NumericSetting& kLockTimeout;
extern const NumericSetting& kSoapConnectTimeout;
extern const NumericSetting& kSoapReceiveTimeout;
extern const NumericSetting& kSoapCallTimeout;
extern const NumericSetting& kSoapReplyLimit;
extern const NumericSetting& kSoapObjectLimit;
extern const NumericSetting& kPrinterCarriage;
// Every row.
const std::vector<const NumericSetting*>& numericSettings();

// The setting's value as it is now; nullopt when unset or blank (its default applies). Raises an
// Exception naming the setting, the value (its control characters escaped) and the range when the
// value is anything else than a number of the range (NaN, an infinity, a number too large, garbage).
std::optional<double> numericSetting(const NumericSetting& setting);
// The setting's value, its row's default when unset or blank; raises as numericSetting does.
double numericSettingOrDefault(const NumericSetting& setting);

// Reads tavro.ini, every setting of it and of the environment, the printers' values
// (printerValues), the role password and every numeric setting; raises the refusal of the first
// one refused. Run before any work (never while a library loads: a refusal raised there ends the
// process).
void checkInstallationSettings();

}  // namespace tavro
