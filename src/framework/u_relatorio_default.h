#pragma once
// The page frame of the library's A4 reports, rendered with Qt: the company's logo and the title in
// the page header, the column heads, one detail line per row of the report's data set, and the
// system's name, the date and time of issue and the page number in the page footer. Output to a
// preview window, a printer or a PDF file. TF_Relatorio_Default and TF_Relatorio_Default5 are the
// two frames; the listings (u_listagem.h) add the columns of a grid.

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QPagedPaintDevice;
class QPainter;
class TDataSet;

// A label of the column header band or a data text of the detail band (report pixels, 96 per inch).
struct TPrintable {
    QString Caption;    // label text
    QString FieldName;  // data text: the field it shows
    int Left = 0;
    int Width = 0;
    Qt::Alignment Alignment = Qt::AlignLeft;
    bool Bold = false;
    bool Memo = false;  // the text wraps and the line grows with it
    int Top = 0;        // offset in the band (header labels)
};

class TRelatorioBase : public QObject {
    Q_OBJECT
public:
    QString QRLabel1 = QStringLiteral("Título do Relatório");  // the title
    QString QRLabel4;                                          // the system's name in the footer
    QString ReportTitle;                                       // the preview's caption (the title when empty)
    QImage QRImage1;                                           // the logo (placeholder until loaded)
    bool QRImage1Enabled = true;
    int QRImage1Tag = 0;
    int QRImage1Left = 2, QRImage1Width = 146, QRImage1Height = 47;
    bool QRShapeHeaderLine = true;
    int HeaderHeight = 56, ColumnHeaderHeight = 0, DetailHeight = 0, FooterHeight = 34;
    int QRLabel4Left = 2, QRLabel5Left = 425, QRSysData1Left = 484, QRLabel6Left = 632, QRSysData2Left = -1;
    int TitleTop = 0;
    int MarginLeft = 38, MarginRight = 38, MarginTop = 38, MarginBottom = 38;
    QString QRLabel5 = QStringLiteral("Emissão:");
    QString QRLabel6 = QStringLiteral("Página:");
    QString EmissaoFormato = QStringLiteral("dd/MM/yyyy hh:mm:ss");
    // Further labels of the page header (below the title).
    QList<TPrintable> HeaderBand;
    bool Landscape = false;
    bool PrintIfEmpty = false;
    TDataSet* DataSet = nullptr;
    QList<TPrintable> ColumnHeaderBand1;
    QList<TPrintable> DetailBand1;
    // The moment printed as "Emissão:" (now when not set).
    QDateTime Emissao;

    // Width of the bands for the page's orientation.
    int BandWidth() const;
    // Loads the company's logo once per report object (a failure leaves the picture as it was).
    void CarregaLogotipo();

    // Renders every page; returns the number of pages.
    int Render(QPagedPaintDevice& device);
    void ExportaPdf(const QString& fileName);
    // Asks for the printer and prints; false when cancelled.
    bool Imprime();
    // Shows the pages in the preview window (print and PDF from there).
    void Preview();
    // The pages as images (96 dpi), for the preview.
    QList<QImage> Pages();

protected:
    explicit TRelatorioBase(QObject* owner);
    virtual void BeforePrint() = 0;

private:
    // Paints every page on painter; newPage ends the current page and starts the next.
    int paint(QPainter& painter, const std::function<void()>& newPage);
};

class TF_Relatorio_Default : public TRelatorioBase {
    Q_OBJECT
public:
    explicit TF_Relatorio_Default(QObject* owner = nullptr);
    void F_Relatorio_DefaultBeforePrint();

protected:
    void BeforePrint() override { F_Relatorio_DefaultBeforePrint(); }
};

class TF_Relatorio_Default5 : public TRelatorioBase {
    Q_OBJECT
public:
    explicit TF_Relatorio_Default5(QObject* owner = nullptr);
    void QuickRepBeforePrint();
    void QRBand2BeforePrint();

protected:
    void BeforePrint() override
    {
        QuickRepBeforePrint();
        QRBand2BeforePrint();
    }
};
