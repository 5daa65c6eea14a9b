#include "host/program/host_print.h"

#include "host/screens/certificado_inspecao.h"
#include "host/screens/devolucao_nota_saida.h"
#include "host/screens/host_query.h"
#include "host/program/host_exports.h"
#include "host/program/host_session.h"
#include "host/screens/nota_avulsa.h"
#include "host/screens/nota_faturada.h"
#include "host/screens/nota_faturada_detalhe_impressao.h"
#include "host/program/print_exports.h"
#include "platform/core/exceptions.h"
#include "platform/db/database.h"
#include "platform/report/rdprint.h"
#include "platform/report/refusals.h"
#include "platform/report/report_output.h"
#include "platform/ui/dialogs.h"
#include "printing/duplicates/lisardo_titulos.h"

#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <limits>
#include <optional>

#include <cstdio>

namespace tavro::host {

namespace {

using ShapeA = void (*)(TF_Nota_Faturada**);
using ShapeB = void (*)(TF_Nota_Avulsa*, TRDprint*);
using ShapeBOwner = void (*)(QObject*, TRDprint*);
using ShapeReturn = void (*)(TF_Devolucao_Nota_Saida*, TRDprint*);
using ShapeC = void (*)(TDataSet**, TRDprint**);

// The host screen an export's kind takes.
enum class Screen {
    InvoicedNotes,  // outbound notes and duplicates
    Slips,          // bank slips: the slip screen's titles of the selected notes
    Standalone,     // standalone notes: the standalone-note screen, its selection under key 0
    Service,        // the service note: the standalone-note screen, its selection under key 3
    Returns,        // return notes: the returns screen on the selected returns
    Certificate,    // certificates and transit guides: one print of the screen for each note
};

// An export as the print run calls it, its kind in the export table decided once.
struct PrintExport {
    QString name;
    Screen screen = Screen::InvoicedNotes;
    bool duplicate = false;        // a duplicate of the invoiced-notes screen
    bool titles = false;           // lisardo's duplicates: the keys are titles, selected under key 2
    bool secondSelection = false;  // pradelo's duplicates read the selection under key 1 too

    int selectionKey() const { return screen == Screen::Service ? 3 : titles ? 2 : 0; }
    bool takesScreenValues() const
    {
        return screen == Screen::Certificate || screen == Screen::Returns || screen == Screen::Standalone;
    }
};

PrintExport describe(const QString& exportName)
{
    const QString kind = PrintExportKind(exportName);  // only a print export of the table is ever called
    PrintExport e;
    e.name = exportName;
    if (kind == QLatin1String("certificate") || kind == QLatin1String("transit guide"))
        e.screen = Screen::Certificate;
    else if (kind == QLatin1String("return note"))
        e.screen = Screen::Returns;
    else if (kind == QLatin1String("bank slip"))
        e.screen = Screen::Slips;
    else if (kind == QLatin1String("standalone note"))
        e.screen = Screen::Standalone;
    else if (kind == QLatin1String("service note"))
        e.screen = Screen::Service;
    e.duplicate = kind == QLatin1String("duplicate");
    e.titles = exportName == QLatin1String("ex_impressao_duplicata_lisardo");
    e.secondSelection = exportName == QLatin1String("ex_impressao_duplicata_pradelo");
    return e;
}

// Restores the default report output however the export ends.
class ScopedOutput {
public:
    explicit ScopedOutput(report::ReportOutput* output) : m_previous(report::SetDefaultReportOutput(output)) {}
    ~ScopedOutput() { report::SetDefaultReportOutput(m_previous); }
    ScopedOutput(const ScopedOutput&) = delete;
    ScopedOutput& operator=(const ScopedOutput&) = delete;

private:
    report::ReportOutput* m_previous;
};

// The highest N of the files EXPORT-N.* already in the folder (0: none), so that a run never
// overwrites what an earlier one wrote there. A file whose N leaves no number after it refuses the
// run, naming the file.
qint64 highestNumber(const QString& outDir, const QString& exportName)
{
    const QRegularExpression name(QStringLiteral("^%1-([0-9]+)\\.[^.]+$").arg(QRegularExpression::escape(exportName)));
    qint64 highest = 0;
    for (const QString& file : QDir(outDir).entryList(QDir::Files)) {
        const QRegularExpressionMatch m = name.match(file);
        if (!m.hasMatch())
            continue;
        bool ok = false;
        const qint64 n = m.captured(1).toLongLong(&ok);
        if (!ok || n == std::numeric_limits<qint64>::max())
            throw Exception(QStringLiteral("%1: the file %2 in %3 holds a report number that leaves none after it "
                                           "(reports are numbered up to %4); nothing was printed")
                                .arg(exportName, file, outDir)
                                .arg(std::numeric_limits<qint64>::max()));
        highest = std::max(highest, n);
    }
    return highest;
}

// Answers the prompts through the service installed before it, keeping whether a printer setup
// was cancelled: the answer the user gave there, whatever the export then did with it.
class SetupAnswers : public ui::DialogService {
public:
    SetupAnswers() : m_inner(ui::Dialogs()), m_scoped(*this) {}
    bool cancelled() const { return m_cancelled; }

    int message(const ui::MessageRequest& request) override { return m_inner.message(request); }
    std::optional<QString> input(const ui::InputRequest& request) override { return m_inner.input(request); }
    std::optional<QString> openFile(const ui::FileRequest& request) override { return m_inner.openFile(request); }
    std::optional<QString> saveFile(const ui::FileRequest& request) override { return m_inner.saveFile(request); }
    int runModal(ui::TForm& form) override { return m_inner.runModal(form); }
    ui::PrintAnswer print(const ui::PrintRequest& request) override
    {
        ui::PrintAnswer answer = m_inner.print(request);
        m_cancelled = m_cancelled || !answer.accepted;
        return answer;
    }

private:
    ui::DialogService& m_inner;
    ui::ScopedDialogs m_scoped;
    bool m_cancelled = false;
};

// The selected keys whose documents the list of the export's screen holds, by that screen's own
// statement: the returns of the returns screen, the manual notes of the standalone-note screen, the
// printed manual notes of the certificate screen, the titles lisardo's duplicates print (the layout's
// own lines), else the notes the invoiced-notes screen prints, and for a bank slip only those with an
// open title the slip screen's query slips (a note without one has no slip to print).
QList<double> keysListed(const PrintExport& e, const QList<double>& keys)
{
    switch (e.screen) {
    case Screen::Returns: return TF_Devolucao_Nota_Saida::DevolucoesDaLista(keys);
    case Screen::Standalone:
    case Screen::Service: return TF_Nota_Avulsa::NotasDaLista(keys);
    case Screen::Certificate: return TF_Rel_Nota_Avulsa_Certificado_Inspecao::NotasDaLista(keys);
    case Screen::Slips: return TF_Nota_Faturada_Detalhe_Impressao::NotasComBoletos(TF_Nota_Faturada::NotasDaLista(keys));
    case Screen::InvoicedNotes: break;
    }
    if (e.titles)
        return KeysListed(QStringList{"select 1"} + printing::duplicatas::lisardo::kTitulosOrigem +
                              QStringList{"   and titulo.sequencial_titulo_receber = :chave"},
                          keys);
    return TF_Nota_Faturada::NotasDaLista(keys);
}

QString keyList(const QList<double>& keys)
{
    QStringList names;
    for (double key : keys)
        names << QString::number(key, 'f', 0);
    return names.join(QStringLiteral(", "));
}

// One user at the export's host screen: each call of the export on a selection, as the user makes it
// from that screen. What the whole selection chose stays for every call: the screen stands on the
// note or return it stood on for the first call (the hand-overs by the company of the one the user
// stands on), a standalone run goes by the company its first call read (report::ScopedFormChoice),
// the printer answers a run asks once hold as the first call gave them (report::ScopedPrinterChoice),
// and the user's number goes on from the one the screen holds after the call before.
class ExportCall {
public:
    ExportCall(HostSession& session, const PrintExport& e, void* entry, const QList<double>& listed, int number,
               const QList<QPair<QString, QString>>& screenValues, const report::ExportFilesOutput& files,
               const QList<report::Refusal>& heard)
        : m_session(session),
          m_export(e),
          m_entry(entry),
          m_cursor(listed.isEmpty() ? std::nullopt : std::optional<double>(listed.first())),
          m_number(number),
          m_screenValues(screenValues),
          m_files(files),
          m_heard(heard)
    {
    }

    // The user selects the keys on the screen (TAVRO.CLAUSULA_IN).
    void select(const QList<double>& selection)
    {
        m_session.writeSelection(selection, m_export.selectionKey());
        if (m_export.secondSelection)
            m_session.writeSelection(selection, 1);
    }

    // The user prints the selection.
    void call(const QList<double>& selection)
    {
        switch (m_export.screen) {
        case Screen::Certificate: certificates(selection); return;
        case Screen::Returns: returns(selection); return;
        case Screen::Slips: slips(selection); return;
        case Screen::Standalone:
        case Screen::Service: standalone(); return;
        case Screen::InvoicedNotes: invoicedNotes(selection); return;
        }
    }

private:
    // One print of the screen for each selected note, with the typed values: each print is its own
    // report, so a note whose print printed one went out (told to the receiver as the runs tell
    // theirs); a note the export refuses ends its own print only, as the user then prints the next one.
    void certificates(const QList<double>& selection)
    {
        TF_Rel_Nota_Avulsa_Certificado_Inspecao screen;
        screen.SetExportacao(m_export.name, reinterpret_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao::Exportacao>(m_entry));
        for (double key : selection) {
            const qsizetype heard = m_heard.size();
            const qsizetype written = m_files.written().size();
            try {
                screen.AbreNota(key);
                for (const auto& [name, value] : m_screenValues)
                    screen.InformaValor(name, value);
                screen.B_VisualizaClick(screen.B_Visualiza);
            } catch (const EAbort&) {
                if (m_heard.size() == heard)
                    throw;
            }
            tellPrinted({key}, written);
        }
    }

    void returns(const QList<double>& selection)
    {
        TF_Devolucao_Nota_Saida screen;
        for (const auto& [name, value] : m_screenValues)
            screen.DefineValor(name, value);
        screen.AbreDevolucoes(selection, m_cursor);
        reinterpret_cast<ShapeReturn>(m_entry)(&screen, screen.RDprint1);
    }

    // The slip screen's titles of the selected notes, from the user's first number: its one report
    // holds the titles of every selected note, which went out once it printed, whatever the run did
    // after it.
    void slips(const QList<double>& selection)
    {
        TF_Nota_Faturada_Detalhe_Impressao screen;
        screen.PreparaBoletos(m_number);
        TDataSet* titulos = screen.Q_Impressao_Boleto;
        TRDprint* rd = screen.RDprint;
        const qsizetype written = m_files.written().size();
        try {
            reinterpret_cast<ShapeC>(m_entry)(&titulos, &rd);
        } catch (...) {
            tellPrinted(selection, written);
            throw;
        }
        tellPrinted(selection, written);
    }

    // Tells the receiver the keys went out when a report written since the first `written` was
    // printed (a preview closed without printing printed none).
    void tellPrinted(const QList<double>& keys, qsizetype written) const
    {
        const auto& reports = m_files.written();
        if (std::none_of(reports.begin() + written, reports.end(), [](const auto& r) { return r.printed; }))
            return;
        for (double key : keys)
            report::GiveRefusal({.document = key, .reason = QString(), .output = true});
    }

    void standalone()
    {
        TF_Nota_Avulsa screen;
        for (const auto& [name, value] : m_screenValues)
            screen.DefineValor(name, value);
        if (m_export.screen == Screen::Standalone)
            reinterpret_cast<ShapeBOwner>(m_entry)(&screen, screen.RDprint);
        else
            reinterpret_cast<ShapeB>(m_entry)(&screen, screen.RDprint);
    }

    void invoicedNotes(const QList<double>& selection)
    {
        TF_Nota_Faturada screen;
        screen.AbreNotas(selection, m_cursor);
        screen.InformaNumero(m_number);
        // The user's number goes on, in a call again, from the number the screen holds after this
        // one (the one after the last stored), so no number is given twice.
        struct NextNumber {
            TF_Nota_Faturada& screen;
            double& number;
            ~NextNumber()
            {
                if (number > 0)
                    number = screen.NumeroNota;
            }
        } next{screen, m_number};
        if (m_export.duplicate)
            screen.SQLBaseDuplicata = screen.Q_Impressao_Duplicata->SQL().Text();
        TF_Nota_Faturada* reference = &screen;
        reinterpret_cast<ShapeA>(m_entry)(&reference);
    }

    HostSession& m_session;
    const PrintExport& m_export;
    void* m_entry;
    const std::optional<double> m_cursor;  // the first listed key: the one the user stands on
    double m_number;
    const QList<QPair<QString, QString>>& m_screenValues;
    const report::ExportFilesOutput& m_files;
    const QList<report::Refusal>& m_heard;
    report::ScopedFormChoice m_formChoice;
    report::ScopedPrinterChoice m_printerChoice;
};

// The calls of an export on one selection, and what each selected key ended as. A call the export
// ended with a refusal printed what went out before it and nothing after it: the export is called
// again on the keys it neither printed, refused nor wrote no page for, as the user selects them
// again, until a call ends otherwise or settles none of its keys. A printed key is never selected
// again (it would print twice). Every selected key ends printed, refused, without a document (the
// screen's list or the export's own statement left it out, or the export wrote no page for it) or
// not printed (left when a call failed or was cancelled, or a refusal settled none of the keys); the
// last three are named, in the order the keys were selected, but for a run whose first call the
// clerk cancelled before anything printed. A preview closed without printing is the clerk's cancel,
// as one at the printer setup: its keys are not printed.
class PrintCalls {
public:
    PrintCalls(const PrintExport& e, const QList<double>& keys, const QList<double>& listed,
               const report::ExportFilesOutput& files, const SetupAnswers& setup)
        : m_export(e), m_keys(keys), m_pending(listed), m_files(files), m_setup(setup)
    {
        for (double key : keys)
            if (!listed.contains(key))
                m_noDocument << key;
    }

    // What the receiver of refusals heard, in order.
    const QList<report::Refusal>& heard() const { return m_heard; }

    // Calls the export on the listed keys, and again as long as a refusal leaves keys to print. A
    // failure ends the calls, its message on stderr.
    void run(ExportCall& user)
    {
        QList<double> selection = m_pending;
        try {
            for (;;) {
                m_aborted = false;
                try {
                    user.call(selection);
                } catch (const EAbort&) {
                    m_aborted = true;
                }
                // A refusal that ended the call (a certificate's ends its own print only).
                const bool refused = settle() && m_aborted;
                m_stoppedByRefusal = refused;
                if (!m_calledAgain)
                    m_firstCallCancelled = cancelled();
                if (!refused || !m_known || cancelled() || m_pending.isEmpty() || m_pending.size() >= selection.size())
                    return;
                m_calledAgain = true;
                selection = m_pending;
                user.select(selection);
            }
        } catch (const report::ECarroEstreito& e) {
            fail(QStringLiteral("%1: %2").arg(m_export.name, e.Message()));
        } catch (const Exception& e) {
            fail(e.Message());
        }
    }

    // Whether the last call ended by the export's silent abort.
    bool silentAbort() const { return m_aborted && !m_failed; }

    // Names on stderr each refused key with the export's reason, the keys left not printed, a
    // cancelled setup and the keys that reached no document; the exit status.
    int finish()
    {
        int status = m_failed ? 1 : 0;
        for (const report::Refusal& refusal : m_heard) {
            if (refusal.output)
                continue;
            if (refusal.nothingToPrint) {
                if (!m_noDocument.contains(refusal.document))
                    m_noDocument << refusal.document;
                continue;
            }
            tell(QStringLiteral("the selected key %1 was refused: %2").arg(keyList({refusal.document}), refusal.reason));
            status = 1;
        }
        const QList<double> notPrinted = keysLeft();
        if (!notPrinted.isEmpty()) {
            tell(QStringLiteral("the selected key(s) %1 were not printed").arg(keyList(notPrinted)));
            status = 1;
        }
        if (m_setup.cancelled())
            tell(QStringLiteral("cancelled at the printer setup"));
        if (m_previewClosed)
            tell(QStringLiteral("cancelled: a preview was closed without printing"));
        // A run that printed nothing, neither failing nor cancelled, printed none of its keys.
        const bool nothing = status == 0 && !cancelled() && m_files.written().isEmpty();
        QList<double> unprinted;
        for (double key : m_keys)
            if (nothing || m_noDocument.contains(key))
                unprinted << key;
        if (!unprinted.isEmpty()) {
            tell(QStringLiteral("no document for the selected key(s) %1%2")
                     .arg(keyList(unprinted), m_printed ? QString() : QStringLiteral(": nothing was printed")));
            return 1;
        }
        return status == 0 && cancelled() ? 2 : status;
    }

private:
    // The clerk cancelled: at a printer setup, or by closing a preview without printing.
    bool cancelled() const { return m_setup.cancelled() || m_previewClosed; }

    // Takes what the receiver heard since the last call settled; true when it heard a refusal. Which
    // keys were printed stays known while every call that printed a report told which documents it
    // held (a preview closed without printing printed none, and tells none).
    bool settle()
    {
        bool output = false;
        bool refused = false;
        for (qsizetype i = m_settledNotices; i < m_heard.size(); ++i) {
            output = output || m_heard[i].output;
            refused = refused || (!m_heard[i].output && !m_heard[i].nothingToPrint);
            m_printed = m_printed || m_heard[i].output;
            m_pending.removeAll(m_heard[i].document);
        }
        const auto& written = m_files.written();
        const bool printedNow =
            std::any_of(written.begin() + m_settledWritten, written.end(), [](const auto& r) { return r.printed; });
        m_known = m_known && (output || !printedNow);
        m_printed = m_printed || printedNow;
        m_previewClosed = m_previewClosed ||
                          std::any_of(written.begin() + m_settledWritten, written.end(), [](const auto& r) { return r.closed; });
        m_settledNotices = m_heard.size();
        m_settledWritten = m_files.written().size();
        return refused;
    }

    void fail(const QString& message)
    {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        m_failed = true;
        settle();  // what the call that failed printed before it failed
    }

    // The keys no call printed, refused or wrote no page for, when that is known. Once the calls ended
    // as the export ends (no failure, no refusal left them, no cancel), the export's own statement left
    // them out: they reached no document. Otherwise they were not printed, unless the run printed
    // nothing and its first call was cancelled (the cancel is the clerk's, for every key).
    QList<double> keysLeft()
    {
        QList<double> left;
        if (!m_known || (m_firstCallCancelled && !m_printed))
            return left;
        const bool completed = !m_failed && !m_stoppedByRefusal && !cancelled();
        for (double key : m_keys) {
            if (!m_pending.contains(key) || m_noDocument.contains(key) || left.contains(key))
                continue;
            if (completed)
                m_noDocument << key;
            else
                left << key;
        }
        return left;
    }

    void tell(const QString& line) const { std::fprintf(stderr, "%s: %s\n", qPrintable(m_export.name), qPrintable(line)); }

    const PrintExport& m_export;
    const QList<double>& m_keys;
    QList<double> m_pending;     // the listed keys no call printed, refused or wrote no page for
    QList<double> m_noDocument;  // the keys that reached no document
    const report::ExportFilesOutput& m_files;
    const SetupAnswers& m_setup;
    QList<report::Refusal> m_heard;
    report::ScopedRefusals m_receiver{[this](const report::Refusal& refusal) { m_heard << refusal; }};
    qsizetype m_settledNotices = 0;
    qsizetype m_settledWritten = 0;
    bool m_known = true;     // which keys the calls printed is known
    bool m_printed = false;  // a call printed something
    bool m_aborted = false;  // the last call ended by the silent abort
    bool m_stoppedByRefusal = false;
    bool m_failed = false;
    bool m_previewClosed = false;       // a preview was closed without printing
    bool m_calledAgain = false;         // a refusal left keys to a call again
    bool m_firstCallCancelled = false;  // the clerk cancelled in the first call
};

}  // namespace

int runPrint(HostSession& session, Plugin& plugin, const QString& exportName, const QList<double>& keys, int number,
             const QString& outDir, const QList<QPair<QString, QString>>& screenValues,
             QList<report::WrittenReport>* writtenReports, bool* silentAbort)
{
    const PrintExport e = describe(exportName);
    CheckPrintNumber(exportName, number);
    if (!screenValues.isEmpty() && !e.takesScreenValues())
        throw Exception(QStringLiteral("%1 takes no --screen values").arg(exportName));
    if (e.screen == Screen::Slips && number <= 0)
        throw Exception(QStringLiteral("%1 needs --number: the number of the first slip").arg(exportName));
    if (!TDatabase::FindDatabase(QStringLiteral("Data_Base")))
        callDBSync(plugin, session);
    void* entry = plugin.symbol(exportName);
    // The keys the screen's list does not hold reach no document, whatever the others do: only the
    // others are selected, and a selection of none of them calls no export.
    const QList<double> listed = keysListed(e, keys);

    if (!QDir().mkpath(outDir))
        throw Exception(QStringLiteral("Cannot create the folder %1").arg(outDir));
    // What a run of this program that died left there goes first (its reports' marked files, of
    // print exports' names, and nothing else); N goes on after the highest number of the export's
    // files already in the folder.
    report::RemoveAbandonedReports(outDir, IsPrintExport);
    report::ExportFilesOutput files(outDir, exportName, highestNumber(outDir, exportName));
    files.setFirstPagePicture(writtenReports != nullptr);
    ScopedOutput scoped(&files);
    SetupAnswers setup;
    // Each text the carriage cut on a printed page: a line on stderr.
    report::ScopedCutNotices notices([&](const QStringList& lines) {
        for (const QString& line : lines)
            std::fprintf(stderr, "%s: %s\n", qPrintable(exportName), qPrintable(line));
    });

    PrintCalls calls(e, keys, listed, files, setup);
    ExportCall user(session, e, entry, listed, number, screenValues, files, calls.heard());
    user.select(listed);
    if (keys.isEmpty() || !listed.isEmpty())
        calls.run(user);
    // The export's own quiet end, also after printing: what it wrote and the setup's answer tell.
    if (silentAbort && calls.silentAbort())
        *silentAbort = true;
    const int status = calls.finish();
    // Only reports written whole count; a run that failed and wrote none says nothing of files.
    if (status != 1 || !files.written().isEmpty())
        say(QStringLiteral("%1: %2 report(s) written to %3").arg(exportName).arg(files.written().size()).arg(outDir));
    if (writtenReports)
        writtenReports->append(files.written());
    return status;
}

}  // namespace tavro::host
