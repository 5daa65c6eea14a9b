#include "framework/u_relatorio_default.h"

#include "framework/fw_controls.h"
#include "frame/u_tavro.h"
#include "platform/db/dataset.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QScrollArea>
#include <QToolButton>

using namespace tavro;
using namespace tavro::framework;

namespace {
constexpr int kDpi = 96;
constexpr int kPortraitWidth = 794, kPortraitHeight = 1123;

QSize pageSize(bool landscape)
{
    return landscape ? QSize(kPortraitHeight, kPortraitWidth) : QSize(kPortraitWidth, kPortraitHeight);
}

// The preview window: the pages one below the other, print and PDF.
class TF_Preview : public ui::TForm {
public:
    TF_Preview(TRelatorioBase& report) : TForm(nullptr), m_report(report)
    {
        QVBoxLayout* layout =
            PreparaForm(this, "F_Preview", report.ReportTitle.isEmpty() ? report.QRLabel1 : report.ReportTitle, 900, 700);
        QWidget* toolBar = NovoPainelToolBar(this, layout);
        B_Imprime = NovoSpeedButton(toolBar, "B_Imprime", QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"));
        B_Pdf = NovoSpeedButton(toolBar, "B_Pdf", QStringLiteral("&PDF"), QStringLiteral("Salvar o relatório em PDF"));
        B_Sair = NovoSpeedButton(toolBar, "B_Sair", QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
        FechaToolBar(toolBar);
        auto* scroll = new QScrollArea(this);
        auto* pages = new QWidget;
        auto* v = new QVBoxLayout(pages);
        for (const QImage& page : report.Pages()) {
            auto* label = new QLabel(pages);
            label->setPixmap(QPixmap::fromImage(page));
            label->setFrameShape(QFrame::Box);
            v->addWidget(label, 0, Qt::AlignHCenter);
            ++PageCount;
        }
        scroll->setWidget(pages);
        layout->addWidget(scroll, 1);
        ui::on(B_Imprime, &QToolButton::clicked, this, [this](bool) { m_report.Imprime(); });
        ui::on(B_Pdf, &QToolButton::clicked, this, [this](bool) {
            const std::optional<QString> file = ui::InputBox(QStringLiteral("Salvar PDF"), QStringLiteral("Arquivo:"),
                                                             m_report.QRLabel1 + QStringLiteral(".pdf"));
            if (file && !file->trimmed().isEmpty())
                m_report.ExportaPdf(file->trimmed());
        });
        ui::on(B_Sair, &QToolButton::clicked, this, [this](bool) { Close(); });
    }
    QToolButton* B_Imprime;
    QToolButton* B_Pdf;
    QToolButton* B_Sair;
    int PageCount = 0;

private:
    TRelatorioBase& m_report;
};
}  // namespace

TRelatorioBase::TRelatorioBase(QObject* owner) : QObject(owner) {}

int TRelatorioBase::BandWidth() const
{
    return pageSize(Landscape).width() - MarginLeft - MarginRight;
}

void TRelatorioBase::CarregaLogotipo()
{
    if (!QRImage1Enabled || QRImage1Tag != 0)
        return;
    QRImage1Tag = 1;
    try {
        std::unique_ptr<QImage> logo = GetLogotipoEmpresa();
        QRImage1 = logo ? *logo : QImage();
    } catch (...) {
    }
}

int TRelatorioBase::paint(QPainter& p, const std::function<void()>& newPage)
{
    BeforePrint();
    const QSize size = pageSize(Landscape);
    const int band = BandWidth();
    const int margem = MarginLeft;
    const int footerTop = size.height() - MarginBottom - FooterHeight;
    const QString emissao = (Emissao.isValid() ? Emissao : QDateTime::currentDateTime()).toString(EmissaoFormato);
    int page = 0;
    int y = 0;
    QFont base(QStringLiteral("Arial"));
    base.setPointSize(8);

    auto header = [&] {
        ++page;
        y = MarginTop;
        if (!QRImage1.isNull())
            p.drawImage(QRect(margem + QRImage1Left, y + 2, QRImage1Width, QRImage1Height), QRImage1);
        QFont title(QStringLiteral("Tahoma"));
        title.setPointSize(14);
        p.setFont(title);
        p.setPen(Qt::black);
        p.drawText(QRect(margem, y + TitleTop, band, 30), Qt::AlignRight | Qt::AlignTop, QRLabel1);
        if (QRShapeHeaderLine)
            p.drawLine(margem, y + 49, margem + band, y + 49);
        for (const TPrintable& label : HeaderBand) {
            QFont f = base;
            f.setBold(label.Bold);
            p.setFont(f);
            p.drawText(QRect(margem + label.Left, y + label.Top, label.Width, 16), label.Alignment | Qt::AlignVCenter,
                       label.Caption);
        }
        y += HeaderHeight;
        if (ColumnHeaderHeight > 0) {
            p.fillRect(QRect(margem, y, band, ColumnHeaderHeight), QColor(192, 192, 192));
            for (const TPrintable& label : ColumnHeaderBand1) {
                QFont f = base;
                f.setBold(label.Bold);
                p.setFont(f);
                p.drawText(QRect(margem + label.Left, y, label.Width, ColumnHeaderHeight), label.Alignment | Qt::AlignVCenter,
                           label.Caption);
            }
            y += ColumnHeaderHeight;
        }
    };
    auto footer = [&] {
        const int top = footerTop;
        p.setPen(Qt::black);
        p.drawLine(margem, top, margem + band, top);
        QFont f = base;
        f.setPointSize(10);
        p.setFont(f);
        const int h = FooterHeight;
        p.drawText(QRect(margem + QRLabel4Left, top + 4, 300, h - 4), Qt::AlignLeft | Qt::AlignTop, QRLabel4);
        p.setFont(base);
        p.drawText(QRect(margem + QRLabel5Left, top + 4, 60, h - 4), Qt::AlignLeft | Qt::AlignTop, QRLabel5);
        p.drawText(QRect(margem + QRSysData1Left, top + 4, 120, h - 4), Qt::AlignLeft | Qt::AlignTop, emissao);
        p.drawText(QRect(margem + QRLabel6Left, top + 4, 50, h - 4), Qt::AlignLeft | Qt::AlignTop, QRLabel6);
        if (QRSysData2Left < 0)
            p.drawText(QRect(margem, top + 4, band, h - 4), Qt::AlignRight | Qt::AlignTop, QString::number(page));
        else
            p.drawText(QRect(margem + QRSysData2Left, top + 4, 42, h - 4), Qt::AlignLeft | Qt::AlignTop, QString::number(page));
    };

    header();
    if (DataSet && DataSet->Active() && DetailHeight > 0 && !DetailBand1.isEmpty()) {
        const TBookmark mark = DataSet->GetBookmark();
        DataSet->DisableControls();
        struct Restore {
            TDataSet* ds;
            TBookmark mark;
            ~Restore()
            {
                try {
                    if (ds->BookmarkValid(mark))
                        ds->GotoBookmark(mark);
                } catch (...) {
                }
                ds->EnableControls();
            }
        } restore{DataSet, mark};
        DataSet->First();
        while (!DataSet->Eof()) {
            p.setFont(base);
            int height = DetailHeight;
            for (const TPrintable& text : DetailBand1) {
                if (!text.Memo)
                    continue;
                TField* field = DataSet->FindField(text.FieldName);
                const QRect need =
                    p.boundingRect(QRect(0, 0, text.Width, 10000), Qt::TextWordWrap, field ? field->DisplayText() : QString());
                height = std::max(height, need.height() + 2);
            }
            if (y + height > footerTop) {
                footer();
                newPage();
                header();
                p.setFont(base);
            }
            for (const TPrintable& text : DetailBand1) {
                TField* field = DataSet->FindField(text.FieldName);
                const int flags =
                    text.Memo ? int(text.Alignment | Qt::AlignTop | Qt::TextWordWrap) : int(text.Alignment | Qt::AlignVCenter);
                p.drawText(QRect(margem + text.Left, y, text.Width, text.Memo ? height : DetailHeight), flags,
                           field ? field->DisplayText() : QString());
            }
            y += height;
            DataSet->Next();
        }
    }
    footer();
    return page;
}

int TRelatorioBase::Render(QPagedPaintDevice& device)
{
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    device.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&device);
    // Report pixels on the device.
    const double scale = double(device.logicalDpiX()) / kDpi;
    painter.scale(scale, scale);
    const int pages = paint(painter, [&] { device.newPage(); });
    painter.end();
    return pages;
}

void TRelatorioBase::ExportaPdf(const QString& fileName)
{
    QPdfWriter writer(fileName);
    writer.setResolution(kDpi);
    writer.setTitle(QRLabel1);
    writer.setCreator(QStringLiteral("Tavro"));
    Render(writer);
}

bool TRelatorioBase::Imprime()
{
    const ui::PrintAnswer answer = ui::PrintDialog(QRLabel1, 1);
    if (!answer.accepted)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    if (!answer.printerName.isEmpty())
        printer.setPrinterName(answer.printerName);
    printer.setCopyCount(answer.copies);
    Render(printer);
    return true;
}

QList<QImage> TRelatorioBase::Pages()
{
    QList<QImage> pages;
    const QSize size = pageSize(Landscape);
    auto newImage = [&] {
        QImage image(size, QImage::Format_RGB32);
        image.setDotsPerMeterX(int(kDpi / 0.0254));
        image.setDotsPerMeterY(int(kDpi / 0.0254));
        image.fill(Qt::white);
        pages << image;
    };
    newImage();
    QPainter painter(&pages.last());
    paint(painter, [&] {
        painter.end();
        newImage();
        painter.begin(&pages.last());
    });
    painter.end();
    return pages;
}

void TRelatorioBase::Preview()
{
    TF_Preview preview(*this);
    preview.ShowModal();
}

TF_Relatorio_Default::TF_Relatorio_Default(QObject* owner) : TRelatorioBase(owner)
{
    setObjectName(QStringLiteral("F_Relatorio_Default"));
    QRLabel4 = QStringLiteral("TAVRO - Sistemas Corporativos");
}

void TF_Relatorio_Default::F_Relatorio_DefaultBeforePrint()
{
    CarregaLogotipo();
}

TF_Relatorio_Default5::TF_Relatorio_Default5(QObject* owner) : TRelatorioBase(owner)
{
    setObjectName(QStringLiteral("F_Relatorio_Default5"));
    QRLabel4 = QStringLiteral(" TAVRO - Sistemas Corporativos");
    ReportTitle = QStringLiteral("Visualização");
    PrintIfEmpty = true;
    QRImage1Left = 4;
    QRImage1Width = 145;
    FooterHeight = 33;
    QRLabel5Left = 388;
    QRSysData1Left = 446;
    QRLabel6Left = 624;
}

void TF_Relatorio_Default5::QuickRepBeforePrint()
{
    CarregaLogotipo();
}

void TF_Relatorio_Default5::QRBand2BeforePrint()
{
    CarregaLogotipo();
}
