/*
 * Keeps process-wide state in function-local statics: the installed receiver of refusals, and two
 * stores for the form choice and the printer answers. A store takes a value only while a scope
 * object holds it. Scopes save what they found and put it back, so nested ones must end in reverse
 * order of creation.
 */
#include "platform/report/refusals.h"

#include <utility>

namespace tavro::report {

namespace {

Refusals& receiver()
{
    static Refusals installed;
    return installed;
}

// What a host keeps over its calls: held while it holds the scope, kept once the first call gave it.
template <typename T> struct Held {
    bool held = false;
    T kept{};
};

Held<std::optional<double>>& formChoice()
{
    static Held<std::optional<double>> choice;
    return choice;
}

struct PrinterAnswers {
    std::optional<PrinterAnswer> dialog;
    std::optional<PrinterAnswer> setup;

    // Returns a reference, so KeepPrinterAnswer can assign through it.
    std::optional<PrinterAnswer>& of(PrinterPrompt prompt) { return prompt == PrinterPrompt::PrintDialog ? dialog : setup; }
};

Held<PrinterAnswers>& printerChoice()
{
    static Held<PrinterAnswers> answers;
    return answers;
}

}  // namespace

Refusals SetRefusals(Refusals next)
{
    return std::exchange(receiver(), std::move(next));
}

bool GiveRefusal(const Refusal& refusal)
{
    if (!receiver())
        return false;
    receiver()(refusal);
    return true;
}

ScopedFormChoice::ScopedFormChoice() : m_previousHeld(formChoice().held), m_previousKept(formChoice().kept)
{
    // Starts empty even inside another scope: an outer choice stays hidden until this one ends.
    formChoice() = {true, std::nullopt};
}

ScopedFormChoice::~ScopedFormChoice()
{
    formChoice() = {m_previousHeld, m_previousKept};
}

std::optional<double> KeptFormChoice()
{
    return formChoice().kept;
}

void KeepFormChoice(double choice)
{
    auto& c = formChoice();
    // The first value wins: after 3 is kept, a call with 7 leaves 3.
    if (c.held && !c.kept)
        c.kept = choice;
}

ScopedPrinterChoice::ScopedPrinterChoice()
    : m_previousHeld(printerChoice().held),
      m_previousDialog(printerChoice().kept.dialog),
      m_previousSetup(printerChoice().kept.setup)
{
    printerChoice() = {true, {}};
}

ScopedPrinterChoice::~ScopedPrinterChoice()
{
    printerChoice() = {m_previousHeld, {m_previousDialog, m_previousSetup}};
}

std::optional<PrinterAnswer> KeptPrinterAnswer(PrinterPrompt prompt)
{
    return printerChoice().kept.of(prompt);
}

void KeepPrinterAnswer(PrinterPrompt prompt, const PrinterAnswer& answer)
{
    Held<PrinterAnswers>& c = printerChoice();
    // Each prompt fills separately, so a kept dialog answer doesn't block the setup's.
    if (c.held && !c.kept.of(prompt))
        c.kept.of(prompt) = answer;
}

}  // namespace tavro::report
