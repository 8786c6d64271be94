/*
 * Reduces one pass of steps to pixel columns. The timeline gives each step's start and end
 * seconds, which map to a span of columns. Each column in that span takes the step's percent for
 * every panel: the first step to reach a column sets all four values, and later steps move `last`,
 * `low` and `high`. A step that pauses marks the column of its end, which may be the one past the
 * last.
 */
#include "PixelColumns.h"

#include <algorithm>

#include "ProfileRun.h"

// Example: 30 s of a 120 s pass over 400 columns is 0.25 × 400, so column 100; the end of the
// pass, 120 s, gives 400.
int ColumnOf(std::int64_t seconds, std::int64_t totalSeconds, int columns)
{
    // A pass of no length puts every moment in column 0.
    if (totalSeconds <= 0)
        return 0;
    // Doubles: seconds times columns may not fit 64 bits for absurd durations.
    const double column = static_cast<double>(seconds) / static_cast<double>(totalSeconds) * columns;
    // The upper bound is `columns`, not `columns - 1`, so that the end of the pass can hold a
    // pause.
    return std::clamp(static_cast<int>(column), 0, columns);
}

PixelColumns ReduceToColumns(std::span<const ProfileStep> steps, const ProfileTimeline& timeline, int panels,
                             int columns)
{
    PixelColumns reduced;
    reduced.columns = std::max(columns, 1);
    reduced.panels = panels;
    // Cells are laid out panel by panel, `columns` each, matching `At`.
    reduced.percents.resize(static_cast<std::size_t>(panels * reduced.columns));
    reduced.pauses.assign(static_cast<std::size_t>(reduced.columns) + 1, false);
    // Tracks which columns have had a step yet, so that the first step into a column overwrites
    // its cells rather than widening zeros.
    std::vector<bool> touched(static_cast<std::size_t>(reduced.columns), false);

    const std::int64_t total = timeline.TotalSeconds();
    const int lastColumn = reduced.columns - 1;
    std::uint8_t percent[4] = {};
    for (int step = 0; step < static_cast<int>(steps.size()); ++step) {
        const std::int64_t start = timeline.StartOf(step);
        const std::int64_t end = timeline.EndOf(step);
        // A step that starts at the very end of the pass would get column `columns`; it is drawn
        // in the last column instead.
        const int from = std::min(ColumnOf(start, total, reduced.columns), lastColumn);
        // The column the step's last moment lies in; a step of no length keeps to its own.
        int to = from;
        if (end > start) {
            const double reach = static_cast<double>(end) / static_cast<double>(total) * reduced.columns;
            // A step whose end falls exactly on a column boundary stops before that column.
            // Example: end 60 of 120 over 4 columns gives a reach of 2.0, so the step ends in
            // column 1; an end of 70 gives 2.33, so column 2. The result never falls before
            // `from`.
            to = std::clamp(static_cast<int>(reach) - (reach == static_cast<int>(reach) ? 1 : 0), from, lastColumn);
        }
        const ProfileStep& source = steps[static_cast<std::size_t>(step)];
        for (int panel = 0; panel < panels; ++panel)
            percent[panel] = static_cast<std::uint8_t>(StepPercent(source, panel));
        for (int column = from; column <= to; ++column) {
            const bool first = !touched[static_cast<std::size_t>(column)];
            touched[static_cast<std::size_t>(column)] = true;
            for (int panel = 0; panel < panels; ++panel) {
                ColumnPercents& cell = reduced.percents[static_cast<std::size_t>(panel * reduced.columns + column)];
                const std::uint8_t value = percent[panel];
                if (first) {
                    // The first step sets `first`, `last`, `low` and `high` alike, so a column
                    // touched by one step draws as a single point.
                    cell = {value, value, value, value};
                    continue;
                }
                cell.last = value;
                cell.low = std::min(cell.low, value);
                cell.high = std::max(cell.high, value);
            }
        }
        if (PausesAfter(source))
            reduced.pauses[static_cast<std::size_t>(ColumnOf(end, total, reduced.columns))] = true;
    }
    return reduced;
}
