/*
 * Lays out the steps as running sums of their durations. `Rebuild` stores the start of each step
 * followed by the total, and bumps the generation. `StepAt` searches those starts; `RunSeconds`
 * places the run cursor from them; `PanelsInUse` finds the last panel any step uses.
 */
#include "ProfileTimeline.h"

#include <algorithm>

#include "ProfileRun.h"

void ProfileTimeline::Rebuild(std::span<const ProfileStep> steps)
{
    m_starts.resize(steps.size() + 1);
    // Gives back spare capacity when the list shrinks, so memory stays at one start per step.
    m_starts.shrink_to_fit();
    std::int64_t at = 0;
    m_starts[0] = 0;
    for (std::size_t step = 0; step < steps.size(); ++step) {
        // Example: durations 10, 0 and 5 give starts 0, 10, 10, 15.
        at += StepSeconds(steps[step]);
        m_starts[step + 1] = at;
    }
    ++m_generation;
}

int ProfileTimeline::StepAt(double seconds) const
{
    if (StepCount() == 0 || seconds < 0 || seconds >= static_cast<double>(TotalSeconds()))
        return -1;
    // The last start not after the moment; zero-length steps before it are passed over.
    const auto after = std::upper_bound(m_starts.begin(), m_starts.end() - 1, seconds,
                                        [](double moment, std::int64_t start) { return moment < static_cast<double>(start); });
    return static_cast<int>(after - m_starts.begin()) - 1;
}

double RunSeconds(const ProfileTimeline& timeline, int step, std::int64_t intoStepUs, bool paused)
{
    if (step < 0 || step >= timeline.StepCount())
        return 0;
    const auto length = static_cast<double>(timeline.EndOf(step) - timeline.StartOf(step));
    // While paused, the cursor stands at the step's end whatever time has passed.
    const double into = paused ? length : std::clamp(static_cast<double>(intoStepUs) / 1e6, 0.0, length);
    return static_cast<double>(timeline.StartOf(step)) + into;
}

int PanelsInUse(std::span<const ProfileStep> steps)
{
    int panels = 1;
    for (const ProfileStep& step : steps)
        for (int panel = panels; panel < 4; ++panel)
            if (StepPercent(step, panel) != 0)
                panels = panel + 1;
    return panels;
}
