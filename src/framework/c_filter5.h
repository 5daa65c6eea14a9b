#pragma once
// TFilter5: an OK/cancel dialog whose buttons first take the focus away from the focused control
// (so that an edit hands its text over) and then end the modal show with accept or cancel.

#include "platform/ui/forms.h"

class QToolButton;
class QVBoxLayout;

class TFilter5 : public tavro::ui::TForm {
    Q_OBJECT
public:
    explicit TFilter5(QWidget* owner = nullptr);

    QWidget* ToolBar1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;  // "&OK"
    QToolButton* SpeedButton1 = nullptr;  // "&Cancela"
    QVBoxLayout* FormLayout = nullptr;

    virtual void SpeedButton2Click(QObject* sender);
    virtual void SpeedButton1Click(QObject* sender);
    void FormKeyPress(QObject* sender, QChar& key) override;
};
