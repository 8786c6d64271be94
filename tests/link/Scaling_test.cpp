/*
 * Pins the mapping between operator percentages and the controller's 0 to 255 levels with
 * reference pairs. It also checks that each whole percent from 0 to 100 survives a round trip, and
 * that ClampPercent keeps entries within 0 to 100.
 */
#include <gtest/gtest.h>

#include "Scaling.h"

TEST(Scaling, PercentToLevelReferenceValues)
{
    const struct {
        std::int32_t percent;
        int level;
    } cases[] = {{-5, 0}, {0, 0}, {1, 1}, {2, 4}, {10, 24}, {25, 63}, {40, 101}, {50, 127},
                 {75, 191}, {99, 252}, {100, 255}, {101, 1}, {150, 127}};
    for (const auto& c : cases)
        EXPECT_EQ(PercentToLevel(c.percent), c.level) << c.percent << " %";
}

TEST(Scaling, LevelToPercentReferenceValues)
{
    // The back-conversion rounds: both 127 and 128 read as 50 %, and 254 already reads as 100 %.
    const struct {
        int level;
        std::int32_t percent;
    } cases[] = {{0, 0}, {1, 1}, {63, 25}, {101, 40}, {127, 50}, {128, 50}, {191, 75}, {254, 100}, {255, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(LevelToPercent(static_cast<std::uint8_t>(c.level)), c.percent) << "level " << c.level;
}

TEST(Scaling, EveryPercentSurvivesTheRoundTrip)
{
    for (std::int32_t percent = 0; percent <= 100; ++percent)
        EXPECT_EQ(LevelToPercent(PercentToLevel(percent)), percent);
}

TEST(Scaling, ClampKeepsEntriesWithinZeroToHundred)
{
    EXPECT_EQ(ClampPercent(-20), 0);
    EXPECT_EQ(ClampPercent(0), 0);
    EXPECT_EQ(ClampPercent(64), 64);
    EXPECT_EQ(ClampPercent(100), 100);
    EXPECT_EQ(ClampPercent(150), 100);
}
