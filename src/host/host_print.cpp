/*
 * Runs one print export of the plug-in against a screen built by the host. The name is checked and
 * the symbol looked up first, then the keys are written as the selection and the report output is
 * swapped for one that writes files. The export's name alone decides which of two call shapes and
 * screens is used. Report numbers carry on between calls through a static table keyed by export.
 */
#include "host/host_print.h"

#include "host/host_exports.h"
#include "host/host_session.h"
#include "host/nota_avulsa.h"
#include "host/nota_faturada.h"
#include "host/print_exports.h"
#include "platform/core/exceptions.h"
#include "platform/db/database.h"
#include "platform/report/report_output.h"

#include <QDir>
#include <QHash>

#include <cstdio>

namespace tavro::host {

namespace {

using ShapeA = void (*)(TF_Nota_Faturada**);
using ShapeB = void (*)(TF_Nota_Avulsa*, TRDprint*);

// The exports that take the standalone-note screen and its report component.
bool takesStandaloneScreen(const QString& exportName)
{
    return exportName == QLatin1String("ex_impressao_nota_saida_avulsa_servico_Crestais");
}

// Restores the default report output however the export ends.
class ScopedOutput {
public:
    // The setter's result is taken as the output to put back, so nested scopes unwind in reverse
    // order.
    explicit ScopedOutput(report::ReportOutput* output) : m_previous(report::SetDefaultReportOutput(output)) {}
    ~ScopedOutput() { report::SetDefaultReportOutput(m_previous); }
    ScopedOutput(const ScopedOutput&) = delete;
    ScopedOutput& operator=(const ScopedOutput&) = delete;

private:
    report::ReportOutput* m_previous;
};

}  // namespace

int runPrint(HostSession& session, Plugin& plugin, const QString& exportName, const QList<double>& keys,
             int number, const QString& outDir)
{
    PrintExportKind(exportName);  // only a print export of the table is ever called
    if (!TDatabase::FindDatabase(QStringLiteral("Data_Base")))
        callDBSync(plugin, session);
    void* exported = plugin.symbol(exportName);
    session.writeSelection(keys, takesStandaloneScreen(exportName) ? 3 : 0);

    if (!QDir().mkpath(outDir))
        throw Exception(QStringLiteral("Cannot create the folder %1").arg(outDir));
    // N counts the reports of the export over the whole run of the program.
    static QHash<QString, int> written;
    // An export not yet in the table starts from 0, since value() gives 0 for a missing key.
    report::ExportFilesOutput files(outDir, exportName, written.value(exportName));
    // Declared after files, so it is destroyed first and the default output is put back before
    // files goes away.
    ScopedOutput scoped(&files);

    int status = 0;
    try {
        if (takesStandaloneScreen(exportName)) {
            TF_Nota_Avulsa screen;
            reinterpret_cast<ShapeB>(exported)(&screen, screen.RDprint);
        } else {
            TF_Nota_Faturada screen;
            screen.AbreNotas(keys);
            screen.InformaNumero(number);
            TF_Nota_Faturada* reference = &screen;
            reinterpret_cast<ShapeA>(exported)(&reference);
        }
    } catch (const EAbort&) {
        status = 2;
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        status = 1;
    }
    // count() includes the starting number: from 2 up to 5 means 3 reports by this call.
    say(QStringLiteral("%1: %2 report(s) written to %3").arg(exportName).arg(files.count() - written.value(exportName)).arg(outDir));
    written.insert(exportName, files.count());
    return status;
}

}  // namespace tavro::host
