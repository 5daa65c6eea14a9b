#pragma once
// TF_Entidade2_Cliente_Agente: one sales-agent link of the customer open on the customer screen,
// with its visiting plan: the agent must serve the customer's sales region and not be blocked, the
// visit days follow the periodicity, and a link removed before comes back instead of a second one.

#include "entities/kit/dialogo_linha.h"

class QLabel;
class QToolButton;
class TF_Entidade2_Cliente;

namespace tavro::ui {
class TDBComboBox;
class TDBEdit;
class TDBRadioGroup;
class TDBText;
}  // namespace tavro::ui

class TF_Entidade2_Cliente_Agente : public TDialogoLinha<TF_DetailGrid2> {
    Q_OBJECT
public:
    explicit TF_Entidade2_Cliente_Agente(QWidget* owner = nullptr);

    tavro::ui::TDBEdit* DBEdit1 = nullptr;  // agent code
    QToolButton* b_agente = nullptr;
    tavro::ui::TDBText* DBText1 = nullptr;  // agent's trade name
    tavro::ui::TDBEdit* DBEdit2 = nullptr;
    tavro::ui::TDBEdit* DBEdit3 = nullptr;
    tavro::ui::TDBEdit* DBEdit4 = nullptr;
    tavro::ui::TDBEdit* DBEdit5 = nullptr;
    tavro::ui::TDBRadioGroup* AdrockDBRadioGroup1 = nullptr;
    tavro::ui::TDBComboBox* DBComboBox1 = nullptr;
    tavro::ui::TDBComboBox* DBComboBoxDias2 = nullptr;
    tavro::ui::TDBComboBox* DBComboBoxDiaMes = nullptr;
    QLabel* Label7 = nullptr;      // "Dia Semana"
    QLabel* LBL_DiaMes = nullptr;  // "Dia do Mês"

    void FormShow(QObject* sender) override;
    void FormActivate(QObject* sender) override;
    void FormClose(QObject* sender, tavro::ui::TCloseAction& action) override;
    void B_GravaClick(QObject* sender) override;
    void B_NovoClick(QObject* sender) override;
    virtual void b_agenteClick(QObject* sender);
    virtual void DBEdit1Exit(QObject* sender);
    virtual void DBEdit1KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    virtual void AdrockDBRadioGroup1Click(QObject* sender);
    // Keeps the visit days the periodicity uses, in the row and in the stored link.
    void ValidaVisita();
    void LimpaDadosVisita(const QVariant& D1, const QVariant& D2, const QVariant& DM);

private:
    bool AgenteBloqueado();
    // The customer screen's reactivation of a removed link of this customer and agent.
    bool Reativa();
    TF_Entidade2_Cliente* cliente() const;
    bool m_reativou = false;
};
