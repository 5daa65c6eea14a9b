#pragma once
// TDetail_Form: an OK/cancel dialog whose OK belongs to the heir.

#include "platform/ui/forms.h"

class QToolButton;
class QVBoxLayout;

class TDetail_Form : public tavro::ui::TForm {
    Q_OBJECT
public:
    explicit TDetail_Form(QWidget* owner = nullptr);

    QWidget* ToolBar1 = nullptr;
    QToolButton* B_OK = nullptr;
    QToolButton* B_Sair = nullptr;
    QVBoxLayout* FormLayout = nullptr;

    virtual void B_SairClick(QObject* sender);
};
