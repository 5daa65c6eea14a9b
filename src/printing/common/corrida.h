#pragma once
// The steps every print run takes around its documents, in this order:
// 1. The printer choice: the host screen's print dialog, when the run shows it; not confirmed,
//    nothing happens. The printer chosen there is the report's queue unless the set-up chooses
//    another one.
// 2. What the run does before its report exists (a warning), then the page set-up on the report
//    component (a property left unset keeps the host's value).
// 3. The report opened, then the component's set-up when the run shows it; cancelled, the component
//    has abandoned the report (nothing of it is output) and the run ends with the silent abort.
// The print dialog and the set-up of steps 1 and 3 are shown once a run: while the host keeps the
// printer answers of its calls (report::ScopedPrinterChoice), its calls again take the answers of
// the first one without asking (TRDprint::SetupDaSelecao). A set-up shown for each report
// (AbreRelatorio) asks each time.
// 4. The selection, on the open report: a failure ends the report without output; an empty
//    selection ends it too, so no blank form goes to the printer, and the run ends quietly.
// 5. The preview's print button, as the run states it (BotaoPreview).
// Then each family numbers and records its documents under the rule of registro.h.

#include <QString>
#include <functional>
#include <optional>

class TRDprint;
namespace tavro::host {
class TPrintDialog;
}

namespace tavro::printing {

// The printer choice of a run.
enum class Escolha {
    Setup,              // the component's set-up once the report is opened
    PrintDialog1,       // the host screen's print dialog first
    PrintDialog1Setup,  // the print dialog first, then the set-up once the report is opened
    Nenhuma,
};

// Page properties; an unset one keeps the value the host gave the component.
struct Pagina {
    std::optional<int> linhas{};
    std::optional<int> colunas{};
    std::optional<int> lpp{};
    std::optional<int> fonte{};
    std::optional<bool> spooler{};
    bool preview = false;  // the report always opens in the preview
};
void AplicaPagina(TRDprint& rd, const Pagina& pagina);

// The preview's print button.
enum class BotaoPreview {
    Imprime,       // usable: it prints the documents as a direct print does, and records them
    SemImpressao,  // disabled while the report previews: a preview records nothing
    DoHost,        // as the host set it
};
// Step 5, on the open report.
void AplicaBotaoPreview(TRDprint& rd, BotaoPreview botao);

// Step 1: false when the choice shows the print dialog and it is not confirmed (or the answer kept
// for the run was not).
bool EscolheImpressora(TRDprint& rd, Escolha escolha, host::TPrintDialog* dialogo);
// Step 3 for a report of its own (each asks): the report opened and, when the choice has it, set up
// (cancelled: the silent abort).
void AbreRelatorio(TRDprint& rd, Escolha escolha);

struct Corrida {
    Escolha escolha = Escolha::Setup;
    host::TPrintDialog* dialogo = nullptr;  // the host screen's, for the choices that show it
    Pagina pagina;
    // Opens the run's selection; false when it holds no document.
    std::function<bool()> seleciona;
    BotaoPreview botaoPreview = BotaoPreview::Imprime;
    // Runs once the printer is chosen, before the report is opened.
    std::function<void()> antes{};
};
// Steps 1 to 5; true when the report is open, set up and has documents to print.
bool PreparaCorrida(TRDprint& rd, const Corrida& corrida);

}  // namespace tavro::printing
