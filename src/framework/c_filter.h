#pragma once
// TFilter: an OK/cancel dialog (both buttons close it; heirs that report an accept declare their
// own B_OKClick), with the Enter key moving to the next control.

#include "platform/ui/forms.h"

class QToolButton;
class QVBoxLayout;

class TFilter : public tavro::ui::TForm {
    Q_OBJECT
public:
    explicit TFilter(QWidget* owner = nullptr);

    QWidget* ToolBar1 = nullptr;
    QToolButton* B_OK = nullptr;
    QToolButton* B_Cancela = nullptr;
    QVBoxLayout* FormLayout = nullptr;

    virtual void B_OKClick(QObject* sender);
    virtual void B_CancelaClick(QObject* sender);
    void FormKeyPress(QObject* sender, QChar& key) override;
};
