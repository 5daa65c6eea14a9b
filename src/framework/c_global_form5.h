#pragma once
// TF_Global_Form5: a window with the system's white tool bar; TF_Single_Form5 (c_form5.h) adds the
// exit button.

#include "platform/ui/forms.h"

class QVBoxLayout;

class TF_Global_Form5 : public tavro::ui::TForm {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* owner = nullptr);

    QWidget* Panel_ToolBar = nullptr;
    QWidget* ToolBar1 = nullptr;
    QWidget* Panel_Separator_1 = nullptr;
    // The form's layout: the tool bar first, heirs add their controls after it.
    QVBoxLayout* FormLayout = nullptr;
};
