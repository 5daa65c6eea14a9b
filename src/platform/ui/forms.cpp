#include "platform/ui/forms.h"

#include "platform/ui/classname.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>

namespace tavro::ui {

TForm::TForm(QWidget* owner) : QDialog(owner)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

TForm::~TForm()
{
    if (m_keyPreview)
        qApp->removeEventFilter(this);
}

int TForm::ShowModal()
{
    m_modalResult = mrNone;
    return Dialogs().runModal(*this);
}

int TForm::execModal()
{
    m_modalResult = mrNone;
    m_inModal = true;
    setModal(true);
    QPointer<TForm> self(this);
    exec();
    if (!self)
        return mrCancel;
    m_inModal = false;
    return m_modalResult == mrNone ? mrCancel : m_modalResult;
}

void TForm::Show()
{
    setModal(false);
    show();
    raise();
    activateWindow();
}

void TForm::Close()
{
    if (m_closing)
        return;
    close();
}

void TForm::SetModalResult(int result)
{
    m_modalResult = result;
    if (result != mrNone && m_inModal)
        Close();
}

void TForm::Free()
{
    if (!m_destroyed) {
        m_destroyed = true;
        FormDestroy(this);
    }
    delete this;
}

void TForm::Release()
{
    if (!m_destroyed) {
        m_destroyed = true;
        guard(this, [&] { FormDestroy(this); });
    }
    hide();
    deleteLater();
}

void TForm::SetKeyPreview(bool on)
{
    if (on == m_keyPreview)
        return;
    m_keyPreview = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void TForm::FormCreate(QObject*) {}
void TForm::FormShow(QObject*) {}
void TForm::FormActivate(QObject*) {}
void TForm::FormCloseQuery(QObject*, bool&) {}
void TForm::FormClose(QObject*, TCloseAction&) {}
void TForm::FormDestroy(QObject*) {}
void TForm::FormKeyPress(QObject*, QChar&) {}
void TForm::FormKeyDown(QObject*, int&, Qt::KeyboardModifiers) {}

void TForm::done(int result)
{
    if (m_closing) {
        QDialog::done(result);
        return;
    }
    // accept()/reject() from Qt's side: OK or Cancel.
    SetModalResult(result == QDialog::Accepted ? mrOk : (result == QDialog::Rejected ? mrCancel : result));
    if (!m_inModal)
        Close();
}

void TForm::reject()
{
    // Esc does not close a form by itself; screens bind Esc where they want it.
}

void TForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        guard(this, [&] { FormShow(this); });
}

bool TForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        guard(this, [&] { FormActivate(this); });
    return QDialog::event(event);
}

void TForm::closeEvent(QCloseEvent* event)
{
    bool canClose = true;
    if (!guard(this, [&] { FormCloseQuery(this, canClose); }) || !canClose) {
        event->ignore();
        m_modalResult = mrNone;
        return;
    }
    TCloseAction action = TCloseAction::caHide;
    guard(this, [&] { FormClose(this, action); });
    if (action == TCloseAction::caNone) {
        event->ignore();
        m_modalResult = mrNone;
        return;
    }
    event->accept();
    m_closing = true;
    if (m_inModal) {
        if (m_modalResult == mrNone)
            m_modalResult = mrCancel;
        QDialog::done(m_modalResult);
    } else {
        hide();
    }
    m_closing = false;
    if (action == TCloseAction::caFree)
        Release();
}

void TForm::keyPressEvent(QKeyEvent* event)
{
    // No Esc-rejects or Enter-presses-default behaviour of Qt's dialogs.
    QWidget::keyPressEvent(event);
}

bool TForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !m_keyPreview)
        return QDialog::eventFilter(watched, event);
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != this)
        return false;
    QWidget* focus = QApplication::focusWidget();
    if (w != (focus && focus->window() == this ? focus : static_cast<QWidget*>(this)))
        return false;
    auto* ke = static_cast<QKeyEvent*>(event);
    if (m_resending)
        return false;
    int key = ke->key();
    guard(this, [&] { FormKeyDown(this, key, ke->modifiers()); });
    if (key == 0)
        return true;
    QChar ch;
    if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter)
        ch = QLatin1Char('\r');
    else if (ke->key() == Qt::Key_Escape)
        ch = QChar(27);
    else if (!ke->text().isEmpty())
        ch = ke->text().at(0);
    if (ch.isNull())
        return false;
    const QChar before = ch;
    guard(this, [&] { FormKeyPress(this, ch); });
    if (ch.isNull())
        return true;
    if (before != ch) {
        // The control receives the replaced character instead.
        QKeyEvent replaced(QEvent::KeyPress, 0, ke->modifiers(), QString(ch));
        m_resending = true;
        QCoreApplication::sendEvent(w, &replaced);
        m_resending = false;
        return true;
    }
    return false;
}

// ----- focus and keys

static bool takesTab(QWidget* w, QWidget* window)
{
    return w && w != window && w->window() == window && w->isVisible() && w->isEnabled()
           && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
}

static void selectNext(QWidget* window, QWidget* from)
{
    QWidget* start = from ? from : window;
    for (QWidget* w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
        if (takesTab(w, window)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

QWidget* TakeFocusAway(QWidget* window)
{
    QWidget* focus = window ? window->focusWidget() : QApplication::focusWidget();
    if (focus)
        focus->clearFocus();
    return focus;
}

static bool isMemo(QWidget* w)
{
    return qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w);
}

static bool isDataGrid(QWidget* w)
{
    return w && w->metaObject()->indexOfMethod("SelectNextColumn()") >= 0;
}

static void enterRule(QWidget* window, QChar& key, bool memoMovesOn)
{
    if (key != QLatin1Char('\r'))
        return;
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() != window)
        focus = nullptr;
    // An editor inside a grid counts as the grid.
    for (QWidget* w = focus; w; w = w == window ? nullptr : w->parentWidget()) {
        if (isDataGrid(w)) {
            QMetaObject::invokeMethod(w, "SelectNextColumn");
            return;
        }
    }
    if (!memoMovesOn && isMemo(focus))
        return;
    if (memoMovesOn && !focus)
        return;
    key = QChar();
    selectNext(window, focus);
}

void EnterKeyRuleA(QWidget* window, QChar& key) { enterRule(window, key, false); }

void EnterKeyRuleB(QWidget* window, QChar& key) { enterRule(window, key, true); }

namespace {
class SearchKeyFilter : public QObject {
public:
    SearchKeyFilter(QWidget* field, QAbstractButton* button) : QObject(field), m_button(button) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3 && m_button) {
            if (m_button->isEnabled() && m_button->isVisible())
                m_button->click();
            return true;
        }
        return false;
    }

private:
    QPointer<QAbstractButton> m_button;
};
}  // namespace

void BindSearchKey(QWidget* field, QAbstractButton* button)
{
    field->installEventFilter(new SearchKeyFilter(field, button));
}

HourGlass::HourGlass() { QApplication::setOverrideCursor(Qt::WaitCursor); }

HourGlass::~HourGlass() { QApplication::restoreOverrideCursor(); }

// ----- page control

TTabSheet::TTabSheet(const QString& caption, QWidget* parent) : QWidget(parent), m_caption(caption) {}

static TPageControl* pageControlOf(QWidget* sheet)
{
    for (QWidget* w = sheet->parentWidget(); w; w = w->parentWidget())
        if (auto* pc = qobject_cast<TPageControl*>(w))
            return pc;
    return nullptr;
}

void TTabSheet::SetCaption(const QString& caption)
{
    m_caption = caption;
    if (TPageControl* pc = pageControlOf(this))
        pc->setTabText(pc->indexOf(this), caption);
}

void TTabSheet::SetTabVisible(bool visible)
{
    m_visible = visible;
    if (TPageControl* pc = pageControlOf(this))
        pc->setTabVisible(pc->indexOf(this), visible);
}

TPageControl::TPageControl(QWidget* parent) : QTabWidget(parent)
{
    connect(this, &QTabWidget::currentChanged, this, &TPageControl::changed);
}

TTabSheet* TPageControl::AddPage(const QString& caption)
{
    auto* sheet = new TTabSheet(caption);
    AddPage(sheet);
    return sheet;
}

void TPageControl::AddPage(TTabSheet* sheet)
{
    m_reverting = true;
    const int index = addTab(sheet, sheet->Caption());
    setTabVisible(index, sheet->TabVisible());
    m_current = currentIndex();
    m_reverting = false;
}

TTabSheet* TPageControl::Page(int index) const { return qobject_cast<TTabSheet*>(widget(index)); }

TTabSheet* TPageControl::ActivePage() const { return qobject_cast<TTabSheet*>(currentWidget()); }

void TPageControl::SetActivePage(TTabSheet* sheet) { SetActivePageIndex(indexOf(sheet)); }

void TPageControl::SetActivePageIndex(int index)
{
    m_reverting = true;
    setCurrentIndex(index);
    m_current = currentIndex();
    m_reverting = false;
}

void TPageControl::changed(int index)
{
    if (m_reverting)
        return;
    bool allow = true;
    if (OnChanging && (!guard(this, [&] { OnChanging(this, allow); }) || !allow)) {
        m_reverting = true;
        setCurrentIndex(m_current);
        m_reverting = false;
        return;
    }
    m_current = index;
    if (OnChange)
        guard(this, [&] { OnChange(this); });
}

}  // namespace tavro::ui
