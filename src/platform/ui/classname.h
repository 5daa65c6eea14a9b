#pragma once
// The class name of a component as the screens test it ("TDBEdit", "TSpeedButton"): the
// "vclClass" property when set, otherwise the C++ class name without its namespace.

#include <QObject>
#include <QString>

namespace tavro::ui {

QString ClassName(const QObject* object);
// Sets the name a component answers to ClassName.
void SetClassName(QObject* object, const char* name);

}  // namespace tavro::ui
