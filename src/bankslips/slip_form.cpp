#include "bankslips/slip_form.h"

#include <QFont>
#include <QFontMetrics>
#include <QPen>

#include <stdexcept>

SlipBand& SlipForm::AddBand(const QString& name, SlipBandKind kind, int height)
{
    SlipBand& b = Bands.emplace_back();
    b.name = name;
    b.kind = kind;
    b.height = height;
    return b;
}

SlipBand& SlipForm::Band(const QString& name)
{
    for (SlipBand& b : Bands)
        if (b.name == name)
            return b;
    throw std::logic_error("slip form has no band " + name.toStdString());
}

static const SlipItem* findItem(const std::vector<SlipBand>& bands, const QString& name)
{
    for (const SlipBand& b : bands)
        for (const SlipItem& i : b.items)
            if (i.name == name)
                return &i;
    return nullptr;
}

SlipItem& SlipForm::Item(const QString& name)
{
    return const_cast<SlipItem&>(std::as_const(*this).Item(name));
}

const SlipItem& SlipForm::Item(const QString& name) const
{
    if (const SlipItem* i = findItem(Bands, name))
        return *i;
    throw std::logic_error("slip form has no component " + name.toStdString());
}

bool SlipForm::HasItem(const QString& name) const
{
    return findItem(Bands, name) != nullptr;
}

std::vector<SlipPage> SlipForm::Prepare()
{
    std::vector<SlipPage> pages(1);
    const int bottom = kPageHeight - kMarginBottom;
    int y = kMarginTop;
    for (SlipBand& band : Bands) {
        if (!band.enabled)
            continue;
        if (band.beforePrint)
            band.beforePrint(band);
        int top = band.alignToBottom ? bottom - band.height : y;
        if ((band.alignToBottom && y > top) || (!band.alignToBottom && y + band.height > bottom)) {
            pages.emplace_back();
            top = band.alignToBottom ? bottom - band.height : kMarginTop;
        }
        pages.back().bands.emplace_back(band, QPoint(kMarginLeft, top));
        y = top + band.height;
    }
    return pages;
}

static QFont fontFor(const SlipItem& item)
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(qMax(1, qRound(item.fontPt * 96.0 / 72.0)));
    f.setBold(item.bold);
    return f;
}

void SlipPage::Paint(QPainter& painter) const
{
    painter.save();
    painter.fillRect(QRect(0, 0, SlipForm::kPageWidth, SlipForm::kPageHeight), Qt::white);
    for (const auto& [band, origin] : bands) {
        for (const SlipItem& item : band.items) {
            if (!item.visible)
                continue;
            const QRect r = item.rect.translated(origin);
            switch (item.kind) {
            case SlipItemKind::Rule: {
                QPen pen(Qt::black);
                pen.setWidth(1);
                if (item.text == QLatin1String("cut"))
                    pen.setStyle(Qt::DashLine);
                painter.setPen(pen);
                if (r.height() <= 1)
                    painter.drawLine(r.left(), r.top(), r.right(), r.top());
                else
                    painter.drawLine(r.left(), r.top(), r.left(), r.bottom());
                break;
            }
            case SlipItemKind::Label: {
                painter.setPen(Qt::black);
                // A text wider than its box is drawn smaller rather than cut.
                QFont f = fontFor(item);
                while (f.pixelSize() > 5 && QFontMetrics(f).horizontalAdvance(item.text) > r.width())
                    f.setPixelSize(f.pixelSize() - 1);
                painter.setFont(f);
                painter.drawText(r, int(item.align | Qt::AlignVCenter) | Qt::TextSingleLine, item.text);
                break;
            }
            case SlipItemKind::Memo: {
                painter.setPen(Qt::black);
                const QFont f = fontFor(item);
                painter.setFont(f);
                const int lh = QFontMetrics(f).height();
                int ly = r.top();
                for (const QString& line : item.lines) {
                    if (ly + lh > r.bottom() + 1)
                        break;
                    painter.drawText(QRect(r.left(), ly, r.width(), lh), int(item.align) | Qt::TextSingleLine, line);
                    ly += lh;
                }
                break;
            }
            case SlipItemKind::Image:
                if (item.picture.isNull())
                    break;
                if (item.stretch)
                    painter.drawImage(r, item.picture);
                else
                    painter.drawImage(r.topLeft(), item.picture);
                break;
            }
        }
    }
    painter.restore();
}

namespace {

// Places the components of one band.
class Designer {
public:
    explicit Designer(SlipBand& band) : b_(band) {}

    SlipItem& label(const QString& name, QRect r, const QString& text, double pt = 6, bool bold = false,
                    Qt::Alignment align = Qt::AlignLeft)
    {
        SlipItem& i = add(name, SlipItemKind::Label, r);
        i.text = text;
        i.fontPt = pt;
        i.bold = bold;
        i.align = align;
        return i;
    }
    // A fixed heading: named after its band and position so that every name stays unique.
    SlipItem& fixed(QRect r, const QString& text, double pt = 6, bool bold = false, Qt::Alignment align = Qt::AlignLeft)
    {
        return label(QStringLiteral("%1_fixo%2").arg(b_.name).arg(fixed_++), r, text, pt, bold, align);
    }
    SlipItem& memo(const QString& name, QRect r, double pt)
    {
        SlipItem& i = add(name, SlipItemKind::Memo, r);
        i.fontPt = pt;
        return i;
    }
    SlipItem& image(const QString& name, QRect r, bool stretch)
    {
        SlipItem& i = add(name, SlipItemKind::Image, r);
        i.stretch = stretch;
        return i;
    }
    void hline(int x1, int x2, int y, bool cut = false)
    {
        SlipItem& i = add(ruleName(), SlipItemKind::Rule, QRect(x1, y, x2 - x1, 1));
        if (cut)
            i.text = QStringLiteral("cut");
    }
    void vline(int x, int y1, int y2) { add(ruleName(), SlipItemKind::Rule, QRect(x, y1, 1, y2 - y1)); }

private:
    SlipItem& add(const QString& name, SlipItemKind kind, QRect r)
    {
        SlipItem& i = b_.items.emplace_back();
        i.name = name;
        i.kind = kind;
        i.rect = r;
        return i;
    }
    QString ruleName() { return QStringLiteral("%1_linha%2").arg(b_.name).arg(rules_++); }

    SlipBand& b_;
    int fixed_ = 0;
    int rules_ = 0;
};

constexpr int kWidth = 718;
constexpr int kRight = 510;  // left edge of the values column
constexpr int kRightWidth = 179;

// Logo components of the general form: the payer's receipt name by bank, the other sections derived.
struct LogoRow {
    const char* code;
    const char* stem;
};
const LogoRow kLogos[] = {
    {"399", ""},          {"356", "Real"}, {"748", "Sicredi"}, {"341", "Itau"},       {"653", "Voiter"},
    {"033", "Santander"}, {"246", "ABC"},  {"756", "Sicoob"},  {"707", "Daycoval"},   {"224", "Fibra"},
    {"212", "Original"},  {"643", "Pine"}, {"329", "QI"},      {"604", "Industrial"}, {"457", "UY3"},
};

using Section = SlipSection;

QString logoName(const LogoRow& row, Section s)
{
    const QString code = QLatin1String(row.code);
    const QString stem = QLatin1String(row.stem);
    switch (s) {
    case Section::Entrega:
        if (code == QLatin1String("707") || code == QLatin1String("224"))
            return {};
        return QStringLiteral("imgNomeBancoEntrega") + stem;
    case Section::Recibo: {
        const bool one = code == QLatin1String("707") || code == QLatin1String("224") || code == QLatin1String("643");
        return QStringLiteral("imgNomeBanco") + stem + (one ? QStringLiteral("1") : QString());
    }
    case Section::Registro:
        if (code == QLatin1String("224"))
            return QStringLiteral("imgNomebancoFibra2");
        return QStringLiteral("imgNomeBanco") + stem + QStringLiteral("2");
    case Section::Compensacao:
        if (code == QLatin1String("399"))
            return QStringLiteral("imgNomeBanco03");
        return QStringLiteral("imgNomeBanco") + stem + QStringLiteral("3");
    }
    return {};
}

struct Variant {
    SlipFormKind kind;
    bool cip() const { return kind == SlipFormKind::TBoleto || kind == SlipFormKind::TBoleto021; }
};

QString sfx(Section s)
{
    switch (s) {
    case Section::Recibo: return {};
    case Section::Registro: return QStringLiteral("2");
    case Section::Compensacao: return QStringLiteral("3");
    case Section::Entrega: return QStringLiteral("Entrega");
    }
    return {};
}

// Logo images and the bank-name label of one section header.
void designLogos(Designer& d, SlipFormKind kind, Section s, double namePt)
{
    const QRect logoArea(0, 0, 132, 32);
    const QString sf = sfx(s);
    if (kind == SlipFormKind::TBoleto) {
        for (const LogoRow& row : kLogos) {
            const QString n = logoName(row, s);
            if (!n.isEmpty())
                d.image(n, logoArea, true).picture = LogoBanco(QLatin1String(row.code));
        }
    } else if (kind == SlipFormKind::TBoleto104) {
        d.image(s == Section::Entrega ? QStringLiteral("imgNomeBancoEntrega") : QStringLiteral("imgNomeBanco") + sf, logoArea,
                true)
            .picture = LogoBanco(QStringLiteral("104"));
    } else if (kind == SlipFormKind::TBoleto021) {
        static const char* names[] = {"imgNomeBancoEntregaBanestes", "imgNomeBancoBanestes1", "imgNomeBancoBanestes2",
                                      "imgNomeBancoBanestes3"};
        d.image(QLatin1String(names[int(s)]), logoArea, true).picture = LogoBanco(QStringLiteral("021"));
    } else {
        static const char* hsbc[] = {"imgNomeBancoEntrega", "imgNomeBanco", "imgNomeBanco2", "imgNomeBanco03"};
        static const char* real[] = {"imgNomeBancoEntregaReal", "imgNomeBancoReal", "imgNomeBancoReal2", "imgNomeBancoReal3"};
        d.image(QLatin1String(hsbc[int(s)]), QRect(0, 0, 66, 32), true).picture = LogoBanco(QStringLiteral("399"));
        d.image(QLatin1String(real[int(s)]), QRect(66, 0, 66, 32), true).picture = LogoBanco(QStringLiteral("356"));
    }
    if (kind != SlipFormKind::TBoleto021)
        d.label(QStringLiteral("txtNomeBanco") + sf, QRect(0, 1, 136, 30), QString(), namePt, true, Qt::AlignHCenter);
}

void designHeader(Designer& d, SlipFormKind kind, Section s)
{
    const bool entrega = s == Section::Entrega;
    designLogos(d, kind, s, entrega ? 9 : 10);
    d.vline(136, 0, 31);
    d.label(QStringLiteral("txtCodigoBanco") + sfx(s), QRect(136, 1, 84, 30), QString(), entrega ? 16 : 18, true,
            Qt::AlignHCenter);
    d.vline(220, 0, 31);
    d.hline(0, kWidth, 31);
}

// The slip grid of the payer's receipt, the registration slip and the compensation slip.
void designGrid(Designer& d, SlipFormKind kind, Section s, int dy)
{
    const QString sf = sfx(s);
    const bool semReg = kind == SlipFormKind::TBoletoSemRegistro;
    const bool b104 = kind == SlipFormKind::TBoleto104;
    const Variant v{kind};
    auto row = [&](int top) { return top + dy; };
    // Local of payment and due date.
    d.label(QStringLiteral("lblLocalPagamento") + sf, QRect(3, row(33), 500, 9),
            kind == SlipFormKind::TBoleto021 ? QStringLiteral("Local de Pagamento (Pagável preferencialmente em "
                                                              "qualquer agência até o vencimento)")
                                             : QStringLiteral("Local de Pagamento"));
    d.label(QStringLiteral("txtLocalPagamento") + sf, QRect(3, row(43), 502, 12), QString(), 8);
    if (semReg) {
        d.fixed(QRect(519, row(33), 90, 9), QStringLiteral("Parcela"));
        d.label(QStringLiteral("txtParcela") + sf, QRect(519, row(43), 90, 13), QString(), 9, true, Qt::AlignHCenter);
        d.fixed(QRect(615, row(33), 90, 9), QStringLiteral("Vencimento"));
        d.label(QStringLiteral("txtDataVencimento") + sf, QRect(615, row(43), 90, 13), QString(), 9, true, Qt::AlignHCenter);
    } else {
        d.fixed(QRect(kRight - 2, row(33), 100, 9), QStringLiteral("Vencimento"));
        d.label(QStringLiteral("txtDataVencimento") + sf, QRect(kRight, row(43), kRightWidth, 13), QString(), 9, true,
                Qt::AlignRight);
    }
    d.hline(0, kWidth, row(57));
    // Beneficiary.
    d.label(QStringLiteral("lblCedente") + sf, QRect(3, row(63), 44, 9),
            semReg ? QStringLiteral("Cedente") : QStringLiteral("Beneficiário"));
    d.label(QStringLiteral("txtNomeCedente") + sf, QRect(48, row(61), 455, 12), QString(), 8);
    if (!semReg || s != Section::Recibo)
        d.label(QStringLiteral("txtEnderecoCedente") + sf, QRect(48, row(74), 455, 8), QString(), 5);
    d.fixed(QRect(kRight - 2, row(58), 180, 9),
            semReg ? QStringLiteral("Agência/Código Cedente")
                   : (s == Section::Recibo && kind == SlipFormKind::TBoleto ? QStringLiteral("Agência/Código Beneficiario")
                                                                            : QStringLiteral("Agência/Código Beneficiário")));
    d.label(QStringLiteral("txtAgenciaCodigoCedente") + sf, QRect(kRight, row(67), kRightWidth, 12), QString(), 8, false,
            Qt::AlignRight);
    int extra = 0;
    if (semReg && s == Section::Recibo) {
        d.label(QStringLiteral("txtCedenteRuaNumeroComplementoBairro"), QRect(8, 86, 495, 12), QString(), 8);
        d.label(QStringLiteral("txtCedenteCEPEstado"), QRect(8, 100, 495, 12), QString(), 8);
        d.fixed(QRect(kRight - 2, 86, 100, 9), QStringLiteral("Para Uso do Banco"));
        extra = 30;
    }
    auto r2 = [&](int top) { return row(top) + extra; };
    d.hline(0, kWidth, r2(81));
    // Document row.
    struct Cell {
        const char* heading;
        const char* field;
        int x, w;
    };
    const Cell docRow[] = {
        {semReg ? "Data de Emissão" : "Data do Documento", "txtDataDocumento", 0, 100},
        {"Número do Documento", "txtNumeroDocumento", 100, 130},
        {"Espécie Doc.", "txtEspecieDocumento", 230, 70},
        {"Aceite", "txtAceite", 300, 50},
        {"Data do Processamento", "txtDataProcessamento", 350, 155},
    };
    for (const Cell& c : docRow) {
        d.fixed(QRect(c.x + 3, r2(84), c.w - 4, 9), QString::fromUtf8(c.heading));
        d.label(QLatin1String(c.field) + sf, QRect(c.x, r2(93), c.w, 12), QString(), 8, false, Qt::AlignHCenter);
        if (c.x > 0)
            d.vline(c.x, r2(82), r2(106));
    }
    d.fixed(QRect(kRight - 2, r2(84), 100, 9), QStringLiteral("Nosso Número"));
    d.label(QStringLiteral("txtNossoNumero") + sf, QRect(kRight, r2(93), kRightWidth, 12), QString(), 8, false, Qt::AlignRight);
    d.hline(0, kWidth, r2(106));
    // Bank-use row.
    std::vector<Cell> useRow;
    const int useWidth = semReg ? 117 : 100;
    useRow.push_back({"Uso do Banco", "txtUsoBanco", 0, useWidth});
    int x = useWidth;
    if (v.cip()) {
        useRow.push_back({"CIP", "txtCIP", x, 50});
        x += 50;
    }
    const int rest = 505 - x;
    useRow.push_back({"Carteira", "txtCarteira", x, rest / 4});
    useRow.push_back({b104 ? "Espécie Moeda" : "Espécie", "txtEspecieMoeda", x + rest / 4, rest / 4});
    useRow.push_back({b104 ? "Quantidade Moeda " : "Quantidade", "txtQuantidadeMoeda", x + 2 * (rest / 4), rest / 4});
    useRow.push_back({b104 ? "xValor" : "Valor", "txtValorMoeda", x + 3 * (rest / 4), 505 - x - 3 * (rest / 4)});
    for (const Cell& c : useRow) {
        d.fixed(QRect(c.x + 3, r2(109), c.w - 4, 9), QString::fromUtf8(c.heading));
        QString field = QLatin1String(c.field) + sf;
        if (field == QLatin1String("txtCIP2"))
            field = QStringLiteral("txtCip2");
        d.label(field, QRect(c.x, r2(118), c.w, 12), QString(), 8, false, Qt::AlignHCenter);
        if (c.x > 0)
            d.vline(c.x, r2(107), r2(130));
    }
    d.fixed(QRect(kRight - 2, r2(109), 120, 9), QStringLiteral("(=) Valor do Documento"));
    d.label(QStringLiteral("txtValorDocumento") + sf, QRect(kRight, r2(118), kRightWidth, 13), QString(), 9, true,
            Qt::AlignRight);
    d.hline(0, kWidth, r2(130));
    // Instructions and the values column.
    d.label(QStringLiteral("lblInstrucoes") + sf, QRect(3, r2(132), 502, 9),
            semReg ? QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva "
                                    "responsabilidade do cedente.)")
                   : QString());
    int memoHeight = 105;
    if (kind == SlipFormKind::TBoleto021)
        memoHeight = s == Section::Compensacao ? 95 : 96;
    d.memo(QStringLiteral("txtInstrucoes") + sf, QRect(3, r2(142), 502, memoHeight), b104 ? 6 : 7);
    if (kind == SlipFormKind::TBoleto021) {
        const int top = s == Section::Recibo ? 240 : (s == Section::Registro ? 236 : 239);
        d.label(QStringLiteral("txtChaveASBACE") + (s == Section::Recibo ? QStringLiteral("1") : sf), QRect(3, top + dy, 504, 9),
                QString(), 6, true);
    }
    struct Value {
        int top;
        const char* headingName;  // empty: a fixed heading
        const char* heading;
        const char* field;
    };
    const Value values[] = {
        {133, "", b104 ? "(-) Desconto" : "(-) Desconto/Abatimento", "txtValorDescontoAbatimento"},
        {157, semReg ? "" : "lblOutrasDeducoes", b104 ? "(-) Outras Deduções/Abatimentos" : "(-) Outras Deduções",
         "txtValorDescontoAbatimentoB"},
        {181, s == Section::Recibo ? "lblValorMoraMulta" : "lblMoraMulta", b104 ? "(+) Mora/Multa/Juros" : "(+) Mora/Multa",
         "txtValorMoraMulta"},
        {206, semReg ? "" : "lblOutrosAcrescimos", "(+) Outros Acréscimos", "txtValorMoraMultaB"},
        {229, "", "(=) Valor Cobrado", "txtValorCobrado"},
    };
    d.vline(505, row(31), r2(253));
    for (const Value& val : values) {
        const QString heading = QString::fromUtf8(val.heading);
        const QRect hr(kRight - 2, r2(val.top), 150, 9);
        const QString hn = QLatin1String(val.headingName);
        if (hn.isEmpty())
            d.fixed(hr, heading);
        else
            d.label(hn == QLatin1String("lblValorMoraMulta") ? hn : hn + sf, hr, heading);
        d.label(QLatin1String(val.field) + sf, QRect(kRight, r2(val.top + 9), kRightWidth, 12), QString(), 8, false,
                Qt::AlignRight);
        d.hline(505, kWidth, r2(val.top + 22));
    }
    d.hline(0, kWidth, r2(252));
    // Payer.
    d.label(QStringLiteral("lblSacado") + sf, QRect(3, r2(258), 45, 9),
            semReg ? QStringLiteral("Sacado") : QStringLiteral("Pagador"));
    d.label(QStringLiteral("txtSacadoNome") + sf, QRect(48, r2(256), 380, 11), QString(), 8);
    d.label(QStringLiteral("txtSacadoRuaNumeroComplemento") + sf, QRect(48, r2(267), 380, 11), QString(), 8);
    d.label(QStringLiteral("txtSacadoCEPBairroCidadeEstado") + sf, QRect(48, r2(278), 380, 11), QString(), 8);
    d.fixed(QRect(430, r2(253), 120, 9), semReg ? QStringLiteral("CPF/CNPJ do Sacado") : QStringLiteral("CPF/CNPJ do Pagador"));
    d.label(QStringLiteral("txtSacadoCPFCGC") + sf, QRect(550, r2(253), 165, 11), QString(), 8);
    d.fixed(QRect(430, r2(283), 80, 9), QStringLiteral("Código de Baixa"));
    d.label(QStringLiteral("txtCodigoBaixa") + sf, QRect(510, r2(281), 205, 11), QString(), 8);
    if (s != Section::Registro) {
        d.label(QStringLiteral("lblSacadoAvalista") + sf, QRect(3, r2(298), 70, 9), QStringLiteral("Sacador / Avalista "), 6,
                true);
        d.label(QStringLiteral("txtSacadoAvalistaNome") + sf, QRect(75, r2(298), 350, 9), QString(), 6, true);
        d.label(QStringLiteral("txtSacadoAvalistaCPFCGC") + sf, QRect(430, r2(298), 285, 9), QString(), 6, true);
    }
    d.hline(0, kWidth, r2(309));
}

void designEntrega(SlipForm& f, SlipFormKind kind)
{
    SlipBand& band = f.AddBand(QStringLiteral("QRBandComprovanteEntrega"), SlipBandKind::Title, 187);
    band.enabled = false;
    Designer d(band);
    designHeader(d, kind, Section::Entrega);
    d.fixed(QRect(237, 8, 481, 20), QStringLiteral("Comprovante de Entrega"), 11, true, Qt::AlignRight);
    struct Cell {
        const char* heading;
        const char* field;
        int x, y, w;
    };
    const Cell cells[] = {
        {kind == SlipFormKind::TBoletoSemRegistro ? "Cedente" : "Beneficiário", "txtNomeCedenteEntrega", 0, 39, 300},
        {"Agência/Código Beneficiário", "txtAgenciaCodigoCedenteEntrega", 300, 39, 150},
        {kind == SlipFormKind::TBoletoSemRegistro ? "Sacado" : "Pagador", "txtSacadoNomeEntrega", 0, 63, 300},
        {"Nosso Número", "txtNossoNumeroEntrega", 300, 63, 150},
        {"Vencimento", "txtDataVencimentoEntrega", 0, 87, 110},
        {"N. do Documento", "txtNumeroDocumentoEntrega", 110, 87, 110},
        {"Espécie Moeda", "txtEspecieMoedaEntrega", 220, 87, 80},
        {"Valor do Documento", "txtValorDocumentoEntrega", 300, 87, 150},
    };
    for (const Cell& c : cells) {
        d.fixed(QRect(c.x + 3, c.y - 3, c.w - 4, 9), QString::fromUtf8(c.heading));
        d.label(QLatin1String(c.field), QRect(c.x + 3, c.y + 6, c.w - 6, 11), QString(), 7, false,
                QLatin1String(c.field) == QLatin1String("txtEspecieMoedaEntrega") ? Qt::AlignHCenter : Qt::AlignLeft);
        d.vline(c.x + c.w, c.y - 4, c.y + 20);
        d.hline(c.x, c.x + c.w, c.y + 20);
    }
    const char* hand[] = {"Recebi(emos) o bloqueto", "Data", "Assinatura", "Data", "Entregador"};
    int hx = 0;
    for (const char* h : hand) {
        d.fixed(QRect(hx + 3, 109, 95, 9), QString::fromUtf8(h));
        hx += 90;
        d.vline(hx, 108, 132);
    }
    d.hline(0, 450, 132);
    d.fixed(QRect(455, 35, 260, 9), QStringLiteral("Motivos de não entrega(para uso da empresa entregadora)"));
    const char* motivos[] = {"(  ) Mudou-se",
                             "(  ) Recusado",
                             "(  ) Desconhecido",
                             "(  ) Ausente",
                             "(  ) Não Procurado",
                             "(  ) Endereço insuficiente",
                             "(  ) Não existe n. indicado",
                             "(  ) Falecido",
                             "(  ) Outros(anotar no verso)"};
    for (int i = 0; i < 9; ++i)
        d.fixed(QRect(455 + (i % 3) * 88, 50 + (i / 3) * 20, 88, 9), QString::fromUtf8(motivos[i]), 6);
    d.label(QStringLiteral("lblLocalPagamentoEntrega"), QRect(3, 134, 610, 9), QStringLiteral("Local de Pagamento"));
    d.label(QStringLiteral("txtLocalPagamentoEntrega"), QRect(3, 146, 613, 11), QString(), 7);
    d.fixed(QRect(618, 133, 97, 9), QStringLiteral("Data Processamento"));
    d.label(QStringLiteral("txtDataProcessamentoEntrega"), QRect(618, 146, 97, 11), QString(), 7);
    d.hline(0, kWidth, 160);
    d.hline(0, kWidth, 173, true);
}

void designRecibo(SlipForm& f, SlipFormKind kind)
{
    const int height = kind == SlipFormKind::TBoleto104 ? 390 : (kind == SlipFormKind::TBoletoSemRegistro ? 388 : 367);
    SlipBand& band = f.AddBand(QStringLiteral("QRSubDetail1"), SlipBandKind::SubDetail, height);
    Designer d(band);
    designHeader(d, kind, Section::Recibo);
    switch (kind) {
    case SlipFormKind::TBoleto104:
        d.fixed(QRect(237, 0, 481, 12), QStringLiteral("Recibo do Pagador"), 9, true, Qt::AlignRight);
        d.label(QStringLiteral("txtLinhaDigitavel4"), QRect(220, 13, 498, 17), QString(), 12, true, Qt::AlignHCenter);
        break;
    case SlipFormKind::TBoletoSemRegistro:
        d.fixed(QRect(220, 8, 290, 20), QStringLiteral("CNR - COBRANÇA NÃO REGISTRADA"), 12, true, Qt::AlignRight);
        d.fixed(QRect(510, 8, 208, 20), QStringLiteral("Recibo do Sacado"), 12, true, Qt::AlignRight);
        break;
    default:
        d.label(QStringLiteral("lblReciboSacado"), QRect(237, 8, 481, 20), QStringLiteral("Recibo do Pagador"), 11, true,
                Qt::AlignRight);
        d.label(QStringLiteral("lblReciboPagador"), QRect(237, 0, 481, 12), QString(), 10, true, Qt::AlignRight);
        d.label(QStringLiteral("txtLinhaDigitavel"), QRect(237, 13, 481, 17), QString(), 11, true, Qt::AlignRight);
        break;
    }
    designGrid(d, kind, Section::Recibo, 0);
    const int base = kind == SlipFormKind::TBoletoSemRegistro ? 342 : 312;
    const QString chequeLast =
        kind == SlipFormKind::TBoletoSemRegistro ? QStringLiteral("banco sacado.") : QStringLiteral("banco pagador.");
    if (kind == SlipFormKind::TBoleto104) {
        d.fixed(QRect(3, base, 400, 9), QStringLiteral("Autenticação mecânica"), 6, false, Qt::AlignLeft);
        d.memo(QStringLiteral("QRMemo1"), QRect(43, 343, 633, 36), 7).align = Qt::AlignHCenter;
        band.items.back().lines = {
            QStringLiteral("SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios)"),
            QStringLiteral("Para pessoas com deficiência auditiva ou de fala: 0800 726 2492"),
            QStringLiteral("Ouvidoria: 0800 725 7474 - caixa.gov.br"),
        };
        d.hline(0, kWidth, 380, true);
    } else {
        d.fixed(QRect(3, base, 400, 9),
                QStringLiteral("Recebimento através do cheque núm.                             do banco"));
        d.fixed(QRect(3, base + 9, 400, 9), QStringLiteral("Esta quitação só terá validade após o pagamento do cheque pelo"));
        d.fixed(QRect(3, base + 18, 400, 9), chequeLast);
        d.fixed(QRect(510, base, 205, 9), QStringLiteral("Autenticação mecânica"), 6, false, Qt::AlignRight);
        d.hline(0, kWidth, kind == SlipFormKind::TBoletoSemRegistro ? 383 : 343, true);
    }
}

void designRegistro(SlipForm& f, SlipFormKind kind)
{
    SlipBand& band = f.AddBand(QStringLiteral("QRFichaRegistro"), SlipBandKind::SubDetail, 339);
    band.enabled = false;
    Designer d(band);
    designHeader(d, kind, Section::Registro);
    d.fixed(QRect(237, 8, 481, 20), QStringLiteral("Ficha de Registro"), 12, true, Qt::AlignRight);
    designGrid(d, kind, Section::Registro, -2);
    d.fixed(QRect(510, 312, 205, 9), QStringLiteral("Autenticação mecânica"), 6, false, Qt::AlignRight);
    d.hline(0, kWidth, 333, true);
}

void designCompensacao(SlipForm& f, SlipFormKind kind)
{
    SlipBand& band =
        f.AddBand(QStringLiteral("bandDetalhe"), SlipBandKind::Summary, kind == SlipFormKind::TBoleto104 ? 380 : 378);
    band.alignToBottom = true;
    Designer d(band);
    designHeader(d, kind, Section::Compensacao);
    d.label(QStringLiteral("txtLinhaDigitavel3"), QRect(220, 6, 498, 22), QString(), 12, true, Qt::AlignHCenter);
    designGrid(d, kind, Section::Compensacao, 2);
    d.fixed(QRect(430, 312, 285, 9), QStringLiteral("Autenticação mecânica - Ficha de Compensação"), 6, false, Qt::AlignRight);
    d.image(QStringLiteral("imgCodigoBarras3"), QRect(0, 316, kind == SlipFormKind::TBoletoSemRegistro ? 389 : 415, 49), true);
}

}  // namespace

QString SufixoSecao(SlipSection secao)
{
    return sfx(secao);
}

QStringList BancosComLogo()
{
    QStringList codes;
    for (const LogoRow& row : kLogos)
        codes << QLatin1String(row.code);
    return codes;
}

QString NomeLogoBanco(const QString& codigoBanco, SlipSection secao)
{
    for (const LogoRow& row : kLogos)
        if (codigoBanco == QLatin1String(row.code))
            return logoName(row, secao);
    return {};
}

std::unique_ptr<SlipForm> CriarFormularioBoleto(SlipFormKind kind)
{
    auto f = std::make_unique<SlipForm>(kind);
    designEntrega(*f, kind);
    designRecibo(*f, kind);
    designRegistro(*f, kind);
    designCompensacao(*f, kind);
    return f;
}

QImage LogoBanco(const QString& codigoBanco)
{
    struct Mark {
        const char* code;
        const char* text;
    };
    static const Mark marks[] = {
        {"399", "HSBC"}, {"356", "Real"},       {"748", "Sicredi"},  {"341", "Itaú"},  {"653", "Voiter"},   {"033", "Santander"},
        {"246", "ABC"},  {"756", "Sicoob"},     {"707", "Daycoval"}, {"224", "Fibra"}, {"212", "Original"}, {"643", "Pine"},
        {"329", "QI"},   {"604", "Industrial"}, {"457", "UY3"},      {"104", "CAIXA"}, {"021", "BANESTES"},
    };
    QString text;
    for (const Mark& m : marks)
        if (codigoBanco == QLatin1String(m.code))
            text = QString::fromUtf8(m.text);
    QImage img(264, 64, QImage::Format_RGB32);
    img.fill(Qt::white);
    if (text.isEmpty())
        return img;
    QPainter p(&img);
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setPixelSize(40);
    QFontMetrics fm(font);
    while (fm.horizontalAdvance(text) > 250 && font.pixelSize() > 10) {
        font.setPixelSize(font.pixelSize() - 2);
        fm = QFontMetrics(font);
    }
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(img.rect(), Qt::AlignCenter, text);
    return img;
}
