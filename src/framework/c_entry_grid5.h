#pragma once
// TF_EntryGrid5: the browse screen of the later generation: its own cached-update MainTable, the
// criteria-grid filter (TF_FiltroGlobal2) whose rows it keeps between filters, button states after
// every open, post and delete, the listing and the title-click sorts.

#include "framework/entry_grid_base.h"

class TDataSet;
class TDataSource;
class TF_FiltroGlobal2;
class TUpdateSQL;

namespace tavro::framework {
class TColumn;
}
namespace tavro::ui {
class TColumn;
}

class TF_EntryGrid5 : public TEntryGridBase {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QWidget* owner = nullptr);

    TQuery* MainTable = nullptr;
    TDataSource* DS_MainTable = nullptr;
    TUpdateSQL* UPD_MainTable = nullptr;
    TQuery* Q_Criterio_Filtro2 = nullptr;
    TUpdateSQL* Upd_Criterio = nullptr;

    bool NoInsert() const { return NO_Insert; }
    bool NoUpdate() const { return NO_Update; }
    bool NoDelete() const { return NO_Delete; }

    void Ativa_Desativa_Botoes();

    void B_FiltroClick(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormDestroy(QObject* sender) override;
    void FormClose(QObject* sender, tavro::ui::TCloseAction& action) override;
    void FormKeyPress(QObject* sender, QChar& key) override;
    virtual void B_LocalizaClick(QObject* sender);
    virtual void MainTableAfterDelete(TDataSet* dataSet);
    virtual void MainTableAfterPost(TDataSet* dataSet);
    virtual void MainTableAfterOpen(TDataSet* dataSet);
    // Title click of the heirs' standard grids (ascending).
    virtual void CliqueTitulo(tavro::framework::TDBGrid* grid, tavro::framework::TColumn* column);
    // Header click of the heirs' table views: the direction the view's column shows after the click.
    virtual void CliqueTituloCxGrid(tavro::ui::TDBGrid* pGrid, tavro::ui::TColumn* column);

    TF_FiltroGlobal2* FiltroAberto() const { return F_FiltroGlobal2; }

protected:
    QString TituloListagem() const override { return QStringLiteral("Listagem "); }

private:
    TF_FiltroGlobal2* F_FiltroGlobal2 = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};
