#pragma once

#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <QString>

#include "ProfileStep.h"
#include "ProfileTimeline.h"

// Everything a chart of a profile shows, apart from its size and colours.
struct ChartScene {
    std::span<const ProfileStep> steps;
    const ProfileTimeline* timeline = nullptr;  // laid out from `steps`
    int panels = 4;                             // lines for panels A.. up to this many
    QString fileName;                           // for the title line; empty while unnamed
    std::vector<std::pair<int, int>> selectedRows;  // first and last row of each selected range
    int runningStep = -1;
    std::optional<double> cursorSeconds;  // where a run is in the pass
};
