#pragma once
// The queries of the host screens: named as the screen names them, on "Data_Base", owned by the screen.

#include <QList>
#include <QStringList>

class QObject;
class TQuery;

namespace tavro::host {

TQuery* HostQuery(QObject* owner, const char* name, const QStringList& sql);

// The keys for which the statement, run on "Data_Base" with the key bound to its parameter
// `parameter`, holds a row: the keys of a selection that a screen's list holds, in their order.
QList<double> KeysListed(const QStringList& sql, const QList<double>& keys, const char* parameter = "chave");

// A typed value of a screen that is a number (--screen NAME=VALUE); raises for another text.
double ScreenNumber(const QString& name, const QString& value);
// A screen's rural property (--screen IdPropriedadeRural=ID): a number naming a row of
// TAVRO_COOP.PROPRIEDADE_RURAL; raises otherwise.
double ScreenRuralProperty(const QString& name, const QString& value);

}  // namespace tavro::host
