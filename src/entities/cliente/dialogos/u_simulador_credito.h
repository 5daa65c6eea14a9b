#pragma once
// TF_Simulador_Credito: sizes a credit request against a crop given as guarantee. The requested
// value, the crop and the base date give a quantity of the crop's unit (the agricultural schema's
// conversion), and the quantity gives hectares and kilograms. The caller sets valor, shows the
// dialog and reads valor back after OK.

#include "framework/c_filter.h"

class QDateEdit;
class QLabel;
class QToolButton;

namespace tavro::ui {
class TEdit;
class TNumEdit;
}  // namespace tavro::ui

class TF_Simulador_Credito : public TFilter {
    Q_OBJECT
    // Callers that open the simulator by class reach valor as the property "valor".
    Q_PROPERTY(double valor MEMBER valor)
public:
    explicit TF_Simulador_Credito(QWidget* owner = nullptr);

    double valor = 0;

    tavro::ui::TNumEdit* edValor = nullptr;
    tavro::ui::TEdit* edCultura = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QLabel* lbCultura = nullptr;
    QDateEdit* edDataBase = nullptr;
    tavro::ui::TNumEdit* edQuantidade = nullptr;
    QLabel* lbUnidade = nullptr;
    tavro::ui::TNumEdit* edQuantidadeHA = nullptr;
    tavro::ui::TNumEdit* edQuantidadeKG = nullptr;

    void FormShow(QObject* sender) override;
    void B_OKClick(QObject* sender) override;
    virtual void edCulturaExit(QObject* sender);
    virtual void edDataBaseExit(QObject* sender);
    virtual void edQuantidadeExit(QObject* sender);
    virtual void SpeedButton1Click(QObject* sender);
    virtual void edCulturaKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);

private:
    void CalculaQuantidade();
    void CalculaConversao();
    double cultura() const;
};
