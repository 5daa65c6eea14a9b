#pragma once
// The queries of the host screens: named as the screen names them, on "Data_Base", owned by the screen.

#include <QStringList>

class QObject;
class TQuery;

namespace tavro::host {

TQuery* HostQuery(QObject* owner, const char* name, const QStringList& sql);

// A typed value of a screen that is a number (--screen NAME=VALUE); raises for another text.
double ScreenNumber(const QString& name, const QString& value);
// A screen's rural property (--screen IdPropriedadeRural=ID): a number naming a row of
// TAVRO_COOP.PROPRIEDADE_RURAL; raises otherwise.
double ScreenRuralProperty(const QString& name, const QString& value);

}  // namespace tavro::host
