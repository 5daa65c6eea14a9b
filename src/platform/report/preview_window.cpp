/*
 * Builds two report dialogs in code: a viewer that shows one page at a time and a printer setup
 * form. In the viewer the page buttons go through ShowPage, which keeps the index in range and
 * updates buttons, label and image together. Both forms give their outcome as a modal result, and
 * the caller reads the choices afterwards through accessors such as PrintPressed or Answer.
 * Nothing is printed here: the print button only records the request and closes the window.
 */
#include "platform/report/preview_window.h"

#include "platform/report/page_renderer.h"
#include "platform/report/printer_device.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace tavro::report {

TPreviewWindow::TPreviewWindow(const ReportDocument& document, PrintButton button, QWidget* owner)
    : TForm(owner), m_document(document)
{
    SetCaption(QStringLiteral("Visualização"));
    setObjectName(QStringLiteral("TPreviewWindow"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    m_print = new QPushButton(QStringLiteral("Imprimir"), this);
    m_previous = new QPushButton(QStringLiteral("Anterior"), this);
    m_next = new QPushButton(QStringLiteral("Próxima"), this);
    m_label = new QLabel(this);
    auto* close = new QPushButton(QStringLiteral("Fechar"), this);
    bar->addWidget(m_print);
    bar->addWidget(m_previous);
    bar->addWidget(m_next);
    bar->addWidget(m_label);
    bar->addStretch();
    bar->addWidget(close);
    layout->addLayout(bar);
    auto* scroll = new QScrollArea(this);
    m_image = new QLabel(scroll);
    m_image->setAlignment(Qt::AlignCenter);
    // The resizable setting lets the label fill the viewport, so that a page smaller than the
    // window is centred; a larger one gets scroll bars.
    scroll->setWidget(m_image);
    scroll->setWidgetResizable(true);
    scroll->setBackgroundRole(QPalette::Dark);
    layout->addWidget(scroll, 1);
    resize(1000, 760);

    // Disabled keeps the button visible but grey, Hidden takes it away; either way it is not
    // enabled, and printClicked tests both states again.
    m_print->setEnabled(button == PrintButton::Active);
    m_print->setVisible(button != PrintButton::Hidden);
    tavro::ui::on(m_print, &QPushButton::clicked, this, [this](bool) { printClicked(); });
    tavro::ui::on(m_previous, &QPushButton::clicked, this, [this](bool) { ShowPage(m_page - 1); });
    tavro::ui::on(m_next, &QPushButton::clicked, this, [this](bool) { ShowPage(m_page + 1); });
    // Closing this way leaves m_printPressed false, which is how the caller tells it from a print
    // request.
    tavro::ui::on(close, &QPushButton::clicked, this, [this](bool) {
        SetModalResult(tavro::ui::mrCancel);
        Close();
    });
    // Must come last: ShowPage writes to the buttons, the label and the image created above.
    ShowPage(0);
}

// Takes any index and moves it to the nearest page, so the buttons can pass m_page - 1 or + 1
// unchecked. With 3 pages, index 3 becomes 2, and the next button goes off because 2 + 1 < 3 is
// false.
void TPreviewWindow::ShowPage(int index)
{
    const int count = int(m_document.pages.size());
    // Without pages count - 1 would be -1, an upper bound below the lower one, which std::clamp
    // does not allow; std::max keeps it at 0.
    m_page = std::clamp(index, 0, std::max(count - 1, 0));
    m_previous->setEnabled(m_page > 0);
    m_next->setEnabled(m_page + 1 < count);
    // The label counts from 1, and an empty document reads 0 of 0.
    m_label->setText(QStringLiteral("Página %1 de %2").arg(count ? m_page + 1 : 0).arg(count));
    // The image is rendered anew at each change of page; an empty document has no page 0 to
    // render.
    if (count)
        m_image->setPixmap(QPixmap::fromImage(renderPageImage(m_document, m_page, 96.0)));
    else
        m_image->clear();
}

// isVisible() is also false while the window itself is not shown, so a call before that does
// nothing.
void TPreviewWindow::printClicked()
{
    if (!m_print->isEnabled() || !m_print->isVisible())
        return;
    m_printPressed = true;
    SetModalResult(tavro::ui::mrOk);
    Close();
}

TSetupDialog::TSetupDialog(const QString& printer, bool preview, int copies, QWidget* owner) : TForm(owner)
{
    SetCaption(QStringLiteral("Imprimir"));
    setObjectName(QStringLiteral("TSetupDialog"));
    auto* form = new QFormLayout;
    m_printer = new QComboBox(this);
    // The user may type a queue that is not in the list; Answer reads the text, not the index.
    m_printer->setEditable(true);
    const QString queue = PrinterSettings::current().defaultQueue;
    // The job's printer comes first and the configured queue second, the latter only when both
    // have a name and differ. Printer "A" with queue "B" lists A and B; an empty printer lists B
    // alone.
    m_printer->addItem(printer.isEmpty() ? queue : printer);
    if (!queue.isEmpty() && !printer.isEmpty() && queue != printer)
        m_printer->addItem(queue);
    m_printer->setCurrentIndex(0);
    m_preview = new QCheckBox(QStringLiteral("Visualizar antes de imprimir"), this);
    m_preview->setChecked(preview);
    m_copies = new QSpinBox(this);
    m_copies->setRange(1, 999);
    m_copies->setValue(std::max(copies, 1));
    form->addRow(QStringLiteral("Impressora:"), m_printer);
    form->addRow(QStringLiteral("Modelo:"), new QLabel(QStringLiteral("Epson ESC/P"), this));
    form->addRow(QStringLiteral("Cópias:"), m_copies);
    m_fromPage = new QSpinBox(this);
    m_fromPage->setRange(1, 9999);
    m_toPage = new QSpinBox(this);
    // 0 is the minimum and also the starting value, so the box opens showing the special text
    // instead of a number.
    m_toPage->setRange(0, 9999);
    m_toPage->setSpecialValueText(QStringLiteral("última"));
    auto* pages = new QHBoxLayout;
    pages->addWidget(m_fromPage);
    pages->addWidget(new QLabel(QStringLiteral("até"), this));
    pages->addWidget(m_toPage);
    form->addRow(QStringLiteral("Páginas:"), pages);
    form->addRow(QString(), m_preview);
    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    auto* cancel = buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    tavro::ui::on(ok, &QPushButton::clicked, this, [this](bool) { SetModalResult(tavro::ui::mrOk); });
    tavro::ui::on(cancel, &QPushButton::clicked, this, [this](bool) { SetModalResult(tavro::ui::mrCancel); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

int TSetupDialog::FirstPage() const
{
    return m_fromPage->value();
}

int TSetupDialog::LastPage() const
{
    return m_toPage->value();
}

// The fields are filled from the widgets even after a cancel, so accepted must be looked at first;
// it is true only for a modal result of mrOk.
tavro::ui::PrintAnswer TSetupDialog::Answer() const
{
    tavro::ui::PrintAnswer answer;
    answer.accepted = ModalResult() == tavro::ui::mrOk;
    answer.printerName = m_printer->currentText().trimmed();
    answer.copies = m_copies->value();
    answer.preview = m_preview->isChecked();
    return answer;
}

}  // namespace tavro::report
