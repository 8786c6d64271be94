/*
 * Converts screen percentages to one-byte wire levels and back, and keeps entries within 0..100.
 */
#include "Scaling.h"

#include <algorithm>

std::uint8_t PercentToLevel(std::int32_t percent)
{
    if (percent <= 0)
        return 0;
    // 50 gives 127.0, so 127; 100 gives 255.
    const auto truncated = static_cast<std::int64_t>(percent * 2.56 - 1.0);
    return static_cast<std::uint8_t>(truncated & 0xFF);
}

std::int32_t LevelToPercent(std::uint8_t level)
{
    return static_cast<std::int32_t>((level + 1) * 0.390625 + 0.5);
}

std::int32_t ClampPercent(std::int32_t percent)
{
    return std::clamp(percent, 0, 100);
}
