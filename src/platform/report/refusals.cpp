#include "platform/report/refusals.h"

#include <utility>

namespace tavro::report {

namespace {

Refusals& receiver()
{
    static Refusals installed;
    return installed;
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

}  // namespace tavro::report
