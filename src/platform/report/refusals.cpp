#include "platform/report/refusals.h"

#include <utility>

namespace tavro::report {

namespace {

Refusals& receiver()
{
    static Refusals installed;
    return installed;
}

struct FormChoice {
    bool held = false;
    std::optional<double> kept;
};
FormChoice& formChoice()
{
    static FormChoice choice;
    return choice;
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
    FormChoice& c = formChoice();
    if (c.held && !c.kept)
        c.kept = choice;
}

}  // namespace tavro::report
