#include "ProfileRun.h"

#include <algorithm>
#include <utility>

#include "PanelCommands.h"
#include "Scaling.h"

std::int64_t StepSeconds(const ProfileStep& step)
{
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

int BarMaximum(std::int64_t seconds)
{
    return static_cast<int>(seconds & 0xFFFF);
}

int DrivenPanels(std::int32_t panelCount)
{
    return std::clamp(panelCount, 1, 4);
}

std::int32_t StepPercent(const ProfileStep& step, int panel)
{
    const std::int32_t percents[] = {step.percentA, step.percentB, step.percentC, step.percentD};
    return ClampPercent(percents[panel]);
}

void DrivePanel(CReror& panel, std::int32_t percent, CReror::Done done)
{
    if (percent == 0)
        PostOutputOff(panel, std::move(done));
    else
        PostOutputOn(panel, PercentToLevel(percent), std::move(done));
}
