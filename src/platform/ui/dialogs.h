#pragma once
// One replaceable service behind every message box and standard dialog of the screens, and the
// convenience calls the screens use (ShowMessage, MessageDlg, MessageBox, InputBox, file open and
// print dialogs). Tests install a ScriptedDialogs responder, the host program an AnswersFileDialogs.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QPrinter;
class QWidget;

namespace tavro::ui {

class TForm;

// Modal results; the same numbers as the buttons' results of the message boxes (OK 1 ... No 7).
enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10
};

enum class MsgKind { None, Information, Warning, Error, Confirmation };

enum class Button { OK, Cancel, Yes, No, Abort, Retry, Ignore, All, NoToAll, YesToAll };
using Buttons = QList<Button>;

inline const Buttons kOK{Button::OK};
inline const Buttons kOKCancel{Button::OK, Button::Cancel};
inline const Buttons kYesNo{Button::Yes, Button::No};
inline const Buttons kYesNoCancel{Button::Yes, Button::No, Button::Cancel};

int resultOf(Button b);
QString buttonName(Button b);                               // "OK", "Cancel", "Yes", ...
std::optional<Button> buttonFromName(const QString& name);  // case-insensitive
QString kindName(MsgKind kind);                             // "information", "warning", ...

struct MessageRequest {
    QString caption;
    QString text;
    MsgKind kind = MsgKind::None;
    Buttons buttons = kOK;
    int defaultIndex = 0;  // index in buttons of the default button
};

struct InputRequest {
    QString caption;
    QString prompt;
    QString defaultValue;
};

struct FileRequest {
    QString caption;
    QString filter;  // "Imagens (*.jpg *.bmp)|*.jpg;*.bmp" or Qt's "Imagens (*.jpg);;Todos (*)"
    QString initialDir;
};

struct PrintRequest {
    QString caption;
    int copies = 1;
};

// The answer of a print dialog: accepted or not, and the printer chosen.
struct PrintAnswer {
    bool accepted = false;
    QString printerName;
    int copies = 1;
    bool preview = false;
};

class DialogService {
public:
    virtual ~DialogService();
    // Returns the modal result of the button pressed (mrCancel when closed without a button).
    virtual int message(const MessageRequest& request) = 0;
    // The text typed, or nothing when cancelled.
    virtual std::optional<QString> input(const InputRequest& request) = 0;
    // The file chosen, or nothing when cancelled.
    virtual std::optional<QString> openFile(const FileRequest& request) = 0;
    // The file to write, or nothing when cancelled; answered as an open dialog unless overridden.
    virtual std::optional<QString> saveFile(const FileRequest& request);
    virtual PrintAnswer print(const PrintRequest& request) = 0;
    // Runs a form modally and returns its modal result. The standard service enters the form's
    // own modal loop; responders may act on the form inside that loop.
    virtual int runModal(TForm& form);
};

// The interactive service: Qt's message boxes and dialogs.
class WidgetDialogs : public DialogService {
public:
    int message(const MessageRequest& request) override;
    std::optional<QString> input(const InputRequest& request) override;
    std::optional<QString> openFile(const FileRequest& request) override;
    std::optional<QString> saveFile(const FileRequest& request) override;
    PrintAnswer print(const PrintRequest& request) override;
};

// The installed service (WidgetDialogs until another is installed).
DialogService& Dialogs();
// Installs a service (not owned; nullptr restores the interactive one); returns the previous one.
DialogService* SetDialogs(DialogService* service);

// Installs a service for the lifetime of the object, restoring the previous one afterwards.
class ScopedDialogs {
public:
    explicit ScopedDialogs(DialogService& service) : m_previous(SetDialogs(&service)) {}
    ~ScopedDialogs() { SetDialogs(m_previous); }
    ScopedDialogs(const ScopedDialogs&) = delete;
    ScopedDialogs& operator=(const ScopedDialogs&) = delete;

private:
    DialogService* m_previous;
};

// ----- the calls as the screens make them

// Plain message: the application's title as caption, no icon, OK.
void ShowMessage(const QString& text);
// Message with the kind's caption ("Aviso", "Erro", "Informação", "Confirmação").
int MessageDlg(const QString& text, MsgKind kind, const Buttons& buttons);
QString captionOf(MsgKind kind);

// Windows-style message box: caption given, buttons and icon from flags.
enum MessageBoxFlags : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_ICONERROR = 0x10,
    MB_ICONSTOP = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_ICONASTERISK = 0x40,
    MB_DEFBUTTON1 = 0x000,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200
};
int MessageBox(const QString& text, const QString& caption, unsigned flags);

// Input box: nothing when cancelled.
std::optional<QString> InputBox(const QString& caption, const QString& prompt, const QString& defaultValue);
std::optional<QString> OpenFileDialog(const QString& caption, const QString& filter, const QString& initialDir = QString());
PrintAnswer PrintDialog(const QString& caption = QString(), int copies = 1);

// A VCL-style filter ("Name|*.a;*.b|Other|*.c") as Qt's filter ("Name (*.a *.b);;Other (*.c)").
// A filter already in Qt's form passes unchanged.
QString qtFileFilter(const QString& filter);

}  // namespace tavro::ui
