#pragma once
// The environment a demo program runs in under the tests: offscreen, and the test's database only.

#include <QProcessEnvironment>

inline QProcessEnvironment demoEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("TAVRO_DB"));
    return env;
}
