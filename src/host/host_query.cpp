#include "host/host_query.h"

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

}  // namespace tavro::host
