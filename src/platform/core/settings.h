#pragma once
// Settings of the installation: the environment first, then "tavro.ini" beside the host program.

#include <QString>

namespace tavro {

// The value of a setting: $<envName> when set, else key (as "group/name") of tavro.ini.
QString installationSetting(const char* envName, const QString& key);

// The application role's password (TAVRO_ROLE_PASSWORD, or [role] password); empty when unset.
QString rolePassword();

}  // namespace tavro
