/*
 * Checks the pure arithmetic of a profile run, with no timers or controllers: a step's length in
 * microseconds, the clock text for a profile's length, the seconds left from a position in the
 * steps, the 16-bit bar maximum, and how panel counts and step percents are clamped. The expected
 * values show negative durations counting as no time, and sums kept in 64 bits.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ProfileRun.h"

namespace {

// A step whose duration alone is set; every other field keeps its default.
ProfileStep Lasting(std::int32_t duration)
{
    ProfileStep step;
    step.duration = duration;
    return step;
}

TEST(ProfileRunTiming, NegativeDurationsLastNoTimeAndTheLongestFitsTheClock)
{
    // INT32_MAX seconds times one million needs 64 bits; any negative duration, down to INT32_MIN,
    // gives zero.
    const std::pair<std::int32_t, std::int64_t> lengths[] = {
        {0, 0}, {1, 1'000'000}, {-1, 0}, {INT32_MIN, 0}, {INT32_MAX, 2'147'483'647'000'000}};
    for (auto [duration, us] : lengths)
        EXPECT_EQ(StepUs(Lasting(duration)), us) << duration;
}

TEST(ProfileRunTiming, TheProfilesLengthAndTimeLeftReadAsAClock)
{
    // An empty profile still reads as a count and a clock; the singular "step" is used for exactly
    // one.
    EXPECT_EQ(ProfileLengthText({}), "0 steps, 00:00:00");
    const std::vector<ProfileStep> one = {Lasting(5025)};
    EXPECT_EQ(ProfileLengthText(one), "1 step, 01:23:45");
    const std::vector<ProfileStep> long_ = {Lasting(INT32_MAX), Lasting(INT32_MAX), Lasting(-7)};
    // Two INT32_MAX steps make 4294967294 s, which is 1193046 h with 1694 s over, that is 28 min
    // 14 s; the hours field grows past two digits.
    EXPECT_EQ(ProfileLengthText(long_), "3 steps, 1193046:28:14");

    // These steps total 60 s, since the -5 step counts as none. Any part second left rounds up, so
    // 0.5 s left in the last step reads as 1.
    const std::vector<ProfileStep> steps = {Lasting(10), Lasting(20), Lasting(-5), Lasting(30)};
    const struct {
        int position;
        bool gone, paused;
        std::int64_t intoStepUs;
        std::int64_t left;
    } cases[] = {
        {0, false, false, 0, 60},           // the whole pass
        {0, false, false, 1, 60},           // a part second still counts as one
        {0, false, false, 1'000'000, 59},
        {1, false, false, 25'000'000, 30},  // late: the step has nothing left
        {1, false, true, 0, 30},            // paused after step 1
        {1, true, false, 0, 30},            // step 1 removed while running: what followed it
        {-1, true, false, 0, 60},           // the first step removed while running
        {3, false, false, 29'500'000, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SecondsLeft(steps, c.position, c.gone, c.paused, c.intoStepUs), c.left)
            << c.position << " " << c.intoStepUs;
}

TEST(ProfileRunTiming, BarsTakeTheLow16BitsOfTheirSeconds)
{
    EXPECT_EQ(BarMaximum(0), 0);
    EXPECT_EQ(BarMaximum(65535), 65535);
    EXPECT_EQ(BarMaximum(65536), 0);
    // 70000 - 65536 = 4464, and below 4294967294 & 0xFFFF = 0xFFFE.
    EXPECT_EQ(BarMaximum(70000), 4464);
    // Durations sum without overflowing 32 bits.
    const std::vector<ProfileStep> steps{Lasting(INT32_MAX), Lasting(INT32_MAX), Lasting(-5)};
    EXPECT_EQ(TotalSeconds(steps), 2 * static_cast<std::int64_t>(INT32_MAX));
    EXPECT_EQ(BarMaximum(TotalSeconds(steps)), 0xFFFE);
}

TEST(ProfileRunPanels, DrivenPanelsFollowThePanelCount)
{
    // Counts below 1 drive one panel, and counts above 4 drive four.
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
    // Indices 0 to 3 pick percentA to percentD, each clamped on its own.
    EXPECT_EQ(StepPercent(step, 0), 100);
    EXPECT_EQ(StepPercent(step, 1), 0);
    EXPECT_EQ(StepPercent(step, 2), 100);
    EXPECT_EQ(StepPercent(step, 3), 37);
}

}  // namespace
