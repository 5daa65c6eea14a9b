#pragma once
// TF_Entidade2_Cliente_Documento_Credito: one document of the customer's credit analysis: its kind,
// one of the customer's registration type that the customer does not have yet, and its due date
// set when it is first saved.

#include "entities/kit/dialogo_linha.h"

class QToolButton;

namespace tavro::ui {
class TDBEdit;
class TDBText;
}  // namespace tavro::ui

class TF_Entidade2_Cliente_Documento_Credito : public TDialogoLinha<TF_DetailGrid2> {
    Q_OBJECT
public:
    explicit TF_Entidade2_Cliente_Documento_Credito(QWidget* owner = nullptr);
    ~TF_Entidade2_Cliente_Documento_Credito() override;

    tavro::ui::TDBEdit* DBEdit1 = nullptr;  // ID_TIPO_CADASTRO_DOCUMENTO
    QToolButton* b_documento = nullptr;
    tavro::ui::TDBText* DBText1 = nullptr;  // DESCRICAO

    void FormShow(QObject* sender) override;
    virtual void b_documentoClick(QObject* sender);
    virtual void DBEdit1Exit(QObject* sender);
    void B_GravaClick(QObject* sender) override;
};

extern TF_Entidade2_Cliente_Documento_Credito* F_Entidade2_Cliente_Documento_Credito;
