#include "platform/core/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace tavro {

QString installationSetting(const char* envName, const QString& key)
{
    if (qEnvironmentVariableIsSet(envName))
        return qEnvironmentVariable(envName);
    const QString file = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tavro.ini"));
    QSettings settings(file, QSettings::IniFormat);
    return settings.value(key).toString();
}

QString rolePassword()
{
    return installationSetting("TAVRO_ROLE_PASSWORD", QStringLiteral("role/password"));
}

}  // namespace tavro
