#pragma once
// The frame of the agent screen's row dialogs that save their row themselves and open with the
// focus on their first code: after a save the agent's list is reopened (Reabre).

#include "entities/kit/dialogo_linha.h"
#include "platform/ui/dbcontrols.h"

class TDialogoAgente : public TDialogoLinha<TF_DetailGrid2> {
public:
    explicit TDialogoAgente(QWidget* owner) : TDialogoLinha(owner, TGravacaoLinha::PeloDialogo) {}

    void FormShow(QObject* sender) override
    {
        FirstTabField = DBEdit1;
        TDialogoLinha::FormShow(sender);
        if (DBEdit1->isVisible() && DBEdit1->isEnabled())
            DBEdit1->setFocus();
    }

    void B_GravaClick(QObject* sender) override
    {
        TDialogoLinha::B_GravaClick(sender);
        Reabre();
    }

    tavro::ui::TDBEdit* DBEdit1 = nullptr;

protected:
    // The agent's list again after a save.
    virtual void Reabre() = 0;
};
