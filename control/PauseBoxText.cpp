/*
 * Builds the pause box's message from the runner's zero-based step index, filling the translated
 * sentence with the press-OK prompt, the step numbers and what OK does next.
 */
#include "PauseBoxText.h"

#include "OperatorText.h"

namespace {

constexpr const char* MSG_PRESS_OK = QT_TRANSLATE_NOOP("Verrin", "Press OK to continue.");
constexpr const char* MSG_STEP_ENDED = QT_TRANSLATE_NOOP(
    "Verrin", "%1\n\nStep %2 of %3 has ended; the panels are off. %4; Stop Run ends the run.");
constexpr const char* OK_RUNS_STEP = QT_TRANSLATE_NOOP("Verrin", "OK runs step %1");
constexpr const char* OK_STARTS_AGAIN = QT_TRANSLATE_NOOP("Verrin", "OK starts again from step 1");
constexpr const char* OK_FINISHES = QT_TRANSLATE_NOOP("Verrin", "OK finishes the run");

// Follows the runner: past the last step a single run ends, an endless one
// starts again from the first step.
std::string WhatOkDoes(const PauseBoxState& state)
{
    const int next = state.endedStep + 1;
    // Step 1 ended of 3: next is 2, under 3, so "OK runs step 3"; with step 2 ended, next is 3,
    // which is not, and only an endless run with time in it starts again.
    if (next < state.stepCount)
        return Filled(Tr(OK_RUNS_STEP), {std::to_string(next + 1)});
    if (state.mode == RunMode::Forever && state.totalSeconds > 0)
        return Tr(OK_STARTS_AGAIN);
    return Tr(OK_FINISHES);
}

}  // namespace

std::string PauseBoxText(const PauseBoxState& state)
{
    return Filled(Tr(MSG_STEP_ENDED), {Tr(MSG_PRESS_OK), std::to_string(state.endedStep + 1),
                                       std::to_string(state.stepCount), WhatOkDoes(state)});
}
