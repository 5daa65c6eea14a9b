#pragma once
// Forms (screens and dialogs) with the VCL's life cycle: creation with an owner, modal show with a
// modal result, non-modal show, and the form events, each run under the guard. Heirs override the
// virtual handlers and may call the base's explicitly. Also the key rules (Enter as Tab, F3 on a
// field's search button), page controls with tab visibility and the hourglass cursor.

#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"

#include <QChar>
#include <QDialog>
#include <QPointer>
#include <QRect>
#include <QTabWidget>
#include <functional>

class QAbstractButton;

namespace tavro::ui {

enum class TCloseAction { caNone, caHide, caFree, caMinimize };

class TForm : public QDialog {
    Q_OBJECT
public:
    // owner: the owning screen, or nullptr for the application.
    explicit TForm(QWidget* owner = nullptr);
    ~TForm() override;

    // Creates a form and runs its creation handler; an error of the handler frees the form and
    // propagates to the caller.
    template <class T, class... Args> static T* Create(QWidget* owner, Args&&... args)
    {
        T* form = new T(owner, std::forward<Args>(args)...);
        try {
            form->FormCreate(form);
        } catch (...) {
            delete form;
            throw;
        }
        return form;
    }

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }

    // Shows the form modally; returns the modal result (mrCancel when closed otherwise).
    int ShowModal();
    void Show();
    // Asks the close query, then runs the close handler; a modal form ends its modal show. An error of either is shown; the form
    // stays open when the close query failed or refused, or the close handler left caNone.
    void Close();
    void Hide() { hide(); }
    // Runs the destroy handler (an error shown, never raised), deletes the form now / once control is back in the event loop.
    void Free();
    void Release();

    int ModalResult() const { return m_modalResult; }
    // A result other than mrNone closes a modal form (its close query may refuse).
    void SetModalResult(int result);

    bool KeyPreview() const { return m_keyPreview; }
    void SetKeyPreview(bool on);

    bool IsModal() const { return m_inModal; }

    // The modal loop itself (used by the dialog service).
    int execModal();

    // ----- form events (heirs override; base versions do nothing)
    virtual void FormCreate(QObject* sender);
    virtual void FormShow(QObject* sender);
    virtual void FormActivate(QObject* sender);
    virtual void FormCloseQuery(QObject* sender, bool& canClose);
    virtual void FormClose(QObject* sender, TCloseAction& action);
    virtual void FormDestroy(QObject* sender);
    // With KeyPreview: the typed character before the focused control sees it; set it to the null
    // character to swallow it.
    virtual void FormKeyPress(QObject* sender, QChar& key);
    // With KeyPreview: the key (Qt::Key) before the focused control; set it to 0 to swallow it.
    virtual void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);

    void done(int result) override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_keyPreview = false;
    bool m_inModal = false;
    bool m_destroyed = false;
    bool m_closing = false;
    bool m_resending = false;
    int m_modalResult = mrNone;
};

// Takes the focus away from the focused control (so that an edit hands its text over), and
// returns the control that had it.
QWidget* TakeFocusAway(QWidget* window);

// Enter key rule A: outside a data grid and a memo, swallows the key and moves to the next
// control in tab order; in a data grid moves to the next column (wrapping) and lets the key
// through; in a memo does nothing.
void EnterKeyRuleA(QWidget* window, QChar& key);
// Enter key rule B: as A, but a memo also moves on; an error of the move is ignored.
void EnterKeyRuleB(QWidget* window, QChar& key);

// F3 in field clicks button (the field's search button).
void BindSearchKey(QWidget* field, QAbstractButton* button);

// Hourglass cursor for the lifetime of the object (restored on exceptions too).
class HourGlass {
public:
    HourGlass();
    ~HourGlass();
    HourGlass(const HourGlass&) = delete;
    HourGlass& operator=(const HourGlass&) = delete;
};

class TTabSheet : public QWidget {
    Q_OBJECT
public:
    explicit TTabSheet(const QString& caption, QWidget* parent = nullptr);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    bool TabVisible() const { return m_visible; }
    void SetTabVisible(bool visible);

private:
    friend class TPageControl;
    QString m_caption;
    bool m_visible = true;
};

class TTabRowBar;

// Page control: tab sheets with captions and tab visibility. OnChanging may refuse a change
// (allowChange false or an exception), OnChange follows a change. MultiLine wraps the tabs into
// as many rows as the width needs instead of one row with scroll arrows.
class TPageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit TPageControl(QWidget* parent = nullptr);
    TTabSheet* AddPage(const QString& caption);
    void AddPage(TTabSheet* sheet);
    int PageCount() const { return count(); }
    TTabSheet* Page(int index) const;
    TTabSheet* ActivePage() const;
    void SetActivePage(TTabSheet* sheet);
    int ActivePageIndex() const { return currentIndex(); }
    void SetActivePageIndex(int index);

    bool MultiLine() const;
    void SetMultiLine(bool multiLine);
    // The number of tab rows (1 without MultiLine) and a tab's rectangle in the tab bar (empty for
    // a hidden tab).
    int RowCount() const;
    QRect TabRect(int index) const;

    std::function<void(QObject* sender, bool& allowChange)> OnChanging;
    TNotifyEvent OnChange;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class TTabSheet;
    void changed(int index);
    TTabRowBar* m_bar;
    int m_current = -1;
    bool m_reverting = false;
};

}  // namespace tavro::ui
