/*
 * Turns profile steps into durations, texts and panel commands for the runner. It covers the
 * length and clock texts, the time left of a pass, progress bar ranges, and the percent each panel
 * gets with the command that sets it.
 */
#include "ProfileRun.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "OperatorText.h"
#include "PanelCommands.h"
#include "Scaling.h"

std::int64_t StepSeconds(const ProfileStep& step)
{
    // Negative durations count as 0, so they never shorten a total.
    return std::max<std::int64_t>(step.duration, 0);
}

std::int64_t StepUs(const ProfileStep& step)
{
    return StepSeconds(step) * 1'000'000;
}

std::int64_t TotalSeconds(std::span<const ProfileStep> steps)
{
    std::int64_t total = 0;
    for (const ProfileStep& step : steps)
        total += StepSeconds(step);
    return total;
}

std::string PaddedClockText(std::int64_t seconds)
{
    char text[32];
    // Hours do not wrap at 24: 90000 seconds gives "25:00:00".
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

std::string ProfileLengthText(std::span<const ProfileStep> steps)
{
    // Exactly one step takes the singular text; zero or more steps take the plural.
    const char* length = steps.size() == 1 ? QT_TRANSLATE_NOOP("Verrin", "%1 step, %2")
                                           : QT_TRANSLATE_NOOP("Verrin", "%1 steps, %2");
    return Filled(Tr(length), {std::to_string(steps.size()), PaddedClockText(TotalSeconds(steps))});
}

std::int64_t SecondsLeft(std::span<const ProfileStep> steps, int position, bool stepGone, bool paused,
                         std::int64_t intoStepUs)
{
    const int count = static_cast<int>(steps.size());
    std::int64_t leftUs = 0;
    // The current step counts only while it is in the list and running. Past its end it gives 0,
    // not a negative value.
    if (position >= 0 && position < count && !stepGone && !paused)
        leftUs = std::max<std::int64_t>(StepUs(steps[static_cast<std::size_t>(position)]) - intoStepUs, 0);
    // Position -1 (first step removed) gives next 0, so every step counts. A position past the end
    // gives an empty remainder.
    const int next = std::clamp(position + 1, 0, count);
    const std::int64_t after = TotalSeconds(steps.subspan(static_cast<std::size_t>(next)));
    // Microseconds are rounded up: 1,500,000 µs left counts as 2 seconds.
    return after + (leftUs + 999'999) / 1'000'000;
}

int BarMaximum(std::int64_t seconds)
{
    // For example, 70000 seconds gives 70000 & 0xFFFF = 4464.
    return static_cast<int>(seconds & 0xFFFF);
}

int DrivenPanels(std::int32_t panelCount)
{
    // A count of zero or less still drives panel A; more than 4 gives 4.
    return std::clamp(panelCount, 1, 4);
}

std::int32_t StepPercent(const ProfileStep& step, int panel)
{
    const std::int32_t percents[] = {step.percentA, step.percentB, step.percentC, step.percentD};
    // panel must be 0..3, because the array is indexed without a check.
    return ClampPercent(percents[panel]);
}

void DrivePanel(CReror& panel, std::int32_t percent, CReror::Done done)
{
    // 0 percent is sent as an off command rather than an on command.
    if (percent == 0)
        PostOutputOff(panel, std::move(done));
    else
        PostOutputOn(panel, PercentToLevel(percent), std::move(done));
}
