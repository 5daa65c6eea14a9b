#pragma once
// TF_Entidade2ClienteContaCategoria: one ledger account of the customer per order category (and
// optionally company): active leaf accounts open to customers of the row's company or of the
// company it is a branch of.

#include "entities/kit/dialogo_linha.h"

class QToolButton;

namespace tavro::ui {
class TDBEdit;
}

class TF_Entidade2ClienteContaCategoria : public TDialogoLinha<TF_DetailGrid5> {
    Q_OBJECT
public:
    explicit TF_Entidade2ClienteContaCategoria(QWidget* owner = nullptr);
    ~TF_Entidade2ClienteContaCategoria() override;

    tavro::ui::TDBEdit* DBEdit1 = nullptr;  // category
    tavro::ui::TDBEdit* DBEdit2 = nullptr;  // account number
    tavro::ui::TDBEdit* DBEdit3 = nullptr;  // history code
    tavro::ui::TDBEdit* DBEdit4 = nullptr;  // company
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* b_pesquisaEmpresa = nullptr;

    // The row's company, or the session's when the row has none.
    double Empresa() const;
    // Informs when no usable customer account is set up (of the company when one is typed).
    void VerificaContasCliente();
    virtual void DBEdit2Exit(QObject* sender);
};

// Informs when no active leaf account open to customers is set up (of the company, when not null).
void VerificaContasCliente(const QVariant& empresa);

extern TF_Entidade2ClienteContaCategoria* F_Entidade2ClienteContaCategoria;
