#pragma once
// Listings of a grid: one column head and one data text per grid column, on the page frame of the
// reports, turning the page to landscape when the columns do not fit in portrait.

#include "framework/u_relatorio_default.h"

#include <memory>

namespace tavro::framework {
class TDBGrid;
}
namespace tavro::ui {
class TDBGrid;
}

class TF_Listagem : public TF_Relatorio_Default {
    Q_OBJECT
public:
    explicit TF_Listagem(QObject* owner = nullptr);
    // The visible columns of the grid, aligned as the grid shows them.
    void CriaRelatorio(tavro::framework::TDBGrid* Grid);
};

class TF_Listagem5 : public TF_Relatorio_Default5 {
    Q_OBJECT
public:
    explicit TF_Listagem5(QObject* owner = nullptr);
    // Every column of the grid, numbers to the right.
    void CriaRelatorio(tavro::framework::TDBGrid* Grid);
    // Every column of a table view.
    void CriaRelatorio(tavro::ui::TDBGrid* cxGridTV);
    // The visible columns of a banded view.
    void CriaRelatorioBanded(tavro::ui::TDBGrid* cxGridBDTV);
};

// Adds one column to a listing: the head and the data text side by side after the last one,
// turning the page (and moving the footer) once when it does not fit in portrait; a column that
// does not fit even in landscape is left out. True when the column was placed.
bool AdicionaColunaListagem(TRelatorioBase& report, const QString& caption, const QString& fieldName, int width,
                            Qt::Alignment titleAlignment, Qt::Alignment dataAlignment);

// Builds the listing of a grid, titles it and shows its preview.
template <class Listagem, class GridType> void ImprimeListagem(GridType* grid, const QString& titulo)
{
    auto listagem = std::make_unique<Listagem>();
    listagem->CriaRelatorio(grid);
    listagem->QRLabel1 = titulo;
    listagem->Preview();
}
