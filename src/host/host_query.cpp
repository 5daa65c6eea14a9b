/*
 * Builds the queries of the host screens and reads typed screen values as numbers.
 */
#include "host/host_query.h"

#include "platform/core/exceptions.h"
#include "platform/db/query.h"

namespace tavro::host {

TQuery* HostQuery(QObject* owner, const char* name, const QStringList& sql)
{
    auto* q = new TQuery(owner);
    q->SetName(QString::fromLatin1(name));
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SQL().SetText(sql.join(QLatin1Char('\n')));
    return q;
}

// Blanks around the value are ignored and the decimal mark is a point; empty or other text throws.
double ScreenNumber(const QString& name, const QString& value)
{
    bool ok = false;
    const double number = value.trimmed().toDouble(&ok);
    if (!ok)
        throw Exception(QStringLiteral("%1 takes a number, not \"%2\"").arg(name, value));
    return number;
}

}  // namespace tavro::host
