#pragma once

#include <string>

// Whether this start is the program's first on the desktop's session bus.
enum class Launch {
    First,       // no verrin answers on the bus: this one starts
    SilentBus,   // the bus itself does not answer: this one starts, off the bus
    HandedOver,  // the running verrin came to the front (and took the profile)
    Refused,     // one runs but did not take it over; said on stderr
};

// Asked before anything is shown: a verrin that owns the program's name on
// the session bus is asked to come to the front and, given a profile path,
// to open it; this process then has nothing left to do.
Launch HandOverToRunningProgram(const std::string& profilePath);
