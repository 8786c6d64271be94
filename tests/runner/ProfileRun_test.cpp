#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ProfileRun.h"

namespace {

ProfileStep Lasting(std::int32_t duration)
{
    ProfileStep step;
    step.duration = duration;
    return step;
}

TEST(ProfileRunTiming, NegativeDurationsLastNoTimeAndTheLongestFitsTheClock)
{
    const std::pair<std::int32_t, std::int64_t> lengths[] = {
        {0, 0}, {1, 1'000'000}, {-1, 0}, {INT32_MIN, 0}, {INT32_MAX, 2'147'483'647'000'000}};
    for (auto [duration, us] : lengths)
        EXPECT_EQ(StepUs(Lasting(duration)), us) << duration;
}

TEST(ProfileRunTiming, BarsTakeTheLow16BitsOfTheirSeconds)
{
    EXPECT_EQ(BarMaximum(0), 0);
    EXPECT_EQ(BarMaximum(65535), 65535);
    EXPECT_EQ(BarMaximum(65536), 0);
    EXPECT_EQ(BarMaximum(70000), 4464);
    // Durations sum without overflowing 32 bits.
    const std::vector<ProfileStep> steps{Lasting(INT32_MAX), Lasting(INT32_MAX), Lasting(-5)};
    EXPECT_EQ(TotalSeconds(steps), 2 * static_cast<std::int64_t>(INT32_MAX));
    EXPECT_EQ(BarMaximum(TotalSeconds(steps)), 0xFFFE);
}

TEST(ProfileRunPanels, DrivenPanelsFollowThePanelCount)
{
    const std::pair<std::int32_t, int> cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {0, 1}, {-3, 1}, {9, 4}};
    for (auto [count, driven] : cases)
        EXPECT_EQ(DrivenPanels(count), driven) << count;
}

TEST(ProfileRunPanels, StepPercentsAreKeptWithin0To100)
{
    ProfileStep step;
    step.percentA = 150;
    step.percentB = -20;
    step.percentC = 100;
    step.percentD = 37;
    EXPECT_EQ(StepPercent(step, 0), 100);
    EXPECT_EQ(StepPercent(step, 1), 0);
    EXPECT_EQ(StepPercent(step, 2), 100);
    EXPECT_EQ(StepPercent(step, 3), 37);
}

}  // namespace
