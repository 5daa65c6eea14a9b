#pragma once
// The environment a program the tests start runs in: offscreen, and the test's database only.

#include <QProcessEnvironment>

inline QProcessEnvironment childEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("TAVRO_DB"));
    return env;
}
