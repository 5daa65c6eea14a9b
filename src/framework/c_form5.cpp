#include "framework/c_form5.h"

#include "framework/fw_controls.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

using namespace tavro;
using namespace tavro::framework;

TF_Single_Form5::TF_Single_Form5(QWidget* owner) : TF_Global_Form5(owner)
{
    setObjectName(QStringLiteral("F_Single_Form5"));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    SetKeyPreview(true);
    B_Sair = NovoSpeedButton(ToolBar1, "B_Sair", QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"));
    B_Sair->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    FechaToolBar(ToolBar1);
    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = NovoMenuItem(PopupMenu3, "Sair1", QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape));
    AttachPopupMenu(this, PopupMenu3);
    ui::on(B_Sair, &QToolButton::clicked, this, [this](bool) { B_SairClick(B_Sair); });
    ui::on(Sair1, &QAction::triggered, this, [this](bool) { Sair1Click(Sair1); });
}

void TF_Single_Form5::B_SairClick(QObject*)
{
    Close();
}

void TF_Single_Form5::Sair1Click(QObject*)
{
    B_Sair->click();
}

void TF_Single_Form5::FormCreate(QObject*)
{
    ui::Application().ProcessMessages();
}

void TF_Single_Form5::FormShow(QObject*) {}

void TF_Single_Form5::FormDestroy(QObject*) {}

void TF_Single_Form5::FormKeyPress(QObject*, QChar& key)
{
    ui::EnterKeyRuleA(this, key);
}
