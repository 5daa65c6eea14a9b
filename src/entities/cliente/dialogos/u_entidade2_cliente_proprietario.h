#pragma once
// TF_Entidade2_Cliente_Proprietario: one owner of the customer; percentual keeps the last
// percentage typed, for the customer screen's total of the owners.

#include "entities/kit/dialogo_linha.h"

class TF_Entidade2_Cliente_Proprietario : public TDialogoLinha<TF_DetailGrid2> {
    Q_OBJECT
    // The owners' list reads the last percentage as the property "percentual".
    Q_PROPERTY(double percentual MEMBER percentual)
public:
    explicit TF_Entidade2_Cliente_Proprietario(QWidget* owner = nullptr);

    void FormShow(QObject* sender) override;

    tavro::ui::TDBEdit* DBEdit4 = nullptr;  // the CPF
    tavro::ui::TDBEdit* DBEdit3 = nullptr;
    double percentual = 0;
};
