#include "framework/direitos.h"

#include "platform/db/query.h"

namespace tavro::framework {

TDireitos LeDireitos()
{
    TQuery query;
    query.SetDatabaseName(QStringLiteral("Data_Base"));
    query.SQL().SetText(
        QStringLiteral("SELECT NVL(pkg_tavro.get_NO_INSERT(),0) NO_INSERT, NVL(pkg_tavro.get_NO_UPDATE(),0) NO_UPDATE, "
                       "NVL(pkg_tavro.get_NO_DELETE(),0) NO_DELETE from DUAL"));
    query.Open();
    TDireitos d;
    d.NO_Insert = query.FieldByName(QStringLiteral("NO_INSERT"))->AsInteger() == 1;
    d.NO_Update = query.FieldByName(QStringLiteral("NO_UPDATE"))->AsInteger() == 1;
    d.NO_Delete = query.FieldByName(QStringLiteral("NO_DELETE"))->AsInteger() == 1;
    return d;
}

}  // namespace tavro::framework
