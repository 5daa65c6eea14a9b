#include "bankslips/slip_pdf.h"

#include "bankslips/model.h"
#include "bankslips/slip_form_fill.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

SlipPrinterService*& servicoInstalado()
{
    static SlipPrinterService* s = nullptr;
    return s;
}

void pintarNaImpressora(QPrinter& printer, const std::vector<SlipPage>& pages)
{
    QPainter painter;
    if (!painter.begin(&printer))
        throw EBoleto(QStringLiteral("Não foi possível iniciar a impressão em %1").arg(printer.printerName()));
    const double escala = printer.resolution() / 96.0;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0)
            printer.newPage();
        painter.save();
        painter.scale(escala, escala);
        pages[i].Paint(painter);
        painter.restore();
    }
    painter.end();
}

void configurarImpressora(QPrinter& printer, int printerIndex, const QString& title)
{
    const QList<QPrinterInfo> impressoras = QPrinterInfo::availablePrinters();
    if (printerIndex >= 0 && printerIndex < impressoras.size())
        printer.setPrinterName(impressoras[printerIndex].printerName());
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFullPage(true);
    printer.setCopyCount(1);
    printer.setDuplex(QPrinter::DuplexNone);
    printer.setDocName(title);
}

struct Formulario {
    std::unique_ptr<SlipForm> form;
    QStringList instrucoes;
};

Formulario criarEPreencher(TgbTitulo& t)
{
    Formulario f;
    f.form = CriarFormularioBoleto(FormularioDoTitulo(t));
    f.instrucoes = PreencherBoleto(t, *f.form);
    return f;
}

QString apenasNome(const QString& s)
{
    QString r;
    for (QChar c : s)
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'-' || c == u'_')
            r.append(c);
    return r;
}

}  // namespace

QStringList SlipPrinterService::PrinterNames() const
{
    QStringList nomes;
    for (const QPrinterInfo& p : QPrinterInfo::availablePrinters())
        nomes << p.printerName();
    return nomes;
}

void SlipPrinterService::Print(const std::vector<SlipPage>& pages, int printerIndex, const QString& title)
{
    QPrinter printer(QPrinter::HighResolution);
    configurarImpressora(printer, printerIndex, title);
    if (!printer.isValid())
        throw EBoleto(QStringLiteral("Nenhuma impressora disponível para imprimir o boleto"));
    pintarNaImpressora(printer, pages);
}

void SlipPrinterService::Preview(const std::vector<SlipPage>& pages, int printerIndex, const QString& title)
{
    QPrinter printer(QPrinter::HighResolution);
    configurarImpressora(printer, printerIndex, title);
    QPrintPreviewDialog dialog(&printer);
    dialog.setWindowTitle(title);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [&pages](QPrinter* p) { pintarNaImpressora(*p, pages); });
    dialog.exec();
}

SlipPrinterService& ServicoImpressaoBoleto()
{
    static SlipPrinterService padrao;
    SlipPrinterService* s = servicoInstalado();
    return s ? *s : padrao;
}

void InstalarServicoImpressaoBoleto(SlipPrinterService* servico)
{
    servicoInstalado() = servico;
}

void SelecionarImpressoraPDF(SlipForm& AForm)
{
    const QStringList nomes = ServicoImpressaoBoleto().PrinterNames();
    for (int i = 0; i < nomes.size(); ++i) {
        if (nomes[i].toUpper().contains(QLatin1String("PDF"))) {
            if (AForm.PrinterIndex != i)
                AForm.PrinterIndex = i;
            return;
        }
    }
}

void ExportarPDF(const std::vector<SlipPage>& pages, QIODevice& destino)
{
    QPdfWriter writer(&destino);
    writer.setResolution(96);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    const QPageSize tamanho(QSize(qRound(SlipForm::kPageWidth * 72.0 / 96.0), qRound(SlipForm::kPageHeight * 72.0 / 96.0)),
                            QPageSize::Point, QString(), QPageSize::ExactMatch);
    writer.setPageSize(tamanho);
    QPainter painter;
    if (!painter.begin(&writer))
        throw EBoleto(QStringLiteral("Não foi possível gerar o PDF do boleto"));
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0)
            writer.newPage();
        pages[i].Paint(painter);
    }
    painter.end();
}

QString NomeArquivoPDF(const QString& nossoNumero, const QString& numeroDocumento, const QDateTime& agora)
{
    const QString momento = agora.time() == QTime(0, 0) ? agora.toString(QStringLiteral("dd/MM/yyyy"))
                                                        : agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    QString digitos;
    for (QChar c : momento)
        if (c.isDigit())
            digitos.append(c);
    return QStringLiteral("Tit") + apenasNome(nossoNumero) + apenasNome(numeroDocumento) + digitos + QStringLiteral(".pdf");
}

void TgbTitulo::Visualizar()
{
    Formulario f = criarEPreencher(*this);
    const std::vector<SlipPage> pages = f.form->Prepare();
    ServicoImpressaoBoleto().Preview(pages, f.form->PrinterIndex, f.form->ReportTitle);
}

void TgbTitulo::Imprimir()
{
    Formulario f = criarEPreencher(*this);
    const std::vector<SlipPage> pages = f.form->Prepare();
    ServicoImpressaoBoleto().Print(pages, f.form->PrinterIndex, f.form->ReportTitle);
}

QString TgbTitulo::GerarPDF(const QString& Operacao, const QString& OrigemGeracao, QStringList& MensagemInstrucao)
{
    const QString nome = NomeArquivoPDF(NossoNumero, NumeroDocumento(), QDateTime::currentDateTime());
    Formulario f = criarEPreencher(*this);
    MensagemInstrucao = f.instrucoes;
    if (OrigemGeracao != QLatin1String("A"))
        SelecionarImpressoraPDF(*f.form);
    const std::vector<SlipPage> pages = f.form->Prepare();

    // A new file of our own in the temporary folder: never one that exists already.
    const QString pasta = QDir::tempPath() + QDir::separator();
    const QString base = nome.chopped(4);
    QFile arquivo;
    for (int n = 0;; ++n) {
        arquivo.setFileName(pasta + (n == 0 ? nome : QStringLiteral("%1_%2.pdf").arg(base).arg(n)));
        if (arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            break;
        if (!arquivo.exists() || n >= 1000)
            throw EBoleto(
                QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(arquivo.fileName(), arquivo.errorString()));
    }
    arquivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    try {
        ExportarPDF(pages, arquivo);
        arquivo.close();
        if (arquivo.error() != QFileDevice::NoError)
            throw EBoleto(
                QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo.fileName(), arquivo.errorString()));
    } catch (...) {
        arquivo.remove();
        throw;
    }
    if (Operacao.startsWith(u'I'))
        ServicoImpressaoBoleto().Print(pages, f.form->PrinterIndex, f.form->ReportTitle);
    else if (Operacao.startsWith(u'V'))
        ServicoImpressaoBoleto().Preview(pages, f.form->PrinterIndex, f.form->ReportTitle);
    return arquivo.fileName();
}

QImage TgbTitulo::ImagemBoleto()
{
    Formulario f = criarEPreencher(*this);
    const std::vector<SlipPage> pages = f.form->Prepare();
    QImage imagem(SlipForm::kPageWidth, SlipForm::kPageHeight, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    {
        QPainter painter(&imagem);
        pages.front().Paint(painter);
    }
    return imagem.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

QImage TgbTitulo::ImagemFichaCompensacao()
{
    const QImage inteira = ImagemBoleto();
    const int w = inteira.width();
    const int h = inteira.height();
    QImage parte(w, h - 719, QImage::Format_RGB32);
    parte.fill(Qt::white);
    {
        QPainter painter(&parte);
        painter.drawImage(QRect(0, 0, w, h - 719), inteira, QRect(QPoint(35, 720), QPoint(762, h - 1)));
    }
    return parte.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}
