#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "CReror.h"
#include "ProfileStep.h"

// The runner's two timers.
constexpr int STEP_TIMER = 10;  // the running step's duration; ends the step
constexpr int TICK_TIMER = 11;  // every second; steps both progress bars
constexpr std::int64_t TICK_US = 1'000'000;

// A step lasts its duration in seconds; a negative duration lasts no time.
std::int64_t StepSeconds(const ProfileStep& step);

// A step's length in microseconds, the unit of the timer host's clock.
std::int64_t StepUs(const ProfileStep& step);

// The sum of all step durations.
std::int64_t TotalSeconds(std::span<const ProfileStep> steps);

// Seconds as hours, minutes and seconds, two digits each at least: "01:23:45".
std::string PaddedClockText(std::int64_t seconds);

// The profile's length as shown beside the list: "40 steps, 01:23:45".
std::string ProfileLengthText(std::span<const ProfileStep> steps);

// What is left of one pass of a run at step `position` (whose step may
// have been removed: `stepGone`), `intoStepUs` into that step; a paused
// run has finished its step. Seconds are counted up.
std::int64_t SecondsLeft(std::span<const ProfileStep> steps, int position, bool stepGone, bool paused,
                         std::int64_t intoStepUs);

// A progress bar's range is 16 bits wide: the maximum is the low 16 bits of seconds.
int BarMaximum(std::int64_t seconds);

// How many panels a run drives, A first: the panel count, within 1..4.
int DrivenPanels(std::int32_t panelCount);

// The percent a step gives a panel (0..3 = A..D), kept within 0..100.
std::int32_t StepPercent(const ProfileStep& step, int panel);

// Sets one panel to a percent: 0 switches it off, anything else on at that
// intensity. The command is posted, so a panel that does not answer holds up
// no other; `done` hears its status.
void DrivePanel(CReror& panel, std::int32_t percent, CReror::Done done = {});
