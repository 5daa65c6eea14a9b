#include "framework/c_detail_form.h"

#include "framework/fw_controls.h"

#include <QToolButton>

using namespace tavro;
using namespace tavro::framework;

TDetail_Form::TDetail_Form(QWidget* owner) : TForm(owner)
{
    FormLayout = PreparaForm(this, "Detail_Form", QStringLiteral("Detail_Form"), 474, 257);
    ToolBar1 = NovoPainelToolBar(this, FormLayout);
    B_OK = NovoSpeedButton(ToolBar1, "B_OK", QStringLiteral("&OK"), QStringLiteral("Grava e insere um novo registro"));
    B_Sair = NovoSpeedButton(ToolBar1, "B_Sair", QStringLiteral("&Cancela"), QStringLiteral("Fechar a tela"));
    FechaToolBar(ToolBar1);
    ui::on(B_Sair, &QToolButton::clicked, this, [this](bool) { B_SairClick(B_Sair); });
}

void TDetail_Form::B_SairClick(QObject*)
{
    Close();
}
