#pragma once

#include <cstdint>

// Intensities are percentages on screen and one-byte output levels on the wire.
std::uint8_t PercentToLevel(std::int32_t percent);
std::int32_t LevelToPercent(std::uint8_t level);

// Operator entries are kept within 0..100 before conversion, so that an
// out-of-range entry never reaches the wire as a wrapped level.
std::int32_t ClampPercent(std::int32_t percent);
