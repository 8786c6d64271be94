#pragma once

#include <cstdint>
#include <string>

#include "ProfileRunner.h"

// What the pause box says: which step has ended, counted from 1 as the list
// shows it, and what each of its buttons does next, in the operator's language.
struct PauseBoxState {
    int endedStep = 0;  // the runner's index of the step that ended
    int stepCount = 0;
    RunMode mode = RunMode::Once;
    std::int64_t totalSeconds = 0;  // an endless run over steps of no time ends at the last step
};

std::string PauseBoxText(const PauseBoxState& state);
