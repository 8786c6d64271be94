// The chart's arithmetic: steps in time, the run's place, the time axis.

#include <gtest/gtest.h>

#include "ChartPicture.h"
#include "PixelColumns.h"
#include "TimeAxis.h"

namespace {

// Steps 0..4 last 10, 0, 5, -3 (no time, as the runner times it) and 20 s.
std::vector<ProfileStep> WithEmptySteps()
{
    return {Step(10, 10), Step(0, 20), Step(5, 30), Step(-3, 40), Step(20, 50)};
}

TEST(ProfileTimeline, MomentsFindTheirStepAndStepsOfNoTimeAreSkipped)
{
    ProfileTimeline timeline;
    timeline.Rebuild(WithEmptySteps());
    EXPECT_EQ(timeline.TotalSeconds(), 35);
    const struct {
        double seconds;
        int step;
    } cases[] = {{-0.1, -1}, {0, 0}, {9.99, 0}, {10, 2}, {14.5, 2}, {15, 4}, {34.9, 4}, {35, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(timeline.StepAt(c.seconds), c.step) << c.seconds;

    timeline.Rebuild({});
    EXPECT_EQ(timeline.StepCount(), 0);
    EXPECT_EQ(timeline.StepAt(0), -1);
}

// The cursor: the step's start plus its time so far, held at the step's end
// while late or paused.
TEST(ProfileTimeline, RunSecondsStayWithinTheRunningStep)
{
    ProfileTimeline timeline;
    timeline.Rebuild(WithEmptySteps());
    EXPECT_DOUBLE_EQ(RunSeconds(timeline, 2, 2'500'000, false), 12.5);
    EXPECT_DOUBLE_EQ(RunSeconds(timeline, 2, 9'000'000, false), 15);
    EXPECT_DOUBLE_EQ(RunSeconds(timeline, 2, -1000, false), 10);
    EXPECT_DOUBLE_EQ(RunSeconds(timeline, 0, 1'000'000, true), 10);
    EXPECT_DOUBLE_EQ(RunSeconds(timeline, 7, 0, false), 0);
}

TEST(ChartTitle, NamesTheFileTheTotalLengthAndTheSteps)
{
    ProfileTimeline timeline;
    timeline.Rebuild(WithEmptySteps());
    EXPECT_EQ(ChartTitle("ramp.profile", timeline), "ramp.profile — 0:00:35, 5 steps");
    timeline.Rebuild(std::vector<ProfileStep>{Step(3725, 10)});
    EXPECT_EQ(ChartTitle("", timeline), "Unsaved profile — 1:02:05, 1 step");
}

TEST(TimeAxis, ClockTextIsHoursMinutesSeconds)
{
    EXPECT_EQ(ClockText(0), "0:00:00");
    EXPECT_EQ(ClockText(59), "0:00:59");
    EXPECT_EQ(ClockText(3661), "1:01:01");
    EXPECT_EQ(ClockText(360000), "100:00:00");
}

TEST(TimeAxis, TicksFallOnRoundIntervalsFarEnoughApart)
{
    const struct {
        std::int64_t total;
        int width;
        std::int64_t interval;
    } cases[] = {
        {50, 500, 1},          // 10 px a second: 10 px apart is enough
        {50, 500, 5},          // wanted below: 50 px apart
        {3600, 600, 10 * 60},  // 6 s a pixel, 80 px: 480 s, rounded up to 10 min
        {70000, 800, 2 * 3600},
        {30 * 86400, 600, 4 * 86400},
    };
    const int spacings[] = {10, 50, 80, 80, 80};
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(TickInterval(cases[i].total, cases[i].width, spacings[i]), cases[i].interval) << i;
}

// Reducing to columns keeps what each column holds; a step of no time
// counts in the column of its moment.
TEST(PixelColumns, EachColumnHoldsItsFirstLastLowestAndHighest)
{
    const std::vector<ProfileStep> steps = {Step(4, 10), Step(0, 90), Step(2, 40), Step(2, 0, 0, 0, 0, true)};
    ProfileTimeline timeline;
    timeline.Rebuild(steps);
    const PixelColumns columns = ReduceToColumns(steps, timeline, 1, 4);  // 2 s a column
    const ColumnPercents expected[] = {{10, 10, 10, 10}, {10, 10, 10, 10}, {90, 40, 40, 90}, {0, 0, 0, 0}};
    for (int column = 0; column < 4; ++column) {
        const ColumnPercents& cell = columns.At(0, column);
        EXPECT_EQ(cell.first, expected[column].first) << column;
        EXPECT_EQ(cell.last, expected[column].last) << column;
        EXPECT_EQ(cell.low, expected[column].low) << column;
        EXPECT_EQ(cell.high, expected[column].high) << column;
    }
    EXPECT_EQ(columns.pauses, std::vector<bool>({false, false, false, false, true}));
}

TEST(PixelColumns, PanelsInUseReachTheLastPanelWithAPercent)
{
    EXPECT_EQ(PanelsInUse({}), 1);
    EXPECT_EQ(PanelsInUse(std::vector<ProfileStep>{Step(1, 0), Step(1, 0, 0, 5)}), 3);
    EXPECT_EQ(PanelsInUse(std::vector<ProfileStep>{Step(1, 0, 0, 0, -4)}), 1) << "a negative percent drives nothing";
}

}  // namespace
