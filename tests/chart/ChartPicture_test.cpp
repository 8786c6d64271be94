// Charts drawn into images, looked at pixel by pixel.

#include <gtest/gtest.h>

#include <algorithm>

#include "ChartPicture.h"
#include "ProfileRun.h"

namespace {

// 50 s: a ramp up for A, B rising to full, two pauses (the last at the end).
std::vector<ProfileStep> Sample()
{
    return {Step(10, 50), Step(20, 80, 20, 60), Step(5, 0, 100, 0, 0, true), Step(15, 30, 70, 0, 0, true)};
}

struct LineCase {
    int panel;
    int step;
    int percent;
};

constexpr LineCase SAMPLE_LINES[] = {
    {0, 0, 50}, {0, 1, 80}, {1, 1, 20}, {2, 1, 60}, {1, 2, 100}, {0, 3, 30}, {1, 3, 70},
};

bool LineNear(const std::vector<int>& rows, int y, int slack)
{
    return std::any_of(rows.begin(), rows.end(), [&](int row) { return std::abs(row - y) <= slack; });
}

// Each step's line lies at its percent from the step's start to its end, and
// not beyond where the next or previous step differs; the same in a dark palette.
TEST(ChartPicture, StepsLieAtTheirPercentBetweenTheirMoments)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark palette" : "light palette");
        const ChartPicture chart(Sample(), 4, {}, -1, std::nullopt, dark);
        for (const LineCase& line : SAMPLE_LINES) {
            SCOPED_TRACE(testing::Message() << "panel " << line.panel << " step " << line.step);
            const QColor colour = PanelColour(line.panel);
            const int start = chart.X(static_cast<double>(chart.timeline.StartOf(line.step)));
            const int end = chart.X(static_cast<double>(chart.timeline.EndOf(line.step)));
            for (const int x : {start + 5, (start + end) / 2, end - 5}) {
                const std::vector<int> rows = chart.RowsOf(x, colour);
                ASSERT_FALSE(rows.empty()) << "x " << x;
                EXPECT_LE(rows.front(), chart.Y(line.percent) + 4) << "x " << x;
                EXPECT_GE(rows.back(), chart.Y(line.percent) - 4) << "x " << x;
                EXPECT_LE(rows.back() - rows.front(), 8) << "a flat line, x " << x;
            }
            const auto percentOf = [&](int step) { return StepPercent(chart.steps[static_cast<std::size_t>(step)], line.panel); };
            if (line.step > 0 && std::abs(percentOf(line.step - 1) - line.percent) > 5) {
                EXPECT_FALSE(LineNear(chart.RowsOf(start - 5, colour), chart.Y(line.percent), 1));
            }
            if (line.step + 1 < static_cast<int>(chart.steps.size()) &&
                std::abs(percentOf(line.step + 1) - line.percent) > 5) {
                EXPECT_FALSE(LineNear(chart.RowsOf(end + 5, colour), chart.Y(line.percent), 1));
            }
        }
    }
}

// Only the offered panels get a line: with two, C's 60 % is not drawn.
TEST(ChartPicture, PanelsBeyondTheOfferedOnesAreNotDrawn)
{
    const ChartPicture chart(Sample(), 2);
    const int middle = chart.X(20);
    EXPECT_TRUE(chart.RowsOf(middle, PanelColour(2)).empty());
    EXPECT_FALSE(chart.RowsOf(middle, PanelColour(1)).empty());
}

// A pause is a mark on the time axis at the end of its step; elsewhere the
// space under the axis is bare.
TEST(ChartPicture, PausesAreMarkedOnTheTimeAxis)
{
    const ChartPicture chart(Sample());
    const int below = chart.AxisY() + 5;
    const QColor mark = chart.palette.color(QPalette::WindowText);
    EXPECT_TRUE(Near(chart.At(chart.X(35), below), mark));
    EXPECT_TRUE(Near(chart.At(chart.X(50), below), mark));
    for (const double seconds : {5.0, 15.0, 25.0, 45.0})
        EXPECT_TRUE(Near(chart.At(chart.X(seconds), below), chart.palette.color(QPalette::Window), 8)) << seconds;
}

// The selected rows are shaded over their time, the others not; the running
// step is hatched and the cursor stands where the run is.
TEST(ChartPicture, SelectionRunningStepAndCursorAreShown)
{
    const ChartPicture chart(Sample(), 4, {{1, 1}}, 3, 42.0);
    const QColor base = chart.palette.color(QPalette::Base);
    const int clearY = chart.Y(40);  // no line and no grid line there
    EXPECT_FALSE(Near(chart.At(chart.X(20), clearY), base, 8)) << "selected step 1";
    const QColor shaded = chart.At(chart.X(20), clearY);
    EXPECT_GT(shaded.blue() - shaded.red(), 30) << "tinted with the highlight";
    EXPECT_TRUE(Near(chart.At(chart.X(5), clearY), base, 2)) << "unselected step 0";

    const auto marked = [&](double seconds) {
        int count = 0;
        for (int dx = 0; dx < 12; ++dx)
            for (int dy = 0; dy < 12; ++dy)
                count += Near(chart.At(chart.X(seconds) + dx, clearY + dy), base, 2) ? 0 : 1;
        return count;
    };
    EXPECT_GT(marked(37), 10) << "running step 3 is hatched";
    EXPECT_EQ(marked(2), 0) << "step 0 is not";
    const QColor cursor = chart.palette.color(QPalette::WindowText);
    EXPECT_TRUE(Near(chart.At(chart.X(42), clearY), cursor, 60) || Near(chart.At(chart.X(42) - 1, clearY), cursor, 60));
}

// More steps than pixels: every column still shows the lowest and highest
// percent of its steps, and a pause among them.
TEST(ChartPicture, ManyStepsKeepTheirExtremesPerPixelColumn)
{
    std::vector<ProfileStep> steps;
    for (int i = 0; i < 4000; ++i)
        steps.push_back(i < 2000 ? Step(1, i % 2 == 0 ? 0 : 100) : Step(1, 30, 0, 0, 0, i == 3000));
    const ChartPicture chart(std::move(steps), 1);
    ASSERT_GT(chart.timeline.StepCount(), chart.plot.width());
    const QColor colour = PanelColour(0);
    for (const double seconds : {100.0, 1000.0, 1900.0}) {
        const std::vector<int> rows = chart.RowsOf(chart.X(seconds), colour);
        ASSERT_FALSE(rows.empty());
        EXPECT_LE(rows.front(), chart.Y(100) + 3) << seconds;
        EXPECT_GE(rows.back(), chart.Y(0) - 3) << seconds;
    }
    for (const double seconds : {2500.0, 3500.0}) {
        const std::vector<int> rows = chart.RowsOf(chart.X(seconds), colour);
        ASSERT_FALSE(rows.empty());
        EXPECT_GE(rows.front(), chart.Y(30) - 4) << seconds;
        EXPECT_LE(rows.back(), chart.Y(30) + 4) << seconds;
    }
    const QColor mark = chart.palette.color(QPalette::WindowText);
    EXPECT_TRUE(Near(chart.At(chart.X(3001), chart.AxisY() + 5), mark));
    EXPECT_TRUE(Near(chart.At(chart.X(2700), chart.AxisY() + 5), chart.palette.color(QPalette::Window), 8));
}

}  // namespace
