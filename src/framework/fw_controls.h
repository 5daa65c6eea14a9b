#pragma once
// The pieces the base screens are built of: the white tool bar panel with its flat speed buttons,
// pop-up menus whose item shortcuts work where the menu belongs (the control it is attached to and
// the controls inside it), and the component walk of view mode.

#include <QBoxLayout>
#include <QKeySequence>
#include <QString>

class QAction;

class QMenu;
class QToolButton;
class QWidget;

namespace tavro::framework {

// Panel_ToolBar (white, a bottom line) at the top of layout, holding ToolBar1; returns ToolBar1,
// whose horizontal layout takes the buttons.
QWidget* NovoPainelToolBar(QWidget* form, QBoxLayout* layout, int height = 37);
// A flat speed button (class TSpeedButton) appended to the tool bar.
QToolButton* NovoSpeedButton(QWidget* toolBar, const char* name, const QString& caption, const QString& hint = {});
// A divider of the tool bar.
void NovoSeparador(QWidget* toolBar, const char* name);
// Stretch after the buttons.
void FechaToolBar(QWidget* toolBar);

// A menu item (class TMenuItem) of menu; the shortcut works through AttachPopupMenu.
QAction* NovoMenuItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut = {});
QAction* NovoMenuSeparador(QMenu* menu, const char* name);
// The pop-up menu of a control: shown on the context click; its items' shortcuts run when the
// focus is in the control or inside it and no closer control has a pop-up menu of its own.
void AttachPopupMenu(QWidget* control, QMenu* menu);
QMenu* PopupMenuOf(const QWidget* control);

}  // namespace tavro::framework

namespace tavro::ui {
class TForm;
}

namespace tavro::framework {
// Names, captions and sizes a form and gives it a vertical layout without margins.
QVBoxLayout* PreparaForm(ui::TForm* form, const char* name, const QString& caption, int width, int height);
}  // namespace tavro::framework

#include <functional>

namespace tavro::framework {
// Key-down handler of a control (run under the guard); setting key to 0 swallows the key.
void OnKeyDown(QWidget* control, std::function<void(QObject* sender, int& key)> handler);
}  // namespace tavro::framework
