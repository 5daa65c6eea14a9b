// Precompiled for every target: the standard library, Qt's Core, QImage and Sql headers and the
// platform headers that most sources include (cmake/Tavro.cmake says how they were chosen).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <QImage>

#include <QSqlDatabase>
#include <QSqlQuery>

#include "platform/core/exceptions.h"
#include "platform/db/query.h"
