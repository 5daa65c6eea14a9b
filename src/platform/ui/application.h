#pragma once
// The application object of the screens (title, exception hook, message processing) and the guard
// through which every event handler runs, so that Qt never sees an exception.

#include "platform/core/exceptions.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

class TNestedLossScope;

namespace tavro::ui {

// The text an exception shows: Exception::Message(), otherwise what().
QString exceptionText(const std::exception& e);

class TApplication {
public:
    using ExceptionEvent = std::function<void(QObject* sender, const std::exception& e)>;

    // The hook every unhandled exception of an event handler reaches (the error dialog once
    // DBSync has installed it). Empty: ShowException.
    ExceptionEvent OnException;

    // The caption of plain messages; the program's name unless set.
    QString Title() const;
    void SetTitle(const QString& title) { m_title = title; }

    // Sends the exception to OnException, or shows it when no hook is installed. The silent abort
    // is swallowed, and so is a lost connection's error once that loss was shown (ShowConnectionLoss). Never throws: a failing hook is reported with the original error.
    void HandleException(QObject* sender, const std::exception& e) noexcept;
    // The default presentation: an error message box with the exception's text.
    void ShowException(const std::exception& e) noexcept;

    // Windows-style message box with the given caption (an empty caption takes Title()).
    int MessageBox(const QString& text, const QString& caption, unsigned flags);
    // Lets pending events be processed.
    void ProcessMessages();

private:
    QString m_title;
    int m_depth = 0;
};

TApplication& Application();

// The run of one handler. An action of the clerk is the outermost run, or a run on a modal screen
// opened during the action around it (that action waits while the screen is open): each shows a
// lost connection once, and when it ends the next action that meets the loss shows it again. What
// an action on a modal screen showed counts as shown for the rest of the action around it.
// A run that follows from the action under way rather than from the clerk (a screen becoming
// active as a window opens or closes over it: ownAction false) is part of that action, on a modal
// screen too, so that a box closing over a screen does not show the same loss again.
class THandlerRun {
public:
    explicit THandlerRun(bool ownAction = true) noexcept;
    ~THandlerRun();
    THandlerRun(const THandlerRun&) = delete;
    THandlerRun& operator=(const THandlerRun&) = delete;

private:
    std::unique_ptr<TNestedLossScope> m_nested;  // set for an action on a modal screen
};

// A modal screen open (TForm::ShowModal): the handlers run while it is open are actions of their own.
class TModalRun {
public:
    TModalRun() noexcept;
    ~TModalRun();
    TModalRun(const TModalRun&) = delete;
    TModalRun& operator=(const TModalRun&) = delete;
};

// Runs fn; an exception goes to Application().HandleException, the silent abort is swallowed.
// Returns false when fn raised. No handler run of its own: what fn sets off are the clerk's
// actions (a scripted person at a screen).
template <class F> bool contain(QObject* sender, F&& fn) noexcept
{
    try {
        std::forward<F>(fn)();
        return true;
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        Application().HandleException(sender, e);
    } catch (...) {
        Application().HandleException(sender, Exception(QStringLiteral("Erro desconhecido.")));
    }
    return false;
}

// Runs fn as one handler (THandlerRun), as contain does.
template <class F> bool guard(QObject* sender, F&& fn) noexcept
{
    const THandlerRun run;
    return contain(sender, std::forward<F>(fn));
}

// What an item model answers its view (painting, sizing, fetching): fn's answer, or known when fn
// raises. The first failure since Reset() is shown through the guard once control is back in the
// event loop (the view may be painting), as a handler of the sender; the later ones are not shown,
// so that a view painting again does not show box after box. Reset when the model is read afresh.
class TViewQuery {
public:
    explicit TViewQuery(QObject* sender) : m_sender(sender) {}

    template <class R, class F> R answer(R known, F&& fn) const noexcept
    {
        try {
            return std::forward<F>(fn)();
        } catch (...) {
            failed(std::current_exception());
        }
        return known;
    }
    void Reset() { m_shown = false; }

private:
    void failed(std::exception_ptr error) const noexcept;
    QPointer<QObject> m_sender;
    mutable bool m_shown = false;
};

// Connects a signal to a handler that runs under the guard, with the sender as sender.
template <class Sender, class Signal, class F> QMetaObject::Connection on(Sender* sender, Signal signal, QObject* context, F fn)
{
    return QObject::connect(sender, signal, context, [sender, fn = std::move(fn)](auto&&... args) {
        guard(sender, [&] { fn(std::forward<decltype(args)>(args)...); });
    });
}

template <class Sender, class Signal, class F> QMetaObject::Connection on(Sender* sender, Signal signal, F fn)
{
    return on(sender, signal, sender, std::move(fn));
}

// The system beep; a handler (tests) may take its place.
void Beep();
void SetBeepHandler(std::function<void()> handler);

// Event handlers of the components, VCL-style: assignable, replaceable, callable with a sender.
using TNotifyEvent = std::function<void(QObject* sender)>;

// Calls an assigned handler (no guard: for use inside a guarded handler).
inline void fire(const TNotifyEvent& handler, QObject* sender)
{
    if (handler)
        handler(sender);
}

}  // namespace tavro::ui
