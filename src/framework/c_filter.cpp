#include "framework/c_filter.h"

#include "framework/fw_controls.h"

#include <QToolButton>

using namespace tavro;
using namespace tavro::framework;

TFilter::TFilter(QWidget* owner) : TForm(owner)
{
    FormLayout = PreparaForm(this, "Filter", QStringLiteral("Filter"), 356, 148);
    SetKeyPreview(true);
    ToolBar1 = NovoPainelToolBar(this, FormLayout);
    B_OK = NovoSpeedButton(ToolBar1, "B_OK", QStringLiteral("&OK"));
    B_Cancela = NovoSpeedButton(ToolBar1, "B_Cancela", QStringLiteral("&Cancela"));
    FechaToolBar(ToolBar1);
    ui::on(B_OK, &QToolButton::clicked, this, [this](bool) { B_OKClick(B_OK); });
    ui::on(B_Cancela, &QToolButton::clicked, this, [this](bool) { B_CancelaClick(B_Cancela); });
}

void TFilter::B_OKClick(QObject*)
{
    Close();
}

void TFilter::B_CancelaClick(QObject*)
{
    Close();
}

void TFilter::FormKeyPress(QObject*, QChar& key)
{
    ui::EnterKeyRuleA(this, key);
}
