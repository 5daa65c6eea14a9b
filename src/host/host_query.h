#pragma once
// The queries of the host screens: named as the screen names them, on "Data_Base", owned by the screen.

#include <QStringList>

class QObject;
class TQuery;

namespace tavro::host {

TQuery* HostQuery(QObject* owner, const char* name, const QStringList& sql);

}  // namespace tavro::host
