#pragma once
// TF_Entidade2_Detalhe_Funcionario_Empresa: the entity's employments, one line per company, shown by
// the entity detail screen before the employee screen when the payroll is in use; from it the user
// opens the employee screen for a new employment or for the chosen company.

#include "framework/c_entry_grid5.h"

namespace tavro::ui {
class TDBGrid;
}  // namespace tavro::ui

class TF_Entidade2_Detalhe_Funcionario_Empresa : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_Entidade2_Detalhe_Funcionario_Empresa(QWidget* owner = nullptr);

    tavro::ui::TDBGrid* cxGrid1 = nullptr;

    void FormShow(QObject* sender) override;
    // A new employment: the employee screen on a company without rows.
    virtual void B_NovoClick(QObject* sender);
    // The employee screen in edit on the current line's registration number and company.
    void B_AlteraClick(QObject* sender) override;
};
