#include "framework/fw_controls.h"

#include "platform/ui/application.h"
#include "platform/ui/classname.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QToolButton>

namespace tavro::framework {

namespace {
const char* const kPopupProperty = "tavroPopupMenu";

// Runs the shortcut of the pop-up menu nearest to the focused control, as the platform did.
class PopupMenuKeys : public QObject {
public:
    // Installed again for every menu attached, so that it runs before the key preview of the forms
    // made so far (the last filter installed runs first): a control's menu shortcut comes before
    // the form's key handling, Enter included.
    static void ensure()
    {
        static PopupMenuKeys* instance = nullptr;
        if (!instance)
            instance = new PopupMenuKeys;
        qApp->removeEventFilter(instance);
        qApp->installEventFilter(instance);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget != QApplication::focusWidget())
            return false;
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (keyEvent->key() == Qt::Key_unknown || keyEvent->key() == 0)
            return false;
        const QKeySequence pressed(keyEvent->keyCombination());
        const QKeySequence enterAlias(QKeyCombination(keyEvent->modifiers(), Qt::Key_Return));
        const bool isEnter = keyEvent->key() == Qt::Key_Enter;
        for (QWidget* w = widget; w; w = w->parentWidget()) {
            QMenu* menu = PopupMenuOf(w);
            if (!menu)
                continue;
            for (QAction* action : menu->actions()) {
                const QKeySequence s = action->shortcut();
                if (s.isEmpty() || !action->isEnabled())
                    continue;
                if (s == pressed || (isEnter && s == enterAlias)) {
                    if (event->type() == QEvent::ShortcutOverride) {
                        event->accept();  // keeps the key from the window's own shortcuts
                        return false;
                    }
                    QPointer<QAction> guardAction(action);
                    action->trigger();
                    return true;
                }
            }
            break;  // the nearest menu decides
        }
        return false;
    }
};
}  // namespace

QWidget* NovoPainelToolBar(QWidget* form, QBoxLayout* layout, int height)
{
    auto* panel = new QFrame(form);
    panel->setObjectName(QStringLiteral("Panel_ToolBar"));
    panel->setFixedHeight(height);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* top = new QWidget(panel);
    top->setObjectName(QStringLiteral("Panel_TopToolBar"));
    top->setFixedHeight(5);
    v->addWidget(top);
    auto* toolBar = new QWidget(panel);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    auto* h = new QHBoxLayout(toolBar);
    h->setContentsMargins(2, 0, 2, 0);
    h->setSpacing(1);
    v->addWidget(toolBar, 1);
    auto* bevel = new QFrame(panel);
    bevel->setObjectName(QStringLiteral("Bevel_Panel"));
    bevel->setFrameShape(QFrame::HLine);
    v->addWidget(bevel);
    layout->insertWidget(0, panel);
    return toolBar;
}

QToolButton* NovoSpeedButton(QWidget* toolBar, const char* name, const QString& caption, const QString& hint)
{
    auto* button = new QToolButton(toolBar);
    button->setObjectName(QString::fromLatin1(name));
    ui::SetClassName(button, "TSpeedButton");
    button->setText(caption);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setMinimumSize(70, 26);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    button->setPalette(palette);
    if (auto* layout = qobject_cast<QBoxLayout*>(toolBar->layout()))
        layout->addWidget(button);
    return button;
}

void NovoSeparador(QWidget* toolBar, const char* name)
{
    auto* line = new QFrame(toolBar);
    line->setObjectName(QString::fromLatin1(name));
    line->setFrameShape(QFrame::VLine);
    if (auto* layout = qobject_cast<QBoxLayout*>(toolBar->layout()))
        layout->addWidget(line);
}

void FechaToolBar(QWidget* toolBar)
{
    if (auto* layout = qobject_cast<QBoxLayout*>(toolBar->layout()))
        layout->addStretch(1);
}

QAction* NovoMenuItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut)
{
    auto* action = new QAction(caption, menu);
    action->setObjectName(QString::fromLatin1(name));
    ui::SetClassName(action, "TMenuItem");
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WidgetShortcut);  // dispatched by PopupMenuKeys
    menu->addAction(action);
    return action;
}

QAction* NovoMenuSeparador(QMenu* menu, const char* name)
{
    QAction* action = menu->addSeparator();
    action->setObjectName(QString::fromLatin1(name));
    ui::SetClassName(action, "TMenuItem");
    return action;
}

void AttachPopupMenu(QWidget* control, QMenu* menu)
{
    PopupMenuKeys::ensure();
    control->setProperty(kPopupProperty, QVariant::fromValue(static_cast<QObject*>(menu)));
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(control, &QWidget::customContextMenuRequested, menu,
                     [control, menu](const QPoint& pos) { menu->popup(control->mapToGlobal(pos)); });
}

QMenu* PopupMenuOf(const QWidget* control)
{
    return qobject_cast<QMenu*>(control->property(kPopupProperty).value<QObject*>());
}

}  // namespace tavro::framework

#include "platform/ui/forms.h"

namespace tavro::framework {

QVBoxLayout* PreparaForm(ui::TForm* form, const char* name, const QString& caption, int width, int height)
{
    form->setObjectName(QString::fromLatin1(name));
    form->SetCaption(caption);
    form->resize(width, height);
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

}  // namespace tavro::framework

namespace tavro::framework {

namespace {
class KeyDownFilter : public QObject {
public:
    KeyDownFilter(QWidget* control, std::function<void(QObject*, int&)> handler) : QObject(control), m_handler(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        int key = static_cast<QKeyEvent*>(event)->key();
        ui::guard(watched, [&] { m_handler(watched, key); });
        return key == 0;
    }

private:
    std::function<void(QObject*, int&)> m_handler;
};
}  // namespace

void OnKeyDown(QWidget* control, std::function<void(QObject* sender, int& key)> handler)
{
    control->installEventFilter(new KeyDownFilter(control, std::move(handler)));
}

}  // namespace tavro::framework
