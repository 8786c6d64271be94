#pragma once

#include <cstdint>

#include "ProfileStep.h"

// A profile step as the tests write one: seconds, the four percents, pause.
inline ProfileStep Step(std::int32_t seconds, std::int32_t a, std::int32_t b = 0, std::int32_t c = 0,
                        std::int32_t d = 0, std::uint8_t pause = 0)
{
    return ProfileStep{seconds, a, b, c, d, pause, {0, 0, 0}};
}
