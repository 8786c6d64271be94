#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "ProfileStep.h"

// Where each step of a profile lies on the time axis of one pass: the
// seconds at which it begins and ends, as the runner times it (a negative
// duration lasts no time). One 64-bit start per step, a third of the steps'
// own size, so even a profile of millions of steps keeps the chart small.
class ProfileTimeline {
public:
    void Rebuild(std::span<const ProfileStep> steps);

    int StepCount() const { return static_cast<int>(m_starts.size()) - 1; }
    std::int64_t TotalSeconds() const { return m_starts.back(); }
    std::int64_t StartOf(int step) const { return m_starts[static_cast<std::size_t>(step)]; }
    std::int64_t EndOf(int step) const { return m_starts[static_cast<std::size_t>(step) + 1]; }
    // The step that runs at `seconds` into the pass; a moment on a boundary
    // belongs to the step that begins there. -1 outside the pass.
    int StepAt(double seconds) const;
    // Changes with every rebuild, so drawings made from an older timeline can
    // tell they are out of date.
    std::uint64_t Generation() const { return m_generation; }

private:
    std::vector<std::int64_t> m_starts{0};  // step n begins at m_starts[n]; the last entry is the total
    std::uint64_t m_generation = 0;
};

// Where a run is in its pass, for the cursor: the running step's start plus
// the time it has run, which stops at the step's end while the run waits for
// the operator or is late.
double RunSeconds(const ProfileTimeline& timeline, int step, std::int64_t intoStepUs, bool paused);

// Panels A up to the last one any step gives a percent other than 0, at
// least A: the panels a chart drawn without the light shows.
int PanelsInUse(std::span<const ProfileStep> steps);
