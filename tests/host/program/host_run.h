#pragma once
// Runs tavro-host as a child process, offscreen and on the test's database only.

#include "support/child_environment.h"

#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

struct HostRun {
    int status;
    QString out;
    QString err;
};

// modifier runs in the child before the program starts (limits of the process); settings are
// variables of the child's environment (an empty value removes the variable).
inline HostRun host(const QStringList& args, const std::function<void()>& modifier = {},
                    const QMap<QString, QString>& settings = {})
{
    QProcess p;
    QProcessEnvironment env = childEnvironment();
    for (auto it = settings.begin(); it != settings.end(); ++it) {
        if (it.value().isEmpty())
            env.remove(it.key());
        else
            env.insert(it.key(), it.value());
    }
    p.setProcessEnvironment(env);
    if (modifier)
        p.setChildProcessModifier(modifier);
    p.start(TAVRO_HOST_PATH, args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}
