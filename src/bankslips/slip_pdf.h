#pragma once
// Output of the slips: printing, preview, PDF files and images, through a replaceable printer service.

#include "bankslips/slip_form.h"

#include <QStringList>

#include <vector>

// The installed printers, printing and the preview window. Tests install their own.
class SlipPrinterService {
public:
    virtual ~SlipPrinterService() = default;
    // Names of the installed printers, in the system's order.
    virtual QStringList PrinterNames() const;
    // Prints the pages on the printer at `printerIndex` (-1: the default printer).
    virtual void Print(const std::vector<SlipPage>& pages, int printerIndex, const QString& title);
    // Shows the pages and returns when the user closes the preview.
    virtual void Preview(const std::vector<SlipPage>& pages, int printerIndex, const QString& title);
};

// The service in use; the default one works on the system's printers.
SlipPrinterService& ServicoImpressaoBoleto();
// Installs a service (nullptr restores the default); the caller keeps ownership.
void InstalarServicoImpressaoBoleto(SlipPrinterService* servico);

// The first printer whose upper-cased name holds "PDF" becomes the form's printer; none: unchanged.
void SelecionarImpressoraPDF(SlipForm& AForm);
// Writes the prepared pages as a PDF: one page each, of the page's size at 72 points per inch.
void ExportarPDF(const std::vector<SlipPage>& pages, QIODevice& destino);
// "Tit" + our number + document number (path characters dropped) + the digits of `agora` + ".pdf".
QString NomeArquivoPDF(const QString& nossoNumero, const QString& numeroDocumento, const QDateTime& agora);
