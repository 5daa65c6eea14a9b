#include "platform/ui/dialogs.h"

#include "platform/ui/application.h"
#include "platform/ui/forms.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace tavro::ui {

namespace {

struct ButtonInfo {
    Button button;
    int result;
    const char* name;
    QMessageBox::StandardButton standard;
};

const ButtonInfo kButtons[] = {
    {Button::OK, mrOk, "OK", QMessageBox::Ok},
    {Button::Cancel, mrCancel, "Cancel", QMessageBox::Cancel},
    {Button::Yes, mrYes, "Yes", QMessageBox::Yes},
    {Button::No, mrNo, "No", QMessageBox::No},
    {Button::Abort, mrAbort, "Abort", QMessageBox::Abort},
    {Button::Retry, mrRetry, "Retry", QMessageBox::Retry},
    {Button::Ignore, mrIgnore, "Ignore", QMessageBox::Ignore},
    {Button::All, mrAll, "All", QMessageBox::YesToAll},
    {Button::NoToAll, mrNoToAll, "NoToAll", QMessageBox::NoToAll},
    {Button::YesToAll, mrYesToAll, "YesToAll", QMessageBox::YesToAll},
};

const ButtonInfo& infoOf(Button b)
{
    for (const auto& info : kButtons)
        if (info.button == b)
            return info;
    return kButtons[0];
}

DialogService* g_service = nullptr;

// Portuguese button texts, as the system shows them.
QString buttonText(Button b)
{
    switch (b) {
    case Button::OK: return QStringLiteral("OK");
    case Button::Cancel: return QStringLiteral("Cancelar");
    case Button::Yes: return QStringLiteral("&Sim");
    case Button::No: return QStringLiteral("&Não");
    case Button::Abort: return QStringLiteral("&Anular");
    case Button::Retry: return QStringLiteral("&Repetir");
    case Button::Ignore: return QStringLiteral("&Ignorar");
    case Button::All: return QStringLiteral("&Todos");
    case Button::NoToAll: return QStringLiteral("N&ão para todos");
    case Button::YesToAll: return QStringLiteral("Sim para &todos");
    }
    return QString();
}

// A text too long for the screen at the width the box takes of itself widens it: its label is given
// the width at which the wrapped lines fit the screen's height, as wide as the box may be at the most.
void fitToScreen(QMessageBox& box, QLabel& label)
{
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Around the text: the icon, the buttons, the margins and the window's frame.
    constexpr int kAround = 100;
    constexpr int kNarrowest = 100;
    const QSize screenSize = screen->availableGeometry().size();
    // The widest Qt lays a message box out: a screen up to 1024 wide, else its width less 480, up
    // to 1000; a label wider than that would be cut.
    const int boxWidest = screenSize.width() <= 1024 ? screenSize.width() : std::min(screenSize.width() - 480, 1000);
    const int widest = boxWidest - kAround;
    const int tallest = screenSize.height() - kAround;
    const QFontMetrics metrics(label.font());
    const auto heightAt = [&](int width) {
        return metrics.boundingRect(QRect(0, 0, width, QWIDGETSIZE_MAX), Qt::TextWordWrap, label.text()).height();
    };
    int width = kNarrowest;
    while (width < widest && heightAt(width) > tallest)
        width = std::min(widest, width + 20);
    if (width > kNarrowest)
        label.setMinimumWidth(width);
}

}  // namespace

int resultOf(Button b)
{
    return infoOf(b).result;
}

QString buttonName(Button b)
{
    return QString::fromLatin1(infoOf(b).name);
}

std::optional<Button> buttonFromName(const QString& name)
{
    const QString n = name.trimmed();
    for (const auto& info : kButtons)
        if (n.compare(QLatin1String(info.name), Qt::CaseInsensitive) == 0)
            return info.button;
    return std::nullopt;
}

QString kindName(MsgKind kind)
{
    switch (kind) {
    case MsgKind::None: return QStringLiteral("none");
    case MsgKind::Information: return QStringLiteral("information");
    case MsgKind::Warning: return QStringLiteral("warning");
    case MsgKind::Error: return QStringLiteral("error");
    case MsgKind::Confirmation: return QStringLiteral("confirmation");
    }
    return QString();
}

DialogService::~DialogService() = default;

int DialogService::runModal(TForm& form)
{
    return form.execModal();
}

int WidgetDialogs::message(const MessageRequest& request)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(request.caption);
    // The text often carries what a peer or the database said: shown as it is, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(request.text);
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        label->setOpenExternalLinks(false);
        fitToScreen(box, *label);
    }
    switch (request.kind) {
    case MsgKind::None: box.setIcon(QMessageBox::NoIcon); break;
    case MsgKind::Information: box.setIcon(QMessageBox::Information); break;
    case MsgKind::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgKind::Error: box.setIcon(QMessageBox::Critical); break;
    case MsgKind::Confirmation: box.setIcon(QMessageBox::Question); break;
    }
    QList<QPair<QPushButton*, int>> pushButtons;
    for (int i = 0; i < request.buttons.size(); ++i) {
        const Button b = request.buttons[i];
        QPushButton* pb = box.addButton(infoOf(b).standard);
        pb->setText(buttonText(b));
        pushButtons.append({pb, resultOf(b)});
        if (i == request.defaultIndex)
            box.setDefaultButton(pb);
    }
    box.exec();
    for (const auto& [pb, result] : pushButtons)
        if (box.clickedButton() == pb)
            return result;
    return mrCancel;
}

std::optional<QString> WidgetDialogs::input(const InputRequest& request)
{
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), request.caption, request.prompt, QLineEdit::Normal,
                                               request.defaultValue, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QString> WidgetDialogs::openFile(const FileRequest& request)
{
    const QString file = QFileDialog::getOpenFileName(QApplication::activeWindow(), request.caption, request.initialDir,
                                                      qtFileFilter(request.filter));
    if (file.isEmpty())
        return std::nullopt;
    return file;
}

std::optional<QString> DialogService::saveFile(const FileRequest& request)
{
    return openFile(request);
}

std::optional<QString> WidgetDialogs::saveFile(const FileRequest& request)
{
    const QString file = QFileDialog::getSaveFileName(QApplication::activeWindow(), request.caption, request.initialDir,
                                                      qtFileFilter(request.filter));
    if (file.isEmpty())
        return std::nullopt;
    return file;
}

PrintAnswer WidgetDialogs::print(const PrintRequest& request)
{
    QPrinter printer;
    printer.setCopyCount(request.copies);
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    if (!request.caption.isEmpty())
        dialog.setWindowTitle(request.caption);
    PrintAnswer answer;
    answer.accepted = dialog.exec() == QDialog::Accepted;
    answer.printerName = printer.printerName();
    answer.copies = printer.copyCount();
    return answer;
}

DialogService& Dialogs()
{
    static WidgetDialogs widgets;
    return g_service ? *g_service : widgets;
}

DialogService* SetDialogs(DialogService* service)
{
    DialogService* previous = g_service;
    g_service = service;
    return previous;
}

void ShowMessage(const QString& text)
{
    Dialogs().message({Application().Title(), text, MsgKind::None, kOK, 0});
}

QString captionOf(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Information: return QStringLiteral("Informação");
    case MsgKind::Warning: return QStringLiteral("Aviso");
    case MsgKind::Error: return QStringLiteral("Erro");
    case MsgKind::Confirmation: return QStringLiteral("Confirmação");
    case MsgKind::None: break;
    }
    return Application().Title();
}

int MessageDlg(const QString& text, MsgKind kind, const Buttons& buttons)
{
    return Dialogs().message({captionOf(kind), text, kind, buttons.isEmpty() ? kOK : buttons, 0});
}

int MessageBox(const QString& text, const QString& caption, unsigned flags)
{
    MessageRequest request;
    request.caption = caption;
    request.text = text;
    switch (flags & 0xF) {
    case MB_OKCANCEL: request.buttons = kOKCancel; break;
    case MB_ABORTRETRYIGNORE: request.buttons = {Button::Abort, Button::Retry, Button::Ignore}; break;
    case MB_YESNOCANCEL: request.buttons = kYesNoCancel; break;
    case MB_YESNO: request.buttons = kYesNo; break;
    case MB_RETRYCANCEL: request.buttons = {Button::Retry, Button::Cancel}; break;
    default: request.buttons = kOK; break;
    }
    switch (flags & 0xF0) {
    case MB_ICONERROR: request.kind = MsgKind::Error; break;
    case MB_ICONQUESTION: request.kind = MsgKind::Confirmation; break;
    case MB_ICONWARNING: request.kind = MsgKind::Warning; break;
    case MB_ICONINFORMATION: request.kind = MsgKind::Information; break;
    default: request.kind = MsgKind::None; break;
    }
    request.defaultIndex = std::min<int>(int((flags & 0xF00) >> 8), int(request.buttons.size()) - 1);
    return Dialogs().message(request);
}

std::optional<QString> InputBox(const QString& caption, const QString& prompt, const QString& defaultValue)
{
    return Dialogs().input({caption, prompt, defaultValue});
}

std::optional<QString> OpenFileDialog(const QString& caption, const QString& filter, const QString& initialDir)
{
    return Dialogs().openFile({caption, filter, initialDir});
}

PrintAnswer PrintDialog(const QString& caption, int copies)
{
    return Dialogs().print({caption, copies});
}

QString qtFileFilter(const QString& filter)
{
    if (filter.isEmpty() || !filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i];
        const QString patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        // A name that already lists its patterns keeps them as they are.
        if (!name.contains(QLatin1Char('(')))
            name += QStringLiteral(" (%1)").arg(patterns);
        out << name;
    }
    return out.join(QStringLiteral(";;"));
}

}  // namespace tavro::ui
