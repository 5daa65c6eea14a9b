#pragma once
// TF_Erro: the error dialog that every unhandled exception of a screen reaches. It shows the
// message the suite's error package gives for the technical text, and keeps the technical text
// for the support staff ("Copiar informações técnicas").

#include "platform/ui/forms.h"

#include <QPointer>
#include <exception>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;

class TF_Erro : public tavro::ui::TForm {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* owner = nullptr);
    ~TF_Erro() override;

    // The application's exception handler.
    void Translate(QObject* sender, const std::exception& e);
    // Makes Translate the application's exception handler (DBSync); the hook is removed again when
    // the dialog is freed.
    void Install();

    // The user's message for a technical text: pkg_erro.mensagem_erro on "Data_Base". When the
    // query fails or gives nothing, the technical text itself.
    static QString MensagemUsuario(const QString& technical);

    // The road of the accounting-inconsistency list (errors whose text carries "CTB_ONLINE");
    // while none is set, those errors are shown as any other.
    std::function<void(QObject* sender, const QString& text)> OnContabilOnline;

    QLabel* Image1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Copiarinformaestcnicas1 = nullptr;
    QAction* Fechar1 = nullptr;
    QString sMensagemTecnica;

    virtual void SpeedButton1Click(QObject* sender);
    virtual void Copiarinformaestcnicas1Click(QObject* sender);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Sizes the form for the text its memo holds: its own size while the text fits it, else as
    // wide and tall as the text needs to be read whole without scrolling, within the screen.
    void FitText();
};
