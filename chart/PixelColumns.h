#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "ProfileStep.h"
#include "ProfileTimeline.h"

// A profile reduced to what a screen can show: the time axis cut into
// columns one pixel wide, and for each panel and column the percents the
// steps in it give that panel. However many steps there are, a line through
// each column from its lowest to its highest percent draws every one that
// would have been visible, at a cost that follows the width, not the steps.
struct ColumnPercents {
    std::uint8_t first = 0;  // at the column's start
    std::uint8_t last = 0;   // at its end
    std::uint8_t low = 0;
    std::uint8_t high = 0;
};

struct PixelColumns {
    int columns = 0;
    int panels = 0;
    std::vector<ColumnPercents> percents;  // panel by panel, `columns` each
    // The column a pause falls in, by its moment (the end of its step); the
    // end of the pass is column `columns`, one past the last.
    std::vector<bool> pauses;

    const ColumnPercents& At(int panel, int column) const
    {
        return percents[static_cast<std::size_t>(panel * columns + column)];
    }
};

// Cuts one pass of `steps` (laid out by `timeline`) into `columns` columns
// for the first `panels` panels. A step of no length counts in the column of
// its moment.
PixelColumns ReduceToColumns(std::span<const ProfileStep> steps, const ProfileTimeline& timeline, int panels,
                             int columns);

// The column of a moment: the moments from 0 to the total spread over
// `columns` columns; the end of the pass lies at `columns`.
int ColumnOf(std::int64_t seconds, std::int64_t totalSeconds, int columns);
