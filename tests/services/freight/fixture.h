#pragma once
// The load service's types registered once under test namespaces, and expected XML written with
// short namespace marks: xmlns="@N" stands for the data-contract namespace of N, xmlns="#" for the
// serialization arrays, xmlns:xsi="~" for the schema-instance namespace.

#include "platform/soap/envelope.h"

#include <QString>

namespace fretetest {

void RegistraCargas();

QString Expande(QString xml);

}  // namespace fretetest
