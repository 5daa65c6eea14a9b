#pragma once
// TF_EntryGrid2: the browse screen of the standard grids' generation: rights and buttons, the
// criterion filter (TF_FiltroGlobal), the listing, the title-click sort with direction, and the
// refresh of the current row from the database.

#include "framework/c_filtro_global.h"
#include "framework/entry_grid_base.h"

namespace tavro::framework {
class TColumn;
}

class TF_EntryGrid2 : public TEntryGridBase {
    Q_OBJECT
public:
    explicit TF_EntryGrid2(QWidget* owner = nullptr);
    ~TF_EntryGrid2() override;

    QString SQL_INICIAL_Filtro;
    TCriterioFiltro ULTIMO_CRITERIO_Filtro;
    QString ULTIMO_ORDER_BY_Filtro;
    QString ULTIMA_CONDICAO_EXTRA;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    TQuery* MainTableFiltro = nullptr;
    TQuery* MainTable = nullptr;  // set by the heir in its FormCreate

    void SetMaintableFiltro(TQuery* Query) { MainTableFiltro = Query; }
    QString GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro.Sql; }
    QString GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }
    // Reads the current row of MainTable again from the database by its unique key column.
    void AtualizaValueFields(const QString& pChaveUnica);
    // Applies a condition of the heir's own on top of the user's last criterion.
    void AplicaFiltro(const QString& Condicao);

    void B_FiltroClick(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormDestroy(QObject* sender) override;
    void FormKeyPress(QObject* sender, QChar& key) override;
    // Title click of the heirs' grids: ascending, then descending on the next click.
    virtual void OnCliqueTitulo(tavro::framework::TDBGrid* grid, tavro::framework::TColumn* column);

protected:
    QString TituloListagem() const override { return QStringLiteral("Listagem "); }

private:
    void filtra(bool oculto, const QString* condicao);
};
