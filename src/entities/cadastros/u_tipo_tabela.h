#pragma once
// TF_Tipo_Tabela: the registry of price-table types (TAVRO_VEN.TIPO_TABELA) and its detail.

#include "framework/c_detail_grid2.h"
#include "framework/c_entry_grid2.h"

class TDataSet;
class TDataSource;
class TUpdateSQL;

namespace tavro::framework {
class TDBGrid;
}
namespace tavro::ui {
class TDBCheckBox;
class TDBEdit;
class TDBText;
}  // namespace tavro::ui

class TF_Tipo_Tabela_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Tipo_Tabela_Detalhe(QWidget* owner, TDataSource* source);

    tavro::ui::TDBText* DBText1 = nullptr;
    tavro::ui::TDBEdit* DBEdit1 = nullptr;
    tavro::ui::TDBCheckBox* DBCheckBox1 = nullptr;
    tavro::ui::TDBCheckBox* DBCheckBox3 = nullptr;
    tavro::ui::TDBCheckBox* chk_tabelaCusto = nullptr;
    tavro::ui::TDBCheckBox* ckbCampanhaVenda = nullptr;
    tavro::ui::TDBCheckBox* ckbTabelaVenda = nullptr;
};

class TF_Tipo_Tabela : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Tipo_Tabela(QWidget* owner = nullptr);

    TQuery* Q_Tipo_Tabela = nullptr;
    TUpdateSQL* Upd_Tipo_Tabela = nullptr;
    TDataSource* DS_Tipo_Tabela = nullptr;
    tavro::framework::TDBGrid* DBGrid1 = nullptr;
    // The detail of the running new, alter or delete call (tests reach it while it is shown).
    TF_Tipo_Tabela_Detalhe* Detalhe = nullptr;

    void FormCreate(QObject* sender) override;
    virtual void B_NovoClick(QObject* sender);
    void B_AlteraClick(QObject* sender) override { B_NovoClick(sender); }
    void B_ExcluiClick(QObject* sender) override { B_NovoClick(sender); }
    void B_PrintClick(QObject* sender) override;
    virtual void Q_Tipo_TabelaAfterInsert(TDataSet* dataSet);
    virtual void Q_Tipo_TabelaBeforePost(TDataSet* dataSet);
};

// "Sim" for a flag other than 0, "Não" for 0.
QString SimNao(const QVariant& flag);
