#include "framework/c_global_form5.h"

#include "framework/fw_controls.h"

#include <QBoxLayout>

using namespace tavro::framework;

TF_Global_Form5::TF_Global_Form5(QWidget* owner) : TForm(owner)
{
    FormLayout = PreparaForm(this, "F_Global_Form5", QStringLiteral("<Inserir um Título>"), 398, 210);
    ToolBar1 = NovoPainelToolBar(this, FormLayout);
    Panel_ToolBar = ToolBar1->parentWidget();
    Panel_Separator_1 = new QWidget(ToolBar1);
    Panel_Separator_1->setObjectName(QStringLiteral("Panel_Separator_1"));
    Panel_Separator_1->setFixedWidth(4);
    ToolBar1->layout()->addWidget(Panel_Separator_1);
}
