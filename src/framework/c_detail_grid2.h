#pragma once
// TF_DetailGrid2: the detail screen of the standard grids' generation (see detail_grid_base.h).

#include "framework/detail_grid_base.h"

class TF_DetailGrid2 : public TDetailGridBase {
    Q_OBJECT
public:
    explicit TF_DetailGrid2(QWidget* owner = nullptr) : TDetailGridBase(owner, 2) {}

    // Asks "Deseja excluir registro?" and on yes deletes the current row in a transaction.
    void ExcluiRegistro(TQuery* MTable);
};
