/*
 * Gives the host screens their queries and checks values typed for them. HostQuery returns a
 * closed query that its caller binds and opens, while KeysListed and ScreenRuralProperty run
 * short-lived queries of their own. ScreenRuralProperty parses through ScreenNumber first, so a
 * text that is no number raises before the database is asked.
 */
#include "host/screens/host_query.h"

#include "platform/core/exceptions.h"
#include "platform/db/query.h"

#include <cmath>

namespace tavro::host {

TQuery* HostQuery(QObject* owner, const char* name, const QStringList& sql)
{
    auto* q = new TQuery(owner);
    q->SetName(QString::fromLatin1(name));
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SQL().SetText(sql.join(QLatin1Char('\n')));
    return q;
}

QList<double> KeysListed(const QStringList& sql, const QList<double>& keys, const char* parameter)
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(sql.join(QLatin1Char('\n')));
    QList<double> listed;
    // One run per key: the order of the keys is kept, and a key given twice is listed twice.
    for (double key : keys) {
        q.Close();
        q.ParamByName(QString::fromLatin1(parameter)).SetAsFloat(key);
        q.Open();
        if (!q.IsEmpty())
            listed << key;
    }
    return listed;
}

double ScreenNumber(const QString& name, const QString& value)
{
    bool ok = false;
    const double number = value.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number))
        throw Exception(QStringLiteral("%1 takes a number, not \"%2\"").arg(name, value));
    return number;
}

double ScreenRuralProperty(const QString& name, const QString& value)
{
    const double id = ScreenNumber(name, value);
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT 1 FROM TAVRO_COOP.PROPRIEDADE_RURAL WHERE ID_PROPRIEDADE_RURAL = :id"));
    q.ParamByName(QStringLiteral("id")).SetAsFloat(id);
    q.Open();
    if (q.IsEmpty())
        throw Exception(QStringLiteral("%1 names no rural property: %2").arg(name, value));
    return id;
}

}  // namespace tavro::host
