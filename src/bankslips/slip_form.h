#pragma once

// The slip forms: an A4 report page model of named components (labels, memos, images, rules) in
// bands, laid out like the report forms they replace, and the four designs TBoleto, TBoleto104,
// TBoleto021 and TBoletoSemRegistro.

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

enum class SlipItemKind { Label, Memo, Image, Rule };

struct SlipItem {
    QString name;
    SlipItemKind kind = SlipItemKind::Label;
    QRect rect;  // band coordinates, design pixels (96 per inch)
    QString text;
    QStringList lines;
    QImage picture;
    bool stretch = false;
    double fontPt = 8;
    bool bold = false;
    Qt::Alignment align = Qt::AlignLeft;
    bool visible = true;
};

enum class SlipBandKind { Title, SubDetail, Summary };

struct SlipBand {
    QString name;
    SlipBandKind kind = SlipBandKind::SubDetail;
    int height = 0;
    bool enabled = true;
    bool alignToBottom = false;  // printed at the foot of its page
    std::vector<SlipItem> items;
    std::function<void(SlipBand&)> beforePrint;
};

// A prepared page: copies of the bands printed on it with their page positions.
struct SlipPage {
    std::vector<std::pair<SlipBand, QPoint>> bands;
    // Paints the page in design pixels (kPageWidth x kPageHeight) on a painter whose device maps
    // one unit to one design pixel.
    void Paint(QPainter& painter) const;
};

enum class SlipFormKind { TBoleto, TBoleto104, TBoleto021, TBoletoSemRegistro };

class SlipForm {
public:
    static constexpr int kPageWidth = 794;
    static constexpr int kPageHeight = 1123;
    static constexpr int kMarginLeft = 38;
    static constexpr int kMarginTop = 38;
    static constexpr int kMarginBottom = 25;

    explicit SlipForm(SlipFormKind kind) : kind_(kind) {}

    SlipFormKind Kind() const { return kind_; }

    QString ReportTitle;
    int PrinterIndex = -1;  // index into the installed printers; -1 the default printer
    std::vector<SlipBand> Bands;

    SlipBand& AddBand(const QString& name, SlipBandKind kind, int height);
    SlipBand& Band(const QString& name);
    // Every component has a name unique in its form; an unknown name is a design error.
    SlipItem& Item(const QString& name);
    const SlipItem& Item(const QString& name) const;
    bool HasItem(const QString& name) const;

    // Runs the before-print events and lays the enabled bands out on A4 pages; a band that does not
    // fit starts a new page.
    std::vector<SlipPage> Prepare();

private:
    SlipFormKind kind_;
};

// The four sections of a slip, top to bottom.
enum class SlipSection { Entrega, Recibo, Registro, Compensacao };

// Suffix of a section's component names: "Entrega", "" (payer's receipt), "2", "3".
QString SufixoSecao(SlipSection secao);
// Codes of the banks that have a logo in the general form.
QStringList BancosComLogo();
// Name of a bank's logo in a section of the general form; empty when the section has none.
QString NomeLogoBanco(const QString& codigoBanco, SlipSection secao);

// The form designs, with their fixed headings and notices; fill operations set the fields.
std::unique_ptr<SlipForm> CriarFormularioBoleto(SlipFormKind kind);

// The logo picture of a bank for the slip headers (a word mark of the bank's short name).
QImage LogoBanco(const QString& codigoBanco);
