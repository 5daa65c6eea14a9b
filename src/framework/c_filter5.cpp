#include "framework/c_filter5.h"

#include "framework/fw_controls.h"

#include <QToolButton>

using namespace tavro;
using namespace tavro::framework;

TFilter5::TFilter5(QWidget* owner) : TForm(owner)
{
    FormLayout = PreparaForm(this, "Filter5", QStringLiteral("Filter5"), 405, 187);
    SetKeyPreview(true);
    ToolBar1 = NovoPainelToolBar(this, FormLayout);
    SpeedButton2 = NovoSpeedButton(ToolBar1, "SpeedButton2", QStringLiteral("&OK"));
    SpeedButton1 = NovoSpeedButton(ToolBar1, "SpeedButton1", QStringLiteral("&Cancela"));
    FechaToolBar(ToolBar1);
    ui::on(SpeedButton2, &QToolButton::clicked, this, [this](bool) { SpeedButton2Click(SpeedButton2); });
    ui::on(SpeedButton1, &QToolButton::clicked, this, [this](bool) { SpeedButton1Click(SpeedButton1); });
}

void TFilter5::SpeedButton2Click(QObject*)
{
    ui::TakeFocusAway(this);
    SetModalResult(ui::mrOk);
}

void TFilter5::SpeedButton1Click(QObject*)
{
    ui::TakeFocusAway(this);
    SetModalResult(ui::mrCancel);
}

void TFilter5::FormKeyPress(QObject*, QChar& key)
{
    ui::EnterKeyRuleB(this, key);
}
