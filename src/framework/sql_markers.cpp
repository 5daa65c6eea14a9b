#include "framework/sql_markers.h"

#include "framework/db_grid.h"
#include "platform/db/dataset.h"
#include "platform/ui/forms.h"
#include "platform/db/query.h"
#include "platform/db/strings.h"

namespace tavro::framework {

int LinhaMarcador(const TStrings& sql, const QString& marker)
{
    const int line = sql.IndexOfMarker(marker);
    return line > 0 ? line : -1;
}

QString Aspas(const QString& name)
{
    QString inner = name;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString NomeColunaSql(const TDataSet* dataSet, const QString& name)
{
    if (dataSet) {
        if (TField* field = dataSet->FindField(name))
            return field->Origin().isEmpty() ? field->FieldName() : field->Origin();
    }
    return name == name.toUpper() ? name.toLower() : name;
}

QString ColunaSql(const TDataSet* dataSet, const QString& name)
{
    return Aspas(NomeColunaSql(dataSet, name));
}

void OrdenaPorMarcador(TQuery& query, const QString& column, const QString& suffix, bool wrapWhere)
{
    TStrings sql = query.SQL();
    const bool hasWhere = LinhaMarcador(sql, kMarcadorWhere) >= 0;
    const int order = LinhaMarcador(sql, kMarcadorOrderBy);
    if (order >= 0) {
        while (sql.Count() > order)
            sql.Delete(sql.Count() - 1);
    }
    if (wrapWhere && !hasWhere)
        sql.Add(kMarcadorWhere);
    sql.Add(kMarcadorOrderBy);
    sql.Add(QStringLiteral("ORDER BY ") + column + suffix);
    query.Close();
    query.SQL().Assign(sql);
    query.Open();
}

void CliqueTitulo(TDBGrid* grid, TColumn* column)
{
    auto* query = grid ? qobject_cast<TQuery*>(grid->DataSet()) : nullptr;
    if (!query || !column)
        return;
    ui::HourGlass hourGlass;
    OrdenaPorMarcador(*query, ColunaSql(query, column->FieldName), QString(), true);
}

}  // namespace tavro::framework
