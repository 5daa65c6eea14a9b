/*
 * Declares two forms, a list with its own query, update statements, data source and grid, and the
 * detail that works on one row. The detail holds no query: it is handed a data source when built,
 * and the list keeps a pointer to it in Detalhe. The list also declares handlers for a row being
 * inserted and about to be posted, so rules for new and changed rows belong there and not in the
 * detail.
 */
#pragma once
// TF_Unidade_Medida: the registry of units of measure (TAVRO_MAT.UNIDADE_MEDIDA), each linked to at
// most one unit of the CT-e code list, and its detail.

#include "framework/c_detail_grid2.h"
#include "framework/c_entry_grid2.h"

class QToolButton;
class TDataSet;
class TDataSource;
class TUpdateSQL;

namespace tavro::framework {
class TDBGrid;
}
namespace tavro::ui {
class TDBEdit;
class TDBRadioGroup;
class TDBText;
}  // namespace tavro::ui

class TF_Unidade_Medida_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Unidade_Medida_Detalhe(QWidget* owner, TDataSource* source);

    // The control pointers start null and must be assigned before any handler uses them.
    tavro::ui::TDBEdit* DBEdit2 = nullptr;
    tavro::ui::TDBEdit* DBEdit3 = nullptr;
    tavro::ui::TDBRadioGroup* cxDBRadioGroup1 = nullptr;
    tavro::ui::TDBEdit* DBUnidMedCte = nullptr;
    QToolButton* b_unidadeCTE = nullptr;
    tavro::ui::TDBText* DBTextUnidadeCte = nullptr;

    void FormShow(QObject* sender) override;
    virtual void DBUnidMedCteExit(QObject* sender);
};

class TF_Unidade_Medida : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Unidade_Medida(QWidget* owner = nullptr);
    ~TF_Unidade_Medida() override;

    TQuery* Query1 = nullptr;
    TUpdateSQL* UpdateSQL1 = nullptr;
    TDataSource* DataSource1 = nullptr;
    tavro::framework::TDBGrid* DBGrid1 = nullptr;
    TF_Unidade_Medida_Detalhe* Detalhe = nullptr;

    void FormCreate(QObject* sender) override;
    void FormDestroy(QObject* sender) override;
    virtual void B_NovoClick(QObject* sender);
    void B_AlteraClick(QObject* sender) override;
    void B_ExcluiClick(QObject* sender) override;
    void B_PrintClick(QObject* sender) override;
    virtual void DBGrid1DblClick(QObject* sender);
    virtual void Query1AfterInsert(TDataSet* dataSet);
    virtual void Query1BeforePost(TDataSet* dataSet);
};

// A global pointer kept apart from the list's Detalhe member; this header only declares it.
extern TF_Unidade_Medida_Detalhe* F_Unidade_Medida_Detalhe;
