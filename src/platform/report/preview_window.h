#pragma once
// The preview window of a report and the interactive printer setup dialog "Imprimir".

#include "platform/report/report_output.h"
#include "platform/ui/forms.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace tavro::report {

// Pages shown one at a time with page buttons; the print button is active, disabled or hidden.
// "Imprimir" closes the window asking for the pages to be printed (PrintPressed), "Fechar" closes it.
class TPreviewWindow : public tavro::ui::TForm {
    Q_OBJECT
public:
    TPreviewWindow(const ReportDocument& document, PrintButton button, QWidget* owner = nullptr);

    bool PrintPressed() const { return m_printPressed; }

    int CurrentPage() const { return m_page; }  // 0-based
    void ShowPage(int index);
    QPushButton* PrintButtonWidget() const { return m_print; }
    QPushButton* NextButton() const { return m_next; }
    QPushButton* PreviousButton() const { return m_previous; }
    QLabel* PageLabel() const { return m_label; }
    QLabel* PageImage() const { return m_image; }

private:
    void printClicked();

    ReportDocument m_document;
    bool m_printPressed = false;
    int m_page = 0;
    QLabel* m_image = nullptr;
    QLabel* m_label = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
};

// The printer setup: printer (spooler queue), preview, copies, pages.
class TSetupDialog : public tavro::ui::TForm {
    Q_OBJECT
public:
    TSetupDialog(const QString& printer, bool preview, int copies, QWidget* owner = nullptr);
    tavro::ui::PrintAnswer Answer() const;

    QComboBox* PrinterBox() const { return m_printer; }
    QCheckBox* PreviewBox() const { return m_preview; }
    QSpinBox* CopiesBox() const { return m_copies; }
    QSpinBox* FromPageBox() const { return m_fromPage; }
    QSpinBox* ToPageBox() const { return m_toPage; }
    // The pages chosen: from 1, to 0 meaning up to the last one.
    int FirstPage() const;
    int LastPage() const;

private:
    QComboBox* m_printer = nullptr;
    QCheckBox* m_preview = nullptr;
    QSpinBox* m_copies = nullptr;
    QSpinBox* m_fromPage = nullptr;
    QSpinBox* m_toPage = nullptr;
};

}  // namespace tavro::report
