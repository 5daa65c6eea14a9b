#pragma once
// Runs tavro-host as a child process, offscreen and on the test's database only.

#include "support/child_environment.h"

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

// The program with the environment; modifier runs in the child before the program starts (limits of
// the process).
inline HostRun host(const QStringList& args, const QProcessEnvironment& environment, const std::function<void()>& modifier = {})
{
    QProcess p;
    p.setProcessEnvironment(environment);
    if (modifier)
        p.setChildProcessModifier(modifier);
    p.start(TAVRO_HOST_PATH, args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

// The program with the test's child environment.
inline HostRun host(const QStringList& args, const std::function<void()>& modifier = {})
{
    return host(args, childEnvironment(), modifier);
}
