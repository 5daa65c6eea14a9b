#pragma once
// The user's rights on a screen, as the suite's package answers them for the session.

namespace tavro::framework {

struct TDireitos {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// Runs the rights query on "Data_Base" (a flag is true when its column reads 1; a null reads 0).
// A failure propagates.
TDireitos LeDireitos();

}  // namespace tavro::framework
