#pragma once
// The documents a print run refused, one at a time: a receiver the host installs takes them (the
// key of the document and the run's reason) in place of the message box the run shows otherwise;
// the selected documents a run wrote no page for, and those whose pages went out in a report; the
// last two show nothing without a receiver. And what a host keeps over its calls of an export on
// one selection: the form choice and the printer answers.

#include "platform/ui/dialogs.h"

#include <QString>

#include <functional>
#include <optional>

namespace tavro::report {

struct Refusal {
    double document = 0;          // the selected key of the refused document (0: not known)
    QString reason;               // the run's message
    bool nothingToPrint = false;  // not refused: the run had no page of the document to write
    bool output = false;          // not refused: its pages were printed (directly or from the preview)
};

using Refusals = std::function<void(const Refusal& refusal)>;
// Installs a receiver (an empty one restores the message box); returns the previous one.
Refusals SetRefusals(Refusals receiver);
// Hands the refusal to the receiver; false when none is installed.
bool GiveRefusal(const Refusal& refusal);

// Installs a receiver for the lifetime of the object, restoring the previous one afterwards.
class ScopedRefusals {
public:
    explicit ScopedRefusals(Refusals receiver) : m_previous(SetRefusals(std::move(receiver))) {}
    ~ScopedRefusals() { SetRefusals(std::move(m_previous)); }
    ScopedRefusals(const ScopedRefusals&) = delete;
    ScopedRefusals& operator=(const ScopedRefusals&) = delete;

private:
    Refusals m_previous;
};

// What a run chose its form by for its whole selection (the highest company of the selected
// notes), kept while a host holds a ScopedFormChoice over its calls of an export on one selection:
// the first call keeps what it read, and the calls again on the keys a refusal left go by it, so
// those keys print on the form the whole selection chose.
class ScopedFormChoice {
public:
    ScopedFormChoice();
    ~ScopedFormChoice();  // the choice held before comes back
    ScopedFormChoice(const ScopedFormChoice&) = delete;
    ScopedFormChoice& operator=(const ScopedFormChoice&) = delete;

private:
    bool m_previousHeld;
    std::optional<double> m_previousKept;
};
// The choice kept (none: no host holds one, or no call kept one yet).
std::optional<double> KeptFormChoice();
// Keeps the choice while a host holds a ScopedFormChoice and none is kept yet.
void KeepFormChoice(double choice);

// The printer prompts a run shows once for its whole selection.
enum class PrinterPrompt {
    PrintDialog,  // the host screen's print dialog
    Setup,        // the report component's set-up
};
struct PrinterAnswer {
    ui::PrintAnswer answer;
    int firstPage = 1;  // the pages the set-up chose (lastPage 0: up to the last one)
    int lastPage = 0;
};
// The answers to those prompts, kept while a host holds a ScopedPrinterChoice over its calls of an
// export on one selection: the first answer to each prompt (OK, Cancel or Preview, and the printer)
// holds for the calls again on the keys a refusal left, which do not ask, so those keys print as
// the clerk chose for the whole selection. A prompt shown for each report is not kept.
class ScopedPrinterChoice {
public:
    ScopedPrinterChoice();
    ~ScopedPrinterChoice();  // the answers held before come back
    ScopedPrinterChoice(const ScopedPrinterChoice&) = delete;
    ScopedPrinterChoice& operator=(const ScopedPrinterChoice&) = delete;

private:
    bool m_previousHeld;
    std::optional<PrinterAnswer> m_previousDialog;
    std::optional<PrinterAnswer> m_previousSetup;
};
// The answer kept for the prompt (none: no host holds a choice, or the prompt was not answered yet).
std::optional<PrinterAnswer> KeptPrinterAnswer(PrinterPrompt prompt);
// Keeps the answer while a host holds a ScopedPrinterChoice and none is kept for the prompt yet.
void KeepPrinterAnswer(PrinterPrompt prompt, const PrinterAnswer& answer);

}  // namespace tavro::report
