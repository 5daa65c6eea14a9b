/*
 * Collects the texts a layout places on numbered lines and columns, then prints or previews them
 * as one document. Abrir starts it, ImpF fills the last page, NovaPagina adds one and Fechar sends
 * it out; m_state guards that order, and a call out of turn shows an error box and returns false
 * or 0. A setup may come in between and changes the job and the preview option; refusing it
 * abandons the report. When a preview asks for printing, a handler may run the layout again, and
 * m_reopening and m_reopened carry that fact through the second Abrir and Fechar.
 */
#include "platform/report/rdprint.h"

#include "platform/core/exceptions.h"
#include "platform/report/preview_window.h"
#include "platform/report/refusals.h"
#include "platform/ui/dialogs.h"

#include <utility>

using namespace tavro::report;

namespace {

// An unknown code raises instead of falling back to some pitch, since the pitch decides the width
// of the form.
Pitch pitchOfCode(int code)
{
    switch (code) {
    case S05cpp: return Pitch::Cpi5;
    case S10cpp: return Pitch::Cpi10;
    case S12cpp: return Pitch::Cpi12;
    case S17cpp: return Pitch::Cpi17;
    case S20cpp: return Pitch::Cpi20;
    case S15cpp: return Pitch::Cpi15;
    default: break;
    }
    throw Exception(QStringLiteral("Tamanho de fonte padrão inválido: %1.").arg(code));
}

void errorBox(const QString& text)
{
    tavro::ui::MessageDlg(text, tavro::ui::MsgKind::Error, tavro::ui::kOK);
}

// The setup answer: the interactive service gets the component's own dialog (printer, preview,
// copies, pages, which go into the job); any other service (scripted, answers file) answers the
// print prompt "Imprimir", which prints every page.
tavro::ui::PrintAnswer askSetup(PrintJob& job, bool preview)
{
    tavro::ui::DialogService& service = tavro::ui::Dialogs();
    // Only the widget service can show the form with a page range; another service leaves the
    // job's firstPage and lastPage as they were.
    if (dynamic_cast<tavro::ui::WidgetDialogs*>(&service)) {
        TSetupDialog dialog(job.printer, preview, job.copies);
        dialog.ShowModal();
        job.firstPage = dialog.FirstPage();
        job.lastPage = dialog.LastPage();
        return dialog.Answer();
    }
    return service.print({QStringLiteral("Imprimir"), job.copies});
}

}  // namespace

namespace tavro::report {

namespace {

// Up to four significant digits without trailing zeros, with a decimal comma: 1632 units give
// "13,6" and 960 give "8".
QString inches(int units)
{
    return QString::number(double(units) / kPaperUnitsPerInch, 'g', 4).replace(QLatin1Char('.'), QLatin1Char(','));
}

// A text for a message: its first characters when long.
QString shortText(const QString& text)
{
    constexpr qsizetype kShown = 60;
    const QString trimmed = text.trimmed();
    // A text of 60 characters stays whole; one of 61 shows its first 60 and the dots.
    return trimmed.size() > kShown ? trimmed.left(kShown) + QStringLiteral("...") : trimmed;
}

// The carriage and where its width comes from.
QString carriageText(const PageGeometry& geometry)
{
    const QString inchesText = inches(geometry.rightEdge());
    return geometry.carriage > 0
               ? QStringLiteral("de %1 polegadas (TAVRO_PRINTER_CARRIAGE)").arg(inchesText)
               : QStringLiteral("de %1 polegadas (o padrão para esta página; TAVRO_PRINTER_CARRIAGE não definido)")
                     .arg(inchesText);
}

QString pitchText(Pitch pitch)
{
    // 17 cpi is condensed 10 cpi, 17.14 characters to the inch.
    return pitch == Pitch::Cpi17 ? QStringLiteral("17") : QString::number(charactersPerInch(pitch), 'f', 0);
}

// One receiver for the whole process; while it is empty, giveNotices shows a message box.
CutNotices& cutNotices()
{
    static CutNotices receiver;
    return receiver;
}

// The name put before each notice in the message box, empty outside a ScopedExportName.
QString& exportName()
{
    static QString name;
    return name;
}

// A form the carriage does not hold goes nowhere.
void refuseNarrowCarriage(const PageGeometry& geometry)
{
    if (!geometry.holdsForm())
        throw ECarroEstreito(geometry);
}

// The notices of the printed pages' cuts, numbered as the report's pages.
QStringList cutNoticesOf(const ReportDocument& document, const PrintJob& job)
{
    // The cuts are measured on the selected pages alone, so pages that were not printed give no
    // notice.
    const ReportDocument pages = job.selectedPages(document);
    QStringList notices;
    // c.page counts within the selection, from 1. With firstPage 3, a cut on its page 1 is
    // reported as page 1 + 3 - 1 = 3; a firstPage of 0 counts as 1.
    for (const CarriageCut& c : carriageCuts(pages))
        notices << AvisoCorte(pages, c, c.page + std::max(job.firstPage, 1) - 1);
    return notices;
}

void giveNotices(const QStringList& notices)
{
    if (notices.isEmpty())
        return;
    // The receiver gets the notices as they are, without the export name, and no box is shown.
    if (cutNotices()) {
        cutNotices()(notices);
        return;
    }
    QStringList lines = notices;
    if (!exportName().isEmpty())
        for (QString& line : lines)
            line.prepend(exportName() + QStringLiteral(": "));
    tavro::ui::MessageDlg(lines.join(QLatin1Char('\n')), tavro::ui::MsgKind::Warning, tavro::ui::kOK);
}

}  // namespace

ECarroEstreito::ECarroEstreito(const PageGeometry& geometry)
    : Exception(QStringLiteral("O formulário, de %1 colunas a %2 caracteres por polegada, tem %3 polegadas de largura e "
                               "não cabe no carro da impressora, %4. Nada foi impresso; informe em "
                               "TAVRO_PRINTER_CARRIAGE a largura de impressão da impressora, em polegadas.")
                    .arg(QString::number(geometry.columns), pitchText(geometry.pitch), inches(geometry.paperWidth()),
                         carriageText(geometry)))
{
}

// cut.page and cut.placement index the document given here, while page is the number to show; the
// two differ when only some pages were printed.
QString AvisoCorte(const ReportDocument& document, const CarriageCut& cut, int page)
{
    const Placement& p = document.pages[cut.page - 1].placements[cut.placement];
    // The first character cut that shows, in the text's cells: one a column from the text's own.
    qsizetype shown = cut.first;
    // Blanks at the cut are skipped so that the message points at something visible. For "TOTAL
    // 15" placed at column 70 and cut from index 5, shown moves to 8 and the column named is 78.
    while (shown < cut.text.size() && cut.text[shown] == u' ')
        ++shown;
    const qsizetype column = p.column + shown;
    return QStringLiteral(
               "O texto \"%1\" da página %2, linha %3, coluna %4 foi cortado pela impressora: \"%5\", da coluna %6 em "
               "diante, passou do carro, %7.")
        .arg(shortText(cut.text), QString::number(page), QString::number(cut.line), QString::number(p.column),
             shortText(cut.cut()), QString::number(column), carriageText(document.geometry));
}

// The previous name is kept and the destructor puts it back, so scopes can be nested.
ScopedExportName::ScopedExportName(const char* name) : m_previous(std::exchange(exportName(), QString::fromLatin1(name))) {}

ScopedExportName::~ScopedExportName()
{
    exportName() = std::move(m_previous);
}

// Returns the receiver replaced, so that a caller can put it back later.
CutNotices SetCutNotices(CutNotices receiver)
{
    return std::exchange(cutNotices(), std::move(receiver));
}

}  // namespace tavro::report

TRDprint::TRDprint(QObject* owner) : QObject(owner) {}

TRDprint::~TRDprint() = default;

QString TRDprint::ErroJaAberto()
{
    return QStringLiteral("Erro #01 - (ABRIR) Relatório já foi aberto...");
}

// The number depends on the exact operation text that the callers pass to notOpen; a text not
// listed, such as "IMP/IMPF", gets 06.
QString TRDprint::ErroNaoAberto(const QString& operation)
{
    QString number;
    if (operation == u"FECHAR")
        number = QStringLiteral("02");
    else if (operation == u"NOVA PÁGINA")
        number = QStringLiteral("04");
    else if (operation == u"SETUP")
        number = QStringLiteral("05");
    else
        number = QStringLiteral("06");
    return QStringLiteral("Erro #%1 - (%2) Relatório não foi aberto...").arg(number, operation);
}

QString TRDprint::ErroPosicao(int linha, int coluna)
{
    return QStringLiteral("Erro #09 - (POSIÇÃO INVÁLIDA) Linha %1, Coluna %2").arg(linha).arg(coluna);
}

// Built afresh from the public fields, which a layout can change at any time, so each call checks
// them again and raises on a bad value. The carriage comes from the printer settings, not from the
// layout.
PageGeometry TRDprint::Geometria() const
{
    if (TamanhoQteLinhas < 1 || TamanhoQteLinhas > kMaxLine)
        throw Exception(QStringLiteral("Quantidade de linhas inválida: %1.").arg(TamanhoQteLinhas));
    if (TamanhoQteColunas < 1 || TamanhoQteColunas > 999)
        throw Exception(QStringLiteral("Quantidade de colunas inválida: %1.").arg(TamanhoQteColunas));
    if (TamanhoQteLPP != Seis && TamanhoQteLPP != Oito)
        throw Exception(QStringLiteral("Linhas por polegada inválidas: %1.").arg(TamanhoQteLPP));
    return {TamanhoQteLinhas, TamanhoQteColunas, TamanhoQteLPP == Oito ? 8 : 6, pitchOfCode(FonteTamanhoPadrao),
            PrinterSettings::current().carriage};
}

// The result is false in every case, so callers can show the box and leave in one statement.
bool TRDprint::notOpen(const QString& operation)
{
    errorBox(ErroNaoAberto(operation));
    return false;
}

// Only an open report refuses; a closed or abandoned one may be opened again.
bool TRDprint::Abrir()
{
    if (m_state == State::Open) {
        errorBox(ErroJaAberto());
        return false;
    }
    // Built in a local first: if Geometria raises, the previous document and the state stay as
    // they were.
    ReportDocument document;
    document.geometry = Geometria();
    document.pages.append(ReportPage{});
    m_document = std::move(document);
    m_avisos.clear();
    if (PortaComunicacao.trimmed().isEmpty())
        PortaComunicacao = QStringLiteral("PRN");
    // The print of a previewed report keeps the choices of its setup.
    m_reopened = m_reopening;
    // The flag serves a single Abrir; from here on m_reopened tells Fechar about it.
    m_reopening = false;
    // A reopened report keeps printer, copies and page range from m_job; a new one starts with one
    // copy and the component's own printer and port.
    if (m_reopened)
        m_job.fromPreview = true;
    else
        m_job = PrintJob{UsaGerenciadorImpr, ImpressoraPadrao, PortaComunicacao, 1};
    m_state = State::Open;
    return true;
}

bool TRDprint::Setup()
{
    if (m_state != State::Open)
        return notOpen(QStringLiteral("SETUP"));
    return aplicaSetup(askSetup(m_job, OpcoesPreview.Preview));
}

bool TRDprint::SetupDaSelecao()
{
    if (m_state != State::Open)
        return notOpen(QStringLiteral("SETUP"));
    // An answer already kept is applied without asking again, and a refusal is kept like any
    // other, so it abandons this report as well.
    std::optional<PrinterAnswer> kept = KeptPrinterAnswer(PrinterPrompt::Setup);
    if (!kept) {
        // Braces evaluate from left to right, so the page range is read after askSetup has put it
        // into m_job. Constructor parentheses would not guarantee that order.
        kept = PrinterAnswer{askSetup(m_job, OpcoesPreview.Preview), m_job.firstPage, m_job.lastPage};
        KeepPrinterAnswer(PrinterPrompt::Setup, *kept);
    }
    // A kept answer may come from another report's dialog, so its page range has to be copied into
    // this job.
    m_job.firstPage = kept->firstPage;
    m_job.lastPage = kept->lastPage;
    return aplicaSetup(kept->answer);
}

bool TRDprint::aplicaSetup(const tavro::ui::PrintAnswer& answer)
{
    if (!answer.accepted) {
        // Abandoned rather than Closed, so that the layout's later Fechar returns false without an
        // error box. It is set before OnCancel, whose handler thus finds the report already given
        // up.
        m_state = State::Abandoned;
        m_document.pages.clear();
        if (OnCancel)
            OnCancel();
        return false;
    }
    OpcoesPreview.Preview = answer.preview;
    // An empty name leaves the printer that the job already had.
    if (!answer.printerName.isEmpty())
        m_job.printer = answer.printerName;
    m_job.copies = std::max(answer.copies, 1);
    return true;
}

bool TRDprint::Imp(int linha, int coluna, const QString& texto)
{
    return ImpF(linha, coluna, texto, 0);
}

// Runs at each write, so a change of size or pitch after Abrir takes effect. The document has a
// single geometry, and the last one set applies to all its pages.
void TRDprint::aplicaPagina()
{
    m_document.geometry = Geometria();
}

// Returns false for a position outside the limits, telling OnError if it is set and showing no
// box. Only the starting column is checked: on an 80-column form column 80 is accepted and 81
// refused, while a long text may run past the edge. The last parameter is ignored.
bool TRDprint::ImpF(int linha, int coluna, const QString& texto, int fonte, unsigned)
{
    if (m_state != State::Open)
        return notOpen(QStringLiteral("IMP/IMPF"));
    aplicaPagina();
    if (linha < 1 || linha > kMaxLine || coluna < 1 || coluna > TamanhoQteColunas) {
        if (OnError)
            OnError(ErroPosicao(linha, coluna));
        return false;
    }
    m_document.pages.last().placements.append(Placement{linha, coluna, texto, fonte});
    return true;
}

// Returns the number of the new page; Abrir already made page 1, so the first call gives 2.
int TRDprint::NovaPagina()
{
    if (m_state != State::Open) {
        notOpen(QStringLiteral("NOVA PÁGINA"));
        return 0;
    }
    aplicaPagina();
    m_document.pages.append(ReportPage{});
    return int(m_document.pages.size());
}

bool TRDprint::Fechar()
{
    if (m_state == State::Abandoned) {
        m_state = State::Closed;
        return false;
    }
    if (m_state != State::Open)
        return notOpen(QStringLiteral("FECHAR"));
    aplicaPagina();
    // Closed before any output, because the OnImprimirPreview handler below may call Abrir on this
    // same object, which an open report would refuse.
    m_state = State::Closed;
    const bool reopened = std::exchange(m_reopened, false);
    // The port and the spooler flag as they stand at the close.
    m_job.useSpooler = UsaGerenciadorImpr;
    m_job.port = PortaComunicacao;
    ReportOutput& output = m_output ? *m_output : DefaultReportOutput();
    // A reopened report skips the preview although the option is still on; otherwise the second
    // run would show the window again.
    if (!OpcoesPreview.Preview || reopened) {
        refuseNarrowCarriage(m_document.geometry);
        output.print(m_document, m_job);
        // Gathered after the print, so a print that raises leaves no notices of cuts. With
        // AdiaAvisosCorte they wait for a later AvisaCortes.
        m_avisos << cutNoticesOf(m_document, m_job);
        if (!AdiaAvisosCorte)
            AvisaCortes();
        return true;
    }
    const PrintButton button = OpcoesPreview.BotaoImprimir == Inativo     ? PrintButton::Disabled
                               : OpcoesPreview.BotaoImprimir == Invisivel ? PrintButton::Hidden
                                                                          : PrintButton::Active;
    if (!output.preview(m_document, m_job, button))
        return false;
    // With no handler to run the layout again, the same document is printed with a copy of the job
    // marked as coming from the preview.
    if (!OnImprimirPreview) {
        PrintJob job = m_job;
        job.fromPreview = true;
        refuseNarrowCarriage(m_document.geometry);
        output.print(m_document, job);
        m_avisos << cutNoticesOf(m_document, job);
        if (!AdiaAvisosCorte)
            AvisaCortes();
        return true;
    }
    m_reopening = true;
    // Clears the flag however the handler ends, by exception or without ever calling Abrir; left
    // set, it would make the next report skip its preview.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_reopening};
    return OnImprimirPreview();
}

// Lets a layout find out before Fechar that its form does not fit; it raises as Fechar would, and
// does nothing unless a report is open.
void TRDprint::ConfereCarro() const
{
    if (m_state == State::Open)
        refuseNarrowCarriage(Geometria());
}

void TRDprint::AvisaCortes()
{
    // The list is emptied before it is delivered, so a second call has nothing to repeat.
    giveNotices(std::exchange(m_avisos, {}));
}

// Ends the report without output and without OnCancel. Unlike a refused setup it leaves the state
// Closed, so a Fechar after it shows the error box.
void TRDprint::Descartar()
{
    m_state = State::Closed;
    m_reopened = false;
    m_document.pages.clear();
}
