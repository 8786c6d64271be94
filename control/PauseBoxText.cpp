#include "PauseBoxText.h"

namespace {

constexpr const char* MSG_PRESS_OK = "Press OK to continue.";

// Follows the runner: past the last step a single run ends, an endless one
// starts again from the first step.
std::string WhatOkDoes(const PauseBoxState& state)
{
    const int next = state.endedStep + 1;
    if (next < state.stepCount)
        return "OK runs step " + std::to_string(next + 1);
    if (state.mode == RunMode::Forever && state.totalSeconds > 0)
        return "OK starts again from step 1";
    return "OK finishes the run";
}

}  // namespace

std::string PauseBoxText(const PauseBoxState& state)
{
    return std::string(MSG_PRESS_OK) + "\n\nStep " + std::to_string(state.endedStep + 1) + " of " +
           std::to_string(state.stepCount) + " has ended; the panels are off. " + WhatOkDoes(state) +
           "; Stop Run ends the run.";
}
