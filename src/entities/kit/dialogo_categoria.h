#pragma once
// The order-category dialog of a role screen's category list (heir of TF_DetailGrid5, the base
// save): the category code with its lookup (F3 while the button is enabled) and description, and
// the default box. The lookup offers the active categories not yet linked to the role's code
// (bound from the row); the exit fills the description of an active category (empty otherwise).

#include "framework/c_detail_grid5.h"

#include <QString>

class QToolButton;
class TDataSource;

namespace tavro::ui {
class TDBCheckBox;
class TDBEdit;
}  // namespace tavro::ui

namespace tavro::entities {

struct TNomesCategoria {
    const char* formulario;  // the form's object name
    QString titulo;
    const char* edit;    // the code edit's object name
    QString rotulo;      // its caption
    const char* caixa;   // the default box's object name
    const char* tabela;  // the link table
    const char* chave;   // the role's code in the row and in the link table
};

class TDialogoCategoria : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TDialogoCategoria(QWidget* owner, const TNomesCategoria& nomes);

    void FormShow(QObject* sender) override;

    TDataSource* Fonte = nullptr;
    tavro::ui::TDBEdit* Codigo = nullptr;
    QToolButton* psqCategoria = nullptr;
    tavro::ui::TDBCheckBox* Padrao = nullptr;

private:
    bool editando() const;
    void psqCategoriaClick();
    void CodigoExit();

    TNomesCategoria m_nomes;
};

}  // namespace tavro::entities
