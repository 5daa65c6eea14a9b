#include "platform/ui/application.h"

#include "platform/db/errors.h"
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <vector>

namespace tavro::ui {

QString exceptionText(const std::exception& e)
{
    if (auto* ex = dynamic_cast<const Exception*>(&e))
        return ex->Message();
    return QString::fromUtf8(e.what());
}

TApplication& Application()
{
    static TApplication app;
    return app;
}

QString TApplication::Title() const
{
    if (!m_title.isEmpty())
        return m_title;
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QFileInfo(QCoreApplication::applicationFilePath()).baseName() : name;
}

static void writeStderr(const QString& text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

void TApplication::HandleException(QObject* sender, const std::exception& e) noexcept
{
    if (dynamic_cast<const EAbort*>(&e))
        return;
    // A lost connection is shown once: the statements that fail after it say the same.
    if (auto* db = dynamic_cast<const EDatabaseError*>(&e); db && !ShowConnectionLoss(*db))
        return;
    // An error raised while an error is being shown is not shown again through the hook.
    if (m_depth > 0 || !OnException) {
        if (m_depth > 2) {
            writeStderr(exceptionText(e));
            return;
        }
        ++m_depth;
        ShowException(e);
        --m_depth;
        return;
    }
    ++m_depth;
    try {
        OnException(sender, e);
    } catch (const EAbort&) {
    } catch (const std::exception& hookError) {
        writeStderr(QStringLiteral("%1\n%2").arg(exceptionText(e), exceptionText(hookError)));
        ShowException(e);
    } catch (...) {
        writeStderr(exceptionText(e));
        ShowException(e);
    }
    --m_depth;
}

static int& handlerRuns()
{
    static int runs = 0;
    return runs;
}

static int& modalRuns()
{
    static int runs = 0;
    return runs;
}

// The modal screens open when each action of the clerk under way began, outermost first.
static std::vector<int>& actions()
{
    static std::vector<int> modalAtStart;
    return modalAtStart;
}

THandlerRun::THandlerRun(bool ownAction) noexcept
{
    if (handlerRuns()++ == 0) {
        actions().assign(1, modalRuns());
    } else if (ownAction && !actions().empty() && modalRuns() > actions().back()) {
        m_nested = std::make_unique<TNestedLossScope>();
        actions().push_back(modalRuns());
    }
}

THandlerRun::~THandlerRun()
{
    if (m_nested) {
        actions().pop_back();
        m_nested.reset();
    }
    if (--handlerRuns() == 0) {
        actions().clear();
        ForgetShownConnectionLosses();
    }
}

void TViewQuery::failed(std::exception_ptr error) const noexcept
{
    if (m_shown)
        return;
    m_shown = true;
    const auto show = [sender = m_sender, error] { guard(sender.data(), [&] { std::rethrow_exception(error); }); };
    if (!m_sender || !QCoreApplication::instance()) {
        show();
        return;
    }
    // The box waits for the event loop: no modal loop runs inside the view's painting. It goes with
    // the view when the view goes first.
    QTimer::singleShot(0, m_sender.data(), show);
}

TModalRun::TModalRun() noexcept
{
    ++modalRuns();
}

TModalRun::~TModalRun()
{
    --modalRuns();
}

void TApplication::ShowException(const std::exception& e) noexcept
{
    QString text = exceptionText(e);
    // A period is added after a last character above it, as the VCL does.
    if (!text.isEmpty() && text.back() > QLatin1Char('.'))
        text += QLatin1Char('.');
    try {
        MessageBox(text, Title(), MB_OK | MB_ICONERROR);
    } catch (const std::exception& shown) {
        writeStderr(QStringLiteral("%1\n%2").arg(exceptionText(e), exceptionText(shown)));
    } catch (...) {
        writeStderr(exceptionText(e));
    }
}

int TApplication::MessageBox(const QString& text, const QString& caption, unsigned flags)
{
    return tavro::ui::MessageBox(text, caption.isEmpty() ? Title() : caption, flags);
}

static std::function<void()>& beepHandler()
{
    static std::function<void()> handler;
    return handler;
}

void Beep()
{
    if (beepHandler())
        beepHandler()();
    else
        QApplication::beep();
}

void SetBeepHandler(std::function<void()> handler)
{
    beepHandler() = std::move(handler);
}

void TApplication::ProcessMessages()
{
    QCoreApplication::processEvents();
}

}  // namespace tavro::ui
