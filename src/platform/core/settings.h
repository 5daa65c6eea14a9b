#pragma once
// Settings of the installation: the environment first, then "tavro.ini" beside the host program.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tavro {

// The value of a setting: $<envName> when set, else key (as "group/name") of tavro.ini, as the file
// holds it (commas, semicolons and backslashes included; the blanks around it left out unless the
// value is in double quotes, which are not part of it).
QString installationSetting(const char* envName, const QString& key);

// The environment variables that hold a secret: the passwords and the credential among the
// settings, TAVRO_DB (a connection string may hold a password) and libpq's PGPASSWORD.
const QStringList& secretEnvironmentVariables();

// The application role's password (TAVRO_ROLE_PASSWORD, or [role] password); empty when unset.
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
// Exception naming the setting, the value and the range when the value is anything else than a
// number of the range (NaN, an infinity, a number too large, garbage).
std::optional<double> numericSetting(const NumericSetting& setting);
// The setting's value, its row's default when unset or blank; raises as numericSetting does.
double numericSettingOrDefault(const NumericSetting& setting);

// Reads every numeric setting; raises the refusal of the first one refused. Run before any work.
void checkInstallationSettings();

}  // namespace tavro
