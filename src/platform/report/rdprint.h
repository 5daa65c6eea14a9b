#pragma once
// TRDprint: the dot-matrix report component that the host hands to the layouts. A report holds
// pages of placed texts (report_page.h: how they are composed on paper and in cells); nothing
// reaches the printer or the preview before FECHAR.
//
// Life cycle: ABRIR starts a report at page 1; SETUP shows the printer setup ("Imprimir") through
// the dialog service; IMP/IMPF place texts; NOVAPAGINA starts the next page; FECHAR prints the
// pages, or previews them when OpcoesPreview.Preview is set, and ends the report; it answers whether
// the pages were printed, directly or by the preview window's print button. Descartar ends an open
// report without any output.
//
// The preview's print button closes the window and prints the previewed pages, unless
// OnImprimirPreview is set: then the handler runs instead and builds the report again (ABRIR, the
// texts, FECHAR); that report keeps this one's printer choices and is printed, never previewed.
//
// OK in SETUP keeps PortaComunicacao as it stands: the spooler prints on the queue chosen there, and
// a queue has no port to take over; output written to the port (UsaGerenciadorImpr false) still goes
// to PortaComunicacao.
//
// A cancelled SETUP abandons the report: nothing of it is output, OnCancel fires, later prints and
// new pages fail as on a report that is not open, and FECHAR then returns quietly.
//
// The printer's carriage: a form wider than the carriage (its columns at its pitch, against
// TAVRO_PRINTER_CARRIAGE) is not printed: FECHAR raises ECarroEstreito before anything is output,
// and ConfereCarro makes the same check earlier. On a form the carriage holds, the characters of a
// long text past the carriage are left out of every output, as the paper loses them, and once the
// pages are printed each line of a text so cut is named in a notice (AvisoCorte): to the receiver
// installed with SetCutNotices, else in one warning box, each line after the export the print runs
// under (ScopedExportName).
//
// Errors: operations on a report that is not open show an error box with the component's texts and
// return false (NOVAPAGINA returns 0); an invalid position places nothing, returns false and sends
// its text only to OnError. A printer that cannot be written raises an Exception from FECHAR (the
// report is ended all the same). Form settings out of range (lines or columns outside 1..999, a
// line spacing or pitch code not listed below) raise an Exception from ABRIR.

#include "platform/report/report_output.h"
#include "platform/report/report_page.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace tavro::ui {
struct PrintAnswer;
}

// TamanhoQteLPP
enum TLinhasPorPolegada : int { Seis = 0, Oito = 1 };
// FonteTamanhoPadrao
enum TFonteTamanho : int { S05cpp = 0, S10cpp = 1, S12cpp = 2, S17cpp = 3, S20cpp = 4, S15cpp = 5 };
// OpcoesPreview.BotaoImprimir
enum TBotaoImprimir : int { Ativo = 0, Inativo = 1, Invisivel = 2 };

namespace tavro::report {
// A form wider than the printer's carriage; nothing of it was output.
class ECarroEstreito : public Exception {
public:
    explicit ECarroEstreito(const PageGeometry& geometry);
};

// The notice of a line of a text that the carriage cut on page `page` of the report (from 1): its
// page, line, column, text, the characters cut and the column they start at (counted, as in the
// cells, one a character from the text's column).
QString AvisoCorte(const ReportDocument& document, const CarriageCut& cut, int page);

// Receives the notices of a printed report's cuts, once its pages went out.
using CutNotices = std::function<void(const QStringList& notices)>;
// Installs a receiver (an empty one restores the warning box); returns the previous one.
CutNotices SetCutNotices(CutNotices receiver);

// The export of the library a print runs under, for the object's lifetime: the warning box of the
// cut notices names it before each line ("EXPORT: ..."), as the host's lines do. Each print export
// sets it for its call.
class ScopedExportName {
public:
    explicit ScopedExportName(const char* name);
    ~ScopedExportName();
    ScopedExportName(const ScopedExportName&) = delete;
    ScopedExportName& operator=(const ScopedExportName&) = delete;

private:
    QString m_previous;
};

// Installs a receiver for the lifetime of the object, restoring the previous one afterwards.
class ScopedCutNotices {
public:
    explicit ScopedCutNotices(CutNotices receiver) : m_previous(SetCutNotices(std::move(receiver))) {}
    ~ScopedCutNotices() { SetCutNotices(std::move(m_previous)); }
    ScopedCutNotices(const ScopedCutNotices&) = delete;
    ScopedCutNotices& operator=(const ScopedCutNotices&) = delete;

private:
    CutNotices m_previous;
};
}  // namespace tavro::report

class TRDprint : public QObject {
public:
    explicit TRDprint(QObject* owner = nullptr);
    ~TRDprint() override;

    // ----- form settings (set before ABRIR; page size, line spacing and pitch set while a report is
    // open apply to the whole report from the next print, new page or FECHAR)
    int TamanhoQteLinhas = 66;
    int TamanhoQteColunas = 80;
    int TamanhoQteLPP = Seis;
    int FonteTamanhoPadrao = S10cpp;
    bool UsaGerenciadorImpr = true;
    QString PortaComunicacao = QStringLiteral("LPT1");
    struct TOpcoesPreview {
        bool Preview = false;
        int BotaoImprimir = Ativo;
    } OpcoesPreview;
    int Tag = 0;
    // The printer queue a report goes to when its setup chose none (the printer of a print dialog
    // shown before it); read by ABRIR.
    QString ImpressoraPadrao;

    // Fired when the setup dialog is cancelled.
    std::function<void()> OnCancel;
    // Replaces the printing of the previewed pages (see above); answers whether it printed.
    std::function<bool()> OnImprimirPreview;
    // Receives the texts of refused positions.
    std::function<void(const QString& message)> OnError;

    // The screen that owns the component.
    QObject* Owner() const { return parent(); }

    // ----- operations
    bool Abrir();
    bool Setup();
    // SETUP shown once for the run's whole selection: while a host keeps the printer answers of its
    // calls (report::ScopedPrinterChoice), the answer its first call gave holds, pages included,
    // and the calls again do not ask; otherwise as SETUP.
    bool SetupDaSelecao();
    bool Imp(int linha, int coluna, const QString& texto);
    // fonte: attribute bits (report_page.h, Fonte). cor: the layouts pass 0x1FFFFFFF, the default
    // colour; a dot-matrix printer has one, so every colour prints in it.
    bool ImpF(int linha, int coluna, const QString& texto, int fonte, unsigned cor = 0x1FFFFFFF);
    // The new page's number, 0 when no report is open.
    int NovaPagina();
    // True when the pages were printed; false for a preview closed without printing, a report
    // abandoned in the setup or one that is not open.
    bool Fechar();
    // Ends an open report without printing or previewing it.
    void Descartar();
    // While set, FECHAR keeps the notices of the texts it cut for AvisaCortes rather than giving
    // them at once (a run that records the print gives them once it is recorded).
    bool AdiaAvisosCorte = false;
    // Gives the notices kept and forgets them.
    void AvisaCortes();
    // Raises ECarroEstreito when the open report's form is wider than the printer's carriage
    // (TAVRO_PRINTER_CARRIAGE, else by the page: report_page.h).
    void ConfereCarro() const;

    bool Aberto() const { return m_state == State::Open; }
    int PaginaAtual() const { return int(m_document.pages.size()); }
    // The pages of the open report, or of the last one ended by FECHAR.
    const tavro::report::ReportDocument& Documento() const { return m_document; }
    // The page geometry of the properties.
    tavro::report::PageGeometry Geometria() const;

    // The output of this component (not owned); nullptr: DefaultReportOutput().
    void SetOutput(tavro::report::ReportOutput* output) { m_output = output; }

    static QString ErroJaAberto();
    static QString ErroNaoAberto(const QString& operation);  // "FECHAR", "NOVA PÁGINA", "SETUP", "IMP/IMPF"
    static QString ErroPosicao(int linha, int coluna);

private:
    enum class State { Closed, Open, Abandoned };
    bool notOpen(const QString& operation);
    bool aplicaSetup(const tavro::ui::PrintAnswer& answer);
    void aplicaPagina();

    State m_state = State::Closed;
    bool m_reopening = false;  // the next ABRIR is the print of the previewed report
    bool m_reopened = false;   // the open report prints for the preview's print button
    tavro::report::ReportDocument m_document;
    tavro::report::PrintJob m_job;
    tavro::report::ReportOutput* m_output = nullptr;
    QStringList m_avisos;  // the notices kept by FECHAR
};
