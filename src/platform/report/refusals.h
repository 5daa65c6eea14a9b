#pragma once
// The documents a print run refused, one at a time: a receiver the host installs takes them (the
// key of the document and the run's reason) in place of the message box the run shows otherwise;
// the selected documents a run wrote no page for, and those whose pages went out in a report; the
// last two show nothing without a receiver.

#include <QString>

#include <functional>

namespace tavro::report {

struct Refusal {
    double document = 0;          // the selected key of the refused document (0: not known)
    QString reason;               // the run's message
    bool nothingToPrint = false;  // not refused: the run had no page of the document to write
    bool output = false;          // not refused: its pages went out (printed, or shown in the preview)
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

}  // namespace tavro::report
