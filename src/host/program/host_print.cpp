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

bool takesCertificateScreen(const QString& exportName)
{
    const QString kind = PrintExportKind(exportName);
    return kind == QLatin1String("certificate") || kind == QLatin1String("transit guide");
}

// The exports that take the standalone-note screen and its report component; the service note
// keeps its selection under key 3, the standalone notes under key 0.
bool isStandaloneNote(const QString& exportName)
{
    return PrintExportKind(exportName) == QLatin1String("standalone note");
}
bool takesStandaloneScreen(const QString& exportName)
{
    return isStandaloneNote(exportName) || PrintExportKind(exportName) == QLatin1String("service note");
}

bool takesReturnsScreen(const QString& exportName)
{
    return PrintExportKind(exportName) == QLatin1String("return note");
}

bool takesTitlesDataset(const QString& exportName)
{
    return PrintExportKind(exportName) == QLatin1String("bank slip");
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
QList<double> keysListed(const QString& exportName, const QList<double>& keys)
{
    if (takesReturnsScreen(exportName))
        return TF_Devolucao_Nota_Saida::DevolucoesDaLista(keys);
    if (takesStandaloneScreen(exportName))
        return TF_Nota_Avulsa::NotasDaLista(keys);
    if (takesCertificateScreen(exportName))
        return TF_Rel_Nota_Avulsa_Certificado_Inspecao::NotasDaLista(keys);
    if (exportName == QLatin1String("ex_impressao_duplicata_lisardo"))
        return KeysListed(QStringList{"select 1"} + printing::duplicatas::lisardo::kTitulosOrigem +
                              QStringList{"   and titulo.sequencial_titulo_receber = :chave"},
                          keys);
    if (takesTitlesDataset(exportName))
        return TF_Nota_Faturada_Detalhe_Impressao::NotasComBoletos(TF_Nota_Faturada::NotasDaLista(keys));
    return TF_Nota_Faturada::NotasDaLista(keys);
}

QString keyList(const QList<double>& keys)
{
    QStringList names;
    for (double key : keys)
        names << QString::number(key, 'f', 0);
    return names.join(QStringLiteral(", "));
}

}  // namespace

int runPrint(HostSession& session, Plugin& plugin, const QString& exportName, const QList<double>& keys, int number,
             const QString& outDir, const QList<QPair<QString, QString>>& screenValues,
             QList<report::WrittenReport>* writtenReports, bool* silentAbort)
{
    PrintExportKind(exportName);  // only a print export of the table is ever called
    CheckPrintNumber(exportName, number);
    if (!screenValues.isEmpty() && !takesCertificateScreen(exportName) && !takesReturnsScreen(exportName) &&
        !isStandaloneNote(exportName))
        throw Exception(QStringLiteral("%1 takes no --screen values").arg(exportName));
    if (takesTitlesDataset(exportName) && number <= 0)
        throw Exception(QStringLiteral("%1 needs --number: the number of the first slip").arg(exportName));
    if (!TDatabase::FindDatabase(QStringLiteral("Data_Base")))
        callDBSync(plugin, session);
    void* exported = plugin.symbol(exportName);
    // The keys the screen's list does not hold reach no document, whatever the others do: only the
    // others are selected, and a selection of none of them calls no export.
    const QList<double> listed = keysListed(exportName, keys);
    QList<double> missing;
    for (double key : keys)
        if (!listed.contains(key))
            missing << key;
    const bool calls = keys.isEmpty() || !listed.isEmpty();
    // lisardo's duplicates take title keys under 2; the service note its notes under 3
    const bool titleKeys = exportName == QLatin1String("ex_impressao_duplicata_lisardo");
    const int selectionKey = takesStandaloneScreen(exportName) && !isStandaloneNote(exportName) ? 3 : titleKeys ? 2 : 0;
    const auto writeSelection = [&](const QList<double>& selection) {
        session.writeSelection(selection, selectionKey);
        if (exportName == QLatin1String("ex_impressao_duplicata_pradelo"))
            session.writeSelection(selection, 1);
    };
    writeSelection(listed);

    if (!QDir().mkpath(outDir))
        throw Exception(QStringLiteral("Cannot create the folder %1").arg(outDir));
    // What a run of this program that died left there goes first (its reports' marked files, of
    // print exports' names, and nothing else); N goes on after the highest number of the export's
    // files already in the folder.
    report::RemoveAbandonedReports(outDir, IsPrintExport);
    const qint64 written = highestNumber(outDir, exportName);
    report::ExportFilesOutput files(outDir, exportName, written);
    files.setFirstPagePicture(writtenReports != nullptr);
    ScopedOutput scoped(&files);
    SetupAnswers setup;
    // The documents the export refused, each named with its reason after the run.
    QList<report::Refusal> refusals;
    report::ScopedRefusals refused([&](const report::Refusal& refusal) { refusals << refusal; });
    // Each text the carriage cut on a printed page: a line on stderr.
    report::ScopedCutNotices notices([&](const QStringList& lines) {
        for (const QString& line : lines)
            std::fprintf(stderr, "%s: %s\n", qPrintable(exportName), qPrintable(line));
    });

    double userNumber = number;
    // One call of the export on the selection, on the host screen its kind takes.
    const auto callExport = [&](const QList<double>& selection) {
        if (takesCertificateScreen(exportName)) {
            // One print of the screen for each selected note, with the typed values; a note the
            // export refuses ends its own print only, as the user then prints the next one.
            TF_Rel_Nota_Avulsa_Certificado_Inspecao screen;
            screen.SetExportacao(exportName, reinterpret_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao::Exportacao>(exported));
            for (double key : selection) {
                const qsizetype before = refusals.size();
                try {
                    screen.AbreNota(key);
                    for (const auto& [name, value] : screenValues)
                        screen.InformaValor(name, value);
                    screen.B_VisualizaClick(screen.B_Visualiza);
                } catch (const EAbort&) {
                    if (refusals.size() == before)
                        throw;
                }
            }
        } else if (takesReturnsScreen(exportName)) {
            TF_Devolucao_Nota_Saida screen;
            for (const auto& [name, value] : screenValues)
                screen.DefineValor(name, value);
            screen.AbreDevolucoes(selection);
            reinterpret_cast<ShapeReturn>(exported)(&screen, screen.RDprint1);
        } else if (takesTitlesDataset(exportName)) {
            // The slip screen's titles of the selected notes, from the user's first number.
            TF_Nota_Faturada_Detalhe_Impressao screen;
            screen.PreparaBoletos(number);
            TDataSet* titulos = screen.Q_Impressao_Boleto;
            TRDprint* rd = screen.RDprint;
            reinterpret_cast<ShapeC>(exported)(&titulos, &rd);
        } else if (takesStandaloneScreen(exportName)) {
            TF_Nota_Avulsa screen;
            for (const auto& [name, value] : screenValues)
                screen.DefineValor(name, value);
            if (isStandaloneNote(exportName))
                reinterpret_cast<ShapeBOwner>(exported)(&screen, screen.RDprint);
            else
                reinterpret_cast<ShapeB>(exported)(&screen, screen.RDprint);
        } else {
            TF_Nota_Faturada screen;
            screen.AbreNotas(selection);
            screen.InformaNumero(userNumber);
            // The user's number goes on, in a call again, from the number the screen holds after
            // this one (the one after the last stored), so no number is given twice.
            struct NextNumber {
                TF_Nota_Faturada& screen;
                double& number;
                ~NextNumber()
                {
                    if (number > 0)
                        number = screen.NumeroNota;
                }
            } next{screen, userNumber};
            if (PrintExportKind(exportName) == QLatin1String("duplicate"))
                screen.SQLBaseDuplicata = screen.Q_Impressao_Duplicata->SQL().Text();
            TF_Nota_Faturada* reference = &screen;
            reinterpret_cast<ShapeA>(exported)(&reference);
        }
    };

    int status = 0;
    // The keys no call printed, refused or wrote no page for; known is false once a call wrote a
    // report without telling which documents it held (which keys printed is then not known).
    QList<double> pending = listed;
    bool known = true;
    bool refusedAny = false;
    // Takes what the receiver heard since the last call settled; true when it heard a refusal.
    qsizetype settledNotices = 0;
    qsizetype settledWritten = 0;
    const auto settle = [&] {
        bool output = false;
        bool refusedNow = false;
        for (qsizetype i = settledNotices; i < refusals.size(); ++i) {
            output = output || refusals[i].output;
            refusedNow = refusedNow || (!refusals[i].output && !refusals[i].nothingToPrint);
            pending.removeAll(refusals[i].document);
        }
        refusedAny = refusedAny || refusedNow;
        known = known && (output || files.written().size() == settledWritten);
        settledNotices = refusals.size();
        settledWritten = files.written().size();
        return refusedNow;
    };
    try {
        // A call the export ended with a refusal printed what went out before it and nothing after
        // it: the export is called again on the keys it neither printed nor refused, as the user
        // selects them again, until a call ends otherwise or settles none of its keys. The keys
        // printed are never selected again (they would print twice).
        QList<double> selection = listed;
        bool again = calls;
        while (again) {
            bool aborted = false;
            try {
                callExport(selection);
            } catch (const EAbort&) {
                aborted = true;
            }
            const bool refusedNow = settle();
            again =
                aborted && refusedNow && known && !setup.cancelled() && !pending.isEmpty() && pending.size() < selection.size();
            if (again) {
                selection = pending;
                writeSelection(selection);
            } else if (aborted && silentAbort) {
                // The export's own quiet end, also after printing: what it wrote and the setup's answer tell.
                *silentAbort = true;
            }
        }
    } catch (const report::ECarroEstreito& e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(exportName), qPrintable(e.Message()));
        status = 1;
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        status = 1;
    }
    settle();  // what a call that failed printed before it failed
    // The keys the run wrote no page for reached no document, as those the screen's list left out.
    for (const report::Refusal& refusal : refusals) {
        if (refusal.output)
            continue;
        if (refusal.nothingToPrint) {
            if (!missing.contains(refusal.document))
                missing << refusal.document;
            continue;
        }
        std::fprintf(stderr, "%s\n",
                     qPrintable(QStringLiteral("%1: the selected key %2 was refused: %3")
                                    .arg(exportName, keyList({refusal.document}), refusal.reason)));
        status = 1;
    }
    // After a refusal, the keys no call printed, refused or wrote no page for were not printed.
    if (refusedAny && known && !pending.isEmpty()) {
        QList<double> left;
        for (double key : keys)
            if (pending.contains(key) && !missing.contains(key))
                left << key;
        if (!left.isEmpty())
            std::fprintf(
                stderr, "%s\n",
                qPrintable(QStringLiteral("%1: the selected key(s) %2 were not printed").arg(exportName, keyList(left))));
    }
    // Keys that reached no document are named, whether or not the others printed, in the order they
    // were selected; a run that printed nothing, neither failed nor cancelled, printed none of its keys.
    const bool nothing = status == 0 && !setup.cancelled() && files.written().isEmpty();
    QList<double> unprinted;
    for (double key : keys)
        if (nothing || missing.contains(key))
            unprinted << key;
    if (setup.cancelled())
        std::fprintf(stderr, "%s\n", qPrintable(QStringLiteral("%1: cancelled at the printer setup").arg(exportName)));
    if (!unprinted.isEmpty()) {
        std::fprintf(stderr, "%s\n",
                     qPrintable(QStringLiteral("%1: no document for the selected key(s) %2%3")
                                    .arg(exportName, keyList(unprinted),
                                         files.written().isEmpty() ? QStringLiteral(": nothing was printed") : QString())));
        status = 1;
    } else if (status == 0 && setup.cancelled()) {
        status = 2;
    }
    // Only reports written whole count; a run that failed and wrote none says nothing of files.
    if (status != 1 || !files.written().isEmpty())
        say(QStringLiteral("%1: %2 report(s) written to %3").arg(exportName).arg(files.written().size()).arg(outDir));
    if (writtenReports)
        writtenReports->append(files.written());
    return status;
}

}  // namespace tavro::host
