#pragma once
// The clause markers of the statements that the lookup, filter and browse screens rewrite, and the
// title-click orderings built on them.

#include <QString>

class TDataSet;
class TQuery;
class TStrings;

namespace tavro::framework {

inline const QString kMarcadorWhere = QStringLiteral("/* Clausula WHERE */");
inline const QString kMarcadorOrderBy = QStringLiteral("/* Clausula ORDER BY */");
inline const QString kOrdemAsc = QStringLiteral(" ASC /* ORDER ASC */");
inline const QString kOrdemDesc = QStringLiteral(" DESC /* ORDER DESC */");

// Last line holding marker (case-sensitive); -1 when none or when only line 0 holds it.
int LinhaMarcador(const TStrings& sql, const QString& marker);

// The name between double quotes, inner double quotes doubled.
QString Aspas(const QString& name);

// The column name to write in SQL for a result column named name: the server's own name of the
// dataset's field when the dataset knows it; otherwise a name in upper case is taken as folded by
// the server (lower case), any other as it stands.
QString NomeColunaSql(const TDataSet* dataSet, const QString& name);
// Aspas(NomeColunaSql(dataSet, name)).
QString ColunaSql(const TDataSet* dataSet, const QString& name);

// Replaces the ordering after the last ORDER BY marker by "ORDER BY <column>" + suffix; with
// wrapWhere, appends the WHERE marker first when the statement has none. Always reopens.
void OrdenaPorMarcador(TQuery& query, const QString& column, const QString& suffix, bool wrapWhere);

class TDBGrid;
class TColumn;

// The title click of the later generation's grids: the ordering after the markers, always
// ascending (the WHERE marker is added when missing). Hourglass while it works.
void CliqueTitulo(TDBGrid* grid, TColumn* column);

}  // namespace tavro::framework
