#pragma once
// TF_FiltroGlobal2: the criteria-grid filter of the generation 5 browse screens. Each criterion row
// is connector, column, operator and one or two values; the rows become the WHERE clause at the
// statement's WHERE marker, every value a bound parameter, checked before the query reopens.

#include "platform/db/params.h"
#include "platform/ui/forms.h"

#include <QStringList>

class QLabel;
class QToolButton;
class TDataSet;
class TDataSource;
class TStrings;
class TQuery;
class TUpdateSQL;

namespace tavro::ui {
class TDBGrid;
}

// Names of the parameters that carry the criterion values: FILTRO_1, FILTRO_2, ...
QString NomeParametroFiltro(int n);

class TF_FiltroGlobal2 : public tavro::ui::TForm {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(QWidget* owner = nullptr);

    QToolButton* B_OK = nullptr;
    QToolButton* B_Cancela = nullptr;
    QToolButton* Inserir = nullptr;  // DBNavigator1: insert and delete
    QToolButton* Excluir = nullptr;
    // One row per criterion: connector, column and operator chosen from lists, then the values.
    tavro::ui::TDBGrid* DBCtrlGrid1 = nullptr;
    TQuery* Q_Criterio = nullptr;
    TUpdateSQL* Upd_Criterio = nullptr;
    TDataSource* DS_Criterio = nullptr;
    TQuery* QryTeste = nullptr;
    QStringList DBComboBox1;  // the query's column names
    static QStringList Operadores();

    bool OK = false;

    // Shows the dialog; on accept rewrites and reopens MTable when the criterion passes the check.
    void Filtro(TQuery& MTable);

    virtual void B_OK1Click(QObject* sender);
    virtual void B_Cancela1Click(QObject* sender);
    virtual void Q_CriterioAfterInsert(TDataSet* dataSet);
    virtual void DBComboBox2Change(QObject* sender);

private:
    // The criterion lines and their values; false after a bad date (already reported).
    void MontaCriterio(TQuery& mTable, TStrings& sql, TParams& valores);
    bool TestaCriterio(const TStrings& sql, const TParams& valores, bool comCriterio);

    TParams ParametersValues;
    QString CampoDefault;
};

// Shared with TF_EntryGrid5: the statement and update object of an in-memory criteria table.
void PreparaTabelaCriterio(TQuery* query, TUpdateSQL* update);
// Empties dest and appends a copy of every row of source, fields by position.
void CopiaRegistros(TDataSet* dest, TDataSet* source);
