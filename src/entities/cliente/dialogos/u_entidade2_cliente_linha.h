#pragma once
// TF_Entidade2_ClienteLinha: one product line of the customer open on the customer screen (the
// production age it accepts) and the SIF establishments whose goods of that line it refuses.

#include "entities/kit/dialogo_linha.h"

class QToolButton;
class TF_Entidade2_Cliente;

namespace tavro::ui {
class TDBEdit;
class TDBGrid;
class TDBText;
}  // namespace tavro::ui

class TF_Entidade2_ClienteLinha : public TDialogoLinha<TF_DetailGrid5> {
    Q_OBJECT
public:
    explicit TF_Entidade2_ClienteLinha(QWidget* owner = nullptr);

    tavro::ui::TDBEdit* dbCodigoLinha = nullptr;
    QToolButton* psqLinha = nullptr;
    tavro::ui::TDBText* DBText1 = nullptr;  // the line's description
    tavro::ui::TDBEdit* dbLimiteProducao = nullptr;
    tavro::ui::TDBGrid* cxGrid = nullptr;
    QToolButton* b_addRestricao = nullptr;
    QToolButton* b_ExcluiRestricao = nullptr;

    void FormShow(QObject* sender) override;
    virtual void dbCodigoLinhaExit(QObject* sender);
    virtual void dbCodigoLinhaKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    virtual void psqLinhaClick(QObject* sender);
    virtual void b_addRestricaoClick(QObject* sender);
    virtual void b_ExcluiRestricaoClick(QObject* sender);

private:
    // Saves a line row being edited through the base screen and puts it back into edit.
    void GravaLinhaPendente();
    TF_Entidade2_Cliente* m_cliente = nullptr;
};
