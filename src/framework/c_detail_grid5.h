#pragma once
// TF_DetailGrid5: the detail screen of the later generation (see detail_grid_base.h), with the
// title-click sort of its heirs' grids.

#include "framework/detail_grid_base.h"

namespace tavro::framework {
class TDBGrid;
}

class TF_DetailGrid5 : public TDetailGridBase {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget* owner = nullptr) : TDetailGridBase(owner, 5) {}

    // Asks the delete question when Pergunta, otherwise takes Retorno as the answer (6 = yes).
    void ExcluiRegistro(TQuery* MTable, bool Pergunta, int Retorno);
    // Orders the grid's query by the clicked column through the clause markers.
    void CliqueTitulo(tavro::framework::TDBGrid* grid, tavro::framework::TColumn* column);
};
