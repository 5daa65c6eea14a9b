#pragma once
// TF_Single_Form5: a single window with an exit button and the Enter key moving to the next control.

#include "framework/c_global_form5.h"

class QAction;
class QMenu;
class QToolButton;

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* owner = nullptr);

    QToolButton* B_Sair = nullptr;
    QMenu* PopupMenu3 = nullptr;
    QAction* Sair1 = nullptr;

    virtual void B_SairClick(QObject* sender);
    virtual void Sair1Click(QObject* sender);
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormDestroy(QObject* sender) override;
    void FormKeyPress(QObject* sender, QChar& key) override;
};
