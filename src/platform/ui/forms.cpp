#include "platform/ui/forms.h"

#include "platform/ui/classname.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStyleOptionTab>
#include <QStylePainter>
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
    const TModalRun modal;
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
    // Called from destructors and close paths: an error of the destroy handler is shown, never
    // raised, and the form goes all the same.
    if (!m_destroyed) {
        m_destroyed = true;
        guard(this, [&] { FormDestroy(this); });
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
    // Labels show names and descriptions from the database, files and peers: none is read as
    // markup (a label asks for rich text explicitly).
    for (QLabel* label : findChildren<QLabel*>())
        if (label->textFormat() == Qt::AutoText)
            label->setTextFormat(Qt::PlainText);
    QDialog::showEvent(event);
    if (!event->spontaneous())
        guard(this, [&] { FormShow(this); });
}

bool TForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        // Part of the action that opened the screen or closed a window over it, not one of its own.
        const THandlerRun run(false);
        contain(this, [&] { FormActivate(this); });
    }
    return QDialog::event(event);
}

void TForm::closeEvent(QCloseEvent* event)
{
    const THandlerRun run;  // the question and the close are one action
    bool canClose = true;
    // A failing close query keeps the screen (a save the clerk asked for failed), and so does a
    // close handler that failed after it set caNone: what was typed stays on the screen, also
    // after a lost connection. A failure that left the action as it was closes the screen.
    if (!contain(this, [&] { FormCloseQuery(this, canClose); }) || !canClose) {
        event->ignore();
        m_modalResult = mrNone;
        return;
    }
    TCloseAction action = TCloseAction::caHide;
    contain(this, [&] { FormClose(this, action); });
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
    return w && w != window && w->window() == window && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
           !w->focusProxy();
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

void EnterKeyRuleA(QWidget* window, QChar& key)
{
    enterRule(window, key, false);
}

void EnterKeyRuleB(QWidget* window, QChar& key)
{
    enterRule(window, key, true);
}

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

HourGlass::HourGlass()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

HourGlass::~HourGlass()
{
    QApplication::restoreOverrideCursor();
}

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

// The tab step from the current one that the user sees and may choose (-1: none).
static int nextChoosableTab(const QTabBar* bar, int step, bool wrap)
{
    const int n = bar->count();
    int i = bar->currentIndex();
    for (int k = 1; k < n; ++k) {
        i += step;
        if (wrap)
            i = (i + n) % n;
        else if (i < 0 || i >= n)
            break;
        if (bar->isTabVisible(i) && bar->isTabEnabled(i))
            return i;
    }
    return -1;
}

// The page control's tab bar. With rows on, the visible tabs fill rows left to right as far as
// the page control's width allows, each row stretched to the full width when there is more than
// one; the active tab's row lies next to the page and the others follow it upwards in turn (the
// rows rotate when a tab of another row becomes active), so that the active tab joins its page.
class TTabRowBar : public QTabBar {
public:
    explicit TTabRowBar(QWidget* parent) : QTabBar(parent)
    {
        connect(this, &QTabBar::currentChanged, this, [this] {
            if (m_rows)
                update();
        });
    }

    bool rows() const { return m_rows; }

    void setRows(bool on)
    {
        if (on == m_rows)
            return;
        m_rows = on;
        if (on) {
            m_scrollButtons = usesScrollButtons();
            m_elide = elideMode();
            setUsesScrollButtons(false);
            setElideMode(Qt::ElideNone);
        } else {
            setUsesScrollButtons(m_scrollButtons);
            setElideMode(m_elide);
        }
        updateGeometry();
        update();
    }

    struct Arrangement {
        QList<QList<int>> rows;  // the visible tabs of each row, left to right
        QList<QRect> rects;      // per tab; empty for a hidden tab
        int rowHeight = 0;
    };

    Arrangement arrange() const
    {
        Arrangement out;
        out.rects.resize(count());
        const int width = qMax(1, availableWidth());
        QList<int> widths(count());
        int used = 0;
        for (int i = 0; i < count(); ++i) {
            if (!isTabVisible(i))
                continue;
            const QSize hint = tabSizeHint(i);
            widths[i] = hint.width();
            out.rowHeight = qMax(out.rowHeight, hint.height());
            if (out.rows.isEmpty() || used + widths[i] > width) {
                out.rows.append(QList<int>());
                used = 0;
            }
            out.rows.last().append(i);
            used += widths[i];
        }
        const int n = int(out.rows.size());
        int active = 0;
        for (int r = 0; r < n; ++r)
            if (out.rows[r].contains(currentIndex()))
                active = r;
        for (int r = 0; r < n; ++r) {
            const QList<int>& row = out.rows[r];
            const int fromPage = (r - active + n) % n;
            const int y = (n - 1 - fromPage) * out.rowHeight;
            int natural = 0;
            for (int i : row)
                natural += widths[i];
            const int extra = n > 1 ? qMax(0, width - natural) : 0;
            const int tabs = int(row.size());
            int x = 0;
            for (int k = 0; k < tabs; ++k) {
                const int w = qMin(widths[row[k]] + extra / tabs + (k < extra % tabs ? 1 : 0), width - x);
                out.rects[row[k]] = QRect(x, y, w, out.rowHeight);
                x += w;
            }
        }
        return out;
    }

    QSize sizeHint() const override
    {
        if (!m_rows || !parentWidget() || !parentWidget()->isVisible())
            return QTabBar::sizeHint();
        const Arrangement a = arrange();
        return {availableWidth(), int(a.rows.size()) * a.rowHeight};
    }

    // The widest tab, and the rows the present width needs (one before the control is laid out),
    // so that the window keeps room for the page below them.
    QSize minimumSizeHint() const override
    {
        if (!m_rows)
            return QTabBar::minimumSizeHint();
        QSize size;
        for (int i = 0; i < count(); ++i)
            if (isTabVisible(i))
                size = size.expandedTo(tabSizeHint(i));
        if (parentWidget() && parentWidget()->isVisible())
            size.setHeight(int(arrange().rows.size()) * size.height());
        return size;
    }

protected:
    bool event(QEvent* event) override
    {
        // Hover marks the tab under the mouse, which only the rows know.
        if (m_rows &&
            (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverMove || event->type() == QEvent::HoverLeave)) {
            update();
            return true;
        }
        return QTabBar::event(event);
    }

    // A width that changes the number of rows changes the height the control needs.
    void resizeEvent(QResizeEvent* event) override
    {
        QTabBar::resizeEvent(event);
        const int rowCount = m_rows ? int(arrange().rows.size()) : 0;
        if (rowCount != m_rowCount) {
            m_rowCount = rowCount;
            updateGeometry();
        }
    }

    // Left / Right: the neighbouring tab the user sees (the hidden ones are passed over).
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool left = event->key() == Qt::Key_Left;
        if ((!left && event->key() != Qt::Key_Right) || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
            QTabBar::keyPressEvent(event);
            return;
        }
        const int next = nextChoosableTab(this, left == (layoutDirection() == Qt::LeftToRight) ? -1 : 1, false);
        if (next >= 0)
            setCurrentIndex(next);
        event->accept();
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (!m_rows) {
            QTabBar::mousePressEvent(event);
            return;
        }
        if (event->button() != Qt::LeftButton) {
            event->ignore();
            return;
        }
        const int index = tabAt(arrange(), event->position().toPoint());
        if (index >= 0 && isTabEnabled(index))
            setCurrentIndex(index);
        event->accept();
    }

    void paintEvent(QPaintEvent* event) override
    {
        if (!m_rows) {
            QTabBar::paintEvent(event);
            return;
        }
        const Arrangement a = arrange();
        const int hovered = underMouse() ? tabAt(a, mapFromGlobal(QCursor::pos())) : -1;
        QStylePainter painter(this);
        // The active tab last: it overlaps its neighbours.
        for (bool active : {false, true})
            for (int r = 0; r < a.rows.size(); ++r)
                for (int k = 0; k < a.rows[r].size(); ++k)
                    if ((a.rows[r][k] == currentIndex()) == active)
                        paintTab(painter, a, r, k, hovered);
    }

private:
    int availableWidth() const { return parentWidget() ? parentWidget()->width() : width(); }

    static int tabAt(const Arrangement& a, const QPoint& pos)
    {
        for (int i = 0; i < a.rects.size(); ++i)
            if (a.rects[i].contains(pos))
                return i;
        return -1;
    }

    void paintTab(QStylePainter& painter, const Arrangement& a, int r, int k, int hovered) const
    {
        const QList<int>& row = a.rows[r];
        const int index = row[k];
        const int last = int(row.size()) - 1;
        QStyleOptionTab option;
        initStyleOption(&option, index);
        option.rect = a.rects[index];
        option.row = r;
        option.position = last == 0   ? QStyleOptionTab::OnlyOneTab
                          : k == 0    ? QStyleOptionTab::Beginning
                          : k == last ? QStyleOptionTab::End
                                      : QStyleOptionTab::Middle;
        option.selectedPosition = k > 0 && row[k - 1] == currentIndex()      ? QStyleOptionTab::PreviousIsSelected
                                  : k < last && row[k + 1] == currentIndex() ? QStyleOptionTab::NextIsSelected
                                                                             : QStyleOptionTab::NotAdjacent;
        if (index == hovered)
            option.state |= QStyle::State_MouseOver;
        if (option.rect.width() < tabSizeHint(index).width()) {
            const QRect text = style()->subElementRect(QStyle::SE_TabBarTabText, &option, this);
            option.text = fontMetrics().elidedText(option.text, Qt::ElideRight, text.width(), Qt::TextShowMnemonic);
        }
        painter.drawControl(QStyle::CE_TabBarTab, option);
        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(option);
            focus.rect = style()->subElementRect(QStyle::SE_TabBarTabText, &option, this);
            painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }

    bool m_rows = false;
    int m_rowCount = 0;
    bool m_scrollButtons = true;
    Qt::TextElideMode m_elide = Qt::ElideNone;
};

TPageControl::TPageControl(QWidget* parent) : QTabWidget(parent), m_bar(new TTabRowBar(this))
{
    setTabBar(m_bar);
    connect(this, &QTabWidget::currentChanged, this, &TPageControl::changed);
}

void TPageControl::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+Tab / Ctrl+Shift+Tab: the next / previous tab the user sees and may choose.
    const bool back = event->key() == Qt::Key_Backtab;
    if ((event->key() != Qt::Key_Tab && !back) || !(event->modifiers() & Qt::ControlModifier) || count() < 2) {
        QTabWidget::keyPressEvent(event);
        return;
    }
    const int next = nextChoosableTab(m_bar, back || (event->modifiers() & Qt::ShiftModifier) ? -1 : 1, true);
    if (next >= 0)
        setCurrentIndex(next);
    event->accept();
}

bool TPageControl::MultiLine() const
{
    return m_bar->rows();
}

void TPageControl::SetMultiLine(bool multiLine)
{
    m_bar->setRows(multiLine);
}

int TPageControl::RowCount() const
{
    return m_bar->rows() ? int(m_bar->arrange().rows.size()) : 1;
}

QRect TPageControl::TabRect(int index) const
{
    if (index < 0 || index >= count() || !isTabVisible(index))
        return {};
    return m_bar->rows() ? m_bar->arrange().rects[index] : m_bar->tabRect(index);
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

TTabSheet* TPageControl::Page(int index) const
{
    return qobject_cast<TTabSheet*>(widget(index));
}

TTabSheet* TPageControl::ActivePage() const
{
    return qobject_cast<TTabSheet*>(currentWidget());
}

void TPageControl::SetActivePage(TTabSheet* sheet)
{
    SetActivePageIndex(indexOf(sheet));
}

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
